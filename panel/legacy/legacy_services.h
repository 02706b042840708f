// The legacy panel loop, run instead of the panel's slots for an aircraft with older
// custom panel artwork (old_cus_layers), and the instrument families it calls. Until the
// loop and each family land, weak stand-ins in legacy_standin.cpp report their calls and
// draw nothing; the change that brings one moves its declaration into legacy.h.
#pragma once

void OLD_ins_loop();
// the whole legacy panel of aircraft 0, under the panel's frame rule: slots 0-199, each
// at its origin and scale, its family handed its engine or lamp counter

void OLD_update_airspeed();
void OLD_update_arthoriz();
void OLD_update_altitude();
void OLD_update_ECAM_display();
void OLD_update_ECAM_mode();
void OLD_update_loc_gls(float psi_mag);
