// Fuzz target: the airport file as a custom scenery package (built for Skyvale).
// A package's faults refuse it with a message, so no input may
// end the program, overrun or leave a half-read package in the list; and every
// runway it takes can be built into its strip and lights in bounded time and memory.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include "tests/fuzz/nav_db_fuzz_folder.h"
#include "world/apt_file.h"
#include "world/runway_geo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = FUZZ_nav_folder() + "apt.dat";
    FUZZ_put_nav_file(path, data, size);
    vec_apt.clear();
    apt_hash.clear();
    char p[500];
    snprintf(p, sizeof p, "%s", path.c_str());
    const int ok = IO_apt(2, p);
    if (!ok && !vec_apt.empty()) abort();   // a refused package leaves nothing behind
    if (apt_hash.size() > vec_apt.size()) abort();
    for (const vec_apt_struct& a : vec_apt) {
        if (a.rwy.empty() || a.sta.empty()) abort();   // runways checked, starts finished
        for (const vec_rwy_struct& w : a.rwy)
            if (APT_runway_fault(w)) abort();           // nothing taken that the builder refuses
    }
    // The region loader's airport step over what was taken, the region at the first runway.
    if (vec_apt.empty()) return 0;
    env.lat_sou = (float)(int)vec_apt[0].rwy[0].lat - 1.0f;
    env.lon_wes = (float)(int)vec_apt[0].rwy[0].lon - 1.0f;
    vec_rwy_geo.clear();
    size_t sections = 0;
    for (int a = 0; a < (int)vec_apt.size(); a++) {
        std::vector<vec_rwy_struct>& rw = vec_apt[a].rwy;
        for (int r = 0; r < (int)rw.size(); r++) {
            rw[r].geo_ind = (int)vec_rwy_geo.size();
            set_up_runway_geo(a, r, rw[r].geo_ind);
            sections += vec_rwy_geo.back().vec_rwy_pol.size();
        }
        for (int r = 0; r < (int)rw.size(); r++) set_up_runway_lit(a, r, rw[r].geo_ind);
    }
    if (sections > 2100 * vec_rwy_geo.size()) abort();   // about one piece per width at most
    return 0;
}
