// The interface font: strings and numbers in numbered charsets of glyph cells:
// 100 proportional, 101 and 102 fixed pitch 6 and 10 (the same cells), all on the
// interface atlas (texture 468); 103 Korean two-byte codes on the Korean sheet (469).
// Text origins snap to whole pixels and the glyphs start 2 pixels below the given y.
#pragma once
#include <GL/gl.h>

#include "graphics2d/im_draw.h"
#include "shell/language.h"
#include "shell/shared_records.h"

int OGL_strtex(int charset, int color, float* s1_pix, float* t1_pix, float* ds_pix, float* dt_pix);
// prepares drawing in charset: state (1, 1, 3, 5, 9, 11), colour, the charset's texture on
// unit 0; writes the cell origin and size in pixels and returns the pitch (0: proportional).
// A charset other than 100..103 is a fatal alert.

float chr_dx(char n);
// advance width of character n in the proportional font, in pixels (0 for no glyph)

constexpr int KOREAN_INSET_PITCH = 13;   // pixels a Korean pair in Latin text advances: its cell's width

inline bool OGL_pair_at(const char* s)
// whether s starts a Korean glyph pair inside Latin text: only in Korean, whose text
// table keeps the font's own characters as bytes and writes every other character as
// a byte pair that starts below the blank (never a tab or a line end). A pair cut by
// the terminator is none.
{
    const unsigned char c = (unsigned char)s[0];
    return mnw.lang == LANG_KOREAN && c >= 1 && c < 32 && c != '\t' && c != '\n' && c != '\r' && s[1] != 0;
}

inline float OGL_str_dx(const char* s)
// advance width of the zero-terminated s in the proportional font, in pixels; a Korean
// pair advances KOREAN_INSET_PITCH
{
    float w = 0;
    while (*s) {
        if (OGL_pair_at(s)) {
            w += KOREAN_INSET_PITCH;
            s += 2;
        } else {
            w += chr_dx(*s++);
        }
    }
    return w;
}

int OGL_cell_of_char(int n);
// the glyph cell 0..90 of a character in charsets 100..102, -1 for a character without one

inline void OGL_glyph_quad(float s, float t, float ds, float dt, float x, float y, float w, float h)
// inside an open GL_QUADS batch: texture cell (s, t, ds, dt) onto the window box at
// (x, y) of w by h, counter-clockwise from the lower left
{
    IM_texcoord2f(s, t);
    IM_vertex2f(x, y);
    IM_texcoord2f(s, t + dt);
    IM_vertex2f(x, y + h);
    IM_texcoord2f(s + ds, t + dt);
    IM_vertex2f(x + w, y + h);
    IM_texcoord2f(s + ds, t);
    IM_vertex2f(x + w, y);
}

inline void OGL_char(float x, float y, float s_pix, float t_pix, float ds_pix, float dt_pix, int n, int charset)
// inside an open GL_QUADS batch: the quad of glyph n (a character, or for charset 103 a
// two-byte code) with its lower-left corner at window position (x, y); a character
// without a cell emits nothing. Quads grow by ins_size above 1, the texture cell never.
{
    const int cell = charset == 103 ? n : OGL_cell_of_char(n);
    if (cell < 0) return;
    const int per_row = charset == 103 ? 40 : 21;
    const float s = (s_pix + (cell % per_row) * ds_pix) / 512.0f;
    const float t = (t_pix + (cell / per_row) * dt_pix) / 512.0f;
    const float ds = ds_pix / 512.0f, dt = dt_pix / 512.0f;
    float w = ds_pix, h = dt_pix;
    if (ins_size > 1.0f) {
        w *= ins_size;
        h *= ins_size;
    }
    OGL_glyph_quad(s, t, ds, dt, x, y, w, h);
}

void OGL_string(int color, float x, float y, const char* input, float dx, int charset);
// draws the zero-terminated input from (x, y) relative to the window origin, wrapping at
// width dx unless dx is 9999 or more; line step 10 pixels. Charset 103 text is byte pairs;
// a terminator in either byte of a pair ends it. Text in charsets 100..102 may mix in
// Korean pairs (OGL_pair_at): each is drawn from the Korean sheet's cell as in 103 but
// advances KOREAN_INSET_PITCH, and a wrap never breaks inside one.

typedef void (*ogl_text_hook_fn)(int color, float x, float y, const char* text, int charset);
void OGL_set_text_hook(ogl_text_hook_fn hook);
// every string and number drawn from now on is also handed to hook with the position
// given (relative to the window origin), a number as its value printed with its
// decimals; for tests that read what was written where. nullptr ends it.

void gray_string(int color, float x, float y, const char* cs);
// cs in charset 100 centred on x over a half-transparent black box

void OGL_number(int color, float x, float y, float input, int dig, int dec, int charset);
// a field of dig (1..11) zero-padded digit cells with dec decimals, a decimal point and
// thousands commas between the cells, a minus sign left of the field, and the form
// d.dd x e when the value needs more cells. Infinite and NaN values draw "-.-- x -".
// Only the fixed-pitch charsets 101 and 102: any other is a fatal alert.
