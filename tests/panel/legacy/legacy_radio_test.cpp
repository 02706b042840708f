// The legacy VOR heads and ADF/RMI indicators as drawn and worked: cards, flags, deviation
// needles and bearing needles read back from the GL calls by their sheet cells, the DME
// windows by their glyphs, the bearings' lag over frames of acting passes, the slaving,
// the VOR/ADF switches and the course knob under a scripted mouse, and bad values.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "panel/gauges/panel_pass.h"
#include "panel/legacy/legacy.h"
#include "panel/legacy/sheet_parts.h"
#include "shell/HL_TYPES.h"
#include "shell/gl_state.h"
#include "tests/panel/gauges/panel_fixture.h"
#include "tests/panel/legacy/legacy_seen.h"
#include "tests/panel/legacy/legacy_slot.h"

namespace {

// Besides serving as bad input, it marks "no needle" in the form table and is what needle()
// returns when it can't pick one; EXPECT_NEAR fails on a NaN, so a missing needle can't pass as a
// right angle.
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
// The slot origin used by each pass; LEGACY_seen subtracts it, so part positions below are offsets
// from the slot, not screen positions.
constexpr float X0 = 300.0f, Y0 = 200.0f;

struct handle_seen {
    int state;
    float x, y;   // centre from the slot origin, less the entry's shift
};

// Brings a difference of angles into -180 to 180, so that 10 - 350 = -340 becomes 20 and bearings
// on either side of north compare as near.
float wrap180(float a) { return std::remainder(a, 360.0f); }

// where a needle of `kind` pivots: along its tail-to-tip axis by its pivot share
void pivot_of(const part_seen& p, int kind, float* x, float* y)
{
    // Corners 0 and 3 are the tail end and 1 and 2 the tip end, the same order part_seen::angle()
    // relies on; averaging each pair gives the axis ends whatever way the needle is turned.
    const float tx = (p.x[0] + p.x[3]) * 0.5f, ty = (p.y[0] + p.y[3]) * 0.5f;
    const float ux = (p.x[1] + p.x[2]) * 0.5f, uy = (p.y[1] + p.y[2]) * 0.5f;
    const float k = OLD_needles[kind].pivot;
    *x = tx + (ux - tx) * k;
    *y = ty + (uy - ty) * k;
}

// Sets up quiet radios and one slot, then offers two ways to run an indicator: drawn() and its
// wrappers record a drawing pass, fly() runs acting passes that move the bearings. A test normally
// flies first and then reads the needles from a drawing.
class Radio : public Panel {
protected:
    void SetUp() override
    {
        Panel::SetUp();
        LEGACY_slot_at(8, 131, X0, Y0);
        for (int r = 0; r < 6; r++) {
            nav.OBS_mag[r] = nav.hdef_dot[r] = nav.vdef_dot[r] = nav.rel_bearing[r] = nav.card_psi_mag[r] = 0.0f;
            nav.ntf[r] = nav.type[r] = nav.has_dme[r] = 0;
            nav.dme_dist_nm[r] = 0.0f;
        }
        nav.RMIsel = nav.RMI_L_adf = nav.RMI_R_adf = 0;
        veh[0].num_engines = 2;
        // Inverter e has its failure entry at 122 + e; zero leaves it unfailed, and the slaving
        // test writes 6 there to fail one.
        for (int e = 0; e < 8; e++) set.inverter[e] = 0, flt[0].fail_stat[122 + e] = 0;
        flt[0].psi_ind_mag[1] = 0.0f;
        msc.show_hotspots = 0;
    }
    void TearDown() override
    {
        // These are globals that outlive a test, and several tests leave the size at 2, so they
        // are put back before the next one.
        ins_size = 1.0f;
        mnw.win_x = mnw.win_y = 0.0f;
        Panel::TearDown();
    }
    // Sets the slot and drawing mode before the recorder starts, so the record holds only what
    // `call` issues, then returns pan_acting to 1 for whatever acting pass comes next.
    template <class F> static frame_seen drawn(int type, F call)
    {
        ins_type = type;
        mnw.win_x = X0;
        mnw.win_y = Y0;
        PAN_drawing_mode();
        o_tex[0] = -1;
        GLR_start();
        call();
        const frame_seen f = LEGACY_seen(GLR_stop(), X0, Y0);
        pan_acting = 1;
        return f;
    }
    static frame_seen vor(int type)
    {
        // The comparison is passed as the radio number: 1 for types 132, 481 and 483, 0 for the
        // other heads.
        return drawn(type, [type] { OLD_update_VOR_GS(type == 132 || type == 481 || type == 483); });
    }
    static frame_seen rmi(int type) { return drawn(type, [] { OLD_update_RMI_ADF(); }); }
    // frames of acting passes, each calling the indicator in every slot of `types`
    static void fly(int frames, std::vector<int> types, const legacy_mouse& m = {}, int renders = 0)
    {
        // A frame is one acting pass however many types it visits. The rates checked below work
        // out at 50 frames a second, so 600 frames are 12 s.
        for (int n = 0; n < frames; n++) {
            LEGACY_act(X0, Y0, m, [&] {
                for (int t : types) {
                    ins_type = t;
                    OLD_update_RMI_ADF();
                }
            });
            // Extra drawing passes after the acting one, for showing that rendering doesn't move a
            // bearing.
            for (int r = 0; r < renders; r++)
                for (int t : types) rmi(t);
        }
    }
    // the handle pictures of `type` drawn, by state
    static std::vector<handle_seen> handles(int type, const frame_seen& f)
    {
        // A picture is known by its first corner's texel, which is the table's centre less the
        // half sizes. The result keeps drawing order, and a quad that fits several states counts
        // once, as the lowest.
        std::vector<handle_seen> out;
        for (const part_seen& p : f.parts)
            for (int st = 0; st < 8; st++) {
                old_handle_struct h;
                // States the type has no picture for are skipped before h is read, as it is not
                // initialised here.
                if (!OLD_handle(type, st, &h)) continue;
                if (std::fabs(p.s - (h.s - h.ds)) < 0.05f && std::fabs(p.t - (h.t - h.dt)) < 0.05f) {
                    out.push_back({st, p.cx(), p.cy() - h.shift});
                    break;
                }
            }
        return out;
    }
    static std::set<int> states(int type, const frame_seen& f)
    {
        // A set, so drawing order and repeats are lost; tests that care about position or order
        // use handles() instead.
        std::set<int> out;
        for (const handle_seen& h : handles(type, f)) out.insert(h.state);
        return out;
    }
    // the bearing the one needle of `kind` shows
    static float needle(const frame_seen& f, int kind)
    {
        const auto n = f.needles(kind);
        // None or more than one needle of the kind gives NaN, which fails the caller's comparison.
        return n.size() == 1 ? n[0].angle() : NaN;
    }
};

}  // namespace

