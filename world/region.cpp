// The region's placement and its load: when to shift, the load's fourteen steps in
// order, and the start airport's region.
#include "world/region.h"

#include <GL/gl.h>
#include <cmath>
#include <cstring>
#include <vector>
#include "graphics2d/texture.h"
#include "flightmodel/fm_services.h"
#include "flightmodel/ground_query.h"
#include "io/plugin_host.h"
#include "render/world_frame.h"
#include "shell/HL_TYPES.h"
#include "shell/alert.h"
#include "shell/in_line.h"
#include "shell/thread_pool.h"
#include "world/apt_file.h"
#include "world/world_lists.h"

// Degrees far off the globe, and a NaN, end at its edge or at 0 rather than in a
// conversion an int cannot hold.
int REGION_whole(double x)
{
    if (!(fabs(x) < 1e6)) return x > 0.0 ? 1000000 : x < 0.0 ? -1000000 : 0;
    return (int)(x >= 0.0 ? x + 0.5 : x - 0.5);
}

static int plan() { return env.planet == 1 ? 1 : 0; }

// The region stays between the poles: a corner past them would read tiles that do not exist.
static float clamp_lat_sou(int lat_sou) { return (float)intlim(lat_sou, -90, 90 - lat_secs[plan()]); }

static float wrap_lon_wes(int lon_wes)
{
    while (lon_wes > 180) lon_wes -= 360;
    while (lon_wes < -180) lon_wes += 360;
    return (float)lon_wes;
}

void check_for_shift(double lat, double lon)
{
    flt[0].dob_lat = lat;
    flt[0].dob_lon = lon;
    const int pl = plan();
    // Latitudes never wrap: a difference of two of them is already in -180..180.
    const float dlat = (float)lat - env.lat_sou;
    float dlon = (float)lon - env.lon_wes;
    dlon = fltwrap(dlon, -180.0f, 180.0f);

    if (dlat < lat_buff[pl] - 1.0f || dlat > lat_secs[pl] - lat_buff[pl] + 1.0f || dlon < lon_buff[pl] - 1.0f ||
        dlon > lon_secs[pl] - lon_buff[pl] + 1.0f) {
        env.lat_sou = clamp_lat_sou(REGION_whole(lat - lat_secs_os[pl]));
        env.lon_wes = (float)REGION_whole(lon - lon_secs_os[pl]);
        load_region(1);
        return;
    }
    // One shift per call, latitude first; a latitude shift stopped by a pole lets the
    // longitude test have its turn.
    if (dlat < lat_buff[pl]) {
        const float to = clamp_lat_sou(REGION_whole(env.lat_sou - 1.0));
        if (to != env.lat_sou) {
            env.lat_sou = to;
            load_region(5);
            return;
        }
    } else if (lat_secs[pl] - lat_buff[pl] < dlat) {
        const float to = clamp_lat_sou(REGION_whole(env.lat_sou + 1.0));
        if (to != env.lat_sou) {
            env.lat_sou = to;
            load_region(4);
            return;
        }
    }
    if (dlon < lon_buff[pl]) {
        env.lon_wes = wrap_lon_wes(REGION_whole(env.lon_wes - 1.0));
        load_region(2);
    } else if (lon_secs[pl] - lon_buff[pl] < dlon) {
        env.lon_wes = wrap_lon_wes(REGION_whole(env.lon_wes + 1.0));
        load_region(3);
    }
}

static void (*test_job_hook)(int) = nullptr;
void REGION_set_test_job_hook(void (*hook)(int)) { test_job_hook = hook; }

static int shift_job(int mode)
{
    if (test_job_hook) test_job_hook(1);
    return MP_shift_and_clear(mode);
}

static int finish_job(int mode)
{
    if (test_job_hook) test_job_hook(2);
    return MP_finish_planet(mode);
}

static void region_bounds()
{
    const int pl = plan();
    const double m = 60.0 * con.nmtomtrs * (con.planet_rad / 6378145.0);
    const double phi = fmin(fabs(env.lat_sou), fabs(env.lat_sou + lat_secs[pl]));
    const float c = cosf((float)(phi * con.degtorad));
    const float s = sinf((float)(lon_secs[pl] * 0.5 * con.degtorad));
    env.lo_x = (float)(-1.01 * lon_secs_os[pl] * m * c);
    env.hi_x = (float)(1.01 * lon_secs_os[pl] * m * c);
    env.lo_z = (float)(-1.01 * (1.0 + s) * lat_secs_os[pl] * m);
    env.hi_z = (float)(1.01 * lat_secs_os[pl] * m);
}

// Slots the new grid no longer uses are freed: one pass over the grid marks the slots in use.
static void free_unused_textures()
{
    const int pl = plan();
    static bool used[CUS_TEX_SLOTS];
    memset(used, 0, sizeof used);
    for (int i = 0; i <= regn_imax[pl]; i++)
        for (int j = 0; j <= regn_jmax[pl]; j++)
            if (landuse[i][j] >= 1000 && landuse[i][j] < 1000 + CUS_TEX_SLOTS) used[landuse[i][j] - 1000] = true;
    for (int k = 0; k < CUS_TEX_SLOTS; k++) {
        if (cus_tex_path[k].empty() || used[k]) continue;
        cus_tex_path[k].clear();
        ren.tex_vram[1000 + k] = 0;
        if (g_OGL_inited) {
            const GLuint t = (GLuint)(1000 + k);
            glDeleteTextures(1, &t);
        }
    }
}

