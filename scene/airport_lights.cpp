// The airport lights: the tail of the airport pass. Per airport in view: the beacon
// tower and its flash, the windsocks, then the light lists of its runways, taxiways
// and aprons through the point-light routines. No state of its own: the timing comes
// from the clocks of mnw.
#include "scene/airport_lights.h"

#include <GL/gl.h>
#include <cmath>

#include "graphics2d/draw3d.h"
#include "scene/airport_switch.h"
#include "scene/point_lights.h"
#include "shell/gl_state.h"
#include "shell/in_line.h"
#include "shell/math_helpers.h"
#include "shell/shared_records.h"
#include "world/region.h"
#include "world/world_lists.h"

static void lights_open()
{
    util_point_lite_init(0);    // the user's sprite setting decides
    util_point_lite_setref(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);   // scene coordinates, untilted
}

static bool has_beacon(const vec_apt_struct& a) { return fabsf(a.bcn_lat) > 0.01f || fabsf(a.bcn_lon) > 0.01f; }

// Ten 2 m storeys of three legs narrowing upward, alternately dark red and grey.
static void plot_beacon_tower(const float* B)
{
    OGL_setstate(0, 0, 3, 4, 8, 10);
    glBegin(GL_LINE_STRIP);
    for (int n = 0; n < 10; n++) {
        const float y = B[1] + 2.0f * (float)n, top = y + 2.0f;
        const float s = 0.5f - 0.3f * (y - B[1]) / 20.0f;
        const float ax = B[0], az = B[2] + 5.0f * s;
        const float lx = B[0] - 4.33f * s, rx = B[0] + 4.33f * s, lrz = B[2] - 2.5f * s;
        OGL_setcolorINDEX(n % 2 == 0 ? 5 : 4, 1.0f);
        glVertex3f(ax, top, az);
        glVertex3f(lx, y, lrz);
        glVertex3f(lx, top, lrz);
        glVertex3f(rx, y, lrz);
        glVertex3f(rx, top, lrz);
        glVertex3f(ax, y, az);
        glVertex3f(ax, top, az);
        glVertex3f(lx, top, lrz);
        glVertex3f(rx, top, lrz);
        glVertex3f(ax, top, az);
    }
    glEnd();
}

// By default white and green by turns, each fading in and out; airports out of phase.
static void plot_beacon_flash(int apt_wrl, const vec_apt_struct& a, const float* B)
{
    const float t = (float)apt_wrl + mnw.totl_time;
    const float A = sinf(t) * fabsf(sinf(t)), D = sinf(2.0f * t) * fabsf(sinf(2.0f * t));
    float red = A >= 0.0f ? 1.0f : 0.0f, blue = red, level = fabsf(A);
    switch (a.bcn_typ) {
    case 2:
        red = 1.0f;
        break;
    case 3:
        if (A < 0.0f) {
            if (D > 0.0f) red = 1.0f;
            level = fabsf(D);
        }
        break;
    case 4:
        if (A > 0.0f) level = fabsf(D);
        break;
    case 5:
        red = blue = 1.0f;
        level = mnw.puff2 ? 1.0f : 0.0f;
        break;
    default:
        break;
    }
    lights_open();
    util_point_lite_draw(B[0], B[1] + 23.0f, B[2], red, 1.0f, blue, level, 4.0f, 0, 0, LITE_REGULAR);
    util_point_lite_close();
}

// A truncated cone 3 m long on a 5 m pole, turned downwind and lifted by the wind:
// hanging in calm air, level from 10 m/s.
static void plot_windsock(const vec_apt_struct& a, const vec_soc_struct& soc)
{
    float x, y, z;
    xyz_with_latlonel(&x, &y, &z, soc.lat, soc.lon, a.h);
    glPushMatrix();
    glTranslatef(x, y + 5.0f, z);
    OGL_setstate(0, 0, 2, 4, 8, 10);
    OGL_setcolorINDEX(8, 1.0f);
    glBegin(GL_LINES);
    OGL_3dline(0.0f, -5.0f, 0.0f, 0.0f, 0.0f, 0.0f);
    glEnd();

    OGL_setstate(0, 1, soc.lit ? 3 : 2, 4, 8, 10);
    OGL_bind(193, 0);
    OGL_setcolorINDEX(45, 1.0f);
    const float w = sqrtf(atm.wind_X_msc * atm.wind_X_msc + atm.wind_Z_msc * atm.wind_Z_msc);
    const float wobble = w * 0.5f * sinf(2.0f * mnw.totl_time);
    glRotatef(atan2f(atm.wind_X_msc, atm.wind_Z_msc) * con.radtodeg + wobble, 0.0f, 1.0f, 0.0f);
    glRotatef(fltlim(w * 9.0f - 90.0f, -90.0f, 0.0f) + wobble, -1.0f, 0.0f, 0.0f);
    glRotatef(wobble, 0.0f, 0.0f, 1.0f);
    glDisable(GL_CULL_FACE);
    glBegin(GL_QUAD_STRIP);
    for (int deg = 0; deg <= 360; deg += 45) {
        const float s = sinf((float)deg * con.degtorad), c = cosf((float)deg * con.degtorad);
        const float t = (float)deg / 1440.0f + 0.25f;
        glNormal3f(s, c, 0.0f);
        glTexCoord2f(0.75f, t);
        glVertex3f(0.8f * s, 0.8f * c, 0.5f);
        glTexCoord2f(1.0f, t);
        glVertex3f(0.3f * s, 0.3f * c, 3.5f);
    }
    glEnd();
    glEnable(GL_CULL_FACE);
    glPopMatrix();
}

