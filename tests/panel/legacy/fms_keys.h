// The legacy FMS units' key boxes by their legends, for the tests that click them.
#pragma once
#include <string>

// key centres from the slot origin by legend, as the two sizes lay them out
inline bool FMS_legacy_key(int type, const std::string& k, float* x, float* y)
{
    const bool small = type == 390;
    const float sel = small ? -15 : -2, top = small ? 2 : 12, bot = small ? -10 : -6;
    const float dx = 17, dy = small ? 10 : 15, ox = small ? -4 : -5, oy = small ? 1 : 0;
    const char* upper[5] = {"CLR PLAN", "PREV", "NEXT", "CLR", "DIRECT"};
    const char* lower[5] = {"APT", "VOR", "NDB", "FIX", "L/L"};
    const char* pad[5][8] = {{"1", "2", "3", "A", "B", "C", "D", "E"}, {"4", "5", "6", "F", "G", "H", "I", "J"},
                             {"7", "8", "9", "K", "L", "M", "N", "O"}, {"BACK", "0", "END", "P", "Q", "R", "S", "T"},
                             {"LOAD", "SAVE", "U", "V", "W", "X", "Y", "Z"}};
    const float big_x[5] = {-56, -33, -10, 13, 36};
    for (int b = 0; b < 5; b++) {
        if (k == upper[b]) return *x = big_x[b], *y = top, true;
        if (k == lower[b]) return *x = big_x[b], *y = bot, true;
    }
    for (int r = 0; r < 3; r++)
        if (k == "LINE" + std::to_string(r + 1)) return *x = 76, *y = sel + 61 - 10 * (float)r, true;
    if (k == "+/-") return *x = 7 * dx - 55 + ox, *y = dy - 22 + oy, true;
    for (int r = 0; r < 5; r++)
        for (int c = 0; c < 8; c++)
            if (k == pad[r][c]) return *x = (float)c * dx - 55 + ox, *y = -26 - (float)r * dy + oy, true;
    return false;
}
