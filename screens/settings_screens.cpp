// The planet's environment (screen 22), the sound settings (screen 10) and the rendering
// options (screen 11): switches and numbers edited in place in the shared records while
// the screen draws.
#include <GL/gl.h>

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "flightmodel/fm_services.h"
#include "graphics2d/btn_frame.h"
#include "graphics2d/btn_list.h"
#include "graphics2d/btn_value.h"
#include "graphics2d/font.h"
#include "screens/screens.h"
#include "render/ren_struct.h"
#include "shell/HL_TYPES.h"
#include "shell/in_line.h"
#include "shell/language.h"
#include "shell/text_helpers.h"
#include "world/planet_nav.h"

// ---- environment ----

// A number field that holds what it shows to its own range only when a click changes
// it: a value set elsewhere (Mars' -60 deg C in an unsigned field) stays stored until
// then. `scale` is the field's unit in stored units.
static void held_field(float x, float y, float* value, float scale, int dig, int dec, const char* label)
{
    float shown = *value / scale;
    if (BTN_flt(x, y, &shown, dig, dec, 0, label)) *value = shown * scale;
}

void manage_env()
{
    BTN_fillwin(1, 19);
    BTN_subwin(0, 13, -1, -1, -1, -1, "", nullptr, nullptr);

    // G = mu / R^2 needs a radius: a typed 0 (or a NaN from elsewhere) is held at 1 km.
    if (!(con.planet_rad >= 1000.0f)) con.planet_rad = 1000.0f;
    con.lcl_g = con.planet_mu / (con.planet_rad * con.planet_rad);

    if (BTN_action(300, 365, 0, 0, "Set to Earth Standard")) set_planet_specs(0);
    if (BTN_action(300, 315, 0, 0, "Set to Mars Standard")) set_planet_specs(1);

    // Overwritten at the start of every frame: an entry here lasts only its own frame.
    BTN_flt(250, 265, &con.lcl_g, 8, 4, 0, "G|(m/s, controlled by planet mu and radius)");

    held_field(100, 365, &con.planet_mu, 1.0e14f, 6, 5, "planet mu|(x10^14)");
    held_field(100, 315, &con.planet_rad, 1000.0f, 6, 0, "planet radius|(km)");
    held_field(100, 265, &con.planet_mu_air, 1.0f, 8, 7, "viscosity of air");
    held_field(100, 215, &con.planet_rho_water, 1.0f, 4, 0, "density of water|(kg/mmm)");
    held_field(100, 165, &con.sl_T_cel, 1.0f, 4, 0, "temperature at sea level|(deg C)");
    held_field(100, 115, &con.sl_P_pas, 1.0f, 8, 0, "pressure at sea level|(pascals)");
    held_field(100, 65, &con.sl_r_met, 1.0f, 8, 4, "density of air at sea level|(kg/mmm)");
}

// ---- sound ----

void manage_snd()
{
    BTN_fillwin(1, 19);
    BTN_subwin(0, 15, -1, -1, -1, 140, "", nullptr, nullptr);

    BTN_bool(26, 265, &mnw.sound_on, mnw.text[191], 0);
    BTN_bool(46, 245, &mnw.headset_on, mnw.text[192], 0);   // under the sound switch
    BTN_bool(26, 225, &set.warn_bb, mnw.text[193], 0);
    BTN_bool(26, 205, &mnw.radio_chatter_on, mnw.text[194], 0);
    BTN_bool(26, 185, &mnw.voice_on, mnw.text[195], 0);
    BTN_bool(26, 165, &set.text_out, mnw.text[196], 0);

    // The sound code multiplies by it: a value from an old preferences file is held too.
    if (!(mnw.vol_rat >= 0.01f)) mnw.vol_rat = 0.01f;
    if (mnw.vol_rat > 1.0f) mnw.vol_rat = 1.0f;
    BTN_slide_scale(320, 243, 160, 46, 0.01f, 1.0f, &mnw.vol_rat, 1, mnw.text[628], "");

    if (mnw.voice_avail) {
        OGL_string(42, 20, 130, mnw.text[284], 515, 100);
    } else {
        OGL_string(42, 20, 130, mnw.text[285], 515, 100);
        OGL_string(42, 20, 110, mnw.text[287], 515, 100);
    }
}

