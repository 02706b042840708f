// The panel editor as its designer uses it: Hullwright started in a fresh folder, an
// aircraft opened through the open dialog, window 602 from the Standard menu, then the
// mouse: the Larkspur 160's airspeed indicator dragged until it snaps, a copy of the
// clock made with Alt and deleted; the Kestrel T360's panel reset by the tool box's
// button and a stall lamp dragged from the library's preview. Each aircraft is saved
// from the File menu; the next start and the simulator's load find what was done.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <SDL.h>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "aircraft/ins_path.h"
#include "apps/hullwright/hw_files.h"
#include "apps/hullwright/hw_instruments.h"
#include "apps/hullwright/default_layouts.h"
#include "apps/hullwright/hw_start.h"
#include "apps/hullwright/pln_box.h"
#include "apps/hullwright/pln_panel.h"
#include "graphics2d/btn_record.h"
#include "graphics2d/draw2d.h"
#include "shell/HL_TYPES.h"
#include "shell/gl_state.h"
#include "shell/frame.h"
#include "shell/opensave.h"
#include "shell/platform/platform.h"
#include "shell/startup.h"
#include "tests/graphics2d/btn_test_input.h"
#include "tests/shell/app_fixture.h"

namespace {

struct EditorFolder : AppFolder {
    EditorFolder() { for (const char* sub : {"Aircraft", "Airfoils", "Weapons"}) share(sub); }
};

void frames(int n)
{
    for (int k = 0; k < n; k++) MACIBM_event_proc();
}

// The dialog opens while the menu's button is still down: its first frame lets go.
std::vector<std::string> dialog_picks;
size_t dialog_at;
bool dialog_let_go;
void dialog_step()
{
    if (!dialog_let_go) {
        TIN_up(mnw.mx + mnw.win_x, mnw.my + mnw.win_y);
        dialog_let_go = true;
        return;
    }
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

void shot(const char* name)
{
    const char* dir = getenv("AERODECK_SHOT_DIR");
    if (!dir) return;
    const std::string cmd = std::string("import -window root '") + dir + "/" + name + "' 2>/dev/null";
    EXPECT_EQ(std::system(cmd.c_str()), 0);
}

const char* const AGAIN_ENV = "AERODECK_PANEL_AGAIN";   // the folder of the first start
const char* const BOX_AGAIN_ENV = "AERODECK_BOX_AGAIN";
const char* const LARKSPUR = "Aircraft:Rizuz Izize:Larkspur 160:Larkspur 160.acf";
const char* const KESTREL = "Aircraft:General Aviation:Kestrel T360:Kestrel T360.acf";
const int ASI = 0, CLOCK = 9;   // the Larkspur's slots of the airspeed indicator and the clock

std::string own_program_file()
{
    char p[4096];
    const ssize_t n = readlink("/proc/self/exe", p, sizeof p - 1);
    return n > 0 ? std::string(p, (size_t)n) : std::string();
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

// The window's pixels over a rectangle, 4 bytes each, bottom row first.
std::vector<unsigned char> window_rgba(int x1, int y1, int w, int h)
{
    std::vector<unsigned char> p((size_t)w * h * 4);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x1, y1, w, h, GL_RGBA, GL_UNSIGNED_BYTE, p.data());
    return p;
}

// The share of the art's opaque texels that the window shows, within a few levels, at
// the slot's screen rectangle: its own bitmap, at its own size, there.
double art_shown(int slot)
{
    const int T = HW_INS_TEX + veh[0].ins_type[slot];
    OGL_bind(T, 0);
    GLint tw = 0, th = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &tw);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &th);
    std::vector<unsigned char> art((size_t)tw * th * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, art.data());
    int x1, y1, x2, y2;
    if (!calc_instrument_position(slot, &x1, &y1, &x2, &y2)) return 0;
    const int w = (int)ren.tex_dx_vis[T], h = (int)ren.tex_dy_vis[T];
    EXPECT_EQ(x2 - x1, w) << "drawn at its bitmap's size";
    const std::vector<unsigned char> win = window_rgba(x1, y1, w, h);
    int opaque = 0, same = 0;
    for (int j = 0; j < h; j++)
        for (int i = 0; i < w; i++) {
            const unsigned char* a = &art[((size_t)j * tw + i) * 4];
            const unsigned char* p = &win[((size_t)j * w + i) * 4];
            if (a[3] < 255) continue;
            opaque++;
            same += std::abs(a[0] - p[0]) <= 8 && std::abs(a[1] - p[1]) <= 8 && std::abs(a[2] - p[2]) <= 8;
        }
    return opaque > w * h / 4 ? (double)same / opaque : 0;
}

