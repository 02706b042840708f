// Tow, winch and sling lines, the slung load, the drag chute and the refuelling line,
// drawn in the sky step with the world camera in the model-view; the refuelling flow is
// the frame pass's, so several dome renders move the fuel once.
#include "scene/trailing.h"

#include <GL/gl.h>
#include <cmath>
#include "graphics2d/draw3d.h"
#include "scene/plane_scene.h"
#include "scene/scene_layers.h"
#include "shell/HL_TYPES.h"
#include "shell/gl_state.h"
#include "shell/in_line.h"
#include "shell/shared_records.h"

// Draws what hangs from or trails behind the aircraft, reading line ends from env and chute and
// tow state from set. The public functions for the tow lines and the chute pass set to a template,
// whose body is empty unless the type of set is the simulator's. Each drawing function tests
// whether there is anything to show before it touches the GL state. The chute is sized by
// TRAIL_chute_sizes, then built in a frame of its own at the end of its line.
enum { TEX_LOAD = 193, TEX_CHUTE = 198, COL_BLACK = 15 };
enum { CHUTE_STEP_DEG = 30, CHUTE_LAST_BAND = 3 };
static constexpr float REFUEL_LINE_M = 250.0f;
static constexpr float PI = 3.14159265358979f, R2D = 57.295779513f;

// The remainder keeps the sign of d in C++, so 360 is added and the remainder taken again: -30
// reads entry 330. 360 reads entry 0, so rings that run from 0 to 360 close exactly.
static float sin_deg(int d) { return lookup_sin[((d % 360) + 360) % 360]; }
static float cos_deg(int d) { return lookup_cos[((d % 360) + 360) % 360]; }

// an aircraft-frame point of slot p in local metres
static void point_of(int p, float x, float y, float z, float* out)
{
    veh_to_wrl(x, y, z, &out[0], &out[1], &out[2], p);
    out[0] += (float)flt[p].dob_x;
    out[1] += (float)flt[p].dob_y;
    out[2] += (float)flt[p].dob_z;
}

// Both the sling line and the box ask this, so they appear and vanish together.
static bool carries_slung_load() { return veh[0].jett_is_slung && flt[0].m_jettison > 0.0f; }

// ---- lines ----

template <class S> static void tow_lines_for(const S& s)
{
    // The members of s are looked up only when this branch is instantiated, so a program whose set
    // lacks the tow fields still compiles.
    if constexpr (is_sim_set<S>) {
        const bool tow = s.tow_waiting || s.tow_inprog || s.win_waiting || s.win_inprog;
        const bool sling = carries_slung_load();
        if (!tow && !sling) return;
        OGL_setstate(0, 0, 3, 4, 8, 10);
        OGL_setcolorINDEX(COL_BLACK, 1.0f);
        glBegin(GL_LINES);
        if (tow) OGL_3dline(env.tow_line[0][0], env.tow_line[0][1], env.tow_line[0][2], env.tow_line[1][0],
                            env.tow_line[1][1], env.tow_line[1][2]);
        if (sling) OGL_3dline(env.jet_line[0][0], env.jet_line[0][1], env.jet_line[0][2], env.jet_line[1][0],
                              env.jet_line[1][1], env.jet_line[1][2]);
        glEnd();
    }
}

void SCN_plot_tow_lines() { tow_lines_for(set); }

// ---- slung load ----

void SCN_plot_slung_load()
{
    if (!carries_slung_load()) return;
    const float h = 0.5f * flt[0].jett_size;
    if (!std::isfinite(h)) return;
    OGL_setstate(0, 1, 2, 4, 8, 10);
    OGL_bind(TEX_LOAD, 0);
    glPushMatrix();
    // The box is centred on the second end of the sling line. Nothing rotates it, so its faces
    // stay square to the world axes whatever the aircraft does.
    glTranslatef(env.jet_line[1][0], env.jet_line[1][1], env.jet_line[1][2]);
    // outward normal n, then tangents u and v with u x v = n: listing c, c+v, c+u+v, c+u
    // runs clockwise seen from outside, the front-face winding of the 3-D pass
    static const int faces[6][3][3] = {
        {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},   // -y
        {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},    // +y
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},    // +z
        {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},   // -x
        {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}},   // -z
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},    // +x
    };
    glBegin(GL_QUADS);
    for (const auto& f : faces) {
        float c[4][3];
        static const int su[4] = {-1, -1, 1, 1}, sv[4] = {-1, 1, 1, -1};
        // For the +y face, k = 0 gives h * (-1, 1, -1) and k = 1 gives h * (1, 1, -1). Changing
        // the order of su or sv would turn the winding round and the faces would be culled.
        for (int k = 0; k < 4; k++)
            for (int a = 0; a < 3; a++) c[k][a] = h * (f[0][a] + su[k] * f[1][a] + sv[k] * f[2][a]);
        OGL_3dquad_st(c[0], c[1], c[2], c[3], 0.0f, 0.5f, 0.25f, 1.0f);
    }
    glEnd();
    glPopMatrix();
}

// ---- drag chute ----

void TRAIL_chute_sizes(float area_m2, float deploy, float* line_m, float* canopy_m)
{
    *line_m = *canopy_m = 0.0f;
    // The negated comparison also turns away a NaN area. The outputs are already zero by then, so
    // the caller gets a defined size on every path.
    if (!(area_m2 > 0.0f) || !std::isfinite(area_m2) || !std::isfinite(deploy)) return;
    const float R = sqrtf(area_m2 / PI);
    *line_m = 4.0f * R * fltlim(2.0f * deploy, 0.0f, 1.0f);
    *canopy_m = R * fltlim(2.0f * deploy - 1.0f, 0.0f, 1.0f);
}

