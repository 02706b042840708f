// Fuzz target: the world editor reading a scenery tile of a custom package (a Mars
// tile, the small kind) into its grid, objects, lines and texture table.
// fuzz-program: Terramold
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "apps/terramold/tm_files.h"
#include "apps/terramold/tm_grid.h"
#include "shell/HL_TYPES.h"
#include "shell/constants.h"
#include "tests/fuzz/fuzz_support.h"
#include "world/env_file.h"
#include "world/world_lists.h"

// No GL context here: objects and textures are counted, not built.
static int objects;
static int place_object(float, float, float, float, char* path, int type, int)
{
    if (!path[0] || type < 2 || type > 8) abort();
    return objects++;
}
static int load_texture(int, int index, int, const char* path)
{
    if (index < 1000 || index >= 1000 + ENV_MAX_TEX || !path[0]) abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool once = false;
    if (!once) {
        FUZZ_setup();
        env.planet = 1;
        CON_set_planet(1);
        TM_set_loaders(place_object, load_texture);
        for (auto& t : set.texpath) snprintf(t, sizeof t, "Untitled");   // as the start-up leaves them
        once = true;
    }
    env.lat_sou = 0, env.lon_wes = 0;
    FUZZ_put("Custom Scenery/Fuzz/Mars nav data/+00+000/+00+000.env", data, size);
    IO_env(0);
    for (int i = 0; i <= 64; i++)
        for (int j = 0; j <= 64; j++) {
            const int L = landuse[i][j];
            if (!((L >= 0 && L <= 96) || (L >= 1000 && L < 1000 + ENV_MAX_TEX))) abort();
            if (planelat[i][0] != 0.0f || planelon[0][j] != 0.0f) abort();   // the edges stay pinned
        }
    for (const auto& t : set.texpath)
        if (!memchr(t, 0, sizeof t) || (strcmp(t, "Untitled") != 0 && !ENV_plain_rel_name(t))) abort();
    return 0;
}
