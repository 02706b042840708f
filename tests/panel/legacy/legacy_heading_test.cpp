// The legacy directional gyros, HSIs, embedded heading displays and heading-bug knob as
// drawn and worked: the rose, bug, index and tape pointers read back from the GL calls
// by their sheet cells, the digits by their font's glyphs, the knobs under a scripted
// mouse in acting passes, the power test of the glass forms and bad values.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "panel/gauges/panel_pass.h"
#include "panel/legacy/legacy.h"
#include "panel/legacy/sheet_parts.h"
#include "shell/HL_TYPES.h"
#include "shell/gl_state.h"
#include "tests/panel/gauges/call_wraps.h"
#include "tests/panel/gauges/panel_fixture.h"
#include "tests/panel/legacy/legacy_seen.h"
#include "tests/panel/legacy/legacy_slot.h"

// the course and glide-slope needles, heard with the shown heading and not drawn: they
// are their own family's, with their own tests
PAN_WRAPPED(void, loc_gls, "_Z18OLD_update_loc_glsf", (float psi_mag))
void wrap_loc_gls(float psi_mag) { PAN_report_whole("OLD_update_loc_gls", {psi_mag}, [] {}); }

namespace {

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
// The slot's origin. LEGACY_seen is given the same point, so the positions checked below are
// offsets from the slot.
constexpr float X0 = 300.0f, Y0 = 200.0f;

using mouse_struct = legacy_mouse;
const mouse_struct away{};
// A click steps a knob by a whole degree, while holding turns it by 0.6 degrees in each acting
// pass, which is 30 degrees a second at 50 passes.
mouse_struct click_at(float dx, float dy) { return {dx, dy, 1, 0}; }
mouse_struct hold_at(float dx, float dy) { return {dx, dy, 0, 1}; }

// Sets up a powered panel with its headings, courses and bug at zero, then runs the slot either in
// a drawing pass, read back as parts and text, or in an acting pass under a scripted mouse. Tests
// change just the values they are about.
class Heading : public Panel {
protected:
    void SetUp() override
    {
        Panel::SetUp();
        LEGACY_slot_at(5, 110, X0, Y0);
        set.avionics = 1;
        set.battery = 1;
        // Battery voltage and the two failure entries are set along with the switches, since the
        // glass forms go blank without power or with entry 7 failed.
        flt[0].ENGN_bat_volt[0] = 1.0f;
        flt[0].fail_stat[44] = flt[0].fail_stat[7] = 0;
        flt[0].psi_ind_mag[0] = flt[0].psi_ind_mag[1] = 0.0f;
        flt[0].dg_drift[0] = 0.0f;
        nav.hdg_hold_mag = 0.0f;
        nav.HSIsel = 0;
        for (int r = 0; r < 6; r++) nav.OBS_mag[r] = 0.0f, nav.has_dme[r] = 0, nav.dme_dist_nm[r] = 0.0f;
        // Cleared here and again in TearDown, so a hook set by one test cannot act in another.
        pan_standin_hook = nullptr;
    }
    void TearDown() override
    {
        // Several tests leave another size behind, which would scale the next test's positions.
        ins_size = 1.0f;
        mnw.win_x = mnw.win_y = 0.0f;
        pan_standin_hook = nullptr;
        Panel::TearDown();
    }
    // one drawing pass of the slot of `type`, its quads from the slot origin it started at
    static frame_seen drawn(int type)
    {
        ins_type = type;
        mnw.win_x = X0;
        mnw.win_y = Y0;
        PAN_drawing_mode();
        // Forgets the cached bind so that the pass's first texture bind reaches the recorder.
        o_tex[0] = -1;
        GLR_start();
        OLD_update_DG_HSI();
        const frame_seen f = LEGACY_seen(GLR_stop(), X0, Y0);
        // Back to the acting pass, so calls after drawn() do not draw by accident.
        pan_acting = 1;
        return f;
    }
    // one acting pass of the slot of `type` with the mouse at m, 50 frames a second
    template <class F> static void acting(int type, const mouse_struct& m, F call)
    {
        // The routine is passed in, so the same scripted pass can drive the dials, the bug knob
        // alone or the whole slot loop.
        ins_type = type;
        LEGACY_act(X0, Y0, m, call);
    }
    static void act(int type, const mouse_struct& m) { acting(type, m, [] { OLD_update_DG_HSI(); }); }
};

// The nearest multiple of 360 is taken off, leaving -180 to 180. An angle of 359.99 becomes -0.01,
// so a closeness check works across north.
float wrap180(float a) { return std::remainder(a, 360.0f); }

}  // namespace

