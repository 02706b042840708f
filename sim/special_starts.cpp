#include "sim/special_starts.h"

#include <cmath>
#include <cstring>
#include "aircraft/plane_load.h"
#include "flightmodel/ground_query.h"
#include "io/net.h"
#include "render/atmosphere.h"
#include "shell/HL_TYPES.h"
#include "shell/alert.h"
#include "shell/in_line.h"
#include "shell/math_helpers.h"
#include "shell/random.h"
#include "shell/text_helpers.h"
#include "shell/world_helpers.h"
#include "sim/traffic_setup.h"
#include "world/region.h"
#include "world/world_lists.h"

static float urand() { return (float)RAND_next() / 32767.0f; }
static float sind(float a) { return sinf(a * con.degtorad); }
static float cosd(float a) { return cosf(a * con.degtorad); }

static void message(const char* l1, const char* l2, const char* l3, const char* l4)
{
    MACIBM_alert(0, l1, l2, l3, l4, ALERT_MESSAGE);
}

static void as_runway_start(int* start_type, int* start_location)
{
    *start_type = 608;
    *start_location = 601;
}

static bool is_ship_start(int t) { return t == 4801 || t == 4802 || t == 4803 || t == 4804 || t == 4204; }
static bool is_shuttle_start(int t) { return t >= 4807 && t <= 4810; }

// ---- before the flags: switches and aircraft ----

void SPC_prepare(int t)
{
    if (!set.drawboats && is_ship_start(t)) set.drawboats = 1;
    if (!set.drawfires && t == 4805) set.drawfires = 1;

    int slot = -1;
    if (is_shuttle_start(t)) {
        C_to_C(set.acf_path_shuttle, veh[0].path);
        slot = 0;
    }
    if (!has_multiplayer()) {
        const char* path = nullptr;
        if (t == 4206) {
            path = set.acf_path_tow;
            message("You will now be towed aloft by another plane.",
                    "Your goal is to hold formation behind the towplane, not pulling to either side.",
                    "Drop the cable when you are ready to glide on your own.",
                    "You may try this with any glider, including ones you design in Hullwright.");
        } else if (t == 4501 || t == 4502) {
            path = t == 4501 ? set.acf_path_ref_airforce : set.acf_path_ref_navy;
            message("You will now try to fly the refueling probe of your airplane to within a few feet of the probe "
                    "on the refueler craft and hold it there.",
                    "You will recieve fuel as you do this.",
                    "You should probably try this in a fighter like the F-4 Phantom.",
                    "You can try this in any plane with a refueling probe, including ones you design in Hullwright.");
        } else if (t == 4503) {
            path = set.acf_path_carry;
            message("You will now be dropped from the wing of another airplane. (The B-52 in cruise configuration "
                    "is the default).",
                    "If you are in the X-15, you can then proceed to fly at full throttle to the edge of space.",
                    "This will burn the paint off the aircraft in only one flight.",
                    "X-15's sometimes blew up or crashed. Presumably your life insurance is up to date.");
        } else if (t == 4500) {
            path = veh[0].path;   // the lead flies the user's own aircraft
        }
        if (path) {
            char copy[sizeof veh[1].path];
            C_to_C(path, copy);
            C_to_C(copy, veh[1].path);
            slot = 1;
        }
    }
    if (slot >= 0) load_plane(slot);
}

// ---- after the flags: launch flags, runway surfaces, slot 1 ----

static bool surface_matches(int t, int tex)
{
    switch (t) {
        case 4200: return tex == 164;
        case 4201: return tex == 165;
        case 4202: return tex == 166;
        default: return tex >= 168 && tex <= 171;
    }
}

