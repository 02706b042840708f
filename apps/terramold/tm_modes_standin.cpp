// Stand-ins until the object and linear-feature screens land: the map shows in
// those modes, with nothing to edit beside it. Weak; delete each in the change that adds
// its real definition.
#include "apps/terramold/tm_modes.h"

#define SV_STANDIN __attribute__((weak))

SV_STANDIN void handle_obs() {}
SV_STANDIN void handle_vec() {}
