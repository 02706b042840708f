// Forces on a body treated as a cylinder in cross-flow, for the bodies of the user's
// aircraft below the speed of sound and for released stores.
#pragma once

void get_body_coeffs(float s_frn, float s_sid, float s_top, float cd_0, float v_msc, float alph_rad, float* sublift,
                     float beta_rad, float* subside, float angl_rad, float* subdrag);
// areas in m^2 (front, side, top), cd_0 the axial drag coefficient on the front area,
// v_msc the body's airspeed, angles in rad (angl_rad between axis and flow); writes the
// vertical force, side force and drag in N, at con's local air; dumps while cyc_out