// The nearest runway of the start's surface to the old position, in plain degrees.
static void runway_surface_search(int t)
{
    const flt_struct& f = flt[0];
    double best = 9.9e9;
    for (int a = 0; a < (int)vec_apt.size(); a++)
        for (int r = 0; r < (int)vec_apt[a].rwy.size(); r++) {
            const vec_rwy_struct& w = vec_apt[a].rwy[r];
            if (w.num_str[0] == 'x' || !surface_matches(t, w.surf_tex)) continue;
            const double d = std::hypot(w.lat - f.dob_lat, w.lon - f.dob_lon);
            if (d < best) {
                best = d;
                msc.loc_apt_wrl = a;
                msc.lcl_rwy_ram = r;
            }
        }
    const int n = (int)vec_apt.size();
    if (n == 0) return;
    msc.loc_apt_wrl = intlim(msc.loc_apt_wrl, 0, n - 1);
    const vec_apt_struct& apt = vec_apt[msc.loc_apt_wrl];
    if (apt.rwy.empty()) return;
    msc.lcl_rwy_ram = intlim(msc.lcl_rwy_ram, 0, (int)apt.rwy.size() - 1);
    const vec_rwy_struct& w = apt.rwy[msc.lcl_rwy_ram];
    check_for_shift(w.lat, w.lon);
}

static void place_second_aircraft(int t)
{
    const flt_struct& u = flt[0];   // still the old flight
    const veh_struct& v1 = veh[1];
    if (t == 4500) {
        float y1 = u.terrain_y_cg;
        if (v1.num_engines == 0) y1 += 2000.0f + 2000.0f * urand();
        switch (v1.engn_type[0]) {
            case 0: case 1: case 7: y1 += 2000.0f + 2000.0f * urand(); break;
            case 2: case 8: y1 += 4000.0f + 4000.0f * urand(); break;
            case 3: case 4: case 5: case 6: y1 += 8000.0f + 4000.0f * urand(); break;
            default: break;
        }
        set.pln1_is_set = 1;
        const float sigma = find_standard_rho(0, y1) / 1.225f;
        const float psi1 = 360.0f * urand();
        const float V1 = v1.est_Vs_msc * 2.5f / sqrtf(fltmax2(sigma, 1e-6f));
        init_flt_p(1, 0.0f, psi1, 0.0f, (float)u.dob_x, y1, (float)u.dob_z, V1);
    } else if (t == 4503) {
        set.pln1_is_set = 1;
        init_flt_p(1, 0.0f, set.car_psi_true, 0.0f, (float)u.dob_x, set.car_alt_ft * con.fttomtrs, (float)u.dob_z,
                   set.car_v_ktas * con.ktstomsc);
    } else if (t == 4501 || t == 4502) {
        set.pln1_is_set = 1;
        init_flt_p(1, 0.0f, set.ref_psi_true, 0.0f, (float)u.dob_x, set.ref_alt_ft * con.fttomtrs, (float)u.dob_z,
                   set.ref_v_ktas * con.ktstomsc);
    }
}

void SPC_after_flags(int* start_type, int* start_location)
{
    const int t = *start_type;
    if (t == 4206 || t == 4207) {
        if (t == 4206) set.tow_waiting = set.pln1_is_tow = 1;
        else set.win_waiting = 1;
        as_runway_start(start_type, start_location);
    }
    if (t == 4503) set.pln1_is_set = set.car_inprog = 1;
    if (t >= 4200 && t <= 4203) {
        runway_surface_search(t);
        as_runway_start(start_type, start_location);
    }
    if ((t == 4500 || t == 4501 || t == 4502 || t == 4503) && !has_multiplayer()) place_second_aircraft(t);
}

// ---- after the reset: the user's placement ----

static float stall() { return veh[0].est_Vs_msc; }

