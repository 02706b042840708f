#include "tests/panel/gauges/instrument_draws.h"

#include <cmath>
#include <cstdio>

#include "panel/gauges/panel_prims.h"
#include "shell/HL_TYPES.h"

std::vector<overlay_rec> INS_overlays(const std::vector<std::string>& calls, int slot)
{
    std::vector<overlay_rec> out;
    int bound = -1;
    bool open = false, moved = false;
    overlay_rec o{};
    float s[4], vx[4], vy[4];
    int n = 0;
    for (const std::string& c : calls) {
        unsigned tex;
        float a, b, z, w;
        if (sscanf(c.c_str(), "bind %u", &tex) == 1) {
            bound = (int)tex;
        } else if (c == "push") {
            open = true;
            moved = false;
            n = 0;
            o = overlay_rec{};
        } else if (open && sscanf(c.c_str(), "translate %f %f %f", &a, &b, &z) == 3) {
            o.x = a - mnw.win_x;
            o.y = b - mnw.win_y;
            moved = true;
        } else if (open && sscanf(c.c_str(), "rotate %f %f %f %f", &a, &b, &z, &w) == 4) {
            o.ang = -a;
            o.rotated = true;
        } else if (open && sscanf(c.c_str(), "st %f %f", &a, &b) == 2) {
            if (n < 4) s[n] = a;
        } else if (open && sscanf(c.c_str(), "v2 %f %f", &a, &b) == 2) {
            if (n < 4) vx[n] = a, vy[n] = b;
            n++;
        } else if (open && c == "pop") {
            open = false;
            if (n < 4) continue;
            if (!moved) {
                o.x = (vx[0] + vx[2]) / 2 - mnw.win_x;
                o.y = (vy[0] + vy[2]) / 2 - mnw.win_y;
            }
            o.layer = 0;
            for (int L = 1; L <= 4; L++)
                if (bound == PAN_layer_tex(L, slot)) o.layer = L;
            const float ds = s[2] - s[0];
            o.frame = ds > 0 ? (int)lroundf(s[0] / ds) : 0;
            out.push_back(o);
        }
    }
    return out;
}

const overlay_rec* INS_find(const std::vector<overlay_rec>& v, int layer, int frame, int nth)
{
    for (const overlay_rec& o : v)
        if (o.layer == layer && o.frame == frame && nth-- == 0) return &o;
    return nullptr;
}
