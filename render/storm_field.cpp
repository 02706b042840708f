// The storm field's cells: world position to field index, and the field's owner flag.
// Its generation lives in storm_gen.cpp, so a test can stand in for it alone.
#include "render/storm_field.h"

#include "shell/math_helpers.h"
#include "shell/shared_records.h"

std::atomic<int> wxr_in_job{0};

static int wxr_index(float t)
{
    if (!(t > 0.0f)) return 0;      // NaN too
    if (t > 255.0f) return 255;
    return (int)t;
}

int ret_wxr_i(float x)
{
    if (env.lo_x == env.hi_x) return 127;
    return wxr_index((x - env.lo_x) * 255.0f / (env.hi_x - env.lo_x));
}

int ret_wxr_j(float z)
{
    if (env.lo_z == env.hi_z) return 127;
    return wxr_index((z - env.hi_z) * 255.0f / (env.lo_z - env.hi_z));
}

