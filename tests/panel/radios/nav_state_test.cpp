// The radio and navigation record: its values after the start-up and a flight start,
// and the radios and autopilot fields the preferences carry, unused COM entries too.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "shell/HL_TYPES.h"
#include "shell/prefs.h"
#include "shell/startup.h"
#include "sim/sim_startup.h"
#include "tests/graphics2d/unseen.h"
#include "tests/render/unseen_world.h"
#include "tests/sim/sim_fixture.h"
#include "world/world_lists.h"

TEST(NavState, StartUpAndFlightStartValues)
{
    // The start-up runs in a folder prepared by the fixture, and its graphics are left unseen
    // because the case reads nothing but the record.
    SimFolder f;
    const UnseenWorld unseen_world;   // no case looks at the world's pixels
    UNSEEN_start(init_sim);
    // The start-up's list indexes, held inside the shipped lists once they load.
    const auto held = [](int v, size_t n) { return n ? std::min(v, (int)n - 1) : v; };
    // The values are read as this table is built, so it has to come after the start-up. NAV and
    // COM frequencies are whole hundredths of a megahertz, 11170 for 111.70, while the ADF has
    // plain kilohertz. For the list indexes, a start value of 1600 with 1000 airports loaded would
    // be expected as 999; with an empty list it is expected unchanged.
    const struct {
        const char* what;
        int got, want;
    } ints[] = {
        {"NAV 1", nav.Nfreq[0], 11170}, {"NAV 2", nav.Nfreq[1], 11170},
        {"NAV 1 standby", nav.NfreqSTDBY[0], 11170}, {"NAV 2 standby", nav.NfreqSTDBY[1], 11170},
        {"DME", nav.Nfreq[5], 11170},
        {"COM 1", nav.Cfreq[0], 12100}, {"COM 2", nav.Cfreq[1], 12100},
        {"COM 1 standby", nav.CfreqSTDBY[0], 12100}, {"COM 2 standby", nav.CfreqSTDBY[1], 12100},
        {"ADF 1", nav.Nfreq[2], 210}, {"ADF 2", nav.Nfreq[3], 210},
        {"ADF 1 standby", nav.NfreqSTDBY[2], 210}, {"ADF 2 standby", nav.NfreqSTDBY[3], 210},
        {"transponder", nav.transponder, 1200}, {"marker tones", nav.marker_vol, 1}, {"audio", nav.audio_sel, 10},
        {"GPS kind", nav.gps_type, 1}, {"GPS index", nav.gps_use_index, held(1600, vec_apt.size())},
        {"GPS airport", nav.gps_apt_index, held(1600, vec_apt.size())},
        {"GPS VOR", nav.gps_vor_index, held(2100, vec_nav.size())}, {"GPS NDB", nav.gps_ndb_index, held(700, vec_nav.size())},
        {"GPS fix", nav.gps_fix_index, 0},
        {"throttle mode", nav.mode_thro, 9}, {"heading mode", nav.mode_hdng, 9}, {"altitude mode", nav.mode_alt_, 9},
        {"lateral mode", nav.mode_hnav, 9}, {"vertical mode", nav.mode_vnav, 9}, {"back course", nav.loc_is_back, 0},
        {"bank limit", nav.hdg_roll_mode, 6}, {"director", nav.mode_fdir, 2},
        {"first pointer", nav.EFIS_1_sel, 2}, {"second pointer", nav.EFIS_2_sel, 2},
        {"map mode", nav.map_mode, 2}, {"HSI map", nav.map_mode_is_HSI, 0}, {"map range", nav.map_range_sel, 2},
        {"argus", nav.arg_mode, 8},
        {"weather", nav.EFIS_wxr, 1}, {"traffic", nav.EFIS_tcas, 1}, {"airports", nav.EFIS_apt, 1},
        {"fixes", nav.EFIS_fix, 1}, {"VORs", nav.EFIS_vor, 1}, {"NDBs", nav.EFIS_ndb, 1},
        {"marker audio", nav.marker_audio_working, 1}, {"gear audio", nav.gear_audio_working, 1},
        {"DME receiver", nav.DME_01, 0}, {"DME display", nav.DME_mode, 2}, {"shown entry", nav.fms_disp_index, 0},
    };
    for (const auto& c : ints) EXPECT_EQ(c.got, c.want) << c.what;
    EXPECT_FLOAT_EQ(nav.baro_setting_HG, 29.92f);
    // These hold targets are compared exactly, since they are set to zero and not calculated.
    for (float t : {nav.asi_hold_kts_mac, nav.vvi_hold_fpm, nav.alt_hold_ft_dial, nav.alt_hold_ft_use})
        EXPECT_EQ(t, 0.0f);
    // The whole plan is checked, not just the entry on the page. An empty leg has five blanks as
    // its identifier but an empty altitude text, and the typing in the FMS unit relies on those
    // blanks being there to write over.
    for (int k = 0; k < 100; k++) {
        EXPECT_EQ(nav.fms_type[k], 0) << k;
        EXPECT_STREQ(nav.fms_idstr[k], "     ") << k;
        EXPECT_STREQ(nav.fms_altstr[k], "") << k;
        EXPECT_EQ(nav.fms_lat[k], 0.0f) << k;
        EXPECT_EQ(nav.fms_lon[k], 0.0f) << k;
    }
}

