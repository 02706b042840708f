// The legacy panel's orbiter displays: the primary display (188), the horizontal
// situation (189) with the approach it flies, and the entry trajectory and vertical
// situation (190) against the nominal entry profile. The acting pass works the approach
// and the entry once a frame; the drawing passes draw what it left.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "graphics2d/draw2d.h"
#include "graphics2d/panel_font.h"
#include "graphics2d/panel_number.h"
#include "panel/gauges/panel_pass.h"
#include "panel/legacy/legacy.h"
#include "panel/orbiter/orbiter.h"
#include "shell/HL_TYPES.h"
#include "shell/in_line.h"
#include "shell/math_helpers.h"
#include "shell/shared_records.h"
#include "shell/text_helpers.h"
#include "sim/radios.h"
#include "world/world_lists.h"

namespace {

// Energy height is the height plus the height the speed is worth, v squared over 2g. For the last
// entry, 470 ft/s and 5800 ft give 220900 / 64.23 + 5800, about 9239 ft.
constexpr float nomin_enr_of(int i)
{
    // A constant expression cannot read the plain const float tables below, so this function
    // carries its own copies. Change a speed or height here and in OLD_nomin_vel and OLD_nomin_alt
    // together, or the energy column stops matching them.
    constexpr float vel[8] = {25725, 19000, 14000, 10500, 6000, 2500, 701, 470};
    constexpr float alt[8] = {400000, 199450, 167270, 152000, 124500, 83000, 30000, 5800};
    return vel[i] * vel[i] / 64.23f + alt[i];
}

}  // namespace

// The nominal entry profile: distance to go, speed and height.
const float OLD_nomin_dis[8] = {5053, 1100, 591, 378, 166, 60, 16, 4};
// In ft/s. The tables fall from entry 0 to entry 7, so segment m runs from its far, high end at m
// to its near, low end at m + 1. Eight entries give the seven segments 0 to 6.
const float OLD_nomin_vel[8] = {25725, 19000, 14000, 10500, 6000, 2500, 701, 470};
const float OLD_nomin_alt[8] = {400000, 199450, 167270, 152000, 124500, 83000, 30000, 5800};
// the energy height, ft: fixed before any frame, so every display reads the same table
const float OLD_nomin_enr[8] = {nomin_enr_of(0), nomin_enr_of(1), nomin_enr_of(2), nomin_enr_of(3),
                                nomin_enr_of(4), nomin_enr_of(5), nomin_enr_of(6), nomin_enr_of(7)};

// Left by fly() and read by step_vert(), which picks the entry segment from it. It keeps its last
// value while no runway approach is being flown.
float OLD_dis_nm = 0.0f;
float OLD_vel_fs = 0.0f;
float OLD_alt_ft = 0.0f;
float OLD_enr_ft = 0.0f;
// The profile segment in use, 0 to 6. OLD_TAEM_disX() reads it rather than taking it as an
// argument, so it must be set before any distance is mapped.
int OLD_EFIS_mode = 0;

old_orb_horz_struct OLD_orb_horz = {};
old_orb_vert_struct OLD_orb_vert = {};

