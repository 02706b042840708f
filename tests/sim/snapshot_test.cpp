// The flight-state snapshot on records set up in code: every byte of a packed state, the
// exact round trip, the angle blends, the peer steering, the guards against bad
// snapshots, and the network aircraft mover between packets.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>
#include "io/net.h"
#include "panel/gauges/fuel_flow.h"
#include "scene/stores.h"
#include "shell/HL_TYPES.h"
#include "shell/constants.h"
#include "shell/math_helpers.h"
#include "sim/net_extrapolate.h"
#include "sim/plane_cycle.h"
#include "sim/snapshot.h"
#include "world/planet_nav.h"

// Which stores were put back on their mounts, and where the aircraft stood then.
struct lock_call { int p, w; double x; };
static std::vector<lock_call> locks;
void lock_wpn_to_acf(int p, int w) { locks.push_back({p, w, flt[p].dob_x}); }

static uint8_t byte_at(const snap_struct& s, int i) { return (uint8_t)s.chr_dat[i]; }

// The byte rule: 255 v rounded half away from zero, held in 0..255.
static int q(double v)
{
    const double x = std::round(255.0 * v);
    return x < 0 ? 0 : x > 255 ? 255 : (int)x;
}
static int qs(double x, double scale) { return q((x / scale + 1.0) * 0.5); }
static int qu(double x, double scale) { return q(x / scale); }

class Snapshot : public ::testing::Test {
protected:
    void SetUp() override
    {
        memset(&mnw, 0, sizeof mnw);
        memset(&set, 0, sizeof set);
        memset(&nav, 0, sizeof nav);
        memset(&env, 0, sizeof env);
        memset(veh, 0, sizeof veh);
        memset(flt, 0, sizeof flt);
        memset(&net, 0, sizeof net);
        CON_set_defaults();
        set_planet_specs(0);
        env.lat_sou = 46.0f;
        env.lon_wes = 6.0f;
        mnw.prd_FM = 0.02f;
        locks.clear();
    }

