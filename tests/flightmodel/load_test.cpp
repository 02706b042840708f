// The aircraft load: working units from the centre of gravity, the engine figures, the
// starting loads, the fall-back to the default aircraft, and what only slot 0 gets.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>
#include "aircraft/acf.h"
#include "aircraft/plane_load.h"
#include "io/sound.h"
#include "shell/HL_TYPES.h"
#include "shell/constants.h"
#include "tests/aircraft/acf_fixture.h"
#include "tests/flightmodel/fm_fixture.h"

// What the load hands to sound and plug-ins, recorded.
static std::vector<std::string> sounds;
static std::vector<long> loaded_events;
static void record_sound(const sound_request_struct& r)
{
    if (std::string(r.call) == "SOUND_fill_buffer") sounds.push_back(std::to_string(r.snd) + " " + r.folder + r.file);
}
void SVPEventHook(int code, float, float, long p, long)
{
    if (code == 3) loaded_events.push_back(p);
}

namespace {

// A fresh fixture aircraft; static, the record is megabytes and no stack holds it.
veh_struct& plane()
{
    static veh_struct v;
    FIX_plane(v);
    return v;
}

struct LoadFixture : testing::Test {
    FixFolder dir;
    FM_capture cap;
    void SetUp() override
    {
        memset(&set, 0, sizeof set);
        memset(veh, 0, sizeof veh);
        memset(flt, 0, sizeof flt);
        CON_set_defaults();
        CON_set_planet(0);
        EXPECT_LT(snprintf(bmp_path, sizeof bmp_path, "%sResources:bitmaps:", app_path), (int)sizeof bmp_path);
        EXPECT_LT(snprintf(wav_path, sizeof wav_path, "%sResources:sounds:", app_path), (int)sizeof wav_path);
        snprintf(set.def_pln_path, sizeof set.def_pln_path, "Aircraft:Default:Plain.acf");
        snprintf(set.def_pln_file, sizeof set.def_pln_file, "Plain.acf");
        sounds.clear();
        loaded_events.clear();
        SOUND_set_recorder(record_sound);
    }
    void TearDown() override { SOUND_set_recorder(nullptr); }
    // writes v as the aircraft file below "Aircraft:"; the path with ':' separators
    std::string write(const veh_struct& v, const std::string& folder, const std::string& file)
    {
        std::filesystem::create_directories(dir.app + "Aircraft/" + folder);
        const std::string path = FIX_acf_path(folder + ":" + file);
        veh[9] = v;
        snprintf(veh[9].path, sizeof veh[9].path, "%s", path.c_str());
        EXPECT_EQ(IO_acf(1, 9, 0), 1);
        memset(&veh[9], 0, sizeof veh[9]);
        return path;
    }
    void load(int p, const std::string& path)
    {
        snprintf(veh[p].path, sizeof veh[p].path, "%s", path.c_str());
        load_plane(p);
    }
};

}  // namespace

// Positions are measured from the centre of gravity in metres; the limits end up on
// their own sides of it even when the file has them crossed.
TEST_F(LoadFixture, WorkingUnitsFromTheCentreOfGravity)
{
    veh_struct& v = plane();
    v.cgY = 1.0f;
    v.cgZ = 2.0f;
    v.Xarm[44] = 0.5f;
    v.Yarm[44] = 3.0f;
    v.Zarm[44] = 5.0f;
    v.cgZ_fwd = 3.0f;                        // behind the CG: crossed
    v.cgZ_aft = 1.0f;
    v.tank_Z[0] = 2.0f;
    v.tow_hook_Y = -1.0f;
    v.sweep1[9] = 190.0f;
    load(0, write(v, "Test", "Shift.acf"));
    const veh_struct& w = veh[0];
    const float ft = 0.3048f;
    EXPECT_NEAR(w.Xarm[44], 0.5f * ft, 1e-6);  // lateral positions stay
    EXPECT_NEAR(w.Yarm[44], 2.0f * ft, 1e-6);
    EXPECT_NEAR(w.Zarm[44], 3.0f * ft, 1e-6);
    EXPECT_NEAR(w.tank_Z[0], 0.0f, 1e-6);
    EXPECT_NEAR(w.tow_hook_Y, -2.0f * ft, 1e-6);
    EXPECT_NEAR(w.m_displaced_y, -1.0f * ft, 1e-6);
    EXPECT_EQ(w.cgY, 0.0f);
    EXPECT_EQ(w.cgZ, 0.0f);
    EXPECT_LE(w.cgZ_fwd, -0.01f);
    EXPECT_GE(w.cgZ_aft, 0.01f);
    EXPECT_NEAR(w.sweep1[9], -170.0f, 1e-4);
    EXPECT_NEAR(w.h_eqlbm, 4.0f * ft, 1e-6);
    EXPECT_NEAR(w.tire_radius[67], 0.5f * ft, 1e-6);
}

