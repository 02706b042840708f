/*
 * Reads star lines from a mapped text file, sorts them into magnitude bands and hands each star's
 * position to the caller's sink. A band opens when the magnitude crosses its lower limit from one
 * record to the next, so the file must run from bright to faint. Each open is paired with one
 * close before the next list starts.
 */
#include "render/star_catalogue.h"

#include <cmath>
#include <string>

#include "render/sky.h"
#include "shell/mapped_file.h"

int STAR_read_catalogue(const unsigned char* MAP_add, int c, int c_max, const star_sink_struct& sink)
{
    static constexpr float thresholds[6] = {0.0f, 1.5f, 3.0f, 4.5f, 6.0f, 7.5f};
    bool opened[6] = {};
    bool open = false;
    int placed = 0;
    float prev = -999.9f;
    auto start = [&](int k) {
        if (open) sink.close(sink.user);
        open = false;
        if (opened[k]) return;   // a band out of order: its list exists already
        opened[k] = true;
        open = true;
        sink.open(k, sink.user);
    };
    while (c < c_max && TXT_MAP_continue(MAP_add, c, c_max)) {
        const int c_line = c;
        const float h = TXT_MAP_flt_scan(MAP_add, &c, c_max);
        const float d = TXT_MAP_flt_scan(MAP_add, &c, c_max);
        const float m = TXT_MAP_flt_scan(MAP_add, &c, c_max);
        TXT_MAP_str_scan_eoln(MAP_add, &c, c_max, nullptr);
        if (c <= c_line) break;   // nothing consumed: never loop in place

        const float ra = h * 360.0f / 24.0f * 0.017453292519943295f;
        const float dec = d * 0.017453292519943295f;
        if (prev < -999.0f) start(0);
        // A jump opens every band it crosses, leaving the skipped ones empty: 1.4 followed by 4.6
        // starts 1, 2 and 3, and the star lands in 3.
        for (int k = 1; k < 6; k++)
            if (prev < thresholds[k] && m >= thresholds[k]) start(k);
        if (ra > 6.2831853f) {
            if (open) sink.close(sink.user);
            open = false;
        } else if (open && std::isfinite(ra) && std::isfinite(dec)) {
            const float r = SKY_DIS_TO_SUN;
            sink.star(-r * sinf(ra) * cosf(dec), -r * cosf(ra) * cosf(dec), -r * sinf(dec), sink.user);
            placed++;
        }
        prev = m;
    }
    if (open) sink.close(sink.user);
    return placed;
}