    // A flying state with every carried quantity inside its range and off the byte grid.
    static void fixture_state(int p)
    {
        flt_struct& f = flt[p];
        veh_struct& v = veh[p];
        mnw.locl_time = 43210.5f;
        mnw.inet_time = 612.25f;
        f.dob_lat = 47.125;
        f.dob_lon = 7.25;
        f.dob_ele = 1523.5;
        xdob_xyz_with_latlonel(&f.dob_x, &f.dob_y, &f.dob_z, f.dob_lat, f.dob_lon, f.dob_ele);
        f.vx = 51.5f, f.vy = -2.25f, f.vz = -30.0f;
        f.the = 4.5f, f.psi = 123.25f, f.phi = -17.0f;
        f.m_jettison = 120.0f, f.m_fuel[0] = 300.5f, f.m_fuel[1] = 280.25f, f.m_fuel[2] = 0.0f;
        nav.Nfreq[0] = 11170, nav.Nfreq[1] = 10890, nav.Nfreq[2] = 362, nav.Nfreq[3] = 1500;
        f.onground_all = 1, f.gear_handle = 1, f.ENGN_burning_fuel[0] = 1, f.ENGN_burner_on[3] = 1, f.bea_lite = 1;
        nav.ovr_MM = 1, nav.loc_is_back = 1, set.ann_code[1] = 1;
        f.FC_ptch = 0.3f, f.FC_roll = -0.45f, f.FC_hdng = 0.05f;
        f.flap_rqst = 0.5f, f.flap_rat = 0.33f, f.slat_rat = 0.2f, f.sbrk_rat = 0.12f, f.vect_rat = 0.72f, f.swdi_rat = 0.85f;
        f.elev_trim = -0.12f, f.frame_ice = 0.04f;
        for (int k = 0; k < 5; k++) v.gear_deploy[67 + k] = 0.2f * k, f.tire_vrt_def_veh[67 + k] = 0.01f * (k + 1);
        f.cyclic_elev_disc_tilt[0] = 3.0f, f.cyclic_ailn_disc_tilt[0] = -4.5f;
        f.cyclic_elev_disc_tilt[1] = 5.0f, f.cyclic_ailn_disc_tilt[1] = -6.0f;
        f.v_ind_kts = 142.0f, f.Mach = 0.23f, f.y_agl_mtr = 412.0f, f.vvi_ind_fpm = -650.0f, f.alpha = 3.2f;
        f.TR_roll_ind_deg = 12.0f, f.g_nrml = 1.1f, f.slip_ind_deg = -0.7f;
        v.steer_gear = 68;
        f.tire_steer[68] = 14.0f;
        nav.mode_fdir = 2, nav.fd_ptch = 2.5f, nav.fd_roll = -8.5f, nav.mode_thro = 3, nav.mode_hdng = 4, nav.mode_alt_ = 5;
        nav.mode_hnav = 6, nav.mode_vnav = 7, nav.OBS_mag[0] = 275.0f, nav.OBS_mag[1] = 13.0f;
        nav.dme_dist_nm[0] = 14.2f, nav.dme_dist_nm[1] = 61.0f, nav.hdef_dot[0] = 0.4f, nav.hdef_dot[1] = -1.3f;
        nav.vdef_dot[0] = -0.2f, nav.vdef_dot[1] = 2.1f, nav.asi_hold_kts_mac = 160.0f, nav.hdg_hold_mag = 118.0f;
        nav.vvi_hold_fpm = 700.0f, nav.alt_hold_ft_dial = 8500.0f, nav.baro_setting_HG = 29.92f, nav.radalt_bug_ft = 200.0f;
        con.lcl_T_cel = 4.0f;
        v.throt_max_FWD = 1.0f, v.RSC_redline_PROP = 270.0f, v.MP_max = 30.0f, v.EPR_max = 1.8f, v.trq_max_eng = 900.0f;
        v.max_ITT_C = 800.0f, v.max_EGT_C = 700.0f;
        for (int i = 0; i < 8; i++) veh[0].engn_type[i] = 0, veh[0].SFC[i] = 0.0001f, v.max_pitch[i] = 40.0f;
        veh[0].power_max = 300.0f;
        for (int i = 0; i < 4; i++) {
            f.CONT_thro_ref[i] = 0.81f - 0.1f * i, f.CONT_prop_rsc[i] = 250.0f - 10 * i, f.CONT_mixt[i] = 0.85f;
            f.ENGN_N1_[i] = 90.0f + i, f.ENGN_N2_[i] = 95.0f + i, f.ENGN_MPR[i] = 24.2f + i, f.ENGN_EPR[i] = 1.4f;
            f.ENGN_TRQ_nm[i] = 605.0f + 10 * i, f.ENGN_FF_kgs[i] = 0.0205f + 0.001f * i, f.ENGN_ITT_cel[i] = 650.0f;
            f.ENGN_EGT_cel[i] = 600.0f - i, f.POINT_pitch_deg_ref[i] = 22.0f, f.POINT_tac_rad[i] = 240.0f;
            f.POINT_DVinc[i] = 20.0f + i, f.fail_stat[i] = (int8_t)(i == 2 ? 6 : 0);
        }
        env.boat_psi[0] = 45.0f, env.boat_psi[1] = 301.0f;
        env.boat_x[0] = 1000.0f, env.boat_z[0] = -2000.0f, env.boat_x[1] = 3000.5f, env.boat_z[1] = 4000.25f;
    }
};

