// Sections: label syntax; atlas quads; tiled bars and boxes; windows, sub-panels,
// close boxes and tabs; the arrow bar of number fields.
#include "graphics2d/btn_frame.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "graphics2d/btn_private.h"
#include "graphics2d/btn_record.h"
#include "graphics2d/draw2d.h"
#include "graphics2d/font.h"
#include "shell/alert.h"
#include "shell/in_line.h"
#include "shell/program_kind.h"
#include "shell/shared_records.h"
#include "shell/text_helpers.h"

enum { ATLAS_TEX = 468 };

static btn_quad_hook_fn quad_hook;

void BTN_set_quad_hook(btn_quad_hook_fn hook) { quad_hook = hook; }

// ---- label syntax ----

void label0to12h(const char* label0, char* label1, char* label2, char* help)
{
    memset(label1, 0, 500);
    memset(label2, 0, 500);
    memset(help, 0, 500);
    char s[500];
    C_to_C(label0 ? label0 : "", s);
    const int n = (int)strlen(s);
    // Checked over the whole label, so a "}" right after "|" or "{" is caught too.
    if (strchr(s, '}')) MACIBM_alert(0, "Using } in text file!", "Must use { only!", "", "", ALERT_FATAL);

    char* out[3] = {label1, label2, help};
    int len[3] = {0, 0, 0};
    int part = 0;   // 0 left, 1 right, 2 help: the parts never switch back
    for (int p = 0; p < n; p++) {
        if (s[p] == '|') {
            if (part < 1) part = 1;
            if (++p >= n) break;
        }
        if (s[p] == '{') {
            part = 2;
            p += 2;   // the brace and the blank after it
            if (p >= n) break;
        }
        out[part][len[part]++] = s[p];
    }
    for (int k = 0; k < 2; k++)
        if (len[k] > 0 && out[k][len[k] - 1] == ' ') out[k][len[k] - 1] = 0;
}

int BTN_util_label_lines(const char* label0, int side, char* line1, char* line2)
{
    char s[500];
    C_to_C(label0 ? label0 : "", s);
    memset(line1, 0, 500);
    memset(line2, 0, 500);
    const int n = (int)strlen(s);   // a leading "-" counts
    const bool never_split = s[0] == '-';
    const char* text = never_split ? s + 1 : s;
    const int limit = never_split ? 9999 : 12;

    int brk = 0;
    if (side != 1 && n > limit) {
        int best = n / 2;   // the starting break 0 lies n / 2 from the middle
        for (int i = 0; i < n; i++) {
            if (OGL_pair_at(s + i)) {
                i++;   // a Korean glyph pair is never a break
                continue;
            }
            if (s[i] != ' ' && s[i] != '-' && s[i] != '/') continue;
            const int d = abs(i - n / 2);
            if (d < best) {
                best = d;
                brk = i;
            }
        }
        if (brk <= 0 || brk >= n - 1) brk = 0;
    }
    if (brk == 0) {
        C_to_C(text, line1);
        return 1;
    }
    memcpy(line1, s, s[brk] == ' ' ? brk : brk + 1);
    strncpy(line2, s + brk + 1, 499);
    return 2;
}

static bool holds_pair(const char* s)
{
    for (; *s; s++)
        if (OGL_pair_at(s)) return true;
    return false;
}

void BTN_util_draw_label(float x, float y, int side, const char* label0)
{
    if (side < 0 || side > 2) return;
    char l1[500], l2[500];
    const int lines = BTN_util_label_lines(label0, side, l1, l2);
    auto draw = [&](const char* t, float yy) {
        const float x0 = side == 0 ? x - OGL_str_dx(t) : x;
        OGL_string(39, x0, yy, t, 9999, 100);
    };
    if (lines == 2) {
        // Korean glyphs stand 13 tall: their lines keep 13 apart rather than 10.
        const bool tall = holds_pair(l1) || holds_pair(l2);
        draw(l1, y + (tall ? 6.0f : 5.0f));
        draw(l2, y - (tall ? 7.0f : 5.0f));
    } else {
        draw(l1, y);
    }
}