namespace {

constexpr int FONT = 110;
constexpr float WIDE = 9999.0f;

void text(int col, float x, float y, const char* s) { OLD_OGL_string(col, x, y, s, WIDE, FONT); }

// A value from the flight held finite before it is drawn or scaled.
float held(float v) { return ORB_held(v); }

// ---- the primary display ----

struct tape_struct {
    // Where the tape's own origin goes on the display. The title, unit and number positions below
    // are measured from that moved origin.
    float dx, dy;
    float step;
    int every;
    float ppu;
    int dir;
    const char* title;
    float tx, ty;
    const char* unit;
    float ux, uy;
    float rx, ry;
    int dig, dec;
};

// The row order is tied to the cases of tape_value(), and OLD_update_orb_prim() treats rows 3 and
// 4 specially by index.
const tape_struct tapes[5] = {
    {-100, 70, 1, 5, 10, 2, "ALPH", -12, 70, "deg", -9, -65, -9, 56, 3, 1},
    {-70, 70, 5, 10, 2, 1, "KIAS", -12, 70, "kt", -6, -65, -9, 56, 3, 0},
    {70, 70, 1, 5, 10, 2, "VERT", -12, 70, "ft/s", -12, -65, -6, 56, 3, 0},
    {100, 70, 1, 5, 10, 1, "ALT", -9, 70, "ft", -6, -65, -12, 56, 3, 0},
    {-100, -75, 0.5f, 1, 20, 2, "DEC", 14, 6, "f/s", 14, -12, 14, -3, 3, 1},
};

float tape_value(int k)
{
    const flt_struct& f = flt[0];
    switch (k) {
    // Angle of attack means little at a standstill, so it fades in over the first metre per
    // second: 8 degrees at 0.5 m/s reads 4.
    case 0: return held(held(f.alpha) * fltlim(held(f.V_msc), 0.0f, 1.0f));
    case 1: return held(f.v_ind_kts);
    case 2: return held(f.vvi_ind_fpm / 60.0f);
    // In thousands of feet, which is why the drawing loop adds a "k" to this tape: 12500 ft
    // becomes 12.5.
    case 3: return held(f.h_ind_ft * 0.001f);
    // The sign is turned so that slowing down reads positive, and g units become ft/s per second:
    // an axial load of -0.25 g reads about 8.
    default: return held(-f.g_axil * con.g * con.mtrstoft);
    }
}

// Moves the drawing origin by an offset for the rest of a scope.
class moved {
public:
    // The origin in mnw is shared by all the drawing, so the destructor takes the same offset off
    // again on every way out of the scope.
    moved(float dx, float dy) : dx_(dx), dy_(dy) { mnw.win_x += dx, mnw.win_y += dy; }
    ~moved() { mnw.win_x -= dx_, mnw.win_y -= dy_; }
    // A copy would run the destructor twice and take the offset off twice.
    moved(const moved&) = delete;
    moved& operator=(const moved&) = delete;

private:
    float dx_, dy_;
};

// ---- the horizontal situation ----

constexpr float PRED_T[3] = {20.0f, 40.0f, 60.0f};

// The frame the approach was last worked in: the loop works it before the slots, a
// slot of its own only when the loop did not.
unsigned horz_frame = 0;
// Tells "never worked" apart from a frame counter that happens to equal the starting value of
// horz_frame.
bool horz_ever = false;

float dist(float x, float z) { return std::sqrt(x * x + z * z); }

// The destination point by its kind; the runway only for an airport with runways.
struct dest_struct {
    // An airport without runways is valid but has no runway, and its position stays at zero, so
    // callers must not steer by lat and lon on valid alone.
    bool valid = false, runway = false;
    double lat = 0, lon = 0, ele = 0;
    // psi is in radians, converted from the runway's true heading in degrees.
    float psi = 0, half_len = 0;
};

dest_struct destination()
{
    dest_struct d;
    // The cast turns a negative index into a huge one, so the single size test in each branch
    // rejects both ends.
    const unsigned i = (unsigned)nav.gps_use_index;
    if (nav.gps_type == 1) {
        if (i >= vec_apt.size()) return d;
        const vec_apt_struct& a = vec_apt[i];
        d.valid = true;
        if (a.rwy.empty()) return d;   // no position to fly to
        // Takes the seventh runway when there are that many, otherwise the last one: 9 runways
        // give index 6, 3 give index 2.
        const vec_rwy_struct& r = a.rwy[a.rwy.size() > 6 ? 6 : a.rwy.size() - 1];
        d.runway = true;
        d.lat = r.lat, d.lon = r.lon, d.ele = a.h;
        d.psi = r.psi_true * con.degtorad;
        d.half_len = r.len * 0.5f;
    } else if (nav.gps_type == 11) {
        if (i >= vec_fix.size()) return d;
        d.valid = true;
        // A fix brings no elevation here, so ele stays 0.
        d.lat = vec_fix[i].lat, d.lon = vec_fix[i].lon;
    } else {
        // Every type other than 1 and 11 is looked up in the navaid list.
        if (i >= vec_nav.size()) return d;
        d.valid = true;
        d.lat = vec_nav[i].lat, d.lon = vec_nav[i].lon, d.ele = vec_nav[i].h;
    }
    return d;
}

void step_predictors(old_orb_horz_struct& h)
{
    const flt_struct& f = flt[0];
    // The share of the new prediction taken each frame, which smooths over about one second. A
    // frame period that is not finite gives 0 and leaves the old prediction standing.
    const float a = std::isfinite(mnw.prd_FM) ? fltlim(mnw.prd_FM, 0.0f, 1.0f) : 0.0f;
    const float vx = held(f.vx), vz = held(f.vz), ax = held(f.ax), az = held(f.az);
    for (int k = 0; k < 3; k++) {
        const float n = PRED_T[k];
        // Constant acceleration over n seconds, relative to the aircraft: 100 m/s with 2 m/s per
        // second over 20 s gives (2 * 20 / 2 + 100) * 20 = 2400 m. That is then blended with the
        // last value.
        h.pred_x[k] = held(a * (ax * n * 0.5f + vx) * n + (1.0f - a) * h.pred_x[k]);
        h.pred_z[k] = held(a * (az * n * 0.5f + vz) * n + (1.0f - a) * h.pred_z[k]);
    }
}

// Turns an offset with x east and z south into one with xr to the right and zr behind the
// aircraft. Points ahead therefore have a negative zr.
void heading_up(float x, float z, float* xr, float* zr)
{
    *xr = x * flt[0].cos_psi + z * flt[0].sin_psi;
    *zr = z * flt[0].cos_psi - x * flt[0].sin_psi;
}

void lay_out(old_orb_horz_struct& h, const dest_struct& d)
{
    const float NM = con.nmtomtrs, R = 2.3f * NM;
    double x, y, z;
    xdob_xyz_with_latlonel(&x, &y, &z, d.lat, d.lon, d.ele);
    float* X = h.x3;
    float* Z = h.z3;
    static_assert((int)OLD_TD == ORB_TOUCHDOWN && (int)OLD_FA == ORB_FINALAPP && (int)OLD_HC == ORB_HACCNTR &&
                      (int)OLD_H1 == ORB_HACFIX1 && (int)OLD_H2 == ORB_HACFIX2,
                  "both panels lay their approach out in one order");
    // The subtraction is done in double and only the small difference is narrowed, since float
    // world coordinates would lose precision. The points come back relative to the aircraft, so
    // their length is the distance to go.
    ORB_approach_points((float)(x - flt[0].dob_x), (float)(z - flt[0].dob_z), d.psi, d.half_len, X, Z);

    float xr[OLD_POINTS], zr[OLD_POINTS];
    for (int k = 0; k < OLD_POINTS; k++) heading_up(X[k], Z[k], &xr[k], &zr[k]);
    // The extents take in the whole alignment circle of radius R. Holding them at least 1 m to
    // their own side of zero keeps the divisions below finite and positive.
    const float xhi = fltlim(fltmax2(fltmax2(xr[OLD_TD], xr[OLD_FA]), xr[OLD_HC] + R), 1.0f, 9.9e9f);
    const float xlo = fltlim(fltmin2(fltmin2(xr[OLD_TD], xr[OLD_FA]), xr[OLD_HC] - R), -9.9e9f, -1.0f);
    const float zlo = fltlim(fltmin2(fltmin2(zr[OLD_TD], zr[OLD_FA]), zr[OLD_HC] - R), -9.9e9f, -1.0f);
    // The tightest fit wins, and the last term stops the picture zooming in past 10 nm over 200
    // pixels. A farthest point 20 nm ahead gives 10 pixels per nm, half of that limit. Points
    // behind the aircraft do not affect the scale.
    h.pix_per_meter = fltmin4(110.0f / xhi, -110.0f / xlo, -200.0f / zlo, 200.0f / (10.0f * NM));
}

void fly(old_orb_horz_struct& h)
{
    const float NM = con.nmtomtrs;
    // The passed flags latch, so they are cleared throughout the first second of a flight.
    if (mnw.miss_time < 1.0f) h.has_HACfix1 = h.has_HACfix2 = h.has_finalapp = 0;
    const float* X = h.x3;
    const float* Z = h.z3;
    // Coming within a mile of a later point marks the earlier ones passed too, so the guidance
    // never turns back for a skipped fix.
    if (dist(X[OLD_FA], Z[OLD_FA]) < NM) h.has_HACfix1 = h.has_HACfix2 = h.has_finalapp = 1;
    if (dist(X[OLD_H2], Z[OLD_H2]) < NM) h.has_HACfix1 = h.has_HACfix2 = 1;
    if (dist(X[OLD_H1], Z[OLD_H1]) < NM) h.has_HACfix1 = 1;

    // Adds up the straight legs beyond the next point. With only fix 1 passed, that is fix 2 to
    // final approach plus final approach to touchdown, and the distance to fix 2 itself is added
    // below.
    float to_add = 0.0f;
    if (!h.has_finalapp) to_add += dist(X[OLD_FA] - X[OLD_TD], Z[OLD_FA] - Z[OLD_TD]);
    if (!h.has_HACfix2) to_add += dist(X[OLD_H2] - X[OLD_FA], Z[OLD_H2] - Z[OLD_FA]);
    if (!h.has_HACfix1) to_add += dist(X[OLD_H1] - X[OLD_H2], Z[OLD_H1] - Z[OLD_H2]);
    // The first point not yet passed, in flying order; touchdown is what remains when all three
    // are behind.
    const int next = !h.has_HACfix1 ? OLD_H1 : !h.has_HACfix2 ? OLD_H2 : !h.has_finalapp ? OLD_FA : OLD_TD;
    h.next = next;
    OLD_dis_nm = (dist(X[next], Z[next]) + to_add) / NM;
    // held to a compass heading, as every other reader of the bug takes it
    nav.hdg_hold_mag = fltwrap(std::atan2(X[next], -Z[next]) * con.radtodeg + held(env.mag_var), 0.0f, 360.0f);
}

// The aircraft sits at (0, -100), low on the display, so most of the height shows what lies ahead.
// The sign of zr is turned to put ahead upwards.
void to_screen(const old_orb_horz_struct& h, float x, float z, float* sx, float* sy)
{
    float xr, zr;
    heading_up(x, z, &xr, &zr);
    *sx = xr * h.pix_per_meter;
    *sy = -zr * h.pix_per_meter - 100.0f;
}

void draw_horz(const old_orb_horz_struct& h)
{
    // Clips the map to its square. It must be ended before the text at the bottom is drawn, and on
    // every path out.
    OGL_scissors(-115, -115, 230, 230);
    if (h.approach) {
        float sx[OLD_POINTS], sy[OLD_POINTS];
        for (int k = 0; k < OLD_POINTS; k++) to_screen(h, h.x3[k], h.z3[k], &sx[k], &sy[k]);
        OGL_framecircle(64, sx[OLD_HC], sy[OLD_HC], 2.3f * con.nmtomtrs * h.pix_per_meter);
        OGL_line(64, 1.0f, sx[OLD_FA], sy[OLD_FA], sx[OLD_TD], sy[OLD_TD]);
        const struct { int point, passed; const char* num; } marks[3] = {
            {OLD_H1, h.has_HACfix1, "1"}, {OLD_H2, h.has_HACfix2, "2"}, {OLD_FA, h.has_finalapp, "3"}};
        for (const auto& m : marks) {
            text(64, sx[m.point] - 2.0f, sy[m.point] - 3.0f, m.passed ? "x" : "o");
            text(64, sx[m.point] - 2.0f, sy[m.point] - 12.0f, m.passed ? " " : m.num);
        }
        text(64, sx[OLD_TD] - 2.0f, sy[OLD_TD] - 3.0f, "o");
        char id[sizeof nav.nav_id[4]];
        memcpy(id, nav.nav_id[4], sizeof id);
        // The stored identifier may fill its array without a terminator, so the copy is always
        // closed.
        id[sizeof id - 1] = 0;
        text(64, sx[OLD_TD] - 11.0f, sy[OLD_TD] - 12.0f, id);
    }
    for (int k = 0; k < 3; k++) {
        float x, y;
        to_screen(h, h.pred_x[k], h.pred_z[k], &x, &y);
        OLD_plot_INS_needle(x, y, 0, 40);
    }
    OLD_plot_INS_needle(0, -100, 0, 42);
    OGL_scissors_end();
    if (!h.approach && h.straight) {
        // no runway to fly: the straight range and bearing
        text(64, -66, -80, "range");
        OLD_OGL_number(64, -30, -80, h.range_nm, 5, 1, 0, FONT);
        text(64, -66, -91, "brg");
        OLD_OGL_number(64, -30, -91, h.bearing_mag, 3, 0, 0, FONT);
    }
    text(46, -66, -103, "G-Load:");
    OLD_OGL_number(46, -24, -103, held(flt[0].g_nrml), 2, 1, 1, FONT);
}

// ---- the entry trajectory and vertical situation ----

unsigned vert_frame = 0;
bool vert_ever = false;

// An empty range gives the middle instead of a division by zero. The result is not limited, so
// values outside the range land below 0 or above 1.
float fraction(float v, float lo, float hi) { return hi == lo ? 0.5f : (v - lo) / (hi - lo); }

// Segments 0 to 2 are flown against speed, 3 and 4 against energy height, 5 and 6 against
// altitude.
const float* column(int m) { return m <= 2 ? OLD_nomin_vel : m <= 4 ? OLD_nomin_enr : OLD_nomin_alt; }

// The segment's low end lands at -78 and its high end at 78. In segment 0, 19000 ft/s gives -78,
// 25725 gives 78 and 22362.5 gives 0.
float map_y(float v, int m) { return 156.0f * fraction(v, column(m)[m + 1], column(m)[m]) - 78.0f; }

// These limits are the edges of the frame that draw_vert() draws, 178 wide and 196 high from (-67,
// -98).
float in_x(float x) { return fltlim(x, -67.0f, 111.0f); }
float in_y(float y) { return fltlim(y, -98.0f, 98.0f); }

void step_vert(old_orb_vert_struct& v)
{
    // Not checked here: the caller has already made sure that the index is in range and the
    // airport has a runway.
    const vec_apt_struct& a = vec_apt[(unsigned)nav.gps_use_index];
    const flt_struct& f = flt[0];
    OLD_alt_ft = held((float)(f.dob_y - a.h) * con.mtrstoft);
    OLD_vel_fs = held(held(f.V_msc) * con.mtrstoft);
    OLD_enr_ft = OLD_vel_fs * OLD_vel_fs / 64.34f + OLD_alt_ft;
    int m = 0;
    // The distances fall with i, so the last match is the segment that holds the orbiter: 200 nm
    // is below 1100, 591 and 378 but not 166, giving 3. Stopping at 6 keeps m + 1 inside the
    // tables.
    for (int i = 1; i <= 6; i++)
        if (OLD_dis_nm < OLD_nomin_dis[i]) m = i;
    // Must come before the OLD_TAEM_disX() calls below, which scale by this mode.
    OLD_EFIS_mode = m;

    const float* t = column(m);
    v.x_nominlo = OLD_TAEM_disX(OLD_nomin_dis[m + 1]);
    v.x_nominhi = OLD_TAEM_disX(OLD_nomin_dis[m]);
    v.x_orbiter = OLD_TAEM_disX(OLD_dis_nm);
    v.y_nominlo = map_y(t[m + 1], m);
    v.y_nominhi = map_y(t[m], m);
    v.y_orbiter = map_y(m <= 2 ? OLD_vel_fs : m <= 4 ? OLD_enr_ft : OLD_alt_ft, m);

    // The height of the nominal line directly at the orbiter's x, found by interpolating between
    // the segment's ends.
    v.energy_ref_pix = v.x_nominlo == v.x_nominhi
        ? (v.y_nominlo + v.y_nominhi) * 0.5f
        : v.y_nominlo + (v.y_nominhi - v.y_nominlo) * (v.x_orbiter - v.x_nominlo) / (v.x_nominhi - v.x_nominlo);
    // Turns that pixel height back into a profile value. In segment 2 a height of 0 is halfway
    // between 10500 and 14000, so 12250 ft/s. The altitude segments use the energy column, because
    // their bar compares energies.
    const float* rt = m <= 2 ? OLD_nomin_vel : OLD_nomin_enr;
    const float lo = rt[m + 1], hi = rt[m];
    const float ylo = 156.0f * fraction(lo, lo, hi) - 78.0f, yhi = 156.0f * fraction(hi, lo, hi) - 78.0f;
    v.energy_ref = ylo == yhi ? (lo + hi) * 0.5f : lo + (hi - lo) * (v.energy_ref_pix - ylo) / (yhi - ylo);
    v.energy_rat = (m <= 2 ? OLD_vel_fs : OLD_enr_ft) / (v.energy_ref > 1.0f ? v.energy_ref : 1.0f);

    // The altitude segments show only the energy bar, so the trail, predictor and bank guidance
    // are left as they were; draw_vert() skips them in the same segments.
    if (m >= 5) {
        v.enr_pix = ORB_energy_pix(OLD_enr_ft - v.energy_ref);
        return;
    }
    // A new segment has new scales, so old trail points would land in the wrong place. They are
    // all gathered at the orbiter, and the early last_time makes the next sample due at once.
    if (m != v.old_mode) {
        v.old_mode = m;
        v.last_time = -999.0f;
        for (int k = 0; k < 6; k++) v.path_x[k] = v.x_orbiter, v.path_y[k] = v.y_orbiter;
    }
    const float step = m <= 2 ? 30.0f : 15.0f;
    // The trail is a ring of six samples, 30 s apart in the speed segments and 15 s in the energy
    // ones, with the oldest overwritten.
    if (v.last_time + step < mnw.totl_time) {
        v.last_time = mnw.totl_time;
        v.path_x[v.orb_index] = v.x_orbiter;
        v.path_y[v.orb_index] = v.y_orbiter;
        v.orb_index = (v.orb_index + 1) % 6;
    }
    const float offset = v.y_orbiter - v.energy_ref_pix;
    const float dt = std::isfinite(mnw.prd_FM) && mnw.prd_FM > 0.0f ? mnw.prd_FM : 0.0f;
    // without a frame period there is no rate to filter
    const float rate = dt > 0.0f ? (offset - v.o_energy_offset) / dt * step : 0.0f;
    // Smooths over about two seconds. If the offset grows 0.1 pixel in 0.05 s, the rate is 2
    // pixels a second, or 60 over a 30 s step, and k = 0.025 moves a predictor at rest by 1.5. A
    // zero period gives k = 0 and holds it.
    const float k = fltlim(0.5f * dt, 0.0f, 1.0f);
    v.x_predictor = fltlim(held(k * rate + (1.0f - k) * v.x_predictor), -178.0f, 178.0f);
    // Stored only after the rate has used the previous value.
    v.o_energy_offset = offset;

    v.roll_amp = ORB_roll_amp(v.energy_rat);
    v.roll_dir = ORB_roll_latch(v.roll_dir, held(nav.gps_crnt_course_true));
    const float ang = v.roll_dir == 2 ? v.roll_amp : -v.roll_amp;
    // The bank still to be rolled: a wanted 50 degrees with 30 flown leaves 20. The limit matches
    // the ends of the scale in bank_guidance().
    v.del_roll = fltlim(ang - held(f.phi), -60.0f, 60.0f);
    v.alpha_des = ORB_alpha_des(OLD_vel_fs);
    v.decel_des = ORB_decel_des(OLD_vel_fs);
}

const char* const titles[7] = {
    "Entry Trajectory 1: Relative Velocity", "Entry Trajectory 2: Relative Velocity",
    "Entry Trajectory 3: Relative Velocity", "  Entry Trajectory 4: Total Energy   ",
    "  Entry Trajectory 5: Total Energy   ", "   Vertical Situation 1: Altitude    ",
    "   Vertical Situation 2: Altitude    "};
const char* const tabs[7] = {"ET1", "ET2", "ET3", "ET4", "ET5", "VS1", "VS2"};

// A profile number cut towards zero, then its unit.
void label(char* out, float v, const char* unit)
{
    out[0] = 0;
    int_to_str((int)v, out, 0);
    app_C(out, unit);
}

void axis_labels(int m)
{
    char lo[500], hi[500], vlo[500], vhi[500];   // app_C's buffers
    label(lo, OLD_nomin_dis[m + 1], "nm");
    label(hi, OLD_nomin_dis[m], "nm");
    if (m <= 2) {
        label(vlo, con.fpstokts * OLD_nomin_vel[m + 1], "kt");
        label(vhi, con.fpstokts * OLD_nomin_vel[m], "kt");
    } else if (m <= 4) {
        label(vlo, OLD_nomin_enr[m + 1] * 0.001f, "kft");
        label(vhi, OLD_nomin_enr[m] * 0.001f, "kft");
    } else {
        label(vlo, OLD_nomin_alt[m + 1], "ft");
        label(vhi, OLD_nomin_alt[m], "ft");
    }
    text(64, -65, -3, lo);
    // Characters are counted as 6 pixels wide, so this ends the label at the frame's right edge:
    // "1100nm" starts at 111 - 36 = 75. The labels below use half of that to centre on 22, the
    // middle of the frame.
    text(64, 111.0f - 6.0f * (float)strlen(hi), -3, hi);
    text(64, 22.0f - 3.0f * (float)strlen(vlo), -95, vlo);
    text(64, 22.0f - 3.0f * (float)strlen(vhi), 89, vhi);
}

void bank_guidance(const old_orb_vert_struct& v)
{
    OGL_line(52, 1.0f, -60, 80, 20, 80);
    for (float x : {-62.0f, -22.0f, 18.0f}) text(52, x, 73, "|");
    text(52, -48, 65, "delta roll");
    // Sixty degrees span 40 pixels either side of the scale's centre at -20, and 3 pixels centre
    // the letter: a delta of 30 draws at -3.
    text(49, -20.0f + v.del_roll * 40.0f / 60.0f - 3.0f, 82, "v");
    text(52, -48, 55, "Q:");
    OLD_OGL_number(46, -36, 55, held(flt[0].Qstatic * con.meptoenp), 5, 1, 1, FONT);
    const float course = held(nav.gps_crnt_course_true);
    text(52, -48, 45, "dest:");
    OLD_OGL_number(46, -18, 45, fltmin2(std::fabs(course - 90.0f), 90.0f), 2, 0, 1, FONT);
    text(52, 0, 45, std::fabs(course) > 90.0f ? "right" : "left");
}

void energy_bar(const old_orb_vert_struct& v)
{
    OGL_line(52, 1.0f, 80, -90, 80, -10);
    text(52, 80, -13, "-hi");
    text(52, 38, -53, "energy -nom");
    text(52, 80, -93, "-lo");
    // An enr_pix of 0 puts the pointer level with the "nom" label, at the middle of the bar.
    text(46, 74, v.enr_pix - 53.0f, ">");
}

void alpha_decel(const old_orb_vert_struct& v)
{
    text(52, -112, 87, "alp dec");
    OGL_line(52, 1.0f, -92, -95, -92, 80);
    for (int a = 0; a <= 50; a += 5) {
        char n[16], lbl[40];
        n[0] = 0;
        int_to_str(a, n, 0);
        snprintf(lbl, sizeof lbl, "%s - %s", n, n);
        // One-digit labels start one character further right so that their dashes line up with the
        // rest.
        text(52, a < 10 ? -106.0f : -112.0f, 3.5f * (float)a - 98.0f, lbl);
    }
    // One scale serves angle of attack in degrees and deceleration in ft/s per second, at 3.5
    // pixels a unit. A value off the scale waits at its end, so 60 draws where 50 does, at 77.
    auto y = [](float value) { return 3.5f * fltlim(value, 0.0f, 50.0f) - 98.0f; };
    // Colour 49 marks the wanted value and 46 the flown one, with angle of attack on the left of
    // the line and deceleration on the right.
    text(49, -99, y(v.alpha_des), ">");
    text(46, -99, y(held(flt[0].alpha)), ">");
    text(49, -89, y(v.decel_des), "<");
    text(46, -89, y(held(-flt[0].g_axil * con.g * con.mtrstoft)), "<");
}

void draw_vert(const old_orb_vert_struct& v)
{
    const int m = intlim(OLD_EFIS_mode, 0, 6);
    text(52, -110, 130, titles[m]);
    for (int k = 0; k < 7; k++) {
        OGL_fillrect(k == m ? 52 : 69, 1.0f, -100.0f + 30.0f * (float)k, -112, 21, 9);
        text(k == m ? 46 : 52, -98.0f + 30.0f * (float)k, -111, tabs[k]);
    }
    OGL_framerect(64, 1.0f, -67, -98, 178, 196);
    axis_labels(m);
    OGL_line(52, 1.0f, v.x_nominlo, v.y_nominlo, v.x_nominhi, v.y_nominhi);
    // Two copies of the nominal line, 20 pixels to either side, form a corridor around it.
    OGL_line(64, 1.0f, v.x_nominlo - 20.0f, v.y_nominlo, v.x_nominhi - 20.0f, v.y_nominhi);
    OGL_line(64, 1.0f, v.x_nominlo + 20.0f, v.y_nominlo, v.x_nominhi + 20.0f, v.y_nominhi);
    if (m <= 4)
        for (int k = 0; k < 6; k++) OLD_plot_INS_needle(in_x(v.path_x[k]), in_y(v.path_y[k]), 0, 41);

    // outside the frame the symbol waits at its edge, blinking half a second each way
    const float xo = in_x(v.x_orbiter), yo = in_y(v.y_orbiter);
    // The exact comparison is sound because a value within the limits comes back from the clamp
    // unchanged.
    const bool inside = xo == v.x_orbiter && yo == v.y_orbiter;
    // Limited before the cast below, as converting a float too large for the integer type is
    // undefined. At 3.2 s the count is 6 and the symbol shows; at 3.6 s it is 7 and it hides.
    const float half_secs = std::isfinite(mnw.totl_time) ? fltlim(mnw.totl_time * 2.0f, -1e9f, 1e9f) : 0.0f;
    if (inside || (long long)half_secs % 2 == 0) OLD_plot_INS_needle(xo, yo, held(flt[0].the), 43);
    if (m >= 5) {
        energy_bar(v);
        return;
    }
    OLD_plot_INS_needle(in_x(v.x_orbiter - v.x_predictor), yo, 0, 41);
    bank_guidance(v);
    alpha_decel(v);
}

}  // namespace

