// The interface font: charsets, proportional widths, strings with wrapping, and numbers.
#include "graphics2d/font.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "graphics2d/draw2d.h"
#include "graphics2d/im_draw.h"
#include "shell/HL_TYPES.h"
#include "shell/alert.h"
#include "shell/gl_state.h"
#include "shell/in_line.h"
#include "shell/text_helpers.h"

// ---- charsets and glyph cells ----

struct charset_spec { int tex; float s, t, ds, dt; int pitch; };

static const charset_spec* charset_of(int charset)
{
    static const charset_spec specs[4] = {
        {468, 0, 0, 8, 11, 0},      // 100 proportional
        {468, 168, 0, 8, 11, 6},    // 101 fixed pitch 6
        {468, 168, 0, 8, 11, 10},   // 102 the same cells at pitch 10
        {469, 0, 0, 13, 13, 15},    // 103 Korean two-byte codes
    };
    if (charset < 100 || charset > 103) return nullptr;
    return &specs[charset - 100];
}

int OGL_cell_of_char(int n)
{
    static const char punct[] = "!@#$%^&*()-_+=[]|\\':;<.>,?/`";   // cells 63..90
    if (n == ' ') return 0;
    if (n >= '0' && n <= '9') return 1 + n - '0';
    if (n >= 'A' && n <= 'Z') return 11 + 2 * (n - 'A');
    if (n >= 'a' && n <= 'z') return 12 + 2 * (n - 'a');
    if (n <= 0 || n > 124) return -1;
    const char* p = strchr(punct, n);
    return p ? 63 + (int)(p - punct) : -1;
}

float chr_dx(char c)
{
    // Asked for every glyph of every frame: the width rules run once, into a table.
    static const std::array<float, 256> width = [] {
        static const char* const by_width[10] = {
            "\"{",                              // 0
            "",                                 // 1
            ",.",                               // 2
            "!':;`Iil",                         // 3
            " ()*[]|frt",                       // 4
            "$/?EFJLScjks",                     // 5
            "+-=\\^_BKPRZabdeghnopquvxyz",      // 6
            "<>ACDGHNTUVXY",                    // 7
            "#%&OQmw",                          // 8
            "@MW",                              // 9
        };
        std::array<float, 256> t{};
        for (int n = 32; n <= 124; n++) {
            if (n >= '0' && n <= '9') {
                t[n] = 6;
                continue;
            }
            for (int w = 0; w < 10; w++)
                if (strchr(by_width[w], n)) {
                    t[n] = (float)w;
                    break;
                }
        }
        return t;
    }();
    return width[(unsigned char)c];
}

int OGL_strtex(int charset, int color, float* s1_pix, float* t1_pix, float* ds_pix, float* dt_pix)
{
    const charset_spec* c = charset_of(charset);
    if (!c) {
        MACIBM_alert(0, "String proc with bad charset!", "", "", "", ALERT_FATAL);
        return 0;
    }
    OGL_setstate(1, 1, 3, 5, 9, 11);
    OGL_setcolorINDEX(color, 1.0f);
    OGL_bind(c->tex, 0);
    *s1_pix = c->s;
    *t1_pix = c->t;
    *ds_pix = c->ds;
    *dt_pix = c->dt;
    return c->pitch;
}

// ---- strings ----

static ogl_text_hook_fn text_hook;   // set by tests only
void OGL_set_text_hook(ogl_text_hook_fn hook) { text_hook = hook; }

static bool word_break(char c) { return c == ' ' || c == '-' || c == '/' || c == ':'; }

// The Korean sheet's cells (charset 103) for pairs inside Latin text.
static const charset_spec& korean_cells() { return *charset_of(103); }

void OGL_string(int color, float x_in, float y_in, const char* input, float dx, int charset)
{
    if (text_hook) text_hook(color, x_in, y_in, input, charset);
    float s1, t1, ds, dt;
    const int pitch = OGL_strtex(charset, color, &s1, &t1, &ds, &dt);
    const bool korean = charset == 103;
    const bool mixed = charset >= 100 && charset <= 102 && mnw.lang == LANG_KOREAN;
    const charset_spec& kc = korean_cells();
    float x = (float)intround(x_in + mnw.win_x);
    float y = (float)(intround(y_in + mnw.win_y) - 2);
    const float margin = x;
    const bool wrap = dx < 9999.0f;
    // Mixed text is one batch per run of one sheet: a pair after a character (or the
    // reverse) closes the batch and binds the other sheet. Others never switch.
    int bound = 468;

    IM_begin(GL_QUADS);
    for (int p = 0; input[p] != 0;) {
        // A pair cut by the terminator ends the text: never read past it.
        if (korean && input[p + 1] == 0) break;
        const bool inset = mixed && OGL_pair_at(input + p);   // a Korean pair inside Latin text
        const char c = input[p];
        if (inset) {
            if (bound != kc.tex) {
                IM_end();
                OGL_bind(bound = kc.tex, 0);
                IM_begin(GL_QUADS);
            }
            const int n = ((unsigned char)input[p] - 1) * 127 + ((unsigned char)input[p + 1] - 1);
            OGL_char(x, y, kc.s, kc.t, kc.ds, kc.dt, n, 103);
            x += KOREAN_INSET_PITCH;
        } else if (c != '\r' && c != '\n' && c != '\t') {
            if (mixed && bound != 468) {
                IM_end();
                OGL_bind(bound = 468, 0);
                IM_begin(GL_QUADS);
            }
            const int n = korean ? ((unsigned char)input[p] - 1) * 127 + ((unsigned char)input[p + 1] - 1)
                                 : (unsigned char)c;
            OGL_char(x, y, s1, t1, ds, dt, n, charset);
            x += pitch ? (float)pitch : chr_dx(c);
        }
        p += korean || inset ? 2 : 1;
        // The second byte of an inset pair is no word break.
        if (wrap && !inset && word_break(input[p - 1])) {
            float end = x;
            for (int q = p; input[q] != 0 && !word_break(input[q]);) {
                const bool qp = mixed && OGL_pair_at(input + q);
                end += qp ? 12.0f : 6.0f;   // 6 pixels a byte, as for every charset
                q += qp ? 2 : 1;
            }
            if (margin + dx < end) {
                x = margin;
                y -= 10.0f;
            }
        }
        if (input[p] == '\n') {
            x = margin;
            y -= 10.0f;
        }
    }
    IM_end();
    if (mixed && bound != 468) OGL_bind(468, 0);   // the charset's texture stays in force
}

