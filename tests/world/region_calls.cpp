/*
 * Replaces the tile, weather, runway, object and plug-in functions that a region load calls with
 * recorders. Each recorder appends a line of text to region_calls, so the list keeps the order of
 * the calls. A test clears the list, runs a load, then counts lines by prefix or compares their
 * positions. Two optional callbacks let a test fill a tile's ground or decide what lies on a
 * runway, and REGION_airport builds the airports the tests put into the world lists.
 */
#include "tests/world/region_calls.h"

#include <cstdio>
#include <cstring>
#include <mutex>
#include "shell/app_callbacks.h"
#include "world/region.h"

std::vector<std::string> region_calls;
std::function<void(int, int)> region_tile_fill;
std::function<int(int, float, float)> region_in_runway;

// The region's shift job records from a pool thread while the main thread builds the lists.
static std::mutex rec_lock;

// snprintf ignores arguments beyond the format's own, so one function serves zero to five numbers.
// Only the append needs the lock.
static void rec(const char* fmt, int a = 0, int b = 0, int c = 0, int d = 0, int e = 0)
{
    char s[200];
    snprintf(s, sizeof s, fmt, a, b, c, d, e);
    std::lock_guard<std::mutex> hold(rec_lock);
    region_calls.push_back(s);
}

void REGION_clear_calls() { region_calls.clear(); }

int REGION_count(const std::string& prefix)
{
    int n = 0;
    // A search limited to position 0 is a prefix test; an empty prefix counts all lines.
    for (const std::string& s : region_calls) n += s.rfind(prefix, 0) == 0;
    return n;
}

vec_apt_struct REGION_airport(const char* id, double lat, double lon, float h_m)
{
    vec_apt_struct a{};
    a.apt_type = 1;
    snprintf(a.apt_id, sizeof a.apt_id, "%s", id);
    a.apt_name = std::string("Airport ") + id;
    a.h = h_m;
    vec_rwy_struct r{};
    r.lat = (float)lat;
    r.lon = (float)lon;
    snprintf(r.num_str, sizeof r.num_str, "06");
    r.psi_true = 70.0f;
    r.len = 3048.0f;
    r.width = 61.0f;
    a.rwy.push_back(r);
    return a;
}

// ---- the recorders: strong definitions over the weak stand-ins ----

void read_a_quadrant(int lat, int lat_sec, int lon, int lon_sec, int full)
{
    rec("tile %d %d %d %d %d", lat, lat_sec, lon, lon_sec, full);
    if (region_tile_fill) region_tile_fill(lat_sec, lon_sec);
}
void gen_wx_for_sec(int lon_sec, int lat_sec) { rec("wx %d %d", lon_sec, lat_sec); }
void radar_tex_update() { rec("radar"); }
// The radar image's other half, so that a program whose map code draws it still takes
// this file's update and not the real module's.
void radar_tex_plot(float, float, float, float, float, float, float, float, float, float, float, float, float) {}
void set_up_runway_geo(int apt, int rwy, int geo_ind)
{
    rec("geo %d %d %d", apt, rwy, geo_ind);
    // The strip list grows by one entry per call, as real geometry would make it.
    vec_rwy_geo.push_back(vec_rwy_geo_struct{});
}
void set_up_runway_lit(int apt, int rwy, int geo_ind) { rec("lit %d %d %d", apt, rwy, geo_ind); }
int in_runway(int apt, int, int, float x, float z) { return region_in_runway ? region_in_runway(apt, x, z) : 0; }
int build_obs(float, float, float, float, char* basic_path, int, int)
{
    // rec takes only numbers, so the path is appended here under the same lock.
    std::lock_guard<std::mutex> hold(rec_lock);
    region_calls.push_back(std::string("obs ") + basic_path);
    return -1;
}
void SVPEventHook(int code, float, float, long, long) { rec("event %d", code); }

void APPLICATION_update() {}
void APPLICATION_handlekey(int, int) {}
void APPLICATION_handlemenu(int code) { rec("menu %d", code); }
int WinMain(void*, void*, char*, int) { return 0; }
