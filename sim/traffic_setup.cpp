#include "sim/traffic_setup.h"

#include <cmath>
#include <cstring>
#include "aircraft/plane_load.h"
#include "flightmodel/def_angles.h"
#include "flightmodel/ground_query.h"
#include "render/atmosphere.h"
#include "shell/HL_TYPES.h"
#include "shell/alert.h"
#include "shell/in_line.h"
#include "shell/math_helpers.h"
#include "shell/opensave.h"
#include "shell/random.h"
#include "shell/startup.h"
#include "shell/text_helpers.h"
#include "world/world_lists.h"

float max_dis_traff = max_vis_ter_mtrs[0];

static float urand() { return (float)RAND_next() / 32767.0f; }

// A sub-folder of the listing of n entries for slot p: random, or the slot's preference.
static int pick_folder(int p, int n)
{
    int k = n > 1 ? RAND_next() * n / 32768 : 0;
    for (int e = 0; e < n; e++) {
        const std::string& name = g_file[e];
        if (p >= 2 && p <= 4 && name.compare(0, 16, "General Aviation") == 0) k = e;
        if (p >= 5 && p <= 7 && name.compare(0, 11, "Rizuz Izize") == 0) k = e;
    }
    return k;
}

// Traffic takes off under power where it is: every engine runs in this air (none that
// burns air on Mars, which has none to burn), and this air carries its wing no more
// lightly than wind flies a kite: a wing built for thinner air would stall here below
// 10 m/s, slower than an ordinary breeze. No glider, no orbiter.
static bool flies_here(const veh_struct& v)
{
    if (v.num_engines < 1) return false;
    for (int e = 0; e < v.num_engines && e < VEH_ENGINES; e++) {
        const int t = v.engn_type[e];
        if (env.planet == 1 && t != 3 && t != 6 && t != 7) return false;
    }
    // The planet's figures come from the preferences too: one that is no positive number
    // scales nothing.
    const auto ratio = [](float r) { return std::isfinite(r) && r > 0.0f ? r : 1.0f; };
    const float g_here = con.planet_mu / (con.planet_rad * con.planet_rad);
    const float vs_true = v.est_Vs_msc * sqrtf(ratio(1.225f / con.sl_r_met) * ratio(g_here / con.g));
    return vs_true >= 10.0f;
}

static void walk_to_a_plane(int p);

void get_random_plane(int p)
{
    if (p < 1 || p >= ACF_SLOTS) return;
    // Draws again while the pick cannot fly here; a tree with nothing that can keeps
    // the last pick rather than no traffic at all.
    enum { MAX_PICKS = 100 };
    for (int k = 0; k < MAX_PICKS; k++) {
        walk_to_a_plane(p);
        if (flies_here(veh[p])) break;
        if (k == MAX_PICKS - 1) {
            xer << "get_random_plane: no aircraft here takes off under power on this planet; slot " << p
                << " flies " << veh[p].name << "\n";
            xer.flush();
        }
    }
    flt[p].dob_x = flt[p].dob_z = 9.9e9;
}

static void walk_to_a_plane(int p)
{
    // A folder walk ends in a leaf well before this depth; deeper, it is going round a
    // link cycle, which counts as an empty folder.
    enum { MAX_DEPTH = 64, MAX_EMPTY = 10 };
    // The walk borrows the lister's folder; a file dialog open meanwhile keeps its own.
    char kept_wrk[sizeof wrk_path];
    C_to_C(wrk_path, kept_wrk);
    C_to_C(acf_path, wrk_path);
    int empty = 0, depth = 0;
    for (;;) {
        const int n = depth < MAX_DEPTH ? opensave_getitems(4) : 0;
        depth++;
        bool loaded = false;
        for (int e = 0; e < n; e++) {
            if (g_file_type[e] == 1) continue;
            snprintf(veh[p].path, sizeof veh[p].path, "%s%s", wrk_path, g_file[e].c_str());
            snprintf(veh[p].name, sizeof veh[p].name, "%s", g_file[e].c_str());
            char line[600];
            snprintf(line, sizeof line, "Loading %s as other air traffic.", veh[p].name);
            MACIBM_showinit(line);
            load_plane(p);
            loaded = true;
        }
        if (loaded) break;
        if (n > 0) {
            const int k = pick_folder(p, n);
            char next[500];
            // A path too long for the programs' paths is a dead end like an empty folder.
            if (snprintf(next, sizeof next, "%s%s:", wrk_path, g_file[k].c_str()) < (int)sizeof next) {
                C_to_C(next, wrk_path);
                continue;
            }
        }
        C_to_C(acf_path, wrk_path);
        depth = 0;
        if (++empty > MAX_EMPTY)
            MACIBM_alert(0, "I Could not find planes to put in the sky with you!",
                         "I suspect that maybe you have moved Skyvale out of the 'Aerodeck' folder?",
                         "Or maybe you have moved the 'Aircraft' folder out of the 'Aerodeck' folder?",
                         "You may need to delete your copy of Skyvale and re-install since I cannot seem to find "
                         "the planes in their correct places.",
                         ALERT_FATAL);
    }
    C_to_C(kept_wrk, wrk_path);
}

// The region cell of a local position, held inside the grid so that no four-corner
// test reads outside it.
static int cell_index(double at, float lo, float hi, int imax)
{
    const float span = hi - lo;
    const float c = span != 0.0f ? (float)((at - lo) * (imax - 1) / span) : (imax - 1) * 0.5f;
    return intlim((int)fltlim(c, -1.0f, (float)imax), 0, imax - 1);
}

