// Stand-ins until the screens land: no logbook file, screens that show only their
// background. Each is weak; delete it in the change that adds its real definition.
#include "screens/screens.h"

#define SV_STANDIN __attribute__((weak))

SV_STANDIN void plot_atc_options(int) {}
SV_STANDIN void manage_wxr() {}
SV_STANDIN void manage_rel() {}
SV_STANDIN void manage_acf() {}
SV_STANDIN void manage_ren() {}
SV_STANDIN void manage_joy() {}
SV_STANDIN void manage_wrn() {}
SV_STANDIN void manage_map() {}
SV_STANDIN void manage_thr() {}
SV_STANDIN void manage_wrl() {}
SV_STANDIN void manage_ins() {}
SV_STANDIN void manage_pln() {}
SV_STANDIN void handle_plan(int) {}
SV_STANDIN void LSO_respond() {}