TEST_F(Heading, TheTapeShowsTheBugWithinFortyDegreesAndAlwaysItsDigits)
{
    struct tape_case {
        float h, bug;
        bool shown;
        float x;   // the bug pointer's centre, units
    };
    // The pointer moves 1.2 units a degree along the shorter way round: heading 10 and bug 350
    // differ by -20, giving -24. The edge is pinned from both sides, with 40.8 degrees still shown
    // at 48.96 and 41 degrees hidden.
    const tape_case cases[] = {{10, 350, true, -24}, {10, 30, true, 24}, {10, 51, false, 0}, {10, 329, false, 0},
                               {350, 10, true, 24}, {0, 40.8f, true, 48.96f}};
    for (const tape_case& k : cases) {
        flt[0].psi_ind_mag[1] = k.h;
        nav.hdg_hold_mag = k.bug;
        // The course is set to the heading, so its pointer has to stand at zero in each case.
        nav.OBS_mag[0] = k.h;
        const frame_seen f = drawn(167);
        const auto bug = f.needles(22);
        ASSERT_EQ(bug.size(), k.shown ? 1u : 0u) << k.h << " " << k.bug;
        if (k.shown) {
            EXPECT_NEAR(bug[0].cx(), k.x, 0.01f) << k.h << " " << k.bug;
            EXPECT_NEAR(bug[0].cy(), -10.0f, 0.01f);
        }
        // the course pointer sits over the index
        ASSERT_EQ(f.needles(49).size(), 1u);
        EXPECT_NEAR(f.needles(49)[0].cx(), 0.0f, 0.01f);
        char want[8];
        // Three digits with leading zeros: heading 10 reads 010 and heading 0 reads 000.
        snprintf(want, sizeof want, "%03d", (int)k.h);
        EXPECT_EQ(f.text(110, 15 - 2), want) << "the heading's digits at " << k.h;
    }
    // the tape shows the heading: one quad of the heading strip's rows
    flt[0].psi_ind_mag[1] = 90.0f;
    const frame_seen f = drawn(167);
    int strips = 0;
    // A quad belongs to the strip when its sheet row is within 0.05 of the strip's low edge. Each
    // match adds one.
    for (const part_seen& p : f.parts) strips += std::fabs(p.t - OLD_tapes[2].lo) < 0.05f;
    EXPECT_EQ(strips, 1);
}

