// The weapon builder (window 908): the weapon being built, slot 24 of veh[0].wpn with
// body part 24, its file buttons, type and the type's values (tab 0), rocket stages
// (tab 1) and seeker (tab 2); tab 3 is the body shaper's, which the frame calls.
#pragma once

void HW_weapon_builder();
// the widgets of window 908 for this frame

int HW_weapon_type_offered(int type);
// 1 for the types the window has a button for
