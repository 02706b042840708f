#include "panel/gauges/ecam_row.h"

#include <cmath>
#include <cstring>

#include "panel/glass/panel_text.h"
#include "shell/in_line.h"
#include "shell/text_helpers.h"

float CC_ecam_value_x(float x, const char* label, int dig)
{
    const size_t n = label ? strlen(label) : 0;
    return x + 6.0f * (float)n + 6.0f + 6.0f * (float)(4 - intlim(dig, 0, 6));
}

void CC_ecam_digits(float val, int dig, int dec, char text[16])
{
    dig = intlim(dig, 0, 6);
    // Scaled in float as the callers' values are, then held so the conversion is defined.
    static const float pow10[10] = {1, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f, 1e8f, 1e9f};
    const int e = intlim(dec, -9, 9);
    float scaled = std::isfinite(val) ? (e >= 0 ? val * pow10[e] : val / pow10[-e]) : 0.0f;
    if (!std::isfinite(scaled)) scaled = 0.0f;
    const int n = (int)fltlim(scaled, -999999.0f, 999999.0f);
    static const int tens[6] = {1, 10, 100, 1000, 10000, 100000};
    int len = 0;
    for (int p = 5; p >= 0; p--) {
        if (dig >= p + 1) text[len++] = int_to_char((n / tens[p]) % 10);
        if (p >= 1 && p <= 3 && dec == p) text[len++] = '.';
    }
    text[len] = 0;
}

void plot_CC_ecam(float x, float y, const char* label, float val, int dig, int dec)
{
    if (!label) label = "";
    TEXT_plot_string(x, y, label, 0);
    char text[16];
    CC_ecam_digits(val, dig, dec, text);
    TEXT_plot_string(CC_ecam_value_x(x, label, dig), y, text, 0);
}
