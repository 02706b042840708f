// For frames a case steps through for what they leave in the records, not for their
// pixels: the driver drops every primitive and clear before rasterising, which skips
// the software rasteriser's fragment work, most of such a frame's time. The program's
// calls all still reach the driver and are checked by it as before. Needs the window
// up (after the start-up); a case that looks at pixels afterwards ends the guard first.
#pragma once
#include <GL/gl.h>

#ifndef GL_RASTERIZER_DISCARD
#define GL_RASTERIZER_DISCARD 0x8C89
#endif

struct Unseen {
    Unseen() { glEnable(GL_RASTERIZER_DISCARD); }
    ~Unseen() { glDisable(GL_RASTERIZER_DISCARD); }
    Unseen(const Unseen&) = delete;
    Unseen& operator=(const Unseen&) = delete;
};
