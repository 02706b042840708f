// Stand-ins until the screens land: no logbook file, screens that show only their
// background. Each is weak; delete it in the change that adds its real definition.
#include "screens/screens.h"

#define SV_STANDIN __attribute__((weak))

