// Four small screens over the simulator, each drawn and handled once a frame while it is
// open, editing the bound settings in place:
//   8  the aircraft of the special starts and the tanker and drop-launch carrier flight
//   15 the start and warning options
//   17 the whole region in 3-D with the recorded flight path
//   21 five pages of instructions
#include "screens/small_screens.h"

#include <GL/gl.h>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "graphics2d/btn_frame.h"
#include "graphics2d/btn_list.h"
#include "graphics2d/btn_value.h"
#include "graphics2d/draw2d.h"
#include "graphics2d/font.h"
#include "render/world_layers.h"
#include "scene/scene_layers.h"
#include "screens/screens.h"
#include "shell/HL_TYPES.h"
#include "shell/file_io.h"
#include "shell/gl_state.h"
#include "shell/in_line.h"
#include "shell/language.h"
#include "shell/math_helpers.h"
#include "shell/shared_records.h"
#include "shell/text_helpers.h"
#include "world/world_lists.h"

namespace fs = std::filesystem;

// ---- 8: the special-start aircraft ----

void SSC_shown_name(const char* path, char* out)
{
    const char* name = path ? path : "";
    for (const char* p = name; *p; p++)
        if (*p == '\\' || *p == ':' || *p == '/') name = p + 1;
    C_to_C(name, out);
}

static bool real_path(const char* path, fs::path& out)
{
    std::string p = path;
    set_dir_chars(p);
    std::error_code ec;
    out = fs::canonical(FILE_find_path(p.c_str(), 0), ec);
    return !ec;
}

int SSC_take_aircraft(const char* picked, char* path)
{
    if (!picked || !picked[0] || strnlen(picked, 500) > 499) return 0;
    char folder[500];
    C_plus_C(app_path, "Aircraft", folder);
    fs::path file, top;
    if (!real_path(picked, file) || !real_path(folder, top)) return 0;
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return 0;
    // Inside means below the folder, after links and ".." are resolved.
    const std::string f = file.string(), t = top.string() + "/";
    if (f.compare(0, t.size(), t) != 0) return 0;
    C_to_C(picked, path);
    return 1;
}

static void aircraft_row(float y, char* path, int label)
{
    char name[500], picked[500];
    SSC_shown_name(path, name);
    C_to_C(path, picked);
    if (BTN_select_file(55, y, name, picked, 4, 998, mnw.text[label])) SSC_take_aircraft(picked, path);
}

void manage_acf()
{
    BTN_fillwin(1, 19);
    float top = 0;
    BTN_subwin(0, 13, -1, -1, -1, 206, "", nullptr, &top);
    BTN_subwin(0, 13, -1, top, -1, -1, "", nullptr, nullptr);

    aircraft_row(350, set.acf_path_shuttle, 618);
    aircraft_row(325, set.acf_path_tow, 619);
    aircraft_row(300, set.acf_path_ref_airforce, 691);
    aircraft_row(275, set.acf_path_ref_navy, 692);
    aircraft_row(250, set.acf_path_carry, 693);

    // Tanker on the left of the pair, carrier on the right; no negative speed or height.
    BTN_flt(205, 165, &set.ref_v_ktas, 5, 0, 0, mnw.text[694]);
    BTN_flt(195, 115, &set.ref_alt_ft, 6, 0, 0, mnw.text[695]);
    BTN_flt_range(225, 65, &set.ref_psi_true, 3, 0, 0, 360, mnw.text[696]);
    BTN_flt(285, 165, &set.car_v_ktas, 5, 0, 0, mnw.text[697]);
    BTN_flt(275, 115, &set.car_alt_ft, 6, 0, 0, mnw.text[698]);
    BTN_flt_range(305, 65, &set.car_psi_true, 3, 0, 0, 360, mnw.text[699]);
}

// ---- 15: the warnings and start options ----

