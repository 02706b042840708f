// The designer's road through the program's own start and main loop: the aircraft
// opened through the open dialog, Vne raised by 10 kt on its digit cells in window 600,
// saved, the program quit; the next start reopens it from the preferences and shows
// the new Vne, and the simulator's load of the file reads it too.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "aircraft/veh_struct.h"
#include "apps/hullwright/hw_commands.h"
#include "apps/hullwright/hw_files.h"
#include "apps/hullwright/hw_frame.h"
#include "apps/hullwright/hw_start.h"
#include "graphics2d/btn_record.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "shell/entry.h"
#include "shell/opensave.h"
#include "shell/platform/platform.h"
#include "tests/graphics2d/btn_test_input.h"
#include "tests/shell/app_fixture.h"

// ---- the program's callbacks, with the designer's next step after each frame ----

static std::vector<std::function<void()>> script;   // one step a frame, after the frame
static size_t script_at;

void APPLICATION_update()
{
    BTN_rec_start();   // this frame's widgets only
    HW_frame();
    BTN_rec_stop();
    if (script_at < script.size()) script[script_at++]();
}
void APPLICATION_handlekey(int kind, int code) { HW_key(kind, code); }
void APPLICATION_handlemenu(int item_code) { HW_menu(item_code); }
void APPLICATION_quit_request() { HW_quit_request(); }
const char* APPLICATION_recover() { return HW_recover(); }

namespace {

struct EditorFolder : AppFolder {
    EditorFolder() { for (const char* sub : {"Aircraft", "Airfoils", "Weapons"}) share(sub); }
};

const char* const AGAIN_ENV = "AERODECK_HW_AGAIN";   // the folder of the first start
const char* const VNE_ENV = "AERODECK_HW_VNE";       // the Vne it saved
const char* const LARKSPUR = "Aircraft:Rizuz Izize:Larkspur 160:Larkspur 160.acf";

int run_program(std::vector<std::function<void()>> steps)
{
    script = std::move(steps);
    script_at = 0;
    alarm(240);   // a step that never comes fails the case rather than hanging the run
    const int status = MACIBM_run(HW_start_up, 1);
    alarm(0);
    EXPECT_EQ(script_at, script.size()) << "every step ran";
    return status;
}

// The dialog's rows: entry i lies 10 units below the middle row for each place after
// the one in the middle (the dialog starts each folder in the middle of its listing).
std::vector<std::string> dialog_picks;
size_t dialog_at;
void dialog_step()
{
    if (dialog_at >= dialog_picks.size()) return;
    int n = 0;
    while (n < OPENSAVE_MAX && !g_file[n].empty()) n++;
    for (int i = 0; i < n; i++)
        if (g_file[i] == dialog_picks[dialog_at]) {
            const float x = mnw.win_x + 70, y = mnw.win_y + 180 + 10.0f * (n / 2 - i);
            TIN_down(x, y);
            TIN_up(x, y);
            dialog_at++;
            return;
        }
    ADD_FAILURE() << "the dialog does not list " << dialog_picks[dialog_at] << " in " << wrk_path;
    dialog_at = dialog_picks.size();
}

btn_rec_struct field(const char* label)
{
    btn_rec_struct r{};
    EXPECT_EQ(BTN_rec_find(label, &r), 1) << label << " is drawn";
    return r;
}

std::string run_command(const std::string& command)
{
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char b[512];
        while (fgets(b, sizeof b, p)) out += b;
        pclose(p);
    }
    return out;
}

std::string own_program_file()
{
    char p[4096];
    const ssize_t n = readlink("/proc/self/exe", p, sizeof p - 1);
    return n > 0 ? std::string(p, (size_t)n) : std::string();
}

}  // namespace

TEST(HwRoundTrip, VneRaisedInTheEditorReachesTheNextStartAndTheSimulator)
{
    EditorFolder folder;
    float was = 0, now = 0;
    std::string opened;
    const int status = run_program({
        [] {
            EXPECT_STREQ(veh[0].name, "Untitled.acf") << "no preferences: a new aircraft";
            dialog_picks = {"Rizuz Izize", "Larkspur 160", "Larkspur 160.acf"};
            dialog_at = 0;
            OPENSAVE_set_frame_hook(dialog_step);
            HW_menu(301);
            OPENSAVE_set_frame_hook(nullptr);
        },
        [&] {
            opened = veh[0].path;
            was = veh[0].Vne_kts;
            EXPECT_EQ(HW_read_acf_ok(), 1);
            HW_menu(600);
        },
        [&] {
            // The tens cell's upper half: one step up of its digit.
            const btn_rec_struct r = field(mnw.text[7]);
            TIN_down(r.x1 + 15, r.y1 + 18 + 8);
            TIN_up(r.x1 + 15, r.y1 + 18 + 8);
        },
        [&] {
            now = veh[0].Vne_kts;
            EXPECT_EQ(set.acf_mod, 1);
            HW_menu(302);
            EXPECT_EQ(set.acf_mod, 0) << "saved";
            PLAT_post_msg(PLAT_MSG_QUIT);
        },
    });
    ASSERT_EQ(status, 0);
    EXPECT_EQ(opened, std::string(app_path) + "Aircraft/Rizuz Izize/Larkspur 160/Larkspur 160.acf");
    ASSERT_GT(was, 100.0f);
    EXPECT_EQ(now, was + 10);

    // The next start, as a user's: a fresh process in the same folder.
    const std::string again = "cd '" + folder.root + "' && " + AGAIN_ENV + "='" + folder.root + "' " + VNE_ENV + "=" +
                              std::to_string((int)now) + " '" + own_program_file() +
                              "' --gtest_filter=HwRoundTrip.StartsAgain 2>&1";
    const std::string said = run_command(again);
    EXPECT_NE(said.find("[       OK ] HwRoundTrip.StartsAgain"), std::string::npos) << said;

    // The simulator's own load of the saved file, started in the application folder as
    // the simulator is.
    const std::string sim = run_command(std::string("cd '") + folder.app + "' && '" + HW_SIM_READER + "' '" +
                                        folder.app + "' '" + LARKSPUR + "' 2>&1");
    EXPECT_NE(sim.find("path " + folder.app + LARKSPUR + "\n"), std::string::npos) << "not refused: " << sim;
    char vne[64];
    snprintf(vne, sizeof vne, "Vne_kts %.3f\n", now);
    EXPECT_NE(sim.find(vne), std::string::npos) << sim;
    EXPECT_EQ(sim.find("Aerodeck Message"), std::string::npos) << "loaded without a word: " << sim;
}

