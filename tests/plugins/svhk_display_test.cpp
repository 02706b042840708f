// Drawing phases, windows and the mouse, keyboard focus and key sniffers, through the
// host entry points as the simulator calls them; registries changed by their own callbacks.
#include "tests/plugins/svhk_fake_host.h"

#include <SDL.h>
#include <algorithm>
#include <map>

namespace {

// The refcon behind draw_cb. The test changes its fields between phases to steer the next answer,
// since draw_cb reads them at call time and not at registration.
struct Drawer {
    int answer = 1;
    std::vector<std::pair<int, int>> calls;   // phase, before
    std::function<void()> inside;
};

int draw_cb(int phase, int before, void* refcon)
{
    Drawer* d = static_cast<Drawer*>(refcon);
    d->calls.push_back({phase, before});
    // Runs on each call until the test clears it, unlike the one-shot action in Win. It comes
    // after the call is recorded, so a callback that unregisters itself has still been counted.
    if (d->inside)
        d->inside();
    return d->answer;
}

// A window's view of the events it got: "d" draw, "m<status> x y", "k<char> <flags> <code>",
// "lose <taker> <char><flags><code>".
struct Win {
    SVHKWindowID id = nullptr;
    // Used for status 1 alone; win_mouse answers 1 to a drag or a release whatever is set here.
    int press_answer = 1;
    std::vector<std::string> events;
    std::function<void()> inside;   // run in the next mouse or key callback
};

// When set, win_draw appends each window's address here, which gives the order across several
// windows; their separate event lists cannot show that.
std::vector<std::string>* draw_order;

void win_draw(SVHKWindowID, void* refcon)
{
    Win* w = static_cast<Win*>(refcon);
    w->events.push_back("d");
    if (draw_order)
        draw_order->push_back(std::to_string((intptr_t)w));
}

// The action is moved out and cleared before it runs. It may destroy the window or move the focus,
// which can call back into the same Win, and a second callback must not start it again. The local
// copy also keeps the closure alive while it runs.
void run_inside(Win* w)
{
    if (w->inside) {
        auto f = std::move(w->inside);
        w->inside = nullptr;
        f();
    }
}

// The losing form prints the character as a number and runs the last three values together, so a
// call with a null taker and zeros reads "lose 0 000".
void win_key(SVHKWindowID taker, char c, int flags, unsigned char code, void* refcon, int losing)
{
    Win* w = static_cast<Win*>(refcon);
    if (losing)
        w->events.push_back("lose " + std::to_string((intptr_t)taker) + " " + std::to_string((int)c) +
                            std::to_string(flags) + std::to_string(code));
    else
        w->events.push_back("k" + std::string(1, c) + " " + std::to_string(flags) + " " + std::to_string(code));
    run_inside(w);
}

int win_mouse(SVHKWindowID, int x, int y, int status, void* refcon)
{
    Win* w = static_cast<Win*>(refcon);
    w->events.push_back("m" + std::to_string(status) + " " + std::to_string(x) + " " + std::to_string(y));
    run_inside(w);
    return status == 1 ? w->press_answer : 1;
}

struct Sniffer {
    int answer = 1;
    std::vector<int> codes;
};

// An answer of 1 lets the key go on, 0 consumes it. The code is recorded either way, so the length
// of codes tells how many keys reached this sniffer.
int sniff_cb(char, int, unsigned char code, void* refcon)
{
    Sniffer* s = static_cast<Sniffer*>(refcon);
    s->codes.push_back(code);
    return s->answer;
}

// What the host reports as the mouse location. Drags and the release forced by a disabled owner
// take their point from here, while clicks carry their own coordinates. SetUp does not reset the
// pair, so a test that depends on it sets it first.
int mouse_x = 0, mouse_y = 0;

class SvhkDisplayTest : public SvhkTest {
protected:
    void SetUp() override
    {
        // The base goes first because it replaces the whole fake host, and would wipe a hook set
        // earlier. The hook and both plug-ins must be in place before start, which hands over the
        // table and loads the plug-ins.
        SvhkTest::SetUp();
        fake_host().hooks.SVHKGetMouseLocation_f = [](int* x, int* y, int) { *x = mouse_x, *y = mouse_y; };
        // Two copies of one sample give two separate plug-ins, reached as ids 1 and 2 by run_as.
        install("good", "a.svh");
        install("good", "b.svh");
        start();
        draw_order = nullptr;
    }
    int phase(int p) { return HK(SVHKDoDrawingHook)(p); }
    // Creates the window from inside plug-in id, which makes that plug-in its owner. The edges go
    // left, top, right, bottom, with top the larger y. The Win itself is the refcon, so it must
    // stay at its address while the window lives.
    void make(int id, Win& w, int l, int t, int r, int b)
    {
        run_as(id, [&] { w.id = HK(SVHKCreateWindow)(l, t, r, b, 1, win_draw, win_key, win_mouse, &w); });
    }
    // a plain first press of A (scan code 0x1E), without modifiers
    int key_a() { return HK(SVHKKeyPressHook)(256, 'A', 0x1E0001); }
};

} // namespace

