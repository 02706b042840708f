// The camera and the multiplayer planes: who holds them, what the simulator's camera
// and plane hooks answer, which loads and data-reference writes they cause.
#include "tests/plugins/svhk_fake_host.h"

#include <cstring>

namespace {

std::vector<std::string> plane_calls;
// Ten slots, though accessors are registered for 0 to 7; 8 and 9 show whether something writes
// where the simulator has no reference.
int ai_loc[10];

int read_ai(void* refcon) { return ai_loc[(intptr_t)refcon]; }
void write_ai(void* refcon, int v) { ai_loc[(intptr_t)refcon] = v; }

struct Cam {
    int answer = 1;
    std::vector<std::string> calls;   // "pos <x>" or "null <losing>"
};

// A null position is the notice that control is lost. Otherwise the view is written whatever the
// answer, so a callback answering 0 shows whether its view is thrown away.
int cam_cb(SVHKCameraPosition_t* p, int losing, void* refcon)
{
    Cam* c = static_cast<Cam*>(refcon);
    if (!p) {
        c->calls.push_back("null " + std::to_string(losing));
        return 0;
    }
    c->calls.push_back("pos " + std::to_string((int)p->x));
    p->x = 1000, p->y = 2000, p->z = 3000, p->pitch = 10, p->heading = 20, p->roll = 30, p->zoom = 2;
    return c->answer;
}

// Calls counted by refcon. The test passes the plug-in's id, so available[2] counts the calls to
// plug-in 2.
int available[3];
void planes_available(void* refcon) { ++available[(intptr_t)refcon]; }

class SvhkPlanesTest : public SvhkTest {
protected:
    // The accessors are registered before start(), while the current id is still 0, the
    // simulator's. start() comes last, so that it finds the hooks and both files in place.
    void SetUp() override
    {
        SvhkTest::SetUp();
        plane_calls.clear();
        memset(ai_loc, 0, sizeof ai_loc);
        memset(available, 0, sizeof available);
        SVHKHooks& h = fake_host().hooks;
        h.SVHKLoadPlane_f = [](int slot, const char* path, const char* name) {
            plane_calls.push_back("load " + std::to_string(slot) + " " + path + " " + name);
        };
        h.SVHKDrawPlane_f = [](int slot, float x, float, float, float, float, float, int full, SVHKPlaneDrawState_t*) {
            plane_calls.push_back("draw " + std::to_string(slot) + " " + std::to_string((int)x) + " " +
                                  std::to_string(full));
        };
        h.SVHKReinitFlight_f = [](int a, int b) {
            plane_calls.push_back("reinit " + std::to_string(a) + " " + std::to_string(b));
        };
        h.SVHKCountPlanes_f = [] { return 6; };
        // The simulator publishes the disable flags of slots 0 to 7 only.
        for (intptr_t i = 0; i < 8; ++i) {
            const std::string name = "sim/private/net_disables/ai_loc[" + std::to_string(i) + "]";
            HK(SVHKRegisterDataAccessor)(name.c_str(), SVHKType_Int, 1, read_ai, write_ai, nullptr, nullptr, nullptr,
                nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, (void*)i, (void*)i);
        }
        install("good", "a.svh");
        install("good", "b.svh");
        start();
    }
    // Answer 0 means that a plug-in's view was written into v, 1 that the simulator keeps its own.
    int camera(float* v) { return HK(SVHKCameraHook)(&v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6]); }
    int acquire(int id, char** models, SVHKPlanesAvailable_f cb = nullptr, intptr_t ref = 0)
    {
        int got = -1;
        run_as(id, [&] { got = HK(SVHKAcquirePlanes)(models, cb, (void*)ref); });
        return got;
    }
};

} // namespace

TEST_F(SvhkPlanesTest, TheCameraCallbackWritesTheViewWhileItKeepsControl)
{
    float v[7] = {1, 2, 3, 4, 5, 6, 7};
    EXPECT_EQ(camera(v), 1) << "nobody controls the camera";
    // The nonzero answers, even -1, keep control. With 0 the callback still wrote x = 1000 into
    // its record, but the simulator's 1 stays and control ends.
    struct { int answer, hook, controlled; float x; } rows[] = {{1, 0, 1, 1000}, {2, 0, 1, 1000}, {5, 0, 1, 1000}, {-1, 0, 1, 1000},
                                                                 {0, 1, 0, 1}};
    for (const auto& r : rows) {
        Cam c;
        c.answer = r.answer;
        run_as(1, [&] { HK(SVHKControlCamera)(2, cam_cb, &c); });
        float w[7] = {1, 2, 3, 4, 5, 6, 7};
        EXPECT_EQ(camera(w), r.hook) << "callback answer " << r.answer;
        EXPECT_EQ(w[0], r.x);
        EXPECT_EQ(HK(SVHKIsCameraBeingControlled)(nullptr), r.controlled);
        HK(SVHKDontControlCamera)();
    }
}

