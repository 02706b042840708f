// Every instrument type in the panel of an aircraft the simulator loads: the default
// aircraft saved with other types in its slots and loaded as the user's aircraft, its
// layers through the loader the aircraft load uses.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "aircraft/acf.h"
#include "aircraft/ins_path.h"
#include "aircraft/plane_load.h"
#include "graphics2d/draw2d.h"
#include "panel/gauges/fuel_flow.h"
#include "panel/gauges/panel_pass.h"
#include "panel/gauges/panel_prims.h"
#include "panel/radios/nav_struct.h"
#include "render/radar_image.h"
#include "shell/HL_TYPES.h"
#include "shell/alert.h"
#include "shell/app_callbacks.h"
#include "shell/gl_state.h"
#include "shell/in_line.h"
#include "shell/shared_records.h"
#include "sim/atm_struct.h"
#include "sim/sim_startup.h"
#include "tests/graphics2d/unseen.h"
#include "tests/sim/panel_shot.h"
#include "tests/sim/sim_fixture.h"

namespace {

std::vector<std::string> alerts;

void keep_alert(const char* const lines[4], int type, const char*, int)
{
    std::string s = type == ALERT_FATAL ? "fatal:" : "message:";
    for (int k = 0; k < 4; k++)
        if (lines[k] && lines[k][0]) s += std::string(" ") + lines[k];
    fprintf(stderr, "alert %s\n", s.c_str());
    alerts.push_back(s);
}

// The default aircraft with `types` in its first slots, on a grid, every other slot
// empty: saved beside it under `name` and loaded as the user's aircraft.
void load_panel_of(const std::vector<int>& types, const std::string& name)
{
    veh_struct& v = veh[1];
    snprintf(v.path, sizeof v.path, "%s%s", app_path, ACF_DEF_PLN_PATH);
    ASSERT_EQ(IO_acf(0, 1, 0), 1);
    ASSERT_LE(types.size(), (size_t)VEH_PANEL_SLOTS);
    for (int i = 0; i < VEH_PANEL_SLOTS; i++) {
        v.ins_type[i] = i < (int)types.size() ? types[i] : -1;
        v.ins_size[i] = 1.0f;
        v.ins_x[i] = 80.0f + 170.0f * (float)(i % 6);
        v.ins_y[i] = 80.0f + 170.0f * (float)(i / 6 % 4);
    }
    snprintf(v.path, sizeof v.path, "%sAircraft:%s.acf", app_path, name.c_str());
    ASSERT_EQ(IO_acf(1, 1, 0), 1);
    snprintf(veh[0].path, sizeof veh[0].path, "%s", v.path);
    load_plane(0);
    for (size_t i = 0; i < types.size(); i++) ASSERT_EQ(veh[0].ins_type[i], types[i]) << "slot " << i;
}

// What changed between two pictures, inside a box and outside it.
struct change_struct {
    int inside = 0, outside = 0;
};
change_struct changed(const shot& a, const shot& b, const box_struct& box, int by = 90)
{
    change_struct c;
    EXPECT_TRUE(a.w == b.w && a.h == b.h) << "pictures of one window";
    if (a.w != b.w || a.h != b.h) return c;
    // a pixel at a time through the pictures' accessor was most of the types' sweep
    const unsigned char* p = a.px.data();
    const unsigned char* q = b.px.data();
    for (int y = 0; y < a.h; y++)
        for (int x = 0; x < a.w; x++, p += 3, q += 3)
            if (std::abs(p[0] + p[1] + p[2] - (q[0] + q[1] + q[2])) > by) (box.inside(x, y) ? c.inside : c.outside)++;
    return c;
}

// The pixels that changed inside the box, the rest of the pictures unread.
int changed_inside(const shot& a, const shot& b, const box_struct& box, int by)
{
    EXPECT_TRUE(a.w == b.w && a.h == b.h) << "pictures of one window";
    if (a.w != b.w || a.h != b.h) return 0;
    int n = 0;
    for (int y = std::max(box.y0, 0); y < std::min(box.y1, a.h); y++)
        for (int x = std::max(box.x0, 0); x < std::min(box.x1, a.w); x++) {
            const unsigned char* p = &a.px[((size_t)y * a.w + x) * 3];
            const unsigned char* q = &b.px[((size_t)y * b.w + x) * 3];
            n += std::abs(p[0] + p[1] + p[2] - (q[0] + q[1] + q[2])) > by;
        }
    return n;
}

// The slot's digit sheet (layer 4) as the texture holds it, brightness x alpha 0..1, y up.
struct sheet_struct {
    int w = 0, h = 0;   // the allocation
    float vis_w = 0;    // the image's own width: 16 cells
    std::vector<unsigned char> px;
    float at(int x, int y) const
    {
        if (x < 0 || y < 0 || x >= w || y >= h) return 0;
        const unsigned char* p = &px[((size_t)y * w + x) * 4];
        return (p[0] + p[1] + p[2]) / 765.0f * p[3] / 255.0f;
    }
};
sheet_struct sheet_of(int slot)
{
    sheet_struct s;
    const int tex = PAN_layer_tex(4, slot);
    s.w = (int)ren.tex_dx_tot[tex], s.h = (int)ren.tex_dy_tot[tex], s.vis_w = ren.tex_dx_vis[tex];
    s.px.resize((size_t)s.w * s.h * 4);
    OGL_bind(tex, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, s.px.data());
    return s;
}

// How well the window's cell whose left edge and baseline stand at (x, y) instrument
// pixels from the slot's origin matches cell (col, row) of the sheet: the share of the
// inked pixels of either that both ink, -1 when neither has ink.
float cell_match(const shot& s, int slot, const sheet_struct& sh, float x, float y, int col, int row)
{
    const veh_struct& v = veh[0];
    const float S = v.ins_size[slot];
    const float cw = sh.vis_w / 16.0f;
    // as the readouts place a cell: whole window pixels, 6 below the baseline
    const float X = (float)intround(v.ins_x[slot] + x * S), Y = (float)intround(v.ins_y[slot] - mnw.look_up + y * S) - 6.0f;
    const int wx = (int)lroundf((mnw.x_off + X) * mnw.xy_scale), wy = (int)lroundf(Y * mnw.xy_scale);
    float top = 0;
    for (int j = 0; j < 12; j++)
        for (int i = 0; i < (int)cw; i++) top = std::max(top, (float)s.at(wx + i, wy + j));
    int both = 0, either = 0;
    for (int j = 0; j < 12; j++)
        for (int i = 0; i < (int)cw; i++) {
            const bool t = sh.at((int)(col * cw) + i, 12 * row + j) > 0.35f;
            const bool w = top > 60 && s.at(wx + i, wy + j) > top * 0.35f;
            both += t && w, either += t || w;
        }
    return either ? (float)both / (float)either : -1.0f;
}

int slot_of(int type)
{
    for (int i = 0; i < VEH_PANEL_SLOTS; i++)
        if (veh[0].ins_type[i] == type) return i;
    return -1;
}

struct PanelTypes : ::testing::Test {
    SimFolder folder;
    void SetUp() override
    {
        UNSEEN_start(init_sim);
        alerts.clear();
        ALERT_set_hook(keep_alert);
    }
    void TearDown() override { ALERT_set_hook(nullptr); }
};

}  // namespace

