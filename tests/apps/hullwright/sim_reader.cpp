// The simulator's load of one aircraft file, for the editor's round trip: it prints the
// path the simulator kept (the default aircraft's when it refused the file) and the
// aircraft's Vne, and the body nodes asked for.
//   hw_sim_reader <application folder ending in '/'> <aircraft path below it, ':' separated>
//                 [<part> <station> <radial>]...
#include <cstdio>
#include <cstdlib>
#include "aircraft/acf.h"
#include "aircraft/plane_load.h"
#include "shell/HL_TYPES.h"
#include "shell/constants.h"

int main(int argc, char** argv)
{
    if (argc < 3 || (argc - 3) % 3) return 2;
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
    printf("path %s\nVne_kts %.3f\n", veh[0].path, veh[0].Vne_kts);
    for (int i = 3; i + 2 < argc; i += 3) {
        const int p = atoi(argv[i]), s = atoi(argv[i + 1]), r = atoi(argv[i + 2]);
        if (p < 0 || p >= VEH_PARTS || s < 0 || s >= 20 || r < 0 || r >= 18) return 2;
        printf("node %d %d %d %.4f %.4f %.4f\n", p, s, r, veh[0].body_X[p][s][r], veh[0].body_Y[p][s][r],
               veh[0].body_Z[p][s][r]);
    }
    return 0;
}