// A drag with the mouse over whole frames, the button held, in steps from (x0, y0) to
// (x1, y1); the button stays down.
void drag(float x0, float y0, float x1, float y1, int steps)
{
    TIN_move(x0, y0);
    TIN_down(x0, y0);
    frames(1);
    for (int k = 1; k <= steps; k++) {
        TIN_move(x0 + (x1 - x0) * k / steps, y0 + (y1 - y0) * k / steps);
        frames(1);
    }
}

}  // namespace

TEST(PanelEditorRoundTrip, TheAirspeedIndicatorDraggedAndSnappedIsSavedWhereItWasDropped)
{
    if (getenv(AGAIN_ENV)) GTEST_SKIP() << "the second start of this case";
    EditorFolder folder;
    HW_start_up();
    TIN_settle();
    dialog_picks = {"Rizuz Izize", "Larkspur 160", "Larkspur 160.acf"};
    dialog_at = 0;
    dialog_let_go = false;
    OPENSAVE_set_frame_hook(dialog_step);
    TIN_menu({"File", "Open..."});
    OPENSAVE_set_frame_hook(nullptr);
    frames(2);
    ASSERT_EQ(HW_read_acf_ok(), 1);
    TIN_menu({"Standard", "Panel Editor..."});
    frames(2);
    ASSERT_EQ(mnw.top_win, 602);
    ASSERT_NE(std::string(ins_path[veh[0].ins_type[ASI]]).find(":airspeed:"), std::string::npos);
    ASSERT_NE(std::string(ins_path[veh[0].ins_type[CLOCK]]).find(":clocks:"), std::string::npos);
    const float x0 = veh[0].ins_x[ASI], y0 = veh[0].ins_y[ASI];
    for (int slot : {ASI, CLOCK}) EXPECT_GT(art_shown(slot), 0.95) << "slot " << slot << " shows its art";

    // 40 units right: its left edge comes 2 short of the low-voltage light's and snaps.
    drag(x0, y0, x0 + 40, y0, 8);
    EXPECT_EQ(veh[0].ins_x[ASI], x0 + 42);
    EXPECT_EQ(veh[0].ins_y[ASI], y0);
    int gx1, gy1, gx2, gy2;
    ASSERT_TRUE(calc_instrument_position(ASI, &gx1, &gy1, &gx2, &gy2));
    const std::vector<unsigned char> mid = window_rgba(gx1 - 4, gy1, 9, gy2 - gy1 + 30);
    shot("panel_602_mid_drag.png");
    TIN_up(x0 + 40, y0);
    frames(2);
    EXPECT_EQ(veh[0].ins_x[ASI], x0 + 42) << "dropped where it snapped";
    const std::vector<unsigned char> after = window_rgba(gx1 - 4, gy1, 9, gy2 - gy1 + 30);
    EXPECT_NE(mid, after) << "the guide along the snapped edge shows during the drag only";
    TIN_key(SDLK_d);   // nothing selected: the art untinted
    frames(2);
    EXPECT_GT(art_shown(ASI), 0.7) << "the indicator's art at its new place, the horizon over its right side";

    // A copy of the clock dragged below it with Alt, then deleted; undo and redo.
    const float cx = veh[0].ins_x[CLOCK], cy = veh[0].ins_y[CLOCK];
    int copy = -1;
    for (int en = PNL_SLOTS - 1; en >= 0; en--)
        if (veh[0].ins_type[en] == -1) copy = en;
    const std::vector<unsigned char> without_alt = window_rgba((int)cx - 4, (int)cy - 4, 16, 16);
    PLAT_push_key(1, SDLK_LALT, SDL_SCANCODE_LALT, 4);
    frames(2);
    EXPECT_NE(window_rgba((int)cx - 4, (int)cy - 4, 16, 16), without_alt) << "Alt shows the clock's instance number";
    shot("panel_602_alt_numbers.png");
    drag(cx, cy, cx, cy - 150, 6);
    TIN_up(cx, cy - 150);
    PLAT_push_key(0, SDLK_LALT, SDL_SCANCODE_LALT, 0);
    frames(2);
    ASSERT_GE(copy, 0);
    EXPECT_EQ(veh[0].ins_type[copy], veh[0].ins_type[CLOCK]) << "the copy in the first empty slot";
    EXPECT_NEAR(veh[0].ins_y[copy], cy - 150, 5) << "where it was dropped, or snapped to a neighbour";
    EXPECT_EQ(veh[0].ins_y[CLOCK], cy) << "the clock stays";
    EXPECT_EQ(glo_ins_sel, (std::set<int>{copy}));
    TIN_key(SDLK_DELETE);
    frames(1);
    EXPECT_EQ(veh[0].ins_type[copy], -1) << "deleted";
    TIN_key(SDLK_z);
    frames(1);
    TIN_key(SDLK_y);
    frames(1);
    EXPECT_EQ(veh[0].ins_type[copy], -1) << "deleted again by the redo";

    TIN_click_at(mnw.win_dx - 12, mnw.win_dy - 10);   // the close box: the menus are the main view's
    frames(1);
    ASSERT_EQ(mnw.top_win, 0);
    TIN_menu({"File", "Save"});
    frames(1);
    EXPECT_EQ(set.acf_mod, 0) << "saved";
    TIN_menu({"File", "Quit"});
    ASSERT_EQ(g_done, 1);
    MACIBM_finishup(1);

    // The next start, as a user's: a fresh process in the same folder.
    char want[128];
    snprintf(want, sizeof want, "%s|%.3f|%.3f|%d", folder.root.c_str(), x0 + 42, y0, copy);
    const std::string said = run_command("cd '" + folder.root + "' && " + AGAIN_ENV + "='" + want + "' '" +
                                         own_program_file() + "' --gtest_filter=PanelEditorRoundTrip.StartsAgain 2>&1");
    EXPECT_NE(said.find("[       OK ] PanelEditorRoundTrip.StartsAgain"), std::string::npos) << said;

    // The simulator's own load of the saved file.
    const std::string sim = run_command(std::string("cd '") + folder.app + "' && '" + HW_SIM_READER + "' '" +
                                        folder.app + "' '" + LARKSPUR + "' 2>&1");
    char slot[64];
    snprintf(slot, sizeof slot, "ins 0 x %.3f y %.3f\n", x0 + 42, y0);
    EXPECT_NE(sim.find(slot), std::string::npos) << sim;
    const size_t at = sim.find("ins 0 painted ");
    ASSERT_NE(at, std::string::npos) << sim;
    EXPECT_GT(std::atof(sim.c_str() + at + 14), 0.7) << "the simulator's panel shows it at its new place: " << sim;
}