TEST_F(Snapshot, EveryByteOfAPackedStateStandsAtItsOffset)
{
    fixture_state(0);
    snap_struct s;
    memset(&s, 0xEE, sizeof s);
    snap_save(s, 0);
    const flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    float fl;
    double d;
    int32_t w;
    const uint8_t* raw = reinterpret_cast<const uint8_t*>(&s);
    struct { int off; float want; } floats[] = {{0, 43210.5f}, {4, 612.25f}, {32, 51.5f}, {36, -2.25f}, {40, -30.0f},
        {44, 4.5f}, {48, 123.25f}, {52, -17.0f}, {56, 120.0f}, {60, 300.5f}, {64, 280.25f}, {68, 0.0f},
        {84, 1000.0f}, {88, -2000.0f}, {92, 3000.5f}, {96, 4000.25f}};
    for (auto& c : floats) {
        memcpy(&fl, raw + c.off, 4);
        EXPECT_EQ(fl, c.want) << "offset " << c.off;
    }
    struct { int off; double want; } doubles[] = {{8, 47.125}, {16, 7.25}, {24, 1523.5}};
    for (auto& c : doubles) {
        memcpy(&d, raw + c.off, 8);
        EXPECT_EQ(d, c.want) << "offset " << c.off;
    }
    // NAV x 1000 + ADF; the second ADF (1500 kHz) is held at 999 so it cannot spill into its NAV.
    memcpy(&w, raw + 72, 4);
    EXPECT_EQ(w, 11170362);
    memcpy(&w, raw + 76, 4);
    EXPECT_EQ(w, 10890999);
    memcpy(&w, raw + 80, 4);
    EXPECT_EQ(w, (1 << 25) | (1 << 21) | (1 << 20) | (1 << 13) | (1 << 11) | (1 << 6) | (1 << 3) | (1 << 0));
    EXPECT_EQ(raw[222], 0xEE) << "the padding is never written";
    EXPECT_EQ(raw[223], 0xEE);

    struct { int i; int want; } bytes[] = {
        {0, 1}, {1, 0}, {2, qs(0.3, 1)}, {3, qs(-0.45, 1)}, {4, qs(0.05, 1)}, {5, qu(0.5, 1)}, {6, qu(0.33, 1)},
        {7, qu(0.2, 1)}, {8, qu(0.12, 1)}, {9, qu(0.72, 1)}, {10, qu(0.85, 1)}, {11, qs(-0.12, 1)}, {12, qu(0.04, 1)},
        {13, 0}, {14, qu(0.2, 1)}, {15, qu(0.4, 1)}, {16, qu(0.6, 1)}, {17, qu(0.8, 1)},
        {18, qu(0.01, 1)}, {19, qu(0.02, 1)}, {20, qu(0.03, 1)}, {21, qu(0.04, 1)}, {22, qu(0.05, 1)},
        {23, qs(3, 30)}, {24, qs(-4.5, 30)}, {25, qs(5, 30)}, {26, qs(-6, 30)}, {27, qu(142, 500)}, {28, qu(0.23, 2)},
        {29, qu(412, 1000)}, {30, qs(-650, 5000)}, {31, qs(3.2, 20)}, {32, qs(12, 60)}, {33, qs(1.1, 10)},
        {34, qs(-0.7, 8)}, {35, qs(14, 90)}, {36, 2}, {37, qs(2.5, 30)}, {38, qs(-8.5, 30)}, {39, 3}, {40, 4}, {41, 5},
        {42, 6}, {43, 7}, {44, qu(275, 360)}, {45, qu(13, 360)}, {46, qu(14.2, 100)}, {47, qu(61, 100)},
        {48, qs(0.4, 2.5)}, {49, qs(-1.3, 2.5)}, {50, qs(-0.2, 2.5)}, {51, qs(2.1, 2.5)}, {52, qu(160, 500)},
        {53, qu(118, 360)}, {54, qs(700, 2500)}, {55, 8500 / 256}, {56, 8500 % 256}, {57, qs(29.92 - 30, 1)},
        {58, qu(200, 2500)}, {59, qs(4, 100)}, {120, qu(45, 360)}, {121, qu(301, 360)}};
    for (auto& c : bytes) EXPECT_EQ(byte_at(s, c.i), c.want) << "byte " << c.i;
    for (int i = 0; i < 4; i++) {
        const int want[15] = {qu(f.CONT_thro_ref[i], 1), qu(f.CONT_prop_rsc[i] / 270.0, 1), qu(0.85, 1),
            qu(f.ENGN_N1_[i], 110), qu(f.ENGN_N2_[i], 110), qu(f.ENGN_MPR[i] / 30.0, 1), qu(1.4 / 1.8, 1),
            qu(f.ENGN_TRQ_nm[i] / 900.0, 1), qu(f.ENGN_FF_kgs[i] / 0.03, 1), qu(650.0 / 800, 1),
            qu(f.ENGN_EGT_cel[i] / 700.0, 1), qu(22.0 / 40, 1), qu(240.0 / 270, 1), qu(f.POINT_DVinc[i], 350),
            qu(f.fail_stat[i] / 127.0, 1)};
        for (int k = 0; k < 15; k++) EXPECT_EQ(byte_at(s, 60 + 4 * k + i), want[k]) << "byte " << 60 + 4 * k + i;
    }
    EXPECT_EQ(byte_at(s, 118), 12) << "a failed engine (6) as 6/127 of 255";
    (void)v;
}