// ---- rendering options ----

static void ren_display()
{
    BTN_int_range(110, 645, &mnw.x_res_req, 4, 1024, 9999, mnw.text[121]);
    BTN_int_range(180, 645, &mnw.y_res_req, 4, 768, 9999, mnw.text[122]);

    // Only 16 and 32 are offered: any other stored depth shows as 16 until chosen.
    int depth = mnw.col_res_req == 32 ? 1 : 0;
    if (BTN_textlist(320, 645, &depth, mnw.text[123], mnw.text[214])) mnw.col_res_req = depth ? 32 : 16;
    BTN_textlist(170, 692, &mnw.tex_res, mnw.text[118], mnw.text[119]);
    BTN_bool(680, 710, &mnw.set_res_req, mnw.text[120], 0);

    static const char* const names[LANG_COUNT] = {"|English", "|French",  "|German",   "|Italian",
                                                  "|Spanish", "|Korean", "|Portugese"};
    // A language from a packet or an old file outside the seven shows as English, which
    // is what the text loader read for it.
    if (mnw.lang < 0 || mnw.lang >= LANG_COUNT) mnw.lang = 0;
    for (int l = 0; l < LANG_COUNT; l++) {
        // The already chosen language reloads and restarts too: that is how a user
        // gets a clean flight in it.
        if (BTN_is_int(740, 597.0f - 20.0f * l, &mnw.lang, l, names[l])) MACIBM_setupforlang(1);
    }
}

static void ren_scene()
{
    const int count = set.numacf;
    if (BTN_int_range(50, 556, &set.numacf, 2, 1, 10, mnw.text[124]) && set.numacf != count)
        SVPEventHook(7, mnw.REAL_time, 0.0f, 0, 0);   // once, in the frame of the click
    BTN_int_range(50, 506, &ren.aglevel, 2, 0, 5, mnw.text[135]);
    BTN_int_range(150, 506, &ren.agdist, 2, 0, 20, mnw.text[136]);

    struct box_struct { float x, y; int* field; int label; };
    const box_struct boxes[] = {
        {270, 576, &set.drawvectors, 133},  {470, 576, &set.drawboats, 131},   {600, 576, &set.drawtexlites, 127},
        {270, 546, &set.drawcars, 134},     {470, 546, &set.drawobjects, 132}, {600, 546, &ren.sel_plot_shadows, 540},
        {270, 516, &set.draw_apt_acf, 627}, {470, 516, &set.drawfires, 130},   {600, 516, &set.draw_g_load, 128},
        {600, 486, &set.drawtlines, 129},
    };
    for (const box_struct& b : boxes) BTN_bool(b.x, b.y, b.field, mnw.text[b.label], 0);
    if (!set.drawvectors) set.drawcars = 0;   // cars run on the vector roads
}

