// Sections: adding and deleting; the rules an airport is held to; the map handles; the
// screen.
#include "apps/terramold/apt_mode.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include "apps/terramold/tm_files.h"
#include "apps/terramold/tm_modes.h"
#include "apps/terramold/tm_view.h"
#include "graphics2d/btn_editor.h"
#include "graphics2d/btn_frame.h"
#include "graphics2d/btn_list.h"
#include "graphics2d/btn_record.h"
#include "graphics2d/btn_value.h"
#include "graphics2d/draw2d.h"
#include "graphics2d/font.h"
#include "screens/map_symbols.h"
#include "shell/HL_TYPES.h"
#include "shell/in_line.h"
#include "shell/math_helpers.h"
#include "shell/winproc.h"
#include "shell/world_helpers.h"
#include "world/apt_file.h"
#include "world/world_lists.h"

int dragging_twr = 0, dragging_sta = 0, dragging_rwy = 0;
float os_lat_grab = 0.0f, os_lon_grab = 0.0f;

static int os_index = 0;          // first row of the runway list
static int apt_index_old = -1;    // the airport of the last frame

static vec_apt_struct* selected_apt()
{
    if (vec_apt.empty()) return nullptr;
    set.apt_index = intlim(set.apt_index, 0, (int)vec_apt.size() - 1);
    return &vec_apt[set.apt_index];
}

// ---- adding and deleting ----

void adddel_apt(int add)
{
    if (add) {
        vec_apt_struct a = zero_apt;
        snprintf(a.apt_id, sizeof a.apt_id, "0000");
        a.apt_name = "Untitled";
        a.apt_type = 1;
        vec_apt.push_back(a);
        set.apt_index = (int)vec_apt.size() - 1;
        adddel_rwy(1);
    } else if (!vec_apt.empty()) {
        vec_apt.erase(vec_apt.begin() + intlim(set.apt_index, 0, (int)vec_apt.size() - 1));
    }
}

void adddel_rwy(int add)
{
    vec_apt_struct* a = selected_apt();
    if (!a) return;
    if (add) {
        vec_rwy_struct r = zero_rwy;
        if (!a->rwy.empty()) r.lat = a->rwy[0].lat, r.lon = a->rwy[0].lon;
        snprintf(r.num_str, sizeof r.num_str, "xxx");
        r.len = 2000;
        r.width = 100;
        const int one[2] = {1, 1};
        r.code = lgts_to_code(one, one, one);
        r.surf_tex = 162;
        r.roughness = 0.25f;
        a->rwy.push_back(r);
        set.rwy_index = (int)a->rwy.size() - 1;
    } else if (a->rwy.size() > 1) {
        a->rwy.erase(a->rwy.begin() + intlim(set.rwy_index, 0, (int)a->rwy.size() - 1));
        set.rwy_index = intlim(set.rwy_index, 0, (int)a->rwy.size() - 1);
    }
}

void adddel_sta(int add)
{
    vec_apt_struct* a = selected_apt();
    if (!a) return;
    if (add) {
        vec_sta_struct s = zero_sta;
        if (!a->rwy.empty()) s.lat = a->rwy[0].lat, s.lon = a->rwy[0].lon;
        a->sta.push_back(s);
        set.sta_index = (int)a->sta.size() - 1;
    } else if (!a->sta.empty()) {
        a->sta.erase(a->sta.begin() + intlim(set.sta_index, 0, (int)a->sta.size() - 1));
    }
}

int lgts_to_code(const int a[2], const int b[2], const int c[2])
{
    int code = 0;
    for (int e = 0; e < 2; e++) {
        const int w = e == 0 ? 1000 : 1;
        if (a[e] >= 0 && a[e] <= 3) code += (a[e] + 1) * 100 * w;
        if (b[e] >= 0 && b[e] <= 5) code += (b[e] + 1) * 10 * w;
        if (c[e] >= 0 && c[e] <= 7) code += (c[e] + 1) * w;
    }
    return code;
}

// ---- the rules an airport is held to ----

// The cells step through 0-9, C, L, R and x: the letters between them map onto these.
static char runway_cell(char c)
{
    switch (toupper((unsigned char)c)) {
    case ' ': return '0';
    case 'A': case 'K': return 'C';
    case 'B': return '9';
    case 'D': case 'Q': return 'L';
    case 'M': case 'W': return 'R';
    case 'S': case 'Y': return 'x';
    default: return c;
    }
}

static void tidy_lighting(vec_rwy_struct& r)
{
    int a[2], b[2], c[2];
    code_to_lgts(a, b, c, r.code);
    if (strncmp(r.num_str, "xxx", 3) == 0) {
        a[0] = a[1] = c[0] = c[1] = 0;
        b[1] = b[0];
    }
    r.code = lgts_to_code(a, b, c);
}

