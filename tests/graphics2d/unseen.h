// For frames a case steps through for what they leave in the records, not for their
// pixels: the driver drops every primitive and clear before rasterising, which skips
// the software rasteriser's fragment work, most of such a frame's time. The program's
// calls all still reach the driver and are checked by it as before. Needs the window
// up (after the start-up); a case that looks at pixels afterwards ends the guard first.
#pragma once
#include <GL/gl.h>

#include "shell/platform/platform.h"

#ifndef GL_RASTERIZER_DISCARD
#define GL_RASTERIZER_DISCARD 0x8C89
#endif

struct Unseen {
    Unseen() { glEnable(GL_RASTERIZER_DISCARD); }
    ~Unseen() { glDisable(GL_RASTERIZER_DISCARD); }
    Unseen(const Unseen&) = delete;
    Unseen& operator=(const Unseen&) = delete;
};

// For a start-up whose screens (progress, first-run notice) no case looks at: the
// program's window comes up with rasterising off, and it is back on when the guard
// ends, before the case's first frame. Put it around init_sim.
struct UnseenStart {
    UnseenStart() { PLAT_set_context_hook([] { glEnable(GL_RASTERIZER_DISCARD); }); }
    ~UnseenStart()
    {
        PLAT_set_context_hook(nullptr);
        if (PLAT_window_exists()) glDisable(GL_RASTERIZER_DISCARD);
    }
    UnseenStart(const UnseenStart&) = delete;
    UnseenStart& operator=(const UnseenStart&) = delete;
};

template <class F> void UNSEEN_start(F&& start)
{
    const UnseenStart unseen;
    start();
}
