// The camera: which object it follows, the network roles, view actions and selection,
// placement by view type, the look-at of outside views, then the orientation step:
// cockpit look offsets, zoom, the final view angles, the sky cone box and the
// projection window. Every follower steps with dome_dt, so a frame of several dome
// renders moves the camera once.
#include "render/view.h"

#include <cmath>
#include <cstring>
#include <initializer_list>

#include "io/net.h"
#include "io/plugin_host.h"
#include "shell/alert.h"
#include "shell/app_callbacks.h"
#include "shell/in_line.h"
#include "shell/math_helpers.h"
#include "shell/shared_records.h"
#include "shell/window.h"
#include "sim/sim_services.h"
#include "world/world_lists.h"

static constexpr float d2r = 0.017453292519943295f, r2d = 57.29577951308232f, PI = 3.14159265358979f;

// ---- module state, kept between calls ----
static float circle_dist;                       // m: orbit distance in use, follows circ_dist
// Radians held to -PI..PI. They chase ren.circ_psi_rad and ren.circ_the_rad in place(), which is
// why a new orbit request turns the camera smoothly.
static float freeview_psi_rad, freeview_the_rad;  // orbit angles in use
static snap_struct view_snap;                   // aircraft 0 when the replay was entered
static float good_cam[7];                       // the last finite camera, for a NaN from outside
static bool  bad_apt_logged;

void WORLD_reset_view()
{
    // With the orbit distance back at zero the next outside view starts at the object and moves
    // out to ren.circ_dist again.
    circle_dist = freeview_psi_rad = freeview_the_rad = 0.0f;
    memset(&view_snap, 0, sizeof view_snap);
    memset(good_cam, 0, sizeof good_cam);
    bad_apt_logged = false;
}

void WORLD_drop_replay()
{
    // The early return means the peer in slot 17 hears RFLY only when a replay really ends here.
    // Unlike action 1533, no snapshot is recalled, so the aircraft keeps its present state.
    if (mnw.replay_mode == 0) return;
    mnw.replay_mode = 0;
    memset(&view_snap, 0, sizeof view_snap);
    if (net.use_ip[17] && net.got_ip[17]) NET_send("RFLY", nullptr, 0, 17);
}

// ---- rotations ----

void body_to_wrl(float psi, float the, float phi, const float* v, float* out)
{
    // Angles are in degrees and are applied as roll, then pitch, then heading. North is -z: the
    // forward vector (0, 0, -1) at heading 90 comes out as (1, 0, 0), which is east. Positive
    // pitch raises the nose and positive roll lowers the right side.
    const float sp = sinf(psi * d2r), cp = cosf(psi * d2r), st = sinf(the * d2r), ct = cosf(the * d2r),
                sr = sinf(phi * d2r), cr = cosf(phi * d2r);
    const float x1 = v[0] * cr + v[1] * sr, y1 = v[1] * cr - v[0] * sr;
    const float y2 = y1 * ct - v[2] * st, z2 = v[2] * ct + y1 * st;
    out[0] = x1 * cp - z2 * sp;
    out[1] = y2;
    out[2] = z2 * cp + x1 * sp;
}

void view_to_wrl(const float* v, float* out)
{
    // The same rotation as body_to_wrl(), but on the stored sines and cosines: changing
    // ren.final_psi alone has no effect here until its sine and cosine are stored too.
    const float x1 = v[0] * ren.cos_final_phi + v[1] * ren.sin_final_phi;
    const float y1 = v[1] * ren.cos_final_phi - v[0] * ren.sin_final_phi;
    const float y2 = y1 * ren.cos_final_the - v[2] * ren.sin_final_the;
    const float z2 = v[2] * ren.cos_final_the + y1 * ren.sin_final_the;
    out[0] = x1 * ren.cos_final_psi - z2 * ren.sin_final_psi;
    out[1] = y2;
    out[2] = z2 * ren.cos_final_psi + x1 * ren.sin_final_psi;
}