static void order_runways(std::vector<vec_rwy_struct>& rw, int* rwy_index)
{
    const int n = (int)rw.size();
    for (int i = 0; i < n; i++)
        for (int j = 0; j < n; j++) {
            if (i == j) continue;
            const bool xi = rw[i].num_str[0] == 'x', xj = rw[j].num_str[0] == 'x';
            const int lo = std::min(i, j), hi = std::max(i, j);
            const bool swap = (j > i && xi && !xj) || (i > j && xj && !xi) ||
                              (xi == xj && rw[hi].len + rw[hi].width > rw[lo].len + rw[lo].width);
            if (!swap) continue;
            std::swap(rw[i], rw[j]);
            if (*rwy_index == i) *rwy_index = j;
            else if (*rwy_index == j) *rwy_index = i;
        }
}

void APT_tidy(vec_apt_struct& a, int* rwy_index)
{
    if (a.apt_type != 16 && a.apt_type != 17) a.apt_type = 1;
    a.apt_id[4] = 0;
    for (vec_rwy_struct& r : a.rwy) {
        for (int k = 0; k < 3; k++) r.num_str[k] = runway_cell(r.num_str[k]);
        r.num_str[3] = 0;
        if (code_with_tex(r.surf_tex) == 0) r.surf_tex = tex_with_code(0);
        tidy_lighting(r);
    }
    if (!a.rwy.empty() && fabsf(a.twr_lat) < 0.01f && fabsf(a.twr_lon) < 0.01f) {
        a.twr_lat = a.rwy[0].lat + 0.001f;
        a.twr_lon = a.rwy[0].lon;
        a.has_twr = 1;   // the tower the map shows is written, whether the file had one or not
    }
    order_runways(a.rwy, rwy_index);
}

// ---- the map handles ----

int drag_something(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4, float lat,
                   float lon)
{
    if (!mnw.mouse_clicked || set.mainW_tab != 3 || !TM_mouse_in_map() || dragging_twr || dragging_sta || dragging_rwy)
        return 0;
    const float x = mnw.mx, z = -mnw.my;
    if (!inside_cw_reg(x1, -y1, x2, -y2, x, z, 0) || !inside_cw_reg(x2, -y2, x3, -y3, x, z, 0) ||
        !inside_cw_reg(x3, -y3, x4, -y4, x, z, 0) || !inside_cw_reg(x4, -y4, x1, -y1, x, z, 0))
        return 0;
    const float mlat = ret_lat(mnw.my);
    os_lat_grab = mlat - lat;
    os_lon_grab = ret_lon(mnw.mx, mnw.my) - lon;
    set.apt_index = apt_wrl;
    return 1;
}

int dragging_this_apt(int apt) { return mnw.now_dragging && apt == set.apt_index && TM_mouse_in_map(); }

static int square_grab(float x, float y, float r, float lat, float lon)
{
    return drag_something(x - r, y - r, x - r, y + r, x + r, y + r, x + r, y - r, lat, lon);
}

void APT_offer_handles(int apt, float r)
{
    if (!mnw.now_dragging) dragging_twr = dragging_sta = dragging_rwy = 0;
    if (set.mainW_tab != 3 || apt < 0 || apt >= (int)vec_apt.size()) return;
    const vec_apt_struct& a = vec_apt[apt];
    apt_wrl = apt;
    if (square_grab(ret_x_pix(a.twr_lon, a.twr_lat), ret_y_pix(a.twr_lat), r, a.twr_lat, a.twr_lon)) dragging_twr = 1;
    for (int k = 0; k < (int)a.sta.size(); k++) {
        const vec_sta_struct& s = a.sta[k];
        if (square_grab(ret_x_pix(s.lon, s.lat), ret_y_pix(s.lat), r, s.lat, s.lon)) dragging_sta = 1, set.sta_index = k;
    }
}

void APT_draw_handles(int apt, float r)
{
    if (set.mainW_tab != 3 || apt < 0 || apt >= (int)vec_apt.size()) return;
    const vec_apt_struct& a = vec_apt[apt];
    for (int k = 0; k < (int)a.sta.size(); k++) {
        const vec_sta_struct& s = a.sta[k];
        const float x = ret_x_pix(s.lon, s.lat), y = ret_y_pix(s.lat);
        const bool sel = apt == set.apt_index && k == set.sta_index;
        OGL_framerect(sel ? 40 : 45, 1, x - r, y - r, 2 * r, 2 * r);
    }
    const float tx = ret_x_pix(a.twr_lon, a.twr_lat), ty = ret_y_pix(a.twr_lat);
    OGL_framerect(45, 1, tx - r, ty - r, 2 * r, 2 * r);
    plot_icon(tx, ty, 45, 3, 0);
}