TEST_F(Heading, TheBugKnobStepsOnItsLowerLeftAndUpperRightHalves)
{
    struct knob_case {
        float from;
        mouse_struct m;   // from the knob's centre
        float want;
    };
    // The diagonal through the centre splits the knob: (-5, -3) lies below it and steps down, (4,
    // 6) lies above it and steps up, and (4, -4) is right on it and does nothing. Steps wrap
    // through north, 0.5 to 359.5 and back, and (11, 11) is off the knob.
    const knob_case cases[] = {
        {0.5f, click_at(-5, -3), 359.5f}, {0.5f, click_at(4, 6), 1.5f}, {0.5f, click_at(4, -4), 0.5f},
        {359.5f, click_at(5, 5), 0.5f},   {10, hold_at(-5, -5), 9.4f},  {10, hold_at(5, 5), 10.6f},
        {10, click_at(11, 11), 10},       {10, away, 10},
    };
    // the HSI's right knob and the stand-alone bug knob
    const struct {
        int type;
        float cx, cy;
    } knobs[] = {{110, 55, -59}, {117, 55, -57}, {118, 55, -72}, {109, 48, -56}, {478, 0, 0}};
    for (const auto& kn : knobs)
        for (const knob_case& k : cases) {
            // Set anew for each case, as the case before may have turned the bug.
            nav.hdg_hold_mag = k.from;
            mouse_struct m = k.m;
            // The table's offsets are from the knob's centre, so the knob's place on the face is
            // added. The mouse that is away, far off at -1000 or beyond, is left as it is.
            if (m.dx > -1000) m.dx += kn.cx, m.dy += kn.cy;
            // The lambda captures nothing: it picks the routine by the ins_type that acting() has
            // just set.
            acting(kn.type, m, [] { ins_type == 478 ? OLD_update_heading_bug() : OLD_update_DG_HSI(); });
            EXPECT_NEAR(nav.hdg_hold_mag, k.want, 1e-4) << kn.type << " from " << k.from << " at " << k.m.dx << ","
                                                        << k.m.dy;
        }
    // the cursor shows the side the mouse is on, clicked or not; a drawing pass steps nothing
    mnw.cursor_type = 0;
    nav.hdg_hold_mag = 10.0f;
    ins_type = 478;
    // The mouse is placed by hand here because acting() would run an acting pass, and this check
    // needs a click during a drawing pass.
    PAN_drawing_mode();
    mnw.win_x = X0, mnw.win_y = Y0;
    mnw.mx = X0 + 3, mnw.my = Y0 + 3, mnw.mouse_clicked = 1;
    OLD_update_heading_bug();
    mnw.mouse_clicked = 0;
    pan_acting = 1;
    EXPECT_EQ(mnw.cursor_type, 3);
    EXPECT_EQ(nav.hdg_hold_mag, 10.0f);
}

TEST_F(Heading, EachDialFormHasItsOwnKnobs)
{
    struct form_case {
        int type;
        float dx, dy;                  // the knobs at (-dx, dy) and (dx, dy)
        float drift, bug, course;      // after a lower-left click on each knob, from 0
    };
    // A lower-left click takes a course or bug from 0 to 359 but raises the gyro's drift to 1. The
    // glass forms 119 and 168 have no knobs, so their values stay at zero.
    const form_case cases[] = {
        {109, 48, -56, 1, 359, 0},   {479, 49, -56, 1, 0, 0},   {110, 55, -59, 0, 359, 359},
        {113, 55, -59, 0, 359, 359}, {117, 55, -57, 0, 359, 359}, {118, 55, -72, 0, 359, 359},
        {119, 55, -59, 0, 0, 0},     {168, 55, -59, 0, 0, 0},
    };
    for (const form_case& k : cases) {
        for (float side : {-1.0f, 1.0f}) {
            flt[0].dg_drift[0] = nav.hdg_hold_mag = 0.0f;
            for (float& o : nav.OBS_mag) o = 0.0f;
            // Four units left of and below the knob's centre, well inside the lower-left half. For
            // form 109's left knob that is (-52, -60).
            act(k.type, click_at(side * k.dx - 4, k.dy - 4));
            // Form 113 turns the course of radio 1; the other forms here turn that of radio 0,
            // with HSIsel left at 0.
            const int w = k.type == 113 ? 1 : 0;
            // the left knob: the gyro's drift (lower-left raises the shown heading) or the course
            if (side < 0) {
                EXPECT_FLOAT_EQ(flt[0].dg_drift[0], k.drift) << k.type;
                EXPECT_FLOAT_EQ(nav.OBS_mag[w], k.course) << k.type;
            } else {
                EXPECT_FLOAT_EQ(nav.hdg_hold_mag, k.bug) << k.type;
            }
        }
    }
    // 479 has no bug knob, yet its rose shows the bug
    nav.hdg_hold_mag = 90.0f;
    const frame_seen f = drawn(479);
    ASSERT_EQ(f.needles(21).size(), 1u);
    EXPECT_GT(f.needles(21)[0].cx(), 40.0f) << "the bug a quarter turn right of the index";
}

