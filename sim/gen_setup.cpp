// General set-up. Order: balloon list, vehicle lists, key file, airport and aircraft
// paths, console calibration, special starts, the planet, weather, time, joystick,
// waves, switches, radios, multiplayer digits and brightness, region cell, logbook.
// The order matters for the random draws and for the region cell (it needs the planet).
#include "sim/gen_setup.h"

#include <GL/gl.h>
#include <cmath>
#include <cstring>
#include <string>
#include "aircraft/acf.h"
#include "graphics2d/draw3d.h"
#include "scene/scene_geo.h"
#include "shell/HL_TYPES.h"
#include "shell/file_io.h"
#include "shell/in_line.h"
#include "shell/math_helpers.h"
#include "shell/random.h"
#include "shell/text_helpers.h"
#include "world/region.h"

static float sin_deg(int d) { return lookup_sin[((d % 360) + 360) % 360]; }
static float cos_deg(int d) { return lookup_cos[((d % 360) + 360) % 360]; }

// ---- the hot-air balloon: an envelope of revolution from the top down, the basket, the burner ----

static void balloon_edge(int b, int a, float r, float y)
{
    const float v = fltlim(0.08f + 0.92f * (y + 12.7f) / (6.5f + 12.7f), 0.08f, 1.0f);
    glTexCoord2f(1.0f - b / 360.0f, v);
    glNormal3f(-sin_deg(b) * sin_deg(a), cos_deg(a), cos_deg(b) * sin_deg(a));
    glVertex3f(sin_deg(b) * r, y, -cos_deg(b) * r);
}

static void build_balloon()
{
    int a = 0;                          // degrees: the outward normal tilted from straight up
    float y = 6.5f, r = 0.0f;
    int culling_off = 0;
    do {
        const int step = a < -115 ? 1 : 10;
        if (step == 1 && !culling_off) {
            glDisable(GL_CULL_FACE);    // the mouth is seen from inside
            culling_off = 1;
        }
        const float len = 6.5f * sin_deg(10) * (a == 0 ? 3.0f : 1.0f);
        const int next = a - step;
        const int m = (a + next) / 2;   // truncated toward zero
        const float y2 = y + len * sin_deg(m), r2 = r + len * cos_deg(m);
        glBegin(GL_QUAD_STRIP);
        for (int b = 0; b <= 360; b += 20) {
            balloon_edge(b, a, r, y);
            balloon_edge(b, next, r2, y2);
        }
        glEnd();
        a = next;
        y = y2;
        r = r2;
    } while (y > -12.7f);

    // Basket: four sides as one strip, then the floor.
    static const float cx[5] = {-0.75f, 0.75f, 0.75f, -0.75f, -0.75f};
    static const float cz[5] = {-0.75f, -0.75f, 0.75f, 0.75f, -0.75f};
    static const float nx[4] = {0, 1, 0, -1}, nz[4] = {-1, 0, 1, 0};
    glBegin(GL_QUAD_STRIP);
    for (int k = 0; k < 5; k++) {
        const int face = k == 0 ? 0 : k - 1;
        glNormal3f(nx[face], 0.0f, nz[face]);
        const float s = 0.1f + 0.9f * k / 4.0f;
        glTexCoord2f(s, 0.0f);
        glVertex3f(cx[k], -17.0f, cz[k]);
        glTexCoord2f(s, 0.07f);
        glVertex3f(cx[k], -15.8f, cz[k]);
    }
    glEnd();
    glBegin(GL_QUADS);
    glNormal3f(0.0f, -1.0f, 0.0f);
    for (int k = 0; k < 4; k++) {
        glTexCoord2f(0.1f + 0.9f * k / 4.0f, 0.0f);
        glVertex3f(cx[k], -17.0f, cz[k]);
    }
    glEnd();
    glEnable(GL_CULL_FACE);
    OGL_cube(0.0f, -14.45f, 0.0f, 0.4f, 0.5f, 0.4f, 0.0f, 0.07f, 0.0f, 0.07f, 0.0f);
}

static int compile_list(void (*build)(int), int arg)
{
    const int list = (int)glGenLists(1);
    glNewList(list, GL_COMPILE);
    build(arg);
    glEndList();
    return list;
}

// ---- the key map ----