void APT_offer_runway(int apt, int rwy, const float sx[4], const float sy[4])
{
    if (apt < 0 || apt >= (int)vec_apt.size() || rwy < 0 || rwy >= (int)vec_apt[apt].rwy.size()) return;
    const vec_rwy_struct& r = vec_apt[apt].rwy[rwy];
    apt_wrl = apt;
    if (drag_something(sx[0], sy[0], sx[2], sy[2], sx[3], sy[3], sx[1], sy[1], r.lat, r.lon))
        dragging_rwy = 1, set.rwy_index = rwy;
}

// The grabbed item follows the mouse, kept at its grab offset.
static void follow_drag(vec_apt_struct& a)
{
    if (!dragging_this_apt(set.apt_index)) return;
    const float lat = ret_lat(mnw.my) - os_lat_grab, lon = ret_lon(mnw.mx, mnw.my) - os_lon_grab;
    if (dragging_twr) a.twr_lat = lat, a.twr_lon = lon, a.has_twr = 1;
    if (dragging_sta && set.sta_index >= 0 && set.sta_index < (int)a.sta.size())
        a.sta[set.sta_index].lat = lat, a.sta[set.sta_index].lon = lon;
    if (dragging_rwy && set.rwy_index >= 0 && set.rwy_index < (int)a.rwy.size())
        a.rwy[set.rwy_index].lat = lat, a.rwy[set.rwy_index].lon = lon;
}

// ---- the screen ----

static void buttons()
{
    if (BTN_action(60, 689, 0, 0, mnw.text[333])) adddel_apt(1);
    if (vec_apt.empty()) return;
    if (BTN_action(60, 664, 0, 0, mnw.text[334])) adddel_apt(0);
    if (BTN_action(155, 689, 0, 0, mnw.text[335])) adddel_rwy(1);
    if (BTN_action(155, 664, 0, 0, mnw.text[336])) adddel_rwy(0);
    if (BTN_action(250, 689, 0, 0, mnw.text[45])) adddel_sta(1);
    if (BTN_action(250, 664, 0, 0, mnw.text[46])) adddel_sta(0);
}

static void airport_fields(vec_apt_struct& a)
{
    BTN_enterstring(27, 380, &a.apt_name, 37, 2, "");
    BTN_enterstring(267, 380, a.apt_id, 5, 3, "");
    OGL_string(39, 170, 360, mnw.text[81], 9999, 100);
    OGL_string(39, 170, 350, mnw.text[85], 9999, 100);
    BTN_flt(80, 305, &a.h, 5, 0, 1, mnw.text[30]);
    BTN_flt(100, 255, &a.twr_hgt, 3, 0, 0, mnw.text[64]);
    BTN_xchr(180, 325, (char*)&a.atc_twr, mnw.text[31]);
    BTN_xchr(180, 305, (char*)&a.def_bld, mnw.text[32]);
}

static void shoulder_fields(vec_rwy_struct& r)
{
    int s1 = r.shoulder == 1, s2 = r.shoulder == 2;
    if (BTN_bool(180, 285, &s1, mnw.text[56], 0) && s1) s2 = 0;
    if (BTN_bool(180, 265, &s2, mnw.text[66], 0) && s2) s1 = 0;
    r.shoulder = s1 ? 1 : s2 ? 2 : 0;
}

static void type_and_start_fields(vec_apt_struct& a)
{
    if (a.atc_twr) BTN_xchr(180, 225, (char*)&a.twr_vis, "|-default tower is visible");
    static const int types[3] = {1, 16, 17};
    int item = a.apt_type == 16 ? 1 : a.apt_type == 17 ? 2 : 0;
    BTN_textlist(70, 355, &item, mnw.text[67], mnw.text[90]);
    a.apt_type = types[intlim(item, 0, 2)];
    if (a.sta.empty()) return;
    set.sta_index = intlim(set.sta_index, 0, (int)a.sta.size() - 1);
    vec_sta_struct& s = a.sta[set.sta_index];
    BTN_flt_range(270, 195, &s.psi, 3, 0, 0, 360, mnw.text[65]);
    BTN_enterstring(370, 195, &s.sta_name, 40, 4 + set.sta_index, mnw.text[86]);
}