TEST_F(SvhkDisplayTest, EqualRegistrationsByTwoPluginsBothCountAndDuplicatesOfOneDoNot)
{
    Drawer d;
    int first = -1, second = -1, dup = -1;
    run_as(1, [&] { first = HK(SVHKRegisterDrawCallback)(draw_cb, 20, 1, &d); });
    run_as(2, [&] { second = HK(SVHKRegisterDrawCallback)(draw_cb, 20, 1, &d); });
    run_as(2, [&] { dup = HK(SVHKRegisterDrawCallback)(draw_cb, 20, 1, &d); });
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(dup, 0);
    phase(8);
    EXPECT_EQ(d.calls.size(), 2u);
    int gone = -1, again = -1;
    run_as(1, [&] { gone = HK(SVHKUnregisterDrawCallback)(draw_cb, 20, 1, &d); });
    // Plug-in 2's equal registration still stands here, so the 0 shows that a plug-in can remove
    // its own entry but not another's.
    run_as(1, [&] { again = HK(SVHKUnregisterDrawCallback)(draw_cb, 20, 1, &d); });
    EXPECT_EQ(gone, 1);
    EXPECT_EQ(again, 0);
}

TEST_F(SvhkDisplayTest, ABeforeAnswerSkipsTheStepOnlyWithItsLowestBitClear)
{
    // Only bit 0 counts: 2 is binary 10 and refuses like 0, while 3 is binary 11 and -1 has all
    // bits set, so both allow the step.
    struct { int answer, host_answer; } rows[] = {{1, 1}, {2, 0}, {0, 0}, {3, 1}, {-1, 1}};
    for (const auto& r : rows) {
        Drawer d, other;
        d.answer = r.answer;
        run_as(1, [&] { HK(SVHKRegisterDrawCallback)(draw_cb, 20, 1, &d); });
        run_as(2, [&] { HK(SVHKRegisterDrawCallback)(draw_cb, 20, 1, &other); });
        EXPECT_EQ(phase(8), r.host_answer) << r.answer;
        EXPECT_EQ(other.calls.size(), 1u) << "every callback runs, also after a 0";
        EXPECT_EQ(phase(9), 1) << "phase 20 after: none registered";
        // Both drawers end with this turn of the loop, so their registrations must go first, or
        // the next row would call through dangling pointers.
        run_as(1, [&] { HK(SVHKUnregisterDrawCallback)(draw_cb, 20, 1, &d); });
        run_as(2, [&] { HK(SVHKUnregisterDrawCallback)(draw_cb, 20, 1, &other); });
    }
}

TEST_F(SvhkDisplayTest, HostPhasesRunTheirApiPhasesInOrder)
{
    Drawer d;
    const int api[] = {0, 5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55};
    // One Drawer takes all registrations, so its single list shows the order across API phases
    // too. The before value 2 is registered as well, to show that it is not reached.
    for (int p : api)
        for (int before : {1, 0, 2})
            run_as(1, [&] { HK(SVHKRegisterDrawCallback)(draw_cb, p, before, &d); });
    // Maps a host phase to the exact (phase, before) calls it must make. Phase 13, for example,
    // runs 35 before, 35 after, then 40 before. Phases 0 and 19 lie just outside the range and
    // must call nothing.
    std::map<int, std::vector<std::pair<int, int>>> want = {
        {1, {{0, 1}, {0, 0}}}, {2, {{5, 1}}}, {3, {{5, 0}}}, {4, {{10, 1}}}, {5, {{10, 0}}}, {6, {{15, 1}}},
        {7, {{15, 0}}}, {8, {{20, 1}}}, {9, {{20, 0}}}, {10, {{25, 1}}}, {11, {{25, 0}}},
        {12, {{30, 1}}, }, {13, {{35, 1}, {35, 0}, {40, 1}}}, {14, {{40, 0}}}, {15, {{45, 1}}},
        {16, {{45, 0}}}, {17, {{50, 1}}}, {18, {{50, 0}, {55, 1}, {55, 0}}}, {0, {}}, {19, {}}};
    want[12].push_back({30, 0});
    for (auto& [host, calls] : want) {
        d.calls.clear();
        phase(host);
        EXPECT_EQ(d.calls, calls) << "host phase " << host << " (before value 2 is never called)";
    }
}

