// The worker pool: parallel jobs, call numbers, waits that sleep, exceptions carried
// back to the main thread, the fatal time-out and the shut-down.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <stdexcept>
#include <string>
#include <thread>

#include "shell/alert.h"
#include "shell/thread_pool.h"
#include "shell/xexception.h"

static std::atomic<int> running{0};
static std::atomic<int> most_running{0};
static std::atomic<int> gate{0};   // jobs that wait on it spin-sleep until it opens

static void sleep_ms(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

static int square_slowly(int x)
{
    const int now = ++running;
    int seen = most_running.load();
    while (now > seen && !most_running.compare_exchange_weak(seen, now)) {}
    sleep_ms(150);
    --running;
    return x * x;
}

static int square_now(int x) { return x * x; }

static int sleep_then_one(int ms)
{
    sleep_ms(ms);
    return 1;
}

static int wait_for_gate(int x)
{
    while (!gate.load()) sleep_ms(2);
    return x;
}

static int raise_alert(int)
{
    MACIBM_alert(0, "Bad navaid record", "line 12", "", "", ALERT_MESSAGE);
    return 5;
}

static int throw_other(int) { throw std::runtime_error("disk went away"); }

static double thread_cpu_seconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec + t.tv_nsec * 1e-9;
}

class Pool : public ::testing::Test {
protected:
    void SetUp() override
    {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        THREAD_set_test_hooks(4, 0.0f);
        THREAD_Init();
    }
    void TearDown() override
    {
        THREAD_Cleanup();
        THREAD_set_test_hooks(-1, 0.0f);
    }
};

TEST_F(Pool, RunsJobsInParallelWithRisingCallNumbers)
{
    EXPECT_EQ(THREAD_IsInited(), 1);
    EXPECT_EQ(THREAD_IsMainThread(), 1);
    EXPECT_EQ(THREAD_is_worker(), 0);
    most_running = 0;
    int calls[4];
    for (int i = 0; i < 4; i++) calls[i] = THREAD_RunAsync(square_slowly, i + 2, 1);
    for (int i = 1; i < 4; i++) EXPECT_EQ(calls[i], calls[0] + i) << "call numbers only grow by one";
    for (int i = 0; i < 4; i++) {
        ASSERT_EQ(THREAD_IsDone(calls[i], 5.0f), 1);
        EXPECT_EQ(THREAD_DoneValue(calls[i]), (i + 2) * (i + 2));
        THREAD_Cleanup(calls[i]);
    }
    EXPECT_GE(most_running.load(), 2) << "jobs on four workers overlap";
}

TEST_F(Pool, MainThreadSleepsWhileItWaits)
{
    // A finished job first: a wait that merely rechecked after it would burn the second.
    const int first = THREAD_RunAsync(square_now, 3, 1);
    ASSERT_EQ(THREAD_IsDone(first, 5.0f), 1);
    THREAD_Cleanup(first);

    const int call = THREAD_RunAsync(sleep_then_one, 1000, 1);
    const double cpu0 = thread_cpu_seconds();
    const auto t0 = std::chrono::steady_clock::now();
    ASSERT_EQ(THREAD_IsDone(call, 5.0f), 1);
    const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    EXPECT_GT(waited, 0.9);
    EXPECT_LT(thread_cpu_seconds() - cpu0, 0.05) << "the main thread must not spin";
    THREAD_Cleanup(call);
}

// A job's wait ends exactly its time after now, and splits into the seconds and
// nanoseconds a timed wait takes. The first three clock readings are ones where the float
// time point the wait once used split with a negative nanosecond part: the wait refused
// it at once and spun until its time ran out, and about one start in a hundred ended in
// "Timed out ... thread after 60 seconds".
TEST(PoolDeadline, AWaitEndsAtItsTimeToTheNanosecond)
{
    using namespace std::chrono;
    const long long readings[] = {66502995059542LL, 66502996294109LL, 66502997528676LL, 0LL, 1LL,
                                  999999999LL, 315576000000000000LL};   // the last: ten years up
    const struct { float s; long long ns; } waits[] = {{60.0f, 60000000000LL}, {5.0f, 5000000000LL},
                                                       {0.25f, 250000000LL}, {0.0f, 0LL}, {-1.0f, 0LL},
                                                       {NAN, 0LL}, {1e30f, 10000000000000000LL}};
    for (long long r : readings)
        for (const auto& w : waits) {
            const steady_clock::time_point now{nanoseconds(r)};
            const steady_clock::time_point end = THREAD_deadline(now, w.s);
            EXPECT_EQ(duration_cast<nanoseconds>(end - now).count(), w.ns) << r << " + " << w.s;
            const auto whole = time_point_cast<seconds>(end);
            const long long part = duration_cast<nanoseconds>(end - whole).count();
            EXPECT_TRUE(part >= 0 && part < 1000000000LL) << r << " + " << w.s << ": " << part;
        }
}

TEST_F(Pool, UnknownCallWaitsTheFullTimeAndGivesZero)
{
    const auto t0 = std::chrono::steady_clock::now();
    EXPECT_EQ(THREAD_IsDone(1 << 30, 0.2f), 0);
    EXPECT_GE(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count(), 0.19);
    EXPECT_EQ(THREAD_DoneValue(1 << 30), 0);
    THREAD_Cleanup(1 << 30);
}

