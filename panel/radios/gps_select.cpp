// The GPS selector works on nav's destination fields; the reception computes course,
// distance and deviation to what it names. Every list read checks its index first.
#include "panel/radios/gps_select.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "panel/gauges/electrics.h"
#include "panel/gauges/panel_pass.h"
#include "panel/gauges/panel_prims.h"
#include "panel/glass/panel_text.h"
#include "shell/HL_TYPES.h"
#include "shell/in_line.h"
#include "shell/shared_records.h"
#include "shell/text_helpers.h"
#include "shell/world_helpers.h"
#include "world/world_lists.h"

// 0 steps through the list's entries; 1 to 5 edits that character of the identifier instead.
int gps_scroll_mode = 0;

namespace {

enum { K_APT = 1, K_NDB = 2, K_VOR = 3, K_FIX = 11 };
constexpr int ID_LEN = 5;   // characters of an edited identifier

// Button centres for one panel type, in slot units; ox and oy are the origin from which the text
// rows are placed.
struct gps_layout {
    float kind[4][2];   // airport, VOR, NDB, fix
    float up[2], down[2], left[2], right[2];
    float ox, oy;
};
const gps_layout layouts[3] = {
    {{{64, 12}, {64, -3}, {64, -18}, {64, -33}}, {63, 40}, {63, 20}, {53, 30}, {73, 30}, -7, -4},
    {{{-65, 25}, {-65, 10}, {-65, -5}, {-65, -20}}, {-25, -45}, {-5, -45}, {15, -45}, {35, -45}, 17, -6},
    {{{-50, -16}, {-25, -16}, {-50, -33}, {-25, -33}}, {25, -16}, {25, -33}, {0, -16}, {50, -16}, 10, -4},
};
const int kind_code[4] = {K_APT, K_VOR, K_NDB, K_FIX};
// the kind whose successor in the cycle VOR, airport, fix, NDB is each button's kind
const int kind_before[4] = {K_VOR, K_NDB, K_FIX, K_APT};

// The sign is tested before the cast, which would turn a negative index into a huge one.
bool in_list(int i, size_t n) { return i >= 0 && (size_t)i < n; }

void set_id(const char* id)
{
    // Cuts the identifier to five characters and a terminator, the length that the cursor and the
    // character editing work with.
    snprintf(nav.nav_id[4], ID_LEN + 1, "%s", id);
}

// the next (dir > 0) or previous navaid of the kind from i, wrapping; i when none
int next_of_kind(int kind, int i, int dir)
{
    const int n = (int)vec_nav.size();
    if (n == 0) return i;
    // An index outside the list starts just beyond the end being entered, so the first entry tried
    // is 0 going up and n - 1 going down.
    const int from = in_list(i, vec_nav.size()) ? i : (dir > 0 ? n - 1 : 0);
    // k runs up to n, so the start itself is tried last: the only navaid of its kind finds itself
    // again.
    for (int k = 1; k <= n; k++) {
        // Adding n before the second remainder keeps j from going negative: one step down from 0
        // in a list of 5 gives 4.
        const int j = ((from + dir * k) % n + n) % n;
        if (vec_nav[(size_t)j].type == kind) return j;
    }
    return i;
}

void step_character(int k, int step)
{
    char* id = nav.nav_id[4];
    // k counts from 1 to 5, so byte 5 is free for the terminator. The character steps round a ring
    // of 37 codes.
    id[ID_LEN] = 0;
    const int code = intwrap(char_to_code(id[k - 1]) + step, 0, 36);
    id[k - 1] = code_to_char(code);
}

void draw(const gps_layout& L, int type)
{
    const int kind = nav.gps_type;
    const float ox = L.ox, oy = L.oy;
    const int t4 = PAN_layer_tex(4, ins_index);
    const float w = ren.tex_dx_vis[t4] / (float)TXT_DIM;

    if (type == 234) {
        // This type shows the kind as one picture with four frames, the others as four separate
        // lamps. A kind without a button, such as typed coordinates, shows no frame here.
        int frame = -1;
        for (int b = 0; b < 4; b++)
            if (kind == kind_code[b]) frame = b;
        if (frame >= 0) plot_ins_overlay(ox - 54, oy + 33, 0, frame, 4, 1, 0, 1);
    } else {
        for (int b = 0; b < 4; b++) plot_ins_overlay(L.kind[b][0], L.kind[b][1], 0, kind == kind_code[b] ? 1 : 0, 2, 1, 0, 1);
    }

    const int i = nav.gps_use_index;
    char line[64];
    line[0] = 0;
    // The size of 20 cuts names to 19 characters so that they fit the row; an index outside the
    // list leaves the row empty.
    if (kind == K_APT && in_list(i, vec_apt.size())) snprintf(line, 20, "%s", vec_apt[(size_t)i].apt_name.c_str());
    if ((kind == K_VOR || kind == K_NDB) && in_list(i, vec_nav.size()))
        snprintf(line, 20, "%s", vec_nav[(size_t)i].nav_name.c_str());
    if (line[0]) TEXT_plot_string(ox - 65, oy + 18, line, 0);
    memcpy(line, nav.nav_id[4], ID_LEN);   // the shown identifier: five characters at most
    line[ID_LEN] = 0;
    TEXT_plot_string(ox - 65, oy + 9, line, 0);
    // The cursor stands at the name while the list is stepped, and under the character being
    // edited otherwise, one cell width per character.
    if (gps_scroll_mode == 0) TEXT_plot_string(ox - 66, oy + 18, "_", 0);
    else TEXT_plot_string(ox - 66 + (float)(gps_scroll_mode - 1) * w, oy + 8, "_", 0);

    const float gs_kt = fltlim(flt[0].V_msc * con.msctokts, 0.0f, 9999.0f);
    const float dist = fltlim(nav.dme_dist_nm[4], 0.0f, 9999.0f);
    const float crs = fltwrap(nav.gps_crnt_course_true + env.mag_var, 0.0f, 360.0f);
    // Minutes to go: 50 nm at 100 kt gives 30. The speed floor of 1 kt avoids a division by zero,
    // and the result is cut to the three digits shown.
    const float ete = fltlim(dist / fltmax2(gs_kt, 1.0f) * 60.0f, 0.0f, 999.0f);
    snprintf(line, sizeof line, "%03d", (int)crs);
    TEXT_plot_string(ox - 40, oy + 9, line, 0);
    TEXT_plot_string(ox - 40 + 4 * w, oy + 9, "mag", 0);
    // Tenths are cut, not rounded: 12.37 nm shows as "0012.3".
    const int tenths = (int)(dist * 10.0f);
    snprintf(line, sizeof line, "%04d.%d", tenths / 10, tenths % 10);
    TEXT_plot_string(ox, oy + 9, line, 0);
    TEXT_plot_string(ox + 7 * w, oy + 9, "nm", 0);
    snprintf(line, sizeof line, "%04d", (int)gs_kt);
    TEXT_plot_string(ox - 40, oy, line, 0);
    TEXT_plot_string(ox - 40 + 5 * w, oy, "kt", 0);
    snprintf(line, sizeof line, "%03d", (int)ete);
    TEXT_plot_string(ox + 10, oy, line, 0);
    TEXT_plot_string(ox + 10 + 4 * w, oy, "min", 0);
    if (type == 234) return;
    for (float x : {ox - 25, ox, ox + 25}) TEXT_plot_string(x, oy - 9, "|", 0);
    // The pointer moves 5 units a dot and stops at the outer marks, which is 5 dots to either
    // side.
    TEXT_plot_string(ox + fltlim(nav.hdef_dot[4] * 5.0f, -25.0f, 25.0f), oy - 9, "o", 0);
}

}  // namespace