// ---- atlas quads ----

// The pieces of the bar or box being drawn, x, y, s, t a corner, sent as one draw: a long
// bar is dozens of tiles, and each draw has a cost of its own in the driver.
static std::vector<float> pieces;

// One quad of the atlas between screen corners (x1, y1)-(x2, y2) and atlas corners
// (s1, t1)-(s2, t2) in pixels; the lower edge takes the smaller t. Drawn by draw_pieces.
static void add_piece(int color, float x1, float y1, float x2, float y2, float s1, float t1, float s2, float t2)
{
    if (quad_hook) {
        const float v[16] = {x1, y1, s1, t1, x1, y2, s1, t2, x2, y2, s2, t2, x2, y1, s2, t1};
        quad_hook(color, v);
    }
    const float k = 1.0f / 512.0f;
    pieces.insert(pieces.end(), {x1, y1, s1 * k, t1 * k, x1, y2, s1 * k, t2 * k, x2, y2, s2 * k, t2 * k,
                                 x2, y1, s2 * k, t1 * k});
}

static void draw_pieces(int color)
{
    OGL_2dquads(ATLAS_TEX, color, 1, pieces.data(), (int)(pieces.size() / 16), 1, 5);
    pieces.clear();
}

void BTN_util_element(float xc, float yc, float sc, float tc, float sdx, float sdy, int color)
{
    add_piece(color, xc - sdx, yc - sdy, xc + sdx, yc + sdy, sc - sdx, tc - sdy, sc + sdx, tc + sdy);
    draw_pieces(color);
}

// ---- tiled bars and boxes ----

enum { CUT_COMPRESS, CUT_KEEP_SCALE };

// Piece i of a bar of length L cut into caps of b and middle tiles of W - 2b from an
// atlas image W long: its span a..e along the bar and u..v in the image. False for a
// middle piece that has no length left.
static bool bar_piece(int i, int n, float L, float b, float W, int cut, float* a, float* e, float* u, float* v)
{
    if (i == -1) {
        *a = 0; *e = b; *u = 0; *v = b;
        return true;
    }
    if (i == n + 1) {
        *a = L - b; *e = L; *u = W - b; *v = W;
        return true;
    }
    const float M = W - 2 * b;
    *a = b + M * i;
    *e = *a + M;
    *u = b;
    *v = W - b;
    if (*e > L - b) {
        *e = L - b;
        if (*e <= *a) return false;
        if (cut == CUT_COMPRESS) *v = fltlim(b + M * (*e - *a) / (W - b), b, W - b);   // W - b, as drawn
        else *v = b + (*e - *a);
    }
    return true;
}

static float even_round(float x) { return 2.0f * (float)intround(x / 2.0f); }

struct bar_style { int type; float b, W, H, s0, t0, h; };
static const bar_style bar_styles[] = {
    {0, 10, 100, 26, 1, 487, 0},  {1, 20, 100, 26, 102, 487, 0}, {2, 10, 52, 26, 304, 486, 0},
    {3, 10, 52, 26, 304, 459, 0}, {4, 10, 28, 16, 112, 161, 0},  {5, 10, 28, 16, 83, 161, 0},
    {7, 10, 65, 24, 240, 242, 0}, {8, 7, 16, 16, 289, 219, 0},   {9, 10, 51, 26, 262, 133, 2},
    {10, 26, 68, 26, 357, 487, 2}, {11, 25, 100, 56, 339, 0, 0},
};

void BTN_frame1(int type, float x_center, float y_center, float dx_control, int color)
{
    const bar_style* st = nullptr;
    for (const bar_style& s : bar_styles)
        if (s.type == type) st = &s;
    if (!st) {
        MACIBM_alert(0, "Bad BTN_frame1 call!", "", "", "", ALERT_FATAL);
        return;
    }
    if (type == 0 || type == 1) y_center -= 3;
    const float width = even_round(dx_control) + 2 * st->h;
    const int n = (int)((width - 2 * st->b) / (st->W - 2 * st->b));
    const float x0 = x_center - width / 2;
    const float y1 = y_center - st->H / 2, y2 = y_center + st->H / 2;
    for (int i = -1; i <= n + 1; i++) {
        float a, e, u, v;
        if (!bar_piece(i, n, width, st->b, st->W, CUT_COMPRESS, &a, &e, &u, &v)) continue;
        add_piece(color, x0 + a, y1, x0 + e, y2, st->s0 + u, st->t0, st->s0 + v, st->t0 + st->H);
    }
    draw_pieces(color);
}

