// Pan and zoom: one command of the arrow and zoom keys, the map widget or the view
// actions applied to whatever is being looked at. No state of its own: it moves the map
// fields of mnw and the camera requests of ren, which the map drawing and the camera read.
// Kept apart from the frame so that programs reaching it through the 2-D widgets do not
// pull in the simulator's dome render; the world editor builds the map case alone.
#include "render/world_frame.h"

#include <cmath>

#include "shell/in_line.h"
#include "shell/program_kind.h"
#include "shell/shared_records.h"

namespace {

enum {
    PZ_LEFT = 0x7b00, PZ_RIGHT = 0x7c00, PZ_DOWN = 0x7d00, PZ_UP = 0x7e00,
    PZ_SH_UP = 50000, PZ_SH_LEFT = 50001, PZ_SH_DOWN = 50002, PZ_SH_RIGHT = 50003,
    PZ_ZOOM_IN = 0x7c01, PZ_ZOOM_OUT = 0x7c02, PZ_FINE_IN = 50004, PZ_FINE_OUT = 50005
};

constexpr float rat = 0.1f, Srat = 0.01f;   // coarse and fine step ratios
constexpr float pi_f = 3.14159265358979f;

// The map's north is up: the simulator's z runs south (down the map), the world
// editor's grows up it.
constexpr float s_map = APP_IS_TERRAMOLD ? 1.0f : -1.0f;

void map_reset()
{
    mnw.map_zoom = 1.0f;
    mnw.map_os_x = env.lo_x;
    mnw.map_os_z = s_map > 0.0f ? env.lo_z : env.hi_z;
}

void map_case(int z)
{
    const float dx_env_mtr = env.hi_x - env.lo_x, dz_env_mtr = env.hi_z - env.lo_z;
    const float dx_map_pix = mnw.map_x2_pix - mnw.map_x1_pix, dy_map_pix = mnw.map_y2_pix - mnw.map_y1_pix;
    const float del = rat * dz_env_mtr, Sdel = Srat * dz_env_mtr;
    // A zoom a file or plug-in broke comes back whole.
    if (!std::isfinite(mnw.map_zoom) || mnw.map_zoom <= 0.0f) map_reset();

    const float old_map_zoom = mnw.map_zoom;
    float cx, cz;
    // Before the first map draw there is no scale to divide by: the centre is the region's.
    if (std::isfinite(mnw.map_pix_per_meter) && mnw.map_pix_per_meter > 0.0f) {
        cx = mnw.map_os_x + dx_map_pix * 0.5f / mnw.map_pix_per_meter;
        cz = mnw.map_os_z + s_map * dy_map_pix * 0.5f / mnw.map_pix_per_meter;
    } else {
        cx = 0.5f * (env.lo_x + env.hi_x);
        cz = 0.5f * (env.lo_z + env.hi_z);
    }

    if ((z == PZ_ZOOM_IN || z == PZ_FINE_IN) && mnw.map_zoom <= 5000.0f)
        mnw.map_zoom *= z == PZ_ZOOM_IN ? 1.0f + rat : 1.0f + Srat;
    if ((z == PZ_ZOOM_OUT || z == PZ_FINE_OUT) && mnw.map_zoom >= 1.0f)
        mnw.map_zoom /= z == PZ_ZOOM_OUT ? 1.0f + rat : 1.0f + Srat;

    if (mnw.map_zoom != old_map_zoom && dx_env_mtr > 0.0f && dz_env_mtr > 0.0f) {
        const float fit = fltmin2(dx_map_pix / dx_env_mtr, dy_map_pix / dz_env_mtr);
        if (fit > 0.0f) {   // no map area yet: the next draw sets the scale
            mnw.map_pix_per_meter = mnw.map_zoom * fit;
            mnw.map_os_x = cx - dx_map_pix * 0.5f / mnw.map_pix_per_meter;
            mnw.map_os_z = cz - s_map * dy_map_pix * 0.5f / mnw.map_pix_per_meter;
        }
    }

    const float step = del / mnw.map_zoom, fine = Sdel / mnw.map_zoom;
    switch (z) {
    case PZ_LEFT: mnw.map_os_x -= step; break;
    case PZ_SH_LEFT: mnw.map_os_x -= fine; break;
    case PZ_RIGHT: mnw.map_os_x += step; break;
    case PZ_SH_RIGHT: mnw.map_os_x += fine; break;
    case PZ_UP: mnw.map_os_z += s_map * step; break;
    case PZ_SH_UP: mnw.map_os_z += s_map * fine; break;
    case PZ_DOWN: mnw.map_os_z -= s_map * step; break;
    case PZ_SH_DOWN: mnw.map_os_z -= s_map * fine; break;
    default: break;
    }

    if (mnw.map_zoom < 1.0f) map_reset();   // the scale follows at the next draw
    mnw.map_os_x = fltlim(mnw.map_os_x, env.lo_x - dx_env_mtr, env.hi_x + dx_env_mtr);
    mnw.map_os_z = fltlim(mnw.map_os_z, env.lo_z - dz_env_mtr, env.hi_z + dz_env_mtr);
}

bool is_arrow(int z, bool shifted)
{
    return shifted ? (z >= PZ_SH_UP && z <= PZ_SH_RIGHT) : (z == PZ_LEFT || z == PZ_RIGHT || z == PZ_DOWN || z == PZ_UP);
}

void orbit_angles(int z, float dt)
{
    // 0.4 rad/s for any orbit of 2 mm or more; a bad distance turns at the slow rate
    const float d = std::isfinite(ren.circ_dist) ? fltmax2(ren.circ_dist, 0.0f) : 1.0f;
    float delta = fltlim(4.0f - 3.6f * sqrtf(500.0f * d), 0.4f, 4.0f);
    if (is_arrow(z, true)) delta *= 10.0f;
    const float lim = 0.45f * pi_f, two_pi = 2.0f * pi_f;
    if (z == PZ_UP || z == PZ_SH_UP) ren.circ_the_rad = fltlim(ren.circ_the_rad + delta * dt, -lim, lim);
    if (z == PZ_DOWN || z == PZ_SH_DOWN) ren.circ_the_rad = fltlim(ren.circ_the_rad - delta * dt, -lim, lim);
    if (z == PZ_LEFT || z == PZ_SH_LEFT) ren.circ_psi_rad += delta * dt;
    else if (z == PZ_RIGHT || z == PZ_SH_RIGHT) ren.circ_psi_rad -= delta * dt;
    else return;
    ren.circ_psi_rad = fltwrap(ren.circ_psi_rad, 0.0f, two_pi);   // a non-finite angle gives 0
}

void runway_spot(int z, float dt)
{
    // m/s across the view (the x rate) and along it (the z rate); the shifted arrows glide faster
    const float c = ren.cos_final_psi, s = ren.sin_final_psi;
    float dx = 0.0f, dz = 0.0f;
    switch (z) {
    case PZ_LEFT: dx = -4.0f * c, dz = -2.0f * s; break;
    case PZ_RIGHT: dx = 4.0f * c, dz = 2.0f * s; break;
    case PZ_UP: dx = 4.0f * s, dz = -2.0f * c; break;
    case PZ_DOWN: dx = -4.0f * s, dz = 2.0f * c; break;
    case PZ_SH_LEFT: dx = -10.0f * c, dz = -8.0f * s; break;
    case PZ_SH_RIGHT: dx = 10.0f * c, dz = 8.0f * s; break;
    case PZ_SH_UP: dx = 10.0f * s, dz = -8.0f * c; break;
    case PZ_SH_DOWN: dx = -10.0f * s, dz = 8.0f * c; break;
    default: break;
    }
    ren.spot_x += dx * dt;
    ren.spot_z += dz * dt;
}

void still_spot(int z, float dt)
{
    const float k = 50.0f * ren.cos_final_the * dt;
    if (z == PZ_LEFT) {
        ren.spot_x -= k * ren.cos_final_psi;
        ren.spot_z -= k * ren.sin_final_psi;
    } else if (z == PZ_RIGHT) {
        ren.spot_x += k * ren.cos_final_psi;
        ren.spot_z += k * ren.sin_final_psi;
    } else if (z == PZ_UP) {
        ren.spot_y += k;
    } else if (z == PZ_DOWN) {
        ren.spot_y -= k;
    }
}

void view_zoom_look(int z)
{
    if (z == PZ_ZOOM_IN) ren.zoom_req *= 1.5f;
    if (z == PZ_ZOOM_OUT) ren.zoom_req *= 0.75f;
    const int v = ren.view_type_act;
    if (v != 1500 && (v < 1505 || v > 1511)) return;
    if (z == PZ_UP) {
        mnw.look_up_mode = intlim(mnw.look_up_mode - 1, 0, 2);
        mnw.mouse_is_joy = 0;
    }
    if (z == PZ_DOWN) {
        mnw.look_up_mode = intlim(mnw.look_up_mode + 1, 0, 2);
        mnw.mouse_is_joy = 0;
    }
}

}  // namespace