TEST_F(SvhkPlanesTest, HowLongDecidesWhetherAViewChangeEndsControl)
{
    Cam keeps, loses;
    // The first argument says how long control lasts: 2 outlives the view change that event 1
    // reports, 1 ends with it.
    run_as(1, [&] { HK(SVHKControlCamera)(2, cam_cb, &keeps); });
    HK(SVHKEventHook)(1, 0.0f, 0.0f, 0, 0);
    int how = 0;
    EXPECT_EQ(HK(SVHKIsCameraBeingControlled)(&how), 1);
    EXPECT_EQ(how, 2);
    run_as(2, [&] { HK(SVHKControlCamera)(1, cam_cb, &loses); });
    EXPECT_TRUE(keeps.calls.empty()) << "the earlier owner loses it untold";
    HK(SVHKEventHook)(1, 0.0f, 0.0f, 0, 0);
    EXPECT_EQ(loses.calls, std::vector<std::string>{"null 1"});
    how = 77;
    EXPECT_EQ(HK(SVHKIsCameraBeingControlled)(&how), 0);
    EXPECT_EQ(how, 77) << "the out value is left alone";
    float v[7] = {1, 2, 3, 4, 5, 6, 7};
    EXPECT_EQ(camera(v), 1);
}

TEST_F(SvhkPlanesTest, ADisabledCameraOwnerIsToldOnceAndLosesControl)
{
    Cam c;
    run_as(1, [&] { HK(SVHKControlCamera)(2, cam_cb, &c); });
    HK(SVHKDisablePlugin)(1);
    // The camera hook has not run yet, so this notice is the one call the callback has had.
    EXPECT_EQ(c.calls, std::vector<std::string>{"null 1"});
    float v[7] = {1, 2, 3, 4, 5, 6, 7};
    EXPECT_EQ(camera(v), 1);
}

TEST_F(SvhkPlanesTest, OneHolderAtATimeAndTheQueueIsToldOnceOnRelease)
{
    EXPECT_EQ(acquire(1, nullptr), 1);
    EXPECT_EQ(acquire(1, nullptr), 1) << "re-acquiring";
    EXPECT_EQ(acquire(2, nullptr, planes_available, 2), 0);
    // Asking again without a callback does not take plug-in 2 out of the queue: its earlier
    // callback is still called on release.
    EXPECT_EQ(acquire(2, nullptr), 0);
    int total = 0, active = 0, holder = -9;
    HK(SVHKCountAircraft)(&total, &active, &holder);
    EXPECT_EQ(total, 6);
    EXPECT_EQ(active, 6);
    EXPECT_EQ(holder, 1);
    run_as(2, [&] { HK(SVHKReleasePlanes)(); });
    EXPECT_EQ(available[2], 0) << "only the holder releases";
    run_as(1, [&] { HK(SVHKReleasePlanes)(); });
    EXPECT_EQ(available[2], 1);
    HK(SVHKCountAircraft)(nullptr, nullptr, &holder);
    EXPECT_EQ(holder, -1) << "the queued plug-in holds nothing until it asks again";
    // Nobody holds the planes now and the queue was used up by the first release, so this one
    // tells no one and the count stays 1.
    run_as(1, [&] { HK(SVHKReleasePlanes)(); });
    EXPECT_EQ(available[2], 1);
}

TEST_F(SvhkPlanesTest, TheActiveCountLimitsThePlanesTheSimulatorMoves)
{
    EXPECT_EQ(HK(SVHKGetNumberPlanesToHandle)(10, 0), 10) << "nobody holds them";
    acquire(1, nullptr);
    EXPECT_EQ(HK(SVHKGetNumberPlanesToHandle)(10, 0), 10) << "no active count set";
    run_as(2, [&] { HK(SVHKSetActiveAircraftCount)(3); });
    EXPECT_EQ(HK(SVHKGetNumberPlanesToHandle)(10, 0), 10) << "not the holder's call";
    run_as(1, [&] { HK(SVHKSetActiveAircraftCount)(3); });
    // The smaller of the two counts wins: 10 against 3 gives 3, and 2 against 3 gives 2 below.
    EXPECT_EQ(HK(SVHKGetNumberPlanesToHandle)(10, 0), 3);
    EXPECT_EQ(HK(SVHKGetNumberPlanesToHandle)(10, 1), 10) << "while the simulator starts the flights";
    EXPECT_EQ(HK(SVHKGetNumberPlanesToHandle)(2, 0), 2);
}