// The second start of the case above; on its own it has nothing to start from.
TEST(PanelEditorRoundTrip, StartsAgain)
{
    const char* arg = getenv(AGAIN_ENV);
    if (!arg) GTEST_SKIP() << "run by TheAirspeedIndicatorDraggedAndSnappedIsSavedWhereItWasDropped";
    const std::string s = arg;
    const size_t p1 = s.find('|'), p2 = s.find('|', p1 + 1), p3 = s.find('|', p2 + 1);
    PLAT_set_module_path((s.substr(0, p1) + "/app/Program").c_str());
    HW_start_up();
    TIN_settle();
    EXPECT_STREQ(veh[0].name, "Larkspur 160.acf") << "reopened from the preferences";
    EXPECT_NEAR(veh[0].ins_x[ASI], std::stof(s.substr(p1 + 1, p2 - p1 - 1)), 1e-3);
    EXPECT_NEAR(veh[0].ins_y[ASI], std::stof(s.substr(p2 + 1, p3 - p2 - 1)), 1e-3);
    EXPECT_EQ(veh[0].ins_type[std::stoi(s.substr(p3 + 1))], -1) << "the deleted copy stays deleted";
    TIN_menu({"Standard", "Panel Editor..."});
    frames(2);
    EXPECT_GT(art_shown(ASI), 0.7) << "drawn at the saved place";
    MACIBM_finishup(1);
}