void handle_pan_zoom(int z)
{
    if constexpr (APP_IS_TERRAMOLD) {
        map_case(z);
        return;
    }
    const int w = mnw.top_win, v = ren.view_type_act;
    const float dt = mnw.prd_FM;
    if (w == 16 || w == 19 || w == 23) {
        map_case(z);
    } else if (w == 17 || w == 18) {
        orbit_angles(z, dt);
        if (z == PZ_ZOOM_IN) ren.plan_zoom = fltlim(ren.plan_zoom * 1.05f, 7.0f, 70.0f);
        if (z == PZ_ZOOM_OUT) ren.plan_zoom = fltlim(ren.plan_zoom / 1.05f, 7.0f, 70.0f);
    } else if (w == 0) {
        if (v == 1518 || v == 1519 || v == 1520 || v == 1538) {
            orbit_angles(z, dt);
            // the camera raises the distance to the aircraft's minimum orbit
            if (z == PZ_ZOOM_IN) ren.circ_dist *= 1.0f - 4.0f * dt;
            if (z == PZ_ZOOM_OUT) ren.circ_dist *= 1.0f + 4.0f * dt;
            return;
        }
        if (v == 1516) runway_spot(z, dt);
        else if (v == 1521) still_spot(z, dt);
        view_zoom_look(z);
    }
}
