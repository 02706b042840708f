// What the user's radios receive each frame: marker beacons, VOR, localizer, glide
// slope, DME, NDB and the GPS. The instruments only show what this leaves in nav.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <vector>
#include "io/net_struct.h"
#include "io/sound.h"
#include "shell/HL_TYPES.h"
#include "shell/in_line.h"
#include "shell/math_helpers.h"
#include "sim/radios.h"
#include "sim/world_in_flight.h"
#include "world/nav_files.h"
#include "world/world_lists.h"

enum { R_GPS = 4, R_DME = 5 };
static const float deg = 180.0f / 3.14159265358979f;

static float sqr_minrange_locvor[6], sqr_minrange_slo[6], sqr_minrange_dme[6], sqr_minrange_adf[6];
static int   got_any_course[6];
static float o_dme_dist[6], o_dme_time[6];
static int   in_the_pipe;
static float time_next_warn;
static int   o_type = -1, o_indx = -1, o_lat = -1, o_lon = -1;

float pythag(float a, float b) { return sqrtf(a * a + b * b); }

static float wrap180(float a) { return fltwrap(a, -180.0f, 180.0f); }

static bool failed(int i) { return flt[0].fail_stat[i] == 6; }

// Bearing from the aircraft to a local point, degrees clockwise from grid north.
static float bearing_to(float x, float z) { return atan2f(x - (float)flt[0].dob_x, (float)flt[0].dob_z - z) * deg; }

// Taken for a class: inside the 5-degree box, in range, and not more than 0.2 squared
// degrees farther than the class's station so far.
static bool takes(const vec_nav_struct& n, float minrange, float* d2)
{
    const float dlat = (float)flt[0].dob_lat - n.lat, dlon = (float)flt[0].dob_lon - n.lon;
    if (fabsf(dlat) > 5.0f || fabsf(dlon) > 5.0f) return false;
    *d2 = dlat * dlat + dlon * dlon;
    return *d2 < n.sqr_range_deg && *d2 < minrange + 0.2f;
}

static bool taken(const vec_nav_struct& n, float& minrange)
{
    float d2;
    if (!takes(n, minrange, &d2)) return false;
    minrange = d2;
    return true;
}

// A navaid of a type the file format does not know is taken by no radio.
static bool known_type(int t) { return (t >= 2 && t <= 9) || t == 12; }

static void copy_id(int r, const vec_nav_struct& n) { snprintf(nav.nav_id[r], sizeof nav.nav_id[r], "%.5s", n.nav_id); }

static void local_of(const vec_nav_struct& n, float* x, float* y, float* z)
{
    double dx, dy, dz;
    xdob_xyz_with_latlonel(&dx, &dy, &dz, n.lat, n.lon, n.h);
    *x = (float)dx;
    *y = (float)dy;
    *z = (float)dz;
}

// The markers filed under 0, gathered once per navaid list: there are thousands, and
// walking the index for them every frame costs more than all the radios. The reader
// rebuilds vec_nav and nav_hash whole, so their size and storage tell a new list.
struct marker_entry {
    int   index, type;
    float lat, lon;
};
static std::vector<marker_entry> markers;
static const vec_nav_struct* markers_of_list = nullptr;
static size_t markers_of_size = 0, markers_of_hash = 0;
static int    markers_first = -1, markers_last = -1;

static void gather_markers(bool force)
{
    const auto [b, e] = nav_hash.equal_range(0);
    const int first = b == e ? -1 : b->second, last = b == e ? -1 : std::prev(e)->second;
    if (!force && markers_of_list == vec_nav.data() && markers_of_size == vec_nav.size() &&
        markers_of_hash == nav_hash.size() && markers_first == first && markers_last == last)
        return;
    markers.clear();
    markers_first = first;
    markers_last = last;
    for (auto it = b; it != e; ++it) {
        const int k = it->second;
        if (k < 0 || k >= (int)vec_nav.size()) continue;
        const vec_nav_struct& n = vec_nav[k];
        if (n.type >= 7 && n.type <= 9) markers.push_back({k, n.type, n.lat, n.lon});
    }
    markers_of_list = vec_nav.data();
    markers_of_size = vec_nav.size();
    markers_of_hash = nav_hash.size();
}

