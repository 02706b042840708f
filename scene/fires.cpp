// Fires: the line is rebuilt around the site on every render so it turns with the wind;
// only the smoke is state, and it rises once a frame.
#include "scene/fires.h"

#include <GL/gl.h>
#include <cmath>
#include "flightmodel/ground_query.h"
#include "render/puffs.h"
#include "render/view.h"
#include "render/world_frame.h"
#include "scene/scene_layers.h"
#include "shell/HL_TYPES.h"
#include "shell/gl_state.h"
#include "shell/in_line.h"
#include "shell/math_helpers.h"
#include "shell/random.h"
#include "shell/shared_records.h"
#include "world/world_lists.h"

enum { TEX_FIRE = 207, FIRE_FRAMES = 12 };
static constexpr float D2R = 0.017453292519943295f;
static constexpr float FLAME_HALF_W = 35.0f;   // m; the flame stands 1.5 times that tall

// drawn once a run, shared by every site
static float d_len[SCN_FIRES], d_off[SCN_FIRES];   // m along and across the line
static int   d_tex[SCN_FIRES];                     // animation phase 0..11
static bool  tables_made;
static int   fire_i, fire_j;                       // one cached terrain cell for all fires

// +-40 m about a base, from the drawing's generator: what is seen never moves the flight's
static float spread40() { return (float)RAND_draw() * 80.0f / (float)SV_RAND_MAX - 40.0f; }

static void make_tables()
{
    static const float base[SCN_FIRES] = {0, 50, 150, 200, 250, 300, 350, 400, 450, 500};
    for (int i = 1; i < SCN_FIRES; i++) d_len[i] = base[i] + spread40();
    for (int i = 0; i < SCN_FIRES; i++) d_off[i] = spread40();
    for (int i = 0; i < SCN_FIRES; i++) d_tex[i] = (RAND_draw() * FIRE_FRAMES) >> 15;
    tables_made = true;
}

void FIRE_place()
{
    if (!tables_made) make_tables();
    const float psiL = (atm.set_wind_dir_mag[0] + 90.0f) * D2R, s = sinf(psiL), c = cosf(psiL);
    float* f0 = scn.firexyz[0];
    for (int i = 0; i < SCN_FIRES; i++) {
        float* f = scn.firexyz[i];
        if (i > 0) {
            f[0] = f0[0] + d_len[i] * s - d_off[i] * c;
            f[2] = f0[2] - d_len[i] * c + d_off[i] * s;
        }
        float vx, vy, vz;
        f[1] = find_local_y(f[0], f[2], &vx, &vy, &vz, &fire_i, &fire_j, 0);
    }
}

int FIRE_frame(int i)
{
    if (!intrange(i, 0, SCN_FIRES - 1)) return 0;
    const double t = (double)mnw.totl_time * 10.0;
    const long phase = std::isfinite(t) && t >= 0.0 && t < 1e15 ? (long)t % FIRE_FRAMES : 0;
    return (int)((phase + d_tex[i]) % FIRE_FRAMES);
}

void FIRE_smoke()
{
    if (!mnw.puff10 || !(dome_dt > 0.0f)) return;
    const int k = intlim((RAND_draw() * 10) >> 15, 0, SCN_FIRES - 1);
    const float* f = scn.firexyz[k];
    spawn_puff(f[0], f[1] + 20.0f, f[2], 0, 30, 0, 10, 11, 2);
}

void plot_fires()
{
    // Smoke first, from the places of the last render: its puff asks for the surface
    // too, and every render must end on the same queries (the line's).
    FIRE_smoke();
    FIRE_place();
    VIEW_ground_cone_box(100.0f);
    OGL_setstate(0, 1, 3, 5, 8, 11);
    OGL_bind(TEX_FIRE, 0);
    const float h = 1.5f * FLAME_HALF_W, dt = 1.0f / (float)FIRE_FRAMES;
    for (int i = 0; i < SCN_FIRES; i++) {
        const float* f = scn.firexyz[i];
        if (!scn.fire_on[i] || !VIEW_in_ground_cone(f[0], f[2])) continue;
        const float t0 = (float)FIRE_frame(i) * dt;
        glPushMatrix();
        glTranslatef(f[0], f[1], f[2]);
        glRotatef(-ren.final_psi, 0, 1, 0);   // faces the camera's heading, stays upright
        glBegin(GL_QUADS);
        glTexCoord2f(0, t0);
        glVertex3f(-FLAME_HALF_W, 0, 0);
        glTexCoord2f(0, t0 + dt);
        glVertex3f(-FLAME_HALF_W, h, 0);
        glTexCoord2f(1, t0 + dt);
        glVertex3f(FLAME_HALF_W, h, 0);
        glTexCoord2f(1, t0);
        glVertex3f(FLAME_HALF_W, 0, 0);
        glEnd();
        glPopMatrix();
    }
}