void init_flt_p(int p, float the, float psi, float phi, float x, float y, float z, float v)
{
    if (p < 0 || p >= ACF_SLOTS) return;
    flt_struct& f = flt[p];
    veh_struct& vh = veh[p];
    memset(&f, 0, sizeof f);
    f.update_type = 1;
    f.last_time_rcvd = -9999.0f;
    f.the = the;
    f.psi = psi;
    f.phi = phi;
    f.dob_x = x;
    f.dob_y = y;
    f.dob_z = z;
    f.V_msc = v;
    f.sin_psi = sinf(psi * con.degtorad);
    f.cos_psi = cosf(psi * con.degtorad);
    f.vx = v * f.sin_psi;
    f.vy = 0.0f;
    f.vz = -v * f.cos_psi;

    const int pl = env.planet == 1 ? 1 : 0;
    f.i = cell_index(f.dob_x, env.lo_x, env.hi_x, regn_imax[pl]);
    // j grows northward, toward lower z
    f.j = cell_index(f.dob_z, env.hi_z, env.lo_z, regn_jmax[pl]);

    for (int g = 67; g <= 72; g++) {
        vh.gear_deploy[g] = vh.gear_retract ? 0.0f : 1.0f;   // set up as flying, whatever its height
        f.tire_vrt_def_veh[g] = 0.0f;
    }
    for (int e = 0; e < VEH_ENGINES; e++) {
        f.ENGN_burning_fuel[e] = 1;
        f.CONT_thro_ref[e] = f.CONT_thro_use[e] = 1.0f;
        f.ENGN_tacrad[e] = f.POINT_tac_rad[e] = 99.9f;
        const int t = vh.engn_type[e];
        const bool prop = t == 0 || t == 1 || t == 2 || t == 3 || t == 8;
        f.POINT_DVinc[e] = con.lcl_a * (prop ? 0.1f : 0.75f);
    }
    f.ai_app_mode = RAND_next() * 3 / 32768;
    update_def_angles(p);
}

void init_flt_p_other_ai(int p)
{
    if (p < 1 || p >= ACF_SLOTS) return;
    flt_struct& f = flt[p];
    const flt_struct& u = flt[0];
    const veh_struct& v = veh[p];

    const int b = RAND_next() * 360 / 32768;
    const float d = max_dis_traff * (0.5f + 0.5f * urand());
    f.i = f.j = 0;
    const float x = fltlim((float)u.dob_x + 0.5f * d * u.sin_psi + d * lookup_sin[b], 0.9f * env.lo_x, 0.9f * env.hi_x);
    const float z = fltlim((float)u.dob_z - 0.5f * d * u.cos_psi - d * lookup_cos[b], 0.9f * env.lo_z, 0.9f * env.hi_z);
    float vx, vy, vz;
    const float ground = find_local_y(x, z, &vx, &vy, &vz, &f.i, &f.j, 0);
    float y = ground;

    float h;
    if (p % 2) {
        // This draw once chose a mode by parity that the reset below cleared; it stays
        // drawn so the sequence of the other draws is unchanged.
        RAND_next();
        h = 400.0f + 800.0f * urand();
    } else {
        switch (v.engn_type[0]) {
            case 2: case 8: h = 3000.0f + 3000.0f * urand(); break;
            case 3: case 4: case 5: case 6: h = 9000.0f + 3000.0f * urand(); break;
            default: h = 1000.0f + 2000.0f * urand(); break;   // 0, 1, 7 and anything else
        }
    }
    y += h;
    if (fabsf(y - (float)u.dob_y) < 2000.0f) y = (float)u.dob_y - 500.0f + 1000.0f * urand();
    y = fltmax2(y, ground + 150.0f);   // the user's height may lie inside a hill here

    const float sigma = fltmax2(find_standard_rho(0, y) / 1.225f, 0.1f);
    const float psi = fltwrap((float)b + 180.0f - 10.0f + 20.0f * urand(), 0.0f, 360.0f);
    const float speed = v.est_Vs_msc * 1.7f / sqrtf(sigma);
    init_flt_p(p, 0.0f, psi, 0.0f, x, y, z, speed);
}

void init_flt_p_on_final(int p, int k)
{
    if (p < 1 || p >= ACF_SLOTS) return;
    const int a = msc.loc_apt_wrl;
    if (a < 0 || a >= (int)vec_apt.size() || vec_apt[a].rwy.empty()) return;
    const vec_apt_struct& apt = vec_apt[a];
    const vec_rwy_struct& rwy = apt.rwy[0];
    // The traffic's runway as the airport sweep publishes it at the first frame: the
    // start airport's first runway, landed on into the wind.
    msc.ai_apt_wrl_use = a;
    msc.ai_rwy_wrl_use = 0;
    msc.ai_directn_use = fabsf(fltwrap(atm.set_wind_dir_mag[0] - rwy.psi_true, -180.0f, 180.0f)) < 90.0f ? 1 : -1;
    const float h = rwy.psi_true + (msc.ai_directn_use < 0 ? 180.0f : 0.0f);
    const float sh = sinf(h * con.degtorad), ch = cosf(h * con.degtorad);
    // 2 nm out for the first, a mile further for each next: far enough apart that the
    // separation sends none of them round.
    const float d = 0.45f * rwy.len + (2.0f + (float)k) * con.nmtomtrs;
    double x, y, z;
    xdob_xyz_with_latlonel(&x, &y, &z, rwy.lat, rwy.lon, apt.h);
    x -= d * sh;
    z += d * ch;
    y += 0.052f * (d - 0.45f * rwy.len);
    init_flt_p(p, 0.0f, fltwrap(h, 0.0f, 360.0f), 0.0f, (float)x, (float)y, (float)z, 1.3f * veh[p].est_Vs_msc);
    flt[p].ai_app_mode = 2;
    flt[p].gear_handle = 1;
    flt[p].flap_rqst = 1.0f;
}
