// Smoke, dust, spray and water puffs: one list (vec_puf) that any part of the simulator
// adds to; once a frame every live puff rises, drifts with the wind, grows and fades,
// and every dome render draws the visible ones as camera-facing squares (texture 206).
#pragma once

enum {
    PUF_WATER = 3,            // sinks, spreads little, puts out fires within 100 m
    PUF_WHITE_SMOKE = 11,     // rises an extra 1 m/s
    PUF_BLACK_SMOKE = 14,     // rises an extra 1 m/s
    PUF_DUST_HIDDEN = 20,     // not drawn until it reaches the ground, then 24
    PUF_DUST = 24,            // fades an extra 0.5 a second
    PUF_SPRAY_HIDDEN = 25,    // as 20, becoming 29
    PUF_SPRAY = 29,           // as 24
    PUF_MAX_LIVE = 20000,     // more at once are refused
};

void spawn_puff(float x, float y, float z, float vx, float vy, float vz, float size, int colour, float alpha);
// adds one puff at a local-frame point with its velocity (m/s), size (m), colour code
// and opacity; refused for a size of 0 or less, any non-finite argument, or with
// PUF_MAX_LIVE puffs alive. Draws from the drawing's generator. Main thread.

void PUF_step(float dt);
// advances every live puff by dt seconds: motion with the wind, drag, growth, fading,
// the ground, the behaviours of the codes. Once a frame.

extern int puf_bounded;
// 1: the puffs a render draws cover a bounded share of the screen (near ones smaller,
// over the budget a thicker share of them); 0 (the default): all of them as they are.
// Off until a bounded cloud about the eye keeps its look from the cockpit: shrunk near
// the eye, the Mars start's trail nearly vanished from the forward view.

void plot_puffs();
// the dome render's puff layer: the step in the frame's first render (dome_dt), then
// the drawing; later renders of the frame only draw
