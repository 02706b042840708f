// The glass instruments that the panel pass calls and that have not landed yet. Weak
// stand-ins in glass_standin.cpp draw nothing; the change that adds the real instrument
// deletes its stand-in and moves the declaration into its module's header. Each runs
// the instrument of the current slot under the panel's frame rule.
#pragma once

void update_EFIS_map();
void update_EFIS_mode();

void HUD_reg_plot(int slot);
// the head-up display element of the user's aircraft in panel slot slot (0-299), over the
// 3-D view; it moves the 2-D origin (mnw.win_x, win_y) and ins_size, which its caller resets