// Slope-indicator lamps 80..89 turn from red to white at these angles (degrees).
static const float lamp_deg[10] = {2.5f, 3.5f, 2.6f, 2.9f, 3.1f, 3.4f, 17.0f, 19.0f, 21.0f, 23.0f};

static void plot_runway_lights(const vec_rwy_struct& r, bool lites_on)
{
    if (r.geo_ind < 0 || r.geo_ind >= (int)vec_rwy_geo.size()) return;
    const bool along = fabsf(fltwrap(ren.final_psi - r.psi_true, -180.0f, 180.0f)) < 90.0f;
    const float h = ((along ? 0.0f : 180.0f) + r.psi_true) * con.degtorad;
    // The flasher runs 50 m a tenth of a second along the landing direction.
    const int k = ((intround(mnw.inet_time * 10.0f) % 10) + 10) % 10;
    const float run_x = (float)k * 50.0f * sinf(h), run_z = (float)k * 50.0f * cosf(h);
    const std::vector<vec_apt_lit_struct>& lits = vec_rwy_geo[r.geo_ind].vec_apt_lit;
    for (int i = 0; i < (int)lits.size(); i++) {
        const vec_apt_lit_struct& l = lits[i];
        int code = l.color;
        bool show = true;
        if (code >= 2000) {
            code -= 2000;
            show = show && !along;
        }
        if (code >= 1000) {
            code -= 1000;
            show = show && along;
        }
        // The palette has entries 0..98 only.
        if (!show || code < 0 || code > 98) continue;
        const bool lamp = code >= 80 && code <= 89;
        if (!lamp && !lites_on) continue;
        float x = l.xyz[0], y = l.xyz[1], z = l.xyz[2];
        float red = 1.0f, grn = 1.0f, blu = 1.0f, alpha = 1.0f, size = 1.0f;
        int kind = LITE_POOL;
        if (lamp) {
            // atan2: a camera straight above the lamp sees it white, not a division by zero.
            const float dis = hypotf(ren.view_xyz[0] - x, ren.view_xyz[2] - z);
            if (atan2f(ren.view_xyz[1] - y, dis) * con.radtodeg < lamp_deg[code - 80]) grn = blu = 0.0f;
            size = 2.0f;
        } else if (code == 90) {
            x += run_x;
            z -= run_z;
            size = 3.0f;
        } else if (code == 91) {
            if (!mnw.puff2) continue;
            size = 6.0f;
        } else {
            red = col_rgb[code][0];
            grn = col_rgb[code][1];
            blu = col_rgb[code][2];
            alpha = ren.apt_lite_rat;
            if (code == 92 || code == 93) kind = LITE_REGULAR;
        }
        util_point_lite_draw(x, y, z, red, grn, blu, alpha, size, i, 0, kind);
    }
}

void plot_airport_lights(const signed char* apt_inrange)
{
    if (!apt_inrange) return;
    const bool lites_on = runway_lites_on() != 0;
    // Lights lifted toward the camera by 1% of its height over the ground, so they stay
    // in front of the surfaces they stand on.
    const float f = (ren.view_xyz[1] - ren.local_y_vp) * 0.01f;
    const int last = intlim(apt_lcl_max, -1, REGION_APTS - 1);
    for (int k = 0; k <= last; k++) {
        const int a = apt_lcl_to_wrl[k];
        if (!apt_inrange[k] || a < 0 || a >= (int)vec_apt.size()) continue;
        const vec_apt_struct& apt = vec_apt[a];
        if (apt.apt_type == 20) continue;
        if (has_beacon(apt)) {
            float B[3];
            xyz_with_latlonel(&B[0], &B[1], &B[2], apt.bcn_lat, apt.bcn_lon, apt.h);
            plot_beacon_tower(B);
            if (ren.lite_rat_on > 0.0f) plot_beacon_flash(a, apt, B);
        }
        for (const vec_soc_struct& s : apt.soc) plot_windsock(apt, s);

        glPushMatrix();
        glTranslatef(-f * ren.sin_final_psi * ren.cos_final_the, -f * ren.sin_final_the,
                     f * ren.cos_final_psi * ren.cos_final_the);
        lights_open();
        for (const vec_rwy_struct& r : apt.rwy) plot_runway_lights(r, lites_on);
        util_point_lite_close();
        glPopMatrix();
    }
}