TEST_F(Snapshot, TheByteRulesAtTheirEdges)
{
    fixture_state(0);
    snap_struct s;
    // a signed 0 is 128 and comes back as scale / 255
    flt[0].alpha = 0.0f;
    // the dial keeps whole feet to 65,535 and wraps at 65,536
    nav.alt_hold_ft_dial = 65535.0f;
    // a limit of 0 makes the quotient not finite: stored as 0
    veh[0].MP_max = 0.0f;
    veh[0].EPR_max = 0.0f;
    flt[0].ENGN_EPR[0] = 0.0f;   // 0 / 0
    flt[0].v_ind_kts = 900.0f;   // above the range: held at its end
    flt[0].CONT_thro_ref[1] = -0.5f;   // reverse: held at 0
    flt[0].FC_ptch = NAN;
    snap_save(s, 0);
    EXPECT_EQ(byte_at(s, 31), 128);
    EXPECT_EQ(byte_at(s, 55), 255);
    EXPECT_EQ(byte_at(s, 56), 255);
    EXPECT_EQ(byte_at(s, 80), 0) << "MP / 0";
    EXPECT_EQ(byte_at(s, 84), 0) << "0 / 0";
    EXPECT_EQ(byte_at(s, 27), 255);
    EXPECT_EQ(byte_at(s, 61), 0);
    EXPECT_EQ(byte_at(s, 2), 0) << "a NaN input";

    snap_recall(s, s, 0.5f);
    EXPECT_NEAR(flt[0].alpha, 20.0f / 255.0f, 1e-5f);
    EXPECT_EQ(nav.alt_hold_ft_dial, 65535.0f);
    EXPECT_EQ(flt[0].v_ind_kts, 500.0f);

    nav.alt_hold_ft_dial = 65536.0f;
    snap_save(s, 0);
    snap_recall(s, s, 0.5f);
    EXPECT_EQ(nav.alt_hold_ft_dial, 0.0f);
}

// Recalling one snapshot twice adds nothing: packing again gives the same 222 bytes.
TEST_F(Snapshot, RecallingASnapshotWithItselfRestoresItExactly)
{
    for (float r : {0.0f, 0.37f, 1.0f}) {
        SetUp();
        fixture_state(0);
        snap_struct s, again;
        memset(&s, 0, sizeof s);
        memset(&again, 0, sizeof again);
        snap_save(s, 0);
        const veh_struct keep_veh = veh[0];
        memset(flt, 0, sizeof flt);
        memset(&nav, 0, sizeof nav);
        memset(&env.boat_psi, 0, sizeof env.boat_psi);
        mnw.locl_time = mnw.inet_time = 0.0f;
        veh[0] = keep_veh;
        snap_recall(s, s, r);
        snap_save(again, 0);
        for (int i = 0; i < 222; i++)
            EXPECT_EQ(reinterpret_cast<uint8_t*>(&again)[i], reinterpret_cast<uint8_t*>(&s)[i]) << "byte " << i << " at " << r;
    }
}

TEST_F(Snapshot, AnglesBlendTheShortWayCoursesAndShipsLinearly)
{
    fixture_state(0);
    snap_struct a, b;
    struct { float psi1, psi2, rat, want; } headings[] = {{350, 10, 0.25f, 355}, {350, 10, 0.5f, 360}, {10, 350, 0.5f, 0}};
    for (auto& c : headings) {
        flt[0].psi = c.psi1, snap_save(a, 0);
        flt[0].psi = c.psi2, snap_save(b, 0);
        snap_recall(a, b, c.rat);
        EXPECT_FLOAT_EQ(flt[0].psi, c.want) << c.psi1 << " to " << c.psi2 << " at " << c.rat;
    }
    flt[0].the = 170.0f, snap_save(a, 0);
    flt[0].the = -170.0f, snap_save(b, 0);
    snap_recall(a, b, 0.5f);
    EXPECT_FLOAT_EQ(flt[0].the, 180.0f);

    // courses and ship headings are linear: 359 to 1 sweeps back through 180
    nav.OBS_mag[0] = 359.0f, env.boat_psi[0] = 359.0f, nav.hdg_hold_mag = 350.0f, snap_save(a, 0);
    nav.OBS_mag[0] = 1.0f, env.boat_psi[0] = 1.0f, nav.hdg_hold_mag = 10.0f, snap_save(b, 0);
    snap_recall(a, b, 0.5f);
    EXPECT_NEAR(nav.OBS_mag[0], 180.0f, 0.8f);
    EXPECT_NEAR(env.boat_psi[0], 180.0f, 0.8f);
    // the heading hold is an angle: 350 to 10 passes north
    EXPECT_NEAR(std::fmod(nav.hdg_hold_mag + 180.0f, 360.0f), 180.0f, 0.8f);
}

