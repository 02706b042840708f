// The scripted 200-s flight of a frozen copy of the default aircraft against the trace
// recorded before the flight model's speed work: a change meant to leave the arithmetic
// alone must give the same flight. The flown trace is written to "trace_flown.csv" in
// the current folder; copy it over trace_ref.csv only when the model is meant to change.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>
#include "aircraft/acf_parts.h"
#include "flightmodel/force_buildup.h"
#include "flightmodel/force_phases.h"
#include "flightmodel/physics_step.h"
#include "flightmodel/section_coeffs.h"
#include "shell/HL_TYPES.h"
#include "shell/in_line.h"
#include "tests/flightmodel/fm_fixture.h"
#include "tests/flightmodel/trace_flight.h"

namespace {

// Allowed deviation of each column: relative, with a floor of the column's scale so a
// value passing through zero is not held to nothing.
struct column_struct { const char* name; double scale; };
const column_struct columns[TRACE_COLUMNS] = {
    {"t", 1.0},     {"x", 100.0},   {"y", 100.0},   {"z", 100.0},  {"psi", 10.0}, {"the", 10.0},
    {"phi", 10.0},  {"vx", 10.0},   {"vy", 10.0},   {"vz", 10.0},  {"P", 10.0},   {"Q", 10.0},
    {"R", 10.0},    {"AV", 10.0},   {"alpha", 10.0}};
constexpr double REL_TOL = 1e-4;

void values(const trace_row_struct& r, double* out)
{
    const double v[TRACE_COLUMNS] = {r.t_s,     r.x_m,    r.y_m,    r.z_m,    r.psi_deg, r.the_deg, r.phi_deg, r.vx_mps,
                                     r.vy_mps,  r.vz_mps, r.P_dps,  r.Q_dps,  r.R_dps,   r.AV_msc,  r.alpha_deg};
    for (int c = 0; c < TRACE_COLUMNS; c++) out[c] = v[c];
}

struct FrozenFlight : testing::Test {
    FM_capture cap;
    std::vector<trace_row_struct> rows;

    void SetUp() override
    {
        TRACE_load(TRACE_APP_DIR, "Aircraft:Trace:Larkspur 160 frozen.acf");
        TRACE_start();
        FM_traps_on();   // a NaN or an overflow anywhere in the flight stops the test
        TRACE_fly(&rows);
        FM_traps_off();
        if (FILE* o = fopen("trace_flown.csv", "w")) {
            TRACE_write(o, rows);
            fclose(o);
        }
    }
};

}  // namespace

// The script flies what it says: off the runway, up, round both ways, level; a trace
// of a crash or of an aircraft sitting on the runway would pin nothing.
TEST_F(FrozenFlight, FliesTheScript)
{
    ASSERT_EQ(rows.size(), 201u);
    EXPECT_EQ(cap.xer_text().find("not a number"), std::string::npos) << "a sub-step went bad";
    EXPECT_LT(rows[1].y_m, 2.0) << "on the runway at 1 s";
    EXPECT_GT(rows[40].y_m, 20.0) << "airborne by 40 s";
    EXPECT_GT(rows[140].y_m, rows[60].y_m + 50.0) << "climbing";
    EXPECT_LT(rows[80].phi_deg, -10.0) << "banked left";
    EXPECT_GT(rows[120].phi_deg, 10.0) << "banked right";
    float psi_lo = 360.0f, psi_hi = -360.0f;
    for (size_t k = 60; k <= 140; k++) {
        const float d = fltwrap(rows[k].psi_deg - rows[60].psi_deg, -180.0f, 180.0f);
        psi_lo = fminf(psi_lo, d), psi_hi = fmaxf(psi_hi, d);
    }
    EXPECT_LT(psi_lo, -45.0f) << "the left turn";
    EXPECT_GT(rows[140].psi_deg - rows[100].psi_deg + 360.0f * (rows[140].psi_deg < rows[100].psi_deg), 45.0f)
        << "the right turn";
    for (const trace_row_struct& r : rows) ASSERT_GT(r.y_m, 0.5) << "touched the ground at " << r.t_s << " s";
}