// At most 3,000 new textures per load; a package asking for more must not end the flight:
// the rest of its nodes draw as plain land and the user hears of it once.
static void load_new_textures()
{
    const int pl = plan();
    int loaded = 0;
    std::vector<int> refused;
    for (int k = 0; k < CUS_TEX_SLOTS; k++) {
        if (cus_tex_path[k].empty() || ren.tex_vram[1000 + k] != 0) continue;
        if (loaded >= 3000) {
            refused.push_back(k);
            continue;
        }
        OGL_texbmp(-100, 1000 + k, -111, cus_tex_path[k].c_str());
        loaded++;
    }
    if (refused.empty()) return;
    static bool drop[CUS_TEX_SLOTS];
    memset(drop, 0, sizeof drop);
    for (int k : refused) {
        drop[k] = true;
        cus_tex_path[k].clear();
    }
    for (int i = 0; i <= regn_imax[pl]; i++)
        for (int j = 0; j <= regn_jmax[pl]; j++)
            if (landuse[i][j] >= 1000 && landuse[i][j] < 1000 + CUS_TEX_SLOTS && drop[landuse[i][j] - 1000])
                landuse[i][j] = 0;
    MACIBM_alert(0, "Too many custom textures!", "This scenery uses more than 3000 new textures at once.",
                 "The first 3000 are loaded; the rest of the ground is drawn as plain land.", "", ALERT_MESSAGE);
}

void load_region(int mode)
{
    const int pl = plan();
    region_bounds();
    mnw.map_zoom = 1.0f;
    mnw.map_os_x = env.lo_x;
    mnw.map_os_z = env.hi_z;
    MPSP_manage_obs_lis(0, 0, 0, 0, "", 0, 0);

    // The job never calls the plug-in manager: the count is taken here.
    REGION_set_job_planes(SVPGetNumberPlanesToHandle(set.numacf, 0));
    const int shift_call = THREAD_RunAsync(shift_job, mode, 1);
    MP_make_airports_and_menus(mode);
    THREAD_finish(shift_call, "Timed out MP_shift_and_clear_call thread after 60 seconds.");

    memset(tex_use_is_other_quadrant, 0, sizeof tex_use_is_other_quadrant);
    for (int i = 0; i < lat_secs[pl]; i++)
        for (int j = 0; j < lon_secs[pl]; j++)
            read_a_quadrant(REGION_whole(env.lat_sou + i), i, REGION_whole(env.lon_wes + j), j, mode == 1);
    init_world_rendering(4);

    const int finish_call = THREAD_RunAsync(finish_job, mode, 1);
    SP_finish_planet();
    THREAD_finish(finish_call, "Timed out MP_finish_planet_call thread after 60 seconds.");

    MPSP_manage_obs_lis(0, 0, 0, 0, "", 0, 2);
    free_unused_textures();
    load_new_textures();
    // The aircraft's cached cells and the user's ground height were the old grid's: a
    // paused or just-started flight would keep them until its next step.
    for (int p = 0; p < ACF_SLOTS; p++) GQ_find_cell((float)flt[p].dob_x, (float)flt[p].dob_z, &flt[p].i, &flt[p].j);
    float svx, svy, svz;
    flt[0].terrain_y_cg = find_local_y((float)flt[0].dob_x, (float)flt[0].dob_z, &svx, &svy, &svz, &flt[0].i, &flt[0].j, 1);
    SVPEventHook(6, mnw.REAL_time, 0.0f, 0, 0);
}

void get_basic_specs_with_apt_ID()
{
    for (apt_wrl = 0; apt_wrl < (int)vec_apt.size(); apt_wrl++)
        if (strncmp(vec_apt[apt_wrl].apt_id, msc.apt_id_str, 4) == 0) msc.loc_apt_wrl = apt_wrl;
    const int a = msc.loc_apt_wrl;
    if (a < 0 || a >= (int)vec_apt.size() || vec_apt[a].rwy.empty()) {
        xer << "get_basic_specs_with_apt_ID: no start airport with a runway (index " << a << " of "
            << vec_apt.size() << "); the region stays at " << env.lat_sou << ", " << env.lon_wes << "\n";
        xer.flush();
        return;
    }
    const int pl = plan();
    flt[0].dob_lat = vec_apt[a].rwy[0].lat;
    flt[0].dob_lon = vec_apt[a].rwy[0].lon;
    env.lat_sou = clamp_lat_sou(REGION_whole(flt[0].dob_lat - lat_secs_os[pl]));
    env.lon_wes = (float)REGION_whole(flt[0].dob_lon - lon_secs_os[pl]);
}