namespace {

void open_by_dialog(std::vector<std::string> picks)
{
    dialog_picks = std::move(picks);
    dialog_at = 0;
    dialog_let_go = false;
    OPENSAVE_set_frame_hook(dialog_step);
    TIN_menu({"File", "Open..."});
    OPENSAVE_set_frame_hook(nullptr);
    frames(2);
}

// A click on the tool box's widget of that label, found in the frame before.
void click_label(const char* label)
{
    BTN_rec_start();
    frames(1);
    const btn_rec_struct r = TIN_box(label);
    BTN_rec_stop();
    TIN_click_at(TIN_cx(r), TIN_cy(r));
    frames(1);
}

// A click on the library's row of that name, scrolled into view by the list's arrows
// first: rows lie 10 units apart about the current one, ten either side.
void click_row(const std::string& name)
{
    frames(1);
    int i = 0;
    while (i < OPENSAVE_MAX && g_file[i] != name) i++;
    ASSERT_LT(i, OPENSAVE_MAX) << "the library does not list " << name << " in " << ins_wrk_path;
    const float ax = mnw.win_x + set.interface_x + 316, down_y = mnw.win_y + set.interface_y + 13;
    for (int k = 0; k < 100 && i - ins_list_loc > 8; k++) TIN_click_at(ax, down_y);
    for (int k = 0; k < 100 && ins_list_loc - i > 8; k++) TIN_click_at(ax, down_y + 240);
    const float c = (float)(i - ins_list_loc);
    ASSERT_LE(std::abs(c), 8) << "scrolled to " << name;
    TIN_click_at(mnw.win_x + set.interface_x + 100, mnw.win_y + set.interface_y + 133 - 10 * c);
    frames(1);
}

// Every slot of the layout holds its row, and the rest are empty.
void expect_layout(const layout_table& L, int extra)
{
    for (int k = 0; k < L.n; k++) {
        EXPECT_EQ(veh[0].ins_type[k], L.rows[k].type) << k;
        EXPECT_EQ(veh[0].ins_x[k], L.rows[k].x) << k;
        EXPECT_EQ(veh[0].ins_y[k], L.rows[k].y) << k;
    }
    EXPECT_EQ(count_free_slots(), PNL_SLOTS - L.n - extra);
}

}  // namespace

TEST(PanelEditorRoundTrip, TheResetPanelWithAStallLampFromTheLibraryIsSavedAndFlown)
{
    if (getenv(BOX_AGAIN_ENV)) GTEST_SKIP() << "the second start of this case";
    EditorFolder folder;
    HW_start_up();
    TIN_settle();
    open_by_dialog({"General Aviation", "Kestrel T360", "Kestrel T360.acf"});
    ASSERT_EQ(HW_read_acf_ok(), 1);
    TIN_menu({"Standard", "Panel Editor..."});
    frames(2);
    ASSERT_EQ(mnw.top_win, 602);

    click_label(mnw.text[PNL_TXT_RESET]);
    const layout_table L = default_layout_for(veh[0].cockpit_type, veh[0].engn_type[0]);
    ASSERT_GT(L.n, 0);
    expect_layout(L, 0);
    frames(2);
    // The instruments clear of the box and of each other show their own art.
    const float ix = set.interface_x, iy = set.interface_y;
    int looked = 0;
    for (int k = 0; k < L.n; k++) {
        int x1, y1, x2, y2;
        ASSERT_TRUE(calc_instrument_position(k, &x1, &y1, &x2, &y2));
        bool clear = x2 < ix - 200 || x1 > ix + 340 || y2 < iy || y1 > iy + 312;
        for (int j = 0; j < L.n && clear; j++) {
            int a1, b1, a2, b2;
            calc_instrument_position(j, &a1, &b1, &a2, &b2);
            if (j != k && a1 < x2 && a2 > x1 && b1 < y2 && b2 > y1) clear = false;
        }
        // Cut by the window's edge, or art too sparse to compare (art_shown gives 0).
        if (!clear || x1 < 0 || y1 < 0 || x2 > mnw.x_res_now || y2 > mnw.y_res_now) continue;
        const double shown = art_shown(k);
        if (shown == 0) continue;
        looked++;
        EXPECT_GT(shown, 0.95) << "slot " << k << " " << L.rows[k].name;
    }
    EXPECT_GT(looked, 5);
    shot("panel_602_reset.png");

    click_row("supplement");
    EXPECT_EQ(ins_wrk_path, ins_ref_path + "supplement/");
    click_row("stall_GA");
    ASSERT_EQ(ins_type_glo, 339);
    shot("panel_602_library_stall.png");
    const int lamp = L.n;
    const float w = ren.tex_dx_vis[HW_INS_TEX + 339];
    const float px = mnw.win_x + ix + 10 - w / 2, py = mnw.win_y + iy + 133;
    drag(px, py, 110, 380, 8);
    TIN_up(110, 380);
    frames(2);
    ASSERT_EQ(veh[0].ins_type[lamp], 339) << "dropped into the first empty slot";
    EXPECT_NEAR(veh[0].ins_x[lamp], 110, 6) << "where it was dropped, or snapped to a neighbour";
    EXPECT_NEAR(veh[0].ins_y[lamp], 380, 6);
    TIN_key(SDLK_d);
    frames(2);
    EXPECT_GT(art_shown(lamp), 0.95) << "the lamp's own art where it was dropped";
    shot("panel_602_stall_dropped.png");
    const float lx = veh[0].ins_x[lamp], ly = veh[0].ins_y[lamp];

    TIN_click_at(mnw.win_dx - 12, mnw.win_dy - 10);
    frames(1);
    ASSERT_EQ(mnw.top_win, 0);
    TIN_menu({"File", "Save"});
    frames(1);
    EXPECT_EQ(set.acf_mod, 0) << "saved";
    TIN_menu({"File", "Quit"});
    ASSERT_EQ(g_done, 1);
    MACIBM_finishup(1);

    char want[128];
    snprintf(want, sizeof want, "%s|%.3f|%.3f|%d", folder.root.c_str(), lx, ly, lamp);
    const std::string said = run_command("cd '" + folder.root + "' && " + BOX_AGAIN_ENV + "='" + want + "' '" +
                                         own_program_file() + "' --gtest_filter=PanelEditorRoundTrip.StartsAgainReset 2>&1");
    EXPECT_NE(said.find("[       OK ] PanelEditorRoundTrip.StartsAgainReset"), std::string::npos) << said;

    const std::string sim = run_command(std::string("cd '") + folder.app + "' && '" + HW_SIM_READER + "' '" +
                                        folder.app + "' '" + KESTREL + "' " + std::to_string(lamp) + " 2>&1");
    char slot[64];
    snprintf(slot, sizeof slot, "ins %d x %.3f y %.3f\n", lamp, lx, ly);
    EXPECT_NE(sim.find(slot), std::string::npos) << sim;
    const std::string painted = "ins " + std::to_string(lamp) + " painted ";
    const size_t at = sim.find(painted);
    ASSERT_NE(at, std::string::npos) << sim;
    EXPECT_GT(std::atof(sim.c_str() + at + painted.size()), 0.7) << "the simulator's panel shows the lamp: " << sim;
}

