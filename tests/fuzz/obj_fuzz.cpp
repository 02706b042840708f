// Fuzz target: a user's scenery object file (version 2 or 700) read into an object of
// the list with its normals, as the object build reads it before it compiles the lists.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "shell/file_io.h"
#include "tests/fuzz/fuzz_support.h"
#include "world/objects.h"
#include "world/world_lists.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FUZZ_setup();
    const std::string path = FUZZ_put("Custom Scenery/Fuzz/custom objects/fuzz.obj", data, size);
    vec_mod.assign(1, vec_mod_struct{});
    snprintf(vec_mod[0].path, sizeof vec_mod[0].path, "%s", path.c_str());
    vec_mod[0].vec_lod.resize(1);
    char word[150];
    const int got = OBJ_read_file(0, OBJ_BUILD_REGION, word);
    if (inf_use != 0) abort();
    if (got == 1)
        for (const vec_lod_struct& lod : vec_mod[0].vec_lod)
            for (const vec_act_struct& a : lod.vec_act) {
                if (a.act < 1 || a.act > 36) abort();
                if (a.act == ACT_NORMAL && !(fabsf(a.dat[0]) <= 1.001f && fabsf(a.dat[1]) <= 1.001f && fabsf(a.dat[2]) <= 1.001f))
                    abort();
            }
    vec_mod.clear();
    return 0;
}
