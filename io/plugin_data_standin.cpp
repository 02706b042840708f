// Stand-in for the published data references until their catalogue lands: only the two
// build stamps and the plug-ins' font choice. Weak; delete it with the real definition.
#include <algorithm>
#include <cstring>
#include "io/plugin_host.h"

// Registers three data references with the bound plug-in library and supplies the callbacks that
// serve them. The refcon given at registration selects the buffer, so one reader serves both build
// stamps, while only the library's own stamp also gets a writer.
char gBuildInfoStringSVHK[256];

// With null bytes the answer is the size, the text plus its closing 0: "abc" gives 4. Offset 2
// with max 10 then copies min(4 - 2, 10) = 2 bytes, the "c" and the 0.
static int read_stamp(void* refcon, void* bytes, int offset, int max)
{
    const char* s = (const char*)refcon;
    const int n = (int)strlen(s) + 1;
    if (!bytes) return n;
    if (offset < 0 || offset >= n || max <= 0) return 0;
    const int k = std::min(n - offset, max);
    memcpy(bytes, s + offset, (size_t)k);
    return k;
}

// Byte 255 is kept 0 so that strlen in read_stamp ends inside the buffer: offset 250 with count 10
// copies only 5 bytes.
static void write_stamp(void* refcon, void* bytes, int offset, int count)
{
    char* s = (char*)refcon;
    if (!bytes || offset < 0 || count <= 0 || offset >= 255) return;
    const int k = std::min(count, 255 - offset);
    memcpy(s + offset, bytes, (size_t)k);
    s[255] = 0;
}

static int  read_prop(void*) { return gPropFontsSDK; }
static void write_prop(void*, int v) { gPropFontsSDK = v; }

__attribute__((weak)) int RegisterDataAccessors()
{
    if (!svp.register_accessor) return 0;
    svp.register_accessor("sim/version/sim_build_string", SVHKType_Data, 0, nullptr, nullptr, nullptr, nullptr,
                          nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, read_stamp, nullptr,
                          gBuildInfoStringSim, nullptr);
    svp.register_accessor("sim/version/svhk_build_string", SVHKType_Data, 1, nullptr, nullptr, nullptr, nullptr,
                          nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, read_stamp, write_stamp,
                          gBuildInfoStringSVHK, gBuildInfoStringSVHK);
    svp.register_accessor("sim/graphics/misc/use_proportional_fonts", SVHKType_Int, 1, read_prop, write_prop,
                          nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                          nullptr, nullptr, nullptr);
    return 1;
}
