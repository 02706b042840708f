// The recorded GL calls of a stretch of panel drawing read back as primitives: each
// begin-end block with its mode, bound texture, the rotation and translation it was
// drawn under, its colour and its vertices.
#pragma once
#include <string>
#include <vector>

struct vert_struct {
    float s, t, x, y;
};
struct prim_struct {
    int mode;
    unsigned tex;
    float rot, tx, ty;   // degrees counter-clockwise, pixels
    float r, g, b, a;
    std::vector<vert_struct> v;
};

std::vector<prim_struct> prims_of(const std::vector<std::string>& calls);