// The engine figures: power in watts, torque at the redline, only the first idle ratio
// cut to three quarters, fuel consumption per second.
TEST_F(LoadFixture, EngineFigures)
{
    veh_struct& v = plane();
    v.idle_rat[0] = 0.8f;
    v.idle_rat[1] = 0.6f;
    v.SFC[0] = 0.5f;                         // lb per hp per hour
    v.prop_gear_rat[0] = 0.0f;               // a missing gear ratio must not divide by zero
    load(0, write(v, "Test", "Engine.acf"));
    const veh_struct& w = veh[0];
    EXPECT_NEAR(w.power_max, 180.0f * 745.7f, 10.0f);
    EXPECT_NEAR(w.RSC_redline_ENGN, 2700.0f * 2.0f * 3.14159265f / 60.0f, 1e-2);
    EXPECT_NEAR(w.trq_max_eng, w.power_max / w.RSC_redline_ENGN, 1e-2);
    EXPECT_FLOAT_EQ(w.idle_rat[0], 0.6f);
    EXPECT_FLOAT_EQ(w.idle_rat[1], 0.6f);
    EXPECT_NEAR(w.SFC[0], 0.5f * 0.45359237f / 745.7f / 3600.0f, 1e-11);
    EXPECT_TRUE(std::isfinite(w.RSC_redline_PROP));
    EXPECT_NEAR(w.m_empty, 1500.0f * 0.45359237f, 1e-2);
}

// Half the fuel, shared over the tanks and capped at each tank's share of the total;
// tanks from num_tanks up stay empty; payload fills half the rest to the maximum.
TEST_F(LoadFixture, StartingLoads)
{
    veh_struct& v = plane();
    v.num_tanks = 2;
    v.tank_rat[0] = 0.1f;
    v.tank_rat[1] = 0.9f;
    v.tank_rat[2] = 1.0f;
    load(0, write(v, "Test", "Fuel.acf"));
    const float kg = 0.45359237f;
    const float tot = 300.0f * kg;
    EXPECT_NEAR(flt[0].m_fuel[0], tot * 0.1f, 1e-3);
    EXPECT_NEAR(flt[0].m_fuel[1], tot * 0.25f, 1e-3);
    EXPECT_EQ(flt[0].m_fuel[2], 0.0f);
    EXPECT_NEAR(flt[0].m_fixed, 0.5f * (2400.0f - 300.0f - 1500.0f) * kg, 1e-2);
    EXPECT_EQ(flt[0].m_jettison, 0.0f);
}

// A lighter-than-air craft takes its payload from the displaced mass; a negative
// remainder is no payload.
TEST_F(LoadFixture, LighterThanAirPayload)
{
    const float kg = 0.45359237f;
    struct row { float displaced_lb, want_lb; };
    for (const row r : {row{2000.0f, 2000.0f - 300.0f - 1500.0f}, row{1300.0f, 0.0f}}) {
        veh_struct& v = plane();
        v.m_displaced = r.displaced_lb;
        load(0, write(v, "Test", "Blimp.acf"));
        EXPECT_NEAR(flt[0].m_fixed, r.want_lb * kg, 1e-2) << r.displaced_lb;
    }
}

// Loading clears the slot's failures and limit flags and counts the slot in.
TEST_F(LoadFixture, LoadClearsFailuresAndCountsTheSlot)
{
    veh_struct& v = plane();
    const std::string path = write(v, "Test", "Plain.acf");
    flt[2].fail_stat[44] = 6;
    flt[2].over_g = flt[2].over_vne = 1;
    set.numacf = 1;
    load(2, path);
    EXPECT_EQ(flt[2].fail_stat[44], 0);
    EXPECT_EQ(flt[2].over_g, 0);
    EXPECT_EQ(flt[2].over_vne, 0);
    EXPECT_EQ(set.numacf, 3);
    EXPECT_STREQ(veh[2].name, "Plain.acf");
}