// The longitude blends the short way across the date line: no jump across the planet.
TEST_F(Snapshot, LongitudeAcrossTheDateLineBlendsThroughIt)
{
    fixture_state(3);
    flt[3].update_type = 3;
    snap_struct a, b;
    snap_save(a, 3);
    b = a;
    a.lat_lon_ele[1] = 179.9;
    b.lat_lon_ele[1] = -179.9;
    snap_recall(a, b, 0.5f);
    EXPECT_NEAR(flt[3].dob_lon, 180.0, 1e-9);
    snap_recall(a, b, 0.25f);
    EXPECT_NEAR(flt[3].dob_lon, 179.95, 1e-9);
}

TEST_F(Snapshot, APeerIsSteeredWithinAKilometreAndJumpsBeyond)
{
    fixture_state(3);
    flt_struct& f = flt[3];
    f.update_type = 2;
    snap_struct s;
    snap_save(s, 3);
    const double x0 = f.dob_x, y0 = f.dob_y, z0 = f.dob_z;
    struct { double off; int jumps; } cases[] = {{999.0, 0}, {1001.0, 1}};
    for (auto& c : cases) {
        f.dob_x = x0 + c.off, f.dob_y = y0, f.dob_z = z0;
        f.psi = 113.25f, f.the = 4.5f, f.phi = -17.0f;
        snap_recall(s, s, 0.5f);
        if (c.jumps) {
            EXPECT_NEAR(f.dob_x, x0, 1e-6);
        } else {
            EXPECT_EQ(f.dob_x, x0 + c.off) << "keeps its position";
            EXPECT_NEAR(f.vx, 51.5f - 0.5f * c.off, 0.01f);
            EXPECT_NEAR(f.vz, -30.0f, 0.01f);
        }
        EXPECT_FLOAT_EQ(f.psi, 113.25f) << "the attitude is steered, not set";
        EXPECT_NEAR(f.R, 5.0f, 1e-4f) << "half the heading difference per second";
        EXPECT_NEAR(f.Q, 0.0f, 1e-4f);
    }
}

TEST_F(Snapshot, WhatARecallLeavesAlone)
{
    fixture_state(0);
    snap_struct s;
    snap_save(s, 0);
    // With the weight screen open the fuel stays.
    mnw.top_win = 6;
    flt[0].m_fuel[0] = 11.0f;
    flt[0].m_jettison = 12.0f;
    snap_recall(s, s, 0.5f);
    EXPECT_EQ(flt[0].m_fuel[0], 11.0f);
    EXPECT_EQ(flt[0].m_jettison, 12.0f);
    mnw.top_win = 0;

    // A peer's snapshot sets none of the user's radios, autopilot or lamps.
    fixture_state(3);
    flt[3].update_type = 2;
    snap_struct peer;
    snap_save(peer, 3);
    memset(&nav, 0, sizeof nav);
    memset(&set.ann_code, 0, sizeof set.ann_code);
    snap_recall(peer, peer, 0.5f);
    EXPECT_EQ(nav.Nfreq[0], 0);
    EXPECT_EQ(nav.mode_hdng, 0);
    EXPECT_EQ(nav.ovr_MM, 0) << "a peer over a marker lights nothing here";
    EXPECT_EQ(set.ann_code[1], 0);
    EXPECT_EQ(flt[3].bea_lite, 1) << "its own lights follow";
    // The user's does.
    snap_recall(s, s, 0.5f);
    EXPECT_EQ(nav.Nfreq[0], 11170);
    EXPECT_EQ(nav.Nfreq[2], 362);
    EXPECT_EQ(nav.Nfreq[3], 999);
    EXPECT_EQ(nav.mode_hdng, 4);
    EXPECT_EQ(nav.ovr_MM, 1);
    EXPECT_EQ(set.ann_code[1], 1);
}

