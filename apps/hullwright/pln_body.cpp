// Sections: locks and guards; copies and volume; the station strip; the plan, profile
// and end views; the frame.
#include "apps/hullwright/pln_body.h"

#include <cmath>
#include <cstdio>

#include "apps/hullwright/hw_defaults.h"
#include "apps/hullwright/hw_general.h"
#include "apps/hullwright/undo.h"
#include "graphics2d/btn_frame.h"
#include "graphics2d/btn_editor.h"
#include "graphics2d/btn_value.h"
#include "graphics2d/draw2d.h"
#include "graphics2d/font.h"
#include "graphics2d/texture.h"
#include "shell/HL_TYPES.h"
#include "shell/alert.h"
#include "shell/in_line.h"
#include "shell/opensave.h"

// ---- locks and guards ----

char body_locked_fuse_rear[8][HW_BODY_RADIALS];

char* body_lock(int part, int station, int radial)
{
    static char none;
    if (part < 0 || part >= HW_BODY_PARTS || station < 0 || radial < 0 || radial >= HW_BODY_RADIALS) {
        none = 0;
        return &none;
    }
    if (station < HW_BODY_STATIONS) return &set.body_locked[part][station][radial];
    if (part == 44 && station < 20) return &body_locked_fuse_rear[station - HW_BODY_STATIONS][radial];
    none = 0;
    return &none;
}

static const char* ui(int n) { return mnw.text[n]; }

// A NaN node is drawn on the centre line.
static float shown(float v) { return std::isfinite(v) ? v : 0.0f; }

void BODY_report_bad_nodes()
{
    int count = 0, part = 0, station = 0, node = 0;
    for (int p = 44; p <= 66; p++) {
        const int S = f_body_s_DIM(0, p, 0), R = f_body_r_DIM(p, 0);
        for (int s = 0; s < S; s++)
            for (int r = 0; r < R; r++) {
                const veh_struct& v = veh[0];
                if (std::isfinite(v.body_X[p][s][r]) && std::isfinite(v.body_Y[p][s][r]) &&
                    std::isfinite(v.body_Z[p][s][r]))
                    continue;
                if (!count++) {
                    part = p;
                    station = s;
                    node = r;
                }
            }
    }
    if (!count) return;
    const char* kind = part == 44 ? "the fuselage" : part <= 52 ? "body" : part <= 60 ? "nacelle" : "fairing";
    const int number = part == 44 ? 0 : part <= 52 ? part - 44 : part <= 60 ? part - 52 : part - 60;
    char where[160], all[80];
    if (number) snprintf(where, sizeof where, "The first is node %d of station %d of %s %d.", node, station, kind, number);
    else snprintf(where, sizeof where, "The first is node %d of station %d of %s.", node, station, kind);
    snprintf(all, sizeof all, "%d in all; the body views draw them on the centre line.", count);
    MACIBM_alert(mnw.top_win, "Some body nodes of this aircraft are not numbers.", where, all, "", ALERT_MESSAGE);
}

float BODY_view_radius(int en, int sdim, int rdim)
{
    if (veh[0].body_r[en] >= 0.01f) return veh[0].body_r[en];
    // Our aircraft files leave most radii 0: the body's own extent then.
    float R = 0.01f;
    for (int s = 0; s < sdim; s++)
        for (int r = 0; r < rdim; r++)
            R = fmaxf(R, fmaxf(fabsf(shown(veh[0].body_X[en][s][r])), fabsf(shown(veh[0].body_Y[en][s][r]))));
    return R;
}

// The zoom as the preferences may hold it.
static float zoom() { return set.fuse_zoom >= 1 ? fminf(set.fuse_zoom, 100.0f) : 1.0f; }

// ---- copies and volume ----

