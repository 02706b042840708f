// Flight-loop scheduling over event-0 passes: seconds, passes, stopping and re-arming,
// lists changed by their own callbacks, and a reload at the end of a pass.
#include "tests/plugins/svhk_fake_host.h"

namespace {

// Each test hands Loop records to the library through the shared loop_cb, drives passes at chosen
// elapsed times, then reads what each Loop recorded. The Loop's address is the refcon, so it tells
// loops apart inside the callback and, paired with loop_cb, names the record to re-arm or
// unregister. The fixture installs a good sample and starts the library first, because add
// registers as plug-in 1 and that plug-in must already be loaded.
struct Call {
    float since, elapsed;
    int counter, cycle_inside;
};

struct Loop {
    float answer = -1.0f;             // what the callback returns
    std::vector<Call> calls;
    std::function<void()> inside;     // run during the call, as the owner
};

float loop_cb(float since, float elapsed, int counter, void* refcon)
{
    Loop* l = static_cast<Loop*>(refcon);
    // The call is recorded before inside runs, so a nested pass or a reload started from there
    // cannot lose it.
    l->calls.push_back({since, elapsed, counter, HK(SVHKGetCycleNumber)()});
    if (l->inside)
        l->inside();
    // The answer is read after inside has run; it becomes the loop's next interval.
    return l->answer;
}

class SvhkLoopTest : public SvhkTest {
protected:
    void SetUp() override
    {
        SvhkTest::SetUp();
        install("good", "a.svh");
        start();
    }
    void add(Loop& l, float interval) { run_as(1, [&] { HK(SVHKRegisterFlightLoopCallback)(loop_cb, interval, &l); }); }
};

} // namespace

TEST_F(SvhkLoopTest, OneRegisteredDuringAPassIsFirstCalledInTheNext)
{
    Loop outer, inner;
    outer.answer = 0.0f;
    outer.inside = [&] { HK(SVHKRegisterFlightLoopCallback)(loop_cb, -1.0f, &inner); };
    add(outer, -1.0f);
    pass(1.0f);
    EXPECT_EQ(outer.calls.size(), 1u);
    EXPECT_EQ(inner.calls.size(), 0u);
    pass(1.1f);
    ASSERT_EQ(inner.calls.size(), 1u);
    EXPECT_EQ(outer.calls.size(), 1u) << "answered 0: stopped";
}

TEST_F(SvhkLoopTest, ASecondsIntervalRunsFromItsRegistrationTime)
{
    Loop l;
    l.answer = 0.0f;
    fake_host().elapsed = 10.0f;
    add(l, 1.0f);
    // The loop is due at 10.0 + 1.0 = 11.0, so these three passes all fall short of it.
    for (float t : {10.2f, 10.5f, 10.99f})
        pass(t);
    EXPECT_EQ(l.calls.size(), 0u);
    pass(11.0f);
    ASSERT_EQ(l.calls.size(), 1u);
    EXPECT_GE(l.calls[0].since, 1.0f);
    EXPECT_EQ(l.calls[0].elapsed, 11.0f) << "the second argument is the pass's elapsed time";
    EXPECT_EQ(l.calls[0].counter, l.calls[0].cycle_inside);
    EXPECT_EQ(l.calls[0].counter, HK(SVHKGetCycleNumber)());
}

TEST_F(SvhkLoopTest, MinusThreeRunsEveryThirdPassAndZeroStopsUntilReArmed)
{
    Loop l;
    l.answer = -3.0f;
    add(l, -1.0f);
    for (int i = 1; i <= 10; ++i)
        pass((float)i);
    ASSERT_EQ(l.calls.size(), 4u);   // passes 1, 4, 7, 10
    EXPECT_EQ(l.calls[1].counter - l.calls[0].counter, 3);
    EXPECT_EQ(l.calls[3].counter - l.calls[2].counter, 3);

    // The call at pass 10 already armed pass 13 with -3, so one more call comes there. That call
    // answers 0, which makes five in all.
    l.answer = 0.0f;
    for (int i = 11; i <= 15; ++i)
        pass((float)i);
    ASSERT_EQ(l.calls.size(), 5u);
    HK(SVHKSetFlightLoopCallbackInterval)(loop_cb, -1.0f, 0, &l);
    pass(16.0f);
    EXPECT_EQ(l.calls.size(), 6u);
}

