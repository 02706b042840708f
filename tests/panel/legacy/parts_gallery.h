// Every legacy part on two 1024 x 768 screens: page 0 each needle at 0, 90 and -90
// degrees, the three solid tapes, odometers and roses 1-4; page 1 every handle picture of
// every entry. The gallery test looks at them and the benchmark times their drawing.
#pragma once
#include <algorithm>
#include <vector>

#include "panel/legacy/legacy.h"
#include "panel/legacy/sheet_parts.h"
#include "shell/HL_TYPES.h"

struct gallery_needle {
    int kind;
    float angle;
    float x, y;   // the pivot, window pixels
};

inline std::vector<gallery_needle> GALLERY_needles()
{
    std::vector<gallery_needle> out;
    static const float angles[3] = {0, 90, -90};
    for (int k = 0; k < OLD_NEEDLE_KINDS; k++)
        for (int a = 0; a < 3; a++) {
            const int cell = k * 3 + a;   // 207 needles, 23 to a row of 42-pixel cells
            out.push_back({k, angles[a], 50.0f + 42.0f * (float)(cell % 23), 480.0f + 32.0f * (float)(cell / 23)});
        }
    return out;
}

inline void GALLERY_handles();

inline void GALLERY_draw(int page)
{
    if (page == 1) {
        GALLERY_handles();
        return;
    }
    const float x0 = mnw.win_x, y0 = mnw.win_y;
    ins_size = 0.4f;   // the needles small enough to sit side by side
    for (const gallery_needle& n : GALLERY_needles()) {
        mnw.win_x = x0 + n.x, mnw.win_y = y0 + n.y;
        OLD_plot_INS_needle(0, 0, n.angle, n.kind);
    }
    ins_size = 1.0f;
    mnw.win_x = x0 + 20, mnw.win_y = y0 + 430;
    for (int v = 0; v <= 10; v++) OLD_plot_solid_tape(0, 9.0f * (float)v, 0, (float)v);
    OLD_plot_solid_tape(1, 140, 0, 45);
    OLD_plot_solid_tape(2, 240, 0, 45);
    OLD_plot_solid_tape_group(340, 0, 129.5f, 4);
    OLD_plot_solid_tape_group(400, 0, -3, 1);
    OLD_plot_solid_tape_group(440, 0, 99999.5f, 6);
    for (int kind = 1; kind <= 4; kind++) {
        mnw.win_x = x0 + 620 + 80.0f * (float)(kind - 1), mnw.win_y = y0 + 425;
        ins_size = kind >= 3 ? 0.25f : 0.5f;
        OLD_plot_DG(0, kind, 0);
    }
    ins_size = 1.0f;
    mnw.win_x = x0, mnw.win_y = y0;
}

inline void GALLERY_handles()
{
    const float x0 = mnw.win_x, y0 = mnw.win_y;
    // the handles flow left to right in rows as tall as their tallest picture
    float hx = 2, hy = 2, row_h = 0;
    for (int type = 0; type < 600; type++) {
        int lo, hi;
        if (!OLD_handle_states(type, &lo, &hi)) continue;
        ins_type = type;
        for (int st = lo; st <= hi; st++) {
            old_handle_struct h;
            if (!OLD_handle(type, st, &h)) continue;
            if (hx + 2 * h.ds > 1022) hx = 2, hy += row_h + 2, row_h = 0;
            mnw.win_x = x0 + hx + h.ds, mnw.win_y = y0 + hy + h.dt - h.shift;
            OLD_plot_INS_handle(0, 0, st);
            hx += 2 * h.ds + 2;
            row_h = std::max(row_h, 2 * h.dt);
        }
    }
    mnw.win_x = x0, mnw.win_y = y0;
}