float OLD_TAEM_disX(float dis)
{
    const int m = OLD_EFIS_mode;
    // Keeps the m + 1 lookup inside the table, since the mode is a global that other code can set.
    if (m < 0 || m > 6) return 0.0f;
    const float near = OLD_nomin_dis[m + 1], far = OLD_nomin_dis[m];
    float t = far == near ? 0.5f : (dis - near) / (far - near);
    // inside the near end (or with no range yet) the power has no real value
    t = t > 0.0f ? fltmin2(t, 1e6f) : 0.0f;
    // A power below 1 gives the near end more room, more strongly in the early segments. A quarter
    // of the way out with power 0.5 lands at 138 * 0.5 - 47 = 22, the middle of the frame.
    const float p = m <= 2 ? 0.5f : m <= 4 ? 0.67f : 0.75f;
    return 138.0f * std::pow(t, p) - 47.0f;
}

// Returns true when this call did the frame's work, even if there was no destination, and false in
// a drawing pass or on a repeat call in the same frame.
bool OLD_orb_horz_step()
{
    if (!pan_acting) return false;
    if (horz_ever && horz_frame == pan_frame) return false;
    horz_ever = true;
    horz_frame = pan_frame;
    old_orb_horz_struct& h = OLD_orb_horz;
    const dest_struct d = destination();
    // The flags are set before the early return, so the drawing pass never shows an approach to a
    // destination that has gone.
    h.valid = d.valid;
    h.approach = d.runway;
    h.straight = false;
    if (!d.valid) return true;
    step_predictors(h);
    // The default scale, 10 nm over 200 pixels, which the predictors need when there is no runway;
    // lay_out() replaces it otherwise.
    h.pix_per_meter = 200.0f / (10.0f * con.nmtomtrs);
    if (d.runway) {
        lay_out(h, d);
        fly(h);
    } else if (nav.gps_type != 1) {
        double x, y, z;
        xdob_xyz_with_latlonel(&x, &y, &z, d.lat, d.lon, d.ele);
        const float dx = (float)(x - flt[0].dob_x), dz = (float)(z - flt[0].dob_z);
        // An airport without runways does not get here, as it has no position to measure from, so
        // it shows neither an approach nor a range.
        h.straight = true;
        h.range_nm = ORB_held_m(pythag(dx, dz) / con.nmtomtrs);
        h.bearing_mag = fltwrap(std::atan2(dx, -dz) * con.radtodeg + held(env.mag_var), 0.0f, 360.0f);
    }
    return true;
}