// A pointer, so that callers can both fetch and store the entry last used for a kind; null for
// kinds without such a memory, which a caller must test unless the kind comes from a button.
int32_t* GPS_remembered(int kind)
{
    switch (kind) {
    case K_APT: return &nav.gps_apt_index;
    case K_VOR: return &nav.gps_vor_index;
    case K_NDB: return &nav.gps_ndb_index;
    case K_FIX: return &nav.gps_fix_index;
    default: return nullptr;
    }
}

// An index outside the kind's list leaves the shown identifier unchanged.
void GPS_id_from_entry(int kind, int i)
{
    if (kind == K_APT) {
        if (in_list(i, vec_apt.size())) set_id(vec_apt[(size_t)i].apt_id);
    } else if (kind == K_FIX) {
        if (in_list(i, vec_fix.size())) set_id(vec_fix[(size_t)i].fix_name);
    } else if (kind == K_VOR || kind == K_NDB) {
        if (in_list(i, vec_nav.size())) set_id(vec_nav[(size_t)i].nav_id);
    }
}

void GPS_step_selection(int step)
{
    const int kind = nav.gps_type;
    if (kind == K_APT || kind == K_FIX) {
        const long n = (long)(kind == K_APT ? vec_apt.size() : vec_fix.size());
        // Wraps for steps of any size: index 0 and step -3 in a list of 100 give 97.
        if (n > 0) nav.gps_use_index = (int)((((long)nav.gps_use_index + step) % n + n) % n);
    } else if (kind == K_VOR || kind == K_NDB) {
        // Navaids of both kinds share one list, so the step's size is ignored and each call moves
        // to the next match in its direction.
        nav.gps_use_index = next_of_kind(kind, nav.gps_use_index, step > 0 ? 1 : -1);
    }
}

