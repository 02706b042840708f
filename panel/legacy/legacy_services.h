// The instrument families the legacy panel loop (legacy.h) calls that have not landed yet:
// weak stand-ins in legacy_standin.cpp report their calls and draw nothing; the change
// that brings one moves its declaration into legacy.h.
#pragma once

void OLD_update_airspeed();
void OLD_update_arthoriz();
void OLD_update_altitude();
void OLD_update_DG_HSI();
void OLD_update_VOR_GS(int which);
void OLD_update_RMI_ADF();
void OLD_update_heading_bug();

// ---- the later families: moving map, EFIS, GPS, DME, transponder, small gauges,
//      orbiter displays, head-up display, highway, annunciators, FMS, single gauges ----
void OLD_update_EFIS_map();
void OLD_update_EFIS_mode();
void OLD_update_EFIS_element();
void OLD_update_GPS(int which);
void OLD_update_DME();
void OLD_update_xpndr(int which);
void OLD_update_mini_eng(int en);
void OLD_update_stormscope();
void OLD_update_radalt();
void OLD_update_totenergy();
void OLD_update_timer();
void OLD_update_fuel(int* tank_counter);
void OLD_update_thermo();
void OLD_update_planet();
void OLD_update_orb_prim();
void OLD_update_orb_horz();
void OLD_update_orb_vert();
void OLD_plot_nrml_hud(float x1, float y1, float x2, float y2, int is_HITS);
void OLD_plot_cool_hud(int is_HITS);
void OLD_update_HITS(int view);
void OLD_update_FMS();