// A layer over the texture limit is a fatal alert: the program ends as the aircraft loads.
TEST_F(PanelTypes, EveryTypesLayersLoadWithoutAnAlert)
{
    std::vector<int> all;
    for (int t = 0; t < INS_TYPES; t++)
        if (ins_path[t][0]) all.push_back(t);
    int layers = 0;
    for (size_t from = 0; from < all.size(); from += 200) {   // the last slots the load keeps for itself
        const std::vector<int> part(all.begin() + (long)from, all.begin() + (long)std::min(all.size(), from + 200));
        load_panel_of(part, "every type " + std::to_string(from));
        EXPECT_TRUE(alerts.empty()) << alerts.front();
        for (size_t i = 0; i < part.size(); i++)
            for (int L = 1; L <= 4; L++) {
                // the layers the generator wrote: a type without art has none
                const std::string stem = ins_path[part[i]];
                std::string file = std::string(SV_APP_DIR) + "/Resources/bitmaps/" + stem.substr(0, stem.size() - 4) + "-" +
                                   std::to_string(L) + ".png";
                for (char& c : file)
                    if (c == ':') c = '/';
                if (!std::filesystem::exists(file)) continue;
                layers++;
                const int tex = PAN_layer_tex(L, (int)i);
                EXPECT_GE(ren.tex_dx_vis[tex], 1.0f) << "type " << part[i] << " layer " << L;
                EXPECT_LE(ren.tex_dx_tot[tex], 1024.0f) << "type " << part[i] << " layer " << L;
            }
    }
    EXPECT_GT(layers, 4 * 450);
}