// ---- VOR heads ----

TEST_F(Radio, TheVorFlagsShowWhatTheRadioReceives)
{
    struct flag_case {
        int type, ntf, nav_type;
        std::set<int> shown;   // 0 FROM, 1 TO, 2 and 3 OFF of NAV 1 and 2, 4 glide slope
    };
    // For example {480, 1, 3} shows TO, and the glide slope flag as well because type 3 brings
    // none; with type 4 flag 4 goes away. An ntf of 0 gives OFF, which is picture 2 on the first
    // radio and 3 on the second.
    const flag_case cases[] = {
        {131, 0, 0, {2, 4}}, {132, 0, 0, {3, 4}}, {480, 1, 3, {1, 4}}, {482, 2, 3, {0, 4}},
        {131, 1, 4, {1}},    {483, 2, 4, {0}},    {481, 0, 4, {3}},
    };
    for (const flag_case& k : cases) {
        const int w = k.type == 132 || k.type == 481 || k.type == 483;
        nav.ntf[w] = k.ntf;
        nav.type[w] = k.nav_type;
        // The other radio is set to TO with a glide slope, so a head that read the wrong radio
        // would show {1} where most cases expect something else.
        nav.ntf[1 - w] = 1;
        nav.type[1 - w] = 4;
        EXPECT_EQ(states(k.type, vor(k.type)), k.shown) << k.type << " ntf " << k.ntf << " type " << k.nav_type;
    }
    // where each flag sits, at size 2
    ins_size = 2.0f;
    const struct {
        int ntf;
        float x, y;
    } at[] = {{2, 44, -20}, {1, 44, 20}, {0, 18, 42}};
    for (const auto& a : at) {
        nav.ntf[0] = a.ntf;
        // Type 4 keeps the glide slope flag out of the picture, leaving the flag under test as the
        // only handle.
        nav.type[0] = 4;
        const auto h = handles(131, vor(131));
        ASSERT_EQ(h.size(), 1u) << a.ntf;
        EXPECT_NEAR(h[0].x, a.x, 0.01f);
        EXPECT_NEAR(h[0].y, a.y, 0.01f);
    }
    // With ntf still 0 the OFF flag is drawn first and the glide slope flag second, hence h[1].
    nav.type[0] = 0;
    const auto h = handles(131, vor(131));
    ASSERT_EQ(h.size(), 2u);
    EXPECT_NEAR(h[1].x, -36, 0.01f);
    EXPECT_NEAR(h[1].y, 16, 0.01f);
}