void get_euler_from_eulers(float psi1, float psi2, float psi3, float* psi, float the1, float the2, float the3,
                           float* the, float phi1, float phi2, float phi3, float* phi)
{
    // Two vectors are enough to recover an attitude: forward gives heading and pitch, up gives the
    // roll. Both are carried through the three rotations, innermost attitude first, because the
    // angles themselves cannot simply be added once pitch or roll is present.
    float F[3] = {0, 0, -1}, U[3] = {0, 1, 0};
    const float a[3][3] = {{psi1, the1, phi1}, {psi2, the2, phi2}, {psi3, the3, phi3}};
    for (const auto& r : a) {
        float t[3];
        body_to_wrl(r[0], r[1], r[2], F, t);
        memcpy(F, t, sizeof t);
        body_to_wrl(r[0], r[1], r[2], U, t);
        memcpy(U, t, sizeof t);
    }
    // With all pitches and rolls zero this does reduce to a sum: 45 relative to 350 relative to 0
    // gives 395, wrapped to 35.
    const float p = fltwrap(atan2f(F[0], -F[2]) * r2d, 0.0f, 360.0f);
    const float t = atan2f(F[1], sqrtf(F[0] * F[0] + F[2] * F[2])) * r2d;
    // The new heading and pitch are taken back out of the up vector. What remains is (sin roll,
    // cos roll), and atan2f turns that into the roll in -180..180.
    const float sp = sinf(p * d2r), cp = cosf(p * d2r), st = sinf(t * d2r), ct = cosf(t * d2r);
    *psi = p;
    *the = t;
    *phi = atan2f(U[0] * cp + U[2] * sp, U[1] * ct + (U[2] * cp - U[0] * sp) * st) * r2d;
}

// ---- the followed object ----

struct follow_struct {
    // followed() fills these by position, so a change of order here must be made in both of its
    // lists as well. Angles are in degrees and the velocity is in world axes.
    float x, y, z, vx, vy, vz, the, psi, phi, h_path, v_path, V;
};

static follow_struct followed()
{
    follow_struct o;
    if (ren.wpn_to_track >= 0) {
        const wpn_struct& w = veh[0].wpn[ren.wpn_to_track];
        o = {w.x, w.y, w.z, w.vx, w.vy, w.vz, w.the, w.psi, w.phi, 0, 0, 0};
        // A weapon's path angles are worked out from its velocity: vx = 10 with vz = 0 gives a
        // track of 90. The aircraft brings its own h_path, v_path and V_msc in the other branch.
        o.h_path = atan2f(w.vx, -w.vz) * r2d;
        o.v_path = atan2f(w.vy, sqrtf(w.vx * w.vx + w.vz * w.vz)) * r2d;
        o.V = sqrtf(w.vx * w.vx + w.vy * w.vy + w.vz * w.vz);
    } else {
        const flt_struct& f = flt[0];
        o = {(float)f.dob_x, (float)f.dob_y, (float)f.dob_z, f.vx, f.vy, f.vz, f.the, f.psi, f.phi,
             f.h_path, f.v_path, f.V_msc};
    }
    return o;
}

static bool is_one_of(int v, std::initializer_list<int> list)
{
    for (int c : list)
        if (v == c) return true;
    return false;
}

// The airport the tower and runway views use; an index outside the list is airport 0.
static const vec_apt_struct* current_airport()
{
    // Callers must handle the null of an empty list. A bad index is logged once, until
    // WORLD_reset_view() arms the message again, because the views ask for the airport every
    // frame.
    if (vec_apt.empty()) return nullptr;
    int a = msc.loc_apt_wrl;
    if (a < 0 || a >= (int)vec_apt.size()) {
        if (!bad_apt_logged) xer << "The current airport " << a << " is not in the list: the views use airport 0.\n";
        bad_apt_logged = true;
        a = 0;
    }
    return &vec_apt[a];
}

// ---- view actions and selection ----

