// Stand-in until the object screen lands: the map shows in
// that mode, with nothing to edit beside it. Weak; delete it in the change that adds
// its real definition.
#include "apps/terramold/tm_modes.h"

#define SV_STANDIN __attribute__((weak))

SV_STANDIN void handle_obs() {}
