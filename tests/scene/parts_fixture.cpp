/*
 * Sets up a hand-made wing in slot 0 and turns the recorder's text log of GL calls back into
 * primitives. The log has no matrices or winding, so a hook saves those at each glBegin while
 * drawing runs, and stop() matches the saved states to the logged begins by their order. A test
 * builds its geometry, draws inside record(), and then uses which() to name the vertices and
 * PF_turn to work out where they should land.
 */
#include "tests/scene/parts_fixture.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include "shell/HL_TYPES.h"
#include "tests/graphics2d/gl_record.h"

namespace {

struct begin_state {
    float mv[16];
    int front;
};
// One entry per begin in call order; start() empties it so that the indexes agree with the new
// log.
std::vector<begin_state> begins;

// outside any glBegin/glEnd: the hook runs before the driver sees the begin
void on_call(const std::string& c)
{
    if (c.rfind("begin ", 0) != 0) return;
    begin_state b;
    glGetFloatv(GL_MODELVIEW_MATRIX, b.mv);
    GLint f = 0;
    glGetIntegerv(GL_FRONT_FACE, &f);
    b.front = f;
    begins.push_back(b);
}

// y and z of the 14 section points: 0 leading edge, 1-4 upper, 5 upper hinge, 6 and 7
// trailing edge, 8 lower hinge, 9-12 lower, 13 leading edge again (a hair apart)
const float SEC[14][2] = {{0.004f, 0.0f},   {0.05f, 0.2f},  {0.07f, 0.4f},   {0.06f, 0.6f},   {0.055f, 0.8f},
                          {0.05f, 1.0f},    {0.005f, 1.5f}, {-0.005f, 1.5f}, {-0.05f, 1.0f},  {-0.055f, 0.8f},
                          {-0.06f, 0.6f},   {-0.07f, 0.4f}, {-0.05f, 0.2f},  {-0.004f, 0.0f}};

}  // namespace

// The base fixture goes first, ahead of the GL calls here. Matrix and winding are set to known
// values, since every primitive reports them; GL_CW is not GL's own default.
void Parts::SetUp()
{
    Drawn::SetUp();
    memset(&veh[0], 0, sizeof veh[0]);
    memset(&flt[0], 0, sizeof flt[0]);
    GLR_wrap_ext();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glFrontFace(GL_CW);
}

// Undoes SetUp in reverse. The hook is cleared here too, in case a test ends between start() and
// stop().
void Parts::TearDown()
{
    gl_record_hook = nullptr;
    GLR_unwrap_ext();
    Drawn::TearDown();
}

void Parts::start()
{
    begins.clear();
    gl_record_hook = on_call;
    GLR_start();
}

// Replays the log as GL would: normals and texture coordinates update a current value, and each
// vertex takes a copy of what is in force.
std::vector<prim> Parts::stop()
{
    calls = GLR_stop();
    gl_record_hook = nullptr;
    std::vector<prim> out;
    // These carry over from vertex to vertex and across primitives, starting at GL's initial
    // values whatever was set before the recording.
    float n[3] = {0, 0, 1}, st[2] = {0, 0};
    int units = 0;
    size_t b = 0;
    for (const std::string& c : calls) {
        unsigned mode = 0;
        int u = 0;
        float a0, a1, a2;
        if (sscanf(c.c_str(), "begin %x", &mode) == 1) {
            prim p{};
            p.mode = (int)mode;
            // A begin without a saved state keeps a zero matrix and winding.
            if (b < begins.size()) {
                memcpy(p.mv, begins[b].mv, sizeof p.mv);
                p.front = begins[b].front;
            }
            b++;
            out.push_back(p);
        } else if (sscanf(c.c_str(), "normal %f %f %f", &a0, &a1, &a2) == 3) {
            n[0] = a0, n[1] = a1, n[2] = a2;
        } else if (sscanf(c.c_str(), "st %f %f", &a0, &a1) == 2) {
            st[0] = a0, st[1] = a1;
            units++;
        } else if (sscanf(c.c_str(), "mtc %d %f %f", &u, &a0, &a1) == 3) {
            // Only unit 0 changes the stored coordinate, but every unit counts: a vertex sent
            // coordinates for units 0 and 1 gets units = 2.
            if (u == 0) st[0] = a0, st[1] = a1;
            units++;
        } else if (sscanf(c.c_str(), "v %f %f %f", &a0, &a1, &a2) == 3 && !out.empty()) {
            vtx v{};
            v.raw[0] = a0, v.raw[1] = a1, v.raw[2] = a2;
            const float* m = out.back().mv;
            // GL matrices are stored by columns, so the translation is in elements 12 to 14. There
            // is no divide by w, which suits a model-view of rotations, scales and shifts.
            for (int i = 0; i < 3; i++) v.at[i] = m[i] * a0 + m[4 + i] * a1 + m[8 + i] * a2 + m[12 + i];
            memcpy(v.n, n, sizeof n);
            memcpy(v.st, st, sizeof st);
            v.units = units;
            units = 0;
            out.back().v.push_back(v);
        }
    }
    return out;
}