// Every row, every column, against the recorded trace.
TEST_F(FrozenFlight, MatchesTheRecordedTrace)
{
    std::vector<trace_row_struct> ref;
    ASSERT_TRUE(TRACE_read(TRACE_REF, &ref)) << "no reference trace at " << TRACE_REF;
    ASSERT_EQ(ref.size(), rows.size());
    double worst = 0.0;
    int worst_c = 0;
    float worst_t = 0.0f;
    for (size_t k = 0; k < ref.size(); k++) {
        double a[TRACE_COLUMNS], b[TRACE_COLUMNS];
        values(rows[k], a);
        values(ref[k], b);
        for (int c = 0; c < TRACE_COLUMNS; c++) {
            const double dev = fabs(a[c] - b[c]) / fmax(fabs(b[c]), columns[c].scale);
            if (dev > worst) worst = dev, worst_c = c, worst_t = ref[k].t_s;
            EXPECT_LE(dev, REL_TOL) << columns[c].name << " at " << ref[k].t_s << " s: " << a[c] << " against "
                                    << b[c];
        }
    }
    printf("largest relative deviation from the recorded trace: %.3g (%s at %.0f s)\n", worst,
           columns[worst_c].name, worst_t);
}

// The ground effect of every part as the part's own height gives it, from the wheels on
// the runway to far above it, level, steeply banked or pitched: the shortcut for an
// aircraft high over the ground never drops a part that has some.
TEST(GroundEffect, EveryPartAsItsOwnHeightGivesIt)
{
    FM_capture cap;
    TRACE_load(TRACE_APP_DIR, "Aircraft:Trace:Larkspur 160 frozen.acf");
    TRACE_start();
    flt_struct& f = flt[0];
    const double rest = f.dob_y;
    struct attitude_struct { float phi, the; };
    const attitude_struct attitudes[] = {{0, 0}, {60, 0}, {-85, 0}, {0, 60}, {0, -60}, {45, 30}, {180, 0}};
    int with = 0, without = 0;
    for (const double h : {0.0, 1.0, 2.0, 4.0, 8.0, 12.0, 16.0, 24.0, 40.0, 400.0})
        for (const attitude_struct& a : attitudes) {
            f.dob_y = rest + h;
            f.phi = a.phi, f.the = a.the;
            mnw.prd_FM = TRACE_PERIOD_S * 0.5f;
            set_vel_flight();
            for (int k = 0; k <= 27; k++) {
                if (!have_this_part(0, k, 6)) continue;
                const float r = ret_ge_hgt_rat(k);
                const float k_ge = r > 0.0f ? fltlim(1.0f / (4.5f * (r + 0.75f) * (r + 0.75f)) + 0.95f, 1.0f, 2.0f) : 1.0f;
                EXPECT_EQ(f.CL_grndeffect[k], k_ge) << "part " << k << " at " << h << " m, " << a.phi << "/" << a.the;
                EXPECT_EQ(f.CD_grndeffect[k], 2.0f - k_ge) << "part " << k << " at " << h << " m";
                (k_ge != 1.0f ? with : without)++;
            }
        }
    EXPECT_GT(with, 20) << "near the ground the parts have ground effect";
    EXPECT_GT(without, 20);
}

// The frame matches a part's airfoil slots once for both sub-steps; an airfoil changed
// between frames (the editor's, a plug-in's) is seen by the next.
TEST(SectionSlots, AnAirfoilChangedBetweenFramesIsSeen)
{
    FM_capture cap;
    TRACE_load(TRACE_APP_DIR, "Aircraft:Trace:Larkspur 160 frozen.acf");
    TRACE_start();
    TRACE_fly(nullptr, 2);
    airfoil_struct& a = veh[0].afl[8];
    ASSERT_NE(a.clM[0][0], 0.0f);
    a.clB[0][0] += 0.1f;
    sec_part_struct pc;
    SEC_prepare_part(8, &pc);
    EXPECT_EQ(pc.al_zero_l[0][0], -a.clB[0][0] / a.clM[0][0]) << "outside a frame";
    TRACE_fly(nullptr, 1);
    a.clB[0][0] += 0.1f;
    TRACE_fly(nullptr, 1);
    SEC_prepare_part(8, &pc);
    EXPECT_EQ(pc.al_zero_l[0][0], -a.clB[0][0] / a.clM[0][0]) << "after a frame";
}