// The needles that swing behind a cover, on the default aircraft: each moves, inside its
// own slot, between two readings.
TEST_F(PanelTypes, CoveredNeedlesMoveInsideTheirSlots)
{
    flt_struct& f = flt[0];
    mnw.paused = 1;
    set.avionics = set.battery = 1;
    f.ENGN_bat_volt[0] = 1.0f;
    f.fail_stat[44] = 0;
    set.amm_is_volt_timeout[0] = 0;
    struct row {
        int type;
        float* state[2];
        float v[2];
    } rows[] = {
        {326, {&f.ENGN_oil_press[0], nullptr}, {0.2f, 0.8f}},
        {327, {&f.ENGN_oil_temp[0], nullptr}, {0.2f, 0.8f}},
        {328, {&f.ENGN_bat_amp[0], nullptr}, {-0.6f, 0.6f}},
        {349, {&f.m_fuel[0], &f.m_fuel[1]}, {0.2f, 0.8f}},
    };
    for (const row& r : rows) {
        const int slot = slot_of(r.type);
        ASSERT_GE(slot, 0) << r.type;
        shot s[2];
        for (int k = 0; k < 2; k++) {
            for (int j = 0; j < 2; j++)
                if (r.state[j]) *r.state[j] = r.type == 349 ? r.v[k] * veh[0].m_fuel_tot * veh[0].tank_rat[j] : r.v[k];
            s[k] = SHOT_draw_only({slot});
        }
        const change_struct c = changed(s[0], s[1], SHOT_slot_box(slot));
        EXPECT_GT(c.inside, 20) << "type " << r.type << ": no needle moved in the slot";
        EXPECT_EQ(c.outside, 0) << "type " << r.type;
    }
    mnw.paused = 0;
}

// The course indicator's glide-slope bar lies across the case and moves up and down
// inside it, 12 instrument pixels a dot, downwards for a positive deviation.
TEST_F(PanelTypes, GlideSlopeBarIsLevelAndStaysInTheCase)
{
    mnw.paused = 1;
    const int slot = slot_of(131);
    ASSERT_GE(slot, 0);
    nav.type[0] = 4;
    nav.ntf[0] = 1;
    nav.hdef_dot[0] = 2.0f;
    nav.OBS_mag[0] = 0.0f;
    nav.vdef_dot[0] = 100.0f;   // the bar far off the window: what is left is the rest
    const shot rest = SHOT_draw_only({slot});
    const float S = mnw.xy_scale * veh[0].ins_size[slot];
    const float cx = (mnw.x_off + veh[0].ins_x[slot]) * mnw.xy_scale, cy = (veh[0].ins_y[slot] - mnw.look_up) * mnw.xy_scale;
    for (const float dots : {-2.5f, 0.0f, 2.5f}) {
        nav.vdef_dot[0] = dots;
        const shot s = SHOT_draw_only({slot});
        int x0 = 1 << 20, x1 = -1, y0 = 1 << 20, y1 = -1, n = 0;
        double sy = 0, far = 0;
        for (int y = 0; y < s.h; y++)
            for (int x = 0; x < s.w; x++) {
                if (s.at(x, y) - rest.at(x, y) < 120) continue;
                x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
                sy += y + 0.5, n++;
                far = std::max(far, std::hypot(x + 0.5 - cx, y + 0.5 - cy) / S);
            }
        ASSERT_GT(n, 0) << dots << " dots: no bar";
        EXPECT_GT(x1 - x0 + 1, 40 * S) << dots << " dots: the bar is not across the case";
        EXPECT_LT(y1 - y0 + 1, 6 * S) << dots << " dots";
        EXPECT_NEAR((sy / n - cy) / S, -12.0f * dots, 1.5f) << dots << " dots";
        EXPECT_LT(far, 56.0) << dots << " dots: the bar runs out of the case";
    }
    mnw.paused = 0;
}