TEST_F(SvhkDisplayTest, AHostPhaseCanRefuseOnlyWithACallbackWhoseAnswerItReturns)
{
    auto can_refuse = [&](int p) { return HK(SVHKDrawingPhaseCanRefuse)(p); };
    for (int p = 0; p <= 19; p++)
        EXPECT_EQ(can_refuse(p), 0) << "none registered, host phase " << p;
    // Each row registers a single callback and lists the host phases that may then refuse. An
    // empty list means that the callback's answer can't reach the host, either because it is
    // dropped or because the callback isn't run.
    struct { int api, before; std::vector<int> refusing; } rows[] = {
        {40, 1, {13}},      // the backdrop's: run last of host phase 13
        {35, 1, {}},        // run in host phase 13 too, but its answer is dropped
        {35, 0, {}},
        {40, 0, {14}},
        {0, 0, {1}},
        {30, 0, {12}},
        {5, 1, {2}},
        {50, 1, {17}},
        {50, 0, {}},        // host phase 18 always answers 1
        {55, 0, {}},
        {20, 2, {}},        // a before value no phase calls
    };
    for (const auto& r : rows) {
        Drawer d;
        run_as(1, [&] { HK(SVHKRegisterDrawCallback)(draw_cb, r.api, r.before, &d); });
        for (int p = 0; p <= 19; p++) {
            // All twenty phases are asked for each row, so a registration that leaks into a
            // neighbouring phase fails as well.
            const bool want = std::find(r.refusing.begin(), r.refusing.end(), p) != r.refusing.end();
            EXPECT_EQ(can_refuse(p), want ? 1 : 0) << r.api << "/" << r.before << " host phase " << p;
        }
        run_as(1, [&] { HK(SVHKUnregisterDrawCallback)(draw_cb, r.api, r.before, &d); });
        EXPECT_EQ(can_refuse(13) + can_refuse(14), 0) << "unregistered";
    }
    // Taken away inside a dispatch: no longer counted, though swept only at the walk's end.
    Drawer gone;
    gone.inside = [&] {
        HK(SVHKUnregisterDrawCallback)(draw_cb, 40, 1, &gone);
        EXPECT_EQ(can_refuse(13), 0) << "inside the walk";
    };
    run_as(1, [&] { HK(SVHKRegisterDrawCallback)(draw_cb, 40, 1, &gone); });
    EXPECT_EQ(can_refuse(13), 1);
    phase(13);
    EXPECT_EQ(gone.calls.size(), 1u);
    EXPECT_EQ(can_refuse(13), 0);
}

TEST_F(SvhkDisplayTest, HostPhaseOneAnswersWithThePhaseZeroAfterCallbacks)
{
    Drawer before, after;
    before.answer = 0;
    run_as(1, [&] { HK(SVHKRegisterDrawCallback)(draw_cb, 0, 1, &before); });
    // The before callback answers 0, yet the host gets 1: its answer is dropped, and with no after
    // callback the step counts as allowed.
    EXPECT_EQ(phase(1), 1);
    run_as(1, [&] { HK(SVHKRegisterDrawCallback)(draw_cb, 0, 0, &after); });
    // Set after the registration on purpose harmlessly: the answer is read when the callback runs.
    after.answer = 0;
    EXPECT_EQ(phase(1), 0);
}

