// Plug-in menus against a simulator whose menu services hand out ids and commands and
// record what they were asked.
#include "tests/plugins/svhk_fake_host.h"

namespace {

// The id the fake simulator hands out next. SetUp puts it back to 100, so the Plugins menu made by
// start() takes 100 and the first menu a test makes takes 101; the literal ids below rest on that.
int next_menu;
std::vector<std::string> menu_calls;

struct Picked {
    std::vector<std::pair<intptr_t, intptr_t>> calls;   // menu constant, item constant
};
Picked picked;
// The references are small integers cast to pointers and never dereferenced, so a command for a
// menu made with 7 and an item appended with 12 is recorded as {7, 12}.
void handler(void* menu_ref, void* item_ref) { picked.calls.push_back({(intptr_t)menu_ref, (intptr_t)item_ref}); }

class SvhkMenusTest : public SvhkTest {
protected:
    // The hook lambdas capture nothing and record into the variables above, so those are reset for
    // each test. start() is left to the tests, since one of them shortens the hook record first.
    void SetUp() override
    {
        SvhkTest::SetUp();
        next_menu = 100;
        menu_calls.clear();
        picked = Picked{};
        SVHKHooks& h = fake_host().hooks;
        h.SVHKCreateMenu_f = [](int parent, int item, const char* name) {
            menu_calls.push_back("create " + std::to_string(parent) + " " + std::to_string(item) + " " + name);
            return next_menu++;
        };
        // Commands as the simulator numbers plug-in items: -(menu * 100 + item + 1).
        h.SVHKAppendMenu_f = [](int menu, int item, const char* name, int plain) {
            menu_calls.push_back("append " + std::to_string(menu) + " " + std::to_string(item) + " " + name + " " +
                                 std::to_string(plain));
            // Menu 101, item 1 gives -(10100 + 2) = -10102. The numbers stay distinct for items 0
            // to 99; item 100 of menu 101 would share -10201 with item 0 of menu 102.
            return -(menu * 100 + item + 1);
        };
        h.SVHKSetMenuTitle_f = [](int menu, int item, const char* name, int plain) {
            menu_calls.push_back("title " + std::to_string(menu) + " " + std::to_string(item) + " '" + name + "' " +
                                 std::to_string(plain));
        };
        h.SVHKDestroyMenu_f = [](int menu) { menu_calls.push_back("destroy " + std::to_string(menu)); };
        install("good", "a.svh");
        install("good", "b.svh");
    }
    // Makes the menu as plug-in id, which becomes its owner and so the one that may clear or
    // destroy it. ref comes back as the handler's first argument.
    SVHKMenuID make(int id, const char* name, SVHKMenuHandler_f h, intptr_t ref, SVHKMenuID parent = nullptr)
    {
        SVHKMenuID m = nullptr;
        run_as(id, [&] { m = HK(SVHKCreateMenu)(name, parent, 0, h, (void*)ref); });
        return m;
    }
    int append(int id, SVHKMenuID m, const char* name, intptr_t ref)
    {
        int index = -9;
        run_as(id, [&] { index = HK(SVHKAppendMenuItem)(m, name, (void*)ref, 0); });
        return index;
    }
    int check(int sim_menu, int item, int* state) { return HK(SVHKCheckMenuHook)(sim_menu, item, state); }
};

} // namespace

TEST_F(SvhkMenusTest, ThePluginsMenuIsMadeAtStartAndAReloadGivesANewOne)
{
    start();
    ASSERT_FALSE(menu_calls.empty());
    EXPECT_EQ(menu_calls[0], "create 0 0 Plugins");
    SVHKMenuID first = HK(SVHKFindPluginsMenu)();
    ASSERT_NE(first, nullptr);
    HK(SVHKReloadPlugins)();
    // SVHKReloadPlugins only asks for the reload, which is carried out at the end of a pass;
    // without this pass the old menu would still be found.
    pass(1.0f);
    EXPECT_NE(HK(SVHKFindPluginsMenu)(), first);
    EXPECT_NE(std::find(menu_calls.begin(), menu_calls.end(), "destroy 100"), menu_calls.end());
}

