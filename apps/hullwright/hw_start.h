// The editor's start-up, between the shell's and the first frame.
#pragma once

void HW_start_up();
// the shell, the view defaults, the preferences, the lights bitmap, the instrument
// checks and textures, then the aircraft and weapon the preferences name (a new
// aircraft when that aircraft cannot be read)