TEST_F(SvhkDisplayTest, ADisabledPluginsCallbackCountsAsDrawn)
{
    Drawer d;
    // The callback would refuse if it ran, so the 1 below can only come from its being passed
    // over.
    d.answer = 0;
    run_as(1, [&] { HK(SVHKRegisterDrawCallback)(draw_cb, 20, 1, &d); });
    HK(SVHKDisablePlugin)(1);
    EXPECT_EQ(phase(8), 1);
    EXPECT_TRUE(d.calls.empty());
}

TEST_F(SvhkDisplayTest, ACallbackUnregisteringItselfMidDispatchLetsTheOthersRun)
{
    Drawer a, b, c;
    a.inside = [&] { HK(SVHKUnregisterDrawCallback)(draw_cb, 20, 1, &a); };
    // Adds to the registry while it is being walked, just after a has taken itself out of it.
    b.inside = [&] { HK(SVHKRegisterDrawCallback)(draw_cb, 20, 1, &c); };
    run_as(1, [&] {
        HK(SVHKRegisterDrawCallback)(draw_cb, 20, 1, &a);
        HK(SVHKRegisterDrawCallback)(draw_cb, 20, 1, &b);
    });
    phase(8);
    EXPECT_EQ(a.calls.size(), 1u);
    EXPECT_EQ(b.calls.size(), 1u);
    // Without this the second phase would try to register c again; now it runs over a registry
    // that stays still.
    b.inside = nullptr;
    phase(8);
    EXPECT_EQ(a.calls.size(), 1u) << "unregistered";
    EXPECT_EQ(b.calls.size(), 2u);
    // Whether c already runs in the phase that added it is left open, so one call or two both
    // pass.
    EXPECT_GE(c.calls.size(), 1u);
}

TEST_F(SvhkDisplayTest, RightAndTopEdgesAreOutsideLeftAndBottomInside)
{
    Win w;
    make(1, w, 100, 300, 200, 200);   // left, top, right, bottom; y up
    // The window holds 100 <= x < 200 and 200 <= y < 300: x 199 is in and 200 out, y 200 is in and
    // 300 out.
    struct { int x, y, taken; } rows[] = {
        {100, 250, 1}, {199, 250, 1}, {200, 250, 0}, {150, 200, 1}, {150, 299, 1}, {150, 300, 0}, {99, 250, 0}};
    for (const auto& r : rows) {
        // The hook answers the other way round from taken: 0 means a window took the press, 1
        // leaves it to the simulator.
        const int answer = HK(SVHKMouseClickHook)(r.x, r.y, 1);
        EXPECT_EQ(answer, r.taken ? 0 : 1) << r.x << "," << r.y;
        // Ends the capture a taken press began, so that each row starts with a free mouse.
        HK(SVHKMouseClickHook)(r.x, r.y, 0);
    }
    Win bad;
    // The point 275, 250 would be inside if the edges were swapped into order, and it lies outside
    // w, so no window may take it.
    make(1, bad, 300, 300, 250, 200);   // left > right holds no point
    EXPECT_EQ(HK(SVHKMouseClickHook)(275, 250, 1), 1);
    EXPECT_TRUE(bad.events.empty());
}

TEST_F(SvhkDisplayTest, TheLaterWindowGetsThePressFirstAndIsDrawnLast)
{
    Win older, newer;
    // The two overlap where x and y run from 50 to 99, so a press at 75, 75 can reach both.
    make(1, older, 0, 100, 100, 0);
    make(2, newer, 50, 150, 150, 50);
    std::vector<std::string> order;
    draw_order = &order;
    phase(18);
    // Cleared at once, since order is a local and a later draw must not write to it.
    draw_order = nullptr;
    const std::vector<std::string> want = {std::to_string((intptr_t)&older), std::to_string((intptr_t)&newer)};
    EXPECT_EQ(order, want);
    newer.press_answer = 0;   // refused: the one behind gets it
    EXPECT_EQ(HK(SVHKMouseClickHook)(75, 75, 1), 0);
    EXPECT_EQ(newer.events.back(), "m1 75 75");
    EXPECT_EQ(older.events.back(), "m1 75 75");
    // The point is inside newer too, but the release follows the press: older took that, so it
    // alone gets status 3.
    EXPECT_EQ(HK(SVHKMouseClickHook)(80, 70, 0), 0);
    EXPECT_EQ(older.events.back(), "m3 80 70");
    EXPECT_EQ(newer.events.back(), "m1 75 75");
    int front = -1;
    run_as(1, [&] { HK(SVHKBringWindowToFront)(older.id); front = HK(SVHKIsWindowInFront)(older.id); });
    EXPECT_EQ(front, 1);
}

