// Rain and windshield effects. The rain is one random cell of 2000 points repeated over
// the up to 27 cells of 20 m round the eye, scrolled by the aircraft's motion against the
// wind and by the fall; the amount of rain does not change the number of points. The
// windshield effects are drawn in 2-D window units after the 3-D scene.
#include "render/rain.h"

#include <GL/gl.h>
#include <cmath>
#include <vector>

#include "graphics2d/draw2d.h"
#include "io/sound.h"
#include "render/world_frame.h"
#include "render/world_layers.h"
#include "shell/gl_state.h"
#include "shell/in_line.h"
#include "shell/program_kind.h"
#include "shell/random.h"
#include "shell/shared_records.h"

rain_struct rain;
shield_struct shield;

namespace {

constexpr float cell_mtrs = 20.0f;
constexpr float near_clip = 20.0f * 0.002f, far_clip = 20.0f * 2.0f;

float draw_ratio() { return (float)RAND_draw() / 32767.0f; }

// By whole cells, worked out rather than stepped: a step of 20 m is lost on a big float.
float wrap10(float v) { return std::isfinite(v) ? fltwrap(v, -0.5f * cell_mtrs, 0.5f * cell_mtrs) : 0.0f; }

void make_pattern()
{
    for (auto& p : rain.xyz)
        for (float& c : p) c = -10.0f + 20.0f * draw_ratio();
    rain.inited = 1;
}

std::vector<float> points;   // the point list of one draw: x y z r g b a

}  // namespace

int RAIN_colour(float rgb[3], float* vy_inc)
{
    const bool is_rain = atm.rain_rat_amb > atm.snow_rat_amb;
    const float c = is_rain ? 0.75f : 1.0f, fall_kts = is_rain ? 20.0f : 3.0f;
    *vy_inc = fall_kts * con.ktstomsc + flt[0].vy;
    float r = c, g = c, b = c;
    // lit by the landing lights or a strobe flash the drops shine whatever the scene light
    if (!flt[0].lite_map && !flt[0].str_inflash) {
        r *= powf(fltmax2(r_manual_lighting, 0.0f), 0.4f);
        g *= powf(fltmax2(g_manual_lighting, 0.0f), 0.4f);
        b *= powf(fltmax2(b_manual_lighting, 0.0f), 0.4f);
    }
    r = fltlim(r + flt[0].bea_alpha, 0.0f, 1.0f);   // the beacon's red flash
    if (ren.night_vision_on) r = 0.0f, g = 1.0f, b = 0.0f;
    rgb[0] = r, rgb[1] = g, rgb[2] = b;
    return is_rain;
}

void RAIN_scroll(float vy_inc, float dt)
{
    rain.os[0] = wrap10(rain.os[0] + (flt[0].vx - atm.wind_X_msc) * dt);
    rain.os[1] = wrap10(rain.os[1] + (vy_inc - atm.wind_Y_msc) * dt);
    rain.os[2] = wrap10(rain.os[2] + (flt[0].vz - atm.wind_Z_msc) * dt);
}

float RAIN_point_alpha(float x, float y, float z)
{
    // negative in front of the eye
    const float d = (z * ren.cos_final_psi - x * ren.sin_final_psi) * ren.cos_final_the - y * ren.sin_final_the;
    return d > -20.0f && d < 0.0f ? d / 20.0f + 1.0f : 0.0f;
}

int RAIN_point_list(float* out, int max_points, const float rgb[3])
{
    if (!rain.inited) make_pattern();
    int lo[3], hi[3];
    for (int a = 0; a < 3; a++) {   // only the cells the sky's view box reaches
        lo[a] = ren.xyz_lo_cone_sky[a] >= ren.view_xyz[a] ? 0 : -1;
        hi[a] = ren.xyz_hi_cone_sky[a] <= ren.view_xyz[a] ? 0 : 1;
    }
    int n = 0;
    for (int i = lo[0]; i <= hi[0]; i++)
        for (int j = lo[1]; j <= hi[1]; j++)
            for (int k = lo[2]; k <= hi[2]; k++) {
                const float ox = cell_mtrs * i - rain.os[0], oy = cell_mtrs * j - rain.os[1],
                            oz = cell_mtrs * k - rain.os[2];
                for (const auto& p : rain.xyz) {
                    const float x = ox + p[0], y = oy + p[1], z = oz + p[2];
                    const float a = RAIN_point_alpha(x, y, z);
                    if (a <= 0.0f || n >= max_points) continue;
                    float* o = out + 7 * n++;
                    o[0] = x, o[1] = y, o[2] = z, o[3] = rgb[0], o[4] = rgb[1], o[5] = rgb[2], o[6] = a;
                }
            }
    return n;
}

