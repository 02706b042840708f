// What a drawing call sends down the pipeline, read back through GL's feedback mode: every
// point, line and polygon vertex after the model-view, in the eye frame of a camera at the
// origin looking along -z (FB_begin sets the projection and an identity model-view).
#pragma once
#include <functional>
#include <vector>

struct fb_vertex { float x, y, z, r, g, b, a, s, t; };   // eye frame, m; colour; texture coordinates
struct fb_prim {
    int kind;                   // 1 point, 2 line, 3 polygon
    std::vector<fb_vertex> v;
};

std::vector<fb_prim> FB_capture(const std::function<void()>& draw);
// runs draw in feedback mode inside a 200 m wide orthographic box reaching 2,000 m ahead
// and behind; the model-view starts as the identity

float FB_half_width(const fb_prim& q);
// half the x extent of a polygon