TEST_F(Pool, AlertInAJobIsThrownOnTheMainThread)
{
    const int call = THREAD_RunAsync(raise_alert, 0, 1);
    try {
        THREAD_IsDone(call, 5.0f);
        FAIL() << "the wait must throw the job's alert";
    } catch (const XException& x) {
        EXPECT_STREQ(x.c1_, "Bad navaid record");
        EXPECT_STREQ(x.c2_, "line 12");
        EXPECT_NE(std::string(x.file_).find("thread_pool_test.cpp"), std::string::npos);
    }
    THREAD_Cleanup(call);

    // Not waited for: the exception stays stored and the cleanup discards it silently.
    const int quiet = THREAD_RunAsync(raise_alert, 0, 1);
    sleep_ms(100);
    THREAD_Cleanup(quiet);
    EXPECT_EQ(THREAD_IsDone(quiet, 0.05f), 0) << "a forgotten call is unknown";
}

TEST_F(Pool, OtherExceptionsComeBackAsOursNamingTheJob)
{
    const int call = THREAD_RunAsync(throw_other, 0, 1);
    try {
        THREAD_IsDone(call, 5.0f);
        FAIL() << "the wait must throw";
    } catch (const XException& x) {
        EXPECT_STREQ(x.c1_, "A background job failed.");
        EXPECT_EQ(std::string(x.c2_), "job call " + std::to_string(call));
        EXPECT_STREQ(x.c3_, "disk went away");
    }
    THREAD_Cleanup(call);
}

TEST_F(Pool, AJobOverItsTimeEndsTheProgramWithTheTimeOutText)
{
    EXPECT_EXIT(
        {
            THREAD_set_test_hooks(2, 0.1f);
            THREAD_Init();
            const int call = THREAD_RunAsync(sleep_then_one, 3000, 1);
            THREAD_finish(call, "Timed out IO_nav thread after 60 seconds.");
        },
        ::testing::ExitedWithCode(1), "Timed out IO_nav thread after 60 seconds.");

    // In time: the protocol collects and forgets the call.
    const int call = THREAD_RunAsync(square_now, 4, 1);
    THREAD_finish(call, "Timed out IO_fix thread after 60 seconds.");
    EXPECT_EQ(THREAD_IsDone(call, 0.01f), 0);
}

TEST_F(Pool, ShutDownRunsQueuedJobsFirstAndLeavesABusyWorker)
{
    gate = 0;
    int calls[8];
    for (int i = 0; i < 8; i++) calls[i] = THREAD_RunAsync(wait_for_gate, i, 1);
    std::thread opener([] {
        sleep_ms(200);
        gate = 1;
    });
    THREAD_Cleanup();
    opener.join();
    for (int i = 0; i < 8; i++) {
        EXPECT_EQ(THREAD_IsDone(calls[i], 2.0f), 1) << "queued job " << i << " ran before the quit";
        EXPECT_EQ(THREAD_DoneValue(calls[i]), i);
        THREAD_Cleanup(calls[i]);
    }

    // A job that outlasts the one-second grace: the shut-down returns without it.
    THREAD_Init();
    THREAD_RunAsync(sleep_then_one, 2500, 1);
    sleep_ms(50);
    const auto t0 = std::chrono::steady_clock::now();
    THREAD_Cleanup();
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    EXPECT_LT(took, 2.0);
    EXPECT_EQ(THREAD_IsInited(), 0);
    THREAD_Init();   // the fixture's teardown stops this one
}

// A fatal end in a forked copy of the process (a death test after a start) shuts the
// pool down: the copy has none of the workers, and once waited a second for each.
TEST_F(Pool, AForkedCopyShutsDownWithoutWaitingForWorkersItDoesNotHave)
{
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT({
        const auto t0 = std::chrono::steady_clock::now();
        THREAD_Cleanup();
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        fprintf(stderr, "took %.2f s\n", took);
        exit(took < 0.5 ? 0 : 2);
    }, ::testing::ExitedWithCode(0), "took");
    EXPECT_EQ(THREAD_IsInited(), 1) << "the parent's pool runs on";
}

TEST(PoolInline, OneProcessorRunsLocalJobsAtOnceAndDiskJobsOnAWorker)
{
    THREAD_set_test_hooks(1, 0.0f);
    THREAD_Init();
    const int local = THREAD_RunAsync(square_now, 7, 0);
    {
        // finished before the call returned: a zero wait already sees it
        EXPECT_EQ(THREAD_IsDone(local, 0.001f), 1);
        EXPECT_EQ(THREAD_DoneValue(local), 49);
    }
    THREAD_Cleanup(local);
    gate = 0;
    const int disk = THREAD_RunAsync(wait_for_gate, 9, 1);
    EXPECT_EQ(THREAD_IsDone(disk, 0.05f), 0) << "a disk job goes to the worker";
    gate = 1;
    EXPECT_EQ(THREAD_IsDone(disk, 2.0f), 1);
    EXPECT_EQ(THREAD_DoneValue(disk), 9);
    THREAD_Cleanup(disk);
    THREAD_Cleanup();

    THREAD_set_test_hooks(0, 0.0f);   // no processor count at all
    THREAD_Init();
    const int none = THREAD_RunAsync(square_now, 5, 1);
    EXPECT_EQ(THREAD_IsDone(none, 0.001f), 1);
    EXPECT_EQ(THREAD_DoneValue(none), 25);
    THREAD_Cleanup(none);
    THREAD_Cleanup();
    THREAD_set_test_hooks(-1, 0.0f);
}