TEST_F(SvhkDisplayTest, AHeldButtonGivesOneDragPerFrameThenOneUp)
{
    Win w;
    make(1, w, 0, 100, 100, 0);
    ASSERT_EQ(HK(SVHKMouseClickHook)(10, 10, 1), 0);
    mouse_x = 20, mouse_y = 30;
    // Moves the clock on to a new frame; the drag is counted by frame and not by draw.
    pass(1.0f);
    phase(18);
    mouse_x = 25;
    pass(1.05f);
    for (int render = 0; render < 3; ++render)   // a dome frame of three renders
        phase(18);
    EXPECT_EQ(HK(SVHKMouseClickHook)(200, 300, 0), 0) << "the release outside still goes to the window";
    pass(1.1f);
    phase(18);
    // Status 1 is the press, 2 a drag and 3 the release. The second frame has one "m2" followed by
    // three draws, and after the "m3" the next frame brings no further drag.
    const std::vector<std::string> want = {"m1 10 10", "m2 20 30", "d", "m2 25 30", "d", "d", "d", "m3 200 300", "d"};
    EXPECT_EQ(w.events, want);
}

TEST_F(SvhkDisplayTest, AWindowDestroyedInsideItsMouseCallbackTakesNothingAndIsGone)
{
    Win behind, front;
    make(1, behind, 0, 100, 100, 0);
    make(1, front, 0, 100, 100, 0);
    // Its callback still answers 1, but the window no longer exists by then, so the press passes
    // on to the one behind.
    front.inside = [&] { HK(SVHKDestroyWindow)(front.id); };
    EXPECT_EQ(HK(SVHKMouseClickHook)(10, 10, 1), 0);
    EXPECT_EQ(behind.events, std::vector<std::string>{"m1 10 10"});
    EXPECT_EQ(HK(SVHKGetWindowIsVisible)(front.id), 0);
    phase(18);
    EXPECT_EQ(front.events, std::vector<std::string>{"m1 10 10"}) << "destroyed: not drawn";
    // A sentinel: it stays 77 only if the call leaves the output alone for an unknown id.
    int left = 77;
    HK(SVHKGetWindowGeometry)(front.id, &left, nullptr, nullptr, nullptr);
    EXPECT_EQ(left, 77) << "a destroyed id is unknown";
    // Ids are never given out again.
    Win next;
    make(1, next, 0, 10, 10, 0);
    EXPECT_NE(next.id, front.id);
    // The press went to behind, so behind gets the release. The new window covers 0 to 9 and
    // wouldn't hold this point anyway.
    EXPECT_EQ(HK(SVHKMouseClickHook)(10, 10, 0), 0);
    EXPECT_EQ(behind.events.back(), "m3 10 10");
}

TEST_F(SvhkDisplayTest, FocusTakesKeysAndLosingItIsToldOnceWithTheTaker)
{
    Win a, b;
    make(1, a, 0, 10, 10, 0);
    make(2, b, 20, 30, 30, 20);
    run_as(1, [&] { HK(SVHKTakeKeyboardFocus)(a.id); });
    EXPECT_TRUE(a.events.empty()) << "taking the focus is not told";
    // Clears modifiers left in SDL's state, which would otherwise change the character and flags
    // the window is told.
    SDL_SetModState(KMOD_NONE);
    EXPECT_EQ(key_a(), 0);
    EXPECT_EQ(a.events.back(), "ka 8 65");
    run_as(1, [&] { HK(SVHKTakeKeyboardFocus)(a.id); });
    EXPECT_EQ(a.events.size(), 1u) << "the focused window taking it again calls nothing";
    run_as(2, [&] { HK(SVHKTakeKeyboardFocus)(b.id); });
    EXPECT_EQ(a.events.back(), "lose " + std::to_string((intptr_t)b.id) + " 000");
    EXPECT_EQ(key_a(), 0);
    EXPECT_EQ(b.events.back(), "ka 8 65");
    // Giving the focus away from inside the losing call: that change stands.
    b.inside = [&] { HK(SVHKTakeKeyboardFocus)(a.id); };
    // Giving up the focus makes b's losing call, and that hands it to a. The outer request for
    // null must not then overwrite a's focus.
    run_as(2, [&] { HK(SVHKTakeKeyboardFocus)(nullptr); });
    EXPECT_EQ(key_a(), 0);
    EXPECT_EQ(a.events.back(), "ka 8 65");
    run_as(1, [&] { HK(SVHKSetWindowIsVisible)(a.id, 0); });
    EXPECT_EQ(a.events.back().substr(0, 4), "lose");
    EXPECT_EQ(key_a(), 1) << "hidden: the focus went back to the simulator";
}

