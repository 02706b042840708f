// The shipped panels read from their pixels against the flight state. Each shipped
// aircraft is opened as the user's and flown in whole frames of the forward view with its
// panel: at rest on the runway, then at 3,000 ft and 100 KIAS in a 15 deg bank. Each
// instrument that shows the airspeed, altitude, heading, vertical speed, attitude, engine
// speed, oil pressure or fuel is read from the frame's pixels in its slot: the slot is
// drawn alone at trial values of what it shows, and the trial whose picture the frame
// matches best must be the flight state's value within the instrument's resolution.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "aircraft/acf.h"
#include "aircraft/ins_path.h"
#include "aircraft/plane_load.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "shell/in_line.h"
#include "shell/math_helpers.h"
#include "shell/text_helpers.h"
#include "render/world_math.h"
#include "sim/flight_start.h"
#include "sim/plane_cycle.h"
#include "sim/world_in_flight.h"
#include "sim/sim_startup.h"
#include "tests/graphics2d/unseen.h"
#include "tests/shell/stepped_clock.h"
#include "tests/sim/panel_shot.h"
#include "tests/sim/sim_fixture.h"

namespace {

// What an instrument type shows: the flight state's value for engine e, and setting it
// (for every engine: a slot drawn alone shows the first engine its family can show).
struct reading_struct {
    std::vector<int> types;
    const char* what;
    float lo, hi, res;   // engine speeds as for a redline of 2,700 rpm
    bool wraps;
    float (*get)(int e);
    void (*set)(int e, float v);
};

float fuel_ratio()
{
    const veh_struct& v = veh[0];
    return v.m_fuel_tot > 0 ? (flt[0].m_fuel[0] + flt[0].m_fuel[1] + flt[0].m_fuel[2]) / v.m_fuel_tot : 0.0f;
}

const reading_struct readings[] = {
    {{74, 80}, "airspeed", 0, 250, 2, false, [](int) { return flt[0].v_ind_kts; },
     [](int, float v) { flt[0].v_ind_kts = v; }},
    {{94}, "altitude", -1000, 10000, 20, false, [](int) { return flt[0].h_ind_ft; },
     [](int, float v) { flt[0].h_ind_ft = v; }},
    {{109, 528}, "heading", 0, 360, 2, true, [](int) { return flt[0].psi_ind_mag[0]; },
     [](int, float v) { flt[0].psi_ind_mag[0] = v; }},
    {{122}, "vertical speed", -2500, 2500, 100, false, [](int) { return flt[0].vvi_ind_fpm; },
     [](int, float v) { flt[0].vvi_ind_fpm = v; }},
    {{520}, "bank", -60, 60, 1.5f, false, [](int) { return flt[0].phi_ind[0]; },
     [](int, float v) { flt[0].phi_ind[0] = flt[0].phi_ind[1] = v; }},
    {{520}, "pitch", -25, 25, 1, false, [](int) { return flt[0].the_ind[0]; },
     [](int, float v) { flt[0].the_ind[0] = flt[0].the_ind[1] = v; }},
    {{461}, "engine rpm", 0, 3500, 50, false, [](int e) { return flt[0].ENGN_tacrad[e] * con.rsctorpm; },
     [](int, float v) {
         for (float& x : flt[0].ENGN_tacrad) x = v / con.rsctorpm;
     }},
    {{326}, "oil pressure", 0, 1, 0.03f, false, [](int e) { return flt[0].ENGN_oil_press[e]; },
     [](int, float v) {
         for (float& x : flt[0].ENGN_oil_press) x = v;
     }},
    {{348, 349}, "fuel", 0, 1, 0.05f, false, [](int) { return fuel_ratio(); },
     [](int, float v) {
         for (int k = 0; k < 3; k++) flt[0].m_fuel[k] = v * veh[0].m_fuel_tot * veh[0].tank_rat[k];
     }},
};

// The mean squared colour difference between the frame and a trial where the trial
// draws: the slot's function draws the moving parts over the face the panel brings.
double apart(const shot& frame, const shot& trial, const box_struct& box)
{
    double sum = 0;
    long n = 0;
    for (int y = std::max(box.y0, 0); y < std::min(box.y1, frame.h); y++)
        for (int x = std::max(box.x0, 0); x < std::min(box.x1, frame.w); x++) {
            if (trial.at(x, y) <= 30) continue;
            const unsigned char* p = &frame.px[((size_t)y * frame.w + x) * 3];
            const unsigned char* q = &trial.px[((size_t)y * trial.w + x) * 3];
            for (int c = 0; c < 3; c++) sum += (double)(p[c] - q[c]) * (p[c] - q[c]);
            n++;
        }
    return n ? sum / (double)n : 1e9;
}

float off_by(const reading_struct& r, float a, float b)
{
    return r.wraps ? std::fabs(fltwrap(a - b, -180.0f, 180.0f)) : std::fabs(a - b);
}

// Reads slot's instrument off the frame; a failure names the aircraft, the state, the
// type and the reading.
void read_slot(const shot& frame, int slot, int e, const reading_struct& r_, const std::string& where)
{
    const int type = veh[0].ins_type[slot];
    reading_struct r = r_;
    const float truth = r.get(e);
    if (std::string(r.what) == "engine rpm") {
        const float k = veh[0].RSC_redline_ENGN * con.rsctorpm / 2700.0f;
        r.hi *= k, r.res *= k;
    }
    const box_struct box = SHOT_slot_box(slot);
    const int W = std::min(box.x1, frame.w) - std::max(box.x0, 0), H = std::min(box.y1, frame.h) - std::max(box.y0, 0);
    ASSERT_GT(W, 0);
    ASSERT_GT(H, 0);
    // the trials: a coarse sweep of the range, then a fine one about its best
    const int coarse = 72;
    const float step = (r.hi - r.lo) / coarse;
    std::vector<std::pair<float, shot>> trials;
    for (int k = 0; k <= coarse; k++) {
        const float v = r.lo + step * (float)k;
        r.set(e, v);
        trials.push_back({v, SHOT_draw_only({slot}, 0.0f, &box)});
    }
    auto best_of = [&](const std::vector<std::pair<float, shot>>& ts, double* least, double* most) {
        float best = ts[0].first;
        *least = 1e300, *most = 0;
        for (const auto& [v, s] : ts) {
            const double d = apart(frame, s, box);
            if (d < *least) *least = d, best = v;
            *most = std::max(*most, d);
        }
        return best;
    };
    double least, most;
    const float rough = best_of(trials, &least, &most);
    std::vector<std::pair<float, shot>> fine;
    for (float v = rough - step; v <= rough + step; v += r.res / 2) {
        r.set(e, v);
        fine.push_back({v, SHOT_draw_only({slot}, 0.0f, &box)});
    }
    r.set(e, truth);
    const shot at_flight = SHOT_draw_only({slot}, 0.0f, &box);
    double fine_least, fine_most;
    const float read = best_of(fine, &fine_least, &fine_most);
    const double at_truth = apart(frame, at_flight, box);
    printf("%s: type %d reads %s %.2f, the flight %.2f (%.0f at the reading, %.0f at the flight's, %.0f worst)\n",
           where.c_str(), type, r.what, read, truth, fine_least, at_truth, most);
    EXPECT_GT(most, 3.0 * fine_least + 50.0) << where << ": type " << type << " does not move with its " << r.what;
    // a needle held at its stop reads the same for a span of values: the flight's own
    // picture then matches as well as the best
    EXPECT_TRUE(off_by(r, read, truth) <= r.res || at_truth <= 1.05 * fine_least + 1.0)
        << where << ": type " << type << " reads " << r.what << " " << read << ", the flight " << truth;
}

// An engine gauge of an engine the aircraft lacks, the engine speed of a jet or rocket
// (its gauge turns with a propeller) and the fuel of an aircraft without tanks show
// nothing to read: the generic panel of the later aircraft carries them all.
bool shows(const reading_struct& r, int e)
{
    const veh_struct& v = veh[0];
    const std::string what = r.what;
    if (what == "fuel") return v.m_fuel_tot > 0;
    if (what != "engine rpm" && what != "oil pressure") return true;
    if (e >= v.num_engines) return false;
    return what == "oil pressure" || v.engn_type[e] < 4 || v.engn_type[e] == 8;
}

void read_panel(const std::string& where)
{
    const shot frame = SHOT_window();
    int seen[INS_TYPES] = {};
    int shown = 0;
    for (int slot = 0; slot < VEH_PANEL_SLOTS; slot++) {
        const int type = veh[0].ins_type[slot];
        if (type <= 0 || type >= INS_TYPES) continue;
        const int e = seen[type]++;   // the n-th gauge of a type shows engine n
        for (const reading_struct& r : readings)
            if (std::find(r.types.begin(), r.types.end(), type) != r.types.end()) {
                if (!shows(r, e)) {
                    printf("%s: type %d shows no %s on this aircraft\n", where.c_str(), type, r.what);
                    continue;
                }
                const float kept = r.get(e);
                read_slot(frame, slot, e, r, where);
                r.set(e, kept);
                shown++;
            }
    }
    EXPECT_GE(shown, 6) << where << ": airspeed, altitude, heading, vertical speed, bank and pitch at least";
}

struct PanelFlight {
    SimFolder folder;
    void start()
    {
        UNSEEN_start(init_sim);
        ren.view_type_act = 1500;
    }
    // The frame's flying steps without the scene, 50 a second: the air, the in-flight
    // systems, the aircraft cycle.
    static void fly(float seconds)
    {
        for (int k = 0, N = (int)lroundf(seconds / 0.02f); k < N; k++) {
            WORLD_math_per_frame();
            update_world_in_flight();
            update_plane_cycle(0);
            mnw.first_miss_cycle = 0;
        }
    }
    // whole frames for about that long, twenty a second of the program's clock
    static void frames(float seconds)
    {
        const float t0 = mnw.totl_time;
        SteppedClock clock(0.05);
        for (int k = 0; k < 5000 && mnw.totl_time < t0 + seconds; k++) {
            APPLICATION_update();
            clock.tick();
        }
    }
};
struct PanelReadings : PanelFlight, ::testing::TestWithParam<const char*> {
    void SetUp() override { start(); }
};
struct PanelFuel : PanelFlight, ::testing::Test {
    void SetUp() override { start(); }
};

}  // namespace

