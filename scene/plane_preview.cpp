// The user's aircraft as a small lit picture in a rectangle of a 2-D screen: the normal
// aircraft drawing in an orthographic box sized to the aircraft, clipped to the
// rectangle. Compiled per program: the aircraft editor animates its own aircraft in it.
#include <GL/gl.h>
#include <cmath>
#include <cstdint>
#include <cstring>
#include "aircraft/acf_parts.h"
#include "flightmodel/def_angles.h"
#include "graphics2d/draw2d.h"
#include "scene/scene_layers.h"
#include "shell/HL_TYPES.h"
#include "shell/gl_state.h"
#include "shell/in_line.h"

// What the simulator's preview borrows of slot 0, put back after the call: the
// deflection update steps gear, doors, sweep and flaps a frame and writes the
// definition's geometry, and the flying aircraft must not feel any of it. Static: both
// are far too big for the stack.
static flt_struct    flt_kept;
static unsigned char veh_kept[VEH_IMAGE_BYTES];

// The editor's preview options in its settings record.
struct preview_opts { int move_cons, draw_wire, lite_tex; };

template <class S> static preview_opts opts_of(const S& s)
{
    preview_opts o{0, 0, 0};
    if constexpr (is_hw_set_v<S>) o.move_cons = s.move_cons != 0, o.draw_wire = s.draw_wire != 0, o.lite_tex = s.lite_tex != 0;
    return o;
}

// the editor's controls, gear and propellers moving with the real time, or all at rest
static void animate_editor(const preview_opts& o)
{
    flt_struct& f = flt[0];
    veh_struct& v = veh[0];
    const float t = mnw.REAL_time;
    const bool m = o.move_cons;
    f.FC_roll = m ? sinf(1.2f * t) : 0.0f;
    f.FC_hdng = m ? sinf(t) : 0.0f;
    f.FC_ptch = m ? sinf(0.8f * t) : 0.0f;
    f.flap_rat = f.slat_rat = m ? 0.5f + 0.5f * sinf(0.6f * t) : 0.0f;
    f.sbrk_rqst = m ? 0.5f + 0.5f * sinf(0.4f * t) : 0.0f;
    f.swdi_rat = m ? 0.5f + 0.5f * sinf(0.3f * t) : 0.0f;
    const bool lit = o.lite_tex && !o.draw_wire;
    ren.lite_rat_on = lit ? 1.0f : 0.0f;
    f.lan_lite = f.tax_lite = f.nav_lite = f.bea_lite = 1;
    if (!m) return;
    for (int g = 67; g <= 72; g++)
        if (v.gear_retract && have_this_part(0, g, 5)) v.gear_deploy[g] = 0.5f + 0.5f * sinf(t);
    for (int e = 0; e < 8; e++)
        if (have_this_part(0, e, 5))
            f.tire_rotation[e] = fltwrap(f.tire_rotation[e] - mnw.prd_UI * 90.0f * v.prop_dir[e], 0.0f, 360.0f);
}

template <class S> static void preview_for(const S& s, float x1, float y1, float x2, float y2)
{
    constexpr bool sim = is_sim_set<S>, editor = APP_KIND == PROG_HULLWRIGHT;
    if constexpr (!sim && !editor) return;   // the other programs show no aircraft
    const float w = x2 - x1, h = y2 - y1;
    if (!(w > 0.0f) || !(h > 0.0f)) return;   // an empty rectangle shows nothing
    flt_struct& f = flt[0];
    veh_struct& v = veh[0];
    if constexpr (sim) {
        flt_kept = f;
        memcpy(veh_kept, (const void*)&v, sizeof veh_kept);
    }
    const preview_opts o = opts_of(s);
    const bool turning = editor && o.move_cons;
    const float lite_rat = editor && o.lite_tex && !o.draw_wire ? 0.4f : 1.0f;
    const int ren_type = editor && o.draw_wire ? 3 : 1;
    if constexpr (editor) animate_editor(o);

    for (int g = 67; g <= 72; g++) {
        if (!have_this_part(0, g, 5)) continue;
        if (v.gear_retract && !turning) v.gear_deploy[g] = 1.0f;   // shown down, tyres unloaded
        f.tire_vrt_def_veh[g] = 0.0f;
    }
    if constexpr (sim) update_def_angles(0);

    const float zoom = ren.zoom_act > 0.0f ? ren.zoom_act : 1.0f;
    const float size = sqrtf(v.size_x * v.size_x + v.size_z * v.size_z);
    const float half = size / zoom;
    f.dob_z = -2.0f * size / zoom;

    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    const float half_h = half * h / w;   // the rectangle's aspect: the aircraft is not stretched
    if (half > 0.0f) glOrtho(-half, half, -half_h, half_h, -4.0f * half, 4.0f * half);
    // in the window's pixels as the clip box takes them, so picture and clip coincide
    const float s_px = mnw.xy_scale;
    glViewport((GLint)((mnw.x_off + mnw.win_x + x1) * s_px), (GLint)((mnw.win_y + y1) * s_px), (GLsizei)(w * s_px),
               (GLsizei)(h * s_px));
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);   // never hidden behind what the screen drew before

    const GLfloat amb[4] = {0.3f * lite_rat, 0.3f * lite_rat, 0.3f * lite_rat, 1.0f};
    const GLfloat dif[4] = {0.4f * lite_rat, 0.4f * lite_rat, 0.4f * lite_rat, 1.0f};
    const GLfloat pos[4] = {0.0f, 0.0f, 1.0f, 0.0f};   // from the viewer's side
    glLightfv(GL_LIGHT0, GL_AMBIENT, amb);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, dif);
    glLightfv(GL_LIGHT0, GL_POSITION, pos);
    const GLfloat black[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    glFogfv(GL_FOG_COLOR, black);
    glFogi(GL_FOG_MODE, GL_LINEAR);
    glFogf(GL_FOG_START, 10.0f);
    glFogf(GL_FOG_END, 100000.0f);   // never reaches the aircraft

    OGL_scissors(x1, y1, w, h);
    const float lo = (float)f.dob_z - size, hi = size - (float)f.dob_z;
    f.dob_x = fltlim((float)f.dob_x, lo, hi);
    f.dob_y = fltlim((float)f.dob_y, lo, hi);
    if (half > 0.0f) plot_plane_3D(0, ren_type);
    OGL_scissors_end();
    OGL_viewport(2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);

    if constexpr (sim) {
        memcpy((void*)&v, veh_kept, sizeof veh_kept);
        f = flt_kept;
    }
}

void plot_plane_2D(float x1, float y1, float x2, float y2) { preview_for(set, x1, y1, x2, y2); }