static void view_action(int a)
{
    switch (a) {
    case 1501:
        // A toggle between level and 10 degrees down, decided at the midpoint of -5 so that either
        // request flips to the other. orientation() eases the actual angle towards it; views
        // outside the list ignore the action.
        if (is_one_of(ren.view_type_act, {1500, 1505, 1506, 1507, 1508, 1509, 1510, 1511, 1520, 1524, 1525}))
            mnw.look_down_deg_req = mnw.look_down_deg_req < -5.0f ? 0.0f : -10.0f;
        break;
    case 1527: handle_pan_zoom(0x7c01); break;
    case 1528: handle_pan_zoom(0x7c02); break;
    case 1530: ren.trans_panel = !ren.trans_panel; break;
    case 1531: flt[0].smoking = !flt[0].smoking; break;
    case 1532: ren.night_vision_on = !ren.night_vision_on; break;
    case 1533:
        if (mnw.replay_mode == 0) {
            mnw.replay_mode = 5;
            // The snapshot taken on entering replay is what the next 1533 recalls, so the aircraft
            // resumes where the replay began. WORLD_drop_replay() clears it for a start that must
            // not resume.
            snap_save(view_snap, 0);
        } else {
            mnw.replay_mode = 0;
            snap_recall(view_snap, view_snap, 0.5f);
        }
        // The mode has already been switched above, so the message describes the new state: STOP
        // on entering replay, RFLY on leaving it.
        if (net.use_ip[17] && net.got_ip[17]) NET_send(mnw.replay_mode == 0 ? "RFLY" : "STOP", nullptr, 0, 17);
        break;
    case 1534: ren.show_path = !ren.show_path; break;
    case 1536: memset(&pat, 0, sizeof pat); break;
    default: break;
    }
}

static void runway_spot()
{
    const vec_apt_struct* apt = current_airport();
    if (!apt) return;
    // The nearest runway end to the aircraft wins, measured horizontally. If there is no airport,
    // or no runway passes the test below, the spot keeps its former value.
    double best = 9.9e9;
    for (const vec_rwy_struct& r : apt->rwy) {
        if (r.num_str[0] == 'x') continue;
        double x, y, z;
        xdob_xyz_with_latlonel(&x, &y, &z, r.lat, r.lon, apt->h);
        for (int e = 0; e < 2; e++) {
            // Each runway is tried in both directions, and the point lies half a length back from
            // the centre, less 5 m to stay on the runway. A 3010 m runway with heading 90 gives a
            // point 1500 m west of the centre, then with heading 270 one 1500 m east.
            const double h = (r.psi_true + 180.0 * e) * d2r, half = (r.len - 10.0) * 0.5;
            const double ex = x - sin(h) * half, ez = z + cos(h) * half;
            const double d = hypot(ex - flt[0].dob_x, ez - flt[0].dob_z);
            if (d < best) {
                best = d;
                ren.spot_x = (float)ex;
                ren.spot_y = (float)y;
                ren.spot_z = (float)ez;
            }
        }
    }
}

static void select_view(int t, const follow_struct& o)
{
    // Called every frame, mostly with the -1 left by the previous call, which fails this test and
    // leaves the view alone. Codes without a view fail it too.
    if (!(t == 1500 || (t >= 1505 && t <= 1525) || t == 1538)) return;
    mnw.mouse_is_joy = 0;
    // Actual and requested zoom are reset together, otherwise the new view would open still
    // zooming back.
    ren.zoom_act = ren.zoom_req = 1.0f;
    if (is_one_of(t, {1500, 1524, 1525})) mnw.look_down_deg_req = 0.0f;   // a forward view looks ahead
    ren.view_is_external = is_one_of(t, {1515, 1516, 1518, 1519, 1520, 1521, 1522, 1538}) ? 1 : 0;
    // Clearance for the two spot views: 1.5 times the aircraft's size_x, or a twentieth of its
    // speed if that is greater. A size of 20 at speed 100 gives max(30, 5) = 30.
    const float d = fltmax2(1.5f * veh[0].size_x, 0.05f * flt[0].V_msc);
    if (t == 1516) runway_spot();
    if (t == 1518) ren.circ_psi_rad = ren.circ_the_rad = 0.0f;
    if (t == 1521) {
        // The camera jumps to where the object will be in 4 seconds, plus the clearance on each
        // axis. At x = 0 and vx = 100 with d = 30 that is x = 430. The spot is set to the same
        // point so that place() has nothing left to ease towards.
        ren.spot_x = ren.view_xyz[0] = o.x + 4.0f * o.vx + d;
        ren.spot_y = ren.view_xyz[1] = o.y + 4.0f * o.vy + d;
        ren.spot_z = ren.view_xyz[2] = o.z + 4.0f * o.vz + d;
    }
    if (t == 1522) {
        ren.view_xyz[0] = o.x + 0.5f * o.vx + d;
        ren.view_xyz[1] = o.y + 0.5f * o.vy + d;
        ren.view_xyz[2] = o.z + 0.5f * o.vz + d;
        // The object's velocity at the moment of selection is frozen here. place() moves the
        // camera on with it, so later turns of the object carry it away from the camera.
        ren.spot_vx = o.vx;
        ren.spot_vy = o.vy;
        ren.spot_vz = o.vz;
    }
    ren.view_type_act = t;
    MACIBM_update_back_texes();
}