TEST_P(PanelReadings, ReadFromPixelsAtRestAndInABankedTurn)
{
    C_printf(veh[0].path, sizeof veh[0].path, "%s%s", app_path, GetParam());
    load_plane(0);
    init_flt_0(608, 601);
    {
        const Unseen unseen;
        frames(3.0f);
    }
    frames(0.1f);
    mnw.paused = 1;
    read_panel(std::string(veh[0].name) + " at rest");
    mnw.paused = 0;

    flt_struct& f = flt[0];
    set.cus_lat = (float)f.dob_lat;
    set.cus_lon = (float)f.dob_lon;
    set.cus_alt = (float)(f.dob_ele - f.y_agl_mtr) + 3000.0f * con.fttomtrs;
    set.cus_psi = 250.0f;
    set.cus_v = 100.0f * con.ktstomsc;
    for (int k = 0; k < 5; k++) {   // the start sets the true speed: 100 KIAS
        init_flt_0(1200, 0);
        f.phi = 15.0f;
        init_quaternion(f.psi, f.the, f.phi, f.q);
        fly(0.2f);
        set.cus_v *= 100.0f / fltmax2(f.v_ind_kts, 10.0f);
    }
    frames(0.1f);   // two whole frames: the panel's acting pass, the picture
    printf("%.0f KIAS, %.0f ft, bank %.1f deg\n", f.v_ind_kts, f.h_ind_ft, f.phi);
    EXPECT_NEAR(f.v_ind_kts, 100.0f, 5.0f);
    EXPECT_NEAR(f.phi, 15.0f, 3.0f);
    mnw.paused = 1;
    read_panel(std::string(veh[0].name) + " at 3,000 ft");
    mnw.paused = 0;
}