static bool ship_start(int t)
{
    flt_struct& f = flt[0];
    const int b = t == 4802 ? 1 : t == 4803 ? 3 : t == 4804 ? 4 : 0;
    if (!ret_xz_inreg(env.boat_x[b], env.boat_z[b])) {
        message("I can't find one in the area!", "Try going to a coastal area!", "", "");
        return false;
    }
    const float Vs = stall();
    const float d = 90.0f * Vs;   // 90 s at the stall speed
    float nx, ny, nz;
    int i = 0, j = 0;
    const float y_b = find_local_y(env.boat_x[b], env.boat_z[b], &nx, &ny, &nz, &i, &j, 0);
    if (t == 4204) {
        const float pb = env.boat_psi[0], tb = env.boat_the[0], fb = env.boat_phi[0];
        f.the = veh[0].the_eqlbm + tb;
        f.V_msc = 15.0f;
        f.psi = pb + 2.0f;
        env.over_carr = 1;
        set.cat_waiting = 1;
        // 12.5 m left of and 60 m ahead of the carrier's reference point, on a deck 21 m up
        f.dob_x = env.boat_x[0] - 12.5f * cosd(pb) + 60.0f * sind(pb) + 21.0f * (sind(fb) * cosd(pb) - sind(tb) * sind(pb));
        f.dob_z = env.boat_z[0] - 12.5f * sind(pb) - 60.0f * cosd(pb) + 21.0f * (sind(tb) * cosd(pb) + sind(fb) * sind(pb));
        f.dob_y = env.boat_y[0];
        return true;
    }
    const float psi = t == 4801 ? env.boat_psi[0] - 8.0f : t == 4802 ? env.boat_psi[1] : 0.0f;
    const float deck = t == 4801 ? 21.0f : t == 4802 ? 7.0f : t == 4803 ? 60.0f : 97.0f;
    f.dob_x = env.boat_x[b] - d * sind(psi);
    f.dob_z = env.boat_z[b] + d * cosd(psi);
    f.dob_y = y_b + d * sind(3.5f) + deck;
    f.psi = psi;
    f.the = 0.0f;
    f.V_msc = 1.5f * Vs;
    return true;
}

int SPC_coast_point(int* ci, int* cj)
{
    const int pl = env.planet == 1 ? 1 : 0;
    const int imax = regn_imax[pl], jmax = regn_jmax[pl];
    // The table's share in single precision, the last factor in double: Mars's row
    // margin is then 151.99999..., so 151.
    const int mi = (int)((float)imax * lon_buff[pl] / (float)lon_secs[pl] * 1.25);
    const int mj = (int)((float)jmax * lat_buff[pl] / (float)lat_secs[pl] * 1.25);
    int found = 0;
    for (int i = mi; i <= imax - mi; i += 5)
        for (int j = mj; j <= jmax - mj; j += 5) {
            bool wet = true;
            for (int a = i - 2; a <= i + 2 && wet; a++)
                for (int b = j - 2; b <= j + 2 && wet; b++) wet = poly_is_wet(a, b) != 0;
            if (!wet) continue;
            *ci = i;
            *cj = j;
            found = 1;
        }
    return found;
}

static bool coastline_start()
{
    flt_struct& f = flt[0];
    int i = 0, j = 0;
    if (!SPC_coast_point(&i, &j)) {
        message("I can't find any signifigant amount of coastline in this area!",
                "Try going to a coastal region to guarantee that I can find some coastline to put your plane near.", "",
                "");
        return false;
    }
    f.dob_x = planexyz[i][j][0];
    f.dob_y = planexyz[i][j][1];
    f.dob_z = planexyz[i][j][2];
    f.psi = f.the = 0.0f;
    f.V_msc = 0.1f;
    return true;
}

static void fill_tanks(float share)
{
    flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    for (int t = 0; t < 3 && t < v.num_tanks; t++)
        f.m_fuel[t] = fltmax2(v.m_fuel_tot * fltmin2(share / (float)v.num_tanks, v.tank_rat[t]), 0.0f);
}

static void join_slot1(int t)
{
    flt_struct& f = flt[0];
    const flt_struct& l = flt[1];
    const float a = (float)(int)(l.psi - 10.0f);   // whole degrees, toward zero
    const float d = 0.2f * con.nmtomtrs;
    f.dob_x = l.dob_x - d * sind(a);
    f.dob_z = l.dob_z + d * cosd(a);
    f.dob_y = l.dob_y;
    f.psi = l.psi;
    f.the = l.the;
    f.V_msc = l.V_msc;
    if (t == 4501 || t == 4502) fill_tanks(0.15f);
}

