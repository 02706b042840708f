// Stand-ins until the screens land: no logbook file, screens that show only their
// background. Each is weak; delete it in the change that adds its real definition.
#include "screens/screens.h"

#define SV_STANDIN __attribute__((weak))

SV_STANDIN void plot_atc_options(int) {}
SV_STANDIN void LSO_respond() {}
