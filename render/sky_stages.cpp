// The sky stages under the names the dome render calls. Each takes what it needs of the
// dome render's shared quantities from the same rules the dome render uses: the air
// density ratios at the view elevation, the overcast band limits, and the far distance
// from the projection in force (its far plane lies at 1.05 times it).
#include <GL/gl.h>
#include <cmath>

#include "render/atmosphere.h"
#include "render/sky.h"
#include "shell/in_line.h"
#include "shell/shared_records.h"

#include "render/world_frame.h"

namespace {

struct air_struct { float Rs, Rl, A[2], B[2]; };

air_struct air_of_render()
{
    air_struct a;
    const float rho = find_standard_rho(env.planet, ren.view_ele);
    a.Rs = fltlim(sqrtf(fltmax2(rho, 0.0f) / 1.225f), 0.0f, 1.0f);
    a.Rl = con.sl_r_met > 0.0f ? fltlim(sqrtf(fltmax2(rho, 0.0f) / con.sl_r_met), 0.0f, 1.0f) : 1.0f;
    const float margin = mnw.is_tarnwell ? 25.0f * con.fttomtrs : 182.88f;
    for (int i = 0; i < 2; i++) {
        a.A[i] = atm.tops_h_MSL[i] + margin;
        a.B[i] = atm.tops_h_MSL[i];
    }
    return a;
}

float far_distance()
{
    GLfloat p[16];
    glGetFloatv(GL_PROJECTION_MATRIX, p);
    const float far_plane = fabsf(p[10] + 1.0f) > 1e-6f ? p[14] / (p[10] + 1.0f) : 0.0f;
    return far_plane > 0.0f && std::isfinite(far_plane) ? far_plane / 1.05f : 1852.0f;
}

}  // namespace

void WORLD_sun_and_moon() { SKY_place_bodies(air_of_render().Rs); }

void WORLD_sky_colours()
{
    const air_struct a = air_of_render();
    SKY_blend_colours(a.Rs, a.Rl, a.A, a.B);
}

void WORLD_scene_light() { SKY_set_lighting(air_of_render().Rs); }
void WORLD_glare() { SKY_set_glare(); }
void WORLD_sky_dome() { SKY_draw_dome(far_distance()); }
void WORLD_stars_sun_moon() { SKY_draw_bodies(dome_dt); }
void WORLD_horizon_skirt() { SKY_draw_skirt(far_distance()); }
