// The Albatross J4's legacy FMS unit flown as its pilot flies a plan: the jet opened from
// File > Open Aircraft..., started in the air west of San Bernardino, the plan KSBD, PSP,
// KPSP at 8,500 ft keyed on the unit's boxes by a scripted mouse, the HSI put on the GPS
// and the autopilot's NAV and ALT pressed, then flown in the program's own frames: each leg
// sequences once as its waypoint passes behind the jet. The long cruise between San
// Bernardino and Palm Springs is skipped: the jet is moved down its track to 6 nm short.
// With AERODECK_PICTURES set the last frame is kept there.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "shell/HL_TYPES.h"
#include "shell/constants.h"
#include "shell/frame.h"
#include "shell/math_helpers.h"
#include "sim/flight_start.h"
#include "sim/sim_startup.h"
#include "tests/graphics2d/btn_test_input.h"
#include "tests/graphics2d/picture_save.h"
#include "tests/graphics2d/unseen.h"
#include "tests/panel/legacy/fms_keys.h"
#include "tests/shell/stepped_clock.h"
#include "tests/sim/dialog_rows.h"
#include "tests/sim/panel_screen.h"
#include "tests/sim/sim_fixture.h"
#include "world/apt_file.h"
#include "world/world_lists.h"

namespace {

constexpr double R_NM = 180 * 60 / M_PI;   // the sphere of a mile a minute

double rad(double d) { return d * M_PI / 180; }

double distance_nm(double lat1, double lon1, double lat2, double lon2)
{
    const double a = std::pow(std::sin(rad(lat2 - lat1) / 2), 2) +
                     std::cos(rad(lat1)) * std::cos(rad(lat2)) * std::pow(std::sin(rad(lon2 - lon1) / 2), 2);
    return 2 * R_NM * std::asin(std::sqrt(a));
}

double course(double lat1, double lon1, double lat2, double lon2)
{
    const double dl = rad(lon2 - lon1);
    const double c = std::atan2(std::sin(dl) * std::cos(rad(lat2)),
                                std::cos(rad(lat1)) * std::sin(rad(lat2)) - std::sin(rad(lat1)) * std::cos(rad(lat2)) * std::cos(dl));
    return std::fmod(c * 180 / M_PI + 360, 360);
}

// the point d nm from (lat, lon) on true course c
void ahead(double lat, double lon, double c, double d, double* la, double* lo)
{
    const double a = d / R_NM, p = std::asin(std::sin(rad(lat)) * std::cos(a) + std::cos(rad(lat)) * std::sin(a) * std::cos(rad(c)));
    *lo = lon + std::atan2(std::sin(rad(c)) * std::sin(a) * std::cos(rad(lat)), std::cos(a) - std::sin(rad(lat)) * std::sin(p)) * 180 / M_PI;
    *la = p * 180 / M_PI;
}

double off_heading(double lat, double lon)   // how far the waypoint stands off the nose, degrees
{
    return std::fabs(std::remainder(course(flt[0].dob_lat, flt[0].dob_lon, lat, lon) - flt[0].psi, 360.0));
}

std::optional<SteppedClock> stepped;

void frame()   // one frame of the program's loop, a frame's period on
{
    ren.view_type_act = 1500;
    MACIBM_event_proc();
    if (stepped) stepped->tick();
}

void click(float x, float y)
{
    TIN_down(x, y);
    frame();
    TIN_up(x, y);
    frame();
}

void click_slot(int type, float dx = 3, float dy = 3)
{
    const int s = slot_of(type);
    ASSERT_GE(s, 0) << type;
    click(veh[0].ins_x[s] + dx, veh[0].ins_y[s] + dy);
}

// the unit's keys clicked by their legends, blank-separated
void press(const std::string& keys)
{
    const int slot = slot_of(374);
    ASSERT_GE(slot, 0);
    for (size_t k = 0; k < keys.size();) {
        const size_t sp = keys.find(' ', k);
        const std::string name = keys.substr(k, sp == std::string::npos ? std::string::npos : sp - k);
        k = sp == std::string::npos ? keys.size() : sp + 1;
        float x = 0, y = 0;
        ASSERT_TRUE(FMS_legacy_key(374, name, &x, &y)) << name;
        click(veh[0].ins_x[slot] + x, veh[0].ins_y[slot] + y);
    }
}

struct passed_struct {
    int to;             // the active leg after
    std::string gps;    // the GPS's destination after
    double nm, off;     // the passed waypoint's distance and its angle off the nose
};

}  // namespace