void OLD_update_orb_prim()
{
    {
        const moved top(0, 70);
        OLD_update_arthoriz();
    }
    {
        const moved bottom(0, -75);
        OLD_update_DG_HSI();
    }
    // The two instruments above run in both passes, each with its origin moved; the tapes and Mach
    // number have nothing to do in the acting pass.
    if (pan_acting) return;
    for (int k = 0; k < 5; k++) {
        const tape_struct& t = tapes[k];
        const moved at(t.dx, t.dy);
        const float v = tape_value(k);
        OGL_fillrect(k == 4 ? 51 : 63, 1.0f, -12, -50, 24, 100);
        OLD_plot_clear_tape(45, 67, -11, 10, 0, 50, -999, v, t.step, t.every, t.ppu, t.dir, 0, FONT);
        text(45, t.tx, t.ty, t.title);
        if (k == 3) text(45, 6, 56, "k");
        text(45, t.ux, t.uy, t.unit);
        OLD_OGL_number(45, t.rx, t.ry, v, t.dig, t.dec, 1, FONT);
    }
    OLD_OGL_number(45, -82, -20, held(flt[0].Mach), 4, 2, 0, FONT);
    text(45, -82, -29, "MACH");
}

void OLD_update_orb_horz()
{
    // Does nothing if the loop has already worked this frame or if this is a drawing pass.
    OLD_orb_horz_step();
    if (pan_acting) return;
    text(52, -64, 130, "Horizontal Situation 1");
    if (OLD_orb_horz.valid) draw_horz(OLD_orb_horz);
}