static void runway_list(vec_apt_struct& a)
{
    if (set.apt_index != apt_index_old) os_index = 0;
    apt_index_old = set.apt_index;
    BTN_frame2(16, 20, 23, 69, 180, "");
    const int n = (int)a.rwy.size();
    BTN_vert_slider(105, 23, 207, 0, std::max(n - 1, 0), &os_index);
    for (int k = os_index; k < n && k - os_index <= 16; k++) {
        const float x = 28, y = 188.0f - 10.0f * (float)(k - os_index);
        std::string e0, e1;
        get_rway_strings(set.apt_index, k, &e0, &e1);
        const std::string row = e0.substr(0, 3) + " / " + e1.substr(0, 3);
        BTN_rec_add(x - 2, y - 2, x + 58, y + 8, row.c_str());
        OGL_string(40, x, y, row.c_str(), 9999, 100);
        if (k == set.rwy_index) OGL_framerect(40, 1, x - 3, y - 2, 58, 10);
        if (mnw.mouse_clicked && mnw.menu_up == -1 && mnw.mx >= x - 2 && mnw.mx <= x + 58 && mnw.my >= y - 2 &&
            mnw.my <= y + 8)
            set.rwy_index = k;
    }
    set.rwy_index = intlim(set.rwy_index, 0, std::max(n - 1, 0));
}

// Displaced thresholds and blast pads pack end 0 in the whole part, end 1 in the fraction
// times 10,000; end 1 comes back rounded to a whole foot.
static void packed_pair(float x, double* packed, int label0, int label1)
{
    const double whole = std::trunc(*packed);
    float e0 = (float)whole, e1 = (float)std::round((*packed - whole) * 10000.0);
    BTN_flt(x, 145, &e0, 4, 0, 0, mnw.text[label0]);
    BTN_flt(x, 95, &e1, 4, 0, 0, mnw.text[label1]);
    *packed = std::trunc((double)e0) + std::trunc((double)e1) / 10000.0;
}

static void runway_fields(vec_rwy_struct& r)
{
    int item = code_with_tex(r.surf_tex) - 1;
    BTN_textlist(790, 195, &item, mnw.text[33], mnw.text[34]);
    r.surf_tex = tex_with_code(item + 1);
    BTN_textlist(957, 195, &r.markings, mnw.text[88], mnw.text[89]);
    BTN_chars(244, 145, r.num_str, 3, mnw.text[37]);
    BTN_flt(184, 95, &r.lon, 9, 6, 1, mnw.text[36]);
    BTN_flt(194, 45, &r.lat, 8, 6, 1, mnw.text[35]);
    BTN_flt_range(346, 145, &r.psi_true, 5, 2, 0, 360, mnw.text[38]);
    BTN_flt_range(346, 95, &r.len, 5, 0, 1, 99999, mnw.text[39]);
    BTN_flt(356, 45, &r.width, 4, 0, 0, mnw.text[40]);
    packed_pair(464, &r.disp, 41, 42);
    packed_pair(570, &r.blast, 43, 44);
    BTN_flt(494, 45, &r.roughness, 3, 2, 0, "runway roughness ratio");
    int a[2], b[2], c[2];
    code_to_lgts(a, b, c, r.code);
    for (int e = 0; e < 2; e++) {
        const float y = e == 0 ? 145 : 95;
        BTN_textlist(656, y, &a[e], mnw.text[82], "");
        BTN_textlist(793, y, &b[e], mnw.text[83], "");
        BTN_textlist(946, y, &c[e], mnw.text[84], "");
    }
    r.code = lgts_to_code(a, b, c);
}

void handle_apt()
{
    mnw.search_type = 1;
    if (vec_apt.empty()) {
        buttons();
        return;
    }
    vec_apt_struct* a = selected_apt();
    set.rwy_index = intlim(set.rwy_index, 0, std::max((int)a->rwy.size() - 1, 0));
    if (mnw.mouse_clicked && mnw.menu_up == -1) set.apt_dirty = 1;
    if (!mnw.now_dragging && !a->rwy.empty() && std::isfinite(a->rwy[0].lat) && std::isfinite(a->rwy[0].lon))
        move_to_right_file(a->rwy[0].lat, a->rwy[0].lon);
    follow_drag(*a);

    buttons();
    a = selected_apt();
    if (!a) return;
    const int last = (int)vec_apt.size() - 1;
    const bool typing = mnw.entry_field > 1;
    BTN_big_name_list(994, 20, 536, &set.apt_index, typing ? set.apt_index : 0, typing ? set.apt_index : last,
                      g_cs_input);
    a = selected_apt();
    airport_fields(*a);
    if (!a->rwy.empty()) shoulder_fields(a->rwy[intlim(set.rwy_index, 0, (int)a->rwy.size() - 1)]);
    if (!a->rwy.empty()) BTN_xchr(180, 245, (char*)&a->rwy[set.rwy_index].dis_left, mnw.text[87]);
    type_and_start_fields(*a);
    runway_list(*a);
    if (!a->rwy.empty()) runway_fields(a->rwy[set.rwy_index]);
    APT_tidy(*a, &set.rwy_index);
}
