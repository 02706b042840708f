// KSBD's runway 06 as the pilot sees it through the windshield, in whole frames of the
// program under Xvfb: the 10 nm final started from the airport menu, flown down the
// ILS on the autopilot in the default weather (10 nm visibility, the morning sun low) to
// 4 nm, the forward view over the panel. AERODECK_PICTURES=<folder> keeps the pictures.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "io/plugin_host.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "shell/frame.h"
#include "shell/platform/platform.h"
#include "render/world_math.h"
#include "sim/plane_cycle.h"
#include "sim/sim_startup.h"
#include "sim/world_in_flight.h"
#include "tests/graphics2d/picture_save.h"
#include "tests/graphics2d/unseen.h"
#include "tests/sim/sim_fixture.h"
#include "tests/sim/world_window.h"
#include "world/region.h"
#include "world/world_lists.h"

namespace {

// The item of a menu whose label begins with text.
int menu_code(int menu, const char* text)
{
    for (int i = 0; i < MNW_ITEMS; i++)
        if (strncmp(mnw.item_name[menu][i], text, strlen(text)) == 0) return mnw.item_code[menu][i];
    return -1;
}

// The program's clock held still from the first frame on. On the wall clock the start's
// first frame raised a second's pulse when the start had been slow, its failure checks
// took draws from the generator, and the flight after them drifted its gyro on other
// draws: the runway then lay elsewhere on the screen.
double held_clock() { return 100.0; }   // past any start
struct HeldClock {
    HeldClock() { PLAT_set_clock(held_clock); }
    ~HeldClock() { PLAT_set_clock(nullptr); }
    HeldClock(const HeldClock&) = delete;
    HeldClock& operator=(const HeldClock&) = delete;
};

}  // namespace