TEST_F(SvhkMenusTest, ItemsStartUncheckedAndEnabledAndTheHooksAnswerFromThem)
{
    start();
    SVHKMenuID m = make(1, "Mine", handler, 7, HK(SVHKFindPluginsMenu)());
    EXPECT_EQ(menu_calls.back(), "create 100 0 Mine") << "a submenu under the Plugins menu";
    EXPECT_EQ(append(1, m, "one", 11), 0);
    EXPECT_EQ(append(2, m, "two", 12), 1) << "any plug-in may append";
    EXPECT_EQ(append(1, m, "three", 13), 2);
    // 99 is not an answer the hook writes here, so a state left untouched can be told from a
    // written one.
    int state = 99;
    EXPECT_EQ(check(101, 0, &state), 0);
    EXPECT_EQ(state, -1) << "check state 0: no mark";
    // The hook writes the stored state less one: 0 gives -1, 1 gives 0 and 2 gives 1.
    struct { int stored, written; } rows[] = {{1, 0}, {2, 1}};
    for (const auto& r : rows) {
        run_as(1, [&] { HK(SVHKCheckMenuItem)(m, 2, r.stored); });
        state = 99;
        EXPECT_EQ(check(101, 2, &state), 0);
        EXPECT_EQ(state, r.written);
    }
    int stored = -5;
    HK(SVHKCheckMenuItemState)(m, 2, &stored);
    EXPECT_EQ(stored, 2);
    state = 99;
    EXPECT_EQ(check(101, 3, &state), 1) << "no such item: the simulator's";
    EXPECT_EQ(state, 99);
    EXPECT_EQ(HK(SVHKMenuItemEnabled)(101, 1), 1);
    HK(SVHKEnableMenuItem)(m, 1, 0);
    EXPECT_EQ(HK(SVHKMenuItemEnabled)(101, 1), 0);
    EXPECT_EQ(HK(SVHKMenuItemEnabled)(101, 9), 1);
    HK(SVHKDisablePlugin)(1);
    // Item 0 was never disabled itself, so this 0 comes from the state of its owner.
    EXPECT_EQ(HK(SVHKMenuItemEnabled)(101, 0), 0) << "the owner is disabled";
}

TEST_F(SvhkMenusTest, CommandsReachTheHandlerUnlessDisabledOrWithout)
{
    start();
    SVHKMenuID m = make(1, "Mine", handler, 7);
    SVHKMenuID bare = make(1, "Bare", nullptr, 8);
    append(1, m, "one", 11);
    append(1, m, "two", 12);
    append(1, bare, "x", 21);
    // -10102 is item 1 of menu 101. The answer 0 tells the simulator that the command is consumed;
    // 1 leaves the command to the simulator.
    EXPECT_EQ(HK(SVHKMenuHook)(-(101 * 100 + 2)), 0);
    EXPECT_EQ(picked.calls, (std::vector<std::pair<intptr_t, intptr_t>>{{7, 12}}));
    run_as(1, [&] { HK(SVHKEnableMenuItem)(m, 0, 0); });
    EXPECT_EQ(HK(SVHKMenuHook)(-(101 * 100 + 1)), 0) << "disabled: consumed, not called";
    EXPECT_EQ(HK(SVHKMenuHook)(-(102 * 100 + 1)), 0) << "no handler: consumed";
    EXPECT_EQ(picked.calls.size(), 1u);
    EXPECT_EQ(HK(SVHKMenuHook)(1234), 1) << "the simulator's own command";
}

TEST_F(SvhkMenusTest, TwoMenusWithOneSimulatorIdAnswerFromTheFirst)
{
    start();
    // Replaced after start(), so the Plugins menu keeps 100 and just the two menus below share
    // 555.
    fake_host().hooks.SVHKCreateMenu_f = [](int, int, const char*) { return 555; };
    SVHKMenuID a = make(1, "A", handler, 1);
    SVHKMenuID b = make(2, "B", handler, 2);
    append(1, a, "a0", 0);
    append(2, b, "b0", 0);
    run_as(1, [&] { HK(SVHKCheckMenuItem)(a, 0, 2); });
    // b differs from a in both respects: its mark would be written as 0 where a's gives 1, and its
    // item is disabled, so an answer taken from b would show.
    run_as(2, [&] { HK(SVHKCheckMenuItem)(b, 0, 1); HK(SVHKEnableMenuItem)(b, 0, 0); });
    int state = 9;
    EXPECT_EQ(check(555, 0, &state), 0);
    EXPECT_EQ(state, 1);
    EXPECT_EQ(HK(SVHKMenuItemEnabled)(555, 0), 1);
    run_as(1, [&] { HK(SVHKCheckMenuItem)(a, 0, 7); });   // not a state: the walk goes on
    // a no longer has an answer to give, so b's stored 1 is used and written as 0, over the 1 left
    // from before.
    EXPECT_EQ(check(555, 0, &state), 0);
    EXPECT_EQ(state, 0);
}

