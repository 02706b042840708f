// The 2-D overlay over the finished picture: head-up display, replay bar, yoke cross,
// the plug-in-guarded data list, warnings and status lines, text display and checklist,
// the ATC window or the last spoken line, night-vision static and the g and glare tint.
// WORLD_scene_2d_overlay (render/world_layers.h) draws it all; the parts below are the
// decisions it makes, for the tests. Main thread, inside the dome render.
#pragma once

struct ovl_struct {
    float g_redout, g_blackout, o2_blackout;   // 0..1 smoothed tints; written by OVL_tint_step
    float sunglare;                            // this frame's glare strength
    float static_st[4];                        // s0, s1, t0, t1 of the night-vision static: drawn
                                               // once a frame, reused by the later dome renders
};
extern ovl_struct ovl;  // for the whole run; a flight start clears the tints

void OVL_replay_time(float t, int* minutes, float* seconds);
// the replay readout of inet_time t

int  OVL_replay_click(float top);
// a click of this frame (mnw.mouse_clicked, mx, my) on the replay bar's buttons: the
// button 1-9 it hit, which becomes mnw.replay_mode (and its command goes to a live
// instructor station, slot 17), or 0. Nothing while no replay runs or a movie records.

int  OVL_yoke_cross(float* cx, float* cy);
// what the yoke cross draws: 0 nothing (a control input is connected), 1 the mouse-yoke
// box round (cx, cy), 2 the cross at the yoke's deflection (cx, cy)

int  OVL_checklist_click();
// a click of this frame on the checklist's arrows: -1 back, +1 forward, 0 none. A step
// holds the index to the lines filled and to the 200 the buffer holds, and speaks the
// line it lands on (again, at either end).

void OVL_clicks_per_frame();
// this frame's click on the replay bar and the checklist, once a frame before its dome
// renders draw them, however many there are

void OVL_tint_step(float dt);
// moves the red-out, black-out and oxygen tints toward this frame's targets by dt
// (0 in the later dome renders) and takes this frame's glare
int  OVL_tint(float rgba[4]);
// the tint over the window: 1 and its colour and alpha when there is one, else 0
