// The simulator's load of one aircraft file, for the editor's round trip: it prints the
// path the simulator kept (the default aircraft's when it refused the file) and the
// aircraft's Vne and the position of its first panel slot.
//   hw_sim_reader <application folder ending in '/'> <aircraft path below it, ':' separated>
#include <cstdio>
#include "aircraft/acf.h"
#include "aircraft/plane_load.h"
#include "shell/HL_TYPES.h"
#include "shell/constants.h"

int main(int argc, char** argv)
{
    if (argc != 3) return 2;
    const char* app = argv[1];
    snprintf(app_path, sizeof app_path, "%s", app);
    snprintf(acf_path, sizeof acf_path, "%sAircraft:", app);
    snprintf(afl_path, sizeof afl_path, "%sAirfoils:", app);
    snprintf(wpn_path, sizeof wpn_path, "%sWeapons:", app);
    snprintf(bmp_path, sizeof bmp_path, "%sResources:bitmaps:", app);
    CON_set_defaults();
    CON_set_planet(0);
    snprintf(set.def_pln_path, sizeof set.def_pln_path, "%s", ACF_DEF_PLN_PATH);
    snprintf(set.def_pln_file, sizeof set.def_pln_file, "%s", ACF_DEF_PLN_FILE);
    snprintf(veh[0].path, sizeof veh[0].path, "%s%s", app, argv[2]);
    load_plane(0);
    printf("path %s\nVne_kts %.3f\nins 0 x %.3f y %.3f\n", veh[0].path, veh[0].Vne_kts, veh[0].ins_x[0], veh[0].ins_y[0]);
    return 0;
}