void copy_body(int e1, int e2)
{
    if (e1 < 0 || e1 >= VEH_PARTS || e2 < 0 || e2 >= VEH_PARTS || e1 == e2) return;
    UNDO_Command cmd("Copy body.");
    veh_struct& v = veh[0];
    const int S = f_body_s_DIM(0, e1, 0), R = f_body_r_DIM(e1, 0);
    v.body_r[e2] = v.body_r[e1];
    for (int s = 0; s < S; s++)
        for (int r = 0; r < R; r++) {
            v.body_X[e2][s][r] = v.body_X[e1][s][r];
            v.body_Y[e2][s][r] = v.body_Y[e1][s][r];
            v.body_Z[e2][s][r] = v.body_Z[e1][s][r];
        }
    cmd.Commit();
}

static float mean_z(int en, int s, int rdim)
{
    float sum = 0;
    for (int r = 0; r < rdim; r++) sum += veh[0].body_Z[en][s][r];
    return rdim > 0 ? sum / (float)rdim : 0.0f;
}

void copy_station(int en, int s_src, int s_dst, int rdim)
{
    if (s_src < 0 || s_src >= 20 || s_dst < 0 || s_dst >= 20 || s_src == s_dst) return;
    UNDO_Command cmd("Copy station");
    veh_struct& v = veh[0];
    const float shift = mean_z(en, s_dst, rdim) - mean_z(en, s_src, rdim);
    for (int r = 0; r < rdim; r++) {
        v.body_X[en][s_dst][r] = v.body_X[en][s_src][r];
        v.body_Y[en][s_dst][r] = v.body_Y[en][s_src][r];
        v.body_Z[en][s_dst][r] = v.body_Z[en][s_src][r] + shift;
    }
    cmd.Commit();
}

// The area between each segment of the ring and the centre line, summed.
static float ring_area(int en, int s, int rdim)
{
    const veh_struct& v = veh[0];
    float a = 0;
    for (int r = 0; r + 1 < rdim; r++)
        a += fabsf((v.body_X[en][s][r] + v.body_X[en][s][r + 1]) / 2 * (v.body_Y[en][s][r + 1] - v.body_Y[en][s][r]));
    return a;
}

float BODY_volume(int en, int sdim, int rdim)
{
    float vol = 0;
    for (int s = 0; s + 1 < sdim; s++)
        vol += (veh[0].body_Z[en][s + 1][0] - veh[0].body_Z[en][s][0]) * (ring_area(en, s, rdim) + ring_area(en, s + 1, rdim)) / 2;
    return vol;
}

// ---- the station strip ----

