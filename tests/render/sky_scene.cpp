/*
 * Sets up a sky view by writing it into the shared records flt, mnw, atm, ren and env, then runs
 * the sky stages and draws with the camera at the origin. Loading comes first and needs a current
 * GL context; drawing can then be repeated with other views. The projection helper repeats the
 * draw's camera arithmetic on the CPU, so a change to the field of view or rotations must be made
 * in both. Saving reads the framebuffer as it stands, so it belongs after a draw.
 */
#include "tests/render/sky_scene.h"

#include <GL/gl.h>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "render/sky.h"
#include "render/world_init.h"
#include "shell/constants.h"
#include "shell/gl_state.h"
#include "shell/shared_records.h"
#include "tests/graphics2d/picture_save.h"

static constexpr float d2r = 0.017453292519943295f;

static void viewport_size(int* w, int* h)
{
    GLint vp[4];
    glGetIntegerv(GL_VIEWPORT, vp);
    *w = vp[2];
    *h = vp[3];
}

void SKYSCENE_load()
{
    CON_set_defaults();
    CON_set_planet(0);
    WORLD_init_forget();   // this case's context has none of an earlier case's textures
    init_world_rendering(2);
    init_world_rendering(1);
    init_world_rendering(3);
}

void SKYSCENE_draw(const sky_view_struct& v, int renders, bool ground)
{
    flt[0].dob_lat = v.lat;
    flt[0].dob_lon = v.lon;
    mnw.zulu_time = v.zulu_h * 3600.0f;
    // Adding 24 keeps the sum positive for western longitudes: 2 h zulu at -90 degrees gives 2 - 6
    // + 24 = 20 h, stored as 72000 s.
    mnw.locl_time = fmodf(v.zulu_h + v.lon / 15.0f + 24.0f, 24.0f) * 3600.0f;
    mnw.locl_date_jan1 = v.day;
    atm.vis_sky = v.vis_m;
    ren.view_ele = v.view_ele;
    ren.view_type_act = 1525;
    ren.FOV = 60.0f;
    ren.current_alpha = 1.0f;
    ren.basic_psi = ren.final_psi = v.psi;
    ren.basic_the = ren.final_the = v.the;
    ren.basic_phi = ren.final_phi = 0.0f;
    ren.sin_final_psi = sinf(v.psi * d2r);
    ren.cos_final_psi = cosf(v.psi * d2r);
    env.lat_sou = v.lat - 1.0f;   // the region centred on the aircraft
    env.lon_wes = v.lon - 1.5f;
    float A[2] = {-1e9f, -1e9f}, B[2] = {-1e9f, -1e9f};
    // The records outlive a call, so an overcast set by an earlier view is cleared here.
    atm.cld_type[0] = atm.cld_type[1] = 0;
    ren.stars_are_vis = 1;
    if (v.ovc_tops_above) {
        atm.cld_type[0] = 5;
        atm.prim_layer = 0;
        // With the eye at 10 m and 500 given, the tops are at 510 m, the base at -490 m and A[0]
        // at 692.88 m.
        atm.tops_h_MSL[0] = v.view_ele + (float)v.ovc_tops_above;
        atm.base_h_MSL[0] = atm.tops_h_MSL[0] - 1000.0f;
        A[0] = atm.tops_h_MSL[0] + 182.88f;
        B[0] = atm.tops_h_MSL[0];
        ren.stars_are_vis = 0;
    }
    const float F = 1852.0f * 1.7320508f;
    int w, h;
    viewport_size(&w, &h);
    for (int r = 0; r < renders; r++) {
        SKY_place_bodies(1.0f);
        SKY_blend_colours(1.0f, 1.0f, A, B);
        SKY_set_lighting(1.0f);
        SKY_set_glare();

        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // The half angle of 30 degrees matches ren.FOV, which is horizontal; the height follows
        // from the window's shape.
        const float n = 1.0f, right = n * tanf(30.0f * d2r), top = right * (float)h / (float)w;
        glFrustum(-right, right, -top, top, n, 1.05f * F);
        glMatrixMode(GL_MODELVIEW);
        // Each pass starts from identity, so the ground's translation below does not add up.
        glLoadIdentity();
        glRotatef(ren.basic_phi, 0, 0, 1);
        glRotatef(ren.basic_the, -1, 0, 0);
        glRotatef(ren.basic_psi, 0, 1, 0);

        SKY_draw_dome(F);
        SKY_draw_bodies(r == 0 ? 0.05f : 0.0f);
        SKY_draw_skirt(F);

        if (!ground) continue;
        // The flat stand-in ground at sea level, lit by the scene light.
        glTranslatef(0, -v.view_ele, 0);
        OGL_setstate(1, 0, 3, 4, 8, 10);
        glColor3f(0.25f * (ren.amb_rgb[0] + ren.dir_rgb[0]), 0.35f * (ren.amb_rgb[1] + ren.dir_rgb[1]),
                  0.2f * (ren.amb_rgb[2] + ren.dir_rgb[2]));
        glBegin(GL_QUADS);   // clockwise seen from above, as the terrain is wound
        glVertex3f(-20000, 0, -20000);
        glVertex3f(20000, 0, -20000);
        glVertex3f(20000, 0, 20000);
        glVertex3f(-20000, 0, 20000);
        glEnd();
    }
}

void SKYSCENE_project(float azi, float ele, const sky_view_struct& v, float* x, float* y)
{
    const float a = azi * d2r, e = ele * d2r, p = v.psi * d2r, t = v.the * d2r;
    float dx = sinf(a) * cosf(e), dy = sinf(e), dz = -cosf(a) * cosf(e);
    const float x1 = dx * cosf(p) + dz * sinf(p), z1 = -dx * sinf(p) + dz * cosf(p);   // heading
    const float y2 = dy * cosf(t) + z1 * sinf(t), z2 = -dy * sinf(t) + z1 * cosf(t);   // pitch
    int w, h;
    viewport_size(&w, &h);
    const float k = 1.0f / tanf(30.0f * d2r);
    *x = w * 0.5f + (x1 / -z2) * k * w * 0.5f;
    *y = h * 0.5f + (y2 / -z2) * k * w * 0.5f;
}

int SKYSCENE_save(const char* name)
{
    const char* dir = getenv("AERODECK_PICTURES");
    if (!dir || !*dir) return 0;
    int w, h;
    viewport_size(&w, &h);
    std::vector<unsigned char> px((size_t)w * h * 3);
    // Rows are packed without padding to fit px; at the default alignment of 4, a 101 pixel row
    // would take 304 bytes, not 303.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, px.data());
    return PICT_save(name, w, h, px);
}