void OLD_update_orb_vert()
{
    const unsigned i = (unsigned)nav.gps_use_index;
    if (i >= vec_apt.size()) return;   // no airport: nothing to show
    // a navaid, a fix or an airport without runways has no approach to be held against
    const bool approach = nav.gps_type == 1 && !vec_apt[i].rwy.empty();
    if (pan_acting) {
        // Several displays may show this page, but the filters and trail must advance only once a
        // frame, or they would run too fast.
        if (!approach || (vert_ever && vert_frame == pan_frame)) return;
        vert_ever = true;
        vert_frame = pan_frame;
        step_vert(OLD_orb_vert);
        OLD_orb_vert.valid = true;
        return;
    }
    // Until an approach has been worked there are no figures to draw, so only the empty frame
    // appears.
    if (!approach || !OLD_orb_vert.valid) {
        OGL_framerect(64, 1.0f, -67, -98, 178, 196);
        return;
    }
    draw_vert(OLD_orb_vert);
}

void OLD_orbiter_forget()
{
    OLD_dis_nm = OLD_vel_fs = OLD_alt_ft = OLD_enr_ft = 0.0f;
    OLD_EFIS_mode = 0;
    OLD_orb_horz = {};
    OLD_orb_vert = {};
    // Matches no segment, so the first step in segments 0 to 4 starts a fresh trail at the orbiter
    // instead of keeping six points at zero.
    OLD_orb_vert.old_mode = 999;
    // Lets the next acting pass work both displays afresh, even within the same frame.
    horz_ever = vert_ever = false;
}
