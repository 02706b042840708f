// What the widget sources (btn_frame.cpp, btn_value.cpp, btn_list.cpp) share; no other file includes this.
#pragma once
#include <cstdio>

#include "shell/shared_records.h"

// The frame's mouse inside the inclusive window-relative box.
inline bool btn_mouse_in(float x1, float y1, float x2, float y2)
{
    return mnw.mx >= x1 && mnw.mx <= x2 && mnw.my >= y1 && mnw.my <= y2;
}

inline void btn_show_help(const char* help)
{
    snprintf(mnw.help_message, sizeof mnw.help_message, "%s", help);
}