// The second start of the case above.
TEST(PanelEditorRoundTrip, StartsAgainReset)
{
    const char* arg = getenv(BOX_AGAIN_ENV);
    if (!arg) GTEST_SKIP() << "run by TheResetPanelWithAStallLampFromTheLibraryIsSavedAndFlown";
    const std::string s = arg;
    const size_t p1 = s.find('|'), p2 = s.find('|', p1 + 1), p3 = s.find('|', p2 + 1);
    PLAT_set_module_path((s.substr(0, p1) + "/app/Program").c_str());
    HW_start_up();
    TIN_settle();
    EXPECT_STREQ(veh[0].name, "Kestrel T360.acf") << "reopened from the preferences";
    const int lamp = std::stoi(s.substr(p3 + 1));
    expect_layout(default_layout_for(veh[0].cockpit_type, veh[0].engn_type[0]), 1);
    EXPECT_EQ(veh[0].ins_type[lamp], 339);
    EXPECT_NEAR(veh[0].ins_x[lamp], std::stof(s.substr(p1 + 1, p2 - p1 - 1)), 1e-3);
    EXPECT_NEAR(veh[0].ins_y[lamp], std::stof(s.substr(p2 + 1, p3 - p2 - 1)), 1e-3);
    TIN_menu({"Standard", "Panel Editor..."});
    frames(2);
    EXPECT_GT(art_shown(lamp), 0.95) << "the lamp drawn at the saved place";
    MACIBM_finishup(1);
}

