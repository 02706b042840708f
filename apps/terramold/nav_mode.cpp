// Sections: the records; the screen.
#include "apps/terramold/nav_mode.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "apps/terramold/tm_files.h"
#include "apps/terramold/tm_modes.h"
#include "apps/terramold/tm_view.h"
#include "graphics2d/btn_list.h"
#include "graphics2d/btn_value.h"
#include "graphics2d/font.h"
#include "shell/HL_TYPES.h"
#include "shell/in_line.h"
#include "shell/winproc.h"
#include "world/world_lists.h"

// ---- the records ----

int NAV_add(int type)
{
    int at = (int)vec_nav.size();
    for (int k = (int)vec_nav.size() - 1; k >= 0; k--)
        if (vec_nav[k].type == type) {
            at = k + 1;
            break;
        }
    vec_nav_struct n{};
    n.type = type;
    snprintf(n.nav_id, sizeof n.nav_id, "    ");
    n.nav_name = "Untitled";
    vec_nav.insert(vec_nav.begin() + at, n);
    set.nav_index = at;
    return at;
}

int NAV_pick(float lat, float lon)
{
    int best_k = -1;
    float best = 9999.0f;
    for (int k = 0; k < (int)vec_nav.size(); k++) {
        const vec_nav_struct& n = vec_nav[k];
        if (!(n.lat >= env.lat_sou && n.lat <= env.lat_sou + 1 && n.lon >= env.lon_wes && n.lon <= env.lon_wes + 1))
            continue;
        const float d = sqrtf((lat - n.lat) * (lat - n.lat) + (lon - n.lon) * (lon - n.lon));
        if (d < best) best = d, best_k = k;
    }
    if (best_k >= 0) {
        set.nav_index = best_k;
        mnw.search_type = vec_nav[best_k].type;
    }
    return best_k;
}

void NAV_split_glide(float psi_true, float* angle, float* heading)
{
    const long v = lroundf(psi_true);
    *angle = (float)(v / 1000) * 0.01f;
    *heading = (float)(v - (v / 1000) * 1000);
}

float NAV_join_glide(float angle, float heading) { return heading + angle * 100000.0f; }

// ---- the screen ----

static void type_buttons()
{
    if (mnw.search_type == 0 || mnw.search_type == 1) mnw.search_type = 2;
    static const int types[9] = {2, 3, 4, 5, 6, 7, 8, 9, 12};
    for (int k = 0; k < 9; k++) BTN_is_int(26, 340.0f - 20.0f * k, &mnw.search_type, types[k], mnw.text[47 + k]);
}

static void fields(vec_nav_struct& n)
{
    const int t = mnw.search_type;
    float heading = n.psi_true, freq = (float)n.frq, angle = 0;
    if (t == 6) NAV_split_glide(n.psi_true, &angle, &heading);
    BTN_flt(244, 285, &n.lat, 7, 5, 1, mnw.text[57]);
    BTN_flt(234, 235, &n.lon, 8, 5, 1, mnw.text[58]);
    BTN_flt(264, 185, &n.h, 5, 0, 1, mnw.text[59]);
    if (t != 2 && t != 3) BTN_flt(264, 135, &heading, 5, 2, 1, mnw.text[60]);
    if (t == 3) BTN_flt(264, 135, &heading, 5, 2, 1, mnw.text[61]);
    if (t == 6) BTN_flt(274, 85, &angle, 4, 2, 1, mnw.text[62]);
    BTN_flt(264, 35, &freq, 5, 0, 0, mnw.text[63]);
    n.psi_true = t == 6 ? NAV_join_glide(angle, heading) : heading;
    n.frq = (int)freq;
}

void handle_nav()
{
    const bool any = !vec_nav.empty();
    if (any) {
        set.nav_index = intlim(set.nav_index, 0, (int)vec_nav.size() - 1);
        if (mnw.mouse_clicked && mnw.menu_up == -1) set.nav_dirty = 1;
        const vec_nav_struct& n = vec_nav[set.nav_index];
        if (!mnw.now_dragging && std::isfinite(n.lat) && std::isfinite(n.lon)) move_to_right_file(n.lat, n.lon);
    }
    type_buttons();
    int first = -1, last = -1;
    for (int k = 0; k < (int)vec_nav.size(); k++)
        if (vec_nav[k].type == mnw.search_type) {
            if (first < 0) first = k;
            last = k;
        }
    if (first >= 0) {
        const bool typing = mnw.entry_field >= 2;
        BTN_big_name_list(993, 20, 536, &set.nav_index, typing ? set.nav_index : first, typing ? set.nav_index : last,
                          g_cs_input);
        vec_nav_struct& n = vec_nav[intlim(set.nav_index, 0, (int)vec_nav.size() - 1)];
        BTN_enterstring(27, 380, &n.nav_name, 37, 2, "");
        BTN_enterstring(267, 380, n.nav_id, 5, 3, "");
        OGL_string(39, 152, 360, mnw.text[81], 9999, 100);
        OGL_string(39, 152, 350, mnw.text[85], 9999, 100);
    }
    if (any) {
        vec_nav_struct& n = vec_nav[intlim(set.nav_index, 0, (int)vec_nav.size() - 1)];
        n.nav_id[4] = 0;
        fields(n);
    }
    if (BTN_action(70, 664, 0, 0, mnw.text[337])) {
        NAV_add(mnw.search_type);
        mnw.entry_field = 2;   // the name takes the keyboard at once
        snprintf(g_cs_input, sizeof g_cs_input, "%s", vec_nav[set.nav_index].nav_name.c_str());
    }
    if (!vec_nav.empty() && BTN_action(240, 664, 0, 0, mnw.text[338])) {
        vec_nav.erase(vec_nav.begin() + intlim(set.nav_index, 0, (int)vec_nav.size() - 1));
        mnw.entry_field = -1;
    }
    if (mnw.mouse_clicked && TM_mouse_in_map()) NAV_pick(ret_lat(mnw.my), ret_lon(mnw.mx, mnw.my));
}