// A damaged file or packet: no aircraft moves and nothing is written.
TEST_F(Snapshot, BadSnapshotsApplyNothing)
{
    fixture_state(0);
    snap_struct good;
    snap_save(good, 0);
    // The index is read from the first snapshot only; the other faults spoil either.
    struct { const char* what; int either; void (*spoil)(snap_struct&); } cases[] = {
        {"index 10", 0, [](snap_struct& s) { s.chr_dat[1] = 10; }},
        {"index 200", 0, [](snap_struct& s) { s.chr_dat[1] = (char)200; }},
        {"invalid", 1, [](snap_struct& s) { s.chr_dat[0] = 0; }},
        {"NaN latitude", 1, [](snap_struct& s) { s.lat_lon_ele[0] = NAN; }},
        {"latitude 91", 1, [](snap_struct& s) { s.lat_lon_ele[0] = 91.0; }},
        {"elevation 1e12 m", 1, [](snap_struct& s) { s.lat_lon_ele[2] = 1e12; }},
        {"infinite speed", 1, [](snap_struct& s) { s.pln_vel_ang[0] = INFINITY; }},
        {"NaN clock", 1, [](snap_struct& s) { s.lcl_net_time[1] = NAN; }},
    };
    for (auto& c : cases) {
        snap_struct bad = good;
        c.spoil(bad);
        const flt_struct before = flt[0];
        const nav_struct nav_before = nav;
        mnw.inet_time = 1.0f;
        snap_recall(bad, bad, 0.5f);
        snap_recall(bad, good, 0.5f);
        if (c.either) snap_recall(good, bad, 0.5f);
        EXPECT_EQ(memcmp(&before, &flt[0], sizeof before), 0) << c.what;
        EXPECT_EQ(memcmp(&nav_before, &nav, sizeof nav), 0) << c.what;
        EXPECT_EQ(mnw.inet_time, 1.0f) << c.what;
    }
}

TEST_F(Snapshot, StoresGoBackOnTheirMountsAfterTheMoveUnlessReleased)
{
    fixture_state(4);
    flt[4].update_type = 3;
    veh[4].wpn[0].type = 1;
    veh[4].wpn[5].type = 2, veh[4].wpn[5].free_flyer = 1, veh[4].wpn[5].action_mode = 1;   // released, flying
    veh[4].wpn[7].type = 3, veh[4].wpn[7].free_flyer = 1;                                  // hung, not yet fired
    veh[4].wpn[24].type = 1;                                                               // the editor's slot
    snap_struct s;
    snap_save(s, 4);
    const double x = flt[4].dob_x;
    flt[4].dob_x += 5000.0;
    snap_recall(s, s, 0.5f);
    ASSERT_EQ(locks.size(), 2u);
    EXPECT_EQ(locks[0].w, 0);
    EXPECT_EQ(locks[1].w, 7);
    EXPECT_EQ(locks[0].p, 4);
    EXPECT_NEAR(locks[0].x, x, 1e-6) << "after the aircraft has moved";
}

TEST_F(Snapshot, TheFuelFlowLimitByEngineKind)
{
    veh_struct& v = veh[0];
    v.power_max = 200.0f, v.thrust_max = 5000.0f, v.rock_max_opt = 9000.0f;
    for (int e = 0; e < 8; e++) v.SFC[e] = 0.5f;
    struct { int kind; float burner; float want; } cases[] = {{0, 0, 100}, {3, 0, 100}, {8, 0, 100}, {4, 0, 2500},
        {5, 1.0f, 2500}, {5, 1.5f, 7500}, {6, 0, 4500}, {7, 0, 4500}, {9, 0, 0.001f}, {-1, 0, 0.001f}};
    for (auto& c : cases) {
        v.engn_type[2] = c.kind;
        v.burner_inc = c.burner;
        EXPECT_FLOAT_EQ(ret_ff_max_kgs(2), c.want) << "kind " << c.kind;
    }
    veh[3].engn_type[2] = 6;   // another aircraft's engines do not count
    v.engn_type[2] = 0;
    EXPECT_FLOAT_EQ(ret_ff_max_kgs(2), 100.0f);
    EXPECT_FLOAT_EQ(ret_ff_max_kgs(8), 0.001f);
}

