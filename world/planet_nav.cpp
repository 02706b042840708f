// Planet set-up and navigation loading. Compiled per program: the simulator goes on to
// place the aircraft and load the region; the world editor loads its tile instead;
// the briefing program reads only its airports (its own start-up calls IO_apt).
#include "world/planet_nav.h"

#include <GL/gl.h>
#include <cassert>
#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_map>
#include "apps/terramold/tm_files.h"
#include "io/plugin_host.h"
#include "render/world_frame.h"
#include "shell/HL_TYPES.h"
#include "shell/constants.h"
#include "shell/gl_state.h"
#include "shell/opensave.h"
#include "shell/program_kind.h"
#include "shell/thread_pool.h"
#include "world/apt_file.h"
#include "world/nav_files.h"
#include "world/region.h"

void set_planet_specs(int planet)
{
    if (planet != 0 && planet != 1) {
        xer << "set_planet_specs: no planet " << planet << "; the planet stays " << env.planet << "\n";
        xer.flush();
        return;
    }
    env.planet = planet;
    CON_set_planet(planet);
    nav.baro_setting_HG = planet == 1 ? 0.3676f : 29.92f;
}

// The list owners of the debug checks follow each job from its start to its end.
static int fix_job(int mode)
{
    struct Own { Own() { fix_list_in_job = 1; } ~Own() { fix_list_in_job = 0; } } own;
    return IO_fix(mode);
}

static int nav_job(int mode)
{
    struct Own { Own() { nav_list_in_job = 1; } ~Own() { nav_list_in_job = 0; } } own;
    return IO_nav(mode);
}

std::vector<std::string> apt_src_paths(1);
std::vector<vec_apt_struct> apt_kept;

void PLANET_merge_packages()
{
    apt_src_paths.assign(1, "");
    apt_kept.clear();
    for (vec_apt_struct& a : vec_apt) a.src = a.kept = 0;
    assert(!nav_list_in_job && "the navaid job must have been waited for");
    snprintf(wrk_path, sizeof wrk_path, "%s", cus_path);
    const int n = opensave_getitems(1);
    std::vector<std::string> packages(g_path, g_path + n);   // the next listing would overwrite them
    const char* sub = env.planet == 1 ? "Mars nav data:apt.dat" : "Earth nav data:apt.dat";
    for (int k = n - 1; k >= 0; k--) {
        const size_t before = vec_apt.size();
        // The first earlier airport of each identifier: what a scan from the front finds.
        std::unordered_map<std::string, int> first;
        first.reserve(before);
        for (size_t i = 0; i < before; i++) first.emplace(vec_apt[i].apt_id, (int)i);
        char path[500];
        if (snprintf(path, sizeof path, "%s%s", packages[k].c_str(), sub) >= (int)sizeof path) continue;
        if (!IO_apt(2, path)) continue;
        apt_src_paths.push_back(path);
        for (size_t j = before; j < vec_apt.size(); j++) {
            vec_apt[j].src = (int32_t)apt_src_paths.size() - 1, vec_apt[j].kept = 0;
            if (strcmp(vec_apt[j].apt_id, "XXXX") == 0) continue;
            const auto it = first.find(vec_apt[j].apt_id);
            if (it == first.end()) continue;
            // The replaced airport is kept aside for its own file, behind the one in its place.
            vec_apt_struct& old = vec_apt[it->second];
            apt_kept.push_back(std::move(old));
            old = vec_apt[j];
            old.kept = (int32_t)apt_kept.size();
            snprintf(vec_apt[j].apt_id, sizeof vec_apt[j].apt_id, "XXXX");
        }
    }
    // The copied-over package airports go; the ones behind them move up, in order.
    size_t w = 0;
    for (size_t i = 0; i < vec_apt.size(); i++)
        if (memcmp(vec_apt[i].apt_id, "XXXX", 5) != 0) {
            if (w != i) vec_apt[w] = std::move(vec_apt[i]);
            w++;
        }
    vec_apt.resize(w);
    APT_rebuild_hash();
}