// On 131, 132 and 480 the needles slide 10.2 units a dot: 1.5 dots put the lateral needle at x =
// 15.3, and -2 vertical dots put the other at y = 20.4. On 482 and 483 they swing 18 degrees a dot
// about fixed pivots: 180 - 1.5 * 18 = 153 and 90 - 2 * 18 = 54. A NaN deviation reads as centred.
TEST_F(Radio, DeviationNeedlesSlideOrSwingByTheDots)
{
    struct dev_case {
        int type;
        float h, v;
        float lat_x, lat_y, lat_angle, ver_x, ver_y, ver_angle;   // pivots in units, angles
    };
    const dev_case cases[] = {
        {131, 1.5f, -2, 15.3f, -34, 0, -34, 20.4f, 90},  {132, -2.5f, 1, -25.5f, -34, 0, -34, -10.2f, 90},
        {480, 0, 0, 0, -34, 0, -34, 0, 90},              {482, 1.5f, -2, 0, 34, 153, -34, 0, 54},
        {483, -2, 2.5f, 0, 34, 216, -34, 0, 135},        {131, NaN, NaN, 0, -34, 0, -34, 0, 90},
    };
    ins_size = 2.0f;
    for (const dev_case& k : cases) {
        // Only the second-radio types in this table are named; adding 481 to the cases would need
        // it here too.
        const int w = k.type == 132 || k.type == 483;
        nav.hdef_dot[w] = k.h;
        nav.vdef_dot[w] = k.v;
        // Both needles are of kind 48, so only drawing order tells them apart: lateral first,
        // vertical second.
        const auto n = vor(k.type).needles(48);
        ASSERT_EQ(n.size(), 2u) << k.type;
        float x, y;
        pivot_of(n[0], 48, &x, &y);
        EXPECT_NEAR(x, k.lat_x * 2, 0.01f) << k.type << " lateral";
        EXPECT_NEAR(y, k.lat_y * 2, 0.01f) << k.type;
        // angle() comes from atan2 and stays within 180 either way, so an expected 216 is read
        // back as -144 and must be wrapped. Angles don't scale with the size, unlike the pivots.
        EXPECT_NEAR(wrap180(n[0].angle() - k.lat_angle), 0, 0.01f) << k.type;
        pivot_of(n[1], 48, &x, &y);
        EXPECT_NEAR(x, k.ver_x * 2, 0.01f) << k.type << " vertical";
        EXPECT_NEAR(y, k.ver_y * 2, 0.01f) << k.type;
        EXPECT_NEAR(wrap180(n[1].angle() - k.ver_angle), 0, 0.01f) << k.type;
    }
}