TEST_F(Heading, TheRoseTurnsWithTheGyroAndCarriesTheBugInsideItsRim)
{
    struct rose_case {
        int type;
        float size, h, bug;
        int gyro;   // the gyro the form shows
        int bug_kind, index_kind;
    };
    // The cases cover both gyros, three sizes, a bug on the heading and one given as -20, which
    // must land where 340 would.
    const rose_case cases[] = {{109, 1, 30, 120, 0, 21, 19}, {110, 2, 30, 340, 1, 21, 19},
                               {110, 1, 30, -20, 1, 21, 19}, {119, 1.5f, 200, 10, 1, 22, 20},
                               {169, 1, 45, 45, 1, 22, 20},  {188, 1, 300, 0, 1, 22, 20}};
    for (const rose_case& k : cases) {
        ins_size = k.size;
        flt[0].psi_ind_mag[k.gyro] = k.h;
        // The other gyro stands 77 degrees off, so a form that read the wrong one would fail.
        flt[0].psi_ind_mag[1 - k.gyro] = k.h + 77.0f;
        nav.hdg_hold_mag = k.bug;
        const frame_seen f = drawn(k.type);
        ASSERT_FALSE(f.parts.empty()) << k.type;
        // the rose: the first quad, turned counter-clockwise by the heading
        const part_seen& rose = f.parts[0];
        // The distance from the centre to a square's corner is its half side times the root of 2,
        // whatever its turn, so this gives the rose's radius while it is rotated.
        const float rad = std::hypot(rose.x[0], rose.y[0]) / std::sqrt(2.0f);
        EXPECT_NEAR(rad, (OLD_rose(2).s2 - OLD_rose(2).s1) * 512 * 0.5f * k.size, 0.01f) << k.type;
        // Measures the left edge clockwise from straight up. A heading of 30 turns the rose
        // counter-clockwise, so the edge reads -30 and adding the heading gives 0.
        const float left_edge = (float)(std::atan2(rose.x[1] - rose.x[0], rose.y[1] - rose.y[0]) * 180 / M_PI);
        EXPECT_NEAR(wrap180(left_edge + k.h), 0.0f, 0.01f) << k.type;
        const auto bug = f.needles(k.bug_kind);
        ASSERT_EQ(bug.size(), 1u) << k.type;
        // The bug rides 3 units inside the rim, and that gap grows with the slot: at size 2 it is
        // 6. Its angle is taken from the index, so heading 30 and bug 120 put it a quarter turn to
        // the right.
        const float a = (k.bug - k.h) * (float)(M_PI / 180), r = (rad / k.size - 3) * k.size;
        EXPECT_NEAR(bug[0].cx(), std::sin(a) * r, 0.01f) << k.type;
        EXPECT_NEAR(bug[0].cy(), std::cos(a) * r, 0.01f) << k.type;
        EXPECT_NEAR(wrap180(bug[0].angle() - (k.bug - k.h)), 0.0f, 0.01f) << "pointing outward";
        const auto index = f.needles(k.index_kind);
        ASSERT_EQ(index.size(), 1u) << k.type;
        EXPECT_NEAR(index[0].cx(), 0.0f, 0.01f);
        // The index stays at the top, just outside the rim at 1.02 of the radius, however the rose
        // turns.
        EXPECT_NEAR(index[0].cy(), 1.02f * rad, 0.01f) << k.type;
    }
}

