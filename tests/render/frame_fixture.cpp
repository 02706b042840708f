#include "tests/render/frame_fixture.h"

#include <GL/gl.h>
#include <cstring>

#include "io/plugin_host.h"
#include "render/clouds.h"
#include "render/view.h"
#include "render/water.h"
#include "render/world_init.h"
#include "render/world_frame.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "shell/constants.h"
#include "shell/math_helpers.h"
#include "world/world_lists.h"

std::vector<int> hook_phases;
int hook_refuse;
std::function<void(int)> hook_watch;
int camera_owned;
float cam_values[7];
int hook_forward;

// The stand-in manager says it may refuse the phase it refuses, as the real one answers
// for the phases its plug-ins hold.
static int stand_in_drawing(int) { return 1; }
static int stand_in_can_refuse(int phase) { return phase == hook_refuse ? 1 : 0; }

int SVPDoDrawingHook(int phase)
{
    hook_phases.push_back(phase);
    if (hook_watch) hook_watch(phase);
    const int answer = hook_forward && svp.drawing && !mnw.top_win ? svp.drawing(phase) : 1;
    return phase == hook_refuse ? 0 : answer;
}

int SVPCameraHook(float* x, float* y, float* z, float* the, float* psi, float* phi, float* zoom)
{
    if (hook_forward && svp.camera) {
        const int answer = svp.camera(x, y, z, the, psi, phi, zoom);
        if (answer == 0) ren.cock_the = ren.cock_psi = 0.0f;
        return answer;
    }
    if (!camera_owned) return 1;
    float* const out[7] = {x, y, z, the, psi, phi, zoom};
    for (int k = 0; k < 7; k++) *out[k] = cam_values[k];
    return 0;
}

// The view menu's commands as the simulator's menu handler routes them.
void APPLICATION_handlemenu(int item)
{
    if (item < 1500 || item > 1538) return;
    if ((item >= 1501 && item <= 1503) || (item >= 1527 && item <= 1536)) ren.view_menu_ACTION = item;
    else ren.view_menu_TYPE = item;
}
void APPLICATION_update() {}
void APPLICATION_handlekey(int, int) {}
int WinMain(void*, void*, char*, int) { return 0; }

void FRAME_place_aircraft(double lat, double lon, double agl_m)
{
    flt_struct& f = flt[0];
    f.dob_lat = lat;
    f.dob_lon = lon;
    double x, y, z, ele;
    xdob_xyz_with_latlonel(&x, &y, &z, lat, lon, 0.0);
    xdob_latlonel_with_xyz(&lat, &lon, &ele, x, agl_m, z);   // agl_m above the flat ground at y 0
    f.dob_x = x;
    f.dob_y = agl_m;
    f.dob_z = z;
    f.dob_ele = ele;
    f.the = f.phi = f.psi = 0.0f;
    f.cos_the = f.cos_phi = f.cos_psi = 1.0f;
    f.sin_the = f.sin_phi = f.sin_psi = 0.0f;
}

void Frame::SetUp()
{
    Drawn::SetUp();
    FRAME_set_up();
}

void FRAME_set_up()
{
    CON_set_defaults();
    CON_set_planet(0);
    env.planet = 0;
    env.lat_sou = 33.0f;   // the region round KSBD (34.10 N, 117.23 W)
    env.lon_wes = -119.0f;
    WORLD_flat_ground();
    WORLD_init_forget();   // this case's context has none of an earlier case's textures
    WATER_forget();
    init_world_rendering(2);
    init_world_rendering(1);
    init_world_rendering(3);
    WORLD_reset_view();
    cloud_forget();
    hook_phases.clear();
    hook_refuse = 0;
    if (!svp.drawing) {   // no manager loaded: the stand-in
        svp.drawing = stand_in_drawing;
        svp.can_refuse = stand_in_can_refuse;
    }
    hook_watch = nullptr;
    camera_owned = 0;
    hook_forward = 0;

    set.numacf = 1;
    atm.vis_frmult = 1.0f;
    atm.vis_rep = 20000.0f;
    atm.cld_type[0] = atm.cld_type[1] = 0;
    mnw.prd_FM = 0.05f;
    mnw.miss_time = 100.0f;
    mnw.zulu_time = 20.0f * 3600.0f;   // noon at KSBD
    mnw.locl_time = 12.0f * 3600.0f;
    mnw.locl_date_jan1 = 172;
    ren.FOV = 60.0f;
    ren.zoom_req = ren.zoom_act = 1.0f;
    ren.circ_dist = 4.0f;
    ren.current_alpha = 1.0f;
    ren.view_type_act = 1525;
    ren.local_y_vp = 0.0f;
    ren.wpn_to_track = -1;
    dome_dt = mnw.prd_FM;
    FRAME_place_aircraft(34.0956, -117.2348, 2.0);
}

frame_pixels_struct FRAME_pixels()
{
    WORLD_scene_per_frame();
    frame_pixels_struct s;
    s.w = mnw.x_res_now;
    s.h = mnw.y_res_now;
    s.px.assign((size_t)s.w * s.h * 3, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, s.w, s.h, GL_RGB, GL_UNSIGNED_BYTE, s.px.data());
    return s;
}
