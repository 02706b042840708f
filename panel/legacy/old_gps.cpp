// The legacy GPS units: the destination's kind and entry, picked by stepping the list or
// spelling the identifier, and its course, distance, speed, time and deviation. They edit
// the destination the GPS keys edit, at the same edit position. Presses, held steps and the
// identifier lookup happen in the acting pass; the drawing passes show nav.
#include <cstdio>
#include <cstring>

#include "panel/gauges/electrics.h"
#include "panel/gauges/panel_pass.h"
#include "panel/gauges/slot_seconds.h"
#include "panel/legacy/legacy.h"
#include "panel/legacy/sheet_parts.h"
#include "panel/radios/gps_select.h"
#include "graphics2d/panel_font.h"
#include "graphics2d/panel_number.h"
#include "shell/HL_TYPES.h"
#include "shell/in_line.h"
#include "shell/shared_records.h"
#include "shell/text_helpers.h"
#include "shell/world_helpers.h"
#include "world/world_lists.h"

namespace {

enum { K_APT = 1, K_NDB = 2, K_VOR = 3, K_FIX = 11, K_USER = 13 };
constexpr int ID_LEN = 5;   // characters of an edited identifier

const int font_of[3] = {'o', 'o', 'r'};
const int kind_code[4] = {K_APT, K_VOR, K_NDB, K_FIX};

// Held steps' part-symbols left from earlier frames, per slot, so the rate holds at any
// frame rate.
float held_carry[200];
// The spelled identifier is looked up once a second of each slot's acting time.
slot_seconds lookup_clock;

bool in_list(int i, size_t n) { return i >= 0 && (size_t)i < n; }

// A position past the identifier's end is a blank, so it shows once edited.
void step_character(int k, int step)
{
    char* id = nav.nav_id[4];
    id[ID_LEN] = 0;
    for (int c = (int)strlen(id); c < k; c++) id[c] = ' ';
    id[k - 1] = code_to_char(intwrap(char_to_code(id[k - 1]) + step, 0, 36));
}

// the step this pass: one on the press, then pan_dt x 200 while held past the delay
int step_size(bool held_down)
{
    float* carry = ins_index >= 0 && ins_index < 200 ? &held_carry[ins_index] : nullptr;
    if (!held_down || !mnw.delay_dragging) {
        if (carry) *carry = 0.0f;
        return 1;
    }
    const float want = (carry ? *carry : 0.0f) + pan_dt * 200.0f;
    const int n = intlim((int)want, 0, 200);
    if (carry) *carry = fltlim(want - (float)n, 0.0f, 1.0f);
    return n;
}

void text(float x, float y, const char* s, int colour, int font) { OLD_OGL_string(colour, x, y, s, 9999, font); }

void draw(const old_gps_geom& F, int type)
{
    const int kind = nav.gps_type;
    const float ox = F.ox, oy = F.oy;
    const int font = font_of[type - 232];
    for (int b = 0; b < 4; b++) {
        if (kind != kind_code[b]) continue;
        if (type == 234) OLD_plot_INS_handle(-40, 28, b);
        else OLD_plot_INS_handle(F.kind[b][0] * ins_size, F.kind[b][1] * ins_size, b);
    }

    const int i = nav.gps_use_index;
    char line[32] = "";
    if (kind == K_USER) snprintf(line, sizeof line, "User-Defined Fix");
    else if (kind == K_APT && in_list(i, vec_apt.size())) snprintf(line, 20, "%s", vec_apt[(size_t)i].apt_name.c_str());
    else if (kind != K_FIX && kind != K_APT && in_list(i, vec_nav.size()))
        snprintf(line, 20, "%s", vec_nav[(size_t)i].nav_name.c_str());
    if (line[0]) text(ox - 66, oy + 20, line, 45, font);
    memcpy(line, nav.nav_id[4], ID_LEN);   // five characters at most
    line[ID_LEN] = 0;
    text(ox - 66, oy + 10, line, 45, font);
    const int pos = gps_scroll_mode;
    if (pos == 0) text(ox - 65, oy + 18, "_", 45, font);
    else if (pos >= 1 && pos <= ID_LEN) text(ox - 71 + 6.0f * (float)pos, oy + 8, "_", 45, font);

    const float gs_kt = fltlim(flt[0].V_msc * con.msctokts, 0.0f, 9999.0f);
    const float dist = fltlim(nav.dme_dist_nm[4], 0.0f, 9999.0f);
    const float crs = fltwrap(nav.gps_crnt_course_true + env.mag_var, 0.0f, 360.0f);
    const float ete = fltlim(dist / fltmax2(gs_kt, 1.0f) * 60.0f, 0.0f, 999.0f);
    OLD_OGL_number(57, ox - 36, oy + 10, crs, 3, 0, 0, font);
    text(ox - 18, oy + 10, "mag", 57, font);
    OLD_OGL_number(57, ox + 6, oy + 10, dist, 5, 1, 0, font);
    text(ox + 36, oy + 10, "nm", 57, font);
    OLD_OGL_number(57, ox - 66, oy, gs_kt, 4, 0, 0, font);
    text(ox - 42, oy, "kt", 57, font);
    OLD_OGL_number(57, ox + 6, oy, ete, 3, 0, 0, font);
    text(ox + 24, oy, "min", 57, font);
    if (type == 234) return;
    for (float x : {ox - 25, ox, ox + 25}) text(x, oy - 10, "|", 45, font);
    text(ox + fltlim(nav.hdef_dot[4] * 10.0f, -25.0f, 25.0f), oy - 10, "o", 45, font);
}

}  // namespace

void OLD_update_GPS(int input)
{
    if (!(set.avionics && tot_volt_avail() > 0.1f)) return;
    const int type = ins_type;
    if (type < 232 || type > 234) return;
    const old_gps_geom& F = OLD_gps_geom[type - 232];
    // only the acting pass (and commands) change the destination
    const bool acts = input != 0 || pan_acting;

    const gps_step_press p = GPS_press_buttons(input, {F.kind, F.back, F.fwd, F.left, F.right}, OLD_but_mouse_region);

    if (acts) {
        const int n = input == 0 ? step_size(p.back || p.fwd) : 1;
        const int step = p.back ? -n : p.fwd ? n : 0;
        if (step != 0) {
            if (gps_scroll_mode == 0) GPS_step_selection(step);
            else if (gps_scroll_mode >= 1 && gps_scroll_mode <= ID_LEN) step_character(gps_scroll_mode, step);
        }
    }
    if (input != 0) return;

    if (pan_acting) {
        const bool due = lookup_clock.due();
        if (gps_scroll_mode == 0) {
            GPS_id_from_entry(nav.gps_type, nav.gps_use_index);
        } else if (due) {
            nav.nav_id[4][ID_LEN] = 0;
            get_index_from_id(nav.nav_id[4], nav.gps_type, &nav.gps_use_index, flt[0].dat_lat, flt[0].dat_lon);
        }
        if (int32_t* r = GPS_remembered(nav.gps_type)) *r = nav.gps_use_index;
        return;
    }
    draw(F, type);
}