namespace {

constexpr float edit_dxy = 70, y_ref = 237;

int r_use[20];
int s_os;
int copied = -1;
int did_edit, did_start_in_station;
int edit_station = -1;   // the station the press began in
int v_sel, s_sel, r_sel;

bool in_box(float x1, float y1, float x2, float y2)
{
    return mnw.mx >= x1 && mnw.mx <= x2 && mnw.my >= y1 && mnw.my <= y2;
}

void node_square(int color, float x, float y, bool locked)
{
    if (locked) OGL_fillrect(color, 1, x - 2.5f, y - 2.5f, 5, 5);
    else OGL_framerect(color, 1, x - 2.5f, y - 2.5f, 5, 5);
}

// Mirrors the edited half onto the other; the top and bottom nodes on the centre line.
void mirror(int en, int s, int rdim)
{
    veh_struct& v = veh[0];
    const int half = rdim / 2;
    v.body_X[en][s][0] = 0;
    v.body_X[en][s][half - 1] = 0;
    for (int r = 0; r < half; r++) {
        const int m = rdim - 1 - r;
        v.body_X[en][s][m] = -v.body_X[en][s][r];
        v.body_Y[en][s][m] = v.body_Y[en][s][r];
        v.body_Z[en][s][m] = v.body_Z[en][s][r];
        *body_lock(en, s, m) = *body_lock(en, s, r);
    }
}

// The press in a cell's edit box picks the nearest node of the edited half; the drag
// moves it.
void edit_in_cell(int en, int s, int sdim, int rdim, float x0, float scale)
{
    veh_struct& v = veh[0];
    const int half = rdim / 2;
    if (mnw.mouse_clicked && in_box(x0, 167, x0 + edit_dxy, 307)) {
        did_start_in_station = 1;
        did_edit = 0;
        edit_station = s;
        UNDO_BeginCommand("Edit point.");
    }
    if (!(did_start_in_station && edit_station == s && mnw.now_dragging && in_box(x0, 167, x0 + edit_dxy, 307)))
        return;
    const float x = (mnw.mx - x0 - set.fuse_osx - 2) / scale, y = (mnw.my - y_ref - set.fuse_osy + 2) / scale;
    if (mnw.mouse_clicked) {
        float best = 1e30f;
        for (int r = 0; r < half; r++) {
            const float dx = shown(v.body_X[en][s][r]) - x, dy = shown(v.body_Y[en][s][r]) - y;
            if (dx * dx + dy * dy < best) {
                best = dx * dx + dy * dy;
                r_use[s] = r;
            }
        }
        if (mnw.mouse_double_clicked) {
            char* l = body_lock(en, s, r_use[s]);
            *l = *l ? 0 : 1;
            did_edit = 1;
        }
    }
    const int r = intlim(r_use[s], 0, half - 1);
    if (v.body_X[en][s][r] != x || v.body_Y[en][s][r] != y) did_edit = 1;
    v.body_X[en][s][r] = x;
    v.body_Y[en][s][r] = y;
    if (v.body_Y[en][s][0] < v.body_Y[en][s][half - 1]) {
        const float t = v.body_Y[en][s][0];
        v.body_Y[en][s][0] = v.body_Y[en][s][half - 1];
        v.body_Y[en][s][half - 1] = t;
        // the drag goes on with the node that now holds the dragged height
        if (r == 0 || r == half - 1) r_use[s] = half - 1 - r;
    }
    // the body's ends are points
    if (s == 0 || s == sdim - 1)
        for (int k = 0; k < half; k++) {
            v.body_X[en][s][k] = 0;
            v.body_Y[en][s][k] = y;
        }
}

// Arrows to the neighbours, then copy and paste marks, then the node fields.
void cell_buttons(int en, int s, int sdim, int rdim, float x0)
{
    veh_struct& v = veh[0];
    if (s > 0) OGL_string(40, x0 + 12, 150, "<", 9999, 100);
    if (s < sdim - 1) OGL_string(40, x0 + 52, 150, ">", 9999, 100);
    if (mnw.mouse_clicked && in_box(x0 + 5, 145, x0 + 65, 165)) {
        const int to = intlim(mnw.mx >= x0 + 45 ? s + 1 : s - 1, 0, sdim - 1);
        copy_station(en, s, to, rdim);
    }
    OGL_framerect(copied == s ? 39 : 40, 1, x0 + 10, 130, 10, 10);
    OGL_fillrect(40, 1, x0 + 50, 130, 10, 10);
    if (mnw.mouse_clicked && in_box(x0 + 5, 125, x0 + 65, 145)) {
        if (mnw.mx < x0 + 45) copied = s;
        else if (copied >= 0 && copied < sdim) copy_station(en, copied, s, rdim);
    }
    const int r = intlim(r_use[s], 0, rdim / 2 - 1);
    if (BTN_flt_undo(x0 + 7, 100, &v.body_X[en][s][r], 5, 2, 1, xyz_name(ui(535), 'x'), "Edit X")) UNDO_CompleteCommand();
    if (BTN_flt_undo(x0 + 7, 58, &v.body_Y[en][s][r], 5, 2, 1, xyz_name(ui(535), 'y'), "Edit Y")) UNDO_CompleteCommand();
    const float z_was = v.body_Z[en][s][0];
    if (BTN_flt_undo(x0 + 7, 335, &v.body_Z[en][s][0], 5, 2, 1, xyz_name(ui(535), 'z'), "Edit Z")) UNDO_CompleteCommand();
    const float dz = v.body_Z[en][s][0] - z_was;
    if (dz != 0)
        for (int k = 1; k < rdim; k++) v.body_Z[en][s][k] += dz;
}

void draw_cell(int en, int s, int rdim, float x0, float scale)
{
    const veh_struct& v = veh[0];
    const int half = rdim / 2;
    OGL_framerect(42, 1, x0, 167, edit_dxy, 140);
    OGL_scissors(x0, 167, edit_dxy, 140);
    float px = 0, py = 0;
    for (int r = 0; r < half; r++) {
        const float x = (float)intround(x0 + set.fuse_osx + shown(v.body_X[en][s][r]) * scale);
        const float y = (float)intround(y_ref + set.fuse_osy + shown(v.body_Y[en][s][r]) * scale);
        if (r > 0) OGL_line(40, 1, px, py, x, y);
        node_square(40, x, y, *body_lock(en, s, r) != 0);
        px = x;
        py = y;
    }
    OGL_scissors_end();
}

// Every node within the radius: the edited half on its own side.
void hold_nodes(int en, int sdim, int rdim)
{
    veh_struct& v = veh[0];
    const float R = v.body_r[en];
    if (!(R > 0)) return;
    for (int s = 0; s < sdim; s++)
        for (int r = 0; r < rdim; r++) {
            float& x = v.body_X[en][s][r];
            x = r < rdim / 2 ? fltlim(x, 0, R) : fltlim(x, -R, 0);
            v.body_Y[en][s][r] = fltlim(v.body_Y[en][s][r], -R, R);
        }
}

void station_strip(int en, int sdim, int rdim, bool weapon)
{
    veh_struct& v = veh[0];
    const float W = mnw.win_dx, H = mnw.win_dy;
    float x2 = 0;
    // the strip's panel below, the help line in the gap above it
    BTN_subwin(64, 13, 10, 410, 490, H - 64 - 28 - 410, ui(weapon ? 466 : 414), &x2, nullptr);
    BTN_subwin(64, 13, x2, 410, -1, -1, ui(412), nullptr, nullptr);
    BTN_subwin(64, 13, 10, 10, W - 20, 375, ui(413), nullptr, nullptr);
    if (!weapon) {
        const int label = en == 44 ? 120 : en <= 52 ? 123 : en <= 60 ? 121 : -1;
        if (label >= 0) {
            char name[500];
            HW_lost_label(ui(label), en, 751, name);
            BTN_bool(255, 638, &v.part_eq[en], name, 0);
        }
        if (en >= 53 && en <= 60) HW_lost_line(53, 30, 612);
        if (!v.part_eq[en]) return;
    }
    OGL_string(39, 275, 396, "(Double-click on a node to 'LOCK' it, preventing smoothing operations from moving that node)",
               9999, 100);
    if (BTN_action(W / 2, 18, 0, 0, ui(300))) {
        set.fuse_osx = set.fuse_osy = 0;
        set.fuse_zoom = 1;
    }
    BTN_display_number(310, 519, BODY_volume(en, sdim, rdim), 6, 0, "body volume|(ft^3)");
    if (en == 44) BTN_flt(100, 469, &v.fuse_cd, 4, 3, 0, ui(125));
    // The field's range would raise a radius of 0 from the file and hold every node in it.
    float radius = v.body_r[en];
    if (BTN_flt_range(100, 519, &radius, 4, 2, 0.1f, 999.9f, ui(124))) v.body_r[en] = radius;
    const int win = mnw.top_win;
    if (!weapon && win != 613 && win != 614) {
        BTN_flt(692, 569, &v.Zarm[en], 5, 2, 1, xyz_name(ui(532), 'z'));
        BTN_flt(692, 519, &v.Xarm[en], 5, 2, 1, xyz_name(ui(533), 'x'));
        BTN_flt(692, 469, &v.Yarm[en], 5, 2, 1, xyz_name(ui(534), 'y'));
    }
    if (!weapon && en >= 45) {
        const int first = en <= 52 ? 45 : en <= 60 ? 53 : 61, count = en <= 60 ? 8 : 6;
        for (int k = 0; k < count; k++)
            if (BTN_action(524, 599 - 20.0f * k, 0, 0, ui(301 + k))) {
                copy_body(first + k, en);
                v.part_eq[en] = v.part_eq[first + k];
            }
    }
    if (en == 44) {
        OGL_string(40, 24, y_ref - 4, "<", 9999, 100);
        OGL_string(40, W - 32, y_ref - 4, ">", 9999, 100);
        if (mnw.mouse_clicked && fabsf(mnw.mx - 28) <= 10 && fabsf(mnw.my - y_ref) <= 10) s_os--;
        if (mnw.mouse_clicked && fabsf(mnw.mx - (W - 28)) <= 10 && fabsf(mnw.my - y_ref) <= 10) s_os++;
    }
    s_os = intlim(s_os, 0, sdim > 12 ? sdim - 12 : 0);

    // held while a drag goes on, so that a body measured by its extent keeps its scale
    static float drag_radius = 1;
    if (!did_start_in_station) drag_radius = BODY_view_radius(en, sdim, rdim);
    const float scale = edit_dxy / drag_radius * zoom();
    for (int k = 0; k < 12; k++) {
        const int s = s_os + k;
        if (s >= sdim) break;
        const float x0 = 37.0f + 80.0f * k;
        cell_buttons(en, s, sdim, rdim, x0);
        edit_in_cell(en, s, sdim, rdim, x0, scale);
        mirror(en, s, rdim);
        draw_cell(en, s, rdim, x0, scale);
    }
    if (mnw.mouse_lifted && did_start_in_station) {
        if (did_edit) UNDO_CompleteCommand();
        else UNDO_AbortCommand();
        did_start_in_station = 0;
        edit_station = -1;
    }
    hold_nodes(en, sdim, rdim);
}

// ---- the plan, profile and end views ----

struct pane { float x1, x2, yc, half_dy; int title; };

void reset_offsets(int en, int s, int rdim)
{
    for (int r = 1; r < rdim; r++) veh[0].body_Z[en][s][r] = veh[0].body_Z[en][s][0];
}

void load_picture(int tex, int* flag)
{
    static char name[500], path[500];
    if (dialog_opensave(998, 16, name, path)) *flag = OGL_texbmp(TEX_UPLOAD, tex, -109, path) ? 1 : 0;
}

void picture(int tex, const pane& p)
{
    const float w = ren.tex_dx_vis[tex], h = ren.tex_dy_vis[tex], W = ren.tex_dx_tot[tex], H = ren.tex_dy_tot[tex];
    if (!(w > 0 && h > 0 && W > 0 && H > 0)) return;
    const float y1 = p.yc - p.half_dy, y2 = p.yc + p.half_dy, x2 = p.x1 + (y2 - y1) * w / h;
    // corners in the order the 2-D quads keep, so the quad faces the eye
    OGL_2dquad(tex, 45, 0.5f, p.x1, y1, 0, 0, p.x1, y2, 0, h / H, x2, y2, w / W, h / H, x2, y1, w / W, 0, 1, 5);
}

// Where node (s, r) stands in pane i of the view, and whether the pane shows it.
bool plotted(int view, int i, int en, int s, int r, int sdim, int rdim, float zmin, float scale, const pane& p,
             float* x, float* y)
{
    const veh_struct& v = veh[0];
    const float X = shown(v.body_X[en][s][r]), Y = shown(v.body_Y[en][s][r]), Z = shown(v.body_Z[en][s][r]);
    const int n = rdim;
    if (view == 1) {
        const bool side = r >= n / 4 && r <= 3 * n / 4;
        if ((i == 0 && side) || (i == 1 && r < n / 2) || (i == 2 && !side)) return false;
        *x = (Z - zmin) * scale + p.x1 + set.fuse_osx;
        *y = p.yc + (i == 0 ? X : i == 1 ? Y : -X) * scale + set.fuse_osy;
        return true;
    }
    if ((i == 0 && s > sdim / 2) || (i == 1 && s < sdim / 2)) return false;
    *x = p.x1 + X * scale + set.fuse_osx;
    *y = p.yc + Y * scale + set.fuse_osy;
    return true;
}

void three_views(int en, int sdim, int rdim)
{
    veh_struct& v = veh[0];
    const int view = set.body_edit_view, n = rdim;
    const float H = mnw.win_dy;
    if (mnw.mouse_clicked) {
        UNDO_BeginCommand("Edit vertex.");
        did_edit = 0;
    }
    if (BTN_action(680, H - 92, 0, 0, ui(310))) {
        UNDO_Command cmd("Reset one station offsets.");
        reset_offsets(en, intlim(s_sel, 0, sdim - 1), rdim);
        cmd.Commit();
    }
    if (BTN_action(885, H - 92, 0, 0, ui(311))) {
        UNDO_Command cmd("Reset all stations.");
        for (int s = 0; s < sdim; s++) reset_offsets(en, s, rdim);
        cmd.Commit();
    }
    if (BTN_action(120, 18, 0, 0, ui(312))) load_picture(496, &set.has_t_pln_fuse_top);
    if (BTN_action(308, 18, 0, 0, ui(333))) set.has_t_pln_fuse_top = 0;
    if (BTN_action(520, 18, 0, 0, ui(313))) load_picture(497, &set.has_t_pln_fuse_lft);
    if (BTN_action(714, 18, 0, 0, ui(334))) set.has_t_pln_fuse_lft = 0;

    float zmin = 0, zmax = 0, R = 0;
    for (int s = 0; s < sdim; s++)
        for (int r = 0; r < n; r++) {
            zmin = fminf(zmin, shown(v.body_Z[en][s][r]));
            zmax = fmaxf(zmax, shown(v.body_Z[en][s][r]));
            R = fmaxf(R, fmaxf(fabsf(shown(v.body_X[en][s][r])), fabsf(shown(v.body_Y[en][s][r]))));
        }
    if (!(R > 0)) R = BODY_view_radius(en, sdim, rdim);   // a body drawn in one point still has a scale
    const float span = zmax - zmin > 0.0001f ? zmax - zmin : 0.0001f;
    pane panes[3];
    int count;
    float scale;
    if (view == 1) {
        panes[0] = {20, 1004, 553, 94, 415};
        panes[1] = {20, 1004, 346, 94, 416};
        panes[2] = {20, 1004, 139, 94, 417};
        count = 3;
        scale = fminf((1004 - 20) / span, 94 / R) * zoom();
    } else {
        panes[0] = {20, 497, 346, 301, 361};
        panes[1] = {527, 1004, 346, 301, 363};
        count = 2;
        scale = 301 / R * zoom();
    }

    if (mnw.mouse_clicked) {
        float best = 1e30f;
        for (int i = 0; i < count; i++)
            for (int s = 0; s < sdim; s++)
                for (int r = 0; r < n; r++) {
                    float x, y;
                    if (!plotted(view, i, en, s, r, sdim, n, zmin, scale, panes[i], &x, &y)) continue;
                    const float d = (x - mnw.mx) * (x - mnw.mx) + (y - mnw.my) * (y - mnw.my);
                    if (d < best) {
                        best = d;
                        v_sel = i;
                        s_sel = s;
                        r_sel = r;
                    }
                }
    }
    v_sel = intlim(v_sel, 0, count - 1);
    s_sel = intlim(s_sel, 0, sdim - 1);
    r_sel = intlim(r_sel, 0, n - 1);
    const pane& sp = panes[v_sel];
    if (mnw.now_dragging && in_box(sp.x1, sp.yc - sp.half_dy, sp.x2, sp.yc + sp.half_dy)) {
        if (mnw.mouse_double_clicked) {
            char* l = body_lock(en, s_sel, r_sel);
            *l = *l ? 0 : 1;
        }
        float& X = v.body_X[en][s_sel][r_sel];
        float& Y = v.body_Y[en][s_sel][r_sel];
        float& Z = v.body_Z[en][s_sel][r_sel];
        if (view == 1) {
            Z = fltlim((mnw.mx - sp.x1 - set.fuse_osx) / scale + zmin, zmin, zmax);
            const float h = fltlim((mnw.my - sp.yc - set.fuse_osy) / scale, -R, R);
            if (v_sel == 0) X = h;
            else if (v_sel == 1) Y = h;
            else X = -h;
        } else {
            X = fltlim((mnw.mx - sp.x1 - set.fuse_osx) / scale, -R, R);
            Y = fltlim((mnw.my - sp.yc - set.fuse_osy) / scale, -R, R);
        }
        if (r_sel == 0 || r_sel == n - 1 || r_sel == n / 2 || r_sel == n / 2 - 1) X = 0;
        const int m = n - 1 - r_sel;
        v.body_X[en][s_sel][m] = -X;
        v.body_Y[en][s_sel][m] = Y;
        v.body_Z[en][s_sel][m] = Z;
        *body_lock(en, s_sel, m) = *body_lock(en, s_sel, r_sel);
        did_edit = 1;
    }
    if (mnw.mouse_lifted) {
        if (did_edit) UNDO_CompleteCommand();
        else UNDO_AbortCommand();
        did_edit = 0;
    }

    for (int i = 0; i < count; i++) {
        const pane& p = panes[i];
        BTN_frame2(15, p.x1 - 10, p.yc - p.half_dy - 10, p.x2 - p.x1 + 20, 2 * p.half_dy + 20, ui(p.title));
        OGL_scissors(p.x1, p.yc - p.half_dy, p.x2 - p.x1, 2 * p.half_dy);
        if (view == 1 && i != 1 && set.has_t_pln_fuse_top) picture(496, p);
        if (view == 1 && i == 1 && set.has_t_pln_fuse_lft) picture(497, p);
        for (int s = 0; s < sdim; s++)
            for (int r = 0; r < n; r++) {
                float x, y, xr, yr, xs, ys;
                if (!plotted(view, i, en, s, r, sdim, n, zmin, scale, p, &x, &y)) continue;
                plotted(view, i, en, s, (r + 1) % n, sdim, n, zmin, scale, p, &xr, &yr);
                plotted(view, i, en, s + 1 < sdim ? s + 1 : s, r, sdim, n, zmin, scale, p, &xs, &ys);
                OGL_line(42, 1, x, y, xr, yr);
                OGL_line(42, 1, x, y, xs, ys);
                node_square(42, x, y, *body_lock(en, s, r) != 0);
            }
        OGL_scissors_end();
    }
}

}  // namespace

// ---- the frame ----

void BODY_update(int en, int sdim, int rdim)
{
    const float W = mnw.win_dx, H = mnw.win_dy;
    BTN_frame1(1, W / 2, H - 80, W, 0);
    static const int tabs[3] = {356, 357, 360};
    for (int k = 0; k < 3; k++) BTN_tab(k, 1, &set.body_edit_view, ui(tabs[k]));
    set.body_edit_view = intlim(set.body_edit_view, 0, 2);
    if (en < 0 || en >= VEH_PARTS || sdim < 2 || sdim > 20 || rdim < 4 || rdim > 18) return;
    if (set.body_edit_view == 0) station_strip(en, sdim, rdim, mnw.top_win == 908);
    else three_views(en, sdim, rdim);
}
