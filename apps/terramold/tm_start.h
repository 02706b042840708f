// The world editor's start-up, between the shell's and the first frame.
#pragma once

void TM_start_up();
// the shell, the defaults, the preferences over them, the planet's navaids and
// airports, the tile the preferences name, the world textures and the mode's layout