TEST_F(SvhkDisplayTest, AfterWindowSniffersSeeNothingWhileAFocusWindowsOwnerIsEnabled)
{
    Win w;
    Sniffer early, late;
    make(1, w, 0, 10, 10, 0);
    run_as(2, [&] {
        // The second argument picks the place in the chain: 1 runs before the windows, 0 after
        // them.
        HK(SVHKRegisterKeySniffer)(sniff_cb, 1, &early);
        HK(SVHKRegisterKeySniffer)(sniff_cb, 0, &late);
    });
    SDL_SetModState(KMOD_NONE);
    EXPECT_EQ(key_a(), 1);
    EXPECT_EQ(late.codes.size(), 1u);
    run_as(1, [&] { HK(SVHKTakeKeyboardFocus)(w.id); });
    EXPECT_EQ(key_a(), 0);
    EXPECT_EQ(early.codes.size(), 2u);
    EXPECT_EQ(late.codes.size(), 1u);
    HK(SVHKDisablePlugin)(1);   // takes its focus away
    // The owner is enabled again, so the late sniffer seeing the next key proves that the focus
    // was dropped and not merely suspended.
    HK(SVHKEnablePlugin)(1);
    EXPECT_EQ(key_a(), 1);
    EXPECT_EQ(late.codes.size(), 2u);
    early.answer = 0;
    EXPECT_EQ(key_a(), 0);
    EXPECT_EQ(late.codes.size(), 2u) << "a before-windows sniffer consumed it";
}

TEST_F(SvhkDisplayTest, DisablingTheOwnerReleasesTheCapturedMouseWithOneUp)
{
    Win w;
    make(1, w, 0, 100, 100, 0);
    ASSERT_EQ(HK(SVHKMouseClickHook)(10, 10, 1), 0);
    // Set away from the press point, to show that the forced release uses the current location and
    // not 10, 10.
    mouse_x = 40, mouse_y = 41;
    HK(SVHKDisablePlugin)(1);
    EXPECT_EQ(w.events.back(), "m3 40 41");
    EXPECT_EQ(HK(SVHKMouseClickHook)(10, 10, 0), 1) << "nobody holds the mouse now";
}

TEST_F(SvhkDisplayTest, AReloadEmptiesEveryRegistry)
{
    Drawer d;
    Win w;
    Sniffer sn;
    make(1, w, 0, 100, 100, 0);
    run_as(1, [&] {
        HK(SVHKRegisterDrawCallback)(draw_cb, 20, 1, &d);
        HK(SVHKRegisterKeySniffer)(sniff_cb, 1, &sn);
        HK(SVHKRegisterHotKey)(112, 8, "", [](void*) {}, nullptr);
        // Gives the window the focus, so the reload has one more thing to undo and w has a losing
        // call to record.
        HK(SVHKTakeKeyboardFocus)(w.id);
    });
    HK(SVHKReloadPlugins)();
    pass(1.0f);
    // Comparing the whole list also rules out any draw or mouse event; a null taker prints as 0.
    EXPECT_EQ(w.events, std::vector<std::string>{"lose 0 000"}) << "told once, as its owner was disabled";
    EXPECT_EQ(HK(SVHKCountHotKeys)(), 0);
    EXPECT_EQ(HK(SVHKGetWindowIsVisible)(w.id), 0);
    EXPECT_EQ(phase(8), 1);
    EXPECT_EQ(key_a(), 1);
    EXPECT_EQ(HK(SVHKMouseClickHook)(10, 10, 1), 1);
    EXPECT_TRUE(d.calls.empty());
    EXPECT_TRUE(sn.codes.empty());
}