// ---- placement ----

// Tower, beacon, first start, first runway centre; false when the airport has none.
static bool tower_point(float* T)
{
    const vec_apt_struct* a = current_airport();
    if (!a) return false;
    double lat, lon, ele;
    // A pair of coordinates both within 0.01 degree of zero counts as not given, and the next
    // source is tried. One of them may be near zero: a tower at latitude 0, longitude 30 is
    // accepted.
    if (fabsf(a->twr_lat) > 0.01f || fabsf(a->twr_lon) > 0.01f) {
        lat = a->twr_lat, lon = a->twr_lon, ele = a->h + a->twr_hgt;
    } else if (fabsf(a->bcn_lat) > 0.01f || fabsf(a->bcn_lon) > 0.01f) {
        lat = a->bcn_lat, lon = a->bcn_lon, ele = a->h + 20.0;
    } else if (!a->sta.empty()) {
        lat = a->sta[0].lat, lon = a->sta[0].lon, ele = a->h + 1.8;
    } else if (!a->rwy.empty()) {
        lat = a->rwy[0].lat, lon = a->rwy[0].lon, ele = a->h + 1.8;
    } else {
        return false;
    }
    double x, y, z;
    xdob_xyz_with_latlonel(&x, &y, &z, lat, lon, ele);
    T[0] = (float)x;
    T[1] = (float)y;
    T[2] = (float)z;
    return true;
}

// The short way round: from 350 to 10 the plain difference is -340, which wraps to 20 within
// -180..180. Without it the easing steps would swing the camera the long way.
static float wrap_diff(float target, float now, float lo, float hi) { return fltwrap(target - now, lo, hi); }

