// The panel fonts: font specs, cell maps, the proportional table of font 100, the glyph
// quad and strings with wrapping.
#include "graphics2d/panel_font.h"

#include <GL/gl.h>
#include <cstring>

#include "graphics2d/font.h"
#include "graphics2d/im_draw.h"
#include "shell/HL_TYPES.h"
#include "shell/alert.h"
#include "shell/gl_state.h"
#include "shell/in_line.h"

int near_tex() { return (ren.cockpit_lite_on && mnw.tex_res >= 2) ? 471 : 470; }
int lin_tex() { return (ren.cockpit_lite_on && mnw.tex_res >= 2) ? 473 : 472; }

// ---- font specs ----

enum layout_kind { L_PROPORTIONAL, L_GENERAL, L_DIGITS_112, L_DIGITS_115, L_DIGITS_116, L_KOREAN };

struct panel_font_spec { float s, t; layout_kind layout; float ds, dt; int per_row; };

static const panel_font_spec* spec_of(int charset)
{
    static const panel_font_spec p100 = {0, 0, L_PROPORTIONAL, 0, 10, 0};
    static const panel_font_spec p101 = {381, 0, L_GENERAL, 6, 11, 21};
    static const panel_font_spec p103 = {0, 0, L_KOREAN, 13, 13, 40};
    static const panel_font_spec legacy[10] = {
        {1, 450, L_GENERAL, 6, 11, 21},       // 109
        {1, 387, L_GENERAL, 6, 11, 21},       // 110
        {1, 324, L_GENERAL, 6, 11, 21},       // 111
        {1, 178, L_DIGITS_112, 6, 11, 21},    // 112
        {1, 158, L_DIGITS_112, 6, 11, 21},    // 113
        {1, 261, L_GENERAL, 6, 11, 21},       // 114
        {1, 138, L_DIGITS_115, 6, 11, 21},    // 115
        {25.5f, 148, L_DIGITS_116, 6, 11, 21},// 116
        {25.5f, 130, L_DIGITS_116, 6, 11, 21},// 117
        {0, 0, L_GENERAL, 12, 22, 21},        // 118
    };
    if (charset == 100) return &p100;
    if (charset == 101) return &p101;
    if (charset == 103) return &p103;
    if (charset >= 109 && charset <= 118) return &legacy[charset - 109];
    return nullptr;
}

// ---- cell maps: the cell of character n, -1 for a character the map does not list ----
// The general map is the interface charsets' own (OGL_cell_of_char).

static int digit_cell(int n, const char* after_digits)
{
    if (n >= '0' && n <= '9') return n - '0';
    if (n <= 0 || n > 255) return -1;
    const char* p = strchr(after_digits, n);
    return p ? 10 + (int)(p - after_digits) : -1;
}

// ---- the proportional table of font 100: (s, t, width) per byte; t < 0 for none ----

struct prop_rect { short s, t, w; };

static const prop_rect* prop_table()
{
    struct entry { unsigned char c; short s, w; };
    struct row { short t; entry e[21]; };
    static const row rows[5] = {
        {0, {{' ', 0, 4}, {'0', 5, 6}, {'1', 11, 6}, {'2', 17, 6}, {'3', 23, 6}, {'4', 29, 6}, {'5', 35, 6},
             {'6', 41, 6}, {'7', 47, 6}, {'8', 53, 6}, {'9', 59, 6}, {'A', 65, 7}, {'a', 72, 6}, {'B', 78, 6},
             {'b', 84, 6}, {'C', 90, 7}, {'c', 97, 5}, {'D', 102, 7}, {'d', 109, 6}, {'E', 115, 5}, {'e', 120, 6}}},
        {11, {{'F', 0, 5}, {'f', 5, 4}, {'G', 10, 7}, {'g', 17, 6}, {'H', 23, 7}, {'h', 30, 6}, {'I', 36, 3},
              {'i', 39, 3}, {'J', 42, 5}, {'j', 47, 5}, {'K', 52, 6}, {'k', 58, 5}, {'L', 63, 5}, {'l', 68, 3},
              {'M', 71, 8}, {'m', 79, 9}, {'N', 88, 7}, {'n', 95, 6}, {'O', 101, 8}, {'o', 109, 6}, {'P', 115, 6}}},
        {22, {{'p', 0, 6}, {'Q', 6, 8}, {'q', 14, 6}, {'R', 20, 6}, {'r', 26, 4}, {'S', 30, 5}, {'s', 35, 5},
              {'T', 40, 7}, {'t', 47, 4}, {'U', 51, 7}, {'u', 58, 6}, {'V', 64, 7}, {'v', 71, 6}, {'W', 77, 9},
              {'w', 86, 8}, {'X', 94, 7}, {'x', 101, 6}, {'Y', 107, 7}, {'y', 114, 6}, {'Z', 120, 6}, {'z', 126, 6}}},
        {33, {{'!', 0, 3}, {'@', 3, 9}, {'#', 12, 8}, {'$', 20, 5}, {'%', 25, 8}, {'^', 33, 6}, {'&', 39, 8},
              {'*', 47, 4}, {'(', 51, 4}, {')', 55, 4}, {'-', 59, 6}, {'_', 65, 6}, {'+', 71, 6}, {'=', 77, 6},
              {'[', 83, 4}, {']', 87, 4}, {'|', 91, 4}, {'\\', 95, 6}, {'\'', 101, 3}, {':', 104, 3}, {';', 107, 3}}},
        // the last row ends on the Mac OS Roman accented letters and the degree sign
        {44, {{'<', 0, 7}, {'.', 7, 3}, {'>', 10, 7}, {',', 17, 3}, {'?', 20, 5}, {'/', 25, 5}, {'`', 30, 3},
              {161, 33, 4}, {136, 37, 6}, {138, 43, 6}, {139, 49, 6}, {141, 55, 5}, {143, 60, 6}, {142, 66, 6},
              {147, 72, 3}, {152, 75, 6}, {154, 81, 6}, {157, 87, 6}, {159, 93, 6}, {150, 99, 6}, {167, 105, 7}}},
    };
    static prop_rect table[256];
    static bool built = false;
    if (!built) {
        for (prop_rect& r : table) r = {0, -1, 4};
        for (const row& r : rows)
            for (const entry& e : r.e) table[e.c] = {e.s, r.t, e.w};
        built = true;
    }
    return table;
}