static void ren_view()
{
    BTN_flt_range(135, 416, &ren.sel_cld_num_rat, 3, 2, 0.01f, 9.99f, mnw.text[541]);
    BTN_flt_range(135, 366, &ren.sel_cld_rad_rat, 3, 2, 0.01f, 9.99f, mnw.text[542]);

    BTN_flt_range(110, 280, &ren.FOV, 4, 1, 15, 160, mnw.text[137]);
    // A period of 0 or less (or NaN) means no limit: shown as the field's top.
    float fps = mnw.prd_max > 0.0f ? 1.0f / mnw.prd_max : 99.9f;
    BTN_flt_range(120, 230, &fps, 3, 1, 12.5f, 99.9f, mnw.text[138]);
    mnw.prd_max = 1.0f / fps;
    BTN_flt_range(370, 280, &ren.off_lat_deg, 4, 1, -180, 180, mnw.text[139]);
    BTN_flt_range(370, 230, &ren.off_vrt_deg, 4, 1, -180, 180, mnw.text[141]);
    BTN_flt_range(370, 180, &ren.off_phi_deg, 4, 1, -180, 180, mnw.text[583]);
    BTN_flt_range(430, 280, &ren.off_lat_rat, 3, 2, -9.9f, 9.9f, mnw.text[140]);
    BTN_flt_range(430, 230, &ren.off_vrt_rat, 3, 2, -9.9f, 9.9f, mnw.text[142]);
    BTN_bool(700, 280, &ren.vert1, mnw.text[537], 0);
    BTN_bool(700, 230, &ren.vert2, mnw.text[538], 0);
}

static const char* gl_string(GLenum name)
{
    const char* s = reinterpret_cast<const char*>(glGetString(name));
    return s ? s : "";
}

static void ren_report()
{
    const float wrap = mnw.win_dx - 100.0f;
    OGL_string(42, 30, 125, mnw.text[143], wrap, 100);
    OGL_string(42, 30, 115, mnw.text[144], wrap, 100);
    OGL_string(42, 30, 95, mnw.text[126], wrap, 100);
    OGL_string(42, 150, 125, gl_string(GL_VENDOR), mnw.win_dx - 160.0f, 100);
    OGL_string(42, 150, 115, gl_string(GL_RENDERER), 190, 100);
    OGL_string(42, 350, 115, gl_string(GL_VERSION), mnw.win_dx - 360.0f, 100);

    // Wide sums: 9,142 slots of up to 2 GB each and a display of 9999 x 9999 x 32.
    int64_t total = (int64_t)mnw.x_res_now * mnw.y_res_now * mnw.col_res_now / 8;
    int panel = 0, scenery = 0, objects = 0;
    for (int i = 0; i < REN_TEXTURES; i++) {
        if (ren.tex_vram[i] <= 0) continue;   // a negative entry is no memory
        total += ren.tex_vram[i];
        if (i >= 500 && i <= 999) panel++;
        else if (i >= 1000 && i <= 6999) scenery++;
        else if (i >= 7000 && i <= 7700) objects++;
    }

    char line[500];
    const char* fmt = mnw.text[145];
    // A translated entry reaches printf only when it asks for exactly our numbers.
    if (TXT_format_ok(fmt, "f")) snprintf(line, sizeof line, fmt, (double)total / 1.0e6);
    else snprintf(line, sizeof line, "%.2f", (double)total / 1.0e6);
    OGL_string(42, 30, 55, line, wrap, 100);

    struct count_struct { int text, n, slots; float y; };
    const count_struct counts[] = {{146, panel, 499, 45}, {147, scenery, 5999, 35}, {148, objects, 700, 25}};
    for (const count_struct& c : counts) {
        const int percent = c.n * 100 / c.slots;
        fmt = mnw.text[c.text];
        if (TXT_format_ok(fmt, "dd")) snprintf(line, sizeof line, fmt, c.n, percent);
        else snprintf(line, sizeof line, "%d %d", c.n, percent);
        OGL_string(42, 30, c.y, line, wrap, 100);
    }
}

void manage_ren()
{
    BTN_fillwin(1, 19);
    float y = 0;
    BTN_subwin(0, 15, -1, -1, -1, 136, "", nullptr, &y);
    BTN_subwin(0, 13, -1, y, -1, 170, mnw.text[402], nullptr, &y);
    BTN_subwin(0, 13, -1, y, -1, 126, mnw.text[539], nullptr, &y);
    BTN_subwin(0, 13, -1, y, -1, 140, mnw.text[401], nullptr, &y);
    BTN_subwin(0, 13, -1, y, -1, -1, mnw.text[400], nullptr, nullptr);

    ren_display();
    ren_scene();
    ren_view();
    ren_report();
}