TEST_F(SvhkMenusTest, OnlyTheOwnerClearsOrDestroysAndClearedMenusStartAtZero)
{
    start();
    SVHKMenuID m = make(1, "Mine", handler, 7);
    append(1, m, "one", 1);
    append(1, m, "two", 2);
    menu_calls.clear();
    run_as(2, [&] { HK(SVHKClearAllMenuItems)(m); HK(SVHKDestroyMenu)(m); });
    EXPECT_TRUE(menu_calls.empty()) << "another plug-in's menu";
    run_as(1, [&] { HK(SVHKClearAllMenuItems)(m); });
    // Clearing blanks the titles in the simulator item by item, and the next append starts again
    // at index 0.
    EXPECT_EQ(menu_calls, (std::vector<std::string>{"title 101 0 '' 0", "title 101 1 '' 0"}));
    EXPECT_EQ(append(1, m, "again", 3), 0);
    run_as(1, [&] { HK(SVHKSetMenuItemName)(m, 0, "renamed", 1); });
    EXPECT_EQ(menu_calls.back(), "title 101 0 'renamed' 1");
    run_as(1, [&] { HK(SVHKDestroyMenu)(m); });
    EXPECT_EQ(menu_calls.back(), "destroy 101");
    menu_calls.clear();
    // From here on m is a stale handle: calls with it answer -1 or null, or do nothing, and none
    // of them reaches a simulator hook.
    EXPECT_EQ(append(1, m, "late", 4), -1) << "a destroyed menu";
    run_as(1, [&] { HK(SVHKSetMenuItemName)(m, 0, "late", 0); HK(SVHKDestroyMenu)(m); });
    EXPECT_EQ(HK(SVHKCreateMenu)("orphan", m, 0, handler, nullptr), nullptr) << "under a destroyed parent";
    EXPECT_TRUE(menu_calls.empty());
    EXPECT_EQ(HK(SVHKMenuHook)(-(101 * 100 + 1)), 1);
}

TEST_F(SvhkMenusTest, AShorterHookRecordOnlyBlanksTheSimulatorsMenus)
{
    fake_host().hooks.structSize = 212;   // the record of a 32-bit simulator: below ours here
    start();
    SVHKMenuID m = make(1, "Mine", handler, 7);
    append(1, m, "one", 1);
    menu_calls.clear();
    run_as(1, [&] { HK(SVHKDestroyMenu)(m); });
    // The destroy hook is set, yet with the shorter record it is not called and the item's title
    // is blanked instead.
    EXPECT_EQ(menu_calls, std::vector<std::string>{"title 101 0 '' 0"});
    menu_calls.clear();
    HK(SVHKReloadPlugins)();
    pass(1.0f);
    for (const std::string& c : menu_calls)
        EXPECT_EQ(c.rfind("destroy", 0), std::string::npos) << c;
}

TEST_F(SvhkMenusTest, AHandlerDestroyingItsMenuMidCommandIsSafe)
{
    start();
    static SVHKMenuID self;
    self = make(1, "Self", [](void*, void*) { HK(SVHKDestroyMenu)(self); }, 1);
    append(1, self, "bye", 0);
    // The handler destroys the menu while its command is still being handled, and the command must
    // still count as consumed.
    EXPECT_EQ(HK(SVHKMenuHook)(-(101 * 100 + 1)), 0);
    EXPECT_EQ(HK(SVHKMenuHook)(-(101 * 100 + 1)), 1) << "gone after the command";
}