// The prediction's last angles and rates and the tanks' left-over burns used to outlive
// the flight: a second flight in the same process flew apart from the first.
TEST(FlightStart, TheSecondFlightFliesLikeTheFirst)
{
    FM_capture cap;
    std::vector<trace_row_struct> first, second;
    for (std::vector<trace_row_struct>* rows : {&first, &second}) {
        TRACE_load(TRACE_APP_DIR, "Aircraft:Trace:Larkspur 160 frozen.acf");
        TRACE_start();
        TRACE_fly(rows, 5 * 60);
    }
    ASSERT_EQ(first.size(), second.size());
    for (size_t k = 0; k < first.size(); k++) {
        double a[TRACE_COLUMNS], b[TRACE_COLUMNS];
        values(first[k], a);
        values(second[k], b);
        for (int c = 0; c < TRACE_COLUMNS; c++) EXPECT_EQ(a[c], b[c]) << columns[c].name << " at " << k << " s";
    }
}

// A sub-step that goes bad is undone whole: with each integrated quantity poisoned in
// turn, on the runway at speed (gear, propeller and wings all working) and in the climb,
// the frame leaves the record exactly as it found it but for the stall warning, which
// the frame sets after its sub-steps.
TEST(SubStepRestore, EveryWrittenFieldComesBack)
{
    FM_capture cap;
    TRACE_load(TRACE_APP_DIR, "Aircraft:Trace:Larkspur 160 frozen.acf");
    flt_struct& f = flt[0];
    // A wheel's spin counts only while it rolls: in the air the state check does not see it.
    struct poison_struct { const char* name; float* at; double* at_d; bool rolling_only; };
    const poison_struct poisons[] = {
        {"vx", &f.vx, nullptr, false},       {"vy", &f.vy, nullptr, false},         {"vz", &f.vz, nullptr, false},
        {"P", &f.P, nullptr, false},         {"Q", &f.Q, nullptr, false},           {"R", &f.R, nullptr, false},
        {"Qrad", &f.Qrad, nullptr, false},   {"alpha", &f.alpha, nullptr, false},   {"beta", &f.beta, nullptr, false},
        {"dob_x", nullptr, &f.dob_x, false}, {"dob_y", nullptr, &f.dob_y, false},
        {"ENGN_tacrad", &f.ENGN_tacrad[0], nullptr, false},
        {"POINT_tac_rad", &f.POINT_tac_rad[0], nullptr, false},
        {"m_fuel", &f.m_fuel[0], nullptr, false},
        {"tire_omega", &f.tire_omega[68], nullptr, true},
    };
    static flt_struct good, before, after;
    for (const int seconds : {12, 40}) {
        TRACE_start();
        TRACE_fly(nullptr, seconds * 60);
        ASSERT_GT(f.V_msc, 5.0f) << "under way";
        ASSERT_TRUE(std::isfinite(f.dob_y));
        good = f;
        for (const poison_struct& p : poisons) {
            if (p.rolling_only && seconds > 12) continue;
            if (p.at) *p.at = NAN;
            else *p.at_d = NAN;
            before = f;
            mnw.prd_FM = TRACE_PERIOD_S;
            update_with_fullsim2(0);
            after = f;
            after.stall_warning = before.stall_warning;
            EXPECT_EQ(memcmp(&before, &after, sizeof before), 0) << p.name << " after " << seconds << " s";
            f = good;   // the next case starts from the good state
        }
    }
    EXPECT_NE(cap.xer_text().find("not a number"), std::string::npos);
}

// The restore follows the parts that are there from frame to frame: a tailplane half
// that failed before the first frame and came back has its element rows put back after
// a bad sub-step, as do the parts that never left.
TEST(SubStepRestore, APartBackFromAFailureComesBackToo)
{
    FM_capture cap;
    TRACE_load(TRACE_APP_DIR, "Aircraft:Trace:Larkspur 160 frozen.acf");
    flt_struct& f = flt[0];
    TRACE_start();
    f.fail_stat[130 + 16] = FLT_FAILED;
    ASSERT_FALSE(have_this_part(0, 16, 6)) << "the left tailplane half failed";
    TRACE_fly(nullptr, 3 * 60);
    f.fail_stat[130 + 16] = 0;
    ASSERT_TRUE(have_this_part(0, 16, 6)) << "and back";
    TRACE_fly(nullptr, 1);   // a good frame with the part back
    static flt_struct before, after;
    f.vx = NAN;
    before = f;
    mnw.prd_FM = TRACE_PERIOD_S;
    update_with_fullsim2(0);
    after = f;
    after.stall_warning = before.stall_warning;
    EXPECT_EQ(memcmp(before.v_el[16], after.v_el[16], sizeof before.v_el[16]), 0) << "the part's element speeds";
    EXPECT_EQ(memcmp(&before, &after, sizeof before), 0);
}