void OGL_rain()
{
    if (!rain.inited) make_pattern();
    float rgb[3], vy_inc;
    RAIN_colour(rgb, &vy_inc);
    RAIN_scroll(vy_inc, dome_dt);
    if (!(atm.rain_rat_amb + atm.snow_rat_amb > 0.0f)) return;

    // The drops' own projection, turned with the view but not moved: they sit round the
    // eye. The world projection comes back for what the dome render draws next.
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    OGL_viewport(3, mnw.x1_rat, mnw.y1_rat, mnw.x2_rat, mnw.y2_rat, mnw.x1_pix, mnw.y1_pix, mnw.x2_pix, mnw.y2_pix,
                 near_clip, far_clip, ren.zoom_act);
    glRotatef(ren.cock_the, -1, 0, 0);
    glRotatef(ren.cock_psi, 0, 1, 0);
    if (ren.vert1) glRotatef(-90, 0, 0, 1);
    if (ren.vert2) glRotatef(90, 0, 0, 1);
    glRotatef(ren.basic_phi, 0, 0, 1);
    glRotatef(ren.basic_the, -1, 0, 0);
    glRotatef(ren.basic_psi, 0, 1, 0);

    OGL_setstate(1, 0, 3, 5, 9, 11);
    points.resize((size_t)27 * RAIN_POINTS * 7);
    const int n = RAIN_point_list(points.data(), 27 * RAIN_POINTS, rgb);
    if (n > 0) {
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_COLOR_ARRAY);
        glVertexPointer(3, GL_FLOAT, 7 * sizeof(float), points.data());
        glColorPointer(4, GL_FLOAT, 7 * sizeof(float), points.data() + 3);
        glDrawArrays(GL_POINTS, 0, n);   // one point list, no texture or depth test
        glDisableClientState(GL_COLOR_ARRAY);
        glDisableClientState(GL_VERTEX_ARRAY);
    }
    OGL_setcolorINDEX(45, 1.0f);   // a colour array leaves the current colour undefined

    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
}

int RAIN_hail_step(float hail_rat, float dt)
{
    // no draw at all in a later dome render: the frame's marks do not depend on how
    // many renders it has
    if (!(dt > 0.0f) || !(hail_rat > 0.5f)) return 0;
    if (!(draw_ratio() < dt * hail_rat) || shield.next >= RAIN_MARKS) return 0;
    if constexpr (APP_IS_SIM) SOUND_play_buffer(44, 1.0f, 1.0f);
    const int m = shield.next++;
    shield.x[m] = mnw.x1_pix + (mnw.x2_pix - mnw.x1_pix) * draw_ratio();
    shield.y[m] = mnw.y1_pix + (mnw.y2_pix - mnw.y1_pix) * draw_ratio();
    shield.siz[m] = 10.0f + 30.0f * draw_ratio();
    shield.phi[m] = 360.0f * draw_ratio();
    return 1;
}

void OGL_windshield_effects(int is_frontview, float hail_rat, float ice_rat)
{
    if (mnw.first_miss_cycle) shield.next = 0;   // a new flight starts on a clean windshield
    if (!is_frontview) return;
    RAIN_hail_step(hail_rat, dome_dt);
    const int marks = intlim(shield.next, 0, RAIN_MARKS);
    for (int m = 0; m < marks; m++) {
        const float s = shield.siz[m];
        glPushMatrix();
        glTranslatef(shield.x[m], shield.y[m], 0);
        glRotatef(shield.phi[m], 0, 0, 1);
        OGL_2dquad(222, 8, 1.0f, -s, -s, 0, 0, -s, s, 0, 1, s, s, 1, 1, s, -s, 1, 0, 1, 5);
        glPopMatrix();
    }
    const float x1 = mnw.x1_pix, y1 = mnw.y1_pix, x2 = mnw.x2_pix, y2 = mnw.y2_pix;
    if (ren.glare_rat > 0.01f) {   // the scratches, 15 across and 10 up, in the sun's light
        OGL_assigncolor(97, ren.dir_rgb[0], ren.dir_rgb[1], ren.dir_rgb[2]);
        OGL_2dquad(219, 97, ren.glare_rat, x1, y1, 0, 0, x1, y2, 0, 10, x2, y2, 15, 10, x2, y1, 15, 0, 1, 5);
    }
    if (ice_rat > 0.0f) {
        if (!shield.ice_dt_set) {   // square texels, three across, for the window of the first icing
            shield.ice_dt = x2 > x1 ? (y2 - y1) * 3.0f / (x2 - x1) : 2.25f;
            shield.ice_dt_set = 1;
        }
        const float dt = shield.ice_dt, a = fltlim(sqrtf(ice_rat), 0.0f, 1.0f);
        OGL_2dquad(217, 0, a, x1, y1, 0, 0, x1, y2, 0, dt, x2, y2, 3, dt, x2, y1, 3, 0, 1, 5);
    }
    const veh_struct& v = veh[0];
    if (ren.view_type_act == 1500 && flt[0].V_msc > 1.0f && v.yawstring_x > 0.0f && v.yawstring_y > 0.0f) {
        // rooted on the panel, so it moves with the panel when the pilot looks up
        const int k = ren.cockpit_lite_on && ren.view_bmp_avail[8] ? 8 : 0;
        const float x0 = v.yawstring_x, y0 = v.yawstring_y + (v.HUD_ctr_y[k] - mnw.look_up) - v.HUD_ctr_y[0];
        OGL_line(8, 1.0f, x0, y0, x0 + 50.0f * flt[0].sin_beta, y0 + 50.0f * flt[0].cos_beta);
    }
}