static void place(const follow_struct& o, float dt)
{
    float* v = ren.view_xyz;
    const int t = ren.view_type_act;
    if (t == 1515) {
        float T[3];
        if (tower_point(T)) {
            // The nearer of the airport point and ship 0 takes the view. The airport point is
            // approached at a rate of dt per call, while the ship's point is set outright so that
            // the camera stays fixed to the moving deck. When tower_point() finds nothing the
            // position is left as it was.
            const float dT = hypotf(o.x - T[0], o.z - T[2]), dS = hypotf(o.x - env.boat_x[0], o.z - env.boat_z[0]);
            if (dT < dS) {
                for (int k = 0; k < 3; k++) v[k] = (1.0f - dt) * v[k] + dt * T[k];
            } else {
                const float island[3] = {28, 35, 11};
                float w[3];
                body_to_wrl(env.boat_psi[0], env.boat_the[0], env.boat_phi[0], island, w);
                v[0] = env.boat_x[0] + w[0];
                v[1] = env.boat_y[0] + w[1];
                v[2] = env.boat_z[0] + w[2];
            }
        }
    } else if (t == 1522) {
        v[0] += ren.spot_vx * dt;
        v[1] += ren.spot_vy * dt;
        v[2] += ren.spot_vz * dt;
    } else if (t == 1521 || t == 1516) {
        // The share of the remaining gap closed in this call, faster when zoomed in. At dt = 0.02
        // it is 0.08 for zoom 1, while zoom 20 would give 1.6 and is held to 0.98. A share above 1
        // would overshoot the spot and swing about it.
        const float r = fltlim(4.0f * dt * ren.zoom_act, 0.0f, 1.0f - dt);
        const float spot[3] = {ren.spot_x, ren.spot_y, ren.spot_z};
        for (int k = 0; k < 3; k++) v[k] = (1.0f - r) * v[k] + r * spot[k];
    }

    if (!ren.view_is_external) {
        float eye[3] = {0, 0, 0};
        if (ren.wpn_to_track < 0) {
            const flt_struct& f = flt[0];
            const float* pe = veh[0].pe_xyz;
            // The pilot's eye point turned from body to world axes: the rotation of body_to_wrl(),
            // using the aircraft's stored sines and cosines.
            const float x1 = pe[0] * f.cos_phi + pe[1] * f.sin_phi, y1 = pe[1] * f.cos_phi - pe[0] * f.sin_phi;
            const float y2 = y1 * f.cos_the - pe[2] * f.sin_the, z2 = pe[2] * f.cos_the + y1 * f.sin_the;
            eye[0] = x1 * f.cos_psi - z2 * f.sin_psi;
            eye[1] = y2;
            eye[2] = z2 * f.cos_psi + x1 * f.sin_psi;
        }
        v[0] = o.x + eye[0];
        v[1] = o.y + eye[1];
        v[2] = o.z + eye[2];
        // Inside views take the object's attitude directly, with no easing, and return before the
        // ground floor and the look-at below.
        ren.basic_the = o.the;
        ren.basic_psi = o.psi;
        ren.basic_phi = o.phi;
        return;
    }

    circle_dist += (ren.circ_dist - circle_dist) * dt;
    // Eased for every outside view, including those that do not orbit, so the angles in use are
    // already near the request when an orbiting view is chosen.
    freeview_psi_rad = fltwrap(
        freeview_psi_rad + wrap_diff(fltwrap(ren.circ_psi_rad, -PI, PI), freeview_psi_rad, -PI, PI) * 4.0f * dt, -PI, PI);
    freeview_the_rad = fltwrap(
        freeview_the_rad + wrap_diff(fltwrap(ren.circ_the_rad, -PI, PI), freeview_the_rad, -PI, PI) * 4.0f * dt, -PI, PI);
    const float cd = circle_dist;
    if (t == 1518) {
        // Both headings are brought to -180..180 before they are blended. At V = 15 a heading of
        // 350 and a track of 5 then give -2.5; blending 350 and 5 as they stand would give 177.5,
        // the opposite side.
        const float a = fltwrap(flt[0].psi, -180.0f, 180.0f), b = fltwrap(o.h_path, -180.0f, 180.0f);
        // At low speed the chase sits behind the nose, since a path taken from almost no velocity
        // has no steady direction. From 10 to 20 the reference passes over to the flight path.
        const float psi_c = interp(10.0f, a, 20.0f, b, o.V);
        const float the_c = interp(10.0f, flt[0].the, 20.0f, o.v_path, o.V);
        const float P = psi_c * d2r + freeview_psi_rad, Q = the_c * d2r - freeview_the_rad;
        v[0] = o.x - cd * sinf(P) * cosf(Q);
        // Q had the orbit angle subtracted, so with this minus sign a greater freeview_the_rad
        // raises the camera, the same sense as in the orbit views below.
        v[1] = o.y - cd * sinf(Q);
        v[2] = o.z + cd * cosf(P) * cosf(Q);
    } else if (t == 1519 || t == 1520 || t == 1538) {
        const float P = freeview_psi_rad, Q = freeview_the_rad;
        v[0] = o.x - cd * sinf(P) * cosf(Q);
        v[1] = o.y + cd * sinf(Q);
        v[2] = o.z + cd * cosf(P) * cosf(Q);
    }
    // Keeps outside views 1.7 above the surface under the viewpoint. For an orbit wider than the
    // planet's radius WORLD_view_cone() sets local_y_vp to -circ_dist, which lowers this floor so
    // the camera can pass below.
    v[1] = fltmax2(v[1], ren.local_y_vp + 1.7f);

    const float dx = v[0] - o.x, dy = v[1] - o.y, dz = v[2] - o.z;
    // Direction from the object to the camera; the negated angles look back along it. A camera 100
    // due east has pl = 90, so the heading aimed for is -90, or 270: west, at the object.
    const float tl = atan2f(dy, sqrtf(dx * dx + dz * dz)) * r2d, pl = atan2f(dx, dz) * r2d;
    const float roll = ren.view_ele > 50000.0f ? -(float)flt[0].dob_lat : 0.0f;
    ren.basic_the = fltwrap(ren.basic_the + wrap_diff(-tl, ren.basic_the, -180, 180) * 6.0f * dt, -180, 180);
    ren.basic_psi = fltwrap(ren.basic_psi + wrap_diff(-pl, ren.basic_psi, -180, 180) * 6.0f * dt, 0, 360);
    ren.basic_phi = fltwrap(ren.basic_phi + wrap_diff(roll, ren.basic_phi, -180, 180) * 6.0f * dt, -180, 180);
}