namespace {

std::string file_bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// What a load works out from the rest of the record and stores in it: the first save of
// a file written by our generator may change these, and only these. The path is where
// the file was saved.
bool derived(const char* name)
{
    for (const char* d : {"path", "size_x", "size_z", "dihednow", "sweepnow", "gear_xnodef", "gear_ynodef",
                          "has_litemap_tex_1"})
        if (!strcmp(name, d)) return true;
    return false;
}

// The body arrays of a part that carries a weapon hold that weapon's body, read from its file.
bool weapon_body(const char* name)
{
    for (const char* b : {"body_r", "body_X", "body_Y", "body_Z"})
        if (!strcmp(name, b)) return true;
    return false;
}

// The fields in which two aircraft files differ, the files' headers and the derived
// fields aside.
std::string differing_fields(const std::string& a, const std::string& b, const veh_struct& carried)
{
    if (a.size() != b.size() || a.size() < (size_t)VEH_IMAGE_BYTES) return "(sizes differ)";
    const size_t head = a.size() - VEH_IMAGE_BYTES;
    std::string out;
    for (int i = 0; i < veh_field_count; i++) {
        const veh_field_info& f = veh_fields[i];
        const size_t n = (i + 1 < veh_field_count ? (size_t)veh_fields[i + 1].offset : (size_t)VEH_IMAGE_BYTES) - f.offset;
        if (derived(f.name)) continue;
        const size_t per_part = weapon_body(f.name) ? n / VEH_PARTS : n;
        for (size_t at = 0; at < n; at += per_part) {
            const size_t part = at / per_part;
            if (per_part != n && part < WPN_STATIONS && carried.wpn_name[part][0]) continue;
            if (a.compare(head + f.offset + at, per_part, b, head + f.offset + at, per_part) != 0) {
                out += std::string(f.name) + " ";
                break;
            }
        }
    }
    return out;
}

}  // namespace

// Each aircraft we ship, opened through the dialog, shown in window 600 and saved as it
// is, keeps every field it was made with; a second save writes the same bytes again.
TEST(HwRoundTrip, EveryShippedAircraftSavedUntouchedKeepsItsFields)
{
    EditorFolder folder;
    std::vector<std::string> all;
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder.app + "Aircraft"))
        if (e.path().extension() == ".acf") all.push_back(e.path().string());
    ASSERT_GE(all.size(), 6u);
    std::vector<std::function<void()>> steps;
    for (const std::string& file : all) {
        const std::string shipped = file_bytes(file);
        auto first = std::make_shared<std::string>();
        steps.push_back([file, &folder] {
            dialog_picks.clear();
            for (const auto& part : std::filesystem::relative(file, folder.app + "Aircraft")) dialog_picks.push_back(part);
            dialog_at = 0;
            OPENSAVE_set_frame_hook(dialog_step);
            HW_menu(301);
            OPENSAVE_set_frame_hook(nullptr);
        });
        steps.push_back([file] {
            EXPECT_EQ(HW_read_acf_ok(), 1) << file;
            EXPECT_EQ(std::string(veh[0].path), file);
            HW_menu(600);
        });
        steps.push_back([] { field(mnw.text[10]); });   // Gneg's field has been drawn
        steps.push_back([file, shipped, first] {
            HW_menu(302);
            *first = file_bytes(file);
            EXPECT_EQ(differing_fields(shipped, *first, veh[0]), "") << file;
        });
        steps.push_back([file, first] {
            HW_menu(302);
            EXPECT_TRUE(file_bytes(file) == *first) << file << ": the second save wrote other bytes";
        });
    }
    steps.push_back([] { PLAT_post_msg(PLAT_MSG_QUIT); });
    EXPECT_EQ(run_program(std::move(steps)), 0);
}

// The second start of the case above; on its own it has nothing to start from.
TEST(HwRoundTrip, StartsAgain)
{
    const char* root = getenv(AGAIN_ENV);
    const char* vne = getenv(VNE_ENV);
    if (!root || !vne) GTEST_SKIP() << "run by HwRoundTrip.VneRaisedInTheEditorReachesTheNextStartAndTheSimulator";
    PLAT_set_module_path((std::string(root) + "/app/Program").c_str());
    const float want = (float)atof(vne);
    const int status = run_program({
        [] {
            EXPECT_STREQ(veh[0].name, "Larkspur 160.acf") << "reopened from the preferences";
            EXPECT_EQ(set.acf_mod, 0);
            HW_menu(600);
        },
        [want] {
            field(mnw.text[7]);
            EXPECT_EQ(veh[0].Vne_kts, want) << "the field shows the saved value";
            PLAT_post_msg(PLAT_MSG_QUIT);
        },
    });
    EXPECT_EQ(status, 0);
}