TEST_F(Radio, TheCourseCardShowsTheCourseAndItsKnobStepsIt)
{
    nav.OBS_mag[0] = 30.0f;
    nav.OBS_mag[1] = 200.0f;
    for (int type : {131, 482, 132}) {
        // The card is the first quad drawn, under everything else.
        const part_seen card = vor(type).parts.at(0);
        // The card's left edge points straight up at course 0 and turns against the course: at 30
        // it reads -30, so edge plus course comes to 0.
        const float left_edge = (float)(std::atan2(card.x[1] - card.x[0], card.y[1] - card.y[0]) * 180 / M_PI);
        EXPECT_NEAR(wrap180(left_edge + (type == 132 ? 200 : 30)), 0, 0.01f) << type;
    }
    // a lost course leaves the card
    vor(131);
    // The draw just before fixes the card at 30; both bad values, one after the other, must still
    // show that angle.
    for (float bad : {NaN, std::numeric_limits<float>::infinity()}) {
        nav.OBS_mag[0] = bad;
        const part_seen held = vor(131).parts.at(0);
        const float edge = (float)(std::atan2(held.x[1] - held.x[0], held.y[1] - held.y[0]) * 180 / M_PI);
        EXPECT_NEAR(wrap180(edge + 30), 0, 0.01f) << bad;
    }
    // the knob 47 units left and 55 below the centre, on the radio's own course
    struct knob_case {
        int type;
        int radio;
        float want;
    };
    // Types 480 and 481 expect 10 because a click at this place does nothing on them.
    const knob_case knobs[] = {{131, 0, 11}, {482, 0, 11}, {132, 1, 11}, {483, 1, 11}, {480, 0, 10}, {481, 1, 10}};
    for (const knob_case& k : knobs) {
        nav.OBS_mag[0] = nav.OBS_mag[1] = 10.0f;
        ins_type = k.type;
        // The click is 4 units right of and above the knob's centre, which raises the course by
        // one.
        LEGACY_act(X0, Y0, {-47 + 4, -55 + 4, 1, 0}, [&] { OLD_update_VOR_GS(k.radio); });
        EXPECT_FLOAT_EQ(nav.OBS_mag[k.radio], k.want) << k.type;
        EXPECT_FLOAT_EQ(nav.OBS_mag[1 - k.radio], 10.0f) << k.type;
        if (k.want == 11) {
            // Working the knob leaves ins_type and win_x changed to the knob's own, so code that
            // goes on to use the slot has to set them again, as drawn() does.
            EXPECT_EQ(ins_type, k.radio == 0 ? 42 : 43) << "the loop restores the slot";
            EXPECT_EQ(mnw.win_x, X0 - 47);
        }
    }
}

// ---- ADF and RMI ----

TEST_F(Radio, ABearingNeedleLagsTheShortWayAtMost45DegreesASecond)
{
    nav.rel_bearing[2] = 350.0f;
    // 600 frames settle from any start: at worst 180 degrees off, 150 frames at 0.9 degrees bring
    // it to 45, and 450 more at 2% a frame leave about 0.005, inside the 0.01 allowed.
    fly(600, {133});
    EXPECT_NEAR(wrap180(needle(rmi(133), 16) - 350), 0, 0.01f);
    nav.rel_bearing[2] = 10.0f;
    for (int n = 0; n < 10; n++) {
        fly(5, {133});
        const float a = wrap180(needle(rmi(133), 16));
        // From 350 to 10 the short way stays within 10 degrees of north; the long way would pass
        // through 180 and fail here.
        EXPECT_TRUE(a > -10.01f && a < 10.01f) << "through north: " << a;
    }
    fly(600, {133});
    nav.rel_bearing[2] = 100.0f;
    fly(50, {133});
    // The needle starts 90 degrees off. While the gap is over 45 the rate limit holds it to 0.9
    // degrees a frame, so 50 frames take it from 10 to 55.
    EXPECT_NEAR(needle(rmi(133), 16), 55.0f, 1.0f) << "45 degrees in the first second";
    fly(50, {133});
    // From there the remaining 45 degrees shrink by 2% a frame: 45 * 0.98^50 is about 16.4, so the
    // needle reads about 83.6.
    EXPECT_NEAR(needle(rmi(133), 16), 100.0f - 45.0f * std::pow(0.98f, 50.0f), 0.5f) << "then the 1-s lag";
}

TEST_F(Radio, VorNeedlesFreezeWithoutAVor)
{
    nav.type[0] = 3;
    nav.rel_bearing[0] = 40.0f;
    fly(600, {154});
    EXPECT_NEAR(needle(rmi(154), 16), 40.0f, 0.01f);
    // Only type 3 moved the needle above; with each of these the bearing jumps to 120 but the
    // needle must stay at 40.
    for (int t : {0, 2, 4, 12}) {
        nav.type[0] = t;
        nav.rel_bearing[0] = 120.0f;
        fly(50, {154});
        EXPECT_NEAR(needle(rmi(154), 16), 40.0f, 0.01f) << "station type " << t;
    }
    // an ADF needle follows whatever it receives
    nav.RMI_L_adf = 1;
    // The left switch now takes entry 2 in place of entry 0, and a type of 0, which froze the VOR
    // needle, doesn't stop it.
    nav.type[2] = 0;
    nav.rel_bearing[2] = 70.0f;
    fly(600, {154});
    EXPECT_NEAR(needle(rmi(154), 16), 70.0f, 0.01f);
}