// The point lies on a sphere of radius Rc centred half_L along local +z, with a the angle from
// that axis and e the angle round it. At a = 90 it lies on the rim, where the shroud lines end.
// The second texture coordinate grows by 1 per 90 degrees, to 4 for a full turn.
static void canopy_vertex(int a, int e, float Rc, float half_L, float s)
{
    const float sa = sin_deg(a), ca = cos_deg(a), se = sin_deg(e), ce = cos_deg(e);
    glTexCoord2f(s, (float)e / 90.0f);
    glNormal3f(sa * se, sa * ce, ca);
    glVertex3f(Rc * sa * se, Rc * sa * ce, Rc * ca + half_L);
}

template <class S> static void chute_for(const S& s)
{
    if constexpr (is_sim_set<S>) {
        if (!(veh[0].chute_area > 0.0f) || !s.chute_on) return;
        float L, Rc;
        TRAIL_chute_sizes(veh[0].chute_area, s.chute_deploy_rat, &L, &Rc);
        float A[3], B[3];
        point_of(0, 0.0f, veh[0].chute_Y, veh[0].chute_Z, A);
        for (int k = 0; k < 3; k++) B[k] = A[k] + L * s.chute_vector_wrl[k];
        // This comes before any state change or matrix push, so leaving here needs no clean-up.
        for (float b : B)
            if (!std::isfinite(b)) return;   // a direction the flight model never gave

        OGL_setstate(0, 0, 3, 4, 8, 10);
        OGL_setcolorINDEX(COL_BLACK, 1.0f);
        glBegin(GL_LINES);
        OGL_3dline(A[0], A[1], A[2], B[0], B[1], B[2]);
        glEnd();

        const float D[3] = {B[0] - A[0], B[1] - A[1], B[2] - A[2]};
        // The angles turn local +z onto the line. A line straight along +x gives hdg = -90, and
        // the rotation by +90 about y carries +z to +x. With no line paid out both arguments are
        // zero and atan2f returns zero, so the rotations do nothing.
        const float hdg = atan2f(-D[0], D[2]) * R2D, pch = atan2f(-D[1], sqrtf(D[0] * D[0] + D[2] * D[2])) * R2D;
        const float half_L = 0.5f * L;
        glPushMatrix();
        glTranslatef(B[0], B[1], B[2]);
        glRotatef(-hdg, 0.0f, 1.0f, 0.0f);
        glRotatef(-pch, -1.0f, 0.0f, 0.0f);   // local +z now runs along the line, away from the aircraft
        glBegin(GL_LINES);
        // The shroud lines fan out from the line's end to the rim. They must use the same angular
        // step as the canopy, so that each ends on a rim vertex. While Rc is 0 they all fall on
        // the axis.
        for (int a = 0; a <= 360; a += CHUTE_STEP_DEG) {
            glVertex3f(0.0f, 0.0f, 0.0f);
            glVertex3f(Rc * cos_deg(a), Rc * sin_deg(a), half_L);
        }
        glEnd();

        OGL_setstate(0, 1, 2, 4, 8, 10);
        OGL_bind(TEX_CHUTE, 0);
        glDisable(GL_CULL_FACE);   // the canopy is seen from both sides
        // This gives 18 degrees: the four bands cover 18 to 90, and the cap drawn with the first
        // band fills 0 to 18.
        const int step = 90 / (CHUTE_LAST_BAND + 2);
        for (int k = 0; k <= CHUTE_LAST_BAND; k++) {
            const int a1 = step * (k + 1), a2 = step * (k + 2);
            glBegin(GL_QUAD_STRIP);
            for (int e = 0; e <= 360; e += CHUTE_STEP_DEG) {
                canopy_vertex(a1, e, Rc, half_L, 0.0f);
                canopy_vertex(a2, e, Rc, half_L, 1.0f);
            }
            glEnd();
            if (k == 0) {
                glBegin(GL_TRIANGLE_FAN);
                glTexCoord2f(0.5f, 0.5f);
                glNormal3f(0.0f, 0.0f, 1.0f);
                // The centre vertex has the same z as the ring around it, so the cap is a flat
                // disc, textured with a circle about the middle of the image.
                glVertex3f(0.0f, 0.0f, Rc * cos_deg(step) + half_L);
                for (int e = 0; e <= 360; e += CHUTE_STEP_DEG) {
                    const float sa = sin_deg(step), se = sin_deg(e), ce = cos_deg(e);
                    glTexCoord2f(0.5f + 0.5f * se, 0.5f + 0.5f * ce);
                    glNormal3f(sa * se, sa * ce, cos_deg(step));
                    glVertex3f(Rc * sa * se, Rc * sa * ce, Rc * cos_deg(step) + half_L);
                }
                glEnd();
            }
        }
        // Culling has to come back on here, since later closed shapes rely on it to drop their
        // back faces.
        glEnable(GL_CULL_FACE);
        glPopMatrix();
    }
}

void SCN_plot_chute() { chute_for(set); }

// ---- refuelling ----

static float gap_m(const float* a, const float* b)
{
    const float dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
    return sqrtf(dx * dx + dy * dy + dz * dz);
}

void SCN_refuel()
{
    float a[3], b[3];
    // The points are measured only if the call reports success, because a and b are not
    // initialised here. The negated comparison also rejects a NaN distance.
    if (!TRAIL_refuel_points(a, b) || !(gap_m(a, b) < REFUEL_LINE_M)) return;
    OGL_setstate(0, 0, 2, 5, 8, 10);
    OGL_setcolorINDEX(COL_BLACK, 0.25f);
    glBegin(GL_LINES);
    OGL_3dline(a[0], a[1], a[2], b[0], b[1], b[2]);
    glEnd();
}