// A reading of zero shows its zeros: the twin's heading and altitude selectors at start.
TEST_F(PanelTypes, ZeroReadingsShowTheirZeros)
{
    snprintf(veh[0].path, sizeof veh[0].path, "%s%s", app_path, ACF_TWIN_PATH);
    load_plane(0);
    mnw.paused = 1;
    {
        const Unseen unseen;   // a frame's scene pass sets the instrument lights the digits take
        APPLICATION_update();
    }
    set.avionics = set.battery = 1;
    flt[0].ENGN_bat_volt[0] = 1.0f;
    flt[0].fail_stat[44] = 0;
    nav.hdg_hold_mag = 0.0f;
    nav.alt_hold_ft_dial = 0.0f;
    // type, the readout's left edge and baseline, its digits
    const struct { int type; float x, y; int dig; } rows[] = {{291, -10, 1, 3}, {292, -20, 1, 5}};
    for (const auto& r : rows) {
        const int slot = slot_of(r.type);
        ASSERT_GE(slot, 0) << r.type;
        const shot s = SHOT_draw_only({slot});
        const sheet_struct sh = sheet_of(slot);
        ASSERT_GT(sh.vis_w, 15.0f) << r.type;
        const float cw = sh.vis_w / 16.0f;
        for (int i = 0; i < r.dig; i++) {
            const int row = r.dig - 1 - i;
            const float m = cell_match(s, slot, sh, r.x + cw * (float)i, r.y, 0, row);
            EXPECT_GT(m, 0.6f) << "type " << r.type << " cell " << i << ": not the sheet's 0 (" << m << ")";
            for (int other : {1, 8})
                EXPECT_LT(cell_match(s, slot, sh, r.x + cw * (float)i, r.y, other, row), m) << "type " << r.type << " cell " << i;
        }
    }
    mnw.paused = 0;
}

