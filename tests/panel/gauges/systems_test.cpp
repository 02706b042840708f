// The flight and systems gauges on fixture flights: the stormscope's range, bearing,
// expiry and ring; the radio altimeter's law, latches, lamp, call-out and bug knob; the
// variometer's reading and tones; the indexer's lamps and the small readouts.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "io/sound.h"
#include "panel/gauges/dial_laws.h"
#include "panel/gauges/flight_gauges.h"
#include "panel/gauges/panel_pass.h"
#include "panel/gauges/panel_prims.h"
#include "panel/gauges/vario_energy.h"
#include "shell/HL_TYPES.h"
#include "shell/gl_state.h"
#include "tests/panel/gauges/instrument_draws.h"
#include "tests/panel/gauges/panel_fixture.h"
#include "tests/panel/gauges/readout_calls.h"

namespace {

// The instrument index under which SetUp sizes the textures and draw() looks for overlays; the two
// must agree or nothing is found.
constexpr int SLOT = 11;

struct sound_rec {
    std::string call;
    int snd;
};
std::vector<sound_rec> sounds;
// Keeps starts and stops and drops other requests, so `sounds.empty()` means that no tone was
// started or stopped. Pitch and volume are read from `readouts` instead.
void record_sound(const sound_request_struct& r)
{
    const std::string c = r.call;
    if (c == "SOUND_play_buffer" || c == "SOUND_stop_buffer") sounds.push_back({c, r.snd});
}
// Adds 1 for a record that matches both name and sound. The list is emptied in SetUp and not
// between steps, so the totals run on through a test: a second start is expected as 2.
int count(const char* call, int snd)
{
    int n = 0;
    for (const sound_rec& s : sounds) n += s.call == call && s.snd == snd;
    return n;
}

// Runs one gauge at a time at slot 11, scale 1, centred on window point (500, 400). Tests change
// the globals, step the gauge's state with act() or mouse(), then look at it with draw(), which
// must leave that state alone.
class Systems : public Panel {
protected:
    void SetUp() override
    {
        Panel::SetUp();
        ins_index = SLOT;
        ins_size = 1.0f;
        mnw.win_x = 500.0f;
        mnw.win_y = 400.0f;
        for (int L = 1; L <= 4; L++) PAN_tex_size(PAN_layer_tex(L, SLOT), 128, 128, 128, 128);
        // The gauges keep latches, strikes and energy between calls, so a test would otherwise
        // inherit them from the one before.
        FG_reset();
        VARIO_reseed();
        sounds.clear();
        SOUND_set_recorder(record_sound);
        // Replaces the whole flight record, so the power and voltage settings have to follow it.
        flt[0] = flt_struct{};
        set.battery = 1;
        set.avionics = 1;
        set.tot_ener_audio = 1;
        flt[0].ENGN_bat_volt[0] = 1.0f;
        // VariometerNeedleLaw turns this custom scale on and does not turn it off again.
        veh[0].cus_rnd_use[23] = 0;
        nav.radalt_bug_ft = 0;
        mnw.totl_time = 1000.0f;
        mnw.puff2 = 0;
        // A stop time of 0 lies behind the clock's 1000, so no strike is in progress until
        // strike_at sets a later one.
        atm.strike_stop_time = 0;
    }
    void TearDown() override
    {
        readouts_on = false;
        // Removed before VARIO_reseed, which can stop a sounding tone and would otherwise add a
        // record after the test.
        SOUND_set_recorder(nullptr);
        mnw.win_x = mnw.win_y = 0.0f;
        FG_reset();
        VARIO_reseed();
        Panel::TearDown();
    }
    // one drawing pass of the gauge; its readouts land in `readouts`
    static std::vector<overlay_rec> draw(int type, void (*fn)())
    {
        ins_type = type;
        PAN_drawing_mode();
        o_tex[0] = -1;
        // Emptied for each pass, so `readouts` describes the latest one and must be read before
        // the next draw() or act().
        readouts.clear();
        readouts_on = true;
        GLR_start();
        fn();
        const std::vector<std::string> calls = GLR_stop();
        readouts_on = false;
        // PAN_drawing_mode changed the pass flags; they go back to an acting pass without a mouse
        // for code that calls a gauge directly.
        pan_acting = 1;
        pan_mouse = 0;
        return INS_overlays(calls, SLOT);
    }
    // one acting pass of the gauge, a new frame of dt
    static void act(int type, void (*fn)(), float dt = 0.05f)
    {
        ins_type = type;
        pan_acting = 1;
        // Both clocks get the same step. pan_dt returns to 0 after the pass, while prd_FM keeps
        // its value.
        pan_dt = mnw.prd_FM = dt;
        // A gauge may step its state once for each frame number, so without this a second act()
        // would count as the same frame.
        pan_frame++;
        readouts.clear();
        readouts_on = true;
        fn();
        readouts_on = false;
        pan_dt = 0;
    }
    // an acting pass with the mouse at (dx, dy): clicked, or held past the repeat delay
    static void mouse(int type, void (*fn)(), float dx, float dy, bool held, float dt = 0.05f)
    {
        // dx and dy are measured from the gauge's centre. A click sets mouse_clicked alone, a hold
        // sets delay_dragging alone, and now_dragging is set for both. The pass goes through
        // act(), so it also advances the frame.
        pan_mouse = 1;
        mnw.mx = mnw.win_x + dx;
        mnw.my = mnw.win_y + dy;
        mnw.mouse_clicked = held ? 0 : 1;
        mnw.now_dragging = 1;
        mnw.delay_dragging = held ? 1 : 0;
        act(type, fn, dt);
        mnw.mouse_clicked = mnw.now_dragging = mnw.delay_dragging = 0;
        // Parked far outside the window so that later passes do not find the pointer over a knob.
        mnw.mx = mnw.my = -10000.0f;
        pan_mouse = 0;
    }
    // A missing overlay fails here and returns NAN, which also fails the caller's comparison
    // without following a null pointer.
    static float angle(const std::vector<overlay_rec>& v, int layer, int frame)
    {
        const overlay_rec* o = INS_find(v, layer, frame);
        EXPECT_TRUE(o && o->rotated) << "layer " << layer << " frame " << frame;
        return o ? o->ang : NAN;
    }
    // Takes feet and stores metres: 1000 ft becomes about 304.8 m.
    static void height_ft(float ft) { flt[0].y_agl_mtr = ft / con.mtrstoft; }
};

// ---- stormscope ----

void strike_at(float x_m, float z_m)
{
    // Sets the horizontal position, x to the east and z to the south. The strike lasts 0.2 s from
    // now, so it stays in progress until a test moves the clock on.
    atm.strike_xyz[0][0][0] = x_m;
    atm.strike_xyz[0][0][2] = z_m;
    atm.strike_stop_time = mnw.totl_time + 0.2f;
}

TEST_F(Systems, StormscopeRangeAndRim)
{
    // The outer limit is strict: 43.9 nm is drawn and 44.0 is not. Since dots snap to whole
    // pixels, 43.9 is expected at y = 44.
    const float NM = con.nmtomtrs;
    const struct {
        float nm;
        bool drawn;
    } cases[] = {{43.9f, true}, {44.0f, false}, {10.0f, true}, {0.0f, true}};
    for (const auto& c : cases) {
        // The clock stands still between cases, so without a reset the dot of the case before
        // would remain and be found again.
        FG_reset();
        strike_at(0, -c.nm * NM);   // dead ahead: north is -z
        act(332, update_stormscope);
        const auto v = draw(332, update_stormscope);
        const overlay_rec* dot = INS_find(v, 1, 0);
        EXPECT_EQ(dot != nullptr, c.drawn) << c.nm;
        if (dot && c.drawn) {
            EXPECT_NEAR(dot->x, 0, 0.01) << c.nm;
            EXPECT_NEAR(dot->y, std::round(c.nm), 0.51) << "one pixel a mile, snapped";
        }
        ASSERT_TRUE(INS_find(v, 3, 0)) << "the cover always";
    }
}

TEST_F(Systems, StormscopeIsHeadingUp)
{
    flt[0].psi = 90;
    // An aircraft away from the origin shows that the offset is taken from its own position and
    // not from the world's zero.
    flt[0].dob_x = 1000;
    strike_at(1000 + 20 * con.nmtomtrs, 0);   // 20 nm east of the aircraft, which heads east
    act(332, update_stormscope);
    auto v = draw(332, update_stormscope);
    ASSERT_TRUE(INS_find(v, 1, 0));
    EXPECT_NEAR(INS_find(v, 1, 0)->x, 0, 0.51);
    EXPECT_NEAR(INS_find(v, 1, 0)->y, 20, 0.51);
    flt[0].psi = 180;   // now the strike lies to the left
    // Drawn again without an acting pass: the stored strike stays put in the world and the picture
    // turns with the heading. Facing south, a strike 20 nm east moves from (0, 20) to (-20, 0).
    v = draw(332, update_stormscope);
    EXPECT_NEAR(INS_find(v, 1, 0)->x, -20, 0.51);
    EXPECT_NEAR(INS_find(v, 1, 0)->y, 0, 0.51);
}

TEST_F(Systems, StormscopeStrikesExpireAfterAMinuteAndRingThirty)
{
    const float t = mnw.totl_time;
    strike_at(0, -5 * con.nmtomtrs);
    act(332, update_stormscope);
    act(332, update_stormscope);   // the same strike, still in progress: stored once
    // Expiry is tested on both sides of the minute: the dot is still there at 59.99 s and gone at
    // exactly 60.
    mnw.totl_time = t + 59.99f;
    auto v = draw(332, update_stormscope);
    EXPECT_TRUE(INS_find(v, 1, 0) && !INS_find(v, 1, 0, 1)) << "one dot up to t + 60";
    mnw.totl_time = t + 60.0f;
    v = draw(332, update_stormscope);
    EXPECT_FALSE(INS_find(v, 1, 0)) << "not at t + 60";

    // 31 strikes: the 31st takes the oldest slot
    for (int k = 0; k < 31; k++) {
        // The strikes lie 1 to 31 nm ahead and the loop takes 31 seconds, so the one-minute expiry
        // removes none of them before the count.
        strike_at(0, -(1.0f + k) * con.nmtomtrs);
        act(332, update_stormscope);
        mnw.totl_time += 1.0f;   // past the strike: the next one begins anew
        // This pass, after the 0.2 s are over, lets the gauge see that the strike has ended.
        act(332, update_stormscope);
    }
    v = draw(332, update_stormscope);
    int dots = 0;
    bool first_seen = false;
    // Layer 1 holds the dots, and one mile is one pixel, so the strike at 1 nm would stand at y =
    // 1. The tolerance of 0.1 keeps its neighbour at 2 from being taken for it.
    for (const overlay_rec& o : v)
        if (o.layer == 1) dots++, first_seen |= std::fabs(o.y - 1) < 0.1f;
    EXPECT_EQ(dots, 30);
    EXPECT_FALSE(first_seen) << "the first of 31 was overwritten";
}

TEST_F(Systems, StormscopeStoresNothingUnpoweredOrWhileDrawing)
{
    set.avionics = 0;
    strike_at(0, -5 * con.nmtomtrs);
    act(332, update_stormscope);
    auto v = draw(332, update_stormscope);
    EXPECT_FALSE(INS_find(v, 1, 0));
    EXPECT_TRUE(INS_find(v, 3, 0)) << "the cover unpowered";
    mnw.totl_time += 1.0f;   // the strike is over before the power returns
    set.avionics = 1;
    act(332, update_stormscope);
    EXPECT_FALSE(INS_find(draw(332, update_stormscope), 1, 0)) << "not stored later either";

    strike_at(0, -5 * con.nmtomtrs);
    draw(332, update_stormscope);   // a drawing pass sees the strike begin: no capture
    EXPECT_FALSE(INS_find(draw(332, update_stormscope), 1, 0));
    // The clock has not moved since strike_at, so the strike is still in progress. The two drawing
    // passes must not have marked it as seen, or this pass would skip it.
    act(332, update_stormscope);
    EXPECT_TRUE(INS_find(draw(332, update_stormscope), 1, 0)) << "the acting pass captures it";
}

// ---- radio altimeter ----

TEST_F(Systems, RadioAltimeterNeedleAndBugFollowTheLaw)
{
    // The dial has two straight parts: 0.33 degrees a foot up to 500 ft, then 74 degrees for each
    // 1,500 ft. So 250 ft gives 82.5, and 2,000 ft gives 165 + 1500 * 74 / 1500 = 239. Height is
    // held at 2,500 ft, which is why 4,000 reads the same.
    const struct {
        float ft, deg;
    } cases[] = {{0, 0}, {250, 82.5f}, {500, 165}, {2000, 239}, {2500, 165 + 2000 * 74.0f / 1500}, {4000, 165 + 2000 * 74.0f / 1500}};
    nav.radalt_bug_ft = 500;
    for (const auto& c : cases) {
        height_ft(c.ft);
        const auto v = draw(334, update_radalt);
        EXPECT_NEAR(angle(v, 2, 0), c.deg, 0.02) << c.ft;
        EXPECT_NEAR(angle(v, 2, 1), 165, 0.01) << "bug";
    }
    set.avionics = 0;
    height_ft(1000);
    EXPECT_EQ(angle(draw(334, update_radalt), 2, 0), 0) << "unpowered reads 0";
    // the bug held to the dial where it is used
    set.avionics = 1;
    // Below the dial and not-a-number both rest at 0 degrees; a value far above it rests at the
    // 2,500 ft angle.
    for (float bug : {-100.0f, 1e6f, NAN}) {
        nav.radalt_bug_ft = bug;
        const float want = std::isnan(bug) || bug < 0 ? 0 : radalt_deg(2500);
        EXPECT_NEAR(angle(draw(334, update_radalt), 2, 1), want, 0.01) << bug;
    }
}

TEST_F(Systems, RadioAltimeterLampAndCallout)
{
    nav.radalt_bug_ft = 200;
    height_ft(3000);
    act(334, update_radalt);   // above 2,500: the latches clear
    FG_reset();
    act(334, update_radalt);
    // the lamp starts latched: it flashes above 2,500 too; clear it, then descend
    mouse(334, update_radalt, -41, 42, false);
    auto lamp_on = [] { return INS_find(draw(334, update_radalt), 1, 0) != nullptr; };
    // A puff2 of 1 is the tick that steps the flash. One frame with it and one without show that
    // the lamp stays dark after the click.
    mnw.puff2 = 1;
    act(334, update_radalt);
    mnw.puff2 = 0;
    EXPECT_FALSE(lamp_on()) << "cleared by the click";

    height_ft(2400);   // through 2,500: flashing with the half-second phase
    // Indexed by the lamp's state, so both entries become true only if the lamp was seen dark and
    // lit.
    bool seen[2] = {false, false};
    for (int k = 0; k < 4; k++) {
        mnw.puff2 = 1;
        act(334, update_radalt);
        mnw.puff2 = 0;
        act(334, update_radalt);
        seen[lamp_on()] = true;
    }
    EXPECT_TRUE(seen[0] && seen[1]) << "flashing";
    mouse(334, update_radalt, -41, 42, false);   // its click stops it
    for (int k = 0; k < 4; k++) {
        mnw.puff2 = 1;
        act(334, update_radalt);
        EXPECT_FALSE(lamp_on());
    }
    mnw.puff2 = 0;
    // 2,400 ft is still above the 200 ft bug, so passing 2,500 lights the lamp without a call-out.
    EXPECT_EQ(count("SOUND_play_buffer", 49), 0);

    height_ft(190);   // through the bug: steady, one call-out
    for (int k = 0; k < 5; k++) {
        // The tick comes on every other frame here, so a lamp that still flashed would be caught
        // dark.
        mnw.puff2 = k & 1;
        act(334, update_radalt);
        EXPECT_TRUE(lamp_on()) << "steady below the bug";
    }
    EXPECT_EQ(count("SOUND_play_buffer", 49), 1);
    // Climbing back over the bug re-arms the call-out; the second descent then brings the count to
    // 2.
    height_ft(250);
    act(334, update_radalt);
    height_ft(150);
    act(334, update_radalt);
    EXPECT_EQ(count("SOUND_play_buffer", 49), 2) << "each time it passes below";
    set.avionics = 0;
    // No acting pass runs after the power goes, so the drawing pass has to test the power itself.
    EXPECT_FALSE(lamp_on()) << "dark unpowered";
}

TEST_F(Systems, RadioAltimeterBugAtZeroNeverCallsOut)
{
    nav.radalt_bug_ft = 0;
    // At -20 ft the aircraft is below a bug of 0, so a plain comparison of height with bug would
    // call out. A bug at zero has to count as switched off.
    for (float ft : {3000.0f, 100.0f, 0.0f, -20.0f}) {
        height_ft(ft);
        act(334, update_radalt);
    }
    EXPECT_EQ(count("SOUND_play_buffer", 49), 0);
    // below_dh stayed clear: a bug raised above the aircraft calls out at once
    nav.radalt_bug_ft = 10;
    act(334, update_radalt);
    EXPECT_EQ(count("SOUND_play_buffer", 49), 1);
}

TEST_F(Systems, RadioAltimeterFlashesOnceAFrameWhateverTheRenders)
{
    // Three dome renders a frame: the lamp changes at the frame's pace, one call-out.
    nav.radalt_bug_ft = 300;
    // 2,000 ft is under 2,500 but above the bug, so the lamp flashes. At 250 ft, from frame 5, it
    // is below the bug and must stay lit.
    height_ft(2000);
    std::vector<int> lit;
    for (int frame = 0; frame < 8; frame++) {
        if (frame == 5) height_ft(250);
        mnw.puff2 = 1;   // every frame a half-second tick
        act(334, update_radalt);
        pan_acting = 1;
        // Called directly, so the frame number stays the same. If this call stepped the flash too,
        // the two steps would cancel and the lamp would show the same state in all the flashing
        // frames.
        update_radalt();   // a second altimeter on the panel: same frame, no second step
        int on = 0;
        for (int r = 0; r < 3; r++) on += INS_find(draw(334, update_radalt), 1, 0) != nullptr;
        EXPECT_TRUE(on == 0 || on == 3) << "the renders of one frame agree";
        lit.push_back(on / 3);
    }
    // The phase starts dark and each tick turns it over, giving 1, 0, 1, 0, 1 for frames 0 to 4.
    // The last three are steady.
    EXPECT_EQ(lit, (std::vector<int>{1, 0, 1, 0, 1, 1, 1, 1}));
    EXPECT_EQ(count("SOUND_play_buffer", 49), 1);
}

TEST_F(Systems, RadioAltimeterBugKnob)
{
    nav.radalt_bug_ft = 400;
    mouse(334, update_radalt, 48, -42, false);   // a click on the upper-right half
    EXPECT_FLOAT_EQ(nav.radalt_bug_ft, 410);
    // The lower-left half of the same knob takes off the 10 ft that a click on the upper-right
    // half adds.
    mouse(334, update_radalt, 38, -52, false);
    EXPECT_FLOAT_EQ(nav.radalt_bug_ft, 400);
    // Five frames of 0.1 s at 100 ft/s add 50 ft to the 400.
    for (int k = 0; k < 5; k++) mouse(334, update_radalt, 48, -42, true, 0.1f);
    EXPECT_NEAR(nav.radalt_bug_ft, 450, 0.01) << "100 ft/s below 500";
    for (int k = 0; k < 5; k++) mouse(334, update_radalt, 48, -42, true, 0.1f);
    EXPECT_NEAR(nav.radalt_bug_ft, 500, 0.01);
    // The rate depends on the value before the step: from 500 a single 0.1 s frame now adds 50 ft.
    mouse(334, update_radalt, 48, -42, true, 0.1f);
    EXPECT_NEAR(nav.radalt_bug_ft, 550, 0.01) << "500 ft/s from 500";
    // Ten seconds at 500 ft/s would add 5,000 ft, so the bug has to be stopped at the top.
    for (int k = 0; k < 100; k++) mouse(334, update_radalt, 48, -42, true, 0.1f);
    EXPECT_FLOAT_EQ(nav.radalt_bug_ft, 2500) << "stops at the top";
    // the linear one's knob, and it acts unpowered
    set.avionics = 0;
    mouse(335, update_radalt, 17, -41, false);
    EXPECT_FLOAT_EQ(nav.radalt_bug_ft, 2500);
    mouse(335, update_radalt, 7, -51, false);
    EXPECT_FLOAT_EQ(nav.radalt_bug_ft, 2490);
    // From -100 a click down would give -110; the result has to be brought back into the dial's
    // range.
    nav.radalt_bug_ft = -100;
    mouse(335, update_radalt, 7, -51, false);
    EXPECT_FLOAT_EQ(nav.radalt_bug_ft, 0) << "held to the dial";
}

TEST_F(Systems, LinearAndDigitalRadioAltimeters)
{
    nav.radalt_bug_ft = 200;
    height_ft(2550);
    auto v = draw(335, update_radalt);
    auto tape = RD_of("plot_solid_tape_vert");
    ASSERT_EQ(tape.size(), 1u);
    // arg[2] is compared with itself, so this line checks the other four numbers; the height is
    // checked with a tolerance on the next.
    EXPECT_EQ(tape[0].arg, (std::vector<double>{-2, 6, tape[0].arg[2], 0, 2}));
    EXPECT_NEAR(tape[0].arg[2], 2550, 0.1) << "full scale 2,600 ft";
    // the bug drum inside its own clip (the tape clips its window too)
    bool clipped = false, open = false;
    // Walks the calls in order. open is true while the latest clip is the bug window's rectangle,
    // and clipped copies it when the drum is drawn. The tape's own clip has another rectangle, so
    // it does not count.
    for (const readout_rec& r : readouts) {
        if (r.fn == "OGL_scissors") open = r.arg == std::vector<double>{-19, -49, 20, 13};
        if (r.fn == "OGL_scissors_end") open = false;
        if (r.fn == "plot_solid_0_10_vert") clipped = open;
    }
    EXPECT_TRUE(clipped);
    auto drum = RD_of("plot_solid_0_10_vert");
    ASSERT_EQ(drum.size(), 1u);
    EXPECT_EQ(drum[0].arg, (std::vector<double>{-8, -42, 200, 3, 1, 2, 0}));
    EXPECT_TRUE(INS_find(v, 2, 0)) << "latched lamp, phase on";   // tog starts 0: dark
    height_ft(5000);
    draw(335, update_radalt);
    // A height of 5,000 ft is held to the top of the tape.
    EXPECT_NEAR(RD_of("plot_solid_tape_vert")[0].arg[2], 2600, 0.01);

    // 336: only the bug above 2,500 ft
    height_ft(2600);
    draw(336, update_radalt);
    auto nums = RD_of("NUM_plot_number");
    ASSERT_EQ(nums.size(), 1u);
    EXPECT_EQ(nums[0].arg, (std::vector<double>{24, 0, 200, 4, 0, 0}));
    height_ft(1234);
    draw(336, update_radalt);
    nums = RD_of("NUM_plot_number");
    // Below 2,500 ft the height is drawn as well, ahead of the bug's number, so nums[0] is now the
    // height.
    ASSERT_EQ(nums.size(), 2u);
    EXPECT_EQ(nums[0].arg[0], -26);
    EXPECT_NEAR(nums[0].arg[2], 1234, 0.01);
    set.avionics = 0;
    draw(336, update_radalt);
    EXPECT_TRUE(readouts.empty()) << "dark unpowered";
}

// ---- total-energy variometer ----

// n acting frames climbing (or sinking) at fpm of energy height, then the drawn needle
float vario_frames(int type, float fpm, int n, float dt = 0.05f)
{
    // The speed is left alone, so the change of energy height comes from dob_y by itself.
    flt_struct& f = flt[0];
    for (int k = 0; k < n; k++) {
        // Feet per minute become metres per second and then metres for this frame: 400 fpm over
        // 0.05 s is about 0.1 m.
        f.dob_y += (double)fpm / con.msctofpm * dt;
        ins_type = type;
        pan_acting = 1;
        pan_dt = mnw.prd_FM = dt;
        pan_frame++;
        readouts.clear();
        readouts_on = true;
        update_totenergy();
        readouts_on = false;
        // Needed after each acting pass, because this is where a tone is stopped when no
        // variometer ran in the frame.
        VARIO_after_acting_pass();
        pan_dt = 0;
    }
    ins_type = type;
    PAN_drawing_mode();
    o_tex[0] = -1;
    // Recording is off during this drawing pass, so `readouts` still holds the last acting frame,
    // which last_ratio reads.
    GLR_start();
    update_totenergy();
    const auto v = INS_overlays(GLR_stop(), SLOT);
    pan_acting = 1;
    pan_mouse = 0;
    const overlay_rec* o = INS_find(v, 2, 0);
    EXPECT_TRUE(INS_find(v, 3, 0)) << "the cover";
    return o ? o->ang : NAN;
}

float last_ratio(int snd)
{
    // Stays NAN when the sound was given no ratio, so the caller's comparison fails. With several
    // calls the last one counts.
    float r = NAN;
    for (const readout_rec& c : RD_of("SOUND_set_frq_vol"))
        if ((int)c.arg[0] == snd) {
            EXPECT_EQ(c.arg[1], c.arg[2]) << "pitch and volume alike";
            r = (float)c.arg[1];
        }
    return r;
}

TEST_F(Systems, VariometerNeedleLaw)
{
    flt[0].dob_y = 1000;
    flt[0].V_msc = 50;
    // A rate needs two energy heights and the first frame has one, so the needle stays at its
    // zero, -90.
    EXPECT_NEAR(vario_frames(337, 0, 1), -90, 0.01) << "no rate on the first frame";
    // The needle turns 0.16 degrees per fpm from -90: 400 fpm gives -90 + 64 = -26. It stops at
    // 800 fpm either way, so 3,000 reads 38 and -3,000 reads -218.
    const struct {
        float fpm, deg;
    } cases[] = {{0, -90}, {400, -26}, {-400, -154}, {800, 38}, {3000, 38}, {-3000, -218}};
    for (const auto& c : cases) EXPECT_NEAR(vario_frames(337, c.fpm, 2), c.deg, 0.2) << c.fpm;
    // the aircraft's own scale
    veh_struct& v = veh[0];
    v.cus_rnd_use[23] = 1;
    // The scale runs from -1000 at -180 degrees to 1000 at 0. 500 fpm lies three quarters along
    // it, at -180 + 0.75 * 180 = -45.
    v.cus_rnd_lo_val[23] = -1000, v.cus_rnd_hi_val[23] = 1000;
    v.cus_rnd_lo_ang[23] = -180, v.cus_rnd_hi_ang[23] = 0;
    EXPECT_NEAR(vario_frames(337, 500, 2), -45, 0.2);
    // With both ends at -1000 the span is zero and cannot be divided by; the expected angle is
    // halfway between -180 and 0.
    v.cus_rnd_hi_val[23] = -1000;
    EXPECT_NEAR(vario_frames(337, 500, 2), -90, 0.01) << "equal ends: the mean angle";
}

TEST_F(Systems, VariometerTones)
{
    flt[0].dob_y = 500;
    flt[0].V_msc = 40;
    vario_frames(337, 2000, 1);
    EXPECT_TRUE(sounds.empty()) << "no tone on the first frame";
    vario_frames(337, 590, 1);
    EXPECT_EQ(count("SOUND_play_buffer", 37), 1);
    EXPECT_NEAR(last_ratio(37), 1.0f, 0.01) << "(590 + 10) / 600";
    vario_frames(337, 2000, 3);
    EXPECT_EQ(count("SOUND_play_buffer", 37), 1) << "started once";
    // The climb law would give (2000 + 10) / 600 = 3.35 here, so this checks the upper limit of 2.
    EXPECT_NEAR(last_ratio(37), 2.0f, 1e-6);

    // the sink: its own tone, rising on 337, falling on 397
    vario_frames(337, -1190, 1);
    EXPECT_EQ(count("SOUND_stop_buffer", 37), 1);
    EXPECT_EQ(count("SOUND_play_buffer", 36), 1);
    // The sink tone uses the size of the rate: (1190 + 10) / 600 = 2.
    EXPECT_NEAR(last_ratio(36), 2.0f, 1e-4);
    vario_frames(397, -1190, 1);
    // The same sink on 397 gives the lowest ratio of this test, while the gentler -300 below gives
    // 0.5.
    EXPECT_NEAR(last_ratio(36), 0.01f, 1e-6);
    vario_frames(397, -300, 1);
    EXPECT_NEAR(last_ratio(36), 0.5f, 0.01);

    // paused: no change of energy, the needle at rest and both tones off
    EXPECT_NEAR(vario_frames(397, 0, 1), -90, 0.01);
    EXPECT_EQ(count("SOUND_stop_buffer", 36), 1);
    // Still one start: going from 337 to 397 changed the pitch of the running tone and did not
    // restart it.
    EXPECT_EQ(count("SOUND_play_buffer", 36), 1);
}

TEST_F(Systems, VariometerAudioSwitchAndScreensStopTheToneNextFrame)
{
    flt[0].dob_y = 500;
    vario_frames(337, 1000, 2);
    ASSERT_EQ(count("SOUND_play_buffer", 37), 1);
    set.tot_ener_audio = 0;
    vario_frames(337, 1000, 1);
    EXPECT_EQ(count("SOUND_stop_buffer", 37), 1);
    vario_frames(337, 5000, 3);
    EXPECT_EQ(count("SOUND_play_buffer", 37), 1) << "silent while off";
    // Switching the audio back on must start the tone afresh, so the count of starts rises to 2.
    set.tot_ener_audio = 1;
    vario_frames(337, 1000, 1);
    EXPECT_EQ(count("SOUND_play_buffer", 37), 2);
    mnw.top_win = 12;   // a screen opens
    vario_frames(337, 1000, 1);
    EXPECT_EQ(count("SOUND_stop_buffer", 37), 2);
    // SetUp above does not set top_win, so the test puts it back itself.
    mnw.top_win = 0;
}

TEST_F(Systems, VariometerToneStopsInAFrameWithoutOne)
{
    flt[0].dob_y = 500;
    vario_frames(337, 1000, 2);
    ASSERT_EQ(count("SOUND_play_buffer", 37), 1);
    // The frame number moves on without a call to update_totenergy, which is how a panel without a
    // variometer looks.
    pan_frame++;   // an acting pass over a panel with no variometer
    VARIO_after_acting_pass();
    EXPECT_EQ(count("SOUND_stop_buffer", 37), 1);
    pan_frame++;
    VARIO_after_acting_pass();
    EXPECT_EQ(count("SOUND_stop_buffer", 37), 1) << "stopped once";
}

TEST_F(Systems, TwoVariometersReadAlikeAndALoadReseeds)
{
    flt[0].dob_y = 500;
    vario_frames(337, 400, 1);
    // One frame of climb at 400 fpm done by hand, since vario_frames runs a single gauge and two
    // are needed in one frame.
    flt[0].dob_y += 400.0 / con.msctofpm * 0.05;
    ins_type = 337;
    pan_dt = mnw.prd_FM = 0.05f;
    pan_frame++;
    update_totenergy();
    ins_type = 397;
    // The first gauge has already taken in this frame's height. Measuring again would find no
    // change and read -90, so the second must reuse the rate.
    update_totenergy();   // the second of the panel, same frame
    pan_dt = 0;
    PAN_drawing_mode();
    GLR_start();
    update_totenergy();
    const float a = INS_find(INS_overlays(GLR_stop(), SLOT), 2, 0)->ang;
    EXPECT_NEAR(a, -26, 0.2) << "the second one does not read 0";
    pan_acting = 1;
    pan_mouse = 0;

    vario_frames(337, 1000, 2);
    ASSERT_EQ(count("SOUND_play_buffer", 37), 1);
    VARIO_reseed();   // another aircraft loads, far higher and faster
    // The reseed stops the tone at once, without waiting for an acting pass.
    EXPECT_EQ(count("SOUND_stop_buffer", 37), 1);
    // Without the reseed, the jump from about 500 m to 9,000 m would read as an enormous climb and
    // sound the tone.
    flt[0].dob_y = 9000;
    flt[0].V_msc = 200;
    EXPECT_NEAR(vario_frames(337, 0, 1), -90, 0.01) << "its first frame reads 0";
    EXPECT_EQ(count("SOUND_play_buffer", 37), 1) << "and sounds nothing";
    EXPECT_NEAR(vario_frames(337, -400, 1), -154, 0.2);
}

TEST_F(Systems, VariometerFrameOfNoLength)
{
    flt[0].dob_y = 500;
    vario_frames(337, 0, 1);
    flt[0].dob_y += 10;
    EXPECT_NEAR(vario_frames(337, 0, 1, 0.0f), -90, 0.01) << "prd_FM 0: no rate, no division";
    // The 10 m gained in the frame of no length must already be part of the stored height. Left
    // over, it would add nearly 2,000 fpm to this one-second frame and push the needle to its
    // stop.
    EXPECT_NEAR(vario_frames(337, 400, 1, 1.0f), -26, 0.2) << "the frame after reads its own rate";
    EXPECT_TRUE(sounds.size() <= 2u);
}

// ---- AOA, G-meters, suction, stall, baro and DME ----

TEST_F(Systems, AngleOfAttackGauges)
{
    flt_struct& f = flt[0];
    f.alpha = 6;
    f.V_msc = 30;
    // The needle turns 6 degrees for each degree of alpha, so 6 gives 90 - 36 = 54.
    EXPECT_NEAR(angle(draw(378, update_AOA), 2, 0), 90 - 36, 0.01);
    f.V_msc = 0.5f;   // fades below 1 m/s
    // The fade goes with the square of the speed: 0.5 m/s leaves a quarter of the 36 degrees, so
    // the needle reads 81. A linear fade would give 72.
    EXPECT_NEAR(angle(draw(378, update_AOA), 2, 0), 90 - 6 * 6 * 0.25f, 0.01);
    f.V_msc = 30;
    f.alpha = 45;
    EXPECT_NEAR(angle(draw(378, update_AOA), 2, 0), 90 - 180, 0.01) << "held to 30 degrees";
    f.alpha = 7;
    draw(89, update_AOA);
    ASSERT_EQ(RD_of("plot_solid_tape_vert").size(), 1u);
    EXPECT_EQ(RD_of("plot_solid_tape_vert")[0].arg, (std::vector<double>{0, 0, 7, 0, 1}));
}

TEST_F(Systems, AngleOfAttackIndexer)
{
    flt_struct& f = flt[0];
    veh[0].Vso_kts = 50;
    veh[0].stall_warn_aoa = 15;   // optimum 9
    f.V_msc = 30;
    f.v_ind_kts = 60;
    // Neighbouring lamps overlap. At 10.5, which is 1.5 above the optimum, slow and on are lit
    // together; at 11.5 slow is alone. Below the optimum, 7.5 lights on and fast, and 6 fast
    // alone.
    const struct {
        float alpha;
        bool slow, on, fast;
    } cases[] = {
        {9, false, true, false},   {10.5f, true, true, false}, {11.5f, true, false, false},
        {7.5f, false, true, true}, {6, false, false, true},    {8.5f, false, true, false},
    };
    for (const auto& c : cases) {
        f.alpha = c.alpha;
        const auto v = draw(437, update_AOA);
        // The three lamps are frames 2, 1 and 0 of layer 2, drawn at 19, 0 and -19 from the
        // centre.
        const overlay_rec *s = INS_find(v, 2, 2), *o = INS_find(v, 2, 1), *fa = INS_find(v, 2, 0);
        EXPECT_EQ(s != nullptr, c.slow) << c.alpha;
        EXPECT_EQ(o != nullptr, c.on) << c.alpha;
        EXPECT_EQ(fa != nullptr, c.fast) << c.alpha;
        if (s) {
            EXPECT_EQ(s->y, 19);
        }
        if (o) {
            EXPECT_EQ(o->y, 0);
        }
        if (fa) {
            EXPECT_EQ(fa->y, -19);
        }
    }
    f.alpha = 9;
    // The cases fit a speed range of 0.2 to 2 times Vso with both ends included: 10 to 100 kt for
    // a Vso of 50. With Vso 0 the range shrinks to 0 alone, so 0 kt shows and 10 does not. A stall
    // angle that is not a number shows nothing.
    const struct {
        float vso, kias, aoa;
        bool shown;
    } gate[] = {{50, 9.9f, 15, false}, {50, 10, 15, true}, {50, 100, 15, true}, {50, 100.5f, 15, false},
                {0, 10, 15, false},    {0, 0, 15, true},    {50, 60, NAN, false}};
    for (const auto& g : gate) {
        veh[0].Vso_kts = g.vso;
        veh[0].stall_warn_aoa = g.aoa;
        f.v_ind_kts = g.kias;
        EXPECT_EQ(!draw(437, update_AOA).empty(), g.shown) << g.vso << " " << g.kias << " " << g.aoa;
    }
}

TEST_F(Systems, SmallNeedlesLampsAndWindows)
{
    flt_struct& f = flt[0];
    f.g_nrml = 2;
    // The needle turns 17 degrees per g from -90, so 2 g gives -56.
    EXPECT_NEAR(angle(draw(329, update_Gmeter), 2, 0), -56, 0.01);
    f.g_nrml = 0;
    EXPECT_NEAR(angle(draw(329, update_Gmeter), 2, 0), -90, 0.01);
    f.g_nrml = -1.5f;
    draw(330, update_Gmeter);
    ASSERT_EQ(RD_of("plot_solid_tape_vert").size(), 1u);
    EXPECT_EQ(RD_of("plot_solid_tape_vert")[0].arg, (std::vector<double>{0, 0, -1.5, 0, 1}));

    f.vacuum = 0.8f;
    EXPECT_NEAR(angle(draw(338, update_suction), 2, 0), 0, 0.01);
    f.vacuum = NAN;
    // A reading that is not a number must still give a definite angle, here -180.
    EXPECT_NEAR(angle(draw(338, update_suction), 2, 0), -180, 0.01);

    f.stall_warning = 1;
    auto v = draw(339, update_stall);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].layer, 1);
    // stall_warning is still 1, so the missing power alone has to put the lamp out.
    set.battery = 0;
    EXPECT_TRUE(draw(339, update_stall).empty()) << "no bus, no lamp";
    set.battery = 1;
    f.stall_warning = 0;
    EXPECT_TRUE(draw(339, update_stall).empty());

    nav.baro_setting_HG = 29.92f;
    con.metric_press = 0;
    draw(141, update_baro_pressdig);
    ASSERT_EQ(RD_of("NUM_plot_number").size(), 1u);
    auto n = RD_of("NUM_plot_number")[0];
    // The window shows hundredths of an inch as a whole number, 29.92 as 2992. The cast drops any
    // fraction left by the float arithmetic.
    EXPECT_EQ((int)n.arg[2], 2992);
    EXPECT_EQ(n.arg[0], -10);
    EXPECT_EQ(n.arg[1], -1);
    EXPECT_EQ(n.arg[3], 4);
    con.metric_press = 1;
    draw(141, update_baro_pressdig);
    EXPECT_EQ((int)RD_of("NUM_plot_number")[0].arg[2], 1013) << "the standard sea-level pressure, 1013.2 mbar";
    con.metric_press = 0;
    set.battery = 0;
    draw(141, update_baro_pressdig);
    EXPECT_TRUE(readouts.empty());
    set.battery = 1;

    nav.dme_dist_nm[0] = 12.3f;
    nav.dme_dist_nm[1] = 45.6f;
    // Types 546 and 548 show the first distance, 547 and 549 the second. The drum types are given
    // tenths of a mile, so 12.3 arrives as 123 and the last drum carries the tenths.
    const struct {
        int type;
        const char* fn;
        std::vector<double> args;
    } dme[] = {
        {546, "NUM_plot_number", {-13, 0, 12.3f, 4, 1, 0}},
        {547, "NUM_plot_number", {-13, 0, 45.6f, 4, 1, 0}},
        {548, "plot_solid_0_10_vert", {0, 0, 12.3f * 10, 4, 0, 1, 0}},
        {549, "plot_solid_0_10_vert", {0, 0, 45.6f * 10, 4, 0, 1, 0}},
    };
    set.avionics = set.battery = 0;   // no power test
    for (const auto& d : dme) {
        draw(d.type, update_dme_dig_disp);
        // Exactly one recorded call is allowed, so a gauge that drew both distances would fail
        // here.
        ASSERT_EQ(readouts.size(), 1u) << d.type;
        EXPECT_EQ(readouts[0].fn, d.fn);
        ASSERT_EQ(readouts[0].arg.size(), d.args.size());
        for (size_t k = 0; k < d.args.size(); k++) EXPECT_NEAR(readouts[0].arg[k], d.args[k], 1e-3) << d.type;
    }
}

}  // namespace