static bool fire_start()
{
    flt_struct& f = flt[0];
    if (!scn.fire_avail || !(con.sl_T_cel > 0.0f) || atm.rain_set != 0.0f) {
        message("I can't find any forest fires in the area!",
                "Try moving to a mountainous area, where fires are more likely!",
                "Also be sure there is no rain and the temperature is above 32 F!",
                "You can set this stuff in the Set Weather window.");
        return false;
    }
    const float w = atm.set_wind_dir_mag[0];
    const float Vs = stall();
    const float d = 120.0f * Vs;
    const auto wrap360 = [](float x) {
        if (x < 0.0f) x += 360.0f;
        if (x > 360.0f) x -= 360.0f;
        return x;
    };
    const float a = wrap360(w + 120.0f), psi = wrap360(w + 270.0f);
    const float* fire = scn.firexyz[0];
    f.dob_x = fire[0] + d * sind(a);
    f.dob_y = fire[1] + d * sind(10.0f);
    f.dob_z = fire[2] - d * cosd(a);
    f.psi = psi;
    f.the = 0.0f;
    f.V_msc = 2.0f * Vs;
    for (int k = 0; k < 3; k++) atm.set_wind_spd_kts[k] = 15.0f + 5.0f * urand();
    if (veh[0].m_jettison < 0.01f)
        message("I could not help but notice that you are going after a forest fire with no water to drop on it.",
                "You might consider opening the Bombardier in the 'Seaplanes' folder, which packs a lot of water to "
                "dump on the fire.",
                "Skim the surface of any water to pick up a load of water. Then, fly your approach to the fire and if "
                "you jettison the water load right over the fire you will put part of the fire out!",
                "I will let you go ahead and fly into the forest fire, but I suspect that what you are planning to put "
                "on the fire will not be enough to extinguish it.");
    return true;
}

int SPC_helipad(float x, float z, float* pad)
{
    const int pl = env.planet == 1 ? 1 : 0;
    const int n_mod = (int)vec_mod.size();
    double best = 9.9e9;
    int found = 0;
    for (int i = 0; i <= regn_imax[pl]; i++)
        for (int j = 0; j <= regn_jmax[pl]; j++)
            for (const vec_ins_struct& ins : buc[i][j].vec_ins) {
                if (ins.mod < 0 || ins.mod >= n_mod || vec_mod[ins.mod].mod_type != 3) continue;
                const double d = std::hypot(ins.xyzpsi[0] - x, ins.xyzpsi[2] - z);
                if (d < best) {
                    best = d;
                    pad[0] = ins.xyzpsi[0];
                    pad[1] = ins.xyzpsi[1];
                    pad[2] = ins.xyzpsi[2];
                    found = 1;
                }
            }
    return found;
}

static bool helipad_start()
{
    flt_struct& f = flt[0];
    float pad[3];
    if (!SPC_helipad((float)f.dob_x, (float)f.dob_z, pad)) {
        message("I can't find any buildings with helipads in the area!",
                "Try going to New York, Chicago, Los Angeles or some other major city.",
                "There are likely to be building-top helipads there.", "");
        return false;
    }
    f.dob_x = pad[0];
    f.dob_z = pad[2] + con.nmtomtrs;          // 1 nm south, flying north to it
    f.dob_y = pad[1] + 0.05f * con.nmtomtrs;
    f.psi = f.the = 0.0f;
    f.V_msc = 1.2f * stall();
    return true;
}

