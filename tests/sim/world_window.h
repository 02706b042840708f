// The window as the pilot sees it and the world's matrices behind it, for the flown
// picture tests: a stand-in for the plug-in manager's drawing hook keeps the matrices of
// the terrain's phase of each dome render (the last one's stay) and refuses no phase.
#pragma once
#include <cstddef>
#include <vector>

int WINDOW_keep_matrices(int phase);   // for svp.drawing
int WINDOW_refuse_none(int phase);     // for svp.can_refuse

bool WINDOW_project(const double* q, double* x, double* y);
bool WINDOW_project(const float* q, double* x, double* y);
// the window position of local point q through the kept matrices; false behind the eye

struct window_picture_struct {
    int w = 0, h = 0;
    std::vector<unsigned char> px;   // RGB, the bottom row first
    const unsigned char* at(int x, int y) const { return &px[((size_t)y * w + x) * 3]; }
};
window_picture_struct WINDOW_read();
// the back buffer as the last frame left it, the whole window