TEST_F(Heading, TheSemicircleClipsToItsUpperHalfAtTheSlot)
{
    flt[0].psi_ind_mag[1] = 123.0f;
    ins_size = 1.0f;
    const frame_seen f = drawn(168);
    // The form moves the origin down by 30 and leaves it there, so its caller has to put it back.
    EXPECT_EQ(mnw.win_y, Y0 - 30.0f) << "the loop restores the origin";
    // the scissor in window pixels: the slot's x, 30 px under its y
    char want[64];
    // For this slot the text is "scissor 200 170 200 100": 100 px to each side of the centre and
    // 100 px up from the moved origin.
    snprintf(want, sizeof want, "scissor %d %d 200 100", (int)(X0 - 100), (int)(Y0 - 30));
    EXPECT_EQ(f.count(want), 1) << f.calls.size();
    // 0C11 is GL_SCISSOR_TEST in hex. Left enabled, it would clip whatever is drawn next.
    EXPECT_EQ(f.count("disable 0C11"), 1) << "the clip ends";
    // the rose about the moved origin, the digits over it
    EXPECT_NEAR(f.parts[0].cx(), 0.0f, 0.01f);
    // Parts are measured from the slot's first origin, so the moved centre shows as -30 and the
    // digits, 60 above it, are looked for 30 above the slot, less 2.
    EXPECT_NEAR(f.parts[0].cy(), -30.0f, 0.01f);
    EXPECT_EQ(f.text(110, 60 - 30 - 2), "123");
}

TEST_F(Heading, CourseAndDmeDigitsFollowTheSelectedRadio)
{
    // Each radio gets its own course and distance, so the digits tell which one was read: radio 4
    // has 050 and 05.5.
    for (int r = 0; r < 6; r++) nav.OBS_mag[r] = 10.0f * (r + 1), nav.has_dme[r] = 1, nav.dme_dist_nm[r] = r + 1.5f;
    struct digits_case {
        int type, sel;
        std::string course, dme;
        float dme_x, course_x, y;
    };
    // Forms 117 and 118 follow the selector: 2 picks radio 4, 1 picks radio 1, and the unknown 7
    // falls back to radio 0. Forms 111 and 112 keep to radio 0, and 114 and 115 to radio 1,
    // whatever is selected.
    const digits_case cases[] = {
        {117, 2, "050", "05.5", -46, 30, 60}, {118, 2, "050", "05.5", -56, 40, 73},
        {117, 7, "010", "01.5", -46, 30, 60}, {117, 1, "020", "02.5", -46, 30, 60},
        {111, 2, "010", "01.5", -46, 30, 60}, {114, 0, "020", "02.5", -46, 30, 60},
        {112, 0, "010", "01.5", -56, 40, 67}, {115, 0, "020", "02.5", -56, 40, 67},
    };
    ins_size = 2.0f;
    for (const digits_case& k : cases) {
        nav.HSIsel = k.sel;
        ins_size = 2.0f;
        const frame_seen f = drawn(k.type);
        const int font = k.type == 111 || k.type == 114 || k.type == 117 ? 113 : 114;
        const float y = k.y * 2 - 2;
        EXPECT_EQ(f.text(font, y, k.course_x * 2 - 1), k.course) << k.type << " sel " << k.sel;
        // Distance and course share one line of text, so the search ends just left of the course.
        // At size 2 form 117's distance is sought from -93 to 58 and its course from 59.
        EXPECT_EQ(f.text(font, y, k.dme_x * 2 - 1, k.course_x * 2 - 2), k.dme) << k.type << " sel " << k.sel;
    }
    // the GA art and the glass forms carry no digits
    for (int type : {110, 113, 116, 119})
        EXPECT_EQ(drawn(type).text(113, 60 * 2 - 2) + drawn(type).text(114, 67 * 2 - 2), "") << type;
    // the course knob of the selected radio
    for (int sel : {2, 9}) {
        nav.HSIsel = sel;
        // Both candidate courses start equal, so the checks show that one moved by a degree and
        // the other did not. Selector 9 falls back to radio 0.
        nav.OBS_mag[0] = nav.OBS_mag[4] = 100.0f;
        ins_size = 1.0f;
        act(116, click_at(-55 + 5, -59 + 5));
        EXPECT_FLOAT_EQ(nav.OBS_mag[sel == 2 ? 4 : 0], 101.0f) << sel;
        EXPECT_FLOAT_EQ(nav.OBS_mag[sel == 2 ? 0 : 4], 100.0f) << sel;
    }
}