TEST_F(Radio, EachFormShowsTheNeedlesItsTypeAndSelectorsChoose)
{
    // Each source gets its own bearing, 10 to 50, so the angle read back names the entry a needle
    // took.
    for (int r = 0; r < 5; r++) nav.rel_bearing[r] = 10.0f * (r + 1), nav.type[r] = 3;
    fly(800, {151, 154, 148});   // NAV 1, NAV 2, ADF 1, ADF 2
    // A bearing moves only when an indicator showing it is worked, so the GPS entry needs its own
    // run with the selector at 2.
    nav.RMIsel = 2;
    fly(800, {151});             // GPS
    struct form_case {
        int type, sel, left_adf, right_adf;
        float kind16, kind17;   // the bearings shown, NaN none
    };
    // Selectors out of range, 3 and -1, fall back to the first radio's 10. On 155 the left switch
    // at ADF swaps 10 for 30, and on 156 the right one swaps 20 for 40.
    const form_case cases[] = {
        {133, 0, 0, 0, 30, NaN},  {136, 0, 0, 0, NaN, 40}, {139, 0, 0, 0, 30, 40},  {143, 0, 0, 0, 30, NaN},
        {146, 0, 0, 0, NaN, 40},  {150, 0, 0, 0, 30, 40},  {151, 0, 0, 0, 10, NaN}, {152, 1, 0, 0, 20, NaN},
        {153, 2, 0, 0, 50, NaN},  {151, 3, 0, 0, 10, NaN}, {151, -1, 0, 0, 10, NaN}, {154, 0, 0, 0, 10, 20},
        {155, 0, 1, 0, 30, 20},   {156, 0, 0, 1, 10, 40},  {134, 0, 0, 0, NaN, NaN}, {141, 0, 0, 0, NaN, NaN},
    };
    for (const form_case& k : cases) {
        nav.RMIsel = k.sel;
        nav.RMI_L_adf = k.left_adf;
        nav.RMI_R_adf = k.right_adf;
        const frame_seen f = rmi(k.type);
        for (int kind : {16, 17}) {
            const float want = kind == 16 ? k.kind16 : k.kind17;
            if (std::isnan(want)) EXPECT_TRUE(f.needles(kind).empty()) << k.type << " kind " << kind;
            else EXPECT_NEAR(needle(f, kind), want, 0.01f) << k.type << " sel " << k.sel << " kind " << kind;
        }
        if (k.type == 134 || k.type == 141) {
            EXPECT_EQ(f.parts.size(), 1u) << "the card alone";
        }
    }
}

TEST_F(Radio, TheCardIsSlavedOnlyWhileAnInverterWorks)
{
    struct slave_case {
        int engines, inverter, failed;   // the inverter switched on, the one failed (-1 none)
        int type;
        float card;
    };
    // An inverter counts only if it is on, unfailed and numbered below the engine count: number 3
    // does nothing with two engines, while number 7 works with eight. Types 133 and 134 keep their
    // card at 20 even with a working inverter.
    const slave_case cases[] = {
        {2, 0, -1, 142, 100}, {2, -1, -1, 142, 20}, {0, 0, -1, 142, 20}, {2, 1, 1, 142, 20},
        {2, 3, -1, 142, 20},  {8, 7, -1, 156, 100}, {2, 0, -1, 133, 20}, {2, 0, -1, 134, 20},
    };
    flt[0].psi_ind_mag[1] = 100.0f;
    for (const slave_case& k : cases) {
        veh[0].num_engines = k.engines;
        for (int e = 0; e < 8; e++) set.inverter[e] = e == k.inverter, flt[0].fail_stat[122 + e] = e == k.failed ? 6 : 0;
        for (float& c : nav.card_psi_mag) c = 20.0f;
        rmi(k.type);
        EXPECT_EQ(nav.card_psi_mag[0], 20.0f) << "a drawing pass slaves nothing";
        fly(1, {k.type});
        // Type 133 turns its card by entry 2, the others here by entry 0. All entries start at 20,
        // so an unslaved card is told from one that jumped to the heading of 100.
        const int entry = k.type == 133 ? 2 : 0;
        EXPECT_EQ(nav.card_psi_mag[entry], k.card) << k.type << " engines " << k.engines << " inverter " << k.inverter;
        const part_seen card = rmi(k.type).parts.at(0);
        const float left_edge = (float)(std::atan2(card.x[1] - card.x[0], card.y[1] - card.y[0]) * 180 / M_PI);
        EXPECT_NEAR(wrap180(left_edge + k.card), 0, 0.01f) << k.type;
    }
    // a lost heading or card leaves the card where it stood
    veh[0].num_engines = 2;
    set.inverter[0] = 1;
    flt[0].fail_stat[122] = 0;
    flt[0].psi_ind_mag[1] = NaN;
    nav.card_psi_mag[0] = 20.0f;
    fly(1, {142});
    EXPECT_EQ(nav.card_psi_mag[0], 20.0f);
    const part_seen good = rmi(142).parts.at(0);
    for (float bad : {NaN, 1e30f}) {
        nav.card_psi_mag[0] = bad;
        const part_seen c = rmi(134).parts.at(0);
        EXPECT_TRUE(std::isfinite(c.x[0] + c.y[0] + c.x[2] + c.y[2])) << bad;
        // A NaN card must look exactly like the one drawn at 20; for 1e30 only finite corners are
        // asked.
        if (std::isnan(bad)) {
            EXPECT_EQ(c.x[1] - c.x[0], good.x[1] - good.x[0]);
        }
    }
}

