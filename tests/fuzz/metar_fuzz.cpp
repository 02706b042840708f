// Fuzz target: the real-weather file as the download leaves it in the application
// folder, read through the reader's own entry point with a few known stations. No input
// may overrun a buffer or write an output when no station is chosen.
#include <cstdint>
#include <cstdlib>

#include "shell/shared_records.h"
#include "tests/fuzz/fuzz_support.h"
#include "world/apt_file.h"
#include "world/metar.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FUZZ_setup();
    if (vec_apt.empty()) {
        const struct {
            const char* id;
            float lat, lon;
        } st[] = {{"KSBD", 34.1f, -117.2f}, {"KONT", 34.05f, -117.6f}, {"KEAS", 34.5f, 179.9f}};
        for (const auto& s : st) {
            vec_apt_struct a{};
            snprintf(a.apt_id, sizeof a.apt_id, "%s", s.id);
            vec_rwy_struct r{};
            r.lat = s.lat;
            r.lon = s.lon;
            a.rwy.push_back(r);
            vec_apt.push_back(a);
        }
        APT_rebuild_hash();
    }
    FUZZ_put("METAR.rwx", data, size);
    float z = -1, base[2] = {-1, -1}, tops[2] = {-1, -1}, vis = -1, t = -1, dp = -1, dir = -1, spd = -1,
          gus = -1, baro = -1;
    int type[2] = {-1, -1}, ov = -1, od = -1;
    const int a = get_METAR(34.2f, -117.3f, &z, type, base, tops, &vis, &ov, &od, &t, &dp, &dir, &spd, &gus, &baro);
    if (a < 0 && (type[0] != -1 || ov != -1 || vis != -1 || z != -1)) abort();
    if (a >= 0) {
        if (a >= (int)vec_apt.size()) abort();
        for (int l = 0; l < 2; l++)
            if (!(base[l] <= 3048.0f) || tops[l] < base[l]) abort();
        if (ov < 0 || ov > 2 || od < 0 || od > 3) abort();
    }
    return 0;
}