// Fills the record with values unlike one another, writes the general preferences, wipes the
// record and reads the file back. What then matches can have come only from the file.
TEST(NavState, PreferencesCarryEveryRadioEntry)
{
    AppFolder folder;
    MACIBM_init();
    const std::string file = folder.root + "/gen.prf";
    // The ranges differ by field and by entry, so two arrays swapped or an entry shifted by one
    // would show: NAV entry 2 is 10802 and its standby 10902. The half degree in the courses shows
    // that fractions are kept as well.
    for (int k = 0; k < 6; k++) {
        nav.Nfreq[k] = 10800 + k;
        nav.NfreqSTDBY[k] = 10900 + k;
        nav.Cfreq[k] = 11800 + k;        // COM 3 to 6 are never tuned but kept
        nav.CfreqSTDBY[k] = 11900 + k;
        nav.OBS_mag[k] = 10.0f * k + 0.5f;
    }
    nav.transponder = 4732;
    nav.baro_setting_HG = 30.12f;
    nav.km_is_mach = 1;
    // Six consecutive numbers, so that two GPS fields exchanged between writing and reading cannot
    // go unnoticed.
    nav.gps_type = 11;
    nav.gps_use_index = 12;
    nav.gps_apt_index = 13;
    nav.gps_vor_index = 14;
    nav.gps_ndb_index = 15;
    nav.gps_fix_index = 16;
    // Each mode gets a number of its own, none of them the 9 that a start-up leaves in all five.
    nav.mode_thro = 10, nav.mode_hdng = 11, nav.mode_alt_ = 15, nav.mode_hnav = 18, nav.mode_vnav = 20;
    nav.loc_is_back = 1;
    nav.asi_hold_kts_mac = 140, nav.hdg_hold_mag = 270, nav.vvi_hold_fpm = -500, nav.alt_hold_ft_dial = 9500,
    nav.alt_hold_ft_use = 9000, nav.syn_hold_deg = 4;
    // Writing and reading both report success as 1. They are asserted, because after a failure the
    // comparisons below would say nothing about the fields.
    ASSERT_EQ(handle_prefs(PREF_GENERAL, PREF_WRITE, file.c_str()), 1);
    // Keeps what was written for the comparison, as the record itself is emptied next.
    const auto written = std::make_unique<nav_struct>(nav);
    // Without this the read could change nothing and the old values would still match.
    nav = nav_struct{};
    ASSERT_EQ(handle_prefs(PREF_GENERAL, PREF_READ, file.c_str()), 1);
    // All six entries are compared, including the COM ones that no radio tunes, so a loop in the
    // preferences that stops early is caught.
    for (int k = 0; k < 6; k++) {
        EXPECT_EQ(nav.Nfreq[k], written->Nfreq[k]) << k;
        EXPECT_EQ(nav.NfreqSTDBY[k], written->NfreqSTDBY[k]) << k;
        EXPECT_EQ(nav.Cfreq[k], written->Cfreq[k]) << k;
        EXPECT_EQ(nav.CfreqSTDBY[k], written->CfreqSTDBY[k]) << k;
        EXPECT_FLOAT_EQ(nav.OBS_mag[k], written->OBS_mag[k]) << k;
    }
    EXPECT_EQ(nav.transponder, 4732);
    EXPECT_FLOAT_EQ(nav.baro_setting_HG, 30.12f);
    EXPECT_EQ(nav.km_is_mach, 1);
    // Gathered in the order in which they were set above, so the expected values simply run from
    // 11 to 16.
    const int gps[] = {nav.gps_type, nav.gps_use_index, nav.gps_apt_index, nav.gps_vor_index, nav.gps_ndb_index,
                       nav.gps_fix_index};
    const int gps_want[] = {11, 12, 13, 14, 15, 16};
    for (int k = 0; k < 6; k++) EXPECT_EQ(gps[k], gps_want[k]) << k;
    EXPECT_EQ(nav.mode_thro, 10);
    EXPECT_EQ(nav.mode_hdng, 11);
    EXPECT_EQ(nav.mode_alt_, 15);
    EXPECT_EQ(nav.mode_hnav, 18);
    EXPECT_EQ(nav.mode_vnav, 20);
    EXPECT_EQ(nav.loc_is_back, 1);
    // A negative climb rate, which also shows that the sign comes through the file.
    EXPECT_FLOAT_EQ(nav.vvi_hold_fpm, -500);
    EXPECT_FLOAT_EQ(nav.alt_hold_ft_use, 9000);
    EXPECT_FLOAT_EQ(nav.syn_hold_deg, 4);
}