void BTN_frame0(int type, float x_center, float y_center, float dy_control)
{
    if (type != 6) {
        MACIBM_alert(0, "Bad BTN_frame0 call!", "", "", "", ALERT_FATAL);
        return;
    }
    if (!(x_center == floorf(x_center))) {
        MACIBM_alert(0, "BTN_frame0 non-int x_center!", "", "", "", ALERT_FATAL);
        return;
    }
    if (!(y_center == floorf(y_center))) {
        MACIBM_alert(0, "BTN_frame0 non-int y_center!", "", "", "", ALERT_FATAL);
        return;
    }
    const float b = 10, W = 40, s0 = 102, t0 = 248;
    const float height = even_round(dy_control) + 8;
    const int n = (int)((height - 2 * b) / (W - 2 * b));
    const float y0 = y_center - height / 2;
    for (int i = -1; i <= n + 1; i++) {
        float a, e, u, v;
        if (!bar_piece(i, n, height, b, W, CUT_COMPRESS, &a, &e, &u, &v)) continue;
        add_piece(0, x_center - 10, y0 + a, x_center + 10, y0 + e, s0, t0 + u, s0 + 20, t0 + v);
    }
    draw_pieces(0);
}

struct box_style { int type; float T, s0, t0, side, bottom, top; int title_col; float title_os; };
static const box_style box_styles[] = {
    {11, 100, 1, 358, 9, 14, 4, 36, 13},   {12, 100, 102, 358, 9, 14, 4, 39, 16},
    {13, 100, 203, 358, 9, 14, 4, 39, 16}, {14, 100, 304, 358, 9, 14, 4, 39, 16},
    {15, 100, 405, 358, 9, 14, 4, 42, 16}, {16, 68, 1, 289, 2, 2, 2, 39, 16},
    {17, 42, 70, 315, 8, 13, 2, 39, 16},   {18, 44, 440, 12, 6, 9, 4, 39, 16},
};

// A side of a box of length L from a tile T long, as the spans its tiles are drawn in:
// the borders and the middle tiles between them. The atlas paints a box's border middles
// and body flat along the side, so where the borders are whole texels (the tiles then
// sample only those) the middle tiles are one span sampling one texel across: the same
// pixels in a few quads.
struct box_span { float a, e, u, v; };
static void box_spans(float L, float T, std::vector<box_span>& out)
{
    out.clear();
    const float B = 0.4f * T, M = T - 2 * B;
    const bool merge = B == floorf(B);
    const int n = (int)((L - 2 * B) / M);
    bool in_run = false;
    for (int i = -1; i <= n + 1; i++) {
        float a, e, u, v;
        if (!bar_piece(i, n, L, B, T, CUT_KEEP_SCALE, &a, &e, &u, &v)) continue;
        const bool middle = merge && i != -1 && i != n + 1;
        if (middle && in_run) {
            out.back().e = e;
            continue;
        }
        if (middle) u = v = floorf(T / 2) + 0.5f;
        out.push_back({a, e, u, v});
        in_run = middle;
    }
}

