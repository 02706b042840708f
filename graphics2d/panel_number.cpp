// The panel number renderer: sign cell, zero-padded digits, the decimal point and the
// power-of-ten form, each glyph through the panel glyph routine.
#include "graphics2d/panel_number.h"

#include <GL/gl.h>
#include <cmath>

#include "graphics2d/im_draw.h"
#include "graphics2d/panel_font.h"
#include "shell/HL_TYPES.h"
#include "shell/gl_state.h"
#include "shell/in_line.h"
#include "shell/text_helpers.h"

// The digit advance of a font before scaling, and its texture; 0 and -1 for an unknown font.
static float digit_pitch(int charset, int* tex)
{
    *tex = OLD_font_texture(charset);
    if (*tex < 0) return 0.0f;
    if (charset == 103) return 14.0f;
    if (charset == 118) return 12.0f;
    return 6.0f;
}

// The five cells of the power-of-ten form; digits and exponent as given ('-' for none).
static void exponent_form(float x, float y, float pitch, const char digits[3], char exponent, int charset)
{
    const float pen = x - pitch;
    OLD_OGL_char(pen + 1.5f * pitch + 2.0f, y - 1.0f, '.', charset);
    for (int i = 0; i < 3; i++) OLD_OGL_char(x + (float)i * pitch, y, digits[i], charset);
    OLD_OGL_char(x + 3.0f * pitch, y, 'x', charset);
    OLD_OGL_char(x + 4.0f * pitch, y, exponent, charset);
}

void OLD_OGL_number(int color, float x_in, float y_in, float input, int dig, int dec, int sign, int charset)
{
    const float x = (float)intround(x_in + mnw.win_x);
    const float y = (float)(intround(y_in + mnw.win_y) - 2);
    OGL_setstate(1, 1, 3, 5, 9, 11);
    OGL_setcolorINDEX(color, 1.0f);
    int tex;
    const float pitch = digit_pitch(charset, &tex) * ins_size;
    if (tex >= 0) OGL_bind(tex, 0);
    IM_begin_quads();

    const bool neg = input < 0.0f;
    input = std::fabs(input);
    const float fnum = input * std::pow(10.0f, (float)dec);

    static const float limits[9] = {9, 99, 999, 9999, 99999, 999999, 9999999, 100000000, 1000000000};
    int dig_req = 1;
    for (float lim : limits)
        if (fnum > lim) dig_req++;

    // No digits to show (an infinite or NaN value, or a finite one whose scaled value
    // overflows where it would fit): the power-of-ten form in dashes, a minus for minus
    // infinity. Otherwise the digit loops below would never end or cast a NaN.
    if (!std::isfinite(input) || (dig_req <= dig && !std::isfinite(fnum))) {
        if (sign) OLD_OGL_char(x - pitch + 1.0f, y, (neg && !std::isnan(input)) ? '-' : ' ', charset);
        const char dashes[3] = {'-', '-', '-'};
        exponent_form(x, y, pitch, dashes, '-', charset);
        IM_end();
        return;
    }

    if (sign) OLD_OGL_char(x - pitch + 1.0f, y, (neg && fnum > 0.1f) ? '-' : ' ', charset);

    if (dig_req > dig) {
        float v = input;
        int exponent = 2;
        while (v >= 999.0f) {
            v /= 10.0f;
            exponent++;
        }
        const int mantissa = intround(v);
        const char digits[3] = {(char)('0' + mantissa / 100 % 10), (char)('0' + mantissa / 10 % 10),
                                (char)('0' + mantissa % 10)};
        exponent_form(x, y, pitch, digits, int_to_char(exponent), charset);
        IM_end();
        return;
    }

    const double inum = (double)fnum + 0.5;
    float pen = x - pitch;
    for (int k = 0; k <= 10; k++) {
        if (k <= 9 && dec == 10 - k) OLD_OGL_char(pen + 1.5f * pitch, y - 1.0f, '.', charset);
        if (dig >= 11 - k) {
            pen += pitch;
            const int d = (int)std::fmod(std::floor(inum / std::pow(10.0, 10 - k)), 10.0);
            OLD_OGL_char(pen, y, int_to_char(d), charset);
        }
    }
    IM_end();
}