// Each default panel, laid out by the box's reset on the Kestrel with its types set as
// each layout asks, lies on the panel with its instruments' own art and no two centred
// on one point.
TEST(PanelEditorRoundTrip, EveryDefaultLayoutLiesOnThePanel)
{
    if (getenv(BOX_AGAIN_ENV) || getenv(AGAIN_ENV)) GTEST_SKIP() << "a second start";
    EditorFolder folder;
    HW_start_up();
    TIN_settle();
    open_by_dialog({"General Aviation", "Kestrel T360", "Kestrel T360.acf"});
    ASSERT_EQ(HW_read_acf_ok(), 1);
    TIN_menu({"Standard", "Panel Editor..."});
    frames(2);
    ASSERT_EQ(mnw.top_win, 602);
    set.show_editor = 0;   // folded: the whole panel in view
    struct { int cockpit, engine; const char* shot; } cases[] = {
        {2, 0, "layout_cockpit2.png"}, {2, 6, "layout_cockpit2_rocket.png"}, {4, 0, "layout_cockpit4.png"},
        {1, 0, "layout_cockpit1.png"}, {0, 8, "layout_turboprop.png"},       {0, 0, "layout_other.png"},
    };
    for (const auto& c : cases) {
        veh[0].cockpit_type = c.cockpit;
        veh[0].engn_type[0] = c.engine;
        click_label(mnw.text[PNL_TXT_RESET]);
        frames(2);
        const layout_table L = default_layout_for(c.cockpit, c.engine);
        EXPECT_EQ(count_free_slots(), PNL_SLOTS - L.n) << c.shot;
        for (int k = 0; k < L.n; k++) {
            const float w = ren.tex_dx_vis[HW_INS_TEX + L.rows[k].type] * L.rows[k].size;
            const float h = ren.tex_dy_vis[HW_INS_TEX + L.rows[k].type] * L.rows[k].size;
            EXPECT_GT(w * h, 0) << c.shot << " slot " << k << " has its art";
            for (int j = 0; j < k; j++)
                EXPECT_FALSE(veh[0].ins_x[j] == veh[0].ins_x[k] && veh[0].ins_y[j] == veh[0].ins_y[k])
                    << c.shot << " slots " << j << " and " << k << " share a centre";
            // On the panel as the editor counts it (a dragged one off it is deleted): its
            // centre inside; art at an edge may reach past it.
            EXPECT_TRUE(L.rows[k].x >= 1 && L.rows[k].x <= 1023 && L.rows[k].y >= 1 && L.rows[k].y <= 767)
                << c.shot << " slot " << k << " " << L.rows[k].name;
        }
        shot(c.shot);
    }
    MACIBM_finishup(1);
}

// The box's import button: the open dialog picks another aircraft, whose panel and
// cockpit type replace the Kestrel's while window 602 stays open.
TEST(PanelEditorRoundTrip, TheImportButtonCopiesAnotherAircraftsPanel)
{
    if (getenv(BOX_AGAIN_ENV) || getenv(AGAIN_ENV)) GTEST_SKIP() << "a second start";
    EditorFolder folder;
    HW_start_up();
    TIN_settle();
    open_by_dialog({"Rizuz Izize", "Larkspur 160", "Larkspur 160.acf"});
    ASSERT_EQ(HW_read_acf_ok(), 1);
    const std::vector<int> types(veh[0].ins_type, veh[0].ins_type + PNL_SLOTS);
    const std::vector<float> xs(veh[0].ins_x, veh[0].ins_x + PNL_SLOTS);
    const int cockpit = veh[0].cockpit_type;
    open_by_dialog({"General Aviation", "Kestrel T360", "Kestrel T360.acf"});
    ASSERT_STREQ(veh[0].name, "Kestrel T360.acf");
    ASSERT_NE(std::vector<int>(veh[0].ins_type, veh[0].ins_type + PNL_SLOTS), types) << "a panel of its own";
    TIN_menu({"Standard", "Panel Editor..."});
    frames(2);
    ASSERT_EQ(mnw.top_win, 602);

    dialog_picks = {"Rizuz Izize", "Larkspur 160", "Larkspur 160.acf"};
    dialog_at = 0;
    dialog_let_go = false;
    OPENSAVE_set_frame_hook(dialog_step);
    click_label(mnw.text[PNL_TXT_IMPORT]);
    OPENSAVE_set_frame_hook(nullptr);
    frames(2);
    EXPECT_EQ(mnw.top_win, 602) << "the panel editor again";
    EXPECT_STREQ(veh[0].name, "Kestrel T360.acf") << "still the Kestrel";
    EXPECT_EQ(std::vector<int>(veh[0].ins_type, veh[0].ins_type + PNL_SLOTS), types);
    EXPECT_EQ(std::vector<float>(veh[0].ins_x, veh[0].ins_x + PNL_SLOTS), xs);
    EXPECT_EQ(veh[0].cockpit_type, cockpit);
    EXPECT_EQ(veh[1].path[0], 0) << "the spare slot cleared";
    EXPECT_GT(art_shown(0), 0.7) << "the imported panel drawn";
    shot("panel_602_imported.png");
    MACIBM_finishup(1);
}
