// The panel as drawn into the window, for tests that read instruments from pixels: one
// drawing pass of chosen slots over black, and the window box of a slot's base image.
#pragma once
#include <cstddef>
#include <utility>
#include <vector>

// The window's pixels, brightness 0..765, y up. A case takes some thousands: their
// memory goes to the next one instead of back to the sanitiser's allocator, which maps
// each afresh.
struct shot {
    int w = 0, h = 0;
    std::vector<unsigned char> px;
    shot() = default;
    shot(int w_, int h_);   // pixels not yet read
    shot(const shot&) = default;
    shot(shot&&) = default;
    shot& operator=(const shot&) = default;
    shot& operator=(shot&&) = default;
    ~shot();
    int at(int x, int y) const
    {
        if (x < 0 || y < 0 || x >= w || y >= h) return 0;
        const unsigned char* p = &px[((size_t)y * w + x) * 3];
        return p[0] + p[1] + p[2];
    }
};

struct box_struct;

shot SHOT_window(const box_struct* only = nullptr);
// the back buffer as it stands; with `only`, the pixels outside that box read as black

shot SHOT_draw_only(const std::vector<int>& shown, float backdrop = 0.0f, const box_struct* only = nullptr);
// one drawing pass of the panel over a grey of that brightness (0 black) with only the
// slots in `shown` in it, read as SHOT_window reads

std::pair<int, int> SHOT_base_size(int type);
// the width and height the PNG header of a type's base image gives, 0 x 0 unread

struct box_struct {
    int x0, y0, x1, y1;
    bool inside(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
};
box_struct SHOT_slot_box(int slot, int margin = 0);
// the window box of a slot's base image, grown by `margin` window pixels