void gray_string(int color, float x, float y, const char* cs)
{
    const float h = OGL_str_dx(cs) * 0.5f;
    OGL_grayrect(x - h - 2, y - 2, x + h + 2, y + 8, 0.5f);
    OGL_string(color, x - h, y, cs, 9999, 100);
}

// ---- numbers ----

void OGL_number(int color, float x, float y_in, float input, int dig, int dec, int charset)
{
    if (charset != 101 && charset != 102) {
        MACIBM_alert(0, "Numbers must be mono-spaced!",
                     "This is because we increment by a constant step size for each digit.", "", "", ALERT_FATAL);
        return;
    }
    if (text_hook) {
        char b[64];
        snprintf(b, sizeof b, "%.*f", dec < 0 ? 0 : dec > 9 ? 9 : dec, (double)input);
        text_hook(color, x, y_in, b, charset);
    }
    float s1, t1, ds, dt;
    const float pitch = (float)OGL_strtex(charset, color, &s1, &t1, &ds, &dt);
    // The digits' ink is five columns wide: a pitch of 6 leaves one between them, too
    // little for a point, so the cells after one move on by this much. A pitch of 10
    // leaves the point room of its own between the cells.
    const float room = pitch < 10.0f ? 4.0f : 0.0f;
    const float x0 = (float)intround(x + mnw.win_x);
    const float y = (float)(intround(y_in + mnw.win_y) - 2);
    auto glyph = [&](float gx, float gy, char c) { OGL_char(gx, gy, s1, t1, ds, dt, (unsigned char)c, charset); };

    IM_begin(GL_QUADS);
    const bool neg = input < 0.0f;
    const float mag = fabsf(input);
    const float fnum = powf(10.0f, (float)dec) * mag;

    int dig_req = 1;
    const float steps[9] = {9, 99, 999, 9999, 99999, 999999, 9999999, 100000000, 1000000000};
    for (float s : steps)
        if (fnum > s) dig_req++;

    if (neg && (double)fnum > 0.1) glyph(x0 - pitch + 1, y, '-');

    // Cell k of a field whose first `whole` cells come before its point.
    const auto cell_x = [&](int k, int whole) { return x0 + k * pitch + (k >= whole ? room : 0.0f); };
    if (!std::isfinite(input)) {
        // Infinite and NaN have no digits: a fixed pattern in the exponent form's cells.
        glyph(x0 + 0.5f * pitch + 2, y - 1, '.');
        for (int k = 0; k < 3; k++) glyph(cell_x(k, 1), y, '-');
        glyph(cell_x(3, 1), y, 'x');
        glyph(cell_x(4, 1), y, '-');
    } else if (dig_req > dig) {
        int exponent = 2;
        float m = mag;
        while (m >= 999.0f) {   // ends: a finite float has at most 39 decimal digits
            m /= 10.0f;
            exponent++;
        }
        const int mantissa = intround(m);
        glyph(x0 + 0.5f * pitch + 2, y - 1, '.');
        glyph(cell_x(0, 1), y, int_to_char(mantissa / 100 % 10));
        glyph(cell_x(1, 1), y, int_to_char(mantissa / 10 % 10));
        glyph(cell_x(2, 1), y, int_to_char(mantissa % 10));
        glyph(cell_x(3, 1), y, 'x');
        glyph(cell_x(4, 1), y, int_to_char(exponent));
    } else {
        const double inum = (double)fnum + 0.5;   // truncation then gives the nearest whole number
        const int whole = dig - dec;
        // Halfway between the last whole digit's ink and the first decimal's.
        if (dec > 0) glyph(x0 + (whole - 0.5f) * pitch + 0.5f * room, y, '.');
        if (whole >= 4) glyph(x0 + (whole - 3.5f) * pitch, y, ',');
        if (whole >= 7) glyph(x0 + (whole - 6.5f) * pitch, y, ',');
        if (whole >= 10) glyph(x0 + (whole - 9.5f) * pitch, y, ',');
        int cell = 0;
        for (int k = 11; k >= 1; k--) {
            if (k > dig) continue;
            const double q = floor(inum / pow(10.0, k - 1));
            // A quotient beyond 32 bits shows '0', as a 32-bit cut would.
            const int d = q < 2147483648.0 ? (int)((long long)q % 10) : 0;
            glyph(cell_x(cell++, whole), y, int_to_char(d));
        }
    }
    IM_end();
}
