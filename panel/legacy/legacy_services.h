// The legacy panel loop, run instead of the panel's slots for an aircraft with older
// custom panel artwork (old_cus_layers), and the instrument families it calls. Until the
// loop and each family land, weak stand-ins in legacy_standin.cpp report their calls and
// draw nothing; the change that brings one moves its declaration into legacy.h.
#pragma once

void OLD_ins_loop();
// the whole legacy panel of aircraft 0, under the panel's frame rule: slots 0-199, each
// at its origin and scale, its family handed its engine or lamp counter

void OLD_update_dashbool(int manual_type, int en);
void OLD_update_rhe();
void OLD_update_econs(int en, int ins_dely);
void OLD_update_flaps();
void OLD_update_trims(int manual_type, int delay_dragging);
void OLD_update_airspeed();
void OLD_update_arthoriz();
void OLD_update_altitude();
void OLD_update_DG_HSI();
void OLD_update_VOR_GS(int which);
void OLD_update_RMI_ADF();
void OLD_update_ECAM_display();
void OLD_update_ECAM_mode();
void OLD_update_eng_asi(int type, int a, int b, int en, int c);
void OLD_update_heading_bug();
void OLD_plot_clear_tape(int disp_color, int pointer_color, float x_num, float x_tic, float yctr, float dely,
                         float delyexc, float input, float step, int modnum, float pix_per_unit, int dir,
                         int colorcode, int font);