// Slots above 0 get no panel, sounds or report, and still tell the plug-ins.
TEST_F(LoadFixture, OnlyTheUserSlotGetsPanelSoundsAndReport)
{
    veh_struct& v = plane();
    v.size_x = 30.0f;
    v.size_z = 25.0f;
    const std::string path = write(v, "Test", "Plain.acf");
    ren.view_bmp_avail[3] = 7;
    scn.vis_scale = 0.125f;
    load(1, path);
    EXPECT_EQ(scn.vis_scale, 0.125f);   // an AI load leaves the user's force display alone
    EXPECT_TRUE(sounds.empty());
    EXPECT_EQ(ren.view_bmp_avail[3], 7);
    EXPECT_EQ(cap.cyc_text().find("AIRCRAFT BUILD REPORT"), std::string::npos);
    ASSERT_EQ(loaded_events.size(), 1u);
    EXPECT_EQ(loaded_events[0], 1);

    load(0, path);
    EXPECT_EQ(ren.view_bmp_avail[3], 0);     // no panel images in the fixture's folder
    EXPECT_NE(cap.cyc_text().find(std::string(3, (char)0xA5) + "AIRCRAFT BUILD REPORT"), std::string::npos);
    ASSERT_EQ(loaded_events.size(), 2u);
    EXPECT_EQ(loaded_events[1], 0);
    auto has = [](const std::string& s) { for (auto& x : sounds) if (x == s) return true; return false; };
    EXPECT_TRUE(has("0 engine:ENGINE_RECIPROCATING.wav"));
    EXPECT_TRUE(has("8 engine:PROPELLER_OF_AIRPLANE.wav"));
    EXPECT_TRUE(has("16 engine:STARTER_RECIP.WAV"));
    EXPECT_TRUE(has("1 engine:ENGINE_RECIPROCATING.wav") == false);   // one engine only
    EXPECT_TRUE(has("40 contact:BOOM1.WAV"));
    EXPECT_TRUE(has("220 systems:click.wav"));
    EXPECT_EQ(sounds.size(), 3u + 47u);
    // the plan extents are measured from the geometry on every load, never taken from the file
    const float sx = veh[0].size_x, sz = veh[0].size_z;
    EXPECT_GT(sx, 0.01f);
    EXPECT_NE(sx, 30.0f);
    EXPECT_NEAR(scn.vis_scale, 2.0f * sqrtf(sx * sx + sz * sz) / (con.g * 2400.0f * 0.45359237f), 1e-7);
}

// A file that cannot be read gives the default aircraft, and the log says why.
TEST_F(LoadFixture, UnreadableFileGivesTheDefault)
{
    veh_struct& v = plane();
    const std::string def = write(v, "Default", "Plain.acf");
    load(0, FIX_acf_path("Nowhere:Missing.acf"));
    EXPECT_EQ(std::string(veh[0].path), def);
    EXPECT_STREQ(veh[0].name, "Plain.acf");
    EXPECT_NE(cap.xer_text().find("could not be loaded into slot 0; the default aircraft takes its place"),
              std::string::npos);
    EXPECT_NEAR(veh[0].m_empty, 1500.0f * 0.45359237f, 1e-2);   // built like any other
}

// Without the default too, the one fatal alert, naming the default's path.
TEST_F(LoadFixture, MissingDefaultIsTheFatalAlert)
{
    FixAlerts alerts;
    load(0, FIX_acf_path("Nowhere:Missing.acf"));
    ASSERT_EQ(alerts.got.size(), 1u);
    EXPECT_EQ(alerts.got[0].type, 17);
    EXPECT_EQ(alerts.got[0].l1, "I could not find the plane requested, and I could also not find the following:");
    EXPECT_EQ(alerts.got[0].l2, std::string(app_path) + "Aircraft:Default:Plain.acf");
    EXPECT_EQ(alerts.got[0].l3, "Be sure that default plane is in the 'Rizuz Izize' folder in the 'Airplanes' folder.");
    EXPECT_NE(alerts.got[0].l4.find(ACF_WEB_ADDRESS), std::string::npos);
    EXPECT_TRUE(loaded_events.empty());
}

// The folder flags are only ever set by the path.
TEST_F(LoadFixture, FolderFlagsAreSetOnly)
{
    veh_struct& v = plane();
    load(0, write(v, "General Aviation", "Plain.acf"));
    EXPECT_EQ(veh[0].is_ga, 1);
    EXPECT_EQ(veh[0].is_hm, 0);
    load(0, write(v, "Rizuz Izize", "Plain.acf"));
    EXPECT_EQ(veh[0].is_hm, 1);
    EXPECT_EQ(veh[0].is_ga, 0);              // read from the file, not cleared by the path
    v.is_ga = 1;
    load(0, write(v, "Elsewhere", "Plain.acf"));
    EXPECT_EQ(veh[0].is_ga, 1);
}