TEST_F(Snapshot, APeerMovesOnWithItsRatesBetweenPackets)
{
    flt_struct& f = flt[2];
    struct { float the, Q, psi, R, want_the, want_psi; } cases[] = {
        {179, 100, 10, 0, -179, 10}, {0, 0, 359, 100, 0, 1}, {0, 0, 358, 100, 0, 360}, {-179, -100, 0, -100, 179, 358}};
    for (auto& c : cases) {
        f.the = c.the, f.Q = c.Q, f.psi = c.psi, f.R = c.R, f.phi = 0, f.P = 0;
        update_with_soft_net(2);
        EXPECT_NEAR(f.the, c.want_the, 1e-3f);
        EXPECT_NEAR(f.psi, c.want_psi, 1e-3f);
    }
    // at rest nothing moves and the quaternion is rebuilt as it was
    f.the = 10, f.psi = 200, f.phi = -30, f.P = f.Q = f.R = 0, f.vx = f.vy = f.vz = 0;
    f.dob_x = 12.5, f.dob_y = 300, f.dob_z = -40;
    init_quaternion(f.psi, f.the, f.phi, f.q);
    float q0[4];
    memcpy(q0, f.q, sizeof q0);
    update_with_soft_net(2);
    EXPECT_EQ(f.dob_x, 12.5);
    EXPECT_EQ(f.dob_y, 300.0);
    EXPECT_EQ(f.the, 10.0f);
    for (int k = 0; k < 4; k++) EXPECT_EQ(f.q[k], q0[k]);
    // and with its velocity it moves by one frame's worth
    f.vx = 100.0f, f.vz = -50.0f;
    update_with_soft_net(2);
    EXPECT_NEAR(f.dob_x, 14.5, 1e-6);
    EXPECT_NEAR(f.dob_z, -41.0, 1e-6);
}

// The cycle's "SNAP" packet, received as another slot, gives the sender's state back
// within each byte's step.
TEST_F(Snapshot, TheCyclesPacketDecodesToTheSendingState)
{
    fixture_state(0);
    veh[5] = veh[0];
    flt[5].update_type = 3;
    mnw.paused = 1;   // no mover runs
    net.use_ip[9] = net.got_ip[9] = 1;   // an external display takes every aircraft every frame
    g_NET_inited = 1;
    net_record = 1;
    net_sent.clear();
    update_plane_cycle(0);
    ASSERT_EQ(net_sent.size(), 1u);
    ASSERT_EQ(net_sent[0].data.size(), sizeof(snap_struct));
    EXPECT_STREQ(net_sent[0].label, "SNAP");
    snap_struct s;
    memcpy(&s, net_sent[0].data.data(), sizeof s);
    s.chr_dat[1] = 5;
    snap_recall(s, s, 0.5f);
    const flt_struct &a = flt[0], &b = flt[5];
    EXPECT_NEAR(b.dob_lat, a.dob_lat, 1e-12);
    EXPECT_NEAR(b.dob_lon, a.dob_lon, 1e-12);
    EXPECT_NEAR(b.dob_x, a.dob_x, 1e-3);
    EXPECT_EQ(b.psi, a.psi);
    EXPECT_EQ(b.vx, a.vx);
    EXPECT_EQ(b.m_fuel[1], a.m_fuel[1]);
    struct { const char* what; float sent, got, step; } q[] = {
        {"pitch input", a.FC_ptch, b.FC_ptch, 2.0f / 255}, {"flaps", a.flap_rat, b.flap_rat, 1.0f / 255},
        {"gear 69", veh[0].gear_deploy[69], veh[5].gear_deploy[69], 1.0f / 255},
        {"rotor tilt", a.cyclic_ailn_disc_tilt[1], b.cyclic_ailn_disc_tilt[1], 60.0f / 255},
        {"airspeed", a.v_ind_kts, b.v_ind_kts, 500.0f / 255}, {"vertical speed", a.vvi_ind_fpm, b.vvi_ind_fpm, 10000.0f / 255},
        {"steering", a.tire_steer[68], b.tire_steer[68], 180.0f / 255},
        {"throttle 2", a.CONT_thro_ref[2], b.CONT_thro_ref[2], 1.0f / 255},
        {"torque 3", a.ENGN_TRQ_nm[3], b.ENGN_TRQ_nm[3], 900.0f / 255},
        {"fuel flow 1", a.ENGN_FF_kgs[1], b.ENGN_FF_kgs[1], 0.03f / 255},
        {"EGT 0", a.ENGN_EGT_cel[0], b.ENGN_EGT_cel[0], 700.0f / 255},
        {"ship 1", 301.0f, env.boat_psi[1], 360.0f / 255}};
    for (auto& c : q) EXPECT_NEAR(c.got, c.sent, 0.5f * c.step + 1e-6f) << c.what;
    EXPECT_EQ(b.fail_stat[2], 6);
    EXPECT_EQ(b.ENGN_burner_on[3], 1);
    EXPECT_EQ(b.gear_handle, 1);
}
