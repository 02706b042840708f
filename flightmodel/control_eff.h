// Control effectiveness: how much of a wing part's chord a control surface takes, and
// what one surface's deflection does to one element's angle of attack and coefficients.
// Kinds (con_type): 0 aileron 1, 1 aileron 2, 2 spoiler 1, 3 spoiler 2, 4 yaw brake,
// 5 elevator, 6 rudder, 7 flap, 8 speed brake.
#pragma once
#include "aircraft/plane_build.h"   // control_crat

void set_con_eff(int en, int el, int con_type, float def, float* al_inc_tot, float* cl_inc_tot, float* cd_inc_tot,
                 float* cm_inc_tot, int is_end);
// adds the increments of deflection def (deg) of kind con_type on element el of part en
// of the user's aircraft to the four totals (alpha deg, cl, cd, cm); is_end 1 for
// ailerons and yaw brakes. A deflection of 0 or a non-number adds nothing.

float flap_cl_rat(float def_deg);
// share of full flap lift at flap angle def_deg: 0 below 0, 0.7 at 20, 0.8 at 45, 1 from 90