// A pitch past the vertical is folded back over it.
static void normalise_attitude()
{
    ren.basic_the = fltwrap(ren.basic_the, -180, 180);
    ren.basic_psi = fltwrap(ren.basic_psi, 0, 360);
    ren.basic_phi = fltwrap(ren.basic_phi, -180, 180);
    if (ren.basic_the > 90.0f || ren.basic_the < -90.0f) {
        // Pitch 100 becomes 80 with the heading turned by 180 and the roll taken from 180, which
        // is the same direction and the same up vector.
        ren.basic_the = (ren.basic_the > 0.0f ? 180.0f : -180.0f) - ren.basic_the;
        ren.basic_psi = fltwrap(ren.basic_psi + 180.0f, 0, 360);
        ren.basic_phi = fltwrap(180.0f - ren.basic_phi, 0, 360);
    }
}

// ---- orientation ----

// Preferences and plug-ins write these: a NaN would reach every angle of the camera and
// blank the frame.
float VIEW_held_angle(float deg) { return std::isfinite(deg) ? fltlim(deg, -360.0f, 360.0f) : 0.0f; }
float VIEW_held_shift(float rat) { return std::isfinite(rat) ? fltlim(rat, -10.0f, 10.0f) : 0.0f; }

float VIEW_held_fov()
{
    return std::isfinite(ren.FOV) ? fltlim(ren.FOV, 1.0f, 170.0f) : 60.0f;
}

static int cockpit_picture(int t)
{
    switch (t) {
    // The result indexes veh[0].HUD_ctr_y. The two raised views, 1512 and 1513, share the pictures
    // of the level views on their side; picture 8 needs both its switch and its bitmap, else 0
    // serves.
    case 1500:
    case 1520: return ren.cockpit_lite_on && ren.view_bmp_avail[8] ? 8 : 0;
    case 1506:
    case 1513: return 1;
    case 1508: return 2;
    case 1510: return 3;
    case 1511: return 4;
    case 1509: return 5;
    case 1507: return 6;
    case 1505:
    case 1512: return 7;
    default: return 0;
    }
}

