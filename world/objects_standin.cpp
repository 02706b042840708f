// Stand-in until the object list lands: no object is ever built. Weak; delete it in
// the change that adds the real definition.
#include "world/objects.h"

#define SV_STANDIN __attribute__((weak))

SV_STANDIN int build_obs(float, float, float, float, char*, int, int) { return -1; }
SV_STANDIN void plot_build_obj(int, int, float, float, float, float, float, float, int, int) {}
