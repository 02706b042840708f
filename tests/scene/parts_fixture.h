// Aircraft parts drawn under Xvfb into the GL recorder, read back as primitives with the
// model-view and front-face winding in force at each glBegin, so a test sees where every
// vertex lands in the aircraft frame. The geometry is written by hand: a wing section
// whose points are told apart by their coordinates.
#pragma once
#include <GL/gl.h>

#include <string>
#include <vector>
#include "tests/graphics2d/g2d_fixture.h"

struct vtx {
    float raw[3];      // as sent
    float at[3];       // through the model-view at the primitive's begin
    float n[3];        // the normal in force
    float st[2];       // unit 0's texture coordinate in force
    int units;         // texture coordinates sent for this vertex
};

struct prim {
    int mode;          // GL_TRIANGLE_STRIP, ...
    int front;         // GL_CW or GL_CCW at its begin
    float mv[16];
    std::vector<vtx> v;
};

struct Parts : Drawn {
    void SetUp() override;
    void TearDown() override;
    // records fn's GL calls and parses them
    template <class F> std::vector<prim> record(F fn)
    {
        start();
        fn();
        return stop();
    }
    std::vector<std::string> calls;   // the last record, raw

    // a wing-like part en of slot 0 with els elements: station s at x = side (1 + 0.5 s),
    // the section's points (see the .cpp) along z from the leading edge at 0 to the
    // trailing edge at 1.5, hinge points at z 1; hinge line per element along the span
    static void make_wing(int en, int els, float side);
    static void section_point(int r, float* yz);   // y and z of radial point r
    // the (s, r) of part en whose vertex is raw, or -1s
    static bool which(int en, const float* raw, int* s, int* r);

private:
    void start();
    std::vector<prim> stop();
};

std::vector<prim> PF_mode(const std::vector<prim>& all, int mode);
// the primitives of one mode
void PF_turn(const float* p, const float* c, const float* axis, float deg, float* out);
// p turned deg degrees about axis through c, by the right-hand rule