namespace {

// A flight state a fraction q of the way through every instrument's range: the flight
// and engine instruments' readings, the radios' deviations, the clock.
void flight_state(float q)
{
    flt_struct& f = flt[0];
    f.v_ind_kts = 40.0f + 200.0f * q;
    f.h_ind_ft = 20000.0f * q;
    f.vvi_ind_fpm = -3000.0f + 6000.0f * q;
    f.slip_ind_deg = -8.0f + 16.0f * q;
    for (int g = 0; g < 2; g++) {
        f.the_ind[g] = -40.0f + 80.0f * q;
        f.phi_ind[g] = -60.0f + 120.0f * q;
        f.psi_ind_mag[g] = 360.0f * q;
    }
    for (int e = 0; e < VEH_ENGINES; e++) {
        f.ENGN_tacrad[e] = f.POINT_tac_rad[e] = 300.0f * q;
        f.ENGN_N1_[e] = f.ENGN_N2_[e] = 100.0f * q;
        f.ENGN_MPR[e] = 10.0f + 30.0f * q;
        f.ENGN_EPR[e] = 1.0f + 0.6f * q;
        f.ENGN_TRQ_nm[e] = 2000.0f * q;
        f.ENGN_ITT_cel[e] = f.ENGN_EGT_cel[e] = 900.0f * q;
        f.ENGN_oil_quan[e] = f.ENGN_oil_press[e] = f.ENGN_oil_temp[e] = q;
        f.ENGN_bat_amp[e] = f.ENGN_gen_amp[e] = -1.0f + 2.0f * q;
    }
    for (int k = 0; k < 3; k++) f.m_fuel[k] = veh[0].m_fuel_tot * veh[0].tank_rat[k] * q;
    f.vacuum = q;
    f.y_agl_mtr = 600.0f * q;
    for (int r = 0; r < 6; r++) {
        nav.type[r] = 4;
        nav.ntf[r] = 1;
        nav.hdef_dot[r] = nav.vdef_dot[r] = -2.5f + 5.0f * q;
        nav.rel_bearing[r] = -180.0f + 360.0f * q;
        nav.OBS_mag[r] = 360.0f * q;
        nav.dme_dist_nm[r] = 200.0f * q;
    }
    set.HSI_is_arc = 0;   // the full rose: the glass HSIs' arc centre stands below their case
    nav.ovr_OM = nav.ovr_MM = nav.ovr_IM = nav.OM_lit = nav.MM_lit = nav.IM_lit = q > 0.5f;
    f.stall_warning = q > 0.5f;
    nav.hdg_hold_mag = 360.0f * q;
    nav.alt_hold_ft_dial = 20000.0f * q;
    mnw.locl_time = mnw.zulu_time = 86400.0f * 0.3f * q;   // not a whole number of half days apart
    f.Mach = 0.1f + 0.8f * q;
    f.alpha = -5.0f + 25.0f * q;
    f.g_nrml = -2.0f + 6.0f * q;
    f.psi = f.psi_act_mag = 360.0f * q;
    f.ailn_trim = (-1.0f + 2.0f * q) * veh[0].max_trim_ailn;   // the trims' own travel
    f.rudd_trim = (-1.0f + 2.0f * q) * veh[0].max_trim_rudd;
    f.rotr_trim = q;
    f.m_jettison = veh[0].m_jettison * q;
    for (int e = 0; e < VEH_ENGINES; e++) {
        f.ENGN_TRQ_nm[e] = 1.2f * veh[0].trq_max_eng * q;
        f.ENGN_FF_kgs[e] = ret_ff_max_kgs(e) * q;
    }
    con.lcl_T_cel = -30.0f + 90.0f * q;
    nav.baro_setting_HG = 28.5f + 3.0f * q;
    set.cabin_alt_act_ft = 10000.0f * q;
    set.cabin_vvi_act_fpm = -2000.0f + 4000.0f * q;
    set.cabin_vvi_set_fpm = 250.0f + 2000.0f * q;
    f.V_msc = 10.0f + 80.0f * q;
    nav.asi_hold_kts_mac = 80.0f + 100.0f * q;
    nav.vvi_hold_fpm = -1000.0f + 2000.0f * q;
}

// The states that only some types show, set over the first of the two flight states:
// a mode, a lamp's moment, a part the test aircraft lacks.
struct own_state {
    std::vector<int> types;
    void (*set_up)();
    void (*each_pass)() = nullptr;   // between the acting passes: a climb for a rate
};
const own_state own_states[] = {
    {{0}, [] { snprintf(veh[0].tailnum, sizeof veh[0].tailnum, "W8X"); }},
    {{272}, [] { nav.mode_thro = 10; }},
    {{273}, [] { nav.mode_hdng = 11; }},
    {{402}, [] { nav.mode_hdng = 12; }},
    {{277}, [] { nav.mode_alt_ = 14; }},
    {{276}, [] { nav.mode_alt_ = 15; }},
    {{280}, [] { nav.mode_alt_ = 16; }},
    {{281}, [] { nav.mode_alt_ = 17; }},
    {{275}, [] { nav.mode_hnav = 19; }},
    {{278}, [] { nav.mode_vnav = 21; }},
    {{279}, [] { nav.loc_is_back = 1; }},
    {{355}, [] {   // the master caution flashes: lit at this moment
        set.ann_code[0] = 1;
        set.master_caution_working = 1;
        mnw.totl_time = 0.4f;
        set.master_caution_timeout = 10.0f;
    }},
    {{354}, [] { mnw.totl_time += 36000.0f; }},
    {{412}, [] { for (float& v : flt[0].ENGN_bat_volt) v = 0.3f; }},
    {{60}, [] {   // a rotor's collective
        veh[0].prop_type[0] = 3;
        veh[0].min_pitch[0] = 0.0f, veh[0].max_pitch[0] = 15.0f;
        flt[0].POINT_pitch_deg_ref[0] = 12.0f;
    }},
    {{473}, [] {
        veh[0].wpn[0].type = 23;
        veh[0].wpn[0].free_flyer = veh[0].wpn[0].action_mode = 0;
    }},
    {{332}, [] {   // a strike 5 km off
        atm.strike_stop_time = mnw.totl_time + 1.0f;
        atm.strike_xyz[0][0][0] = (float)flt[0].dob_x + 5000.0f;
        atm.strike_xyz[0][0][2] = (float)flt[0].dob_z - 5000.0f;
    }},
    {{20, 21, 486, 22, 23, 487, 530, 531}, [] {   // a retractable gear, up
        veh[0].gear_retract = 1;
        flt[0].gear_handle = 0;
        for (int l = 67; l <= 72; l++) veh[0].gear_deploy[l] = 0.0f;
    }},
    {{201, 297, 304}, [] {   // jets: the pressure-ratio gauges show them only
        for (int& t : veh[0].engn_type) t = 4;
        veh[0].EPR_max = 2.0f;
        for (float& r : flt[0].ENGN_EPR) r = 1.45f;
    }},
    {{11}, [] { flt[0].m_jettison = 50.0f; }},
    {{14}, [] {
        veh[0].jato_dur = 10.0f;
        flt[0].jato_left = 5.0f;
    }},
    {{457}, [] {   // a clutch with its switch, slipping
        veh[0].has_clutchswitch = 1;
        for (int& c : veh[0].prop_clutch_EQ) c = 1;
        for (float& r : set.clutch_rat) r = 0.5f;
        set.clutch_trq_engag = 1;
    }},
    {{449}, [] {
        veh[0].m_jettison = 400.0f;
        flt[0].m_jettison = 300.0f;
    }},
    {{437}, [] {   // slow, at the best angle of attack
        flt[0].v_ind_kts = veh[0].Vso_kts;
        flt[0].alpha = 0.6f * veh[0].stall_warn_aoa;
    }},
    {{235, 237}, [] { for (int& d : nav.has_dme) d = 1; }},
    {{475}, [] { nav.transponder = 4567; }},
    {{337, 397}, [] {}, [] { flt[0].dob_y += 1.0; }},   // climbing 4 m/s
    {{211}, [] {
        nav.audio_sel = 0;
        nav.marker_vol = 1;
    }},
    {{175, 179}, [] {   // moving over the ground, in a wind
        flt[0].vx = 60.0f;
        flt[0].vz = -20.0f;
        atm.wind_dir_true = 250.0f;
        atm.wind_spd_msc = 12.0f;
    }},
    {{176, 177}, [] { nav.EFIS_1_sel = nav.EFIS_2_sel = 0; }},   // the boxes on the ADFs
    {{192}, [] { nav.EFIS_apt = 0; }},       // a map layer button dark
    {{333}, [] {   // the weather radar over a storm field in the rain
        atm.rain_set = atm.tstm_set = 1.0f;
        for (auto& row : raw_wxr)
            for (float& v : row) v = 0.5f;
        radar_tex_update();
    }},
    {{181}, [] { flt[0].vvi_ind_fpm = 700.0f; }},   // the flight's two rates differ only by their sign
    {{193, 194, 206}, [] { nav.mode_ecam = 1; }},   // the systems display off its engine page
    {{182}, [] { nav.radalt_bug_ft = 500.0f; }},
    {{184}, [] {   // a retractable gear on its way
        veh[0].gear_retract = 1;
        for (int l = 67; l <= 69; l++) veh[0].gear_deploy[l] = 0.5f;
    }},
    {{390}, [] {   // a plan's first entry
        nav.fms_type[0] = 1;
        snprintf(nav.fms_idstr[0], sizeof nav.fms_idstr[0], "KSBD");
        snprintf(nav.fms_altstr[0], sizeof nav.fms_altstr[0], "8000");
    }},
};
const own_state* own_state_of(int type)
{
    for (const own_state& o : own_states)
        if (std::find(o.types.begin(), o.types.end(), type) != o.types.end()) return &o;
    return nullptr;
}

// The systems on (or off): lamps lit by the annunciator test, the autopilot's modes
// engaged, lights, gear, flaps, the radios' stations heard.
void systems_state(bool on)
{
    flt_struct& f = flt[0];
    for (int k = 0; k < SET_ANNUNCIATORS; k++) set.ann_code[k] = on ? 511 : 0;
    nav.mode_thro = nav.mode_hdng = nav.mode_alt_ = nav.mode_hnav = nav.mode_vnav = on ? 2 : 0;
    nav.mode_fdir = on ? 2 : 0;
    f.nav_lite = f.bea_lite = f.str_lite = f.tax_lite = f.lan_lite = on;
    f.gear_handle = on;
    f.flap_rqst = f.flap_rat = on ? 1.0f : 0.0f;
    f.elev_trim = on ? 0.8f : 0.0f;
    f.parkbrake = on ? 1.0f : 0.0f;
    for (int e = 0; e < VEH_ENGINES; e++) {
        set.fuel_pump[e] = set.generator[e] = set.inverter[e] = on;
        f.CONT_thro_ref[e] = f.CONT_thro_use[e] = f.CONT_mixt[e] = f.CONT_heat[e] = on ? 1.0f : 0.0f;
    }
    set.ice_pitot_heat = set.ice_auto_ignite = set.ice_prop_heat = set.ice_window_heat = on;
    for (int r = 0; r < 6; r++) nav.ntf[r] = on;
}

// Whether what the slot draws moves: between two flight states a quarter and three
// quarters through the ranges, else with the systems switched on, else after a click at
// points of the slot (or while it is held), else in the type's own state. Names the way, or nullptr; the states are put back after.
const char* moves_between_states(int slot)
{
    static_assert(std::is_trivially_copyable_v<set_struct> && std::is_trivially_copyable_v<nav_struct> &&
                  std::is_trivially_copyable_v<flt_struct> && std::is_trivially_copyable_v<veh_struct>);
    const set_struct kept_set = set;
    const nav_struct kept_nav = nav;
    const flt_struct kept_flt = flt[0];
    static veh_struct kept_veh;   // large
    kept_veh = veh[0];
    const float kept_prd = mnw.prd_FM, kept_time = mnw.totl_time;
    const float kept_strike = atm.strike_stop_time;
    auto restore = [&] {
        set = kept_set, nav = kept_nav, flt[0] = kept_flt, veh[0] = kept_veh;
        mnw.prd_FM = kept_prd, mnw.totl_time = kept_time;
        atm.strike_stop_time = kept_strike;
    };
    // the acting passes that bring lagged cards and latches to the state, then pictures
    // over black and over grey (dark parts, a slip ball, show there)
    // only the slot's box is compared: the pictures read it alone
    const box_struct box = SHOT_slot_box(slot, 3);
    using pair = std::array<shot, 2>;
    auto settle_and_draw = [&](void (*each_pass)() = nullptr) {
        mnw.prd_FM = 0.25f;
        for (int k = 0; k < 12; k++) {
            if (each_pass) each_pass();
            PANEL_update_per_frame();
        }
        return pair{SHOT_draw_only({slot}, 0.0f, &box), SHOT_draw_only({slot}, 0.5f, &box)};
    };
    auto apart = [&](const pair& a, const pair& b) {
        // dim readouts (green digits) change by less than a needle
        return changed_inside(a[0], b[0], box, 40) > 8 || changed_inside(a[1], b[1], box, 40) > 8;
    };
    const char* how = nullptr;
    flight_state(0.25f);
    const pair a = settle_and_draw();
    restore();
    flight_state(0.75f);
    if (apart(a, settle_and_draw())) how = "with the flight";
    restore();
    flight_state(0.25f);
    systems_state(true);
    if (!how && apart(a, settle_and_draw())) how = "with the systems";
    restore();
    const veh_struct& v = veh[0];
    const auto [w, h] = SHOT_base_size(v.ins_type[slot]);
    const float pts[][2] = {{0, 0},         {0, 0.3f},       {0, -0.3f},    {-0.3f, 0},
                            {0.3f, 0},      {-0.3f, 0.3f},   {0.3f, -0.3f}, {0.15f, 0.15f},
                            {-0.15f, -0.15f}};   // the last two on a selector's sides
    for (const auto& p : pts) {
        if (how) break;
        flight_state(0.25f);
        mnw.mx = v.ins_x[slot] + p[0] * (float)w * v.ins_size[slot];
        mnw.my = v.ins_y[slot] - mnw.look_up + p[1] * (float)h * v.ins_size[slot];
        mnw.mouse_clicked = mnw.now_dragging = 1;
        PANEL_update_per_frame();
        mnw.mouse_clicked = 0;
        // a button shows while held
        const pair held = {SHOT_draw_only({slot}, 0.0f, &box), SHOT_draw_only({slot}, 0.5f, &box)};
        mnw.now_dragging = 0;
        PANEL_update_per_frame();
        mnw.mx = mnw.my = -10000;
        if (apart(a, held) || apart(a, settle_and_draw())) how = "with a click";
        restore();
    }
    if (const own_state* o = own_state_of(veh[0].ins_type[slot]); !how && o) {
        flight_state(0.25f);
        o->set_up();
        if (apart(a, settle_and_draw(o->each_pass))) how = "in its own state";
        restore();
    }
    return how;
}

}  // namespace