TEST_F(Heading, DmeDigitsHoldTheirRangeAndNeedTheDme)
{
    nav.HSIsel = 0;
    struct dme_case {
        int has;
        float nm;
        std::string shown;
    };
    // The distance is held between 0 and 99, so 123.4 reads 99.0 and -3 reads 00.0. NaN also reads
    // 00.0, and a radio without DME shows no digits at all.
    const dme_case cases[] = {{1, 123.4f, "99.0"}, {1, -3, "00.0"}, {1, NaN, "00.0"}, {1, -1e30f, "00.0"},
                              {1, 1e30f, "99.0"},  {1, 12.34f, "12.3"}, {0, 5, ""}};
    for (const dme_case& k : cases) {
        nav.has_dme[0] = k.has;
        nav.dme_dist_nm[0] = k.nm;
        const frame_seen f = drawn(117);
        EXPECT_EQ(f.text(113, 60 - 2, -47, 28), k.shown) << k.nm;
        EXPECT_EQ(f.text(113, 60 - 2, 29), "000") << "the course is always shown";
    }
}

TEST_F(Heading, GlassFormsBlankWithoutAvionicsPowerOrEfis)
{
    struct power_case {
        int avionics, battery, efis_fail;
        bool drawn;
    };
    const power_case cases[] = {{1, 1, 0, true}, {0, 1, 0, false}, {1, 0, 0, false}, {1, 1, 6, false}};
    // Starts the log of stood-in calls. The course needles are heard there and leave no quads to
    // look for.
    PAN_listen();
    for (const power_case& k : cases) {
        set.avionics = k.avionics;
        set.battery = k.battery;
        flt[0].fail_stat[7] = (int8_t)k.efis_fail;
        for (int type : {119, 121, 167, 168, 169, 185, 371, 188, 191}) {
            // Emptied for each form, so a call heard from the form before cannot pass for this
            // one.
            standin_calls.clear();
            const frame_seen f = drawn(type);
            EXPECT_EQ(!f.parts.empty(), k.drawn) << type;
            // The needles must go dark together with the form. The tape, 167, has none even when
            // powered.
            EXPECT_EQ(!standin_calls.empty(), k.drawn && type != 167) << type << " its course needles";
        }
        // the dials have no power test
        EXPECT_FALSE(drawn(110).parts.empty());
    }
}

TEST_F(Heading, TheCourseNeedlesFollowWithTheShownHeading)
{
    flt[0].psi_ind_mag[0] = 10.0f;
    // The two gyros differ, so the needles' argument shows which heading was handed over: 20, from
    // the second.
    flt[0].psi_ind_mag[1] = 20.0f;
    PAN_listen();
    for (int type : {109, 479, 110, 117, 119, 167, 168, 185, 191}) {
        standin_calls.clear();
        drawn(type);
        act(type, away);
        // The two directional gyros and the tape have no course needles, so neither pass may call
        // them.
        if (type == 109 || type == 479 || type == 167) {
            EXPECT_TRUE(standin_calls.empty()) << type;
            continue;
        }
        // One call from the drawing pass and one from the acting pass: the needles' routine has to
        // run in both.
        ASSERT_EQ(standin_calls.size(), 2u) << type;
        EXPECT_EQ(standin_calls[0].fn, "OLD_update_loc_gls");
        EXPECT_EQ(standin_calls[0].arg, std::vector<double>{20.0}) << type;
    }
}

