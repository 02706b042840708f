// The landing gear window (618): the six gear legs side by side with the gear-wide
// values and the skid preset (tab 0), and the ten gear doors drawn on boards (tab 1).
#pragma once

void HW_gear_window();
// the widgets of window 618 for this frame on veh slot 0

void HW_skid_preset();
// legs 67 to 70 become skids, 71 and 72 go; the fairings of legs 67 and 68 become
// tubes as thick as their tyres, as long as the default wheel base, noses turned up

int HW_door_grabbed(int* corner);
// the door whose corner the mouse holds (-9: none) and that corner