// Every type with art, alone in a slot of an aircraft, draws inside its own slot, at both
// ends of its needles' travel, from layers that hold neither nothing nor a solid block.
TEST_F(PanelTypes, EveryTypeDrawsInsideItsSlotFromLayersWithPictures)
{
    std::vector<int> still;   // what the type draws does not move between its states
    std::map<std::string, int> ways;
    std::vector<int> all;
    for (int t = 0; t < INS_TYPES; t++)
        if (ins_path[t][0]) all.push_back(t);
    mnw.paused = 1;
    set.avionics = set.battery = 1;
    for (size_t from = 0; from < all.size(); from += 200) {
        const std::vector<int> part(all.begin() + (long)from, all.begin() + (long)std::min(all.size(), from + 200));
        load_panel_of(part, "drawn types " + std::to_string(from));
        {
            const Unseen unseen;   // the instrument lights
            APPLICATION_update();
        }
        flt[0].fail_stat[44] = 0;
        for (int e = 0; e < VEH_ENGINES; e++) flt[0].ENGN_bat_volt[e] = 1.0f;
        for (size_t i = 0; i < part.size(); i++) {
            const int slot = (int)i, type = part[i];
            bool art = false;
            for (int L = 1; L <= 4; L++) {
                const int tex = PAN_layer_tex(L, slot);
                if (!(ren.tex_dx_vis[tex] > 4.0f || ren.tex_dy_vis[tex] > 4.0f)) continue;
                art = true;
                // the layer as loaded: some texels show, and they are not all one opaque colour
                const int w = (int)ren.tex_dx_tot[tex], h = (int)ren.tex_dy_tot[tex];
                std::vector<unsigned char> px((size_t)w * h * 4);
                OGL_bind(tex, 0);
                glPixelStorei(GL_PACK_ALIGNMENT, 1);
                glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
                int shown = 0;
                for (int y = 0; y < (int)ren.tex_dy_vis[tex]; y++)
                    for (int x = 0; x < (int)ren.tex_dx_vis[tex]; x++) shown += px[((size_t)y * w + x) * 4 + 3] > 0;
                EXPECT_GT(shown, 0) << "type " << type << " layer " << L << " is empty";
            }
            if (!art) continue;
            // the head-up display's types draw over the 3-D view in the overlay, not in the
            // panel pass (tests/sim/hud_flight_test.cpp reads them there)
            if (type >= 553 && type <= 572) continue;
            const box_struct box = SHOT_slot_box(slot, 3);
            int drawn = 0;
            for (const float q : {0.0f, 1.0f}) {
                flight_state(q);
                const shot s = SHOT_draw_only({slot});
                int outside = 0, inside = 0, same = 0;
                const int first = s.at(std::max(box.x0 + 3, 0), std::max(box.y0 + 3, 0));
                for (int y = 0; y < s.h; y++)
                    for (int x = 0; x < s.w; x++) {
                        const bool in = box.inside(x, y), ink = s.at(x, y) > 60;
                        outside += !in && ink;
                        inside += in && ink;
                        same += in && s.at(x, y) == first;
                    }
                drawn += inside;
                EXPECT_EQ(outside, 0) << "type " << type << " draws outside its slot at state " << q;
                EXPECT_FALSE(first > 60 && same >= (box.x1 - box.x0) * (box.y1 - box.y0)) << "type " << type << " is a solid block at state " << q;
            }
            const char* how = moves_between_states(slot);
            if (!how) still.push_back(type);
            else ways[how]++;
            // drawn only on an aircraft with the part: retractable gear, a collective, a clutch;
            // or only while something moves: the glass flap and gear indicators, the speed trend;
            // or only off its engine page: the systems display
            if (type != 20 && type != 21 && type != 486 && type != 60 && type != 457 && type != 183 && type != 184 &&
                type != 445 && type != 193) {
                EXPECT_GT(drawn, 0) << "type " << type << " draws nothing";
            }
        }
    }
    for (const auto& [how, n] : ways) printf("%d types move %s\n", n, how.c_str());
    std::string list;
    for (int t : still) list += " " + std::to_string(t);
    EXPECT_TRUE(still.empty()) << still.size() << " types do not move between their states:" << list;
    mnw.paused = 0;
}
