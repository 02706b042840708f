// Stand-in until the built-in objects land: a built-in object has no commands. Weak;
// delete it in the change that adds the real definition.
#include "world/objects.h"

#define SV_STANDIN __attribute__((weak))

SV_STANDIN void build_default_object(int, float, const char*, int, int, int*) {}
