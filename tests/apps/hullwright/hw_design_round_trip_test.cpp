// The designer finishing the Larkspur 160 through the program's own start and menus:
// the nose leg shortened by 0.2 ft on its digit cells in Landing Gear, a store built in
// the Weapon Builder and saved as "Test store.wpn", mounted on station 0 in Weapon
// Mounts, the aircraft saved; the next start reopens both, and the simulator's load of
// the file rests the aircraft at the pitch the editor showed, the store on its station.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <GL/gl.h>
#include <SDL2/SDL.h>

#include "aircraft/acf.h"
#include "apps/hullwright/hw_commands.h"
#include "apps/hullwright/hw_files.h"
#include "apps/hullwright/hw_frame.h"
#include "apps/hullwright/hw_start.h"
#include "graphics2d/btn_frame.h"
#include "graphics2d/btn_record.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "shell/entry.h"
#include "shell/opensave.h"
#include "shell/platform/platform.h"
#include "tests/graphics2d/btn_test_input.h"
#include "tests/graphics2d/picture_save.h"
#include "tests/shell/app_fixture.h"

static std::vector<std::function<void()>> script;   // one step a frame, after the frame
static size_t script_at;
static bool in_step;

void APPLICATION_update()
{
    BTN_rec_start();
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

namespace fs = std::filesystem;

struct EditorFolder : AppFolder {
    EditorFolder() { for (const char* sub : {"Aircraft", "Airfoils", "Weapons"}) share(sub); }
};

const char* const AGAIN_ENV = "AERODECK_HW_DESIGN_AGAIN";
const char* const LARKSPUR = "Aircraft:Rizuz Izize:Larkspur 160:Larkspur 160.acf";
const char* const STORE = "Test store.wpn";

int run_program(std::vector<std::function<void()>> steps)
{
    script = std::move(steps);
    script_at = 0;
    alarm(400);
    const int status = MACIBM_run(HW_start_up, 1);
    alarm(0);
    EXPECT_EQ(script_at, script.size()) << "every step ran";
    return status;
}

// A typed character: capitals with the shift key held.
void type_char(char c)
{
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = (SDL_Keycode)tolower((unsigned char)c);
    e.key.keysym.scancode = SDL_GetScancodeFromKey(e.key.keysym.sym);
    e.key.keysym.mod = isupper((unsigned char)c) ? KMOD_LSHIFT : KMOD_NONE;
    SDL_PushEvent(&e);
    e.type = SDL_KEYUP;
    e.key.state = SDL_RELEASED;
    SDL_PushEvent(&e);
}

// The dialog's next step, one a frame: a click on the named row, or "type:" a name and Enter.
std::vector<std::string> dialog_steps;
size_t dialog_at;
void dialog_step()
{
    static int waited;
    if (dialog_at >= dialog_steps.size()) return;
    const std::string& s = dialog_steps[dialog_at];
    if (s.rfind("type:", 0) == 0) {
        for (char c : s.substr(5)) type_char(c);
        TIN_key(SDLK_RETURN);
        dialog_at++;
        return;
    }
    int n = 0;
    while (n < OPENSAVE_MAX && !g_file[n].empty()) n++;
    for (int i = 0; i < n; i++)
        if (g_file[i] == s) {
            const float x = mnw.win_x + 70, y = mnw.win_y + 180 + 10.0f * (float)(n / 2 - i);
            TIN_down(x, y);
            TIN_up(x, y);
            dialog_at++;
            waited = 0;
            return;
        }
    // the folder clicked last frame is listed in a frame to come
    if (++waited < 20) return;
    ADD_FAILURE() << "the dialog does not list " << s << " in " << wrk_path;
    dialog_at = dialog_steps.size();
    waited = 0;
}
void with_dialog(std::vector<std::string> steps, const std::function<void()>& act)
{
    dialog_steps = std::move(steps);
    dialog_at = 0;
    OPENSAVE_set_frame_hook(dialog_step);
    act();
    OPENSAVE_set_frame_hook(nullptr);
    EXPECT_EQ(dialog_at, dialog_steps.size()) << "every dialog step ran";
}

std::string help_of(const char* label)
{
    char l[500], r[500], h[500];
    label0to12h(label, l, r, h);
    return h;
}
// the n-th widget drawn with the help of UI text `text` (a column's row keeps it)
btn_rec_struct by_help(int text, int n = 0)
{
    const std::string help = help_of(mnw.text[text]);
    btn_rec_struct r;
    for (int i = 0; BTN_rec_get(i, &r); i++)
        if (help_of(r.label) == help && n-- == 0) return r;
    ADD_FAILURE() << "no widget with the help of UI text " << text;
    return btn_rec_struct{};
}
// (a label without help: TIN_box finds it by its whole label)
// a click on digit cell `cell` of a number field, its upper or lower half
void step_cell(const btn_rec_struct& r, int cell, bool up)
{
    TIN_click_at(r.x1 + 10.0f * (float)cell + 5, r.y1 + (up ? 26.0f : 10.0f));
}
void click(const btn_rec_struct& r) { TIN_click_at(TIN_cx(r), TIN_cy(r)); }

// the window's close box, then the menus of the main view by their labels
void menu(std::initializer_list<const char*> path)
{
    if (mnw.top_win != 0) TIN_click_at(mnw.win_x + 12, mnw.win_y + mnw.win_dy - 10);
    EXPECT_EQ(mnw.top_win, 0) << "closed";
    TIN_menu(path);
}

// The frame as the designer sees it, kept; the window's tabs carry their labels.
void keep_picture(const char* name, std::initializer_list<int> tabs)
{
    for (int t : tabs) {
        EXPECT_STRNE(mnw.text[t], "") << name;
        btn_rec_struct r{};
        EXPECT_TRUE(BTN_rec_find(mnw.text[t], &r)) << name << ": no tab " << mnw.text[t];
    }
    std::vector<unsigned char> px((size_t)mnw.x_res_now * mnw.y_res_now * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, mnw.x_res_now, mnw.y_res_now, GL_RGB, GL_UNSIGNED_BYTE, px.data());
    PICT_save(name, mnw.x_res_now, mnw.y_res_now, px);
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

// the nose leg: the existing leg furthest forward
int nose_leg()
{
    int nose = -1;
    for (int g = 67; g <= 72; g++)
        if (veh[0].gear_type[g] > 0 && (nose < 0 || veh[0].Zarm[g] < veh[0].Zarm[nose])) nose = g;
    return nose;
}

// frames until the resting pitch stops moving
float settled_pitch()
{
    float was = veh[0].the_eqlbm;
    for (int i = 0; i < 400; i++) {
        TIN_frames(1);
        if (fabsf(veh[0].the_eqlbm - was) < 1e-5f && i > 5) break;
        was = veh[0].the_eqlbm;
    }
    return veh[0].the_eqlbm;
}

}  // namespace

TEST(HwDesignRoundTrip, TheShortenedNoseLegAndTheBuiltStoreReachTheNextStartAndTheSimulator)
{
    EditorFolder folder;
    float pitch_before = 0, pitch_after = 0, leg_before = 0, flap_before = 0, flap_after = 0;
    int nose = -1;
    const int status = run_program({
        [] {
            with_dialog({"Rizuz Izize", "Larkspur 160", "Larkspur 160.acf"}, [] { menu({"File", "Open..."}); });
            EXPECT_EQ(HW_read_acf_ok(), 1);
        },
        [&] {
            pitch_before = settled_pitch();
            menu({"Standard", "Landing Gear..."});
            ASSERT_EQ(mnw.top_win, 618);
            click(TIN_box(mnw.text[738]));
        },
        [&] {
            nose = nose_leg();
            ASSERT_GE(nose, 67);
            leg_before = veh[0].gear_leglen[nose];
            int column = 0;   // the legs drawn before it in full
            for (int g = 67; g < nose; g++) column += veh[0].gear_type[g] > 0;
            const btn_rec_struct leg = by_help(176, column);
            step_cell(leg, 2, false);   // the tenths, twice down
            step_cell(leg, 2, false);
        },
        [&] {
            EXPECT_NEAR(veh[0].gear_leglen[nose], leg_before - 0.2f, 1e-4);
            pitch_after = settled_pitch();
            keep_picture("hullwright_618", {738, 739});
            menu({"File", "Save"});
            EXPECT_EQ(set.acf_mod, 0) << "saved";
        },
        [] {
            menu({"Standard", "Controls..."});
            ASSERT_EQ(mnw.top_win, 616);
        },
        [&] {
            // the flap's root chord a tenth narrower: the coefficients follow it
            flap_before = veh[0].flap_cl;
            step_cell(TIN_box(mnw.text[156]), 1, false);
        },
        [&] {
            EXPECT_NE(veh[0].flap_cl, flap_before);
            flap_after = veh[0].flap_cl;
            keep_picture("hullwright_616", {});
        },
        [] {
            menu({"Expert", "Airfoils..."});
            ASSERT_EQ(mnw.top_win, 900);
            click(TIN_box(mnw.text[741]));
        },
        [] { keep_picture("hullwright_900", {740, 741, 742}); },
        // the store: a new weapon of type 8 with its mass, drag and four fins
        [] {
            menu({"Expert", "Weapon Builder..."});
            ASSERT_EQ(mnw.top_win, 908);
            click(TIN_box(mnw.text[745]));
        },
        [] {
            click(TIN_box(mnw.text[615]));   // New
            EXPECT_EQ(veh[0].wpn[HW_BUILD_WPN].type, 0);
            click(TIN_box(mnw.text[591]));   // the first guided type
        },
        [] {
            wpn_struct& w = veh[0].wpn[HW_BUILD_WPN];
            ASSERT_EQ(w.type, 8);
            step_cell(TIN_box(mnw.text[620]), 1, true);              // 100 lb added
            step_cell(TIN_box(mnw.text[636]), 3, true);              // 100 lb of weapon, twice
            step_cell(TIN_box(mnw.text[636]), 3, true);
            for (int i = 0; i < 3; i++) step_cell(TIN_box(mnw.text[640]), 1, true);   // drag 0.3
            for (int f = 0; f < 4; f++) {
                step_cell(by_help(552, f), 2, true);       // 1 ft of span
                step_cell(by_help(550, f), 2, true);       // 1 ft of root chord
            }
        },
        [] {
            const wpn_struct& w = veh[0].wpn[HW_BUILD_WPN];
            EXPECT_FLOAT_EQ(w.added_mass, 100);
            EXPECT_FLOAT_EQ(w.total_weapon_mass_max, 200);
            EXPECT_NEAR(w.mis_drag_co, 0.3f, 1e-5);
            for (int f = 0; f < 4; f++) EXPECT_FLOAT_EQ(w.mis_fin_semilen[f], 1) << f;
            btn_rec_struct r{};
            EXPECT_FALSE(BTN_rec_find(mnw.text[617], &r)) << "no Save before it has a name";
            keep_picture("hullwright_908", {745, 746, 747, 748});
            with_dialog({"type:Test store"}, [] { click(TIN_box(mnw.text[616])); });   // Save As...
        },
        [&folder] {
            EXPECT_STRCASEEQ(set.weapn_name, STORE) << "the dialog gave it its extension";
            EXPECT_EQ(set.wpn_mod, 0) << "written";
            EXPECT_TRUE(fs::exists(folder.app + "Weapons/" + STORE)) << set.weapn_path;
            menu({"Expert", "Weapon Mounts..."});
            ASSERT_EQ(mnw.top_win, 907);
            click(TIN_box(mnw.text[743]));
        },
        [] {
            btn_rec_struct station0{};
            ASSERT_TRUE(BTN_rec_find_nth(mnw.text[645], 0, &station0));
            with_dialog({STORE}, [&] { click(station0); });
        },
        [&] {
            EXPECT_STREQ(veh[0].wpn_name[0], STORE);
            EXPECT_EQ(veh[0].wpn[0].type, 8) << "read into its station";
            menu({"File", "Save"});
            EXPECT_EQ(set.acf_mod, 0);
            snprintf(veh[1].path, sizeof veh[1].path, "%s", veh[0].path);
            ASSERT_EQ(IO_acf(0, 1, 0), 1);
            EXPECT_EQ(veh[1].flap_cl, flap_after) << "the saved file holds the recomputed flap";
            EXPECT_NEAR(veh[1].gear_leglen[nose], leg_before - 0.2f, 1e-4);
            PLAT_post_msg(PLAT_MSG_QUIT);
        },
    });
    ASSERT_EQ(status, 0);
    EXPECT_LT(pitch_after, pitch_before - 0.05f) << "a shorter nose leg rests the nose lower";

    const std::string again = "cd '" + folder.root + "' && " + AGAIN_ENV + "='" + folder.root + "' '" +
                              own_program_file() + "' --gtest_filter=HwDesignRoundTrip.StartsAgain 2>&1";
    const std::string said = run_command(again);
    EXPECT_NE(said.find("[       OK ] HwDesignRoundTrip.StartsAgain"), std::string::npos) << said;

    const std::string sim = run_command(std::string("cd '") + folder.app + "' && '" + HW_SIM_READER + "' '" +
                                        folder.app + "' '" + LARKSPUR + "' 2>&1");
    EXPECT_NE(sim.find("path " + folder.app + LARKSPUR + "\n"), std::string::npos) << "not refused: " << sim;
    float rest = 1e9f;
    const size_t at = sim.find("the_eqlbm ");
    if (at != std::string::npos) rest = (float)atof(sim.c_str() + at + 10);
    EXPECT_NEAR(rest, pitch_after, 0.1f) << sim;
    EXPECT_NE(sim.find(std::string("wpn0 ") + STORE + " type 8\n"), std::string::npos) << sim;
}

// The second start of the case above.
TEST(HwDesignRoundTrip, StartsAgain)
{
    const char* root = getenv(AGAIN_ENV);
    if (!root) GTEST_SKIP() << "run by HwDesignRoundTrip.TheShortenedNoseLegAndTheBuiltStoreReachTheNextStartAndTheSimulator";
    PLAT_set_module_path((std::string(root) + "/app/Program").c_str());
    const int status = run_program({
        [] {
            EXPECT_STREQ(veh[0].name, "Larkspur 160.acf") << "the aircraft reopened";
            EXPECT_STREQ(veh[0].wpn_name[0], STORE);
            EXPECT_EQ(veh[0].wpn[0].type, 8);
            EXPECT_STRCASEEQ(set.weapn_name, STORE) << "the weapon being built reopened";
            const wpn_struct& w = veh[0].wpn[HW_BUILD_WPN];
            EXPECT_EQ(w.type, 8);
            EXPECT_FLOAT_EQ(w.added_mass, 100);
            EXPECT_NEAR(w.mis_drag_co, 0.3f, 1e-5);
            for (int f = 0; f < 4; f++) EXPECT_FLOAT_EQ(w.mis_fin_cr[f], 1) << f;
            PLAT_post_msg(PLAT_MSG_QUIT);
        },
    });
    EXPECT_EQ(status, 0);
}
