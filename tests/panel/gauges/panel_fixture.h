// Panel tests: a started program under Xvfb, slot textures of given sizes without art,
// the GL calls of a stretch of drawing read back as quads, and the stand-in
// instruments' calls.
#pragma once
#include <string>
#include <vector>

#include "panel/gauges/standin_calls.h"
#include "tests/graphics2d/g2d_fixture.h"
#include "tests/graphics2d/gl_record.h"

struct quad_struct {
    float s1, t1, s2, t2;   // texture coordinates of the first and third corners
    float x1, y1, x2, y2;   // their window positions
};
std::vector<quad_struct> PAN_quads(const std::vector<std::string>& calls);
// the quads of the recorded calls, in order, from their corners 1 and 3

void PAN_tex_size(int tex, float vis_x, float vis_y, float tot_x, float tot_y);
// what a loaded texture of that image and allocation would leave in ren

struct call_rec {
    std::string fn;
    std::vector<double> arg;
    int slot, type;
    float win_x, win_y, size;   // the slot's origin and scale at the call
    int acting, mouse;          // pan_acting and pan_mouse at the call
    float dt;                   // pan_dt
    int clicked, repeating;     // the mouse flags the call saw
};
extern std::vector<call_rec> standin_calls;   // filled while the hook is set
void PAN_listen();                            // clears the list and sets the hook

class Panel : public Drawn {
protected:
    void SetUp() override;   // user aircraft with an empty panel, view 1500, mouse far off
    void TearDown() override;
};

void PAN_drawing_mode();
// the primitives as a drawing pass has them: they draw and see the mouse

int PAN_count(const std::vector<std::string>& calls, const std::string& prefix);
// how many recorded calls start with prefix
