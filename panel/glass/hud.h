// The head-up display of the user's aircraft: its panel slots of types 553-572 drawn over
// the 3-D view by the 2-D overlay, and the rule that places them. The deploy ratio is
// the only state; it steps once a frame, the drawing only reads it.
#pragma once

void HUD_update_per_frame();
// once a frame (the glass displays' frame step): the combiner's deploy ratio moves the
// frame's period of the way to 1 while set.HUD_on, else to 0

float HUD_deploy_ratio();
// 0 stowed .. 1 deployed

void HUD_restart(float ratio);
// the deploy ratio set outright, held to 0..1 (the program starts stowed)

void HUD_centre(float* cx, float* cy);
// panel units: the aircraft's HUD centre in the forward views (1500-1513, 1520; the look
// up taken off), the screen's middle in every other view

float HUD_offset(float a_deg);
// slot units from the HUD's reference point of a direction a_deg from the view axis,
// for the field of view and zoom in force (exact at 90 degrees); a held to +-89, a
// non-number 0

void HUD_reg_plot(int slot);
// the head-up display element of the user's aircraft in panel slot slot (0-299), over the
// 3-D view; it moves the 2-D origin (mnw.win_x, win_y) and ins_size, which its caller resets
