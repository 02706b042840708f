// Sections: the point lists; the screen.
#include "apps/terramold/lin_mode.h"

#include "apps/terramold/tm_modes.h"
#include "apps/terramold/tm_view.h"
#include "graphics2d/btn_frame.h"
#include "graphics2d/btn_value.h"
#include "graphics2d/font.h"
#include "shell/HL_TYPES.h"
#include "shell/in_line.h"
#include "world/world_lists.h"

constexpr float CHAIN_ON = 1.0f, CHAIN_END = -999.0f;

// ---- the point lists ----

std::vector<vec_lin_struct>* LIN_group(int g)
{
    buc_struct& b = buc[0][0];
    switch (g) {
    case 0: return &b.vec_roads;
    case 1: return &b.vec_trail;
    case 2: return &b.vec_rails;
    case 3: return &b.vec_power;
    case 4: return &b.vec_taxis;
    case 5: return &b.vec_river;
    default: return nullptr;
    }
}

static vec_lin_struct point(float lat, float lon, float flag)
{
    vec_lin_struct p{};
    p.data[0] = lat, p.data[1] = lon, p.data[8] = flag;
    return p;
}

void LIN_new_segment(int g, float lat, float lon)
{
    std::vector<vec_lin_struct>* v = LIN_group(g);
    if (!v) return;
    v->push_back(point(lat + 0.005f, lon, CHAIN_ON));
    v->push_back(point(lat - 0.005f, lon, CHAIN_END));
}

int LIN_select(float mx, float my)
{
    float best = 9.9e9f;
    int found = 0;
    for (int g = 0; g < 6; g++) {
        const std::vector<vec_lin_struct>& v = *LIN_group(g);
        for (int k = 0; k < (int)v.size(); k++) {
            const float dx = ret_x_pix(v[k].data[1], v[k].data[0]) - mx, dy = ret_y_pix(v[k].data[0]) - my;
            const float d = dx * dx + dy * dy;
            if (d < best) best = d, set.vec_typ_sel = g, set.vec_ind_sel = k, found = 1;
        }
    }
    return found;
}

int LIN_selected_exists()
{
    const std::vector<vec_lin_struct>* v = LIN_group(set.vec_typ_sel);
    return v && set.vec_ind_sel >= 0 && set.vec_ind_sel < (int)v->size();
}

void LIN_insert(float m)
{
    if (!LIN_selected_exists()) return;
    std::vector<vec_lin_struct>& v = *LIN_group(set.vec_typ_sel);
    const int s = set.vec_ind_sel, n = (int)v.size();
    const float lon = v[s].data[1];
    const bool p_ok = s > 0 && v[s - 1].data[8] == CHAIN_ON, n_ok = s + 1 < n && v[s].data[8] == CHAIN_ON;
    int side = 0;   // -1 before S, +1 after it
    if (p_ok && sign(m - lon) == sign(v[s - 1].data[1] - lon)) side = -1;
    if (n_ok && sign(m - lon) == sign(v[s + 1].data[1] - lon)) side = 1;
    if (side == 0) return;
    const vec_lin_struct& a = v[side < 0 ? s - 1 : s];
    const vec_lin_struct& b = v[side < 0 ? s : s + 1];
    const vec_lin_struct mid = point(0.5f * (a.data[0] + b.data[0]), 0.5f * (a.data[1] + b.data[1]), CHAIN_ON);
    v.insert(v.begin() + (side < 0 ? s : s + 1), mid);
}

void LIN_delete()
{
    if (!LIN_selected_exists()) return;
    std::vector<vec_lin_struct>& v = *LIN_group(set.vec_typ_sel);
    const int s = set.vec_ind_sel;
    // The chain before keeps its end rather than running on into the next chain.
    if (v[s].data[8] != CHAIN_ON && s > 0 && v[s - 1].data[8] == CHAIN_ON) v[s - 1].data[8] = CHAIN_END;
    v.erase(v.begin() + s);
}

void LIN_move(float lat, float lon)
{
    if (!LIN_selected_exists()) return;
    vec_lin_struct& p = (*LIN_group(set.vec_typ_sel))[set.vec_ind_sel];
    p.data[0] = fltlim(lat, env.lat_sou, env.lat_sou + 1);
    p.data[1] = fltlim(lon, env.lon_wes, env.lon_wes + 1);
}

// ---- the screen ----

void handle_vec()
{
    const bool in_map = TM_mouse_in_map();
    const bool press = mnw.mouse_clicked && in_map;
    if (press) set.env_dirty = 1;
    BTN_is_int(26, 580, &set.vec_mode, 7, mnw.text[0]);
    BTN_is_int(26, 540, &set.vec_mode, 8, mnw.text[1]);
    BTN_is_int(26, 500, &set.vec_mode, 9, mnw.text[2]);
    for (int k = 0; k < 6; k++) BTN_is_int(26, 420.0f - 40.0f * k, &set.vec_mode, 10 + k, mnw.text[73 + k]);
    BTN_frame2(15, 10, 120, 231, 76, "");
    for (int k = 0; k < 6; k++) OGL_string(42, 20, 180.0f - 10.0f * k, mnw.text[3 + k], 9999, 100);

    const int tool = set.vec_mode;
    const float lat = ret_lat(mnw.my), lon = ret_lon(mnw.mx, mnw.my);
    if (press && tool >= 10 && tool <= 15) LIN_new_segment(tool - 10, lat, lon);
    if (press && tool >= 7 && tool <= 9) LIN_select(mnw.mx, mnw.my);
    if (press && tool == 8) LIN_insert(lon);
    if (press && tool == 9) LIN_delete();
    if (tool == 7 && mnw.now_dragging && in_map) LIN_move(lat, lon);
}