void Parts::section_point(int r, float* yz)
{
    yz[0] = SEC[r][0];
    yz[1] = SEC[r][1];
}

void Parts::make_wing(int en, int els, float side)
{
    veh_struct& v = veh[0];
    v.part_eq[en] = 1;
    v.els[en] = els;
    v.lat_sign[en] = side;
    v.is_left[en] = side < 0.0f;
    v.Xarm[en] = side;
    // The 2 els stations are 0.5 apart, giving 2 els - 1 gaps: two elements have stations at 1,
    // 1.5, 2 and 2.5, a length of 1.5 and 0.75 per element.
    v.semilen_SEG[en] = 0.5f * (float)(2 * els - 1);
    v.element_len[en] = v.semilen_SEG[en] / (float)els;
    v.Croot[en] = 1.5f;
    for (int s = 0; s < 2 * els; s++) {
        const float x = side * (1.0f + 0.5f * (float)s);
        for (int r = 0; r < 14; r++) {
            float* a = v.a_xyz[en][s][r];
            a[0] = x;
            a[1] = SEC[r][0];
            a[2] = SEC[r][1];
            v.n_xyz[en][s][r][1] = 1.0f;
            v.st[en][s][r][0] = 0.01f * (float)r;
            v.st[en][s][r][1] = 0.01f * (float)s;
        }
        // Midway between hinge points 5 and 8, which lie at y 0.05 and -0.05.
        v.co_xyz[en][s][0] = x;
        v.co_xyz[en][s][1] = 0.0f;
        v.co_xyz[en][s][2] = 1.0f;
    }
    // the hinge line points outboard, as the geometry build leaves it
    for (int k = 0; k < els; k++) v.ca_xyz[en][2 * k][0] = side;
}

// The tolerance of 0.002 absorbs rounding in the text log yet separates the closest points, 0 and
// 13, which are 0.008 apart in y. Stations not built are all zeros and cannot match a wing that
// starts 1 m out.
bool Parts::which(int en, const float* raw, int* s, int* r)
{
    for (int i = 0; i < 20; i++)
        for (int j = 0; j < 14; j++) {
            const float* a = veh[0].a_xyz[en][i][j];
            if (fabsf(a[0] - raw[0]) < 2e-3f && fabsf(a[1] - raw[1]) < 2e-3f && fabsf(a[2] - raw[2]) < 2e-3f) {
                *s = i;
                *r = j;
                return true;
            }
        }
    *s = *r = -1;
    return false;
}

std::vector<prim> PF_mode(const std::vector<prim>& all, int mode)
{
    std::vector<prim> out;
    for (const prim& p : all)
        if (p.mode == mode) out.push_back(p);
    return out;
}

// Rodrigues' rotation formula, in doubles: the offset from c is split into its part along the
// axis, which stays, and the rest, which turns. Turning (1, 0, 0) by 90 degrees about z through
// the origin gives (0, 1, 0).
void PF_turn(const float* p, const float* c, const float* axis, float deg, float* out)
{
    // The axis may have any length but zero, as it is divided by its length.
    const double l = sqrt((double)axis[0] * axis[0] + (double)axis[1] * axis[1] + (double)axis[2] * axis[2]);
    const double k[3] = {axis[0] / l, axis[1] / l, axis[2] / l};
    const double a = deg * M_PI / 180.0, ca = cos(a), sa = sin(a);
    const double d[3] = {p[0] - c[0], p[1] - c[1], p[2] - c[2]};
    const double kd = k[0] * d[0] + k[1] * d[1] + k[2] * d[2];
    const double kx[3] = {k[1] * d[2] - k[2] * d[1], k[2] * d[0] - k[0] * d[2], k[0] * d[1] - k[1] * d[0]};
    for (int i = 0; i < 3; i++) out[i] = (float)(c[i] + d[i] * ca + kx[i] * sa + k[i] * kd * (1 - ca));
}