void PLANET_build_globe()
{
    OGL_setstate(1, 1, 3, 4, 9, 11);
    OGL_setcolorINDEX(45, 1.0f);
    if (ren.DL_planet_map) glDeleteLists((GLuint)ren.DL_planet_map, 1);
    ren.DL_planet_map = (int32_t)glGenLists(1);
    // Most starts never show the globe: its 130,000 vertices compile at the first call.
    ren.DL_planet_map_due = ren.DL_planet_map;
}

void PLANET_compile_globe()
{
    if (ren.DL_planet_map <= 0 || ren.DL_planet_map_due != ren.DL_planet_map) return;
    ren.DL_planet_map_due = 0;
    glNewList((GLuint)ren.DL_planet_map, GL_COMPILE);
    const float inv180 = 0.0055555557f;
    for (int half = 0; half < 2; half++) {
        // Straight into the list: a bind through the cache would be left out whenever the
        // cache already held the texture, and compiling executes nothing to cache.
        glBindTexture(GL_TEXTURE_2D, (GLuint)(386 + half));
        for (int i = 0; i < 180; i++) {
            glBegin(GL_QUAD_STRIP);
            for (int l = 180 * half; l <= 180 * (half + 1); l++) {
                const float s = (float)l * inv180 - (float)half;
                const float x0 = -lookup_cos[l] * lookup_sin[i], y0 = -lookup_cos[i], z0 = lookup_sin[l] * lookup_sin[i];
                glNormal3f(x0, y0, z0);
                glTexCoord2f(s, (float)i * inv180);
                glVertex3f(x0, y0, z0);
                glTexCoord2f(s, (float)(i + 1) * inv180);
                glVertex3f(-lookup_cos[l] * lookup_sin[i + 1], -lookup_cos[i + 1], lookup_sin[l] * lookup_sin[i + 1]);
            }
            glEnd();
        }
    }
    glEndList();
}

void PLANET_call_globe()
{
    if (ren.DL_planet_map <= 0) return;
    PLANET_compile_globe();
    glCallList((GLuint)ren.DL_planet_map);
}

static void clamp_to(int32_t* v, int size)
{
    const int hi = size > 0 ? size - 1 : 0;
    if (*v < 0) *v = 0;
    else if (*v > hi) *v = hi;
}

void PLANET_clamp_gps()
{
    assert(!fix_list_in_job && !nav_list_in_job && "the lists belong to their jobs until the waits");
    clamp_to(&nav.gps_apt_index, (int)vec_apt.size());
    clamp_to(&nav.gps_vor_index, (int)vec_nav.size());
    clamp_to(&nav.gps_ndb_index, (int)vec_nav.size());
    clamp_to(&nav.gps_fix_index, (int)vec_fix.size());
    const int32_t* kind = nav.gps_type == 1 ? &nav.gps_apt_index : nav.gps_type == 3 ? &nav.gps_vor_index
                        : nav.gps_type == 2 ? &nav.gps_ndb_index : nav.gps_type == 11 ? &nav.gps_fix_index : nullptr;
    if (kind) clamp_to(&nav.gps_use_index, *kind + 1);
}

void read_planet_nav()
{
    if constexpr (APP_IS_SIM) {
        // Fixes on a worker while the main thread reads the airways; then navaids and airports.
        const int fix_call = THREAD_RunAsync(fix_job, 0, 1);
        IO_awy(0);
        THREAD_finish(fix_call, "Timed out IO_fix thread after 60 seconds.");
    }
    const int nav_call = THREAD_RunAsync(nav_job, 0, 1);
    char own[500] = "";
    IO_apt(0, own);
    THREAD_finish(nav_call, "Timed out IO_nav thread after 60 seconds.");

    PLANET_merge_packages();

    if constexpr (APP_IS_TERRAMOLD) {
        move_to_right_file(env.lat_sou + 0.5f, env.lon_wes + 0.5f);   // the centre: a corner lies in the tile to its south-west too
    } else if constexpr (APP_IS_SIM) {
        init_world_rendering(3);
        get_basic_specs_with_apt_ID();
        load_region(1);
        PLANET_build_globe();
        PLANET_clamp_gps();
        SVP_forget_nav_ranges();   // the plug-ins' kind ranges named the old list
    }
}
