// Only the input a test pushes reaches the program: the X server's own events come at
// its pace, so under load a real exposure (which reopens the screen, closing any open
// menu) or a real pointer crossing can land in the frame of a pushed click.
#pragma once
#include <SDL.h>

#include "shell/winproc.h"

// Pushed events carry no window; real pointer events do, and are dropped, as are
// exposures once the first paint is done.
inline int TEST_only_pushed_input(void*, SDL_Event* e)
{
    switch (e->type) {
    case SDL_MOUSEMOTION: return e->motion.windowID == 0;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: return e->button.windowID == 0;
    case SDL_MOUSEWHEEL: return e->wheel.windowID == 0;
    case SDL_WINDOWEVENT:
        return !have_done_first_update ||
               (e->window.event != SDL_WINDOWEVENT_EXPOSED && e->window.event != SDL_WINDOWEVENT_SHOWN &&
                e->window.event != SDL_WINDOWEVENT_RESTORED);
    default: return 1;
    }
}

// Checked before every push, as a program restarted inside a test starts without the
// filter; set only when missing, since setting it empties the queue.
inline void TEST_filter_real_input()
{
    SDL_EventFilter f = nullptr;
    void* data = nullptr;
    if (!SDL_GetEventFilter(&f, &data) || f != TEST_only_pushed_input) SDL_SetEventFilter(TEST_only_pushed_input, nullptr);
}
