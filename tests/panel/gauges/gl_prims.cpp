/*
 * Replays recorded call strings in order, keeping the bound texture, colour, texture coordinate
 * and modelview state as GL would, and copies that state into a primitive when a block begins.
 * Vertices join the open primitive until its end stores it; a block without an end is dropped.
 */
#include "tests/panel/gauges/gl_prims.h"

#include <GL/gl.h>
#include <cstdio>

std::vector<prim_struct> prims_of(const std::vector<std::string>& calls)
{
    std::vector<prim_struct> out;
    prim_struct cur{};
    struct xf { float rot, tx, ty; };
    std::vector<xf> stack;
    xf now{0, 0, 0};
    unsigned tex = 0;
    // The last st applies to each v2 after it, so two vertices after "st 0 1" both get 0, 1.
    float s = 0, t = 0, col[4] = {1, 1, 1, 1};
    bool open = false, modelview = true;
    for (const std::string& c : calls) {
        float a, b, d, e;
        unsigned u;
        int m;
        if (sscanf(c.c_str(), "bind %u", &u) == 1) tex = u;
        else if (sscanf(c.c_str(), "matrix_mode %x", &m) == 1) modelview = m == GL_MODELVIEW;
        else if (!modelview && (c == "push" || c == "pop" || c == "identity" || c.compare(0, 6, "rotate") == 0 ||
                                c.compare(0, 9, "translate") == 0)) continue;   // the projection's
        else if (c == "identity") now = {0, 0, 0};
        else if (c == "push") stack.push_back(now);
        else if (c == "pop") { if (!stack.empty()) now = stack.back(), stack.pop_back(); }
        else if (sscanf(c.c_str(), "translate %f %f %f", &a, &b, &d) == 3) now.tx += a, now.ty += b;
        else if (sscanf(c.c_str(), "rotate %f %f %f %f", &a, &b, &d, &e) == 4) now.rot += a;
        else if (sscanf(c.c_str(), "color4 %f %f %f %f", &a, &b, &d, &e) == 4) col[0] = a, col[1] = b, col[2] = d, col[3] = e;
        else if (sscanf(c.c_str(), "color3 %f %f %f", &a, &b, &d) == 3) col[0] = a, col[1] = b, col[2] = d, col[3] = 1;
        else if (sscanf(c.c_str(), "begin %x", &m) == 1) {
            cur = prim_struct{m, tex, now.rot, now.tx, now.ty, col[0], col[1], col[2], col[3], {}};
            open = true;
        } else if (sscanf(c.c_str(), "st %f %f", &a, &b) == 2) s = a, t = b;
        else if (sscanf(c.c_str(), "v2 %f %f", &a, &b) == 2) { if (open) cur.v.push_back({s, t, a, b}); }
        else if (c == "end" && open) out.push_back(cur), open = false;
    }
    return out;
}

