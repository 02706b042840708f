// The autogen spec reader: every entry of a user's spec beside a land-use texture, the
// objects it names answered without loading them.
// fuzz-program: Skyvale
#include <cstdint>
#include <cstring>
#include <string>

#include "render/autogen_specs.h"
#include "tests/fuzz/fuzz_support.h"

static int any_object(char* path) { return strstr(path, "missing") ? -1 : (int)(strlen(path) % 7); }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FUZZ_setup();
    AG_set_object_loader(any_object);
    const std::string path = FUZZ_put("Resources/bitmaps/terrain/spec0_000.txt", data, size);
    grab_tex_specs(path.c_str(), 3);
    // The tables must hold together whatever was read: loops inside their list, models
    // inside the alternatives.
    const ag_struct& r = ag[3][AG_ROA];
    for (const ag_obj_struct& e : r.obj)
        if (e.nex_road < 0 || e.nex_road >= (int)r.obj.size()) __builtin_trap();
    for (const ag_obj_struct& e : ag[3][AG_OBJ].obj)
        if (e.alt_n < 1 || (size_t)(e.alt_at + e.alt_n) > ag[3][AG_OBJ].alt.size()) __builtin_trap();
    return 0;
}
