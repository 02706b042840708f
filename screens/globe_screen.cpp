// The world screen (18): a turning globe of the current planet with every airport, the
// recorded path and the user's aircraft. A click starts a flight at the nearest airport,
// or high over the clicked point when none is near.
#include "screens/globe_screen.h"

#include <GL/gl.h>

#include <cmath>

#include "graphics2d/btn_frame.h"
#include "graphics2d/draw2d.h"
#include "graphics2d/font.h"
#include "render/ren_struct.h"
#include "screens/screens.h"
#include "shell/HL_TYPES.h"
#include "shell/gl_state.h"
#include "shell/in_line.h"
#include "shell/random.h"
#include "shell/window.h"
#include "world/planet_nav.h"
#include "world/world_lists.h"

namespace {

constexpr float D2R = 0.017453292519943f;
constexpr float near_dim = 1.0f, fog1_dim = 9.0f, fog2_dim = 10.0f, clip_dim = 10.0f;

float lon_angle, lat_angle;
bool angles_set;

float wrap180(float a)
{
    if (!std::isfinite(a)) return 0.0f;
    a = fmodf(a + 180.0f, 360.0f);
    if (a < 0.0f) a += 360.0f;
    return a - 180.0f;
}

// a value mapped linearly from lo..hi onto -90..90 and held there; 0 with no span
float map90(float v, float lo, float hi)
{
    if (!(hi > lo)) return 0.0f;
    return fltlim(-90.0f + 180.0f * (v - lo) / (hi - lo), -90.0f, 90.0f);
}

void vertex_at(float lat, float lon, float r)
{
    float p[3];
    GLB_sphere(lat, lon, r, p);
    glVertex3fv(p);
}

}  // namespace

void GLB_sphere(float lat, float lon, float r, float out[3])
{
    const float a = (lat + 90.0f) * D2R, b = (lon + 180.0f) * D2R;
    out[0] = -r * cosf(b) * sinf(a);
    out[1] = -r * cosf(a);
    out[2] = r * sinf(b) * sinf(a);
}

void GLB_ease(float* lon_angle_io, float* lat_angle_io, float lon_target, float lat_target, float prd)
{
    // Held to 1: the step past the target of a slow frame would swing about it for ever.
    const float k = std::isfinite(prd) ? fltlim(prd * 10.0f, 0.0f, 1.0f) : 1.0f;
    if (!std::isfinite(lon_target)) lon_target = *lon_angle_io;
    if (!std::isfinite(lat_target)) lat_target = *lat_angle_io;
    *lon_angle_io = wrap180(*lon_angle_io + wrap180(lon_target - *lon_angle_io) * k);
    const float lat = *lat_angle_io + (fltlim(lat_target, -90.0f, 90.0f) - *lat_angle_io) * k;
    *lat_angle_io = std::isfinite(lat) ? fltlim(lat, -90.0f, 90.0f) : 0.0f;
}

// The map's zoom range, which the 3-D path screen shares; a 0 or NaN from elsewhere is
// the least zoom.
static float globe_zoom() { return std::isfinite(ren.plan_zoom) ? fltlim(ren.plan_zoom, 7.0f, 70.0f) : 7.0f; }

void GLB_mouse_point(float mx, float my, float lon_angle_now, float lat_angle_now, float* lat, float* lon)
{
    // Zoomed in, the globe is drawn larger about the box's centre: the pointer's offset
    // from it covers that much less of the sphere.
    const float k = 7.0f / globe_zoom();
    const float x1 = 10.0f, x2 = mnw.win_dx - 10.0f, y1 = 10.0f, y2 = mnw.win_dy - 30.0f;
    const float x = 0.5f * (x1 + x2) + (mx - 0.5f * (x1 + x2)) * k, y = 0.5f * (y1 + y2) + (my - 0.5f * (y1 + y2)) * k;
    *lon = wrap180(map90(x, x1, x2) - lon_angle_now - 90.0f);
    *lat = fltlim(lat_angle_now + map90(y, y1, y2), -90.0f, 90.0f);
}

int GLB_pick(float lat, float lon)
{
    const bool mars = env.planet == 1;
    const float lon_secs = mars ? 6.0f : 3.0f, lat_secs = mars ? 5.0f : 2.0f;
    const float reach = 0.5f * sqrtf(lon_secs * lon_secs + lat_secs * lat_secs);

    int best = -1;
    float best_d = 0.0f;
    for (int i = 0; i < (int)vec_apt.size(); i++) {
        if (vec_apt[i].rwy.empty()) continue;   // nowhere to start on
        const float dlat = lat - vec_apt[i].rwy[0].lat, dlon = lon - vec_apt[i].rwy[0].lon;
        const float d = sqrtf(dlat * dlat + dlon * dlon);
        if (best < 0 || d < best_d) best = i, best_d = d;
    }
    if (best >= 0) msc.loc_apt_wrl = best;
    if (best >= 0 && best_d < reach) return 1;

    set.cus_lat = lat;
    set.cus_lon = lon;
    set.cus_alt = 30000.0f * con.fttomtrs;
    set.cus_psi = 0.0f;
    // Thinner air needs more speed for the same lift; no density to compare is sea level.
    const float rho = con.sl_r_met > 0.0f && std::isfinite(con.sl_r_met) ? con.sl_r_met : 1.225f;
    const float vs = std::isfinite(veh[0].est_Vs_msc) && veh[0].est_Vs_msc > 0.0f ? veh[0].est_Vs_msc : 0.0f;
    set.cus_v = 4.0f * vs * sqrtf(1.225f / rho);
    return 2;
}

