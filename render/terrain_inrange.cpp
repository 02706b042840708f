// The terrain's in-range mask on its own: the fence and other ground layers read it
// without pulling the terrain drawing into programs and tests that stand in for it.
#include "render/terrain.h"

int8_t ter_inrange[451][401];