void BTN_frame2(int type, float x, float y, float dx, float dy, const char* label0)
{
    char title[500];
    C_to_C(label0 ? label0 : "", title);
    const box_style* st = nullptr;
    for (const box_style& s : box_styles)
        if (s.type == type) st = &s;
    if (!st) {
        MACIBM_alert(0, "Bad BTN_frame2 call!", "", "", title, ALERT_FATAL);
        return;
    }
    const float tx = x + dx / 2 - OGL_str_dx(title) / 2;
    const float ty = y + dy - st->title_os;

    x -= st->side;
    const float width = dx + 2 * st->side;
    y -= st->bottom;
    const float height = dy + st->bottom + st->top;
    std::vector<box_span> sx, sy;   // the quad hook may draw a box of its own
    box_spans(width, st->T, sx);
    box_spans(height, st->T, sy);
    for (const box_span& px : sx)
        for (const box_span& py : sy)
            add_piece(0, x + px.a, y + py.a, x + px.e, y + py.e, st->s0 + px.u, st->t0 + py.u, st->s0 + px.v,
                      st->t0 + py.v);
    draw_pieces(0);
    OGL_string(st->title_col, tx, ty, title, 9999, 100);

    const int tw = mnw.top_win;
    if (type == 11 && tw != 0 && !(tw >= 996 && tw <= 999)) BTN_zap_boxes(0);
}

// ---- windows, sub-panels, close boxes and tabs ----

void BTN_fillwin(int bar, int fill_type)
{
    BTN_frame2(bar ? 11 : 12, 0, 0, mnw.win_dx, mnw.win_dy, mnw.win_name);
    if (fill_type == 1) BTN_frame1(1, mnw.win_dx / 2, mnw.win_dy - 50, mnw.win_dx, 0);
    else if (fill_type != 19) BTN_frame2(fill_type, 10, 10, mnw.win_dx - 20, mnw.win_dy - 40, "");
}

void BTN_subwin(float tab_dy, int win_type, float x, float y, float dx, float dy, const char* str,
                float* x2, float* y2)
{
    if (x < 0) x = 10;
    if (y < 0) y = 10;
    if (dx < 0) dx = mnw.win_dx - 10 - x;
    if (dy < 0) dy = mnw.win_dy - 28 - y - tab_dy;
    BTN_frame2(win_type, x, y, dx, dy, str);
    if (x2) *x2 = x + dx + 10;
    if (y2) *y2 = y + dy + 10;
}

void BTN_zap_boxes(int pressed)
{
    const float t = pressed ? 206 : 187;
    BTN_util_element(16, mnw.win_dy - 10, 129, t, 9, 9, 0);
    BTN_util_element(mnw.win_dx - 16, mnw.win_dy - 10, 129, t, 9, 9, 0);
}

int BTN_tab(int tab_this, int row, int* tab_variable, const char* label)
{
    const float x = 62.0f + 88.0f * tab_this, y = mnw.win_dy - 38.0f - 30.0f * row;
    char text[500];
    C_to_C(label ? label : "", text);
    BTN_rec_add(x - 50, y - 13, x + 40, y + 13, text);   // the box is 10 units shorter on the right than the image

    int acted = 0;
    if (mnw.mouse_clicked && btn_mouse_in(x - 50, y - 13, x + 40, y + 13) && tab_variable) {
        *tab_variable = tab_this;
        acted = 1;
    }
    const bool selected = tab_variable && *tab_variable == tab_this;
    BTN_util_element(x, y, 253, selected ? 499 : 472, 49, 13, 0);
    OGL_string(selected ? 37 : 38, x - 35, y - 4, text, 9999, 100);
    return acted;
}

// ---- the arrow bar of number fields ----

void BTN_util_draw_boxed_button(float x_center, float y_center, float dx_control, float box_os, int num_boxes)
{
    BTN_frame1(9, x_center, y_center, dx_control, 0);
    // The aircraft editor's panel screen uses the small arrows.
    bool small = false;
    if constexpr (APP_KIND == PROG_HULLWRIGHT) small = mnw.top_win == 602;
    for (int i = 0; i < num_boxes; i++) {
        const float ax = x_center + 10.0f * i - 5.0f * num_boxes + box_os + 5;
        if (small) {
            BTN_util_element(ax, y_center - 10, 148, 136, 7, 2, 0);
            BTN_util_element(ax, y_center + 11, 148, 145, 7, 2, 0);
        } else {
            BTN_util_element(ax, y_center - 13, 90, 187, 7, 9, 0);
            BTN_util_element(ax, y_center + 15, 90, 206, 7, 9, 0);
        }
    }
}
