// What a new aircraft, a new weapon and the panel background start from.
#pragma once

void setup_base_acf();
// clears slot 0 into the editor's new aircraft "Untitled.acf" (a fresh tail number,
// the fixed defaults, round bodies, no panel instruments, the default view) and
// clears both changed flags and the weapon being built

void setup_base_wpn(int w);
// clears weapon slot w (0-24) and gives its body part the round grid of a weapon;
// w 24 also forgets the weapon builder's file, name and path both, so that saving the
// new weapon cannot overwrite the previous one's file

void HW_reload_geometry();
// load_plane_geo's full reload (geometry and textures) of slot 0, after the surfaces'
// angles are brought up to date: the sizes it finds, which the preview scales by,
// depend on them

void setup_base_panel();
// loads texture 499 from the first panel image that exists: the aircraft's own, its
// folder's, the shared one of its cockpit type

int f_body_s_DIM(int p, int part, int is_wpn);
int f_body_r_DIM(int part, int is_wpn);
// stations and radial points of a body part: 12 x 18 for a weapon body, else
// 2 x els by 14 for parts 0-43, 20 x 18 the fuselage, 12 x 18 parts 45-60,
// 8 x 10 parts 61-66, none above

void HW_tail_number(char out[40]);
// "N", three digits and two letters from the program's generator, then zeros