// A line that starts with its text (a tab) or is empty binds nothing: the file keeps a
// line for every command, bound or not, and a CRLF file's empty line would else bind
// Enter.
static char binding_of(int c)
{
    return c == '\n' || c == '\r' || c == '\t' ? 0 : (char)c;
}

void read_key_map()
{
    char path[500];
    C_plus_C(key_path, "Skyvale.txt", path);
    if (!inf_open(path, 0, 2, 1)) return;   // no file: no key bound
    sv_ifstream& in = inf[inf_use];
    const int header_lines = 2;
    for (int i = 0; i < MNW_KEYS; i++) {
        const int c = in.get();
        if (c == EOF) {
            // A cut file binds what it holds; the rest stays unbound.
            xer << "The key file " << path << " ends at line " << i << " of " << (int)MNW_KEYS << ".\n";
            xer.flush();
            break;
        }
        mnw.key[i] = binding_of(c);
        if (c == '\n') continue;
        std::string text;
        std::getline(in, text);
        if (!text.empty() && text.back() == '\r') text.pop_back();
        if (text.size() > 200)
            xer << "Line " << i + 1 + header_lines << " of the key file " << path << " is " << text.size() + 1
                << " characters long: its first character binds, the rest is ignored.\n";
        for (int j = 0; j < i && mnw.key[i]; j++)
            if (mnw.key[j] == mnw.key[i])
                xer << "Lines " << j + 1 + header_lines << " and " << i + 1 + header_lines << " of the key file "
                    << path << " both bind the key '" << mnw.key[i] << "': it does both.\n";
    }
    xer.flush();
    in.close();
}

// ---- the random wind layers: five draws a layer, in this order ----

static float draw01() { return RAND_next() / 32767.0f; }

static void random_wind_layers()
{
    for (int i = 0; i < 3; i++) {
        atm.set_wind_dir_mag[i] = 30.0f + 30.0f * (2.0f * draw01() - 1.0f);
        atm.set_shear_dir[i] = 20.0f + 10.0f * draw01();
        atm.set_wind_spd_kts[i] = 10.0f * draw01();
        atm.set_shear_spd_kts[i] = 5.0f * draw01();
        atm.set_turb_inc[i] = draw01();
    }
}

static void app_prefixed(const char* rel, char* out)
{
    C_plus_C(app_path, rel, out);
}