TEST(LegacyFmsFlight, APlanKeyedOnTheJetsUnitSequencesEachLegOnceAsTheAutopilotFliesPastIt)
{
    SimFolder folder;
    UNSEEN_start(init_sim);
    TIN_settle();
    ASSERT_TRUE(SIM_open_aircraft_by_menu({"Heavy Metal", "Albatross J4", "Albatross J4.acf"}));
    ren.view_type_act = 1500;
    ren.elum_renders = 3;
    mnw.paused = 1;
    const int ksbd = APT_find("KSBD"), kpsp = APT_find("KPSP");
    ASSERT_GE(ksbd, 0);
    ASSERT_GE(kpsp, 0);
    const double ksbd_lat = vec_apt[(size_t)ksbd].rwy[0].lat, ksbd_lon = vec_apt[(size_t)ksbd].rwy[0].lon;
    // in the air 5 nm west of San Bernardino at 8,500 ft and 250 kt, heading for it
    double la, lo;
    ahead(ksbd_lat, ksbd_lon, 270, 5, &la, &lo);
    set.cus_lat = (float)la;
    set.cus_lon = (float)lo;
    set.cus_alt = 8500 * con.fttomtrs;
    set.cus_psi = (float)course(la, lo, ksbd_lat, ksbd_lon);
    set.cus_v = 250 * con.ktstomsc;
    init_flt_0(1200, 0);
    for (int k = 0; k < 4; k++) frame();
    if (!set.battery) click_slot(29);
    if (!set.avionics) click_slot(30);
    ASSERT_TRUE(set.battery && set.avionics);
    // the unit's first second powered turns its page to the active leg: then it is typed
    float waited = 0;
    for (int n = 0; n < 400 && waited < 1.5f; n++, waited += mnw.prd_FM) frame();
    press("LINE1 APT K S B D LINE3 8 5 0 0 NEXT VOR P S P LINE3 8 5 0 0 NEXT APT K P S P LINE3 8 5 0 0");
    ASSERT_EQ(nav.fms_index[0], ksbd);
    ASSERT_EQ(nav.fms_type[1], 3);
    ASSERT_GE(nav.fms_index[1], 0);
    ASSERT_STREQ(vec_nav[(size_t)nav.fms_index[1]].nav_id, "PSP");
    ASSERT_EQ(nav.fms_index[2], kpsp);
    for (int i = 0; i < 3; i++) ASSERT_STREQ(nav.fms_altstr[i], "8500") << i;
    ASSERT_STREQ(nav.nav_id[4], "KSBD");
    ASSERT_EQ(nav.fms_next_index, 0);
    const double psp_lat = nav.fms_lat[1], psp_lon = nav.fms_lon[1];
    // the HSI on the GPS, the lateral mode armed by NAV
    for (int k = 0; k < 3 && nav.HSIsel != 2; k++) click_slot(25);
    ASSERT_EQ(nav.HSIsel, 2);
    click_slot(251);
    ASSERT_EQ(nav.mode_hnav, 18);
    // the speed selector held up toward 250 kt and clicked onto it, the autothrottle on it
    {
        const int spd = slot_of(290);
        ASSERT_GE(spd, 0);
        const float k = veh[0].ins_size[spd], up_x = veh[0].ins_x[spd] + 30 * k, up_y = veh[0].ins_y[spd] + 2 * k;
        TIN_down(up_x, up_y);
        for (int n = 0; n < 3000 && nav.asi_hold_kts_mac < 240; n++) frame();
        TIN_up(up_x, up_y);
        frame();
        for (int n = 0; n < 30 && nav.asi_hold_kts_mac < 250; n++) click(up_x, up_y);
        ASSERT_EQ(nav.asi_hold_kts_mac, 250);
    }
    click_slot(242);
    ASSERT_EQ(nav.mode_thro, 10);

    stepped.emplace(SteppedClock::SLOWEST_STEADY_S);   // the plan and the legs are read, not the frames
    mnw.paused = 0;
    std::vector<passed_struct> passed;
    int last = 0;
    double lowest = 1e9, highest = -1e9;
    // flown until done() or for at most `seconds`
    const auto fly = [&](double seconds, auto done) {
        const Unseen unseen;   // the flight is read from the plan, not pixels
        for (double flown = 0; flown < seconds && !done(); flown += mnw.prd_FM) {
            frame();
            // every leg passed in this frame, the GPS's destination after the last
            for (; last < nav.fms_next_index && last < 3; last++)
                passed.push_back({last + 1, nav.nav_id[4], distance_nm(flt[0].dob_lat, flt[0].dob_lon, nav.fms_lat[last], nav.fms_lon[last]),
                                  off_heading(nav.fms_lat[last], nav.fms_lon[last])});
            lowest = std::min(lowest, (double)flt[0].h_ind_ft);
            highest = std::max(highest, (double)flt[0].h_ind_ft);
        }
    };
    const auto never = [] { return false; };
    const auto passes = [&](size_t n) { return [&passed, n] { return passed.size() >= n; }; };
    // NAV captures on the GPS; the plan's altitude becomes the autopilot's, and ALT holds it
    fly(2, never);
    EXPECT_EQ(nav.mode_hnav, 19);
    EXPECT_EQ(nav.alt_hold_ft_dial, 8500) << "the active leg's altitude coupled";
    click_slot(254);
    EXPECT_EQ(nav.mode_alt_, 15);
    EXPECT_EQ(nav.alt_hold_ft_use, 8500);

    // over San Bernardino and on toward Palm Springs
    fly(150, passes(1));
    fly(40, never);
    ASSERT_EQ(passed.size(), 1u);
    EXPECT_LT(off_heading(psp_lat, psp_lon), 10.0) << "the autopilot turned for PSP";
    // moved down the track to 6 nm short of PSP, flown past it, and turned back for KPSP
    {
        flt_struct& f = flt[0];
        ahead(psp_lat, psp_lon, course(psp_lat, psp_lon, f.dob_lat, f.dob_lon), 6, &la, &lo);
        double x, y, z;
        xdob_xyz_with_latlonel(&x, &y, &z, la, lo, f.dob_ele);
        f.dob_x = x, f.dob_y = y, f.dob_z = z, f.dob_lat = la, f.dob_lon = lo;
    }
    fly(150, passes(2));
    fly(20, never);
    ASSERT_EQ(passed.size(), 2u) << "KPSP, behind the turn, is flown to";
    fly(240, passes(3));
    fly(20, never);
    mnw.paused = 1;
    stepped.reset();

    // KSBD and PSP flown over; KPSP, 128 degrees back, passed abeam where the jet's turn
    // joins its leg
    const struct {
        const char* what;
        const char* gps;   // the destination the GPS turns to next
        double nm;         // at most this far off when passed
    } want[3] = {{"KSBD", "PSP", 1}, {"PSP", "KPSP", 1}, {"KPSP", "", 4}};
    ASSERT_EQ(passed.size(), 3u) << "each leg once";
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(passed[(size_t)i].to, i + 1);
        if (want[i].gps[0]) {
            EXPECT_EQ(passed[(size_t)i].gps, want[i].gps) << want[i].what;
        }
        EXPECT_LT(passed[(size_t)i].nm, want[i].nm) << want[i].what;
        EXPECT_GT(passed[(size_t)i].off, 90.0) << want[i].what << " behind";
    }
    EXPECT_EQ(nav.fms_disp_index, 3) << "the page follows the active leg";
    EXPECT_GT(lowest, 8000);
    EXPECT_LT(highest, 9000);
    const screen_struct s = [] {
        ren.elum_renders = 3;
        recorded_frame();
        return read_screen();
    }();
    PICT_save("albatross_j4_fms_flown", s.w, s.h, s.rgb);
}