// Input 0 reads the mouse through region; the other codes are key commands: 1 and -1 step, 2 and
// -2 move the cursor, 3 goes to the next kind, 10 to 13 pick one. Kind and cursor are changed
// here, while stepping is only reported back.
gps_step_press GPS_press_buttons(int input, const gps_buttons& B, int (*region)(float, float, float, float, int))
{
    bool kind_pr[4] = {false, false, false, false};
    gps_step_press p{input == 1, input == -1};
    bool left = input == -2, right = input == 2;
    if (input == 0) {
        // Dragging is passed for the step and cursor boxes only; the kind buttons are always
        // tested with 0.
        const int drag = mnw.delay_dragging ? 1 : 0;
        for (int b = 0; b < 4; b++) {
            const float x = B.kind[b][0], y = B.kind[b][1];
            kind_pr[b] = region(x - 8, y - 8, x + 8, y + 8, 0) != 0;
        }
        const auto box = [&](const float* c) { return region(c[0] - 6, c[1] - 6, c[0] + 6, c[1] + 6, drag) != 0; };
        p.back = box(B.back);
        p.fwd = box(B.fwd);
        left = box(B.left);
        right = box(B.right);
    }
    // All four presses are worked out before any is applied. With input 3 and VOR selected only
    // the airport matches; changing the kind inside this loop could let one press run through
    // several kinds.
    for (int b = 0; b < 4; b++)
        kind_pr[b] = kind_pr[b] || input == 10 + b || (input == 3 && nav.gps_type == kind_before[b]);
    if (input == 0 && !pan_acting) return p;

    for (int b = 0; b < 4; b++) {
        if (!kind_pr[b]) continue;
        nav.gps_type = kind_code[b];
        // Each kind returns to the entry it was last left at.
        nav.gps_use_index = *GPS_remembered(kind_code[b]);
        GPS_id_from_entry(nav.gps_type, nav.gps_use_index);
    }
    if (left || right) {
        const int d = (right ? 1 : 0) - (left ? 1 : 0);
        // For a fix the cursor wraps within characters 1 to 5. Other kinds wrap within 0 to 4, so
        // right from 4 comes back to stepping the list.
        gps_scroll_mode = nav.gps_type == K_FIX ? intwrap(gps_scroll_mode + d, 1, 5) : intwrap(gps_scroll_mode + d, 0, 4);
    }
    return p;
}

void update_GPS(int input)
{
    if (!(set.avionics && tot_volt_avail() > 0.1f)) return;
    const int type = ins_type;
    const gps_layout& L = layouts[type == 232 ? 0 : (type == 233 ? 1 : 2)];
    // only the acting pass (and the keys) change the destination
    const bool acts = input != 0 || pan_acting;
    // Buttons are handled before the step below, which therefore works on the newly chosen kind
    // and cursor.
    const gps_step_press p = GPS_press_buttons(input, {L.kind, L.up, L.down, L.left, L.right}, but_mouse_region);

    if (acts) {
        const float dt = input == 0 ? pan_dt : mnw.prd_FM;
        // While dragging, the step grows with the time passed, 20 for 0.1 s, and is at least 1; a
        // single press moves by 1.
        const int n = mnw.delay_dragging ? intlim((int)(dt * 200.0f), 1, 200) : 1;
        const int step = p.back ? -n : p.fwd ? n : 0;
        if (step != 0) {
            if (gps_scroll_mode == 0) GPS_step_selection(step);
            else if (gps_scroll_mode >= 1 && gps_scroll_mode <= ID_LEN) step_character(gps_scroll_mode, step);
        }
    }
    // A key command ends here: it changes the selection but draws nothing.
    if (input != 0) return;

    if (pan_acting) {
        char* id = nav.nav_id[4];
        // While the list is stepped the identifier follows the index; while characters are edited
        // the index follows the identifier.
        if (gps_scroll_mode == 0) {
            GPS_id_from_entry(nav.gps_type, nav.gps_use_index);
        } else if (mnw.puff1) {
            id[ID_LEN] = 0;
            // A blank in the fourth or third place ends the identifier there, so "AB  " is looked
            // up as "AB".
            if (id[3] == ' ') id[3] = 0;
            if (id[2] == ' ') id[2] = 0;
            get_index_from_id(id, nav.gps_type, &nav.gps_use_index, flt[0].dat_lat, flt[0].dat_lon);
        }
        // Stored after the lookup, so the memory holds the final index; a kind without a memory is
        // skipped.
        if (int32_t* r = GPS_remembered(nav.gps_type)) *r = nav.gps_use_index;
    }
    draw(L, type);
}

// Makes a plan entry the GPS destination. An index outside 0..99 or a kind not listed here leaves
// the present destination untouched.
void get_targ_for_index(int index)
{
    if (index < 0 || index > 99) return;
    const int kind = nav.fms_type[index];
    if (kind != 1 && kind != 2 && kind != 3 && kind != 11 && kind != 13) return;
    // The last byte is made a terminator before the text is read as a string. The whole identifier
    // is copied, not just five characters, since coordinates need 14.
    nav.fms_idstr[index][149] = 0;
    snprintf(nav.nav_id[4], 150, "%s", nav.fms_idstr[index]);
    // the blanks an entry is typed over (and their written form) are no part of its name
    for (size_t n = strlen(nav.nav_id[4]); n > 0 && (nav.nav_id[4][n - 1] == ' ' || nav.nav_id[4][n - 1] == '_'); n--)
        nav.nav_id[4][n - 1] = 0;
    nav.gps_type = kind;
    nav.gps_use_index = nav.fms_index[index];
}