void manage_wrl()
{
    if (!angles_set) {
        // Drawn from the drawing generator: opening the screen leaves the flight's draws alone.
        lon_angle = -180.0f + 360.0f * (float)RAND_draw() / 32767.0f;
        lat_angle = -90.0f + 180.0f * (float)RAND_draw() / 32767.0f;
        angles_set = true;
    }
    BTN_fillwin(1, 15);
    const float x1 = 10, y1 = 10, x2 = mnw.win_dx - 10.0f, y2 = mnw.win_dy - 30.0f;

    const float zoom = globe_zoom();
    OGL_viewport(3, -1, -1, 1, 1, mnw.win_x + x1, mnw.win_y + y1, mnw.win_x + x2, mnw.win_y + y2, near_dim,
                 clip_dim, zoom);
    const unsigned char* sky = ren.raw_sky_256[0][8][32][8];
    const float fog[4] = {sky[0] / 255.0f, sky[1] / 255.0f, sky[2] / 255.0f, 1.0f};
    glFogi(GL_FOG_MODE, GL_LINEAR);
    glFogf(GL_FOG_START, fog1_dim);
    glFogf(GL_FOG_END, fog2_dim);
    glFogfv(GL_FOG_COLOR, fog);
    const float amb[4] = {0.25f, 0.25f, 0.25f, 1}, dif[4] = {0.75f, 0.75f, 0.75f, 1}, pos[4] = {0.707f, 0, 0.707f, 0};
    glLightfv(GL_LIGHT0, GL_AMBIENT, amb);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, dif);
    glLightfv(GL_LIGHT0, GL_POSITION, pos);

    GLB_ease(&lon_angle, &lat_angle, ren.circ_psi_rad / D2R, ren.circ_the_rad / D2R, mnw.prd_UI);
    glTranslatef(0, 0, -clip_dim);
    glRotatef(lat_angle, 1, 0, 0);
    glRotatef(lon_angle, 0, 1, 0);

    float m_lat = 0, m_lon = 0;
    GLB_mouse_point(mnw.mx, mnw.my, lon_angle, lat_angle, &m_lat, &m_lon);

    OGL_setstate(0, 1, 2, 4, 0, 0);
    OGL_setcolorINDEX(45, 1);
    PLANET_call_globe();

    OGL_setstate(0, 0, 0, 5, 0, 0);
    // The path's two colours as the palette gives them, fetched once outside the batch.
    float path_rgba[2][4];
    for (int k = 0; k < 2; k++) {
        OGL_setcolorINDEX(k ? 17 : 19, 0.5f);
        glGetFloatv(GL_CURRENT_COLOR, path_rgba[k]);
    }
    OGL_setcolorINDEX(45, 0.25f);
    glBegin(GL_POINTS);
    for (const vec_apt_struct& a : vec_apt)
        if (!a.rwy.empty()) vertex_at(a.rwy[0].lat, a.rwy[0].lon, 1.0f);
    const float R = con.planet_rad > 0.0f ? con.planet_rad : 1.0f;
    for (int i = 0; i < PAT_SNAPS; i++) {
        const snap_struct& s = pat.snap[i];
        if (!s.chr_dat[0]) continue;
        glColor4fv(path_rgba[i % 2]);
        vertex_at((float)s.lat_lon_ele[0], (float)s.lat_lon_ele[1], (R + (float)s.lat_lon_ele[2]) / R);
    }
    glEnd();

    // The aircraft faces the viewer, turned by its heading.
    const flt_struct& f = flt[0];
    float p[3];
    GLB_sphere((float)f.dob_lat, (float)f.dob_lon, (R + (float)f.dob_ele) / R, p);
    glPushMatrix();
    glTranslatef(p[0], p[1], p[2]);
    glRotatef(-lon_angle, 0, 1, 0);
    glRotatef(-lat_angle, 1, 0, 0);
    glRotatef(-f.psi, 0, 0, 1);
    OGL_setstate(0, 1, 0, 5, 0, 0);
    OGL_bind(180, 0);
    OGL_setcolorINDEX(73, 1);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0); glVertex3f(-0.02f, -0.02f, 0);
    glTexCoord2f(1, 0); glVertex3f(0.02f, -0.02f, 0);
    glTexCoord2f(1, 1); glVertex3f(0.02f, 0.02f, 0);
    glTexCoord2f(0, 1); glVertex3f(-0.02f, 0.02f, 0);
    glEnd();
    glPopMatrix();

    GLB_sphere(m_lat, m_lon, 1.0f, p);
    glPushMatrix();
    glTranslatef(p[0], p[1], p[2]);
    glRotatef(-lon_angle, 0, 1, 0);
    glRotatef(-lat_angle, 1, 0, 0);
    OGL_setstate(0, 0, 0, 5, 0, 0);
    OGL_setcolorINDEX(54, 0.25f);
    glBegin(GL_LINES);
    glVertex3f(-0.02f, 0, 0); glVertex3f(0.02f, 0, 0);
    glVertex3f(0, -0.02f, 0); glVertex3f(0, 0.02f, 0);
    glEnd();
    glPopMatrix();
    OGL_scissors_end();

    OGL_viewport(2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
    for (int k = 0; k < 5; k++) OGL_string(42, 20, 60.0f - 10.0f * k, mnw.text[250 + k], mnw.win_dx - 40.0f, 100);
    OGL_number(42, 200, 30, m_lat, 2, 0, 101);
    OGL_number(42, 200, 20, m_lon, 3, 0, 101);

    if (mnw.mouse_clicked && mnw.mx >= x1 && mnw.mx <= x2 && mnw.my >= y1 && mnw.my <= y2)
        MACIBM_startwind(0, GLB_pick(m_lat, m_lon) == 1 ? "select airport" : "planet region");
}