void radio_markers()
{
    nav.ovr_OM = nav.ovr_MM = nav.ovr_IM = 0;
    if (flt[0].onground_any) return;
    gather_markers(false);
    const float lat = (float)flt[0].dob_lat, lon = (float)flt[0].dob_lon;
    for (size_t k = 0; k < markers.size(); k++) {
        const marker_entry& m = markers[k];
        const float dlat = fabsf(lat - m.lat), dlon = fabsf(lon - m.lon);
        if (dlat >= 0.008f || dlon >= 0.008f) continue;
        const float d = dlat > dlon ? dlat : dlon;
        const vec_nav_struct& n = vec_nav[m.index];
        if (n.type != m.type || n.lat != m.lat || n.lon != m.lon) {   // a new list in the old one's place
            gather_markers(true);
            nav.ovr_OM = nav.ovr_MM = nav.ovr_IM = 0;
            k = (size_t)-1;
            continue;
        }
        if (!n.inreg) continue;
        if (m.type == 7) nav.ovr_OM = 1;
        if (m.type == 8 && d < 0.004f) nav.ovr_MM = 1;
        if (m.type == 9 && d < 0.002f) nav.ovr_IM = 1;
    }
    if (!markers.empty()) nav_wrl = markers.back().index;   // the last one visited
}

void handle_adf(int r)
{
    const auto [b, e] = nav_hash.equal_range(nav.Nfreq[r]);
    for (auto it = b; it != e; ++it) {
        nav_wrl = it->second;
        if (nav_wrl < 0 || nav_wrl >= (int)vec_nav.size()) continue;
        const vec_nav_struct& n = vec_nav[nav_wrl];
        if (!known_type(n.type) || !taken(n, sqr_minrange_adf[r])) continue;
        nav.type[r] = 2;
        nav.ntf[r] = 1;
        copy_id(r, n);
        local_of(n, &nav.X_nav[r], &nav.Y_nav[r], &nav.Z_nav[r]);
    }
}

static void glide_slope_warning(int r, float hdefdeg, float vdefdeg)
{
    const flt_struct& f = flt[0];
    const float delcourse = fabsf(wrap180(f.psi - nav.course_true[r]));
    const float d_loc = pythag(nav.X_nav[r] - (float)f.dob_x, nav.Z_nav[r] - (float)f.dob_z);
    if (fabsf(hdefdeg) < 2.5f && fabsf(vdefdeg) < 2.5f && delcourse < 10.0f && f.vvi_ind_fpm < -100.0f &&
        d_loc < 10.0f * con.nmtomtrs)
        in_the_pipe = 1;
    if (f.vvi_ind_fpm > 1000.0f || f.onground_any || delcourse > 45.0f) in_the_pipe = 0;
    const float agl_ft = f.y_agl_mtr * con.mtrstoft;
    if (in_the_pipe && agl_ft > 50.0f && agl_ft < 1000.0f && vdefdeg < -1.0f && mnw.totl_time > time_next_warn) {
        SOUND_play_buffer(48, 1.0f, 1.0f);
        time_next_warn = mnw.totl_time + 2.0f;
    }
}

static void needles(int r)
{
    const flt_struct& f = flt[0];
    float h = 0.0f, v = 0.0f;
    const int t = nav.type[r];
    if (sys_avionics_power() && (t == 3 || t == 4 || t == 5)) {
        float hdefdeg = wrap180(bearing_to(nav.X_nav[r], nav.Z_nav[r]) - nav.course_true[r]);
        float vdefdeg = 0.0f;
        if (hdefdeg >= -90.0f && hdefdeg <= 90.0f) {
            if (t == 4) {
                const float d = pythag(nav.X_gs[r] - (float)f.dob_x, nav.Z_gs[r] - (float)f.dob_z);
                vdefdeg = atan2f((float)f.dob_ele - nav.H_gs[r], d) * deg - nav.slope[r];
            }
            nav.ntf[r] = 1;
        } else {
            nav.ntf[r] = t == 3 ? 2 : 1;
            hdefdeg = -wrap180(hdefdeg + 180.0f);
        }
        h = fltlim(hdefdeg / 3.0f * 2.5f, -2.5f, 2.5f);
        if (t != 3) v = fltlim(vdefdeg / 0.7f * 2.5f, -2.5f, 2.5f);
        if (t == 4 && nav.HSIsel == r && (veh[0].warn1_EQ || veh[0].warn2_EQ) && set.warn_bb)
            glide_slope_warning(r, hdefdeg, vdefdeg);
    }
    // A one-second lag, back to centre without power or signal.
    nav.hdef_dot[r] = h * mnw.prd_FM + nav.hdef_dot[r] * (1.0f - mnw.prd_FM);
    nav.vdef_dot[r] = v * mnw.prd_FM + nav.vdef_dot[r] * (1.0f - mnw.prd_FM);
}

