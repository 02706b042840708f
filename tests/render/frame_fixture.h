// A flying frame for the dome-render tests: the program started under Xvfb, the
// shipped sky tables loaded, the user's aircraft level at KSBD over the flat stand-in
// ground, and a drawing hook that records the phases it is asked and can refuse some.
#pragma once
#include <functional>
#include <vector>

#include "tests/graphics2d/g2d_fixture.h"

extern std::vector<int> hook_phases;                // every phase asked, in order
extern int hook_refuse;                             // a phase answered 0 (0 none)
extern std::function<void(int)> hook_watch;         // called at each phase
extern int camera_owned;                            // the camera hook writes cam_values and answers 0
extern float cam_values[7];
extern int hook_forward;                            // nonzero: the phases and the camera go on to the
                                                    // loaded plug-in manager, which answers them

// The window's pixels after one whole frame, bottom row first.
struct frame_pixels_struct {
    int w = 0, h = 0;
    std::vector<unsigned char> px;
    const unsigned char* at(int x, int y) const { return &px[((size_t)y * w + x) * 3]; }
};
frame_pixels_struct FRAME_pixels();

void FRAME_place_aircraft(double lat, double lon, double agl_m);
// aircraft 0 at lat/lon, agl_m over the flat ground, level, heading north

void FRAME_set_up();
// the flying frame as above over a started program: the world's set-up, the hooks and
// the records

class Frame : public Drawn {
protected:
    void SetUp() override;
    static void place_aircraft(double lat, double lon, double agl_m) { FRAME_place_aircraft(lat, lon, agl_m); }
};
