// The legacy GPS units worked by a scripted mouse slot by slot: presses and held steps
// through the acting pass, the readouts heard at the font and part routines in the drawing
// passes, on small airport, navaid and fix lists built here.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "panel/gauges/panel_pass.h"
#include "panel/legacy/legacy.h"
#include "panel/legacy/sheet_parts.h"
#include "panel/radios/gps_select.h"
#include "shell/HL_TYPES.h"
#include "shell/shared_records.h"
#include "shell/text_helpers.h"
#include "tests/graphics2d/gl_record.h"
#include "tests/panel/gauges/panel_fixture.h"
#include "tests/panel/legacy/drawn_calls.h"
#include "tests/panel/legacy/legacy_slot.h"
#include "world/world_lists.h"

namespace {

// Window position of the slot's origin. act() adds its offsets to it, while the expected drawing
// positions in the tests are measured from the origin itself.
constexpr float X0 = 300.0f, Y0 = 200.0f;

// Starts from a zeroed record, so fields not set here read as zero, and snprintf cuts an
// identifier that would overrun the field.
vec_nav_struct navaid(int type, const char* id, const char* name, float lat, float lon)
{
    vec_nav_struct n{};
    n.type = type;
    snprintf(n.nav_id, sizeof n.nav_id, "%s", id);
    n.nav_name = name;
    n.lat = lat, n.lon = lon;
    return n;
}

// Fixture for the GPS, DME and transponder heads. A test presses with act(), lets time pass with
// idle(), then reads either the shared records or the list of recorded drawing calls that draw()
// returns.
class NavAids : public Panel {
protected:
    void SetUp() override
    {
        Panel::SetUp();
        reset();
    }
    // Puts the shared records the tests read or change into one known state: powered, no menu
    // open, airport 0 chosen on the GPS, list mode, both DME sources alive. Expected values
    // further down are worked out from these numbers, so a change here moves them too.
    static void reset()
    {
        LEGACY_slot_at(9, 232, X0, Y0);
        set.avionics = 1;
        set.battery = 1;
        veh[0].num_engines = 1;
        // Enough voltage for the heads to work. The unpowered tests lower it to 0.1, 0.05 or 0.
        flt[0].ENGN_bat_volt[0] = 1.0f;
        flt[0].fail_stat[44] = 0;
        mnw.menu_up = -1;
        mnw.puff1 = 0;
        // A 30 Hz frame. act() and idle() copy this period into pan_dt, so a test changes the
        // frame rate by changing this field.
        mnw.prd_FM = 1.0f / 30.0f;
        vec_apt.clear();
        // Five airports, so the last index is 4 (KSAN). The long names let a test see the readout
        // cut to 19 characters, as in "KRIV International " with its trailing blank.
        for (const char* id : {"KRIV", "KSBD", "KONT", "KLAX", "KSAN"}) {
            vec_apt_struct a{};
            snprintf(a.apt_id, sizeof a.apt_id, "%s", id);
            a.apt_name = std::string(id) + " International Airport Long Name";
            vec_apt.push_back(a);
        }
        // VORs at 1, 3 and 4, NDBs at 0 and 2
        vec_nav = {navaid(2, "RI", "Riverside NDB", 34, -117), navaid(3, "PDZ", "Paradise", 34.1f, -117.2f),
                   navaid(2, "SB", "San Berdoo NDB", 34.2f, -117.3f), navaid(3, "POM", "Pomona", 34.0f, -117.8f),
                   navaid(3, "PDZ", "Far Paradise", 40.0f, -100.0f)};
        vec_fix.clear();
        for (const char* id : {"ALPHA", "BRAVO"}) {
            vec_fix_struct f{};
            snprintf(f.fix_name, sizeof f.fix_name, "%s", id);
            vec_fix.push_back(f);
        }
        // Close to the PDZ at index 1 and far from the one at index 4, which settles which of the
        // two identifiers a lookup should find.
        flt[0].dat_lat = 34.0f, flt[0].dat_lon = -117.1f;
        nav.gps_type = 1;
        nav.gps_use_index = nav.gps_apt_index = 0;
        // The remembered entry of each kind. The VOR one must be 1 because index 0 holds an NDB.
        nav.gps_vor_index = 1, nav.gps_ndb_index = 0, nav.gps_fix_index = 0;
        snprintf(nav.nav_id[4], 6, "KRIV");
        gps_scroll_mode = 0;
        nav.gps_crnt_course_true = 80.0f;
        env.mag_var = -12.0f;
        nav.dme_dist_nm[4] = 12.34f;
        nav.hdef_dot[4] = 0.0f;
        // 100 knots expressed in the record's own unit, so multiplying by the same factor gives
        // 100 again on the readout.
        flt[0].V_msc = 100.0f / con.msctokts;
        nav.Nfreq[0] = 0, nav.Nfreq[5] = 11220;
        nav.DME_mode = 2, nav.DME_01 = 0;
        // Columns are receivers 0 to 5. 0 and 1 are the two selectable sources, 5 is the DME's own
        // receiver, and 4 repeats the distance the GPS shows. The fractions, such as 140.7 knots,
        // reveal how a readout drops them.
        const float dist[6] = {12.34f, 45.6f, 0, 0, 12.34f, 7.25f}, sped[6] = {140.7f, 220, 0, 0, 0, 99}, ete[6] = {5.3f, 12, 0, 0, 0, 4};
        for (int r = 0; r < 6; r++) {
            nav.dme_dist_nm[r] = dist[r], nav.dme_sped[r] = sped[r], nav.dme_time[r] = ete[r];
            nav.has_dme[r] = r == 0 || r == 1 || r == 5;
        }
        nav.transponder = 1200;
        set.tran_mode = 3, set.tran_ID = 0, set.tran_lite = 0, set.tran_alpha = 0.0f;
        set.tran_wink_time = set.tran_wink_dur = 0.0f;
        // Start of the clock for the ident timing: a press at 100 expects its wink at 102.4.
        mnw.totl_time = 100.0f;
        drawn_calls.clear();
        // Recording starts after the list is emptied, so what the setup did leaves no entries
        // behind.
        drawn_listening = true;
    }
    // The lists and the mouse position are globals that outlive the test, so they are emptied here
    // before the base class finishes.
    void TearDown() override
    {
        drawn_listening = false;
        vec_apt.clear();
        vec_nav.clear();
        vec_fix.clear();
        mnw.win_x = mnw.win_y = 0.0f;
        Panel::TearDown();
    }
    // Sends one call to the routine that serves the instrument type: 232 to 234 are GPS units, 235
    // to 238 and 454 DME heads, and the rest transponders. input stands for a key command; the DME
    // routine takes none.
    static void call(int type, int input = 0)
    {
        ins_type = type;
        if (type >= 232 && type <= 234) OLD_update_GPS(input);
        else if ((type >= 235 && type <= 238) || type == 454) OLD_update_DME();
        else OLD_update_xpndr(input);
    }
    // one acting pass with the mouse at (dx, dy) units of the slot: a click, or a press
    // held past the auto-repeat delay for one frame
    static void act(int type, float dx, float dy, bool held = false)
    {
        // The pass must be an acting one with the mouse enabled, and pan_dt must hold a frame's
        // time, or a held press would have no duration to repeat over.
        pan_acting = 1;
        pan_mouse = 1;
        pan_dt = mnw.prd_FM;
        pan_frame++;
        // Offsets are in slot units, so they grow with the scale: at ins_size 2 the button at 64
        // is pressed 128 pixels from the origin.
        mnw.mx = X0 + dx * ins_size;
        mnw.my = Y0 + dy * ins_size;
        // A click sets the clicked flag with the drag flag. A held press has no new click but has
        // the delay flag set, which is what lets a button repeat.
        mnw.mouse_clicked = held ? 0 : 1;
        mnw.now_dragging = 1;
        mnw.delay_dragging = held ? 1 : 0;
        call(type);
        // Releases the button and moves the mouse far off the slot, so that a following idle() or
        // draw() cannot meet the same press again.
        mnw.mouse_clicked = mnw.now_dragging = mnw.delay_dragging = 0;
        mnw.mx = mnw.my = -10000.0f;
        pan_mouse = 0;
        pan_dt = 0;
    }
    // An acting pass with time but no mouse. It runs what a head does by itself, such as the
    // identifier lookup, the ident's end and bringing values into range.
    static void idle(int type)
    {
        pan_acting = 1;
        pan_dt = mnw.prd_FM;
        pan_frame++;
        call(type);
        pan_dt = 0;
    }
    // idle acting passes of the GPS (no pulse of the frame loop) until the destination
    // leaves from, at most 400: their count
    static int passes_until_changed(int from)
    {
        // A result of 400 means the index stayed as it was, since the loop stops at that bound.
        int n = 0;
        for (; n < 400 && nav.gps_use_index == from; n++) idle(232);
        return n;
    }
    static std::vector<drawn_rec> draw(int type)
    {
        // Clears the list after switching to the drawing mode, so the result holds this one pass.
        // The acting mode is put back afterwards because tests go straight on to presses.
        PAN_drawing_mode();
        drawn_calls.clear();
        call(type);
        pan_acting = 1;
        pan_mouse = 0;
        return drawn_calls;
    }
    static std::vector<drawn_rec> only(const std::vector<drawn_rec>& d, const char* fn)
    {
        // Keeps the drawing order, which the DME and digit tests compare. The argument layout
        // depends on the routine: text and numbers have x and y in arg[1] and arg[2], while a
        // handle has them in arg[0] and arg[1] and its part number in arg[2].
        std::vector<drawn_rec> out;
        for (const drawn_rec& r : d)
            if (r.fn == fn) out.push_back(r);
        return out;
    }
    // the text drawn at (x, y) window pixels from the slot origin, "" when none
    static std::string text_at(const std::vector<drawn_rec>& d, float x, float y)
    {
        std::string last;   // the later of two texts in one place is the one seen
        for (const drawn_rec& r : only(d, "string"))
            if (std::fabs(r.arg[1] - x) < 1e-3 && std::fabs(r.arg[2] - y) < 1e-3) last = r.text;
        return last;
    }
    static double number_at(const std::vector<drawn_rec>& d, float x, float y)
    {
        // Takes the first match, unlike text_at. NAN for no match makes a following EXPECT_NEAR
        // fail instead of passing by chance.
        for (const drawn_rec& r : only(d, "number"))
            if (std::fabs(r.arg[1] - x) < 1e-3 && std::fabs(r.arg[2] - y) < 1e-3) return r.arg[3];
        return NAN;
    }
    // Reads at most five characters and stops earlier at a terminator, so an identifier that fills
    // all five places needs none.
    static std::string id() { return std::string(nav.nav_id[4], strnlen(nav.nav_id[4], 5)); }
};

// the 232's buttons
constexpr float APT[2] = {64, 11}, VOR[2] = {64, -4}, NDB[2] = {64, -19}, INT[2] = {64, -34};
// Button centres in slot units from the slot origin. They are arrays so that a case table can hold
// a pointer to the button to press.
constexpr float BACK[2] = {63, 40}, FWD[2] = {63, 20}, LEFT[2] = {53, 30}, RIGHT[2] = {73, 30};

TEST_F(NavAids, GPSShowsTheDestinationsReadoutsWhereItsFaceHasThem)
{
    const auto d = draw(232);
    // texts at the face's origin (-7, -4)
    EXPECT_EQ(text_at(d, -73, 16), "KRIV International ");
    EXPECT_EQ(text_at(d, -73, 6), "KRIV");
    EXPECT_EQ(text_at(d, -72, 14), "_") << "list mode's cursor under the name";
    // 80 degrees true with a variation of -12 gives 68.
    EXPECT_NEAR(number_at(d, -43, 6), 68.0, 1e-3) << "true course plus the variation";
    EXPECT_NEAR(number_at(d, -1, 6), 12.34, 1e-3);
    EXPECT_NEAR(number_at(d, -73, -4), 100.0, 1e-2);
    // Time to go in minutes: 12.34 miles at 100 knots is about 7.4.
    EXPECT_NEAR(number_at(d, -1, -4), 12.34 / 100 * 60, 1e-2);
    EXPECT_EQ(text_at(d, -7, -14), "o") << "centred deviation";
    const auto lit = only(d, "handle");
    ASSERT_EQ(lit.size(), 1u);
    EXPECT_EQ(lit[0].arg[2], 0) << "the airport button lit";
    EXPECT_NEAR(lit[0].arg[0], 64, 1e-3);
    // the bar's dot held to its ends; slow or stopped: distance x 60 minutes
    nav.hdef_dot[4] = 7.0f;
    // At 0.3 knots a plain division would give about 2468 minutes. The readout is expected to show
    // 740.4, the time at one knot.
    flt[0].V_msc = 0.3f / con.msctokts;
    const auto e = draw(232);
    // A deviation of 7 would lie beyond the bar. The dot stops at x 18, which is 25 to the right
    // of its centred place at -7.
    EXPECT_EQ(text_at(e, 18, -14), "o");
    EXPECT_NEAR(number_at(e, -1, -4), 12.34 * 60, 1e-2);
    // nothing is drawn in the acting pass
    drawn_calls.clear();
    idle(232);
    EXPECT_TRUE(drawn_calls.empty());
}

TEST_F(NavAids, GPSIsBlankAndInertWithoutAvionicsOrBusPower)
{
    const struct {
        int avionics;
        float volts;
    } cases[] = {{0, 1.0f}, {1, 0.1f}, {1, 0.0f}};
    // The state is not reset between cases. It need not be, because each case has to leave the
    // kind and the index exactly as it found them.
    for (const auto& c : cases) {
        set.avionics = c.avionics;
        flt[0].ENGN_bat_volt[0] = c.volts;
        act(232, VOR[0], VOR[1]);
        act(232, BACK[0], BACK[1]);
        // Input 3 is the key command that cycles the kind, so the keys are shown to be dead as
        // well as the mouse.
        call(232, 3);
        EXPECT_TRUE(draw(232).empty());
        EXPECT_EQ(nav.gps_type, 1);
        EXPECT_EQ(nav.gps_use_index, 0);
    }
}

TEST_F(NavAids, GPSKindButtonsAndTheCycleChooseTheKindAtItsRememberedEntry)
{
    // Choosing a kind takes up the index remembered for it, here 1, and copies that entry's
    // identifier into the destination.
    act(232, VOR[0], VOR[1]);
    EXPECT_EQ(nav.gps_type, 3);
    EXPECT_EQ(nav.gps_use_index, 1);
    EXPECT_EQ(id(), "PDZ");
    act(232, INT[0], INT[1]);
    EXPECT_EQ(nav.gps_type, 11);
    EXPECT_EQ(id(), "ALPHA");
    // the cycle: fix -> NDB -> VOR -> airport -> fix
    const int want[] = {2, 3, 1, 11};
    // Each call starts from the kind the one before it left, so the order of the table is the
    // cycle itself, starting from the fix chosen above.
    for (int k : want) {
        call(232, 3);
        EXPECT_EQ(nav.gps_type, k);
    }
    // a user fix is not in the cycle, and keeps its identifier
    nav.gps_type = 13;
    snprintf(nav.nav_id[4], 6, "USR1");
    call(232, 3);
    EXPECT_EQ(nav.gps_type, 13);
    EXPECT_EQ(id(), "USR1");
    EXPECT_EQ(text_at(draw(232), -73, 16), "User-Defined Fix");
    // An ordinary pass copies the identifier from the list for the other kinds. A user fix has no
    // list entry, so its text must stay.
    idle(232);
    EXPECT_EQ(id(), "USR1");
    // the overlap of neighbouring buttons asks for both; the later kind wins
    const struct {
        int type;
        float x, y;
        int want;
    } overlaps[] = {{232, 64, 3.5f, 3}, {232, 64, -11.5f, 2}, {233, -64, 17.5f, 3}, {233, -64, -12.5f, 11}};
    // Each height lies halfway between two buttons: 3.5 is between the airport button at 11 and
    // the VOR button at -4. The kind starts at 1, so the press has to change it.
    for (const auto& o : overlaps) {
        nav.gps_type = 1;
        act(o.type, o.x, o.y);
        EXPECT_EQ(nav.gps_type, o.want) << o.type << " at " << o.y;
    }
}

TEST_F(NavAids, GPSListStepsWrapAndAnEmptyListKeepsItsIndex)
{
    // Stepping back from entry 0 wraps to the last of the five airports.
    act(232, BACK[0], BACK[1]);
    EXPECT_EQ(nav.gps_use_index, 4);
    EXPECT_EQ(id(), "KSAN");
    act(232, FWD[0], FWD[1]);
    EXPECT_EQ(nav.gps_use_index, 0);
    EXPECT_EQ(nav.gps_apt_index, 0) << "remembered for the kind";
    // VORs and NDBs go to the next or previous of their kind, wrapping
    const struct {
        int kind;
        int from;
        const float* button;
        int want;
    } navaids[] = {{3, 1, FWD, 3}, {3, 3, FWD, 4}, {3, 4, FWD, 1}, {3, 1, BACK, 4}, {2, 0, FWD, 2}, {2, 0, BACK, 2},
                   {3, 100000, FWD, 1}, {2, -3, BACK, 2}};
    // A step skips entries of the other kind. Forward from VOR 4 passes the NDB at 0 and lands on
    // 1. An index outside the list still ends on a real entry: forward from 100000 gives the first
    // VOR, back from -3 the last NDB.
    for (const auto& c : navaids) {
        nav.gps_type = c.kind;
        nav.gps_use_index = c.from;
        act(232, c.button[0], c.button[1]);
        EXPECT_EQ(nav.gps_use_index, c.want) << c.kind << " from " << c.from;
        EXPECT_STREQ(nav.nav_id[4], vec_nav[(size_t)c.want].nav_id);
    }
    // empty lists: nothing to step to, nothing copied
    vec_fix.clear();
    nav.gps_type = 11;
    nav.gps_use_index = 1;
    snprintf(nav.nav_id[4], 6, "BRAVO");
    act(232, BACK[0], BACK[1]);
    EXPECT_EQ(nav.gps_use_index, 1);
    EXPECT_EQ(id(), "BRAVO");
    vec_nav.clear();
    // The index is still 1 from the fix part, which now lies outside the emptied navaid list.
    nav.gps_type = 3;
    act(232, FWD[0], FWD[1]);
    EXPECT_EQ(nav.gps_use_index, 1);
    EXPECT_EQ(id(), "BRAVO");
    EXPECT_EQ(text_at(draw(232), -73, 16), "") << "no name for an entry outside its list";
}

TEST_F(NavAids, GPSIndexesFromOutsideAreCheckedBeforeUse)
{
    // One index past the end and one below zero, tried on each kind that has a list. The
    // identifier must survive, since there is no entry to copy from, and the name is left blank.
    for (int bad : {100000, -3}) {
        for (int kind : {1, 2, 3, 11}) {
            nav.gps_type = kind;
            nav.gps_use_index = bad;
            snprintf(nav.nav_id[4], 6, "KEEP");
            idle(232);
            EXPECT_EQ(id(), "KEEP") << kind;
            const auto d = draw(232);
            EXPECT_EQ(text_at(d, -73, 6), "KEEP");
            EXPECT_EQ(text_at(d, -73, 16), "");
        }
        // The same bad index arrives by another way, as the remembered airport that the button
        // takes up.
        nav.gps_apt_index = bad;
        act(232, APT[0], APT[1]);
        EXPECT_EQ(id(), "KEEP");
        // A step from a bad index must bring it back among the five airports, whichever end it
        // lands on.
        act(232, FWD[0], FWD[1]);
        EXPECT_GE(nav.gps_use_index, 0);
        EXPECT_LT(nav.gps_use_index, 5);
    }
}

TEST_F(NavAids, GPSSpellsTheIdentifierThroughTheAlphabet)
{
    // The symbols run blank, 0 to 9, A to Z and round again. So a blank goes forward to 0 and back
    // to Z, and Z goes forward to a blank. Editing position 5 of "KRI" first fills position 4 with
    // a blank, giving "KRI 0".
    const struct {
        const char* from;
        int pos;
        const float* button;
        const char* want;
    } cases[] = {
        {"KRI ", 4, FWD, "KRI0"},  {"KRI ", 4, BACK, "KRIZ"}, {"KRIZ", 4, FWD, "KRI "},
        {"KRI", 5, FWD, "KRI 0"},  // past the end: blanks, then the symbol
        {"", 1, BACK, "Z"},
        {"KSBDXY", 2, FWD, "KTBDX"},   // six characters: the five edited
    };
    for (const auto& c : cases) {
        // Clears the whole field first, because memcpy brings no terminator and a longer
        // identifier from the case before would show through.
        memset(nav.nav_id[4], 0, 8);
        memcpy(nav.nav_id[4], c.from, strlen(c.from));
        gps_scroll_mode = c.pos;
        act(232, c.button[0], c.button[1]);
        EXPECT_EQ(id(), c.want) << c.from << " at " << c.pos;
    }
    // the cursor sits under the edited character
    gps_scroll_mode = 3;
    // The cursor moves 6 pixels for each position: position 1 is at -72, so position 3 is at -60.
    // It sits lower than in list mode, under the identifier instead of the name.
    EXPECT_EQ(text_at(draw(232), -60, 4), "_");
}

TEST_F(NavAids, GPSHeldStepRunsTwoHundredSymbolsASecondAtAnyFrameRate)
{
    // At 30 frames a second a frame is worth about 6.7 symbols, at 120 about 1.7, so the repeat
    // has to follow elapsed time instead of counting frames.
    for (float fps : {30.0f, 120.0f}) {
        mnw.prd_FM = 1.0f / fps;
        gps_scroll_mode = 1;
        snprintf(nav.nav_id[4], 6, " ");
        act(232, FWD[0], FWD[1]);   // the press: one symbol
        int steps = 1;
        int last = char_to_code(nav.nav_id[4][0]);
        for (int f = 0; f < (int)fps; f++) {
            act(232, FWD[0], FWD[1], true);
            const int now = char_to_code(nav.nav_id[4][0]);
            // Distance moved round the 37 symbols. A wrap makes the plain difference negative:
            // from 35 to 4 is -31, which becomes 6. This holds while a frame moves fewer than 37
            // symbols.
            steps += ((now - last) % 37 + 37) % 37;
            last = now;
        }
        // The first press is taken off, leaving what the held second produced. The margin of 10
        // allows for whole symbols and the edges of that second.
        EXPECT_NEAR(steps - 1, 200, 10) << fps << " frames a second";
    }
}

TEST_F(NavAids, GPSEditPositionWrapsByKindAndMovesEachHeldFrame)
{
    act(232, RIGHT[0], RIGHT[1]);
    EXPECT_EQ(gps_scroll_mode, 1);
    act(232, LEFT[0], LEFT[1]);
    act(232, LEFT[0], LEFT[1]);
    EXPECT_EQ(gps_scroll_mode, 4) << "0-4 on an airport";
    // Three held frames go from 4 round to 0, 1 and 2. The position moves once a frame, unlike the
    // symbols, which run by time.
    for (int f = 0; f < 3; f++) act(232, RIGHT[0], RIGHT[1], true);
    EXPECT_EQ(gps_scroll_mode, 2) << "held: once a frame";
    nav.gps_type = 11;
    gps_scroll_mode = 1;
    act(232, LEFT[0], LEFT[1]);
    EXPECT_EQ(gps_scroll_mode, 5) << "1-5 on a fix";
    // the keys' position is the unit's
    nav.gps_type = 1;
    gps_scroll_mode = 0;
    pan_acting = 1;
    // Input 2 is the key command for moving right. Sent through update_GPS, it must change the
    // same position this unit draws, so two calls put the cursor at -66.
    update_GPS(2);
    update_GPS(2);
    EXPECT_EQ(text_at(draw(232), -66, 4), "_");
}

TEST_F(NavAids, GPSLooksTheSpelledIdentifierUpOnceASecondOfActingTime)
{
    // The index stands on POM while the identifier spells PDZ, and a position other than 0 means
    // spelling, so a lookup has something to correct.
    nav.gps_type = 3;
    nav.gps_use_index = 3;
    gps_scroll_mode = 3;
    snprintf(nav.nav_id[4], 6, "PDZ");
    // Only an upper bound, as the first lookup may come at any point within the second. The cases
    // below start right after a lookup and can be counted closely.
    EXPECT_LE(passes_until_changed(3), 30) << "within a second at 30 passes a second";
    EXPECT_EQ(nav.gps_use_index, 1) << "the nearer of the two";
    EXPECT_EQ(nav.gps_vor_index, 1);
    EXPECT_STREQ(nav.nav_id[4], "PDZ") << "the identifier as spelled";
    struct { float dt; const char* id; int to; int passes; } cases[] = {
        {1.0f / 30.0f, "POM", 3, 30},
        {1.0f / 120.0f, "PDZ", 1, 120},
    };
    for (const auto& c : cases) {
        // Each case starts where the one before it ended: from 1 to POM at 3, then from 3 back to
        // PDZ at 1. A second is 30 passes in the first and 120 in the second.
        const int from = nav.gps_use_index;
        mnw.prd_FM = c.dt;
        snprintf(nav.nav_id[4], 6, "%s", c.id);
        EXPECT_NEAR(passes_until_changed(from), c.passes, 1) << c.id << ": a second after the last lookup";
        EXPECT_EQ(nav.gps_use_index, c.to) << c.id;
    }
    mnw.prd_FM = 1.0f / 30.0f;
    // An unknown identifier and a blank one. 400 passes are over 13 seconds, time for many
    // lookups, and the destination has to stay put.
    for (const char* id : {"QQQ", "     "}) {
        snprintf(nav.nav_id[4], 6, "%s", id);
        EXPECT_EQ(passes_until_changed(1), 400) << "no such identifier: '" << id << "'";
    }
    // drawing passes look nothing up
    snprintf(nav.nav_id[4], 6, "POM");
    // POM is in the list, so a lookup made while drawing would move the index to 3.
    for (int n = 0; n < 100; n++) draw(232);
    EXPECT_EQ(nav.gps_use_index, 1);
}

TEST_F(NavAids, GPSTextsKeepTheirOffsetsAtAnyScaleWhileTheButtonsScale)
{
    ins_size = 2.0f;
    act(232, VOR[0], VOR[1]);
    EXPECT_EQ(nav.gps_type, 3);
    const auto d = draw(232);
    EXPECT_EQ(text_at(d, -73, 6), "PDZ");
    // The button's handle goes from 64 to 128 with the scale, while the identifier keeps its
    // offset of -73, 6.
    EXPECT_NEAR(only(d, "handle").at(0).arg[0], 128, 1e-3);
    ins_type = 234;
    act(234, -50, -33);   // its NDB button
    EXPECT_EQ(nav.gps_type, 2);
    const auto e = draw(234);
    const auto lit = only(e, "handle");
    ASSERT_EQ(lit.size(), 1u);
    EXPECT_NEAR(lit[0].arg[0], -40, 1e-3);
    EXPECT_NEAR(lit[0].arg[1], 28, 1e-3);
    EXPECT_EQ(lit[0].arg[2], 2);
    EXPECT_EQ(text_at(e, -56, 7), "RI");
    EXPECT_EQ(text_at(e, 10, -13), "") << "no deviation bar on this face";
}

TEST_F(NavAids, PressesWithAMenuOpenDoNothing)
{
    // Any press below works when the menu is closed, as other tests show, so an unchanged record
    // here is due to the menu.
    mnw.menu_up = 2;
    act(232, VOR[0], VOR[1]);
    act(232, BACK[0], BACK[1]);
    act(232, RIGHT[0], RIGHT[1]);
    EXPECT_EQ(nav.gps_type, 1);
    EXPECT_EQ(nav.gps_use_index, 0);
    EXPECT_EQ(gps_scroll_mode, 0);
    // nor on the DME and transponder heads
    act(454, 42, -6);
    act(454, 65, 1);
    act(239, 66, 2);
    act(239, 36, -7);
    act(241, 17, -15);
    act(241, -30, 11);
    EXPECT_EQ(nav.DME_01, 0);
    EXPECT_EQ(nav.Nfreq[5], 11220);
    EXPECT_EQ(set.tran_mode, 3);
    EXPECT_EQ(set.tran_ID, 0);
    EXPECT_EQ(nav.transponder, 1200);
}

// ---- DME heads ----

// the texts a DME head draws, in order
std::vector<std::string> dme_texts(const std::vector<drawn_rec>& d)
{
    // The order is kept because it tells the fields apart: speed and time are both three plain
    // digits.
    std::vector<std::string> out;
    for (const drawn_rec& r : d)
        if (r.fn == "string") out.push_back(r.text);
    return out;
}

TEST_F(NavAids, DMEPagesShowTheirReadoutsWithTheirLabels)
{
    using texts = std::vector<std::string>;
    // The 454 takes distance, speed and time from the chosen source, and the frequency from
    // receiver 5. The 235 and 236 read receiver 5 for everything, whatever the source, and show
    // nothing on page 0. Speeds lose their fraction: 140.7 shows as 140.
    const struct {
        int type, mode, source;
        texts want;
    } cases[] = {
        {454, 2, 0, {"012.3", "140", "005"}}, {454, 0, 1, {"045.6", "220", "012"}},
        {454, 1, 0, {"112.20", "012.3", "005"}}, {454, 1, 1, {"112.20", "045.6", "012"}},
        {235, 1, 0, {"112.20", "007.2"}}, {235, 2, 1, {"099", "004"}}, {235, 0, 0, {}},
        {236, 1, 0, {"112.20", "007.2"}}, {236, 0, 0, {}},
        {237, 0, 1, {"045.6", "220", "012"}}, {238, 1, 0, {"012.3", "140", "005"}},
    };
    for (const auto& c : cases) {
        nav.DME_mode = c.mode, nav.DME_01 = c.source;
        EXPECT_EQ(dme_texts(draw(c.type)), c.want) << c.type << " page " << c.mode << " source " << c.source;
    }
    // each readout's label 38 right (distance) and 3 up of it, at the slot's scale
    nav.DME_mode = 0;
    // At scale 2 the text at -76, -8 is drawn at -152, -16, and its label, 38 right and 3 up, at
    // -76, -10.
    ins_size = 2.0f;
    const auto d = draw(454);
    const auto s = only(d, "string");
    ASSERT_EQ(s.size(), 3u);
    EXPECT_NEAR(s[0].arg[1], -152, 1e-3);
    EXPECT_NEAR(s[0].arg[2], -16, 1e-3);
    // Searches the handles because the head draws several of them, and their order does not matter
    // here.
    bool labelled = false;
    for (const drawn_rec& h : only(d, "handle"))
        labelled = labelled || (h.arg[2] == 2 && std::fabs(h.arg[0] - (-76 + 38) * 2) < 1e-3 && std::fabs(h.arg[1] + 10) < 1e-3);
    EXPECT_TRUE(labelled);
}

TEST_F(NavAids, DMEReadoutsHoldTheirRangeAndShowDashesWithoutAStation)
{
    // A distance is held between 0 and 999.9. Without a station, or with a distance that is not a
    // number, the speed and time turn to dashes too, even though their own values are good.
    const struct {
        float dist;
        int has;
        std::vector<std::string> want;
    } cases[] = {
        {1234.5f, 1, {"999.9", "140", "005"}}, {-3.0f, 1, {"000.0", "140", "005"}},
        {12.0f, 0, {"-----", "---", "---"}}, {NAN, 1, {"-----", "---", "---"}},
    };
    for (const auto& c : cases) {
        nav.dme_dist_nm[0] = c.dist, nav.has_dme[0] = c.has;
        EXPECT_EQ(dme_texts(draw(237)), c.want) << c.dist;
    }
    nav.DME_mode = 1;
    // The frequency belongs to the tuner and stays readable, while the readouts that need a
    // station turn to dashes.
    nav.has_dme[0] = 0;
    EXPECT_EQ(dme_texts(draw(454)), (std::vector<std::string>{"112.20", "-----", "---"})) << "on every page";
}

TEST_F(NavAids, DMEButtonsChooseThePageAndTheSource)
{
    const struct {
        int type;
        float x, y;
        int mode, source;   // after the press, from page 0 and NAV 1
    } cases[] = {
        {454, 18, 4, 0, 0}, {454, 24, 4, 1, 0}, {454, 36, 4, 2, 0}, {454, 42, -6, 0, 1}, {454, 36, -6, 0, 1},
        {235, 18, -1, 0, 0},   // no button for page 0
        {235, 30, -1, 1, 0}, {235, 43, -1, 2, 0}, {236, 24, 20, 1, 0}, {237, 66, -1, 0, 1}, {238, 22, -20, 0, 1},
    };
    for (const auto& c : cases) {
        nav.DME_mode = 0, nav.DME_01 = 0;
        act(c.type, c.x, c.y);
        EXPECT_EQ(nav.DME_mode, c.mode) << c.type << " at " << c.x << ", " << c.y;
        EXPECT_EQ(nav.DME_01, c.source) << c.type << " at " << c.x << ", " << c.y;
    }
    // This head has a single page button. From page 0 it goes to 1, and from then on it swaps 1
    // and 2.
    nav.DME_mode = 1;
    act(236, 24, 20);
    EXPECT_EQ(nav.DME_mode, 2);
    act(236, 24, 20);
    EXPECT_EQ(nav.DME_mode, 1);
    // the pointer shows the press in the same frame's drawing
    nav.DME_mode = 2;
    // The first handle drawn is the page pointer, standing at x 42 for page 2.
    const auto h = only(draw(454), "handle");
    ASSERT_FALSE(h.empty());
    EXPECT_NEAR(h[0].arg[0], 42, 1e-3);
}

TEST_F(NavAids, DMEKnobTunesItsOwnReceiverIntoTheBand)
{
    // Frequencies are whole hundredths, 11220 for 112.20. One part of the knob steps by 2 and the
    // other by 100. The last case presses nothing: an ordinary acting pass raises 0 to the bottom
    // of the band, 11000.
    const struct {
        int type;
        float x, y;
        int from, want;
    } cases[] = {
        {454, 65, 1, 11220, 11222}, {454, 73, 1, 11220, 11320}, {235, 65, -6, 11220, 11222},
        {236, 19, -20, 11795, 11797}, {454, 53, -11, 11220, 11120},
        {237, 65, -6, 11220, 11220},   // a repeater has no knob
        {454, 200, 200, 0, 11000},      // a frequency from outside, into the band as the NAV heads bring it
    };
    for (const auto& c : cases) {
        nav.Nfreq[5] = c.from;
        act(c.type, c.x, c.y);
        EXPECT_EQ(nav.Nfreq[5], c.want) << c.type << " at " << c.x << ", " << c.y;
        EXPECT_EQ(nav.Nfreq[0], 0) << "NAV 1 untouched";
    }
}

TEST_F(NavAids, DMEIsBlankAndInertWithoutPower)
{
    // First the avionics switch off with good voltage, then the switch on with too little. Either
    // alone must stop the head.
    for (int avionics : {0, 1}) {
        set.avionics = avionics;
        flt[0].ENGN_bat_volt[0] = avionics ? 0.05f : 1.0f;
        act(454, 42, -6);
        act(454, 65, 1);
        for (int type : {235, 236, 237, 238, 454}) EXPECT_TRUE(draw(type).empty()) << type;
        EXPECT_EQ(nav.DME_01, 0);
        EXPECT_EQ(nav.Nfreq[5], 11220);
    }
    // nothing is drawn in the acting pass
    set.avionics = 1;
    flt[0].ENGN_bat_volt[0] = 1.0f;
    drawn_calls.clear();
    idle(454);
    EXPECT_TRUE(drawn_calls.empty());
}

// ---- transponders ----

std::vector<double> digits_drawn(const std::vector<drawn_rec>& d)
{
    // The numbers come out in drawing order, the thousands first, so 1307 reads as 1, 3, 0, 7.
    std::vector<double> out;
    for (const drawn_rec& r : d)
        if (r.fn == "number") out.push_back(r.arg[3]);
    return out;
}

// the reply lamp's quads in a drawing pass of the slot
int lamps_drawn(int type)
{
    // Uses the GL recorder because the lamp is recognised by its place in the texture: a quad
    // counts when its corner matches the lamp's s and t.
    PAN_drawing_mode();
    GLR_start();
    ins_type = type;
    OLD_update_xpndr(0);
    const auto quads = GLR_quads(GLR_stop());
    pan_acting = 1;
    int n = 0;
    for (const glr_quad& q : quads) n += std::fabs(q.s - OLD_reply_lamp_s1) < 0.01f && std::fabs(q.t - OLD_reply_lamp_t1) < 0.01f;
    return n;
}

TEST_F(NavAids, TransponderIdentAndModeKnobWorkWithoutPowerAndNothingElseDoes)
{
    set.avionics = 0;
    // The lamp is set as lit at full strength, so its absence from the drawing below comes from
    // the missing power.
    set.tran_lite = 1, set.tran_alpha = 1.0f;
    act(239, -68, 8);   // IDENT
    EXPECT_EQ(set.tran_ID, 1);
    // The wink is set for 2.4 seconds after the press at 100.
    EXPECT_NEAR(set.tran_wink_time, 102.4f, 1e-3);
    EXPECT_NEAR(set.tran_wink_dur, 2.41f, 1e-3);
    act(239, 66, 2);   // the mode knob's upper half
    EXPECT_EQ(set.tran_mode, 4);
    // One digit input on each of three heads, by half button, knob and keypad. None may change the
    // code without power.
    act(239, -33, -7);   // the thousands' up half
    act(240, 20, -17);
    act(241, -30, 11);
    EXPECT_EQ(nav.transponder, 1200);
    for (int type : {239, 240, 241, 475}) {
        const auto d = draw(type);
        EXPECT_TRUE(digits_drawn(d).empty()) << type;
        ASSERT_EQ(only(d, "handle").size(), 1u) << type << ": the knob alone";
        EXPECT_EQ(only(d, "handle")[0].arg[2], 4);
        EXPECT_EQ(lamps_drawn(type), 0) << type;
    }
    // mode 0 with power: the knob only, and an ident kept
    set.avionics = 1;
    // In mode 0 an acting pass leaves the ident set although the lamp is out. In modes 1 to 3 the
    // same state would clear it once the wink time is past.
    set.tran_mode = 0;
    set.tran_lite = 0;
    idle(241);
    EXPECT_EQ(set.tran_ID, 1);
    const auto d = draw(241);
    EXPECT_TRUE(digits_drawn(d).empty());
    EXPECT_EQ(only(d, "handle").size(), 1u);
    // a key's ident press, drawing nothing
    set.tran_ID = 0;
    drawn_calls.clear();
    // Input 1 is the key command for ident, and it works in mode 0 as well.
    call(241, 1);
    EXPECT_EQ(set.tran_ID, 1);
    EXPECT_TRUE(drawn_calls.empty());
}

TEST_F(NavAids, TransponderModeKnobStopsAtItsEnds)
{
    // The knob stops at 0 and 4 without going round. In the last case nothing is pressed, and a
    // mode of 9 is still brought down to 4.
    const struct {
        int type, from;
        float x, y;
        int want;
    } cases[] = {{239, 4, 66, 2, 4}, {239, 0, 58, -6, 0}, {239, 2, 66, 2, 3}, {239, 2, 58, -6, 1},
                 {240, 1, -15, -16, 2}, {241, 3, 46, -21, 2}, {475, 0, 31, -1, 1}, {239, 9, 200, 200, 4}};
    for (const auto& c : cases) {
        set.tran_mode = c.from;
        act(c.type, c.x, c.y);
        EXPECT_EQ(set.tran_mode, c.want) << c.type << " from " << c.from;
    }
}

TEST_F(NavAids, TransponderDigitsStepOctalWithoutCarry)
{
    // The code is an ordinary integer whose four decimal digits are each stepped modulo 8. 7070
    // with the thousands up becomes 0070, held as 70. 7077 with the units up becomes 7070, with no
    // carry into the tens. A 9 stepped up becomes 2, as 10 modulo 8.
    const struct {
        int type, from;
        float x, y;
        int want;
    } cases[] = {
        {239, 7070, -33, -7, 70},     // thousands 7 up
        {239, 7070, -18, -15, 7770},  // hundreds 0 down
        {239, 7077, 36, -7, 7070},    // units 7 up
        {239, 8989, 36, -7, 8982},    // a stepped 9 becomes octal, the others stay
        {239, 8989, 200, 200, 8989},  // nothing pressed: a code from elsewhere kept
        {240, 1277, 18, -19, 2277},   // the inner knob steps the thousands
    };
    for (const auto& c : cases) {
        nav.transponder = c.from;
        act(c.type, c.x, c.y);
        EXPECT_EQ(nav.transponder, c.want) << c.type << " from " << c.from;
    }
    // the knob head's ring moves its digit, wrapping, with the cursor under it
    nav.transponder = 1200;
    act(240, 26, -11);   // the ring's upper half: next digit
    EXPECT_NEAR(only(draw(240), "string").at(0).arg[1], -15, 1e-3);
    act(240, 18, -19);
    EXPECT_EQ(nav.transponder, 1300);
    // The ring goes from the hundreds to the thousands and then round to the units, so the next
    // press turns the 0 of 1300 down to 7 with no borrow from the tens.
    act(240, 6, -31), act(240, 6, -31);   // back twice: hundreds, thousands, units
    act(240, 14, -23);
    EXPECT_EQ(nav.transponder, 1307) << "the units 0 down to 7";
    EXPECT_EQ(digits_drawn(draw(239)), (std::vector<double>{1, 3, 0, 7}));
}

TEST_F(NavAids, TransponderKeypadWritesFromTheThousandsAndTheRestartKeyKeepsTheCode)
{
    for (int type : {241, 475}) {
        const bool large = type == 241;
        // Turns a key number into its place: column k % 3, row k / 3. On the 241, key 4 is at -16,
        // -4. Keys 0, 1, 3 and 4 write 1, 2, 4 and 5, key 7 writes 0, and key 8 restarts the
        // entry.
        auto key = [&](int k) {   // 0-8 in the keypad's reading order
            act(type, large ? -30.0f + 14.0f * (float)(k % 3) : -41.0f + 14.0f * (float)(k % 3),
                large ? 11.0f - 15.0f * (float)(k / 3) : 10.0f - 10.0f * (float)(k / 3));
        };
        nav.transponder = 7777;
        // Restarting first makes the thousands the next place to be written, whatever was entered
        // before.
        key(8);   // restart
        EXPECT_EQ(nav.transponder, 7777);
        // A key replaces one digit and leaves the others, so 7777 becomes 1777 before the entry is
        // complete.
        key(0);
        EXPECT_EQ(nav.transponder, 1777) << type;
        key(8);
        key(3), key(4), key(1), key(0);
        EXPECT_EQ(nav.transponder, 4521) << type;
        // Writing 0 over the 4 of 4521 gives 0521, stored as 521 but drawn with all four digits.
        key(7);   // a fifth key goes round to the thousands
        EXPECT_EQ(nav.transponder, 521) << type;
        EXPECT_EQ(digits_drawn(draw(type)), (std::vector<double>{0, 5, 2, 1})) << type;
        key(8);
        // a code from elsewhere with 8s and 9s survives the keypad's rebuild
        nav.transponder = 8989;
        idle(type);
        EXPECT_EQ(nav.transponder, 8989) << type;
        // A negative code and one of five digits have no four-digit form, so an acting pass must
        // bring them into 0 to 9999.
        for (int bad : {-1, 12345}) {
            nav.transponder = bad;
            idle(type);
            EXPECT_GE(nav.transponder, 0);
            EXPECT_LE(nav.transponder, 9999);
        }
    }
}

TEST_F(NavAids, TransponderIdentLampLightsWithModeTwoAndTheIdentLastsTillItGoesOut)
{
    const struct {
        int mode;
        bool lit;
    } cases[] = {{1, false}, {2, true}, {3, true}};
    for (const auto& c : cases) {
        set.tran_mode = c.mode;
        set.tran_lite = 0, set.tran_ID = 0;
        // The clock goes back for each mode, so the wink is due at 102.4 again and 102.5 lies just
        // past it.
        mnw.totl_time = 100.0f;
        act(241, 17, -15);
        idle(241);
        EXPECT_EQ(set.tran_ID, 1) << "kept until its wink has come round";
        // the reception lights the lamp as the ident's wink comes round
        mnw.totl_time = 102.5f;
        // The lamp is set by hand because the reception does not run in this test. In mode 1 it
        // stays out, so the ident is expected to end at this same pass.
        set.tran_lite = c.mode >= 2, set.tran_alpha = 0.8f;
        idle(241);
        EXPECT_EQ(lamps_drawn(241), c.lit ? 1 : 0) << c.mode;
        EXPECT_EQ(set.tran_ID, c.lit ? 1 : 0) << "kept while lit, cleared when out";
        // With the wink time past, the lamp going out is what ends the ident.
        set.tran_lite = 0;
        idle(241);
        EXPECT_EQ(set.tran_ID, 0);
    }
}

TEST_F(NavAids, TheActingPassDrawsNothing)
{
    msc.show_hotspots = 1;   // not even the boxes' outlines
    set.tran_lite = 1, set.tran_alpha = 1.0f;
    for (int type : {232, 233, 234, 235, 236, 237, 238, 454, 239, 240, 241, 475}) {
        // Records GL calls themselves, so shapes drawn without the font or part routines are
        // caught too.
        GLR_start();
        act(type, 3, 2);
        idle(type);
        const std::vector<std::string> calls = GLR_stop();
        EXPECT_EQ(PAN_count(calls, "v2") + PAN_count(calls, "begin"), 0) << type;
        // Shows that the type does draw when asked to, so the zero count above cannot come from a
        // dead head.
        EXPECT_FALSE(draw(type).empty()) << type << " draws in a drawing pass";
    }
    // reset() does not touch this flag, so it is put back here for the tests that follow.
    msc.show_hotspots = 0;
}

}  // namespace