// False when there is no runway to start from: the runway start then reports it.
static bool shuttle_start(int t)
{
    flt_struct& f = flt[0];
    int idx = msc.loc_apt_wrl;
    if (get_index_from_id("KEDW", 1, &idx, (float)f.dob_lat, (float)f.dob_lon)) msc.loc_apt_wrl = idx;
    const int n = (int)vec_apt.size();
    if (n == 0) return false;
    msc.loc_apt_wrl = intlim(msc.loc_apt_wrl, 0, n - 1);
    const vec_apt_struct& apt = vec_apt[msc.loc_apt_wrl];
    if (apt.rwy.empty()) return false;
    nav.gps_type = 1;
    nav.gps_use_index = nav.gps_apt_index = msc.loc_apt_wrl;
    // as the GPS selector would: the situation display letters the touchdown point with it
    snprintf(nav.nav_id[4], sizeof nav.nav_id[4], "%s", apt.apt_id);
    nav.HSIsel = 2;
    msc.lcl_rwy_ram = intlim(6, 0, (int)apt.rwy.size() - 1);   // 22L at Edwards
    const vec_rwy_struct& rw = apt.rwy[msc.lcl_rwy_ram];

    struct leg { float D, S, H, psi; const char* l[4]; };
    static const leg legs[4] = {
        {5340, 25750, 450000, 52,
         {"This will start you off 5,340 miles downrange at 450,000 feet and 15,400 mph!",
          "The re-entry takes a long time and is an EXTREME challenge!",
          "Watch the right EFIS to fly the vertical part of the re-entry, and the middle EFIS for the horizontal "
          "guidance to Edwards.",
          "If you have too much speed, pull up to a higher pitch for more drag, and do steep S-turns to descend!"}},
        {591, 14000, 167270, 86,
         {"This will start you off 591 miles downrange at 167,000 feet, Mach 10!",
          "This will be the final 12-minute glide to Edwards, and is a moderate challenge.",
          "Watch the right EFIS to fly the vertical part of the re-entry, and the middle EFIS for the horizontal "
          "guidance to Edwards.",
          "If you have too much speed, pull up to a higher pitch for more drag, and do steep S-turns to descend!"}},
        {40, 2500, 83000, 89,
         {"This will start you off 40 miles downrange at 83,000 feet, Mach 2.5.",
          "Edwards will be the small circle on your moving map... the large circle is the final turn.",
          "Fly OVER AND PAST Edwards at 60,000 feet, then do a left 230-degree turn to bring it BACK to Edwards for a "
          "landing on 22.",
          "Near the end, your descent path should be about 20 degrees down, 240 knots indicated."}},
        {8, 600, 18000, 0,
         {"This will start you off on an 8 mile final at 18,000 feet, 250 knots indicated.",
          "Edwards will be right in front of you, and the glidelsope lighting will be a few miles short of Edwards.",
          "Fly the approach at 240 knots, aiming for the lights a few miles SHORT of Edwards, then level out your "
          "descent over the lights.",
          "After this 'Pre-Flare', where you level your descent, get the gear down and touch down smoothly."}},
    };
    const leg& g = legs[t - 4807];
    message(g.l[0], g.l[1], g.l[2], g.l[3]);

    double n_nm = 0.0, e_nm = -g.D;   // due west on the runway's latitude
    if (t == 4810) {
        const double d = g.D * con.nmtomtrs + rw.len / 2.0;   // behind the runway's middle
        n_nm = d * cos(rw.psi_true * con.degtorad) * con.mtrstonm;
        e_nm = -d * sin(rw.psi_true * con.degtorad) * con.mtrstonm;
    }
    double lat = rw.lat - n_nm / 60.0;
    double lon = rw.lon + e_nm / (60.0 * cos(rw.lat * con.degtorad));
    if (lat > 90.0) lat -= 180.0;
    if (lat < -90.0) lat += 180.0;
    lon = dobwrap(lon, -180.0, 180.0);
    check_for_shift(lat, lon);
    xdob_xyz_with_latlonel(&f.dob_x, &f.dob_y, &f.dob_z, lat, lon, g.H * con.fttomtrs);
    f.psi = t == 4810 ? rw.psi_true : g.psi;
    f.the = f.phi = 0.0f;
    f.V_msc = g.S * con.fpstokts * con.ktstomsc;
    if (t == 4807) f.vy = -561.7f * con.fttomtrs;
    f.m_fixed = 1000.0f;
    f.m_jettison = 0.0f;
    return true;
}

void SPC_place(int* start_type, int* start_location)
{
    const int t = *start_type;
    bool ok = true;
    if (is_ship_start(t)) ok = ship_start(t);
    else if (t == 4205) ok = coastline_start();
    else if (t == 4500 || t == 4501 || t == 4502) join_slot1(t);
    else if (t == 4503) {
        flt[0].the = flt[0].psi = flt[0].phi = 0.0f;
        fill_tanks(1.0f);
    } else if (t == 4805) ok = fire_start();
    else if (t == 4800) ok = helipad_start();
    else if (is_shuttle_start(t)) ok = shuttle_start(t);
    if (!ok) as_runway_start(start_type, start_location);
}

void SPC_tow_plane()
{
    if (!set.pln1_is_tow || has_multiplayer()) return;
    const flt_struct& u = flt[0];
    const float s = sind(u.psi), c = cosd(u.psi);
    init_flt_p(1, veh[1].the_eqlbm, u.psi, 0.0f, (float)u.dob_x + 55.0f * s,
               (float)u.dob_y - veh[0].h_eqlbm + veh[1].h_eqlbm, (float)u.dob_z - 55.0f * c, 0.0f);
    flt[1].flap_rat = 0.5f;
}
