// Plans saved and loaded with the unit's own SAVE and LOAD keys through the file dialog:
// the plan comes back whole and every entry is found again, and a cancelled load still
// looks entry 0 up near the aircraft.
#include <gtest/gtest.h>
#include <SDL.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "panel/radios/fms_unit.h"
#include "shell/HL_TYPES.h"
#include "shell/frame.h"
#include "shell/opensave.h"
#include "tests/graphics2d/btn_test_input.h"
#include "tests/panel/radios/fms_fixture.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::function<void()>> steps;
size_t step_at;
int dialog_frames;

// one step a frame of the dialog; past the last, its Cancel button
void run_step()
{
    dialog_frames++;
    if (step_at < steps.size()) {
        steps[step_at++]();
    } else if (dialog_frames < 200) {
        TIN_down(mnw.win_x + 45, mnw.win_y + 28);
        TIN_up(mnw.win_x + 45, mnw.win_y + 28);
    }
}

void dialog(std::vector<std::function<void()>> s)
{
    steps = std::move(s);
    step_at = 0;
    dialog_frames = 0;
}

class FmsFiles : public FmsPanel {
protected:
    void SetUp() override
    {
        FmsPanel::SetUp();
        fs::create_directories(plans());
        OPENSAVE_set_frame_hook(run_step);
        alarm(120);   // a dialog that never ends fails the case instead of hanging it
    }
    void TearDown() override
    {
        OPENSAVE_set_frame_hook(nullptr);
        alarm(0);
        FmsPanel::TearDown();
    }
    std::string plans() const { return folder.app + "Output/FMS plans/"; }
};

}  // namespace

TEST_F(FmsFiles, APlanSavedWithItsKeyLoadsBackWithEveryEntryFound)
{
    key("APT");
    type("KSBD");
    key("LINE3");
    type("3000");
    key("NEXT");
    key("VOR");
    type("PDZ");
    key("NEXT");
    key("FIX");
    type("CABBE");
    key("LINE3");
    type("6000");
    key("NEXT");
    key("NDB");
    type("SB");
    key("NEXT");
    key("L/L");
    key("LINE1");
    type("034");
    const nav_struct typed = nav;

    dialog({[] {
        for (int k = 0; k < 12; k++) TIN_key(SDLK_BACKSPACE);
        for (char c : std::string("trip")) TIN_key(c);
        TIN_key(SDLK_RETURN);
    }});
    key("LINE1");
    key("SAVE");
    MACIBM_event_proc();   // the next frame's input: the dialog's Enter is spent
    EXPECT_EQ(step_at, 1u);
    std::string saved;
    for (const auto& f : fs::directory_iterator(plans())) saved = f.path();
    ASSERT_FALSE(saved.empty()) << "a plan file in " << plans();
    std::ifstream in(saved);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("KSBD_"), std::string::npos) << text.str().substr(0, 200);
    EXPECT_EQ(fms_entry_chr, 1) << "the save key moves the cursor on too";

    key("CLR PLAN");
    ASSERT_EQ(nav.fms_type[1], 0);
    at(40.0f, -100.0f);   // beside the far PDZ: the file's positions find the entries, not the aircraft
    dialog({[] { TIN_key(SDLK_RETURN); }});
    key("LOAD");
    EXPECT_EQ(step_at, 1u);
    for (int e = 0; e < 6; e++) {
        EXPECT_EQ(nav.fms_type[e], typed.fms_type[e]) << e;
        EXPECT_EQ(nav.fms_index[e], typed.fms_index[e]) << e << " found again";
        EXPECT_FLOAT_EQ(nav.fms_lat[e], typed.fms_lat[e]) << e;
        EXPECT_FLOAT_EQ(nav.fms_lon[e], typed.fms_lon[e]) << e;
        EXPECT_STREQ(nav.fms_altstr[e], typed.fms_altstr[e][0] ? typed.fms_altstr[e] : "0") << e;
    }
    EXPECT_STREQ(nav.fms_idstr[0], "KSBD_") << "the written form of the blank, as saved";
    EXPECT_STREQ(nav.fms_idstr[4], "+34.00_+000.00");
    EXPECT_EQ(nav.fms_next_index, 0);
    EXPECT_EQ(nav.fms_disp_index, 0);
    EXPECT_STREQ(nav.nav_id[4], "KSBD") << "entry 0 made the destination";
    EXPECT_EQ(nav.gps_type, 1);
}

TEST_F(FmsFiles, ACancelledLoadStillLooksEntryZeroUpNearTheAircraft)
{
    nav.fms_type[0] = 3;
    snprintf(nav.fms_idstr[0], 150, "%s", "PDZ");
    nav.fms_index[0] = 2;   // the far PDZ
    nav.fms_lat[0] = 40.0f;
    nav.fms_lon[0] = -100.0f;
    dialog({});
    key("LOAD");
    EXPECT_GT(dialog_frames, 0) << "the dialog ran";
    EXPECT_EQ(nav.fms_index[0], 0) << "the PDZ near the aircraft";
    EXPECT_FLOAT_EQ(nav.fms_lat[0], 33.9197f);
    EXPECT_STREQ(nav.nav_id[4], "PDZ");
    EXPECT_EQ(nav.gps_type, 3);
}
