// The counter calls of the instrument under test, in order (cleared by the tests).
#pragma once
#include <string>
#include <vector>

struct sub_call {
    std::string fn;     // "number" (NUM_plot_number) or "drums" (plot_solid_0_10_vert)
    float x, y, value;
    int digits, dec_or_mask, num_masks, lit;   // number: dec; drums: mask_num
};
extern std::vector<sub_call> sub_calls;
