// The special-start aircraft, warnings and instructions screens under Xvfb, driven by real
// SDL events at the widgets found by their labels, with the shipped texts of every
// language; and the failure items' text lines as the shipped tables hold them.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <SDL.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "graphics2d/btn_record.h"
#include "graphics2d/draw2d.h"
#include "graphics2d/font.h"
#include "screens/screens.h"
#include "screens/small_screens.h"
#include "shell/HL_TYPES.h"
#include "shell/file_io.h"
#include "shell/frame.h"
#include "shell/language.h"
#include "shell/opensave.h"
#include "shell/text_helpers.h"
#include "shell/prefs.h"
#include "shell/startup.h"
#include "shell/window.h"
#include "tests/graphics2d/btn_test_input.h"
#include "tests/graphics2d/gl_record.h"
#include "tests/graphics2d/picture_save.h"
#include "tests/shell/app_fixture.h"
#include "tests/sim/shared_start.h"
#include "tests/shell/test_callbacks.h"

namespace fs = std::filesystem;

namespace {

void (*manager)() = nullptr;
int manager_screen = -1;

void frame_of_screen()
{
    if (mnw.top_win == manager_screen && manager) {
        OGL_plot_background();
        manager();
    }
}

// A quad of a glyph cell: the interface font's 8 x 11 or the Korean sheet's 13 x 13.
struct quad_struct { float x1, y1, x2, y2; char c; };

char char_of_cell(int cell)
{
    for (int n = 32; n <= 124; n++)
        if (OGL_cell_of_char(n) == cell) return (char)n;
    return '?';
}

std::vector<quad_struct> glyphs_of(const std::vector<std::string>& calls)
{
    std::vector<quad_struct> out;
    for (size_t i = 0; i + 7 < calls.size(); i++) {
        float s[4], t[4], x[4], y[4];
        bool ok = true;
        for (int k = 0; k < 4 && ok; k++)
            ok = sscanf(calls[i + 2 * k].c_str(), "st %f %f", &s[k], &t[k]) == 2 &&
                 sscanf(calls[i + 2 * k + 1].c_str(), "v2 %f %f", &x[k], &y[k]) == 2;
        if (!ok) continue;
        const float w = x[2] - x[0], h = y[2] - y[0];
        const bool latin = w == 8.0f && h == 11.0f && fabsf((t[1] - t[0]) * 512 - 11) < 0.2f;
        const bool korean = w == 13.0f && h == 13.0f && fabsf((t[1] - t[0]) * 512 - 13) < 0.2f;
        if (!latin && !korean) continue;
        char c = '#';
        if (latin) {
            const float col = s[0] * 512 / 8, row = t[0] * 512 / 11;
            c = char_of_cell((int)roundf(row) * 21 + (int)roundf(col));
        }
        out.push_back({x[0] - mnw.win_x, y[0] - mnw.win_y, x[2] - mnw.win_x, y[2] - mnw.win_y, c});
        i += 7;
    }
    return out;
}

std::vector<unsigned char> read_back()
{
    std::vector<unsigned char> px((size_t)mnw.x_res_now * mnw.y_res_now * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, mnw.x_res_now, mnw.y_res_now, GL_RGB, GL_UNSIGNED_BYTE, px.data());
    return px;
}

// The open dialog's frames: the first moves it into a folder, the next two let it list
// the folder's one file and take it with Return, anything later cancels.
std::string dialog_folder;
int dialog_frame;

void dialog_step()
{
    const int f = dialog_frame++;
    if (f == 0) C_to_C(dialog_folder.c_str(), wrk_path);
    else if (f == 2) TIN_key(SDLK_RETURN);
    else if (f > 3) {
        TIN_down(mnw.win_x + 45, mnw.win_y + 28);
        TIN_up(mnw.win_x + 45, mnw.win_y + 28);
    }
}

// The cases share one start of the shell in a whole run: each takes away the files it
// added, so the next finds the folder as the start did.
class SmallScreens : public ::testing::Test {
protected:
    const AppFolder& folder = SIM_shared_shell_start();
    void SetUp() override
    {
        test_update_hook = frame_of_screen;
        TIN_settle();
        alarm(120);
    }
    void TearDown() override
    {
        for (const char* added : {"app/Aircraft/Test Folder", "outside.acf", "app/Resources/inside_app.acf", "app/Resources/stray"})
            fs::remove_all(folder.root + "/" + added);
        OPENSAVE_set_frame_hook(nullptr);
        test_update_hook = nullptr;
        manager = nullptr;
        BTN_rec_stop();
        alarm(0);
    }
    static void open(int screen, void (*m)())
    {
        manager = m;
        manager_screen = screen;
        MACIBM_startwind(screen, "test");
        BTN_rec_start();
        MACIBM_event_proc();
    }
    // The screen drawn once more and read back before the swap, kept for a person to look at.
    static void picture(const char* name)
    {
        OGL_plot_background();
        manager();
        PICT_save(name, mnw.x_res_now, mnw.y_res_now, read_back());
    }
};

TEST_F(SmallScreens, ShownAircraftNameIsTheTextAfterTheLastSeparator)
{
    struct Case { const char* path; const char* shown; };
    const Case cases[] = {
        {"", ""},
        {"Aircraft:Rizuz Izize:Larkspur 160:Larkspur 160.acf", "Larkspur 160.acf"},
        {"C:\\planes\\Kestrel.acf", "Kestrel.acf"},
        {"/home/a/Aircraft/General Aviation/x.acf", "x.acf"},
        {"plain.acf", "plain.acf"},
        {"Aircraft:folder:", ""},
    };
    char out[500];
    for (const Case& c : cases) {
        SSC_shown_name(c.path, out);
        EXPECT_STREQ(out, c.shown) << c.path;
    }
    const std::string long_name(499, 'n');
    SSC_shown_name(long_name.c_str(), out);
    EXPECT_EQ(strlen(out), 499u);
}

TEST_F(SmallScreens, OnlyAnAircraftFileInsideTheAircraftFolderIsStored)
{
    folder.write("app/Aircraft/Test Folder/Test Plane.acf", "x");
    folder.write("outside.acf", "x");
    folder.write("app/Resources/inside_app.acf", "x");
    fs::create_symlink(folder.root + "/outside.acf", folder.app + "Aircraft/Test Folder/Link.acf");
    const std::string before = std::string(app_path) + "Aircraft:General Aviation:Kestrel T360:Kestrel T360.acf";
    char path[500];
    struct Case { std::string picked; int stored; };
    const Case cases[] = {
        {std::string(app_path) + "Aircraft:Test Folder:Test Plane.acf", 1},
        {std::string(app_path) + "aircraft/test folder/test plane.acf", 1},   // found case-blind
        {"", 0},
        {"../x.acf", 0},
        {std::string(app_path) + "Aircraft:..:..:outside.acf", 0},
        {std::string(app_path) + "Aircraft/../Resources/inside_app.acf", 0},
        {std::string(app_path) + "Aircraft:Test Folder:", 0},               // a folder
        {std::string(app_path) + "Aircraft:Test Folder:Link.acf", 0},       // a link out of it
        {std::string(app_path) + "Aircraft:Test Folder:missing.acf", 0},
        {std::string(499, 'a'), 0},
        {std::string(app_path) + std::string(600, 'b'), 0},
    };
    for (const Case& c : cases) {
        snprintf(path, sizeof path, "%s", before.c_str());
        EXPECT_EQ(SSC_take_aircraft(c.picked.c_str(), path), c.stored) << c.picked;
        EXPECT_STREQ(path, c.stored ? c.picked.c_str() : before.c_str()) << c.picked;
    }
}

TEST_F(SmallScreens, APickInTheDialogStoresTheFullPathOfAnAircraftFile)
{
    folder.write("app/Aircraft/Test Folder/Test Plane.acf", "x");
    folder.write("app/Resources/stray/Stray.acf", "x");
    snprintf(set.acf_path_tow, sizeof set.acf_path_tow, "%s", "Aircraft:old.acf");
    open(8, manage_acf);
    OPENSAVE_set_frame_hook(dialog_step);
    struct Case { const char* folder; const char* stored; };
    const Case cases[] = {
        {"Resources:stray:", "Aircraft:old.acf"},    // outside the Aircraft folder: refused
        {"Aircraft:Test Folder:", "Aircraft/Test Folder/Test Plane.acf"},
    };
    for (const Case& c : cases) {
        dialog_folder = std::string(app_path) + c.folder;
        set_dir_chars(dialog_folder);
        dialog_frame = 0;
        const btn_rec_struct tow = TIN_box(mnw.text[619]);
        TIN_click_at(TIN_cx(tow), TIN_cy(tow));
        EXPECT_EQ(mnw.top_win, 8) << c.folder;
        EXPECT_EQ(dialog_frame, 3) << c.folder << ": the dialog took the file, no cancel";
        const std::string want = c.stored[0] == 'A' && strchr(c.stored, '/') ? std::string(app_path) + c.stored : c.stored;
        EXPECT_STREQ(set.acf_path_tow, want.c_str()) << c.folder;
    }
}

TEST_F(SmallScreens, SpecialStartFieldsRefuseWhatTheyCannotHold)
{
    snprintf(set.acf_path_shuttle, sizeof set.acf_path_shuttle, "%s", "");
    set.ref_psi_true = 361.0f;
    set.car_psi_true = -1.0f;
    set.ref_v_ktas = -5.0f;
    set.car_alt_ft = -1.0f;
    set.ref_alt_ft = NAN;
    open(8, manage_acf);
    EXPECT_EQ(set.ref_psi_true, 360.0f);
    EXPECT_EQ(set.car_psi_true, 0.0f);
    EXPECT_EQ(set.ref_v_ktas, 0.0f);
    EXPECT_EQ(set.car_alt_ft, 0.0f);
    EXPECT_EQ(set.ref_alt_ft, 0.0f);

    // Stepping the hundreds of a heading at 300 up stops at 360.
    set.ref_psi_true = 300.0f;
    MACIBM_event_proc();
    const btn_rec_struct h = TIN_box(mnw.text[696]);
    TIN_click_at(h.x1 + 5, h.y2 - 6);
    EXPECT_EQ(set.ref_psi_true, 360.0f);
    TIN_click_at(h.x1 + 25, h.y1 + 6);   // the units down
    EXPECT_EQ(set.ref_psi_true, 359.0f);

    // A heading of 500 from the preferences is held when shown.
    set.ref_psi_true = 500.0f;
    ASSERT_TRUE(handle_prefs(PREF_GENERAL, PREF_WRITE, gen_path));
    set.ref_psi_true = 0.0f;
    ASSERT_TRUE(handle_prefs(PREF_GENERAL, PREF_READ, gen_path));
    EXPECT_EQ(set.ref_psi_true, 500.0f);
    MACIBM_event_proc();
    EXPECT_EQ(set.ref_psi_true, 360.0f);

    // The five choosers and six fields, where the table puts them.
    for (int label : {618, 619, 691, 692, 693}) TIN_box(mnw.text[label]);
    const btn_rec_struct tow = TIN_box(mnw.text[619]);
    EXPECT_FLOAT_EQ(tow.y1, mnw.win_y + 325 - 8);
    EXPECT_FLOAT_EQ(tow.x1, mnw.win_x + 55 - 28);
    const btn_rec_struct alt = TIN_box(mnw.text[698]);
    EXPECT_FLOAT_EQ(alt.x1, mnw.win_x + 275);
    EXPECT_FLOAT_EQ(alt.y1, mnw.win_y + 115 - 18);

    // A path as long as the field holds, with no separator, is shown whole.
    memset(set.acf_path_carry, 'c', 499);
    set.acf_path_carry[499] = 0;
    MACIBM_event_proc();
    EXPECT_EQ(strlen(set.acf_path_carry), 499u);

    snprintf(set.acf_path_carry, sizeof set.acf_path_carry, "%s", "");
    snprintf(set.acf_path_tow, sizeof set.acf_path_tow, "%s", "Aircraft:Rizuz Izize:Larkspur 160:Larkspur 160.acf");
    set.ref_psi_true = 270.0f;
    picture("special_start_aircraft");
}

TEST_F(SmallScreens, ElevenBoxesEachToggleTheirOwnFieldAndSurviveThePreferences)
{
    struct Row { float down; int32_t* field; int label; };
    const Row rows[] = {
        {49, &set.start_ramp, 515},   {69, &set.start_running, 197},  {109, &set.warn_oV, 202},
        {129, &set.warn_oG, 203},     {149, &set.warn_oVfe, 204},     {169, &set.warn_oVle, 205},
        {189, &set.reset_on_crash, 511}, {229, &set.warn_text, 516},  {249, &set.warn_frame, 206},
        {289, &mnw.track_net, 514},   {309, &mnw.track_cpu, 998},
    };
    for (const Row& r : rows) *r.field = 0;
    open(15, manage_wrn);
    EXPECT_EQ(mnw.win_dy, 452.0f);
    for (const Row& r : rows) {
        const btn_rec_struct b = TIN_box(mnw.text[r.label]);
        EXPECT_FLOAT_EQ(b.x1, mnw.win_x + 26 - 8) << r.label;
        EXPECT_FLOAT_EQ(b.y1, mnw.win_y + 452 - r.down - 4) << r.label;
        TIN_click_at(TIN_cx(b), TIN_cy(b));
        for (const Row& o : rows) EXPECT_EQ(*o.field, &o == &r ? 1 : 0) << "clicked " << r.label << ", " << o.label;
        TIN_click_at(TIN_cx(b), TIN_cy(b));
        EXPECT_EQ(*r.field, 0) << r.label;
    }

    // Every other one on, through a write and a read of the general preferences.
    for (size_t k = 0; k < std::size(rows); k++) *rows[k].field = (int32_t)(k % 2);
    ASSERT_TRUE(handle_prefs(PREF_GENERAL, PREF_WRITE, gen_path));
    for (const Row& r : rows) *r.field = 7;
    ASSERT_TRUE(handle_prefs(PREF_GENERAL, PREF_READ, gen_path));
    for (size_t k = 0; k < std::size(rows); k++) EXPECT_EQ(*rows[k].field, (int32_t)(k % 2)) << rows[k].label;
    mnw.track_net = mnw.track_cpu = 0;   // no trace files from the frames below
    set.warn_oV = set.warn_oG = 1;
    picture("warnings");
}

TEST_F(SmallScreens, InstructionPagesStayInsideThePanelInEveryLanguage)
{
    for (int lang = 0; lang < LANG_COUNT; lang++) {
        mnw.lang = lang;
        MACIBM_setupforlang(0);
        for (int t = 0; t < 5; t++) {
            set.insW_tab = t;
            open(21, manage_ins);
            GLR_start();
            MACIBM_event_proc();
            std::vector<quad_struct> g = glyphs_of(GLR_stop());
            std::vector<quad_struct> text;
            for (const quad_struct& q : g)
                if (q.y1 < mnw.win_dy - 80) text.push_back(q);
            ASSERT_FALSE(text.empty()) << lang << " " << t;
            for (const quad_struct& q : text) {
                // inside the panel from (20, 20), win_dx - 40 wide
                EXPECT_GE(q.x1, 30.0f) << lang << " " << t;
                EXPECT_LE(q.x2, mnw.win_dx - 20.0f) << lang << " page " << t << " runs off the panel";
                EXPECT_GT(q.y1, 20.0f) << lang << " " << t;
            }
            // No paragraph runs into the next: along every row the glyphs go left to right
            // in the order drawn, which a second paragraph on the same row would break.
            int restarts = 0;
            for (size_t a = 0; a < text.size(); a++)
                for (size_t b = a + 1; b < text.size(); b++)
                    if (fabsf(text[a].y1 - text[b].y1) < 0.5f) {
                        restarts += text[b].x1 <= text[a].x1;
                        break;
                    }
            EXPECT_EQ(restarts, 0) << lang << " page " << t;
            if (lang == LANG_KOREAN) continue;
            // Each paragraph starts at its height with its entry's first word.
            for (int k = 0; k < 4; k++) {
                const float y = mnw.win_dy - 92 - 30.0f * k - 2;
                std::string first;
                for (const quad_struct& q : text)
                    if (fabsf(q.y1 - y) < 0.5f) first += q.c;
                const std::string entry = mnw.text[901 + 4 * t + k];
                const std::string want = entry.substr(0, entry.find(' '));
                std::string shown;
                for (char c : want)
                    if (c != ' ') shown += c;
                EXPECT_EQ(first.substr(0, shown.size()), shown) << lang << " page " << t << " paragraph " << k;
            }
        }
    }
    mnw.lang = 0;
    MACIBM_setupforlang(0);
    set.insW_tab = 0;
    open(21, manage_ins);
    picture("instructions");

    // A page from the preferences outside 0..4 shows entries 0 to 3 under tab 0; a click
    // on a tab takes it.
    for (int bad : {-2, 9}) {
        set.insW_tab = bad;
        snprintf(mnw.text[0], sizeof mnw.text[0], "Entry zero");
        GLR_start();
        MACIBM_event_proc();
        std::string line;
        for (const quad_struct& q : glyphs_of(GLR_stop()))
            if (fabsf(q.y1 - (mnw.win_dy - 92 - 2)) < 0.5f) line += q.c;
        EXPECT_EQ(line, "Entry zero") << bad;
        EXPECT_EQ(set.insW_tab, bad);
        const btn_rec_struct tab0 = TIN_box(mnw.text[896]);
        TIN_click_at(TIN_cx(tab0), TIN_cy(tab0));
        EXPECT_EQ(set.insW_tab, 0) << bad;
    }
}

TEST_F(SmallScreens, FailureLabelsAreLinesOfTheirOwnInEveryLanguage)
{
    EXPECT_EQ(MNW_TEXT_LINES, 1400);
    for (int lang = 0; lang < LANG_COUNT; lang++) {
        mnw.lang = lang;
        MACIBM_setupforlang(0);
        for (int i = 0; i < 174; i++) {
            const bool named = i < 82 || i > 97;
            EXPECT_EQ(mnw.text[1200 + i][0] != 0, named) << "language " << lang << " item " << i;
            // The lines other screens place at 292 + i keep their own texts.
            if (named && mnw.text[292 + i][0]) {
                EXPECT_STRNE(mnw.text[292 + i], mnw.text[1200 + i]) << lang << " " << i;
            }
        }
        EXPECT_STRNE(mnw.text[360], "") << "the failures screen's title";
        EXPECT_STRNE(mnw.text[409], "") << "the first data-set caption";
    }
    mnw.lang = 0;
    MACIBM_setupforlang(0);
    EXPECT_STREQ(mnw.text[1200 + 20], "Elevator down");
    EXPECT_STREQ(mnw.text[1200 + 173], "Pylon 8b");
    EXPECT_STREQ(mnw.text[1200 + 50], "Engine 1 failure");
}

}  // namespace
