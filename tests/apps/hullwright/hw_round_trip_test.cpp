// The designer's road through the program's own start and main loop: the aircraft
// opened through the open dialog, Vne raised by 10 kt on its digit cells in window 600,
// saved, the program quit; the next start reopens it from the preferences and shows
// the new Vne, and the simulator's load of the file reads it too.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <GL/gl.h>
#include <SDL2/SDL.h>

#include "aircraft/veh_struct.h"
#include "apps/hullwright/hw_commands.h"
#include "apps/hullwright/hw_files.h"
#include "apps/hullwright/hw_frame.h"
#include "apps/hullwright/hw_start.h"
#include "apps/hullwright/pln_body.h"
#include "apps/hullwright/undo.h"
#include "graphics2d/btn_record.h"
#include "shell/HL_TYPES.h"
#include "shell/alert.h"
#include "shell/app_callbacks.h"
#include "shell/entry.h"
#include "shell/opensave.h"
#include "shell/platform/platform.h"
#include "tests/apps/hullwright/dialog_row.h"
#include "tests/graphics2d/btn_test_input.h"
#include "tests/graphics2d/image_files.h"
#include "tests/graphics2d/picture_save.h"
#include "tests/shell/app_fixture.h"

// ---- the program's callbacks, with the designer's next step after each frame ----

static std::vector<std::function<void()>> script;   // one step a frame, after the frame
static size_t script_at;
static bool in_step;   // a step that clicks through the menus runs frames of its own

