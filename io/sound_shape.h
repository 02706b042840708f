// The per-frame shaping of the looping sounds, apart from the device: what pitch and
// volume each slot of the user's aircraft gets this frame, from the shared records.
#pragma once

enum { SHAPED_SLOTS = 34 };   // slots 0-33: engines, propellers, afterburner, reverse, weather, rolling, skids

struct sound_shape_struct {
    float frq[SHAPED_SLOTS];    // pitch ratio this frame
    float vol[SHAPED_SLOTS];    // volume ratio this frame
    int   shaped[SHAPED_SLOTS]; // 1 for the slots this frame sets (the others are left alone)
    float d_m;                  // viewpoint to aircraft, m
    float closing_mps;          // growth of d_m per second: positive while the viewpoint recedes
    float dist_fac;             // volume factor of the distance (1 inside the aircraft)
    float doppler;              // pitch factor of the viewpoint's motion (1 inside the aircraft)
    float spread[8];            // start-up detune of engine i (1 from 5 s after the start)
};

void SOUND_shape(sound_shape_struct& sh);
// this frame's shaping; moves on the memories of the frame (the distance, the reverser's
// random wobble): once per frame
void SOUND_apply_shape(const sound_shape_struct& sh);
// hands the shaping to the slots; the afterburner and reverser start and stop by it
void SOUND_shape_forget();
// the memories of earlier frames as at program load