void manage_wrn()
{
    BTN_fillwin(1, 19);
    struct box_row { float down; int32_t* field; int label; };
    const box_row rows[] = {
        {49, &set.start_ramp, 515},   {69, &set.start_running, 197},
        {109, &set.warn_oV, 202},     {129, &set.warn_oG, 203},      {149, &set.warn_oVfe, 204},
        {169, &set.warn_oVle, 205},   {189, &set.reset_on_crash, 511},
        {229, &set.warn_text, 516},   {249, &set.warn_frame, 206},
        {289, &mnw.track_net, 514},   {309, &mnw.track_cpu, 998},
    };
    for (const box_row& r : rows) BTN_bool(26, mnw.win_dy - r.down, r.field, mnw.text[r.label], 0);
}

// ---- 21: the instructions ----

// A Korean paragraph's glyphs stand 13 pixels tall, taller than the font's 10-pixel line
// step: it is laid out a word at a time on lines 13 apart.
static void korean_paragraph(float x, float y, const char* text, float dx)
{
    char line[500] = {0};
    size_t len = 0;
    float line_w = 0;
    int k = 0;
    auto flush = [&] {
        line[len] = 0;
        OGL_string(42, x, y - 13.0f * (float)k++, line, 9999, 100);
        len = 0;
        line_w = 0;
    };
    for (const char* p = text; *p;) {
        const char* word = p;   // a word and the blank that ends it
        while (*p && *p != ' ') p += OGL_pair_at(p) ? 2 : 1;
        char w[500];
        const size_t wl = (size_t)(p - word) < sizeof w - 1 ? (size_t)(p - word) : sizeof w - 1;
        memcpy(w, word, wl);
        w[wl] = 0;
        const float ww = OGL_str_dx(w);
        if (len > 0 && line_w + ww > dx) flush();
        const bool blank = *p == ' ';
        if (blank) p++;
        const size_t take = (size_t)(p - word) < sizeof line - 1 - len ? (size_t)(p - word) : sizeof line - 1 - len;
        memcpy(line + len, word, take);
        len += take;
        line_w += ww + (blank ? chr_dx(' ') : 0.0f);
    }
    if (len > 0) flush();
}

void manage_ins()
{
    BTN_fillwin(1, 1);
    BTN_frame2(15, 20, 20, mnw.win_dx - 40, mnw.win_dy - 82, "");
    // Held for the tabs only: a page outside 0..4 shows entries 0 to 3.
    int tab = intlim(set.insW_tab, 0, 4);
    for (int t = 0; t < 5; t++)
        if (BTN_tab(t, 0, &tab, mnw.text[896 + t])) set.insW_tab = tab;

    const int first = set.insW_tab >= 0 && set.insW_tab <= 4 ? 901 + 4 * set.insW_tab : 0;
    const float wrap = mnw.win_dx - 70;
    for (int k = 0; k < 4; k++) {
        const float y = mnw.win_dy - 92 - 30.0f * (float)k;
        if (mnw.lang == LANG_KOREAN) korean_paragraph(30, y, mnw.text[first + k], wrap);
        else OGL_string(42, 30, y, mnw.text[first + k], wrap, 100);
    }
}

// ---- 17: the 3-D flight path ----

int SSC_path_planes(float* near_m, float* far_m)
{
    const double dx = (double)env.hi_x - env.lo_x, dz = (double)env.hi_z - env.lo_z;
    const double d = std::sqrt(dx * dx + dz * dz);
    // A region with no size (or bounds that are not numbers) has no planes to divide by.
    if (!(d >= 1.0) || !std::isfinite(d)) {
        *near_m = *far_m = 0.0f;
        return 0;
    }
    *far_m = (float)(1.5 * d);
    *far_m = std::isfinite(*far_m) ? *far_m : 0.0f;
    *near_m = *far_m * 0.0001f;
    return *far_m > 0.0f;
}