void APPLICATION_update()
{
    BTN_rec_start();   // this frame's widgets only
    HW_frame();
    BTN_rec_stop();
    if (in_step || script_at >= script.size()) return;
    in_step = true;
    script[script_at++]();
    in_step = false;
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

// The dialog's rows clicked in turn, one a frame.
std::vector<std::string> dialog_picks;
size_t dialog_at;
void dialog_step()
{
    if (dialog_at >= dialog_picks.size()) return;
    if (HW_click_dialog_row(dialog_picks[dialog_at])) {
        dialog_at++;
        return;
    }
    ADD_FAILURE() << "the dialog does not list " << dialog_picks[dialog_at] << " in " << wrk_path;
    dialog_at = dialog_picks.size();
}

// the Open item, and the Larkspur picked from the dialog's lists
void open_larkspur_by_dialog()
{
    dialog_picks = {"Rizuz Izize", "Larkspur 160", "Larkspur 160.acf"};
    dialog_at = 0;
    OPENSAVE_set_frame_hook(dialog_step);
    HW_menu(301);
    OPENSAVE_set_frame_hook(nullptr);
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
            open_larkspur_by_dialog();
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

const char* const POWER_ENV = "AERODECK_HW_POWER";   // the power it saved, hp
const char* const SEMI_ENV = "AERODECK_HW_SEMI";     // the wing's semi-length it saved, ft

// A click on cell k of a number field drawn this frame, its upper half adding the place value.
void step_up(const char* label, int cell)
{
    const btn_rec_struct r = field(label);
    TIN_down(r.x1 + 10.0f * (float)cell + 5, r.y1 + 18 + 8);
    TIN_up(r.x1 + 10.0f * (float)cell + 5, r.y1 + 18 + 8);
}
void click_label(const char* label)
{
    const btn_rec_struct r = field(label);
    TIN_down(TIN_cx(r), TIN_cy(r));
    TIN_up(TIN_cx(r), TIN_cy(r));
}

}  // namespace

// The engine power raised by 20 hp on its tens digit in the Engines tab, the wing lengthened
// by a foot on its semi-length's units digit in Wing 1; saved, quit. The next start shows
// both, and the simulator's load has the power and a left wing the mirror of the right.
TEST(HwRoundTrip, PowerAndWingRaisedInTheirWindowsReachTheNextStartAndTheSimulator)
{
    EditorFolder folder;
    float power = 0, semi = 0;
    const int status = run_program({
        [] {
            open_larkspur_by_dialog();
        },
        [&] {
            EXPECT_STREQ(veh[0].name, "Larkspur 160.acf");
            power = veh[0].power_max;
            semi = veh[0].semilen_SEG[9];
            HW_menu(604);
        },
        [] { click_label(mnw.text[702]); },
        [] { step_up(mnw.text[53], 3); },   // 7.2: the tens are the fourth cell
        [] { step_up(mnw.text[53], 3); },
        [] { HW_menu(607); },
        [] { click_label(mnw.text[705]); },
        [] { step_up(mnw.text[101], 2); },   // 5.2: the units are the third cell
        [&] {
            EXPECT_FLOAT_EQ(veh[0].power_max, power + 20.0f);
            EXPECT_FLOAT_EQ(veh[0].semilen_SEG[9], semi + 1.0f);
            power = veh[0].power_max;
            semi = veh[0].semilen_SEG[9];
            HW_menu(302);
            EXPECT_EQ(set.acf_mod, 0) << "saved";
            PLAT_post_msg(PLAT_MSG_QUIT);
        },
    });
    ASSERT_EQ(status, 0);

    char values[128];
    snprintf(values, sizeof values, "%s=%.9g %s=%.9g ", POWER_ENV, power, SEMI_ENV, semi);
    const std::string again = "cd '" + folder.root + "' && " + AGAIN_ENV + "='" + folder.root + "' " + values + "'" +
                              own_program_file() + "' --gtest_filter=HwRoundTrip.StartsAgainWithPowerAndWing 2>&1";
    const std::string said = run_command(again);
    EXPECT_NE(said.find("[       OK ] HwRoundTrip.StartsAgainWithPowerAndWing"), std::string::npos) << said;

    const std::string sim = run_command(std::string("cd '") + folder.app + "' && '" + HW_SIM_READER + "' '" +
                                        folder.app + "' '" + LARKSPUR + "' 2>&1");
    float hp = 0, left = 0, right = 0, x_left = 0, x_right = 0;
    const size_t at = sim.find("power_hp ");
    ASSERT_NE(at, std::string::npos) << sim;
    ASSERT_EQ(sscanf(sim.c_str() + at, "power_hp %f\nwing_semi %f %f\nwing_lat %f %f", &hp, &left, &right, &x_left,
                     &x_right), 5) << sim;
    EXPECT_NEAR(hp, power, 0.01f);
    EXPECT_NEAR(right, semi * 0.3048f, 1e-4f) << "metres in the simulator";
    EXPECT_EQ(left, right) << "the left wing as long as the right";
    EXPECT_EQ(x_left, -x_right) << "and the mirror of it";
}

TEST(HwRoundTrip, StartsAgainWithPowerAndWing)
{
    const char* root = getenv(AGAIN_ENV);
    const char* power = getenv(POWER_ENV);
    const char* semi = getenv(SEMI_ENV);
    if (!root || !power || !semi)
        GTEST_SKIP() << "run by HwRoundTrip.PowerAndWingRaisedInTheirWindowsReachTheNextStartAndTheSimulator";
    PLAT_set_module_path((std::string(root) + "/app/Program").c_str());
    const float want_power = (float)atof(power), want_semi = (float)atof(semi);
    const int status = run_program({
        [] {
            EXPECT_STREQ(veh[0].name, "Larkspur 160.acf") << "reopened from the preferences";
            HW_menu(604);
        },
        [] { click_label(mnw.text[702]); },
        [want_power] {
            field(mnw.text[53]);
            EXPECT_EQ(veh[0].power_max, want_power) << "the field shows the saved power";
            HW_menu(607);
        },
        [] { click_label(mnw.text[705]); },
        [want_semi] {
            field(mnw.text[101]);
            EXPECT_EQ(veh[0].semilen_SEG[9], want_semi) << "the field shows the saved semi-length";
            EXPECT_EQ(veh[0].semilen_SEG[8], want_semi);
            PLAT_post_msg(PLAT_MSG_QUIT);
        },
    });
    EXPECT_EQ(status, 0);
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

namespace {

const char* const NODE_ENV = "AERODECK_HW_NODE";   // "radial X Y" of the dragged node as saved

struct body_copy { float X[20][18], Y[20][18], Z[20][18]; };
body_copy fuselage()
{
    body_copy b;
    memcpy(b.X, veh[0].body_X[44], sizeof b.X);
    memcpy(b.Y, veh[0].body_Y[44], sizeof b.Y);
    memcpy(b.Z, veh[0].body_Z[44], sizeof b.Z);
    return b;
}
bool same(const body_copy& a, const body_copy& b) { return memcmp(&a, &b, sizeof a) == 0; }

void keep_picture(const char* name)
{
    std::vector<unsigned char> px((size_t)mnw.x_res_now * mnw.y_res_now * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, mnw.x_res_now, mnw.y_res_now, GL_RGB, GL_UNSIGNED_BYTE, px.data());
    PICT_save(name, mnw.x_res_now, mnw.y_res_now, px);
}

// The fuselage seen from above, nose on the left: its half-width at each Z filled.
std::string top_view_bmp()
{
    const int w = 256, h = 64;
    float zmin = 1e9f, zmax = -1e9f, R = 0.01f;
    for (int s = 0; s < 20; s++) {
        zmin = std::min(zmin, veh[0].body_Z[44][s][4]);
        zmax = std::max(zmax, veh[0].body_Z[44][s][4]);
        R = std::max(R, veh[0].body_X[44][s][4]);
    }
    std::vector<uint32_t> px((size_t)w * h, 0x203040);
    for (int x = 0; x < w; x++) {
        const float z = zmin + (zmax - zmin) * (float)x / (float)(w - 1);
        float half = 0;
        for (int s = 0; s + 1 < 20; s++) {
            const float z0 = veh[0].body_Z[44][s][4], z1 = veh[0].body_Z[44][s + 1][4];
            if (z >= z0 && z <= z1 && z1 > z0)
                half = veh[0].body_X[44][s][4] + (veh[0].body_X[44][s + 1][4] - veh[0].body_X[44][s][4]) * (z - z0) / (z1 - z0);
        }
        for (int y = 0; y < h; y++)
            if (fabsf((float)y - (h - 1) / 2.0f) <= half / R * (h / 2.0f)) px[(size_t)y * w + x] = 0xE0C070;
    }
    bmp_spec spec;
    spec.width = w;
    spec.height = h;
    return IMG_bmp(spec, px);
}

}  // namespace

// The designer shapes the fuselage in its window: a node of station 10 dragged outward
// half a foot over whole frames and locked by a double-click; the window closed for the
// menus, the fuselage smoothed from them and the window opened again; station 5 moved a
// foot back on its Z field, undone with 'z', done again with 'y' and undone once more;
// the top picture chosen by its button in the three views; saved from the menu. The saved file holds the dragged node and
// the station where it was; the next start keeps the node and its lock, and the
// simulator's load reads the node.
TEST(HwRoundTrip, AFuselageNodeShapedUndoneAndRedoneReachesTheFileAndTheNextStart)
{
    EditorFolder folder;
    const int S = 10;                     // the station edited
    const float x0 = 37 + 80 * S;         // its cell, the strip at its start
    int r = -1;                           // the node dragged
    float scale = 0, X0 = 0, Y0 = 0, z5 = 0;
    body_copy dragged{}, smoothed{}, shown{};
    auto at = [&](float X, float Y) {     // where the strip draws (X, Y) of station S
        return std::pair<float, float>(mnw.win_x + x0 + 2 + X * scale, mnw.win_y + 237 - 2 + Y * scale);
    };
    std::vector<std::function<void()>> steps = {
        [] {
            dialog_picks = {"Rizuz Izize", "Larkspur 160", "Larkspur 160.acf"};
            dialog_at = 0;
            OPENSAVE_set_frame_hook(dialog_step);
            HW_menu(301);   // File, Open...: the dialog's own rows are clicked
            OPENSAVE_set_frame_hook(nullptr);
        },
        [] {
            EXPECT_EQ(HW_read_acf_ok(), 1);
            TIN_menu({"Standard", "Fuselage..."});
        },
        [] {
            ASSERT_EQ(mnw.top_win, 611);
            const btn_rec_struct b = field(mnw.text[300]);   // the view reset
            TIN_down(TIN_cx(b), TIN_cy(b));
            TIN_up(TIN_cx(b), TIN_cy(b));
        },
        [&] {
            EXPECT_EQ(set.fuse_zoom, 1.0f);
            const float R = BODY_view_radius(44, 20, 18);   // the strip's half-width
            ASSERT_GT(R, 1.0f);
            scale = 70 / R;
            // the node of the edited half with the most room outward
            float room = 0;
            for (int k = 1; k < 8; k++)
                if (R - veh[0].body_X[44][S][k] > room) {
                    room = R - veh[0].body_X[44][S][k];
                    r = k;
                }
            ASSERT_GT(room, 0.6f);
            X0 = veh[0].body_X[44][S][r];
            Y0 = veh[0].body_Y[44][S][r];
            const auto p = at(X0, Y0);
            TIN_down(p.first, p.second);
        },
    };
    for (int i = 1; i <= 6; i++)
        steps.push_back([&, i] {
            const auto p = at(X0 + 0.5f * (float)i / 6, Y0);
            TIN_move(p.first, p.second);
        });
    steps.push_back([&] {
        const auto p = at(X0 + 0.5f, Y0);
        TIN_up(p.first, p.second);
    });
    steps.push_back([&] {
        EXPECT_NEAR(veh[0].body_X[44][S][r], X0 + 0.5f, 1.5f / scale) << "half a foot out";
        EXPECT_NEAR(veh[0].body_Y[44][S][r], Y0, 1.5f / scale);
        EXPECT_EQ(veh[0].body_X[44][S][17 - r], -veh[0].body_X[44][S][r]) << "mirrored";
        EXPECT_EQ(UNDO_depth(), 1);
        const auto p = at(X0 + 0.5f, Y0);
        TIN_down(p.first, p.second);
        TIN_up(p.first, p.second);
    });
    steps.push_back([&] {
        const auto p = at(X0 + 0.5f, Y0);
        TIN_down(p.first, p.second);
        TIN_up(p.first, p.second);
    });
    auto close_box = [] {
        TIN_down(mnw.win_x + 12, mnw.win_y + mnw.win_dy - 10);
        TIN_up(mnw.win_x + 12, mnw.win_y + mnw.win_dy - 10);
    };
    auto tab = [](int label) {
        const btn_rec_struct b = field(mnw.text[label]);
        TIN_down(TIN_cx(b), TIN_cy(b));
        TIN_up(TIN_cx(b), TIN_cy(b));
    };
    steps.push_back([&] {
        EXPECT_EQ(set.body_locked[44][S][r], 1) << "locked by the double-click";
        keep_picture("hullwright_611_strip");
        dragged = fuselage();
        close_box();   // the menus are the main view's
    });
    steps.push_back([&] {
        EXPECT_EQ(mnw.top_win, 0);
        TIN_menu({"Special", "Smooth Fuselage"});
    });
    steps.push_back([&] {
        smoothed = fuselage();
        EXPECT_FALSE(same(smoothed, dragged)) << "the smoothing moved the free nodes";
        EXPECT_EQ(smoothed.X[S][r], dragged.X[S][r]) << "and left the locked one";
        EXPECT_EQ(smoothed.Y[S][r], dragged.Y[S][r]);
        TIN_menu({"Standard", "Fuselage..."});
    });
    steps.push_back([&] {
        ASSERT_EQ(mnw.top_win, 611);
        shown = fuselage();   // as the window holds it: the mirrored half mirrored exactly
        // station 5's place a foot back, on the ones digit of its Z field
        z5 = veh[0].body_Z[44][5][0];
        const float x = mnw.win_x + 37 + 80 * 5 + 7 + 25, y = mnw.win_y + 335 + 8;
        TIN_down(x, y);
        TIN_up(x, y);
    });
    steps.push_back([&] {
        EXPECT_NEAR(veh[0].body_Z[44][5][0], z5 + 1, 1e-4);
        EXPECT_NEAR(veh[0].body_Z[44][5][9], shown.Z[5][9] + 1, 1e-4) << "the whole station";
        TIN_key('z');
    });
    steps.push_back([&] {
        EXPECT_TRUE(same(fuselage(), shown)) << "'z' undid it";
        TIN_key('y');
    });
    steps.push_back([&] {
        EXPECT_NEAR(veh[0].body_Z[44][5][0], z5 + 1, 1e-4) << "'y' did it again";
        TIN_key('z');
    });
    steps.push_back([&] {
        EXPECT_TRUE(same(fuselage(), shown)) << "undone once more";
        tab(357);
    });
    steps.push_back([&] {
        EXPECT_EQ(set.body_edit_view, 1);
        // the top picture, drawn from the aircraft's own grid, beside the aircraft
        folder.write("app/Aircraft/Rizuz Izize/Larkspur 160/top view.bmp", top_view_bmp());
        dialog_picks = {"top view.bmp"};
        dialog_at = 0;
        OPENSAVE_set_frame_hook(dialog_step);
        const btn_rec_struct b = field(mnw.text[312]);
        TIN_down(TIN_cx(b), TIN_cy(b));
        TIN_up(TIN_cx(b), TIN_cy(b));
    });
    steps.push_back([&] {
        OPENSAVE_set_frame_hook(nullptr);
        EXPECT_EQ(dialog_at, 1u) << "picked in the dialog";
        EXPECT_EQ(set.has_t_pln_fuse_top, 1);
    });
    steps.push_back([&] {
        EXPECT_EQ(set.body_edit_view, 1);
        keep_picture("hullwright_611_three_views");
        tab(360);
    });
    steps.push_back([&] { EXPECT_EQ(set.body_edit_view, 2); });
    steps.push_back([&] {
        keep_picture("hullwright_611_end_views");
        tab(356);
        close_box();
    });
    steps.push_back([&] {
        EXPECT_TRUE(same(fuselage(), shown)) << "looking at the views changed nothing";
        TIN_menu({"File", "Save"});
    });
    steps.push_back([] {
        EXPECT_EQ(set.acf_mod, 0) << "saved";
        PLAT_post_msg(PLAT_MSG_QUIT);
    });
    ASSERT_EQ(run_program(std::move(steps)), 0);
    ASSERT_GE(r, 1);

    // The simulator's own load of the saved file.
    const std::string sim = run_command(std::string("cd '") + folder.app + "' && '" + HW_SIM_READER + "' '" +
                                        folder.app + "' '" + LARKSPUR + "' 44 " + std::to_string(S) + " " +
                                        std::to_string(r) + " 44 5 0 2>&1");
    // The simulator holds the nodes in metres.
    auto sim_node = [&](int st, int rad, float ft_x, float ft_y, float ft_z) {
        char key[32];
        snprintf(key, sizeof key, "node 44 %d %d ", st, rad);
        const size_t at = sim.find(key);
        ASSERT_NE(at, std::string::npos) << sim;
        float x = 0, y = 0, z = 0;
        ASSERT_EQ(sscanf(sim.c_str() + at + strlen(key), "%f %f %f", &x, &y, &z), 3);
        EXPECT_NEAR(x, ft_x * 0.3048f, 2e-4) << key;
        EXPECT_NEAR(y, ft_y * 0.3048f, 2e-4) << key;
        EXPECT_NEAR(z, ft_z * 0.3048f, 2e-4) << key;
    };
    sim_node(S, r, shown.X[S][r], shown.Y[S][r], shown.Z[S][r]);   // the dragged node
    sim_node(5, 0, shown.X[5][0], shown.Y[5][0], z5);                // station 5 where it was
    EXPECT_NEAR(shown.X[S][r], X0 + 0.5f, 1.5f / scale);

    // The next start, a fresh process in the same folder.
    char node[96];
    snprintf(node, sizeof node, "%d %.9g %.9g", r, shown.X[S][r], shown.Y[S][r]);
    const std::string again = "cd '" + folder.root + "' && " + AGAIN_ENV + "='" + folder.root + "' " + NODE_ENV +
                              "='" + node + "' '" + own_program_file() +
                              "' --gtest_filter=HwRoundTrip.TheShapedFuselageStartsAgain 2>&1";
    const std::string said = run_command(again);
    EXPECT_NE(said.find("[       OK ] HwRoundTrip.TheShapedFuselageStartsAgain"), std::string::npos) << said;
}

// The second start of the case above; on its own it has nothing to start from.
TEST(HwRoundTrip, TheShapedFuselageStartsAgain)
{
    const char* root = getenv(AGAIN_ENV);
    const char* node = getenv(NODE_ENV);
    if (!root || !node) GTEST_SKIP() << "run by HwRoundTrip.AFuselageNodeShapedUndoneAndRedoneReachesTheFileAndTheNextStart";
    PLAT_set_module_path((std::string(root) + "/app/Program").c_str());
    int r = 0;
    float x = 0, y = 0;
    ASSERT_EQ(sscanf(node, "%d %f %f", &r, &x, &y), 3);
    const int status = run_program({
        [] { TIN_menu({"Standard", "Fuselage..."}); },
        [=] {
            EXPECT_STREQ(veh[0].name, "Larkspur 160.acf");
            EXPECT_EQ(veh[0].body_X[44][10][r], x);
            EXPECT_EQ(veh[0].body_Y[44][10][r], y);
            EXPECT_EQ(set.body_locked[44][10][r], 1) << "the lock is kept";
            EXPECT_EQ(UNDO_depth(), 0) << "a new start has no history";
            PLAT_post_msg(PLAT_MSG_QUIT);
        },
    });
    EXPECT_EQ(status, 0);
}

// An aircraft whose file holds a fuselage node that is not a number, opened through
// the dialog twice: each open says so once, naming the node, and the shaper drawing it
// in between says nothing more.
static std::vector<std::string> node_messages;
TEST(HwRoundTrip, ANodeThatIsNoNumberIsSaidOnceEachOpen)
{
    EditorFolder folder;
    node_messages.clear();
    ALERT_set_hook([](const char* const lines[4], int, const char*, int) {
        if (strstr(lines[0], "body nodes")) node_messages.push_back(lines[1]);
    });
    auto open_dented = [] {
        dialog_picks = {"Rizuz Izize", "Larkspur 160", "Dented 160.acf"};
        dialog_at = 0;
        OPENSAVE_set_frame_hook(dialog_step);
        HW_menu(301);
        OPENSAVE_set_frame_hook(nullptr);
    };
    const int status = run_program({
        [] {
            dialog_picks = {"Rizuz Izize", "Larkspur 160", "Larkspur 160.acf"};
            dialog_at = 0;
            OPENSAVE_set_frame_hook(dialog_step);
            HW_menu(301);
            OPENSAVE_set_frame_hook(nullptr);
        },
        [&] {   // the damaged copy beside it, as another program might have left it
            ASSERT_EQ(HW_read_acf_ok(), 1);
            veh[0].body_X[44][10][3] = NAN;
            std::string path = veh[0].path;
            path.replace(path.rfind('/') + 1, std::string::npos, "Dented 160.acf");
            snprintf(veh[0].path, sizeof veh[0].path, "%s", path.c_str());
            ASSERT_EQ(write_acf(0), 1);
            set.acf_mod = 0;
            open_dented();
        },
        [] {
            ASSERT_STREQ(veh[0].name, "Dented 160.acf");
            ASSERT_EQ(node_messages.size(), 1u) << "said as it opened";
            EXPECT_NE(node_messages[0].find("node 3 of station 10 of the fuselage"), std::string::npos)
                << node_messages[0];
            TIN_menu({"Standard", "Fuselage..."});
        },
        [] { ASSERT_EQ(mnw.top_win, 611); },
        [] { set.body_edit_view = 1; },
        [] {
            EXPECT_EQ(node_messages.size(), 1u) << "the strip and the views draw it without a word";
            TIN_click_at(mnw.win_dx - 12, mnw.win_dy - 10);   // the close box: the menus are the main view's
        },
        [&] { open_dented(); },
        [] {
            EXPECT_EQ(node_messages.size(), 2u) << "said again by the next open";
            PLAT_post_msg(PLAT_MSG_QUIT);
        },
    });
    ALERT_set_hook(nullptr);
    EXPECT_EQ(status, 0);
}