TEST_F(Radio, TheVorAdfSwitchesFlipAfterThisFramesNeedles)
{
    nav.type[0] = 3;
    nav.rel_bearing[0] = 0.0f;
    nav.rel_bearing[2] = 0.0f;
    // 30 s rather than 12, because the stored bearings are compared to 1e-4 below. Each source is
    // settled with the switch showing it, since the other one stands still.
    fly(1500, {154});
    nav.RMI_L_adf = 1;
    fly(1500, {154});
    nav.RMI_L_adf = 0;
    nav.rel_bearing[0] = 90.0f;
    nav.rel_bearing[2] = 180.0f;
    // clicked at the left box: the VOR needle stepped this frame, the switch then went to ADF
    fly(1, {154}, {-55, -58, 1, 0});
    EXPECT_EQ(nav.RMI_L_adf, 1);
    // One frame at the 45-degree limit is 45 * 0.02 = 0.9. Entry 2 is still at 0, which shows the
    // switch flipped only after the needles had stepped; the next frame moves it.
    EXPECT_NEAR(OLD_rmi_bearing(0), 0.9f, 1e-4);
    EXPECT_NEAR(OLD_rmi_bearing(2), 0.0f, 1e-4);
    fly(1, {154});
    EXPECT_NEAR(OLD_rmi_bearing(2), 0.9f, 1e-4);
    EXPECT_EQ(nav.RMI_L_adf, 1) << "a frame without a click flips nothing";
    // the right box, bounds included, and the cursor over it
    mnw.cursor_type = 0;
    fly(1, {154}, {69, -44, 1, 0});
    EXPECT_EQ(nav.RMI_R_adf, 1);
    EXPECT_EQ(mnw.cursor_type, 10);
    fly(1, {154}, {70, -44, 1, 0});
    EXPECT_EQ(nav.RMI_R_adf, 1) << "outside the box";
    fly(1, {154}, {-55, -58, 1, 0});
    EXPECT_EQ(nav.RMI_L_adf, 0);
    // a drawing pass sees no click
    nav.RMI_L_adf = 1;
    nav.RMI_R_adf = 1;
    // the levers drawn for a switch at ADF
    struct lever_case {
        int type, left, right;
        float lx, ly, rx, ry;
    };
    // A lever is drawn only for a switch at ADF, left before right; with the right one back at VOR
    // a single handle remains.
    const lever_case levers[] = {{154, 0, 1, -41, -44, 42, -44}, {155, 2, 3, -48, -50, 54, -50},
                                 {156, 4, 5, -54, -52, 58, -52}};
    for (const lever_case& k : levers) {
        const auto h = handles(k.type, rmi(k.type));
        ASSERT_EQ(h.size(), 2u) << k.type;
        EXPECT_EQ(h[0].state, k.left);
        EXPECT_NEAR(h[0].x, k.lx, 0.01f);
        EXPECT_NEAR(h[0].y, k.ly, 0.01f);
        EXPECT_EQ(h[1].state, k.right);
        EXPECT_NEAR(h[1].x, k.rx, 0.01f);
        EXPECT_NEAR(h[1].y, k.ry, 0.01f);
    }
    nav.RMI_R_adf = 0;
    EXPECT_EQ(handles(155, rmi(155)).size(), 1u);
}

