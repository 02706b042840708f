#include "bench/bench_view.h"

#include <GL/gl.h>
#include <cmath>
#include <cstdio>

#include "aircraft/plane_load.h"
#include "bench/bench_folder.h"
#include "panel/gauges/panel_prims.h"
#include "shell/HL_TYPES.h"
#include "shell/constants.h"
#include "shell/frame.h"
#include "shell/startup.h"

void BENCH_camera(float r, float g, float b, double near_m, double far_m)
{
    glViewport(0, 0, 1024, 768);
    glClearColor(r, g, b, 1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    const double w = near_m * tan(30.0 * M_PI / 180.0), h = w * 768.0 / 1024.0;
    glFrustum(-w, w, -h, h, near_m, far_m);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glRotatef(-ren.final_the, 1, 0, 0);
    glRotatef(ren.final_psi, 0, 1, 0);
    glTranslatef(-ren.view_xyz[0], -ren.view_xyz[1], -ren.view_xyz[2]);
}

void BENCH_ground_cone(float vis_m)
{
    const float t = tanf(30.0f * 0.0174533f) * 1.3f;
    ren.x0_cone_ground = -50;        ren.z0_cone_ground = 50;
    ren.x1_cone_ground = -vis_m * t; ren.z1_cone_ground = -vis_m;
    ren.x2_cone_ground = vis_m * t;  ren.z2_cone_ground = -vis_m;
    ren.x3_cone_ground = 50;         ren.z3_cone_ground = 50;
}

void BENCH_lay_out_instruments(const int* types, int n, float layer2_w)
{
    veh_struct& v = veh[0];
    for (int i = 0; i < n; i++) {
        v.ins_type[i] = types[i];
        v.ins_x[i] = 80.0f + 136.0f * (float)(i % 7);
        v.ins_y[i] = 100.0f + 136.0f * (float)(i / 7);
        v.ins_size[i] = 1.0f;
        for (int L = 1; L <= 4; L++) {
            const int t = PAN_layer_tex(L, i);
            ren.tex_dx_vis[t] = ren.tex_dx_tot[t] = L == 2 ? layer2_w : 128.0f;
            ren.tex_dy_vis[t] = ren.tex_dy_tot[t] = 128.0f;
        }
    }
}

void BENCH_open_shipped_aircraft(const char* tag, const char* acf, bool (*keep)(int type))
{
    BENCH_app_folder(tag, {"Resources", "Aircraft", "Airfoils"});
    MACIBM_init();
    MACIBM_event_proc();
    veh_struct& v = veh[0];
    snprintf(v.path, sizeof v.path, "%.400sAircraft:%s", app_path, acf);
    load_plane(0);
    if (!keep) return;
    for (int i = 0; i < VEH_PANEL_SLOTS; i++)
        if (!keep(v.ins_type[i])) v.ins_type[i] = -1;
}
