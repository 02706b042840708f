// Whole-frame pictures of the running simulator and their comparison, for the picture
// tests of the simulator's views.
#pragma once
#include <GL/gl.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "render/world_frame.h"
#include "shell/HL_TYPES.h"

struct frame_picture_struct {
    int w = 0, h = 0;
    std::vector<unsigned char> px;   // RGB, bottom row first
};

// The back buffer as the last frame left it.
inline frame_picture_struct FP_read_back()
{
    frame_picture_struct p;
    p.w = mnw.x_res_now;
    p.h = mnw.y_res_now;
    p.px.resize((size_t)p.w * p.h * 3);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, p.w, p.h, GL_RGB, GL_UNSIGNED_BYTE, p.px.data());
    return p;
}

// The frame drawn again now with the flight held still (no frame period), and its picture.
inline frame_picture_struct FP_still()
{
    const float prd = mnw.prd_FM;
    mnw.prd_FM = 0.0f;
    WORLD_scene_per_frame();
    mnw.prd_FM = prd;
    return FP_read_back();
}

// How far the pixel (x, y) of a is from the likest pixel of b at most a pixel away (the
// largest channel difference): an edge that moved by less than a pixel still matches.
inline int FP_nearest_difference(const frame_picture_struct& a, const frame_picture_struct& b, int x, int y)
{
    const unsigned char* p = &a.px[((size_t)y * a.w + x) * 3];
    int best = 256;
    for (int dy = -1; dy <= 1; dy++)
        for (int dx = -1; dx <= 1; dx++) {
            const int u = x + dx, v = y + dy;
            if (u < 0 || v < 0 || u >= b.w || v >= b.h) continue;
            const unsigned char* q = &b.px[((size_t)v * b.w + u) * 3];
            int d = 0;
            for (int k = 0; k < 3; k++) d = std::max(d, std::abs(p[k] - q[k]));
            best = std::min(best, d);
        }
    return best;
}
