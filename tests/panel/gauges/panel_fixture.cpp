#include "tests/panel/gauges/panel_fixture.h"

#include <cstdio>

#include "panel/gauges/panel_pass.h"
#include "shell/HL_TYPES.h"
#include "shell/gl_state.h"

std::vector<call_rec> standin_calls;

static void record(const pan_call_struct& c)
{
    call_rec r{c.fn, std::vector<double>(c.arg, c.arg + c.n), c.slot, c.type, mnw.win_x, mnw.win_y, ins_size,
               pan_acting, pan_mouse, pan_dt, mnw.mouse_clicked, mnw.delay_dragging};
    standin_calls.push_back(r);
}

void PAN_listen()
{
    standin_calls.clear();
    pan_standin_hook = record;
}

std::vector<quad_struct> PAN_quads(const std::vector<std::string>& calls)
{
    std::vector<quad_struct> out;
    float s = 0, t = 0;
    float vs[4][4];
    int n = 0;
    for (const std::string& c : calls) {
        float a, b;
        if (sscanf(c.c_str(), "st %f %f", &a, &b) == 2) {
            s = a;
            t = b;
        } else if (sscanf(c.c_str(), "v2 %f %f", &a, &b) == 2) {
            vs[n][0] = s, vs[n][1] = t, vs[n][2] = a, vs[n][3] = b;
            if (++n == 4) {
                out.push_back({vs[0][0], vs[0][1], vs[2][0], vs[2][1], vs[0][2], vs[0][3], vs[2][2], vs[2][3]});
                n = 0;
            }
        } else if (c == "end") {
            n = 0;
        }
    }
    return out;
}

void PAN_tex_size(int tex, float vis_x, float vis_y, float tot_x, float tot_y)
{
    ren.tex_dx_vis[tex] = vis_x;
    ren.tex_dy_vis[tex] = vis_y;
    ren.tex_dx_tot[tex] = tot_x;
    ren.tex_dy_tot[tex] = tot_y;
}

int PAN_count(const std::vector<std::string>& calls, const std::string& prefix)
{
    int k = 0;
    for (const std::string& c : calls) k += c.compare(0, prefix.size(), prefix) == 0;
    return k;
}

void Panel::SetUp()
{
    Drawn::SetUp();
    veh_struct& v = veh[0];
    for (int i = 0; i < VEH_PANEL_SLOTS; i++) {
        v.ins_type[i] = -1;
        v.ins_x[i] = v.ins_y[i] = 0.0f;
        v.ins_size[i] = 1.0f;
    }
    v.old_cus_layers = 0;
    v.num_engines = 1;
    ren.view_type_act = 1500;
    ren.wpn_to_track = -1;
    ren.current_alpha = 1.0f;
    mnw.top_win = 0;
    mnw.menu_up = -1;
    mnw.mx = mnw.my = -10000.0f;
    mnw.mouse_clicked = mnw.now_dragging = mnw.delay_dragging = 0;
    mnw.prd_FM = 0.05f;
    mnw.look_up = 0.0f;
    msc.show_hotspots = 0;
    pan_standin_hook = nullptr;
    standin_calls.clear();
    o_tex[0] = -1;
    pan_acting = 1;   // as outside any pass
    pan_dt = 0.0f;
    pan_mouse = 0;
}

void PAN_drawing_mode()
{
    pan_acting = 0;
    pan_mouse = 1;
}

void Panel::TearDown()
{
    pan_acting = 1;
    pan_dt = 0.0f;
    pan_mouse = 0;
    pan_standin_hook = nullptr;
    GLR_stop();
    Drawn::TearDown();
}
