// The open and save dialog's row of a file, clicked as the user does: entry i lies 10
// units below the middle row for each place after the one in the middle (the dialog
// starts each folder in the middle of its listing).
#pragma once
#include <string>

#include "shell/opensave.h"
#include "shell/HL_TYPES.h"
#include "tests/graphics2d/btn_test_input.h"

inline bool HW_click_dialog_row(const std::string& name)
{
    int n = 0;
    while (n < OPENSAVE_MAX && !g_file[n].empty()) n++;
    for (int i = 0; i < n; i++)
        if (g_file[i] == name) {
            const float x = mnw.win_x + 70, y = mnw.win_y + 180 + 10.0f * (float)(n / 2 - i);
            TIN_down(x, y);
            TIN_up(x, y);
            return true;
        }
    return false;   // not listed here
}
