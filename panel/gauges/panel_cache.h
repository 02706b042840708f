// The kept panel: the cockpit backdrop's opaque band with its instruments, kept in a
// texture and put on the screen as one opaque quad. A slot is drawn again into it only
// when what it would draw moved by a visible amount (half a pixel on the screen, a
// colour step, half a texel of a 2,048-texel sheet, another texture or a reloaded one),
// and the whole band when the backdrop, its light, its scroll or the window changed.
// A slot's drawing is read without drawing through the driver's feedback mode. Slots
// that reach out of the band, draw pixels or the radar picture are drawn every render
// over the quad, as without the cache. Main thread, inside a dome render.
#pragma once
#include <vector>

// What a slot would draw, from the feedback buffer: each value with the class of its
// tolerance (0 exact, 1 window position, 2 colour, 3 texture coordinate).
struct pcache_sig_struct {
    std::vector<float> v;
    std::vector<unsigned char> cls;
    float box[4] = {0, 0, 0, 0};   // window pixels x0, y0, x1, y1 of every vertex
    bool any = false;              // some vertex
    bool keepable = true;          // nothing a signature cannot tell (pixels, a changing texture)
};

bool PCACHE_parse(const float* fb, int n, pcache_sig_struct* out);
// fills out from n values of a GL_3D_COLOR_TEXTURE feedback buffer; false on a buffer that
// does not parse (then out is not keepable)

bool PCACHE_same(const pcache_sig_struct& a, const pcache_sig_struct& b);
// the two draw the same picture to the eye: the same primitives and textures, every
// value within its class's tolerance

extern int PCACHE_enabled;   // 1 (the default): the kept panel; 0: drawn directly every render

bool PCACHE_begin(int view);
// before the backdrop's phase of a render: true when this render draws the kept panel;
// the backdrop's rows in the band are then left out of its drawing
void PCACHE_end();
// after the panel's phases

void PCACHE_forget();
// the kept band, its signatures and any spell of direct drawing dropped, as at a start

bool PCACHE_active();
// inside PCACHE_begin .. PCACHE_end of a render that draws the kept panel

struct pcache_stats_struct { int renders, slots_kept, slots_drawn, slots_direct, whole; };
extern pcache_stats_struct pcache_stats;   // counts since program load, for tests and benchmarks
