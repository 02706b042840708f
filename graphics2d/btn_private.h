// What the widget sources (btn_value.cpp, btn_list.cpp) share; no other file includes this.
#pragma once
#include <cstdio>

#include "graphics2d/font.h"
#include "shell/shared_records.h"

// Width of a text in the proportional font, interface units.
inline float btn_text_dx(const char* s)
{
    float w = 0;
    for (; *s; s++) w += chr_dx(*s);
    return w;
}

// The frame's mouse inside the inclusive window-relative box.
inline bool btn_mouse_in(float x1, float y1, float x2, float y2)
{
    return mnw.mx >= x1 && mnw.mx <= x2 && mnw.my >= y1 && mnw.my <= y2;
}

inline void btn_show_help(const char* help)
{
    snprintf(mnw.help_message, sizeof mnw.help_message, "%s", help);
}