void handle_nav(int r)
{
    const flt_struct& f = flt[0];
    const auto [b, e] = nav_hash.equal_range(nav.Nfreq[r]);
    for (auto it = b; it != e; ++it) {
        nav_wrl = it->second;
        if (nav_wrl < 0 || nav_wrl >= (int)vec_nav.size()) continue;
        const vec_nav_struct& n = vec_nav[nav_wrl];
        if (!known_type(n.type)) continue;
        // The local position only for a station that is used: most candidates are not.
        float px = 0.0f, py = 0.0f, pz = 0.0f;
        bool have_p = false;
        const auto at = [&]() {
            if (!have_p) local_of(n, &px, &py, &pz);
            have_p = true;
        };

        if (taken(n, sqr_minrange_locvor[r])) {
            const bool is_loc = n.type == 4 || n.type == 5;
            const bool use_it = n.type == 3 || (is_loc && !failed(15));
            const float loc_psi_deg_true = use_it ? z_north_os(n.lat, n.lon) + n.psi_true : 0.0f;
            bool used = false;
            if (use_it && is_loc) {
                // Of a runway's two localizers, the one the aircraft flies along.
                const bool we_are_pointing_along_it = fabsf(wrap180(f.psi - loc_psi_deg_true)) < 90.0f;
                if (!got_any_course[r] || we_are_pointing_along_it) {
                    got_any_course[r] = 1;
                    nav.course_true[r] = loc_psi_deg_true;
                    used = true;
                }
            } else if (use_it) {
                nav.course_true[r] = loc_psi_deg_true + nav.OBS_mag[r];
                used = true;
            }
            if (used) {
                at();
                nav.type[r] = n.type;
                nav.X_nav[r] = px;
                nav.Y_nav[r] = py;
                nav.Z_nav[r] = pz;
                copy_id(r, n);
            }
        }

        float d2;
        if (!failed(15) && !failed(16) && n.type == 6 && takes(n, sqr_minrange_slo[r], &d2)) {
            const int value_int = (int)lroundf(n.psi_true);
            const int gs_int = value_int / 1000;
            const float gs_flt = 0.01f * (float)gs_int;
            const float hd_flt = (float)(value_int - 1000 * gs_int);
            at();
            const float side = wrap180(bearing_to(px, pz) - hd_flt);   // on the approach side only
            if (side >= -90.0f && side <= 90.0f) {
                sqr_minrange_slo[r] = d2;
                nav.type[r] = 4;
                nav.X_gs[r] = px;
                nav.Y_gs[r] = py;
                nav.Z_gs[r] = pz;
                nav.H_gs[r] = n.h;
                nav.slope[r] = gs_flt;
            }
        }

        if (!failed(14) && n.type == 12 && taken(n, sqr_minrange_dme[r])) {
            at();
            if (nav.type[r] == 0) nav.type[r] = 12;
            nav.has_dme[r] = 1;
            nav.X_dme[r] = px;
            nav.Y_dme[r] = py;
            nav.Z_dme[r] = pz;
            nav.dme_offset[r] = n.psi_true;
            copy_id(r, n);
        }
    }
    if ((r == 0 || r == 1) && !net.getting_nav_NC) needles(r);
}

void radio_receive()
{
    for (int r : {0, 1, 2, 3, 5}) {
        nav.type[r] = nav.ntf[r] = nav.has_dme[r] = 0;
        nav.dme_offset[r] = 0.0f;
        sqr_minrange_locvor[r] = sqr_minrange_slo[r] = sqr_minrange_dme[r] = sqr_minrange_adf[r] = 999.0f;
        got_any_course[r] = 0;
    }
    if (!failed(9)) handle_nav(0);
    if (!failed(10)) handle_nav(1);
    if (!failed(11)) handle_adf(2);
    if (!failed(12)) handle_adf(3);
    if (!failed(14)) handle_nav(R_DME);
}