int OLD_glyph_rect(int charset, int n, float* s_pix, float* t_pix, float* ds_pix, float* dt_pix)
{
    const panel_font_spec* f = spec_of(charset);
    if (!f) return -1;
    float s = f->s, t = f->t, ds = f->ds, dt = f->dt;
    int listed = 0;
    if (f->layout == L_PROPORTIONAL) {
        const prop_rect& r = prop_table()[n & 0xFF];
        listed = n >= 0 && n <= 255 && r.t >= 0;
        if (listed) {
            s += r.s;
            t += r.t;
        }
        ds = listed ? r.w : 4;
    } else {
        int cell = -1;
        switch (f->layout) {
        case L_GENERAL: cell = OGL_cell_of_char(n); break;
        case L_DIGITS_112: cell = digit_cell(n, "._- :"); break;
        case L_DIGITS_115: cell = digit_cell(n, ":CF-"); break;
        case L_DIGITS_116: cell = digit_cell(n, "."); break;
        default: cell = n >= 0 ? n : -1; break;   // Korean: the code is the cell
        }
        listed = cell >= 0;
        if (!listed) cell = 0;
        s += (float)(cell % f->per_row) * ds;
        t += (float)(cell / f->per_row) * dt;
    }
    *s_pix = s;
    *t_pix = t;
    *ds_pix = ds;
    *dt_pix = dt;
    return listed;
}

int OLD_OGL_char(float x, float y, int n, int charset)
{
    float s_pix, t_pix, ds_pix, dt_pix;
    if (OLD_glyph_rect(charset, n, &s_pix, &t_pix, &ds_pix, &dt_pix) < 0) {
        MACIBM_alert(0, "Asked for a font that does not set it's specs!", "", "", "", ALERT_FATAL);
        return 0;
    }
    if (charset == 116) x -= 1.0f;
    if (charset == 117) x += 1.0f;
    const float k = 1.0f / 512.0f;
    const float s = s_pix * k, t = t_pix * k, ds = ds_pix * k, dt = dt_pix * k;
    if (ins_size > 1.0f) {
        ds_pix *= ins_size;
        dt_pix *= ins_size;
    }
    OGL_glyph_quad(s, t, ds, dt, x, y, ds_pix, dt_pix);
    return charset == 101 ? 6 : (int)ds_pix;
}

// ---- strings ----

int OLD_font_texture(int charset)
{
    if (charset == 100 || charset == 101) return PANEL_FONT_TEX;
    if (charset == 103) return 469;
    if ((charset >= 109 && charset <= 115) || charset == 118) return near_tex();
    if (charset == 116 || charset == 117) return lin_tex();
    return -1;
}

static bool ends_word(char c) { return c == ' ' || c == '-' || c == '/' || c == ':' || c == 0; }

void OLD_OGL_string(int color, float x_in, float y_in, const char* input, float dx, int charset)
{
    float x = (float)intround(x_in + mnw.win_x);
    float y = (float)(intround(y_in + mnw.win_y) - 2);
    OGL_setstate(1, 1, 3, 5, 9, 11);
    OGL_setcolorINDEX(color, 1.0f);
    const int tex = OLD_font_texture(charset);
    if (tex >= 0) OGL_bind(tex, 0);

    const bool korean = charset == 103;
    const bool wrap = dx < 9999.0f;
    const float line_start = x;
    IM_begin_quads();
    for (int p = 0; input[p] != 0;) {
        // a pair needs both bytes: a lone last byte ends the text, nothing past it is read
        if (korean && input[p + 1] == 0) break;
        if (input[p] != '\n') {
            const int n = korean ? ((unsigned char)input[p] - 1) * 127 + ((unsigned char)input[p + 1] - 1)
                                 : (unsigned char)input[p];
            x += (float)OLD_OGL_char(x, y, n, charset);
        }
        p += korean ? 2 : 1;
        if (!wrap) continue;
        int word = 0;
        while (!ends_word(input[p + word])) word++;
        const float word_end = x + 10.0f * (float)word;
        if (ends_word(input[p - 1]) && line_start + dx < word_end) {
            x = line_start;
            y -= 10.0f;
        }
        if (input[p] == '\n') {
            x = line_start;
            y -= 10.0f;
        }
    }
    IM_end();
}