static void orientation(float dt)
{
    mnw.look_down_deg_act = (1.0f - 5.0f * dt) * mnw.look_down_deg_act + 5.0f * dt * mnw.look_down_deg_req;

    // Rebuilt from the preferences on every call, so the fixed turns of the switch below are added
    // once and do not pile up from frame to frame.
    ren.cock_psi = VIEW_held_angle(ren.off_lat_deg);
    ren.cock_the = VIEW_held_angle(ren.off_vrt_deg) + mnw.look_down_deg_act;
    ren.cock_phi = VIEW_held_angle(ren.off_phi_deg);
    switch (ren.view_type_act) {
    case 1505: ren.cock_psi -= 45; break;
    case 1507: ren.cock_psi -= 90; break;
    case 1509: ren.cock_psi -= 135; break;
    case 1506: ren.cock_psi += 45; break;
    case 1508: ren.cock_psi += 90; break;
    case 1510: ren.cock_psi += 135; break;
    case 1511: ren.cock_psi += 180; break;
    case 1512: ren.cock_psi -= 45, ren.cock_the += 30; break;
    case 1513: ren.cock_psi += 45, ren.cock_the += 30; break;
    default: break;
    }

    ren.zoom_req = std::isfinite(ren.zoom_req) ? fltlim(ren.zoom_req, 1.0f, 5000.0f) : 1.0f;
    ren.zoom_act = std::isfinite(ren.zoom_act) ? fltlim(ren.zoom_act, 1.0f, 5000.0f) : 1.0f;
    // The step grows with the zoom itself, so zooming runs at an even ratio: at dt = 0.02 it is
    // 0.12 at zoom 1 and 1.2 at zoom 10. The limit also makes the last step land exactly on the
    // request.
    const float step = 6.0f * dt * ren.zoom_act;
    ren.zoom_act += fltlim(ren.zoom_req - ren.zoom_act, -step, step);

    // Keeps the orbit clear of the aircraft: a size of 20 by 20 gives about 42. The 0.01 below
    // holds the distance above zero when the size is zero.
    const float min_orbit = 1.5f * hypotf(veh[0].size_x, veh[0].size_z);
    if (!std::isfinite(ren.circ_dist)) ren.circ_dist = 4.0f;
    ren.circ_dist = fltmax2(ren.circ_dist, fltmax2(min_orbit, 0.01f));

    const float fov = VIEW_held_fov(), half = fov * 0.5f * d2r;
    const float xr = (float)(mnw.x_res_now > 0 ? mnw.x_res_now : 1);
    const float yr = (float)(mnw.y_res_now > 0 ? mnw.y_res_now : 1);
    const float vis = atm.vis_sky, r = sinf(half) * vis, k = yr / xr;
    // The eye and the four corners of the view at depth vis. Having the eye among them keeps the
    // viewpoint itself inside the sky box.
    const float frustrum_t[5][3] = {
        {0, 0, -1}, {-r, -r * k, -vis}, {-r, r * k, -vis}, {r, r * k, -vis}, {r, -r * k, -vis}};
    float lo[3] = {9e30f, 9e30f, 9e30f}, hi[3] = {-9e30f, -9e30f, -9e30f};
    for (const auto& p : frustrum_t) {
        float u[3];
        view_to_wrl(p, u);
        for (int a = 0; a < 3; a++) {
            lo[a] = fltmin2(lo[a], u[a]);
            hi[a] = fltmax2(hi[a], u[a]);
        }
    }
    for (int a = 0; a < 3; a++) {
        ren.xyz_lo_cone_sky[a] = ren.view_xyz[a] + lo[a];
        ren.xyz_hi_cone_sky[a] = ren.view_xyz[a] + hi[a];
    }

    const float lat_rat = VIEW_held_shift(ren.off_lat_rat), vrt_rat = VIEW_held_shift(ren.off_vrt_rat);
    // A shift in half-widths becomes an angle through the tangent: at a field of view of 90, a
    // shift of 2 turns the view by atan(2), about 63.4 degrees.
    const float off_lat_rad = atanf(tanf(half) * lat_rat), off_vrt_rad = atanf(tanf(half) * vrt_rat);
    get_euler_from_eulers(off_lat_rad * r2d + ren.cock_psi, ren.basic_psi, VIEW_held_angle(ren.elum_ref_psi), &ren.final_psi,
                          off_vrt_rad * r2d + ren.cock_the, ren.basic_the, VIEW_held_angle(ren.elum_ref_the), &ren.final_the,
                          ren.cock_phi, ren.basic_phi, VIEW_held_angle(ren.elum_ref_phi), &ren.final_phi);
    // These must follow every change of the final angles, as view_to_wrl() reads only the stored
    // values.
    ren.sin_final_the = sinf(ren.final_the * d2r);
    ren.cos_final_the = cosf(ren.final_the * d2r);
    ren.sin_final_psi = sinf(ren.final_psi * d2r);
    ren.cos_final_psi = cosf(ren.final_psi * d2r);
    ren.sin_final_phi = sinf(ren.final_phi * d2r);
    ren.cos_final_phi = cosf(ren.final_phi * d2r);

    // Dome renders keep this window too: the panel and the HUD drawn in each of them are
    // laid out for the field of view and the cockpit's eye point, and a window fixed at
    // 90 degrees about the screen's middle put the world out of register with both. The
    // panel's scroll is taken as the frame found it: the first render's panel moves it,
    // and the later renders draw the same picture.
    static float look_up;
    if (dome_first) look_up = mnw.look_up;
    // Units are chosen so that a field of view of 90 without shift spans -1..1; at 60 it spans
    // about -0.67..0.67.
    mnw.x1_rat = (lat_rat - 1.0f) * fov / 90.0f;
    mnw.x2_rat = (lat_rat + 1.0f) * fov / 90.0f;
    const int t = ren.view_type_act;
    float cy;
    if ((t >= 1500 && t <= 1513) || t == 1520) cy = veh[0].HUD_ctr_y[cockpit_picture(t)] - look_up;
    else cy = yr * 0.5f / (mnw.xy_scale > 0.0f ? mnw.xy_scale : 1.0f);
    const float span = mnw.y2_pix - mnw.y1_pix > 0.0f ? mnw.y2_pix - mnw.y1_pix : 1.0f;
    // The window is measured from cy, not from its own middle. With y1_pix = 0, y2_pix = 800 and a
    // field of view of 90, cy = 400 gives -1..1 and cy = 500 gives -1.25..0.75.
    mnw.y1_rat = ((mnw.y1_pix - cy) / span * 2.0f + vrt_rat) * fov / 90.0f;
    mnw.y2_rat = ((mnw.y2_pix - cy) / span * 2.0f + vrt_rat) * fov / 90.0f;
}