static void sky_box(const float rgb[3])
{
    OGL_setstate(1, 0, 3, 4, 9, 11);
    float r = rgb[0], g = rgb[1], b = rgb[2], a = 1.0f;
    OGL_sim_colour_effects(r, g, b, a);
    glColor4f(r, g, b, a);
    const float x1 = mnw.win_x + 10, y1 = mnw.win_y + 10;
    const float x2 = mnw.win_x + mnw.win_dx - 10, y2 = mnw.win_y + mnw.win_dy - 30;
    // Wound as the other 2-D fills, which the face culling keeps.
    glBegin(GL_QUADS);
    glVertex2f(x1, y1);
    glVertex2f(x1, y2);
    glVertex2f(x2, y2);
    glVertex2f(x2, y1);
    glEnd();
}

static float finite_or(float v, float other) { return std::isfinite(v) ? v : other; }

void manage_thr()
{
    BTN_fillwin(1, 15);
    const unsigned char* px = ren.raw_sky_256[0][8][32][8];
    float sky[3] = {px[0] / 255.0f, px[1] / 255.0f, px[2] / 255.0f};

    // Fog and light are this screen's own: the flying view sets its own each frame.
    glPushAttrib(GL_FOG_BIT | GL_LIGHTING_BIT);
    sky_box(sky);
    float near_m, far_m;
    if (SSC_path_planes(&near_m, &far_m)) {
        const float x2 = mnw.win_dx - 10, y2 = mnw.win_dy - 30;
        const float zoom = fltlim(finite_or(ren.plan_zoom, 7.0f), 7.0f, 70.0f) / 7.0f;
        OGL_viewport(3, -1, -1, 1, 1, mnw.win_x + 10, mnw.win_y + 10, mnw.win_x + x2, mnw.win_y + y2, near_m, far_m,
                     zoom);
        glTranslatef(0.0f, 0.0f, -0.25f * far_m);
        glRotatef(finite_or(ren.circ_the_rad, 0.0f) * (float)(180.0 / M_PI), 1.0f, 0.0f, 0.0f);
        glRotatef(finite_or(ren.circ_psi_rad, 0.0f) * (float)(180.0 / M_PI), 0.0f, 1.0f, 0.0f);

        const GLfloat fog_rgba[4] = {sky[0], sky[1], sky[2], 1.0f};
        glFogi(GL_FOG_MODE, GL_LINEAR);
        glFogfv(GL_FOG_COLOR, fog_rgba);
        glFogf(GL_FOG_START, 0.2f * far_m);
        glFogf(GL_FOG_END, far_m);
        const GLfloat ambient[4] = {0.5f, 0.5f, 0.5f, 1.0f}, diffuse[4] = {0.5f, 0.5f, 0.5f, 1.0f};
        const GLfloat sun[4] = {-0.55f, 0.55f, -0.55f, 0.0f};
        glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
        glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
        glLightfv(GL_LIGHT0, GL_POSITION, sun);
        glDepthMask(GL_TRUE);
        glClear(GL_DEPTH_BUFFER_BIT);

        const int p = env.planet == 1 ? 1 : 0;
        const int i1 = ren.i1_plot, i2 = ren.i2_plot, j1 = ren.j1_plot, j2 = ren.j2_plot;
        // The shadow, light and glitter maps cover the aircraft's surroundings only, and
        // the blend layers are finer than this view shows: the ground's own colours alone.
        const int overlays = ren.sha_or_lit_or_sun;
        ren.sha_or_lit_or_sun = 0;
        ren.i1_plot = 0;
        ren.i2_plot = regn_imax[p] - 1;
        ren.j1_plot = 0;
        ren.j2_plot = regn_jmax[p] - 1;
        terrain_grid_2d_3d(planexyz, 3, 1, 0);
        ren.i1_plot = i1, ren.i2_plot = i2, ren.j1_plot = j1, ren.j2_plot = j2;
        ren.sha_or_lit_or_sun = overlays;

        plot_flight_path_3d();
        OGL_viewport(2, 0, 0, 1, 1, mnw.x1_pix, mnw.y1_pix, mnw.x2_pix, mnw.y2_pix, -1, 1, 1);
    }
    OGL_setstate(1, 0, 3, 5, 9, 11);
    glPopAttrib();
    OGL_string(42, 20, 20, mnw.text[288], 9999, 100);
}