TEST_F(SvhkLoopTest, ReArmingNotRelativeToNowKeepsTheOldTimeOfLastCall)
{
    Loop a, b;
    fake_host().elapsed = 10.0f;
    add(a, 0.0f);
    add(b, 0.0f);
    pass(11.0f);
    pass(12.0f);
    // Both loops were registered at 10.0 with interval 0 and have never run. With relative 0, a
    // still counts from 10.0, so at 12.1 it has waited 2.1 seconds; b counts from 12.0 and is due
    // at 12.5.
    HK(SVHKSetFlightLoopCallbackInterval)(loop_cb, 0.5f, 0, &a);
    HK(SVHKSetFlightLoopCallbackInterval)(loop_cb, 0.5f, 1, &b);   // from 12.0
    pass(12.1f);
    ASSERT_EQ(a.calls.size(), 1u);
    EXPECT_NEAR(a.calls[0].since, 2.1f, 1e-5f);
    EXPECT_EQ(b.calls.size(), 0u);
    pass(12.5f);
    EXPECT_EQ(b.calls.size(), 1u);
}

TEST_F(SvhkLoopTest, ACallbackRemovingItselfAndAnotherMidPass)
{
    Loop a, b, c;
    // a is first in the list and removes itself and the last entry while the pass is walking it. b
    // must still be reached in this pass, and c must not be.
    a.inside = [&] {
        HK(SVHKUnregisterFlightLoopCallback)(loop_cb, &a);
        HK(SVHKUnregisterFlightLoopCallback)(loop_cb, &c);
    };
    add(a, -1.0f);
    add(b, -1.0f);
    add(c, -1.0f);
    pass(1.0f);
    pass(2.0f);
    EXPECT_EQ(a.calls.size(), 1u);
    EXPECT_EQ(b.calls.size(), 2u);
    EXPECT_EQ(c.calls.size(), 0u);
    HK(SVHKUnregisterFlightLoopCallback)(loop_cb, &c);   // not registered: nothing
    HK(SVHKSetFlightLoopCallbackInterval)(loop_cb, 1.0f, 1, &a);
}

TEST_F(SvhkLoopTest, TheSamePairTwiceIsTwoRecordsAndUnregisteringTakesTheFirst)
{
    Loop l;
    add(l, -1.0f);
    add(l, -1.0f);
    pass(1.0f);
    EXPECT_EQ(l.calls.size(), 2u);
    HK(SVHKUnregisterFlightLoopCallback)(loop_cb, &l);
    pass(2.0f);
    // Two calls in the first pass and one in the second: removing both records would have left the
    // count at 2.
    EXPECT_EQ(l.calls.size(), 3u);
}

TEST_F(SvhkLoopTest, ADisabledOwnersLoopWaitsAndThenGetsTheWholeTime)
{
    Loop l;
    l.answer = 1.0f;
    fake_host().elapsed = 0.0f;
    add(l, 1.0f);
    HK(SVHKDisablePlugin)(1);
    pass(1.0f);
    pass(2.0f);
    EXPECT_EQ(l.calls.size(), 0u);
    HK(SVHKEnablePlugin)(1);
    pass(3.0f);
    ASSERT_EQ(l.calls.size(), 1u);
    // Skipped passes do not move the loop's base time, so since runs from the registration at 0.0.
    EXPECT_EQ(l.calls[0].since, 3.0f);
}

TEST_F(SvhkLoopTest, AReloadAtTheEndOfAPassKeepsTheCounter)
{
    Loop l;
    l.inside = [] { HK(SVHKReloadPlugins)(); };
    add(l, -1.0f);
    pass(1.0f);
    int counter = HK(SVHKGetCycleNumber)();
    EXPECT_EQ(l.calls.size(), 1u);
    // Reloaded under the autoanswer: the good sample loaded again, this loop gone.
    size_t loaded = 0;
    for (const std::string& line : log_lines())
        loaded += line == "Loaded: " + installed_path("a.svh") + ".";
    EXPECT_EQ(loaded, 2u);
    pass(2.0f);
    pass(3.0f);
    EXPECT_EQ(l.calls.size(), 1u);
    EXPECT_EQ(HK(SVHKGetCycleNumber)(), counter + 2);
    EXPECT_EQ(HK(SVHKGetDatai)(HK(SVHKFindDataRef)("samples/good/1/loops")), 2);
}

// A pass run from inside a flight loop called that same loop again, without end.
TEST_F(SvhkLoopTest, APassRunFromInsideACallbackLeavesTheReloadToTheOuterOne)
{
    Loop l;
    l.answer = 0.0f;
    l.inside = [] {
        HK(SVHKReloadPlugins)();
        // The nested pass advances the cycle counter, which ends at 2, but must not enter the loop
        // that is still running.
        HK(SVHKEventHook)(0, 1.0f, 0.0f, 0, 0);
        HK(SVHKShutdownPlugins)();   // refused from plug-in code
    };
    add(l, -1.0f);
    pass(1.0f);
    // Plug-in 0 and the sample are both present, so the refused shutdown unloaded nothing.
    EXPECT_EQ(HK(SVHKCountPlugins)(), 2);
    EXPECT_EQ(l.calls.size(), 1u);
    EXPECT_EQ(HK(SVHKGetCycleNumber)(), 2);
}
