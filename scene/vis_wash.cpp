// Visible wash particles: fixed rings in scn, no allocation; the write point overwrites
// the oldest slot and always leaves the slot ahead of it empty, so a ring's tube never
// joins its newest particle to its oldest.
#include "scene/vis_wash.h"

#include <GL/gl.h>
#include <cmath>
#include "render/world_frame.h"
#include "scene/scene_layers.h"
#include "shell/HL_TYPES.h"
#include "shell/gl_state.h"
#include "shell/in_line.h"
#include "shell/random.h"
#include "world/world_lists.h"

// the particle being turned: written by corner building only
float contrail_sinpsi, contrail_cospsi, contrail_sinthe, contrail_costhe, contrail_sinphi, contrail_cosphi;

float WASH_rnd() { return (float)RAND_draw() / (float)SV_RAND_MAX; }
static float rnd() { return WASH_rnd(); }

// The hold to SCN_RINGS keeps a larger thrust point count from indexing past the arrays in scn.
int WASH_rings() { return intlim(veh[0].num_thrustpoints, 0, SCN_RINGS); }

float WASH_roll_rate(int en)
{
    if (!intrange(en, 0, SCN_RINGS - 1)) return 0.0f;
    const veh_struct& v = veh[0];
    const int t = v.engn_type[en];
    if (t == 0 || t == 1 || t == 2 || t == 3 || t == 8) {
        const float len = v.semilen_SEG[en];
        // Written as a negated test so that a length that is not a number returns 0 too.
        if (!(std::fabs(len) > 0.0f)) return 0.0f;   // no blade: no swirl to follow
        // A side wash of 6 over a length of 1.5 gives 4 rad/s, or -4 where prop_dir is negative.
        const float w = std::fabs(flt[0].POINT_side_wash[en]) / std::fabs(len);
        if (!std::isfinite(w)) return 0.0f;
        return v.prop_dir[en] < 0.0f ? -w : w;
    }
    // Within 0.01 of the centreline there is no side to choose, so the frame does not roll.
    if (std::fabs(v.Xarm[en]) > 0.01f) return v.Xarm[en] > 0.0f ? -1.5f : 1.5f;
    return 0.0f;
}

void WASH_corners(int e, int i)
{
    const float s = scn.cont_size[e][i];
    contrail_sinphi = sinf(scn.cont_phirad[e][i]), contrail_cosphi = cosf(scn.cont_phirad[e][i]);
    // Heading and pitch stay as the emitter stored them; just the roll changes with age, so its
    // sine and cosine are taken anew.
    contrail_sinpsi = scn.cont_sinpsi[e][i], contrail_cospsi = scn.cont_cospsi[e][i];
    contrail_sinthe = scn.cont_sinthe[e][i], contrail_costhe = scn.cont_costhe[e][i];
    static const float off[4][2] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
    const float* p = scn.cont_xyz[e][i];
    bool inside = true;
    for (int k = 0; k < 4; k++) {
        const float a = off[k][0] * s, b = off[k][1] * s;
        // Roll turns the corner in the frame's own plane, then pitch tilts it and heading swings
        // it about the vertical. With s = 2 and all angles 0, corner 0 lands at p + (-2, -2, 0):
        // an upright square across the z axis.
        const float u = a * contrail_cosphi + b * contrail_sinphi, v = b * contrail_cosphi - a * contrail_sinphi;
        const float Y = v * contrail_costhe, w = v * contrail_sinthe;
        const float X = u * contrail_cospsi - w * contrail_sinpsi, Z = w * contrail_cospsi + u * contrail_sinpsi;
        float* c = scn.cont_xyz_vertex[e][i][k];
        c[0] = p[0] + X, c[1] = p[1] + Y, c[2] = p[2] + Z;
        // A coordinate that is not a number fails these comparisons and counts as outside; height
        // is not tested.
        if (!(c[0] >= env.lo_x && c[0] <= env.hi_x && c[2] >= env.lo_z && c[2] <= env.hi_z)) inside = false;
    }
    if (!inside) scn.cont_inited[e][i] = 0;   // a corner off the region: the whole frame goes
}