TEST_F(SvhkPlanesTest, ModelsLoadOnceTheCountIsKnownAndNeverIntoTheUsersSlot)
{
    char m0[] = "Aircraft/user.acf", m1[] = "Aircraft/one.acf", m2[] = "Aircraft/Heavy/two.acf";
    // The index in the list is the slot, and a null ends the list. Entry 0 stands at the user's
    // slot and is not handed out.
    char* list[] = {m0, m1, m2, nullptr};
    acquire(1, list);
    run_as(1, [&] { HK(SVHKSetAircraftModel)(2, "Aircraft/Jets/jet.acf"); });
    EXPECT_TRUE(plane_calls.empty()) << "no count reported yet";
    // This call is how the number of planes becomes known. Before it there is no limit to check a
    // slot against, and no load is sent to the simulator.
    HK(SVHKGetNumberPlanesToHandle)(10, 0);
    run_as(1, [&] { HK(SVHKSetAircraftModel)(2, "Aircraft/Jets/jet.acf"); });
    // The name is the part of the path after its last slash.
    EXPECT_EQ(plane_calls, std::vector<std::string>{"load 2 Aircraft/Jets/jet.acf jet.acf"});
    plane_calls.clear();
    // Slot 0 is the user's, and -1 and 50 lie outside the ten planes reported, so none of these
    // calls reaches a hook.
    run_as(1, [&] {
        HK(SVHKSetAircraftModel)(0, "Aircraft/not_me.acf");
        HK(SVHKSetAircraftModel)(50, "Aircraft/x.acf");
        HK(SVHKSetAircraftModel)(-1, "Aircraft/x.acf");
        HK(SVHKDrawAircraft)(50, 1, 2, 3, 0, 0, 0, 1, nullptr);
        HK(SVHKDrawAircraft)(-1, 1, 2, 3, 0, 0, 0, 1, nullptr);
    });
    EXPECT_TRUE(plane_calls.empty());
    // The simulator loading slots asks for their models.
    struct { int slot; const char* name; const char* path; } rows[] = {
        {0, "keep", "keep"}, {1, "one.acf", "Aircraft/one.acf"}, {2, "jet.acf", "Aircraft/Jets/jet.acf"},
        {3, "keep", "keep"}, {-1, "keep", "keep"}};
    // Slot 1 comes from the list given to SVHKAcquirePlanes, slot 2 from the later
    // SVHKSetAircraftModel, which replaced two.acf. Where no model is known the buffers stay as
    // they were.
    for (const auto& r : rows) {
        char name[512] = "keep", path[512] = "keep";
        HK(SVHKUpdatePlaneNameAndPath)(r.slot, name, path);
        EXPECT_STREQ(name, r.name) << r.slot;
        EXPECT_STREQ(path, r.path) << r.slot;
    }
    // The second number in the record is x, so 7 is the holder's draw and 8 the other plug-in's,
    // which is dropped.
    run_as(1, [&] { HK(SVHKDrawAircraft)(4, 7, 2, 3, 0, 0, 0, 1, nullptr); });
    run_as(2, [&] { HK(SVHKDrawAircraft)(4, 8, 2, 3, 0, 0, 0, 1, nullptr); });
    EXPECT_EQ(plane_calls, std::vector<std::string>{"draw 4 7 1"});
}

TEST_F(SvhkPlanesTest, ReleaseGivesSlotsOneToNineBackAndDisablingRaisesOne)
{
    HK(SVHKDisableAIForPlane)(3);
    EXPECT_EQ(ai_loc[3], 1);
    for (int bad : {8, 9, 10, -1, 50})
        HK(SVHKDisableAIForPlane)(bad);
    // All flags are raised first, so that a 0 found afterwards must come from the release.
    for (int& v : ai_loc)
        v = 1;
    acquire(1, nullptr);
    // Reports ten planes, which leaves slots 1 to 9 to the holder.
    HK(SVHKGetNumberPlanesToHandle)(10, 0);
    run_as(1, [&] { HK(SVHKReleasePlanes)(); });
    EXPECT_EQ(ai_loc[0], 1) << "the user's aircraft is not the planes'";
    for (int i = 1; i < 8; ++i)
        EXPECT_EQ(ai_loc[i], 0) << i;
    EXPECT_EQ(ai_loc[8], 1) << "8 and 9 have no reference";
}

TEST_F(SvhkPlanesTest, UserAircraftLoadsAreNotReplacedAndReinitNeedsTheHolderAndAFullRecord)
{
    acquire(1, nullptr);
    HK(SVHKGetNumberPlanesToHandle)(10, 0);
    run_as(1, [&] { HK(SVHKSetAircraftModel)(1, "Aircraft/m.acf"); });
    plane_calls.clear();
    // Plug-in 2 is not the holder: it may still load the user's aircraft into slot 0, but its
    // re-start is ignored.
    run_as(2, [&] { HK(SVHKSetUsersAircraft)("Aircraft/Light/cub.acf"); HK(SVHKReinitUsersPlane)(); });
    EXPECT_EQ(plane_calls, std::vector<std::string>{"load 0 Aircraft/Light/cub.acf cub.acf"});
    run_as(1, [&] { HK(SVHKReinitUsersPlane)(); });
    EXPECT_EQ(plane_calls.back(), "reinit 208 201");
    // The size is changed after start() and still takes effect, so it is looked at during the call
    // and not just once at the start.
    fake_host().hooks.structSize = 212;
    plane_calls.clear();
    run_as(1, [&] { HK(SVHKReinitUsersPlane)(); });
    EXPECT_TRUE(plane_calls.empty()) << "a record of 212 bytes has no flight re-start";
}