TEST_F(Radio, TheDmeWindowsShowTheSwitchedRadiosDistance)
{
    nav.has_dme[0] = 1;
    nav.dme_dist_nm[0] = 12.34f;
    nav.has_dme[1] = 1;
    // Over the window's range: 123.4 is shown as 99.0, while 12.34 is cut to one decimal.
    nav.dme_dist_nm[1] = 123.4f;
    nav.has_dme[2] = 0;
    nav.has_dme[3] = 1;
    nav.dme_dist_nm[3] = NaN;
    const float y = 62 - 2;
    frame_seen f = rmi(156);
    // The x limits part the two windows, which share a row: -57 to 0 takes the left, from 43 on
    // the right. Digits are looked up in font 114 and the dashes in font 110.
    EXPECT_EQ(f.text(114, y, -57, 0), "12.3");
    EXPECT_EQ(f.text(114, y, 43), "99.0");
    // Both switches at ADF move the windows from entries 0 and 1 to entries 2 and 3.
    nav.RMI_L_adf = 1;
    nav.RMI_R_adf = 1;
    f = rmi(156);
    EXPECT_EQ(f.text(110, y, -57, 0), "---") << "ADF 1 has no DME";
    EXPECT_EQ(f.text(114, y, 43), "00.0") << "a distance lost to NaN reads 0";
    bool green = false;
    for (const std::string& c : f.calls) green |= c.rfind("color3 0.100 1.000 0.100", 0) == 0;
    EXPECT_TRUE(green);
    nav.dme_dist_nm[3] = -1e30f;
    EXPECT_EQ(rmi(156).text(114, y, 43), "00.0");
    // no other form has windows
    for (int type : {154, 155}) EXPECT_EQ(rmi(type).text(114, y) + rmi(type).text(110, y), "") << type;
}

TEST_F(Radio, EachBearingStepsOnceAFrameHoweverManySlotsAndRendersShowIt)
{
    nav.RMIsel = 2;
    nav.rel_bearing[2] = nav.rel_bearing[4] = 0.0f;
    fly(3000, {133, 151});
    nav.rel_bearing[2] = nav.rel_bearing[4] = 90.0f;
    // ADF 1 in one slot; the GPS in two slots with three renders a frame
    for (int n = 0; n < 100; n++) {
        // The GPS is worked twice in each frame and ADF 1 once. If a bearing stepped per slot or
        // per render, the GPS would run ahead and the two would no longer agree.
        fly(1, {133, 151, 151}, {}, n % 2 ? 3 : 1);
    }
    EXPECT_NEAR(wrap180(OLD_rmi_bearing(4) - OLD_rmi_bearing(2)), 0.0f, 1e-5);
    // Two seconds of travel: 45 degrees at the limit, then 50 frames of lag, about 73.6 in all.
    EXPECT_NEAR(OLD_rmi_bearing(2), 90.0f - 45.0f * std::pow(0.98f, 50.0f), 0.5f);
}

TEST_F(Radio, BadBearingsAndSelectorsKeepTheNeedlesFinite)
{
    nav.rel_bearing[2] = 60.0f;
    fly(600, {133});
    nav.rel_bearing[2] = NaN;
    fly(50, {133});
    EXPECT_NEAR(needle(rmi(133), 16), 60.0f, 0.01f) << "a lost bearing leaves the needle";
    nav.rel_bearing[2] = 1e30f;
    fly(50, {133});
    EXPECT_TRUE(std::isfinite(needle(rmi(133), 16)));
    // Whatever the selector holds, one needle must still be drawn; which source it shows is
    // checked in the form table.
    for (int sel : {-1, 3, 1 << 30}) {
        nav.RMIsel = sel;
        EXPECT_EQ(rmi(151).needles(16).size(), 1u) << sel;
    }
}

TEST_F(Radio, TheActingPassDrawsNothing)
{
    nav.has_dme[0] = 1;
    nav.RMI_L_adf = 1;
    for (int type : {131, 482, 133, 151, 156}) {
        ins_type = type;
        mnw.win_x = X0, mnw.win_y = Y0;
        // Set by hand instead of through drawn(), which would switch to a drawing pass; an acting
        // pass must issue no vertices.
        pan_acting = 1;
        GLR_start();
        if (type < 133 || type > 156) OLD_update_VOR_GS(0);
        else OLD_update_RMI_ADF();
        EXPECT_EQ(PAN_count(GLR_stop(), "v2"), 0) << type;
    }
}
