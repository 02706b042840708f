// The two glass 3-D views: the highway-in-the-sky view (191), synthetic vision of the
// terrain ahead of the aircraft, and the guided-weapon TV view (435), the same picture
// from a TV-guided store, steered by dragging about the view's mark.
#pragma once

void update_HITS();
// the view of the current slot. In the acting pass it only picks the store and writes
// its steering from a drag within 15 px of the mark; the drawing passes draw the view
// (HITS_view) in the slot's box.

int HITS_store();
// the station (0-23) the TV view follows now, or -1: bombs not armed, or no type-14 or
// -21 store attached or in guided flight (one in guided flight wins)

#include <GL/gl.h>

// Every piece of GL state a 3-D view in a panel slot touches, as the driver has it.
struct HITS_gl_state {
    int fog, tex, lit, al, deR, deW;   // as OGL_setstate takes them
    GLint bound, depth_func, viewport[4], scissor[4], matrix_mode;
    GLboolean scissor_on, offset_on;
    GLfloat colour[4], fog_col[4], fog_start, fog_end, amb[4], dif[4], pos[4];
    GLdouble proj[16], model[16];
    void take();
    void give_back() const;
};

struct wpn_struct;
struct HITS_look {
    float x1, y1, x2, y2;   // the view's box, panel pixels from the slot origin before ins_size
    float sky[3];           // the backdrop's and the fog's colour
    void (*over)();         // drawn last in the world's frame (lines over the runways), or null
};
void HITS_view(const wpn_struct* w, const HITS_look& look);
// one 3-D view in the current slot, from store w or, without one, from the aircraft's eye:
// the backdrop, the terrain window ahead, the runways near it and look.over. Every GL
// state it changes (enables, fog, light 0, depth function and mask, scissor, colour,
// binding) is as found on return, under the 2-D panel projection. Drawing passes only.

void HITS_steer(wpn_struct& w);
// in the acting pass, a drag within 15 px (unscaled, edges in) of the TV view's mark 62 px
// below the slot origin sets w's rudder and elevator ratios, full at 9 px
