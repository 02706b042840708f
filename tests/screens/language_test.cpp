// A language picked on the rendering screen in a started simulator with the plug-in
// manager and its menu sample: the menus the region fills, the plug-ins' menu and the
// window's title after each change.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "graphics2d/btn_record.h"
#include "io/plugin_host.h"
#include "shell/HL_TYPES.h"
#include "shell/menus.h"
#include "shell/shared_records.h"
#include "tests/graphics2d/btn_test_input.h"
#include "tests/render/unseen_world.h"
#include "tests/screens/screens_fixture.h"

namespace fs = std::filesystem;

namespace {

class LanguageChange : public Screens {
protected:
    const UnseenWorld unseen_world;   // no case draws the world
    void SetUp() override
    {
        const std::string plugins = folder.app + "Resources/plugins/";
        fs::copy_file(SVHK_LIBRARY, plugins + "SVHK.so");
        fs::copy_file(plugins + "samples/menu.svh", plugins + "menu.svh");
        Screens::SetUp();
    }
    // Every item of the slots the region fills (its airports for the airport maps and
    // the starts, their runways and ramps, the VORs and NDBs) and the plug-ins' menus.
    static std::vector<std::string> filled_items()
    {
        std::vector<std::string> v;
        for (int m = 7; m < MNW_MENUS - 1; m++)
            if (m <= 13 || m >= 20)
                for (int i = 0; i < MNW_ITEMS; i++)
                    if (mnw.item_name[m][i][0]) v.push_back(std::to_string(m) + " " + mnw.item_name[m][i]);
        return v;
    }
    static int picks()
    {
        auto find = reinterpret_cast<void* (*)(const char*)>(SVFindSymbol(svp.svhkDLL, "SVHKFindDataRef"));
        auto get = reinterpret_cast<int (*)(void*)>(SVFindSymbol(svp.svhkDLL, "SVHKGetDatai"));
        return get(find("samples/menu/picks"));
    }
};

}  // namespace

// The change read the menus file again, which empties every slot: the airport, runway,
// VOR and NDB menus and the airport maps stayed empty, the plug-ins' menu was gone and
// the window kept the old language's title.
TEST_F(LanguageChange, TheRegionsMenusAndThePluginsMenuStandAfterEveryChange)
{
    ASSERT_NE(svp.svhkDLL, nullptr);
    const std::vector<std::string> before = filled_items();
    ASSERT_GT(before.size(), 20u);
    TIN_menu({"Settings", "Rendering Options..."});
    ASSERT_EQ(mnw.top_win, 11);
    // Ten in a row, back to English.
    for (const char* lang : {"|French", "|German", "|Korean", "|Italian", "|Spanish", "|Portugese", "|Korean",
                             "|French", "|English", "|English"}) {
        const btn_rec_struct b = TIN_box(lang);
        TIN_click_at(TIN_cx(b), TIN_cy(b));
        frames(1);
        EXPECT_EQ(filled_items(), before) << lang;
        EXPECT_STREQ(mnw.win_name, mnw.text[355]) << lang;
        ASSERT_EQ(mnw.top_win, 11);
    }
    EXPECT_STREQ(mnw.win_name, "Rendering Options");

    // Flying again, the plug-ins' menu opens from its title and its item reaches the plug-in.
    click(12, mnw.win_dy - 10);   // the close box
    ASSERT_EQ(mnw.top_win, 0);
    const int picked = picks();
    TIN_menu({"Plugins", "Sample", "Checked"});
    EXPECT_EQ(picks(), picked + 1);
}

// The Special menu's first item read "Instructor Station..." and opened the pages of
// instructions under the title "Instructor Operator Station", names of the instructor
// station, another machine's map: the item and the title now name the pages, in each
// language the screen's buttons offer (the Korean ones are glyph codes, told apart).
TEST_F(LanguageChange, TheInstructionsItemOpensThePagesOfItsName)
{
    // The slots and items, found by their English names, stay the same in every language.
    const auto bar_menu = [](const char* name) {
        int m = 0;
        while (m < MNW_MENUS && !(mnw.menu_prnt[m] == -1 && strcmp(mnw.menu_name[m], name) == 0)) m++;
        return m;
    };
    const int special = bar_menu("Special"), settings = bar_menu("Settings");
    ASSERT_LT(special, MNW_MENUS);
    ASSERT_LT(settings, MNW_MENUS);
    int rendering = 0;
    while (rendering < MNW_ITEMS && strcmp(mnw.item_name[settings][rendering], "Rendering Options...") != 0) rendering++;
    ASSERT_LT(rendering, MNW_ITEMS);
    EXPECT_STREQ(mnw.item_name[special][0], "Instructions...");
    for (const char* lang : {"|English", "|French", "|German", "|Italian", "|Spanish", "|Portugese", "|English"}) {
        TIN_menu({mnw.menu_name[settings], mnw.item_name[settings][rendering]});
        ASSERT_EQ(mnw.top_win, 11);
        const btn_rec_struct b = TIN_box(lang);
        TIN_click_at(TIN_cx(b), TIN_cy(b));
        click(12, mnw.win_dy - 10);
        ASSERT_EQ(mnw.top_win, 0);
        const std::string item = mnw.item_name[special][0];
        ASSERT_EQ(item.substr(item.size() - 3), "...") << lang;
        TIN_menu({mnw.menu_name[special], item.c_str()});
        ASSERT_EQ(mnw.top_win, 21) << lang;
        EXPECT_EQ(std::string(mnw.win_name), item.substr(0, item.size() - 3)) << lang;
        click(12, mnw.win_dy - 10);
    }
}
