// One legacy slot for the family tests: its origin, scale 1 and the sheets loaded at
// their shipped sizes.
#pragma once
#include "shell/HL_TYPES.h"
#include "tests/panel/gauges/panel_fixture.h"

inline void LEGACY_slot_at(int slot, int type, float x, float y)
{
    ins_index = slot;
    ins_type = type;
    ins_size = 1.0f;
    mnw.win_x = x;
    mnw.win_y = y;
    mnw.tex_res = 3;
    for (int t = 470; t <= 476; t++) PAN_tex_size(t, 512, 512, 512, 512);
}