TEST_F(Heading, LostValuesLeaveTheRoseBugAndDigitsWhereTheyStood)
{
    flt[0].psi_ind_mag[1] = 40.0f;
    nav.hdg_hold_mag = 90.0f;
    nav.OBS_mag[0] = 25.0f;
    // This draw also gives the form good values to hold on to. The bad ones below must give
    // exactly these corners, with no tolerance.
    const frame_seen before = drawn(111);
    for (float bad : {NaN, std::numeric_limits<float>::infinity()}) {
        flt[0].psi_ind_mag[1] = bad;
        nav.hdg_hold_mag = bad;
        nav.OBS_mag[0] = bad;
        const frame_seen f = drawn(111);
        ASSERT_EQ(f.parts.size(), before.parts.size()) << bad;
        for (size_t i = 0; i < f.parts.size(); i++)
            for (int c = 0; c < 4; c++) {
                EXPECT_EQ(f.parts[i].x[c], before.parts[i].x[c]) << bad;
                EXPECT_EQ(f.parts[i].y[c], before.parts[i].y[c]) << bad;
            }
    }
    // the knobs bring a lost value back into range
    act(111, away);
    // The loop ended on infinity, and a single acting pass with no mouse near turns that into 0.
    EXPECT_EQ(nav.hdg_hold_mag, 0.0f);
    EXPECT_EQ(nav.OBS_mag[0], 0.0f);
    // a huge value is a heading all the same
    flt[0].psi_ind_mag[1] = 1e30f;
    nav.hdg_hold_mag = 1e30f;
    nav.OBS_mag[0] = 1e30f;
    const frame_seen f = drawn(111);
    EXPECT_EQ(f.parts.size(), before.parts.size());
    // Any NaN or infinity among the added corner values makes the sum non-finite, so one check
    // covers four numbers.
    for (const part_seen& p : f.parts) EXPECT_TRUE(std::isfinite(p.x[0] + p.y[0] + p.x[2] + p.y[2]));
    act(111, click_at(55 + 5, -57 + 5));
    EXPECT_GE(nav.hdg_hold_mag, 0.0f);
    EXPECT_LE(nav.hdg_hold_mag, 360.0f);
    const frame_seen t = drawn(167);
    // Which digits appear does not matter here, just that a huge heading still fills three places
    // and no more.
    EXPECT_EQ(t.text(110, 13).size(), 3u);
}

TEST_F(Heading, TheActingPassDrawsNothing)
{
    // Gives form 117 distance digits to draw, so their absence comes from the pass and not from a
    // missing DME.
    nav.has_dme[0] = 1;
    for (int type : {109, 117, 119, 167, 168, 169}) {
        ins_type = type;
        mnw.win_x = X0, mnw.win_y = Y0;
        pan_acting = 1;
        GLR_start();
        OLD_update_DG_HSI();
        const auto calls = GLR_stop();
        EXPECT_EQ(PAN_count(calls, "v2"), 0) << type;
        EXPECT_EQ(PAN_count(calls, "scissor"), 0) << type;
    }
}

TEST_F(Heading, TheLoopHandsEveryHeadingSlotToItsFamily)
{
    veh[0].old_cus_layers = 1;
    // Empties the slots so that the loop finds just the one filled in below.
    for (int i = 0; i < 200; i++) veh[0].ins_type[i] = -1;
    nav.hdg_hold_mag = 20.0f;
    for (int t : {109, 117, 479}) {
        veh[0].ins_type[4] = t;
        veh[0].ins_x[4] = 50.0f;
        veh[0].ins_y[4] = 20.0f;
        veh[0].ins_size[4] = 1.0f;
        mnw.win_x = X0, mnw.win_y = Y0, mnw.look_up = 0.0f;
        PAN_drawing_mode();
        o_tex[0] = -1;
        GLR_start();
        OLD_ins_loop();
        const auto q = PAN_quads(GLR_stop());
        pan_acting = 1;
        ASSERT_GE(q.size(), 3u) << t;
        // These quads are in window units, not offsets from the slot, so the rose's centre must
        // lie at 300 + 50 = 350.
        EXPECT_NEAR((q[0].x1 + q[0].x2) * 0.5f, X0 + 50.0f, 0.01f) << "the rose about the slot " << t;
    }
    veh[0].ins_type[4] = 478;
    mnw.win_x = X0, mnw.win_y = Y0;
    // The type is -1 because the loop takes it from the vehicle's slot. The click is 4 right of
    // and above that slot's centre, on the upper-right half, so the bug goes from 20 to 21.
    acting(-1, click_at(50 + 4, 20 + 4), [] { OLD_ins_loop(); });
    EXPECT_FLOAT_EQ(nav.hdg_hold_mag, 21.0f) << "the bug knob at its slot";
}
