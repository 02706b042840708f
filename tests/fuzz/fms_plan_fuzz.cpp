// The FMS plan reader: the input loaded as a plan file. A plan it takes must save, and
// the saved file must load and save again to the same bytes; one it refuses leaves the
// plan in memory untouched.
// fuzz-program: Skyvale
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "panel/radios/fms_plan.h"
#include "shell/HL_TYPES.h"
#include "shell/file_io.h"
#include "tests/fuzz/fuzz_support.h"

static std::string written(const std::string& program_path)
{
    std::string p = program_path;
    set_dir_chars(p);
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

static int load(const std::string& path)
{
    char b[500];
    snprintf(b, sizeof b, "%s", path.c_str());
    return FMS_plan_load(b);
}

static int save(const std::string& path)
{
    char b[500];
    snprintf(b, sizeof b, "%s", path.c_str());
    return FMS_plan_save(b);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FUZZ_setup();
    const std::string in = FUZZ_put("Output/FMS plans/in.fms", data, size);
    const std::string out = FUZZ_put("Output/FMS plans/out.fms", nullptr, 0);
    nav = nav_struct{};
    nav.fms_next_index = 9;
    auto before = std::make_unique<nav_struct>(nav);
    if (!load(in)) {
        if (memcmp(before.get(), &nav, sizeof nav) != 0) {
            fprintf(stderr, "fms plan: a refused file changed the plan\n");
            abort();
        }
        return 0;
    }
    if (!save(out) || !load(out) || !save(out)) abort();
    const std::string once = written(out);
    if (!load(out) || !save(out) || written(out) != once) {
        fprintf(stderr, "fms plan: the second save differs from the first\n");
        abort();
    }
    return 0;
}