void radio_gps()
{
    if (net.getting_nav_GPS || failed(13)) return;
    const flt_struct& f = flt[0];
    const int i = nav.gps_use_index;
    float lat = 0.0f, lon = 0.0f;
    switch (nav.gps_type) {
    case 2:
    case 3:
        if (i >= 0 && i < (int)vec_nav.size()) lat = vec_nav[i].lat, lon = vec_nav[i].lon;
        break;
    case 11:
        if (i >= 0 && i < (int)vec_fix.size()) lat = vec_fix[i].lat, lon = vec_fix[i].lon;
        break;
    case 1:
        if (i >= 0 && i < (int)vec_apt.size() && !vec_apt[i].rwy.empty())
            lat = vec_apt[i].rwy[0].lat, lon = vec_apt[i].rwy[0].lon;
        break;
    case 13:
        if (nav.fms_disp_index >= 0 && nav.fms_disp_index < 100)
            lat = nav.fms_lat[nav.fms_disp_index], lon = nav.fms_lon[nav.fms_disp_index];
        break;
    default: break;
    }
    double x, y, z;
    xdob_xyz_with_latlonel(&x, &y, &z, lat, lon, f.dob_ele);
    nav.X_nav[R_GPS] = (float)x;
    nav.Y_nav[R_GPS] = (float)y;
    nav.Z_nav[R_GPS] = (float)z;

    const float la = (float)f.dob_lat / deg, lo = (float)f.dob_lon / deg, ld = lat / deg, nd = lon / deg;
    const float c = fltlim(cosf(la) * cosf(ld) * cosf(lo - nd) + sinf(la) * sinf(ld), -1.0f, 1.0f);
    const float great = acosf(c) * deg * 60.0f;
    const float dx = nav.X_nav[R_GPS] - (float)f.dob_x, dn = (float)f.dob_z - nav.Z_nav[R_GPS];
    const float flat = pythag(dx, dn) * con.mtrstonm;
    nav.gps_crnt_course_true = fltwrap(atan2f(dx, dn) * deg, 0.0f, 360.0f);
    // Flat below 10 nm, over the sphere beyond 20, blended between.
    nav.dme_dist_nm[R_GPS] = interp(10.0f, flat, 20.0f, great, (flat + great) / 2.0f);

    if (nav.gps_type != o_type || i != o_indx || (int)env.lat_sou != o_lat || (int)env.lon_wes != o_lon ||
        mnw.first_miss_cycle) {
        nav.OBS_mag[R_GPS] = nav.gps_crnt_course_true + env.mag_var;   // direct-to
        o_type = nav.gps_type;
        o_indx = i;
        o_lat = (int)env.lat_sou;
        o_lon = (int)env.lon_wes;
    }
    nav.course_true[R_GPS] = nav.OBS_mag[R_GPS] - env.mag_var;
    nav.hdef_dot[R_GPS] = fltlim(mnw.prd_FM * 4.0f * nav.dme_dist_nm[R_GPS] *
                                         sinf((nav.gps_crnt_course_true - nav.course_true[R_GPS]) / deg) +
                                     (1.0f - mnw.prd_FM) * nav.hdef_dot[R_GPS],
                                 -2.5f, 2.5f);
    nav.ntf[R_GPS] = 1;
    nav.has_dme[R_GPS] = 1;
}

void radio_bearings()
{
    if (!sys_avionics_power()) return;
    const flt_struct& f = flt[0];
    for (int r = 0; r <= R_GPS; r++) {
        if (!nav.ntf[r]) continue;
        if ((r <= 1 && net.getting_nav_NC) || ((r == 2 || r == 3) && net.getting_nav_ADF) ||
            (r == R_GPS && net.getting_nav_GPS))
            continue;
        nav.rel_bearing[r] = wrap180(bearing_to(nav.X_nav[r], nav.Z_nav[r]) - f.psi);
    }
    if (net.getting_nav_ADF) return;
    for (int r : {2, 3}) {
        if (nav.type[r] == 0) {
            nav.rel_bearing[r] = 90.0f;   // no station: the needle parks
            continue;
        }
        // Bank and pitch swing the needle.
        const float rb = nav.rel_bearing[r] / deg;
        nav.rel_bearing[r] = wrap180(atan2f(sinf(rb) * f.cos_phi, cosf(rb) * f.cos_the) * deg);
    }
}

void radio_dme()
{
    const flt_struct& f = flt[0];
    for (int r : {0, 1, 2, 3, 5}) {
        if (!nav.has_dme[r]) continue;
        const float s = sqrtf(powf(nav.X_dme[r] - (float)f.dob_x, 2) + powf(nav.Y_dme[r] - (float)f.dob_y, 2) +
                              powf(nav.Z_dme[r] - (float)f.dob_z, 2));
        const float target = s * con.mtrstonm - nav.dme_offset[r];
        nav.dme_dist_nm[r] = fltlim(target * mnw.prd_FM + o_dme_dist[r] * (1.0f - mnw.prd_FM), 0.0f, 999.0f);
        nav.dme_sped[r] = fltlim(fabsf(nav.dme_dist_nm[r] - o_dme_dist[r]) / mnw.prd_FM * 3600.0f, 0.0f, 999.0f);
        nav.dme_time[r] = fltlim(nav.dme_dist_nm[r] / fltlim(nav.dme_sped[r], 1.0f, 99999.9f) * 60.0f, 0.0f, 999.0f);
        o_dme_dist[r] = nav.dme_dist_nm[r];
        o_dme_time[r] = mnw.totl_time;
    }
}
