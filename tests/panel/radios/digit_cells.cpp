#include "tests/panel/radios/digit_cells.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "panel/gauges/panel_prims.h"
#include "shell/HL_TYPES.h"

std::vector<readout_rec> RAD_readouts(const std::vector<std::string>& calls, int slot, float ox, float oy)
{
    static const char cells[] = "0123456789._-: |";
    const int tex = PAN_layer_tex(4, slot);
    const float ds = ren.tex_dx_vis[tex] / ren.tex_dx_tot[tex] / 16.0f;
    const float cw = ren.tex_dx_vis[tex] / 16.0f;
    // every cell of the slot's digit texture, by its row of the window and its left edge
    std::map<long, std::map<long, char>> rows;
    bool mine = false, open = false;
    int n = 0;
    float s = 0;
    for (const std::string& c : calls) {
        unsigned u;
        float a, b;
        if (sscanf(c.c_str(), "bind %u", &u) == 1) mine = (int)u == tex;
        else if (c.rfind("begin", 0) == 0) open = mine, n = 0;
        else if (c == "end") open = false;
        else if (open && sscanf(c.c_str(), "st %f %f", &a, &b) == 2) s = a;
        else if (open && sscanf(c.c_str(), "v2 %f %f", &a, &b) == 2 && n++ % 4 == 0) {
            const char ch = cells[std::clamp((int)lroundf(s / ds), 0, 15)];
            char& at = rows[lroundf(b + 6.0f)][lroundf(a)];
            if (at == 0 || at == ' ') at = ch;
        }
    }
    std::vector<readout_rec> out;
    for (auto& [y, line] : rows) {
        readout_rec r{slot, 0, 0, ""};
        long last = 0;
        for (auto& [x, ch] : line) {
            if (!r.text.empty() && std::fabs((float)(x - last) - cw) > 1.5f) {
                out.push_back(r);
                r.text.clear();
            }
            if (r.text.empty()) r.x = (float)x - ox, r.y = (float)y - oy;
            r.text += ch;
            last = x;
        }
        if (!r.text.empty()) out.push_back(r);
    }
    return out;
}

