// Hot-air balloons: their places live in scn for the whole run; nothing moves them while
// they are not drawn.
#include "scene/balloons.h"

#include <GL/gl.h>
#include <cmath>
#include "flightmodel/ground_query.h"
#include "render/world_frame.h"
#include "scene/autogen.h"
#include "scene/scene_layers.h"
#include "shell/HL_TYPES.h"
#include "shell/gl_state.h"
#include "shell/random.h"

enum { TEX_BALLOON = 199 };
static constexpr float HEIGHT_M = 100.0f, BASKET_Y_M = -17.0f;

void BALLOON_update(float dt)
{
    const float ring_m = con.nmtomtrs * 3.0f;
    const float ax = (float)flt[0].dob_x, az = (float)flt[0].dob_z;
    for (int b = 0; b < SCN_BALLOONS; b++) {
        float& x = scn.balloon_x[b];
        float& z = scn.balloon_z[b];
        const float dx = x - ax, dz = z - az;
        // a place that is not a number counts as left behind, so it is placed again
        if ((x == 0.0f && z == 0.0f) || !(sqrtf(dx * dx + dz * dz) <= ring_m)) {
            // What is seen must not move the flight's sequence: the drawing's generator.
            // On the half of the ring the balloon drifts in from, seen from the aircraft:
            // placed on the other half it would cross the ring again at once and jump to
            // a new place every frame.
            const float rx = atm.wind_X_msc - flt[0].vx, rz = atm.wind_Z_msc - flt[0].vz;
            const float draw = (float)RAND_draw() / (float)SV_RAND_MAX;
            float bearing = draw * 360.0f * con.degtorad;
            if (rx * rx + rz * rz > 0.01f && std::isfinite(rx + rz))
                bearing = atan2f(-rx, rz) + (draw - 0.5f) * 180.0f * con.degtorad;
            x = ax + ring_m * sinf(bearing);
            z = az - ring_m * cosf(bearing);
            scn.balloon_i[b] = scn.balloon_j[b] = 0;
        }
        x += atm.wind_X_msc * dt;
        z += atm.wind_Z_msc * dt;
        float vx, vy, vz;
        scn.balloon_y[b] = find_local_y(x, z, &vx, &vy, &vz, &scn.balloon_i[b], &scn.balloon_j[b], 0) + HEIGHT_M;
    }
}

void SCN_plot_balloons()
{
    BALLOON_update(dome_dt);
    // the basket's four, each a quarter turn on and waving out of step
    static const float crew[4][4] = {{0, -0.6f, 0, 1}, {0.6f, 0, 90, 2}, {0, 0.6f, 180, 3}, {-0.6f, 0, 270, 4}};
    for (int b = 0; b < SCN_BALLOONS; b++) {
        OGL_setstate(0, 1, 2, 4, 8, 10);
        OGL_bind(TEX_BALLOON + b, 0);
        glPushMatrix();
        glTranslatef(scn.balloon_x[b], scn.balloon_y[b], scn.balloon_z[b]);
        glCallList((GLuint)ren.DL_balloon);
        for (const auto& c : crew) OGL_person(c[0], BASKET_Y_M, c[1], c[2], c[3]);
        glPopMatrix();
    }
}