TEST(ApproachPicture, TheRunwayStandsOutOfTheHazeAtFourMiles)
{
    SimFolder folder;
    UNSEEN_start(init_sim);
    const HeldClock held;
    ASSERT_STREQ(msc.apt_id_str, "KSBD");
    EXPECT_NEAR(atm.vis_rep, 10.0f * con.nmtomtrs, 1.0f) << "the default weather's visibility";
    for (int i = 0; i < 3; i++) atm.set_wind_spd_kts[i] = atm.set_shear_spd_kts[i] = atm.set_turb_inc[i] = 0.0f;
    atm.therm_prt = atm.burst_prob = atm.rate_change = 0.0f;   // calm air that keeps its visibility

    int k = 0;
    while (k < apt_lcl_max && apt_lcl_to_wrl[k] != msc.loc_apt_wrl) k++;
    const int code = menu_code(920 + k, "RWY 06");   // the 10 nm final of KSBD's runway 06
    ASSERT_GT(code, 0);
    ASSERT_TRUE(SIM_pick_menu("View", "Forward"));   // out of the start's screen, looking ahead
    APPLICATION_handlemenu(code);
    const vec_apt_struct& apt = vec_apt[msc.loc_apt_wrl];
    const std::vector<vec_rwy_pol_struct>& strip = vec_rwy_geo[apt.rwy[0].geo_ind].vec_rwy_pol;
    const float* e0 = strip.front().xyz[0];
    auto nm_out = [&] { return std::hypot(flt[0].dob_x - e0[0], flt[0].dob_z - e0[2]) / con.nmtomtrs; };
    ASSERT_GT(nm_out(), 9.5);

    // Down the localizer and glide slope on the autopilot, as the pilot would fly it.
    set.battery = set.avionics = 1;
    nav.Nfreq[0] = 10935;
    nav.HSIsel = 0;
    // The frame's flying steps in the simulator's order, without the scene. No frame
    // runs its timers here: the pulses the last one left up would fire in every step, and
    // on a loaded machine it was more often a second's (carburettor ice added each step
    // stopped the engine on the final).
    auto fly = [](int steps) {
        for (int i = 0; i < steps; i++) {
            for (int32_t* pulse : {&mnw.puff01, &mnw.puff02, &mnw.puff05, &mnw.puff1, &mnw.puff2, &mnw.puff5,
                                   &mnw.puff10, &mnw.puff20, &mnw.puff40})
                *pulse = 0;
            WORLD_math_per_frame();
            update_world_in_flight();
            update_plane_cycle(0);
            mnw.first_miss_cycle = 0;
        }
    };
    // At the flight model's start-up period: the one the start's frames left follows how
    // fast they drew, and at a few milliseconds the steps ran out miles short of 4 nm.
    mnw.prd_FM = 0.02f;
    fly(5);
    nav.mode_fdir = 2;
    nav.asi_hold_kts_mac = flt[0].v_ind_kts;
    nav.hdg_hold_mag = flt[0].psi_ind_mag[0];
    nav.vvi_hold_fpm = flt[0].vvi_ind_fpm;
    nav.mode_thro = 10;
    nav.mode_hdng = 11;
    nav.mode_alt_ = 14;
    nav.mode_hnav = 18;
    nav.mode_vnav = 20;
    // The runway is a strip a few pixels across at 4 nm: where its edges fall on the pixel
    // grid moves the mean by more than a percent, so it is judged over frames a few hundred
    // feet apart along the final round 4 nm rather than in one.
    double sum_with[3] = {0, 0, 0}, sum_without[3] = {0, 0, 0};
    int n = 0;
    for (const double at_nm : {4.1, 4.05, 4.0, 3.95, 3.9}) {
        for (int i = 0; i < 30000 && nm_out() > at_nm && !flt[0].onground_any; i++) fly(1);
        ASSERT_NEAR(nm_out(), at_nm, 0.01);
        ASSERT_EQ(flt[0].onground_any, 0);
        printf("at %.2f nm, %.0f ft above the runway\n", nm_out(), (flt[0].dob_y - e0[1]) / con.fttomtrs);

        // The frame as the pilot sees it, held still; then the same with the runway's strip
        // taken out of the world: the ground it lies on.
        mnw.paused = 1;
        svp.drawing = WINDOW_keep_matrices;
        svp.can_refuse = WINDOW_refuse_none;
        for (int i = 0; i < 3; i++) MACIBM_event_proc();
        const window_picture_struct with = WINDOW_read();
        if (at_nm == 4.0) PICT_save("approach_ksbd06_4nm", with.w, with.h, with.px);
        std::vector<vec_rwy_pol_struct>& moved = vec_rwy_geo[apt.rwy[0].geo_ind].vec_rwy_pol;
        for (vec_rwy_pol_struct& c : moved)
            for (auto& q : c.xyz) q[0] += 1.0e6f;
        for (int i = 0; i < 3; i++) MACIBM_event_proc();
        const window_picture_struct without = WINDOW_read();
        if (at_nm == 4.0) PICT_save("approach_ksbd06_4nm_bare", without.w, without.h, without.px);
        for (vec_rwy_pol_struct& c : moved)
            for (auto& q : c.xyz) q[0] -= 1.0e6f;
        svp.drawing = nullptr;
        svp.can_refuse = nullptr;
        mnw.paused = 0;

        // The strip's outline on the screen, its sides and ends inset by a pixel.
        std::vector<std::pair<double, double>> left, right;
        for (const vec_rwy_pol_struct& c : strip) {
            double x, y;
            ASSERT_TRUE(WINDOW_project(c.xyz[0], &x, &y));
            left.push_back({x, y});
            ASSERT_TRUE(WINDOW_project(c.xyz[1], &x, &y));
            right.push_back({x, y});
        }
        double lo = 1e9, hi = -1e9;
        for (const auto* side : {&left, &right})
            for (const auto& q : *side) lo = std::min(lo, q.second), hi = std::max(hi, q.second);
        const int y0 = (int)std::ceil(lo + 1), y1 = (int)std::floor(hi - 1);
        for (int y = std::max(y0, 0); y <= std::min(y1, with.h - 1); y++)
            for (size_t s = 0; s + 1 < strip.size(); s++) {
                // between the cross sections that bracket this row
                const auto &l0 = left[s], &l1 = left[s + 1], &r0 = right[s], &r1 = right[s + 1];
                if (!((l0.second >= y && l1.second <= y) || (l0.second <= y && l1.second >= y))) continue;
                const double f = l1.second == l0.second ? 0.5 : (y - l0.second) / (l1.second - l0.second);
                const double xl = l0.first + f * (l1.first - l0.first), xr = r0.first + f * (r1.first - r0.first);
                for (int x = (int)std::ceil(std::min(xl, xr) + 1); x <= (int)std::floor(std::max(xl, xr) - 1); x++) {
                    for (int c = 0; c < 3; c++) sum_with[c] += with.at(x, y)[c], sum_without[c] += without.at(x, y)[c];
                    n++;
                }
                break;
            }
    }
    ASSERT_GT(n, 100) << "the runway covers some pixels at 4 nm";
    auto luma = [&](const double* s) { return (0.299 * s[0] + 0.587 * s[1] + 0.114 * s[2]) / n; };
    // On chaparral drawn far paler than the real scrub, the runway read at 12 % through the haze.
    const double runway = luma(sum_with), ground = luma(sum_without);
    printf("%d pixels: runway %.1f %.1f %.1f, ground %.1f %.1f %.1f: %.1f %% brighter\n", n, sum_with[0] / n,
           sum_with[1] / n, sum_with[2] / n, sum_without[0] / n, sum_without[1] / n, sum_without[2] / n,
           100.0 * (runway - ground) / ground);
    EXPECT_GT(std::fabs(runway - ground) / ground, 0.15) << "the runway against the ground it lies on";
}
