#include "bench/bench_load.h"

#include <unistd.h>
#include <cstdio>
#include <cstdlib>

#include "aircraft/acf.h"
#include "aircraft/plane_load.h"
#include "bench/temp_folder.h"
#include "graphics2d/texture.h"
#include "shell/HL_TYPES.h"
#include "shell/constants.h"
#include "shell/random.h"
#include "shell/text_helpers.h"

void BENCH_load_default_aircraft(const char* tag)
{
    BENCH_temp_folder(tag);
    setenv("AERODECK_AUTOANSWER", "1", 1);
    CON_set_defaults();
    CON_set_planet(0);
    RAND_fill_table(0);
    TEX_align_buffers();
    snprintf(app_path, sizeof app_path, "%s/", SV_APP_DIR);
    C_printf(acf_path, sizeof acf_path, "%sAircraft:", app_path);
    C_printf(afl_path, sizeof afl_path, "%sAirfoils:", app_path);
    C_printf(wpn_path, sizeof wpn_path, "%sWeapons:", app_path);
    C_printf(bmp_path, sizeof bmp_path, "%sResources:bitmaps:", app_path);
    C_printf(wav_path, sizeof wav_path, "%sResources:sounds:", app_path);
    cyc.open("Skyvale.out");
    cyc.setf(std::ios::fixed);
    xer.open("Error.out");
    snprintf(set.def_pln_path, sizeof set.def_pln_path, "%s", ACF_DEF_PLN_PATH);
    snprintf(set.def_pln_file, sizeof set.def_pln_file, "%s", ACF_DEF_PLN_FILE);
    C_printf(veh[0].path, sizeof veh[0].path, "%s%s", app_path, ACF_DEF_PLN_PATH);
    load_plane(0);
}