void init_gen()
{
    ren.DL_balloon = compile_list([](int) { build_balloon(); }, 0);
    int32_t* vehicle_lists[12] = {&ren.DL_vett0, &ren.DL_vett1, &ren.DL_vett2, &ren.DL_vett3,
                                  &ren.DL_vett4, &ren.DL_vett5, &ren.DL_vett6, &ren.DL_vett7,
                                  &ren.DL_cop,   &ren.DL_fire,  &ren.DL_tractor, &ren.DL_boat};
    for (int m = 0; m < 12; m++) *vehicle_lists[m] = compile_list(init_a_car_geo, m);

    read_key_map();

    C_to_C("KSBD", set.def_apt_idst);
    snprintf(msc.apt_id_str, sizeof msc.apt_id_str, "%.4s", set.def_apt_idst);
    C_to_C(ACF_DEF_PLN_PATH, set.def_pln_path);   // our own default aircraft
    C_to_C(ACF_DEF_PLN_FILE, set.def_pln_file);
    app_prefixed(set.def_pln_path, veh[0].path);
    C_to_C(set.def_pln_file, veh[0].name);

    for (int i = 0; i < MNW_THRO_CHANS; i++) {
        mnw.PFC_thro_min[i] = 9999.9f;       // inverted, so the first readings set both
        mnw.PFC_thro_max[i] = -9999.9f;
    }

    // The special starts' aircraft: our orbiter, our trainer as the tow plane, our jet
    // transport as both tankers and the carrier aircraft.
    app_prefixed(ACF_ORBITER_PATH, set.acf_path_shuttle);
    app_prefixed(ACF_DEF_PLN_PATH, set.acf_path_tow);
    app_prefixed(ACF_JET_PATH, set.acf_path_ref_airforce);
    app_prefixed(ACF_JET_PATH, set.acf_path_ref_navy);
    app_prefixed(ACF_JET_PATH, set.acf_path_carry);
    set.ref_v_ktas = 400.0f;
    set.ref_alt_ft = 25000.0f;
    set.ref_psi_true = 0.0f;
    set.car_v_ktas = 500.0f;
    set.car_alt_ft = 45000.0f;
    set.car_psi_true = 0.0f;
    set.cus_alt = 5000.0f * con.fttomtrs;
    set.cus_v = 200.0f * con.ktstomsc;

    set_planet_specs(0);

    atm.vis_rep = 10.0f * con.nmtomtrs;
    atm.cld_type[0] = 1;
    atm.cld_type[1] = 0;
    atm.base_h_MSL[0] = atm.tops_h_MSL[0] = 8500.0f * con.fttomtrs;
    atm.base_h_MSL[1] = atm.tops_h_MSL[1] = 12000.0f * con.fttomtrs;
    atm.set_wind_alt_mtrs[0] = 5000.0f * con.fttomtrs;
    atm.set_wind_alt_mtrs[1] = 7500.0f * con.fttomtrs;
    atm.set_wind_alt_mtrs[2] = 25000.0f * con.fttomtrs;
    random_wind_layers();

    mnw.locl_date_jan1 = 90;
    mnw.locl_time = 28800.0f;                                    // 08:00 local
    mnw.zulu_time = fltwrap(mnw.locl_time + 28800.0f, 0.0f, 86400.0f);
    if (mnw.zulu_time >= 86400.0f) mnw.zulu_time -= 86400.0f;    // [0, 86400)

    mnw.joy_AXIS_use[0] = 2;
    mnw.joy_AXIS_use[1] = 1;
    mnw.joy_AXIS_use[3] = 4;
    mnw.joy_rev_axis[3] = 1;

    atm.wave_amp = 4.0f * con.fttomtrs;
    atm.wave_length = 12.0f * atm.wave_amp;
    atm.wave_speed = 1.34f * sqrtf(atm.wave_length * con.mtrstoft) * con.ktstomsc;   // deep-water waves
    atm.wave_dir = 0;
    atm.meteorite_code = 2;
    atm.rway_fric_code = 0;
    atm.therm_vvi_fpm = 500.0f;
    atm.therm_alt_ft = 10000.0f;
    atm.plot_aurora = 1;
    atm.rwx_check_interval = 300.0f;
    atm.rwx_max_vis_nm = 15.0f;
    atm.weather_seed = (uint8_t)(RAND_next() * 256 / 32768);

    mnw.radio_chatter_on = 1;
    for (int32_t* on : {&set.text_out, &set.warn_bb, &set.draw_g_load, &set.drawboats, &set.drawobjects,
                        &set.drawfires, &set.auto_coord_helos, &set.start_running, &set.reset_on_crash,
                        &set.warn_text, &set.warn_frame})
        *on = 1;
    set.numacf = 1;

    nav.Nfreq[0] = nav.Nfreq[1] = nav.NfreqSTDBY[0] = nav.NfreqSTDBY[1] = 11170;
    nav.Cfreq[0] = nav.Cfreq[1] = nav.CfreqSTDBY[0] = nav.CfreqSTDBY[1] = 12100;
    nav.Nfreq[2] = nav.Nfreq[3] = nav.NfreqSTDBY[2] = nav.NfreqSTDBY[3] = 210;
    nav.Nfreq[5] = 11170;
    nav.transponder = 1200;
    nav.marker_vol = 1;
    nav.audio_sel = 10;
    nav.gps_type = 1;
    nav.gps_use_index = 1600;
    nav.gps_apt_index = 1600;
    nav.gps_vor_index = 2100;
    nav.gps_ndb_index = 700;
    nav.gps_fix_index = 0;
    nav.baro_setting_HG = 29.92f;

    for (int32_t& d : net.mp_dig) d = 128;
    ren.apt_lite_rat = 1.0f;
    rel.real_MTBF_hours = 1000.0f;
    ren.hud_brt = ren.pan_brt = ren.ins_brt = 0.75f;

    flt[0].i = regn_imax[env.planet] / 2;
    flt[0].j = regn_jmax[env.planet] / 2;

    snprintf(msc.log_pilot, sizeof msc.log_pilot, "%s", "Skyvale Pilot.txt");
}
