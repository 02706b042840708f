// Stand-ins for the editor's modules that have not landed: they do nothing. Each is
// weak; delete it in the change that adds its real definition.
#include "apps/hullwright/hw_later.h"

#define SV_STANDIN __attribute__((weak))

SV_STANDIN void HW_wing_windows(int) {}