void WASH_update(float dt)
{
    if (mnw.paused || !(dt > 0.0f)) return;
    // k is the share of its own velocity a particle keeps: 0.94 for a step of 0.02 s.
    const float k = 1.0f - 3.0f * dt, two_pi = 6.2831853f;
    const float wind[3] = {atm.wind_X_msc, atm.wind_Y_msc, atm.wind_Z_msc};
    const float floor_y = flt[0].terrain_y_cg;
    for (int e = 0; e < WASH_rings(); e++)
        for (int i = 0; i < SCN_RING_PTS; i++) {
            if (!scn.cont_inited[e][i]) continue;
            scn.cont_age[e][i] += dt;
            // An expired particle still finishes this pass, which is harmless as nothing below
            // sets the flag again.
            if (scn.cont_age[e][i] > scn.cont_agemax[e][i]) scn.cont_inited[e][i] = 0;
            float* p = scn.cont_xyz[e][i];
            float* v = scn.cont_vxyz[e][i];
            for (int a = 0; a < 3; a++) {
                // Wind moves the place but is never added to v, so as v decays the particle ends
                // up drifting with the air.
                p[a] += (v[a] + wind[a]) * dt;
                v[a] *= k;
            }
            scn.cont_size[e][i] += scn.cont_sizeinc[e][i] * (0.75f + 0.5f * rnd()) * dt;
            float phi = scn.cont_phirad[e][i] + scn.cont_rot_rate[e][i] * (0.75f + 0.5f * rnd()) * dt;
            // fmod keeps the sign of phi, so a frame rolling backwards needs the added turn to
            // land in 0 to two_pi.
            phi = std::fmod(phi, two_pi);
            if (phi < 0.0f) phi += two_pi;
            scn.cont_phirad[e][i] = std::isfinite(phi) ? phi : 0.0f;
            // Uses the size just grown, and must come before the corners are built from p.
            if (p[1] <= floor_y + scn.cont_size[e][i]) p[1] = floor_y + scn.cont_size[e][i];
            WASH_corners(e, i);
        }
}

void plot_vis_wash()
{
    WASH_update(dome_dt);
    OGL_setstate(1, 0, 3, 5, 8, 10);
    // One batch of separate lines: each frame's four edges, then its four links forward
    // (the same segments as a strip per frame, without a begin and end per particle).
    glBegin(GL_LINES);
    for (int e = 0; e < WASH_rings(); e++)
        for (int i = 0; i < SCN_RING_PTS; i++) {
            const int n = (i + 1) % SCN_RING_PTS;
            // Skipping a pair with either end dead leaves the tube open at the write point and
            // wherever a particle has ended.
            if (!scn.cont_inited[e][i] || !scn.cont_inited[e][n]) continue;
            // The 0.01 keeps a zero lifetime from dividing by zero and q below 1.
            const float q = scn.cont_age[e][i] / (scn.cont_agemax[e][i] + 0.01f);
            // Rises from 0 to 1 over the first 4% of life, then falls to 0.04: q = 0.02 gives 0.5,
            // q = 0.5 gives 0.54.
            const float fade = q < 0.04f ? 25.0f * q : 1.04f - q;
            float r = 1.0f, g = 1.0f - q, b = 0.0f;
            if (ren.night_vision_on) {
                // The sum is 2 - q, so the limit gives full green at every age and just the alpha
                // shows the fading.
                g = fltlim(r + g + b, 0.0f, 1.0f);
                r = 0.0f;
            }
            glColor4f(r, g, b, ren.current_alpha * fade * 0.25f);
            const float(*c)[3] = scn.cont_xyz_vertex[e][i];
            const float(*d)[3] = scn.cont_xyz_vertex[e][n];
            for (int k = 0; k < 4; k++) {
                glVertex3fv(c[k]);
                glVertex3fv(c[(k + 1) % 4]);
            }
            for (int k = 0; k < 4; k++) {
                glVertex3fv(c[k]);
                glVertex3fv(d[k]);
            }
        }
    glEnd();
}