// The six-pack's round fuel gauge flies only on shipped aircraft without tanks: read here
// on the glider's panel with two tanks given to it.
TEST_F(PanelFuel, TheSixPacksFuelGaugeReadsItsTanks)
{
    C_printf(veh[0].path, sizeof veh[0].path, "%s%s", app_path, ACF_GLIDER_PATH);
    load_plane(0);
    veh_struct& v = veh[0];
    v.num_tanks = 2;
    v.m_fuel_tot = 100.0f;
    v.tank_rat[0] = v.tank_rat[1] = 0.5f;
    init_flt_0(608, 601);
    flt[0].m_fuel[0] = flt[0].m_fuel[1] = 30.0f;
    ASSERT_NE(std::find(v.ins_type, v.ins_type + VEH_PANEL_SLOTS, 348), v.ins_type + VEH_PANEL_SLOTS);
    {
        const Unseen unseen;
        frames(3.0f);
    }
    frames(0.1f);
    mnw.paused = 1;
    EXPECT_NEAR(fuel_ratio(), 0.6f, 1e-4f);
    read_panel(std::string(v.name) + " with tanks");
}

namespace {
std::string aircraft_name(const ::testing::TestParamInfo<const char*>& info)
{
    std::string n = info.param;
    n = n.substr(n.rfind(':') + 1);
    n = n.substr(0, n.find(' '));
    return n;
}
}  // namespace

// The jet flies the legacy panel: its instruments are read by that panel's own tests.
INSTANTIATE_TEST_SUITE_P(Shipped, PanelReadings,
                         ::testing::Values(ACF_DEF_PLN_PATH, ACF_TWIN_PATH, ACF_GLIDER_PATH, ACF_ORBITER_PATH,
                                           "Aircraft:Mars Planes:Sandpiper M1:Sandpiper M1.acf"),
                         aircraft_name);
