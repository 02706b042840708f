// Data references and shared variables: look-ups, accessors behind their owners,
// shared storage and notification, and handles that no longer name anything.
#include "tests/plugins/svhk_fake_host.h"

#include <climits>
#include <cstring>

namespace {

// The storage behind the test accessors. Looking at it directly shows whether a write really
// reached the owner or was dropped on the way.
int g_plugin_int;
int  read_plugin_int(void*) { return g_plugin_int; }
void write_plugin_int(void*, int v) { g_plugin_int = v; }

// The accessor belongs to the plug-in that is current at the call, so tests call this inside
// run_as. Only the integer reader and writer are given, which leaves every other type without an
// accessor.
SVHKDataRef register_int(const char* name, int writable)
{
    return HK(SVHKRegisterDataAccessor)(name, SVHKType_Int, writable, read_plugin_int, write_plugin_int, nullptr,
        nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
}

class SvhkDataTest : public SvhkTest {
protected:
    void SetUp() override
    {
        SvhkTest::SetUp();
        install("good", "b.svh");
        install("good", "c.svh");
        // Starting gives the two copies the ids 1 and 2 that the tests pass to run_as. Both
        // already share a variable by then.
        start();
        g_plugin_int = 0;
    }
    std::vector<std::string> notifies() const
    {
        // Picks the notification lines out of the common log and keeps their order, so a test can
        // compare who was told and in which sequence.
        std::vector<std::string> out;
        for (const std::string& l : log_lines())
            if (l.rfind("notify ", 0) == 0)
                out.push_back(l);
        return out;
    }
};

} // namespace

TEST_F(SvhkDataTest, TheSimulatorsNameWinsOverALaterRegistration)
{
    SVHKDataRef mine = nullptr;
    // Registering a name already in use succeeds and returns a handle of its own. Only the look-up
    // by name prefers the earlier owner.
    run_as(1, [&] { mine = register_int("sim/test/int", 1); });
    ASSERT_NE(mine, nullptr);
    EXPECT_NE(mine, sim_int_ref);
    EXPECT_EQ(HK(SVHKFindDataRef)("sim/test/int"), sim_int_ref);
    // Names are compared with their case.
    EXPECT_EQ(HK(SVHKFindDataRef)("sim/test/INT"), nullptr);
    EXPECT_EQ(HK(SVHKFindDataRef)(nullptr), nullptr);
    // The simulator's own gone, the next registration of the name is found.
    HK(SVHKUnregisterDataAccessor)(sim_int_ref);
    // The later registration was kept all along, so it takes over the name without being
    // registered again.
    EXPECT_EQ(HK(SVHKFindDataRef)("sim/test/int"), mine);
}

TEST_F(SvhkDataTest, AStaleHandleAfterReRegistrationNamesNothing)
{
    SVHKDataRef first = nullptr, second = nullptr;
    run_as(1, [&] { first = register_int("samples/x", 1); });
    HK(SVHKUnregisterDataAccessor)(first);
    // The second call gets a handle that is already dead. It must not disturb the list the next
    // registration goes into.
    HK(SVHKUnregisterDataAccessor)(first);   // twice: nothing more happens
    run_as(1, [&] { second = register_int("samples/x", 1); });
    EXPECT_NE(first, second) << "handles are never reused";
    EXPECT_EQ(HK(SVHKIsDataRefGood)(first), 0);
    EXPECT_EQ(HK(SVHKFindDataRef)("samples/x"), second);
    // A value other than 0 is needed here: the stale handle must answer 0 while the live one reads
    // 5, and the 9 written through the stale one must not arrive.
    g_plugin_int = 5;
    EXPECT_EQ(HK(SVHKGetDatai)(first), 0);
    HK(SVHKSetDatai)(first, 9);
    EXPECT_EQ(g_plugin_int, 5);
    EXPECT_EQ(HK(SVHKGetDatai)(second), 5);
}

TEST_F(SvhkDataTest, UnknownHandlesAnswerZeroAndTakeNothing)
{
    // Null, a small number, the address of an ordinary variable and a real handle moved by one
    // byte. A handle has to be looked up among the known ones before it is followed, since reading
    // through the value 1 would crash.
    for (SVHKDataRef ref : {(SVHKDataRef) nullptr, (SVHKDataRef)1, (SVHKDataRef)&g_plugin_int,
                            (SVHKDataRef)((char*)sim_int_ref + 1)}) {
        SCOPED_TRACE(ref);
        EXPECT_EQ(HK(SVHKIsDataRefGood)(ref), 0);
        EXPECT_EQ(HK(SVHKCanWriteDataRef)(ref), 0);
        EXPECT_EQ(HK(SVHKGetDataRefTypes)(ref), 0);
        EXPECT_EQ(HK(SVHKGetDatai)(ref), 0);
        EXPECT_EQ(HK(SVHKGetDataf)(ref), 0.0f);
        EXPECT_EQ(HK(SVHKGetDatad)(ref), 0.0);
        // Filled with 3 so that the array calls have a real buffer and a real count. Only the
        // handle is wrong.
        int v[2] = {3, 3};
        EXPECT_EQ(HK(SVHKGetDatavi)(ref, v, 0, 2), 0);
        HK(SVHKSetDatavi)(ref, v, 0, 2);
        HK(SVHKSetDatai)(ref, 4);
        HK(SVHKUnregisterDataAccessor)(ref);
    }
    // The real handle is still good after its neighbour one byte on was unregistered, and none of
    // the writes of 4 reached the simulator's integer.
    EXPECT_EQ(HK(SVHKIsDataRefGood)(sim_int_ref), 1);
    EXPECT_EQ(fake_host().sim_int, 0);
}

TEST_F(SvhkDataTest, ReadOnlyAndDisabledOwnersTakeNoWrites)
{
    SVHKDataRef ro = nullptr, rw = nullptr;
    run_as(1, [&] {
        ro = register_int("samples/ro", 0);
        rw = register_int("samples/rw", 1);
    });
    EXPECT_EQ(HK(SVHKCanWriteDataRef)(ro), 0);
    EXPECT_EQ(HK(SVHKGetDataRefTypes)(rw), SVHKType_Int);
    HK(SVHKSetDatai)(ro, 3);
    EXPECT_EQ(g_plugin_int, 0);
    HK(SVHKSetDatai)(rw, 3);
    EXPECT_EQ(g_plugin_int, 3);
    // Types are not converted for the caller: the value is 3, but an integer accessor read as a
    // float answers 0.
    EXPECT_EQ(HK(SVHKGetDataf)(rw), 0.0f) << "no float reader";
    // Disabling the owner silences its accessors while the handle stays in the caller's hands.
    // Reads give 0, and the 8 written below is dropped, leaving the earlier 3.
    HK(SVHKDisablePlugin)(1);
    EXPECT_EQ(HK(SVHKGetDatai)(rw), 0);
    HK(SVHKSetDatai)(rw, 8);
    EXPECT_EQ(g_plugin_int, 3);
}

TEST_F(SvhkDataTest, ASharedIntNotifiesEverySharerInOrderOncePerWrite)
{
    // Both copies shared "samples/shared_int" with a callback while starting: 1 first.
    SVHKDataRef ref = HK(SVHKFindDataRef)("samples/shared_int");
    ASSERT_NE(ref, nullptr);
    EXPECT_EQ(HK(SVHKGetDataRefTypes)(ref), SVHKType_Int);
    run_as(1, [&] { HK(SVHKSetDatai)(ref, 5); });
    // The writer is notified too, and the order is that in which the copies shared the variable.
    EXPECT_EQ(notifies(), (std::vector<std::string>{"notify 1", "notify 2"}));
    int seen = 0;
    // Plug-in 2 reads what plug-in 1 wrote, as the value lives in the shared variable and not in
    // either of them.
    run_as(2, [&] { seen = HK(SVHKGetDatai)(ref); });
    EXPECT_EQ(seen, 5);
    // Sharing it as another type is refused; the same type joins the variable.
    int answer = -1;
    run_as(2, [&] { answer = HK(SVHKShareData)("samples/shared_int", SVHKType_Float, nullptr, nullptr); });
    EXPECT_EQ(answer, 0);
    // Joining without a callback is allowed. The answer is 1 and the handle found by name stays
    // the same.
    run_as(2, [&] { answer = HK(SVHKShareData)("samples/shared_int", SVHKType_Int, nullptr, nullptr); });
    EXPECT_EQ(answer, 1);
    EXPECT_EQ(HK(SVHKFindDataRef)("samples/shared_int"), ref);
}

TEST_F(SvhkDataTest, SharedArraysFollowTheirLastWrite)
{
    SVHKDataRef ref = nullptr;
    run_as(1, [&] {
        HK(SVHKShareData)("samples/floats", SVHKType_FloatArray, nullptr, nullptr);
        ref = HK(SVHKFindDataRef)("samples/floats");
    });
    float ten[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    HK(SVHKSetDatavf)(ref, ten, 0, 10);
    // A null buffer asks for the current length instead of copying.
    EXPECT_EQ(HK(SVHKGetDatavf)(ref, nullptr, 0, 0), 10);
    float three[3] = {30, 40, 50};
    // A write sets the length to offset plus count, here 2 + 3 = 5, even when the array was
    // longer. The contents are now 1, 2, 30, 40, 50.
    HK(SVHKSetDatavf)(ref, three, 2, 3);
    EXPECT_EQ(HK(SVHKGetDatavf)(ref, nullptr, 0, 0), 5);
    float out[8] = {};
    // Eight are asked for from index 1, but only four remain, so the answer is the number really
    // copied: 2, 30, 40, 50.
    EXPECT_EQ(HK(SVHKGetDatavf)(ref, out, 1, 8), 4);
    EXPECT_EQ(out[0], 2.0f);
    EXPECT_EQ(out[1], 30.0f);
    EXPECT_EQ(out[3], 50.0f);
    EXPECT_EQ(HK(SVHKGetDatavf)(ref, out, 5, 8), 0);

    // A write past the end fills the gap with zeros.
    HK(SVHKSetDatavf)(ref, three, 7, 1);
    // The length is now 7 + 1 = 8. Indexes 5 and 6 were never written since the array shrank to
    // five, and they must read as 0 and not as the old 6 and 7.
    EXPECT_EQ(HK(SVHKGetDatavf)(ref, out, 0, 8), 8);
    EXPECT_EQ(out[5], 0.0f);
    EXPECT_EQ(out[7], 30.0f);
}

TEST_F(SvhkDataTest, BadOffsetsAndCountsLeaveASharedArrayAlone)
{
    SVHKDataRef ints = nullptr, bytes = nullptr;
    run_as(1, [&] {
        HK(SVHKShareData)("samples/ints", SVHKType_IntArray, nullptr, nullptr);
        HK(SVHKShareData)("samples/bytes", SVHKType_Data, nullptr, nullptr);
        ints = HK(SVHKFindDataRef)("samples/ints");
        bytes = HK(SVHKFindDataRef)("samples/bytes");
    });
    // Never written: one int, four zero bytes.
    unsigned char b[8] = {9, 9, 9, 9, 9, 9, 9, 9};
    EXPECT_EQ(HK(SVHKGetDatab)(bytes, nullptr, 0, 0), 4);
    EXPECT_EQ(HK(SVHKGetDatab)(bytes, b, 0, 8), 4);
    // The fifth byte is still 9: the read stopped at the array's four bytes although eight were
    // asked for.
    EXPECT_EQ(memcmp(b, "\0\0\0\0\x09", 5), 0);

    int v[4] = {1, 2, 3, 4};
    HK(SVHKSetDatavi)(ints, v, 0, 4);
    // Negative values, and pairs whose sum does not fit an int, such as INT_MAX + 1. The sum has
    // to be checked without overflowing, before it is used as the new length.
    const struct { int offset, count; } bad[] = {{-1, 2}, {0, -1}, {INT_MAX, 1}, {1, INT_MAX}, {INT_MAX, INT_MAX}};
    for (auto c : bad) {
        HK(SVHKSetDatavi)(ints, v, c.offset, c.count);
        HK(SVHKSetDatab)(bytes, b, c.offset, c.count);
        EXPECT_EQ(HK(SVHKGetDatavi)(ints, nullptr, 0, 0), 4) << c.offset << " " << c.count;
        EXPECT_EQ(HK(SVHKGetDatab)(bytes, nullptr, 0, 0), 4);
    }
    int out[4] = {};
    EXPECT_EQ(HK(SVHKGetDatavi)(ints, out, -1, 4), 0);
    EXPECT_EQ(HK(SVHKGetDatavi)(ints, out, 0, -1), 0);
    EXPECT_EQ(HK(SVHKGetDatavi)(ints, out, INT_MAX, 4), 0);
    // Reads are cut to what exists where writes are refused: from index 3 of four there is one
    // element, whatever count was asked for.
    EXPECT_EQ(HK(SVHKGetDatavi)(ints, out, 3, INT_MAX), 1);
    EXPECT_EQ(out[0], 4);
    // A zero-length write shortens the array to its offset.
    HK(SVHKSetDatavi)(ints, nullptr, 2, 0);
    EXPECT_EQ(HK(SVHKGetDatavi)(ints, nullptr, 0, 0), 2);
}

TEST_F(SvhkDataTest, UnsharingAPairAddedTwiceTakesTwoCalls)
{
    // Static, so that the lambda can use it without a capture. Only a lambda without captures
    // converts to the plain function pointer the interface takes. It is cleared below because it
    // outlives a run of the test.
    static int calls;
    calls = 0;
    auto cb = +[](void*) { ++calls; };
    SVHKDataRef ref = nullptr;
    run_as(1, [&] {
        HK(SVHKShareData)("samples/d", SVHKType_Double, cb, &calls);
        // The same callback and pointer are entered a second time, not merged, so one write calls
        // it twice.
        HK(SVHKShareData)("samples/d", SVHKType_Double, cb, &calls);
        ref = HK(SVHKFindDataRef)("samples/d");
    });
    HK(SVHKSetDatad)(ref, 2.5);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(HK(SVHKGetDatad)(ref), 2.5);
    EXPECT_EQ(HK(SVHKUnshareData)("samples/d", SVHKType_Double, cb, &calls), 1);
    HK(SVHKSetDatad)(ref, 3.5);
    // One entry is left after the first unshare, so the second write adds one call: 2 + 1 = 3.
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(HK(SVHKUnshareData)("samples/d", SVHKType_Double, cb, &calls), 1);
    // No entry is left to remove, so the answer is 0. The calls below also fail, with another type
    // and with a null callback.
    EXPECT_EQ(HK(SVHKUnshareData)("samples/d", SVHKType_Double, cb, &calls), 0);
    EXPECT_EQ(HK(SVHKUnshareData)("samples/d", SVHKType_Int, cb, &calls), 0);
    EXPECT_EQ(HK(SVHKUnshareData)("samples/d", SVHKType_Double, nullptr, nullptr), 0);
    HK(SVHKSetDatad)(ref, 4.5);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(HK(SVHKIsDataRefGood)(ref), 1) << "the variable stays when its last callback goes";
}

namespace {
std::vector<int> g_order;
void notify_b(void*) { g_order.push_back(2); }
void notify_a(void*)
{
    g_order.push_back(1);
    // Removes the entry being called and then the one due next, while the notifier is still
    // walking the list. The walk must survive both removals and still reach notify_c.
    HK(SVHKUnshareData)("samples/n", SVHKType_Int, notify_a, nullptr);
    HK(SVHKUnshareData)("samples/n", SVHKType_Int, notify_b, nullptr);
}
void notify_c(void*) { g_order.push_back(3); }
} // namespace

TEST_F(SvhkDataTest, ACallbackUnsharingItselfAndAnotherMidNotifyIsSafe)
{
    g_order.clear();
    SVHKDataRef ref = nullptr;
    run_as(1, [&] {
        HK(SVHKShareData)("samples/n", SVHKType_Int, notify_a, nullptr);
        HK(SVHKShareData)("samples/n", SVHKType_Int, notify_b, nullptr);
        HK(SVHKShareData)("samples/n", SVHKType_Int, notify_c, nullptr);
        ref = HK(SVHKFindDataRef)("samples/n");
    });
    HK(SVHKSetDatai)(ref, 1);
    // notify_b was registered when the write began, but it was removed before its turn and must
    // not be called.
    EXPECT_EQ(g_order, (std::vector<int>{1, 3}));
    HK(SVHKSetDatai)(ref, 2);
    // The record is not cleared between the writes, so the last 3 is the whole of the second
    // round: only notify_c is left.
    EXPECT_EQ(g_order, (std::vector<int>{1, 3, 3}));
}

TEST_F(SvhkDataTest, WritesToTheBuildStampReachTheSimulatorsWriter)
{
    char text[] = "plug-in text";
    // sizeof counts the closing zero, so 13 bytes go out for 12 letters. The comparison below
    // reads the stored bytes as a C string and relies on that zero.
    HK(SVHKSetDatab)(build_ref, text, 0, (int)sizeof text);
    EXPECT_EQ(std::string((const char*)fake_host().build_string.data()), "plug-in text");
    fake_host().sim_float = 1.5f;
    EXPECT_EQ(HK(SVHKGetDataf)(sim_float_ref), 1.5f);
    HK(SVHKSetDataf)(sim_float_ref, 2.5f);
    EXPECT_EQ(fake_host().sim_float, 2.5f);
}

TEST_F(SvhkDataTest, NullNamesAreRefused)
{
    // The results start as values that no refusal returns, so the checks below can only pass if
    // the calls answered.
    SVHKDataRef ref = (SVHKDataRef)1;
    int shared = -1, unshared = -1;
    auto cb = +[](void*) {};
    run_as(1, [&] {
        ref = register_int(nullptr, 1);
        shared = HK(SVHKShareData)(nullptr, SVHKType_Int, cb, nullptr);
        unshared = HK(SVHKUnshareData)(nullptr, SVHKType_Int, cb, nullptr);
    });
    EXPECT_EQ(ref, nullptr);
    EXPECT_EQ(shared, 0);
    EXPECT_EQ(unshared, 0);
}

namespace {
std::vector<std::string> g_array_calls;
int record_read(void*, int* values, int offset, int max)
{
    // Records whether a buffer was given as well as the range, so a query for the total can be
    // told from an ordinary read.
    g_array_calls.push_back("read " + std::to_string(values != nullptr) + " " + std::to_string(offset) + " " +
                            std::to_string(max));
    return 0;
}
void record_write(void*, int* values, int offset, int count)
{
    g_array_calls.push_back("write " + std::to_string(offset) + " " + std::to_string(count));
}
} // namespace

// Negative offsets and counts from one plug-in reached the accessors of another.
TEST_F(SvhkDataTest, NegativeRangesNeverReachAnAccessor)
{
    g_array_calls.clear();
    SVHKDataRef ref = nullptr;
    run_as(1, [&] {
        ref = HK(SVHKRegisterDataAccessor)("samples/arr", SVHKType_IntArray, 1, nullptr, nullptr, nullptr, nullptr,
            nullptr, nullptr, record_read, record_write, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    });
    int v[4] = {};
    // A passing row logs two calls, one read and one write, and a refused row logs none. INT_MAX
    // with a count of 0 passes, since only the signs matter here.
    const struct { int offset, count; bool passes; } cases[] = {
        {0, 4, true}, {INT_MAX, 0, true}, {-1, 2, false}, {0, -1, false}, {INT_MIN, INT_MIN, false},
    };
    for (auto c : cases) {
        g_array_calls.clear();
        HK(SVHKGetDatavi)(ref, v, c.offset, c.count);
        HK(SVHKSetDatavi)(ref, v, c.offset, c.count);
        EXPECT_EQ(g_array_calls.size(), c.passes ? 2u : 0u) << c.offset << " " << c.count;
    }
    g_array_calls.clear();
    HK(SVHKGetDatavi)(ref, nullptr, -1, -1);   // the total: no range involved
    HK(SVHKSetDatavi)(ref, nullptr, 0, 3);     // values missing for the count
    // The query for the total reaches the reader with its -1 values unchanged. The write of three
    // values without a buffer is stopped before the accessor, so just one entry is logged.
    EXPECT_EQ(g_array_calls, std::vector<std::string>{"read 0 -1 -1"});
}