// ---- the camera step ----

static float* camera_value(int k)
{
    // The order fixes the slots of good_cam, so k must stay in 0..6.
    float* const p[7] = {&ren.view_xyz[0], &ren.view_xyz[1], &ren.view_xyz[2], &ren.basic_the,
                         &ren.basic_psi,   &ren.basic_phi,   &ren.zoom_act};
    return p[k];
}

// A non-finite value from a plug-in or peer is ignored: the last good camera stays.
static void keep_finite_camera()
{
    // One bad value restores all seven, since a mix of old and new would be a camera that never
    // existed. Before any good frame the stored values are zeros, and orientation() lifts that
    // zoom to 1.
    bool ok = true;
    for (int k = 0; k < 7; k++) ok = ok && std::isfinite(*camera_value(k));
    for (int k = 0; k < 7; k++) {
        if (ok) good_cam[k] = *camera_value(k);
        else *camera_value(k) = good_cam[k];
    }
}

void WORLD_view_per_frame()
{
    const float dt = dome_dt;
    if (ren.view_type_act < 1500 || ren.view_type_act > 1538) {   // written from outside
        ren.view_type_act = 1500;
        ren.view_is_external = 0;
    }

    // Looked up from the view type before the menu request is handled. Where several stations
    // qualify the highest one is followed, and where none does the aircraft is.
    ren.wpn_to_track = -1;
    if (ren.view_type_act == 1538)
        for (int s = 0; s < WPN_STATIONS; s++) {
            const wpn_struct& w = veh[0].wpn[s];
            if (w.type != 0 && w.free_flyer != 0 && w.action_mode == 1) ren.wpn_to_track = s;
        }
    const follow_struct o = followed();

    if (net.use_ip[14] && ren.view_type_act != 1525) APPLICATION_handlemenu(1525);
    if (net.use_ip[15] && ren.view_type_act != 1500) APPLICATION_handlemenu(1500);

    if (ren.view_menu_ACTION > 0) view_action(ren.view_menu_ACTION);
    select_view(ren.view_menu_TYPE, o);
    // Both requests are cleared whether or not they were valid, so each acts once even when a
    // frame has several dome renders.
    ren.view_menu_TYPE = ren.view_menu_ACTION = -1;

    if (mnw.miss_time < 0.5f) ren.zoom_act = ren.zoom_req = 1.0f;

    if (!net.getting_camera) {
        // A plug-in that returns 0 has written the camera itself, and place() is skipped. Whoever
        // owns the camera, the finite check and the orientation still follow.
        if (SVPCameraHook(&ren.view_xyz[0], &ren.view_xyz[1], &ren.view_xyz[2], &ren.basic_the, &ren.basic_psi,
                          &ren.basic_phi, &ren.zoom_act) == 0) {
            ren.cock_the = ren.cock_psi = 0.0f;
        } else {
            place(o, dt);
            normalise_attitude();
        }
    }
    keep_finite_camera();
    orientation(dt);
}
