// The flight data recorder screen (screen 13) in a started simulator under Xvfb, with
// the shipped sample picked through the file chooser: the help, the file lines, the
// table and its two scroll bars as the glyphs drawn show them; the sample itself
// against the runway it lands on; its replay; and a file read while replaying.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <SDL.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "graphics2d/btn_record.h"
#include "graphics2d/draw2d.h"
#include "graphics2d/font.h"
#include "screens/fdr_file.h"
#include "screens/runway_outline.h"
#include "screens/screens.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "shell/frame.h"
#include "shell/math_helpers.h"
#include "shell/opensave.h"
#include "shell/text_helpers.h"
#include "shell/window.h"
#include "sim/plane_cycle.h"
#include "tests/graphics2d/btn_test_input.h"
#include "tests/graphics2d/gl_record.h"
#include "tests/graphics2d/glyph_reader.h"
#include "tests/graphics2d/picture_save.h"
#include "tests/render/unseen_world.h"
#include "tests/screens/screens_fixture.h"
#include "world/world_lists.h"

static const char* SAMPLE = "Output/flight data/KSBD 06 approach.FDR";

// The sample's DATA records as written, each of its numbers.
static std::vector<std::vector<double>> sample_records(const std::string& app)
{
    std::ifstream f(app + SAMPLE, std::ios::binary);
    std::vector<std::vector<double>> out;
    std::string line;
    while (std::getline(f, line)) {
        if (line.compare(0, 5, "DATA ") != 0) continue;
        std::vector<double> v;
        std::stringstream s(line.substr(5));
        std::string w;
        while (std::getline(s, w, ',')) v.push_back(atof(w.c_str()));
        out.push_back(v);
    }
    return out;
}

static std::vector<std::function<void()>> steps;
static size_t step_at;
// The dialog's frames: the steps, then Cancel, so a dialog that finds nothing ends.
static void dialog_step()
{
    if (step_at < steps.size()) {
        steps[step_at++]();
        return;
    }
    TIN_down(mnw.win_x + 45, mnw.win_y + 28);
    TIN_up(mnw.win_x + 45, mnw.win_y + 28);
}

// Metres between two positions on the sphere, through the local frame.
static double metres(double lat1, double lon1, double lat2, double lon2)
{
    double x1, y1, z1, x2, y2, z2;
    xdob_xyz_with_latlonel(&x1, &y1, &z1, lat1, lon1, 0.0);
    xdob_xyz_with_latlonel(&x2, &y2, &z2, lat2, lon2, 0.0);
    return std::sqrt((x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2) + (z1 - z2) * (z1 - z2));
}

class FdrScreen : public Screens {
protected:
    const UnseenWorld unseen_world;   // no case draws the world
    void SetUp() override
    {
        Screens::SetUp();
        // The sample as the build ships it (the run's shared copy holds no Output).
        std::ifstream shipped(std::string(SV_APP_DIR) + "/" + SAMPLE, std::ios::binary);
        std::stringstream bytes;
        bytes << shipped.rdbuf();
        ASSERT_GT(bytes.str().size(), 0u);
        folder.write(std::string("app/") + SAMPLE, bytes.str());
        FDR_forget();
        steps.clear();
        step_at = 0;
        OPENSAVE_set_frame_hook(dialog_step);
        alarm(240);
    }
    void TearDown() override
    {
        OPENSAVE_set_frame_hook(nullptr);
        alarm(0);
        Screens::TearDown();
    }
    // Opens the screen and picks the sample with the chooser, as a user would: into
    // the folder, then Return on its one file.
    void pick_sample()
    {
        open(13);
        btn_rec_struct chooser{};
        ASSERT_TRUE(BTN_rec_find("Flight Data Recorder file", &chooser));
        steps = {[] { snprintf(wrk_path, sizeof wrk_path, "%sOutput/flight data/", app_path); }, [] {},
                 [] { TIN_key(SDLK_RETURN); }};
        step_at = 0;
        click(TIN_cx(chooser) - mnw.win_x, TIN_cy(chooser) - mnw.win_y);
        ASSERT_EQ(mnw.top_win, 13);
        ASSERT_STREQ(fdr.fdr_file, "KSBD 06 approach.FDR");
    }
    static void close_screen() { click(12, mnw.win_dy - 10); }   // the title bar's close box
    static std::vector<glyph_struct> frame()
    {
        GLR_start();
        MACIBM_event_proc();
        return GLY_of(GLR_stop());
    }
    static std::string number(float v, int dig, int dec)
    {
        GLR_start();
        OGL_number(42, 0, 0, v, dig, dec, 101);
        return GLY_text_at(GLY_of(GLR_stop()), 0, -20, 200);
    }
    static std::string trim(const std::string& s)
    {
        const size_t a = s.find_first_not_of(' '), b = s.find_last_not_of(' ');
        return a == std::string::npos ? "" : s.substr(a, b - a + 1);
    }
    // A drawn number's value: "1.91x3" is 1,910; "0,002,640.7" is 2,640.7.
    static double value(const std::string& with_commas)
    {
        std::string s;
        for (char c : with_commas)
            if (c != ',') s += c;
        const size_t x = s.find('x');
        return x == std::string::npos ? atof(s.c_str()) : atof(s.substr(0, x).c_str()) * pow(10.0, atof(s.c_str() + x + 1));
    }
    // The lines of the table holding glyphs, by their y (a minus sign sits a unit low).
    static std::map<int, int> table_rows(const std::vector<glyph_struct>& g)
    {
        std::map<int, int> n;
        for (const glyph_struct& q : g) {
            if (q.charset != 101 || q.y > 395 || q.y < 0 || q.c == ' ') continue;
            const int y = 390 - 12 * (int)lroundf((390.0f - q.y) / 12.0f);
            EXPECT_LE(fabsf(q.y - (float)y), 1.5f) << "a glyph between the rows";
            n[y]++;
        }
        return n;
    }
};

TEST_F(FdrScreen, TheSampleInTheTableAndBothScrollBars)
{
    pick_sample();
    const std::vector<std::vector<double>> rec = sample_records(folder.app);
    ASSERT_EQ(rec.size(), 300u);
    EXPECT_EQ(fdr.f_max, 299);
    EXPECT_STREQ(fdr.acf_name, "Aircraft/Rizuz Izize/Larkspur 160/Larkspur 160.acf");
    EXPECT_STREQ(veh[0].tailnum, "N160LK");

    std::vector<glyph_struct> g = frame();
    // The help: fourteen lines in fifteen places, the fourteenth empty.
    EXPECT_EQ(GLY_text_at(g, 710, 15, 1000, 100), "Create a text file with any name you like that ends in '.FDR'.");
    const std::string acft = "     ACFT : the aircraft file to use in Skyvale";
    EXPECT_EQ(GLY_text_at(g, 710 - 40, 15, 1000, 100).substr(0, acft.size()), acft);
    EXPECT_NE(GLY_text_at(g, 710 - 40, 15, 1000, 100).find("Aircraft/Rizuz Izize/Larkspur 160/Larkspur 160.acf"),
              std::string::npos);
    EXPECT_EQ(GLY_text_at(g, 710 - 120, 15, 1000, 100).substr(0, 12), "     DATA : ");
    EXPECT_EQ(GLY_text_at(g, 710 - 130, 15, 1000, 100), "");
    EXPECT_EQ(GLY_text_at(g, 710 - 140, 15, 1000, 100).substr(0, 25), "Once you have clicked bel");

    // The file lines.
    const struct { float y; const char* label; std::string value; } lines[] = {
        {498, "file version:", number(1, 3, 0)},
        {486, "aircraft:", "Aircraft/Rizuz Izize/Larkspur 160/Larkspur 160.acf"},
        {474, "tail number:", "N160LK"},
        {462, "time:", "14:20:00"},
        {450, "date:", "06/15/24"},
        {438, "pressure:", "29.92"},
        {426, "wind:", "70 deg @ 8 kt"},
    };
    for (const auto& l : lines) {
        EXPECT_EQ(trim(GLY_text_at(g, l.y, 15, 100)), l.label);
        EXPECT_EQ(trim(GLY_text_at(g, l.y, 100, 990)), l.value) << l.label;
    }

    // Both halves of the labels over their columns, and 32 data rows from record 0.
    for (int c = 0; c < 17; c++) {
        const float x = 20.0f + 56.0f * (float)c;
        EXPECT_EQ(trim(GLY_text_at(g, 414, x, x + 56)), trim(std::string(fdr_label[c]).substr(0, 5))) << c;
        EXPECT_EQ(trim(GLY_text_at(g, 402, x, x + 56)), trim(std::string(fdr_label[c]).substr(6, 5))) << c;
    }
    std::map<int, int> rows = table_rows(g);
    ASSERT_EQ(rows.size(), 32u);
    for (int k = 0; k < 32; k++) {
        EXPECT_EQ(rows.count(390 - 12 * k), 1u) << k;
        EXPECT_EQ(GLY_text_at(g, 390 - 12.0f * k, 20, 70), number((float)k, 7, 1)) << "time of row " << k;
    }
    // Four digits showed every value of 1,000 or more in the exponent form ("2.64x3").
    EXPECT_EQ(GLY_text_at(g, 390, 244, 300), number(2640.7f, 7, 1)) << "h msl of record 0";
    EXPECT_NEAR(value(GLY_text_at(g, 390, 244, 300)), rec[0][4], 0.05) << "in full";

    // A snapshot the recorder has since cut out of the ring: its row stays blank, not
    // a second copy of the row above.
    const snap_struct kept = pat.snap[3];
    pat.snap[3].chr_dat[0] = 0;
    g = frame();
    EXPECT_EQ(table_rows(g).size(), 31u);
    EXPECT_EQ(GLY_text_at(g, 390 - 36, 20, 980), "");
    EXPECT_EQ(GLY_text_at(g, 390 - 48, 20, 70), number(4, 7, 1));
    pat.snap[3] = kept;

    // The picture, for a person to look at: labels over their columns, nothing over
    // the band's edge.
    const screen_pixels_struct pic = SCR_draw(manage_fdr);
    PICT_save("fdr_screen", pic.w, pic.h, pic.px);

    // The horizontal bar to its right end: the engine columns come into the table.
    btn_rec_struct bar{};
    ASSERT_TRUE(BTN_rec_find("{Scroll the table sideways", &bar));
    TIN_down(bar.x1 + 20, TIN_cy(bar));
    MACIBM_event_proc();
    TIN_move(bar.x2 - 5, TIN_cy(bar));
    MACIBM_event_proc();
    TIN_up(bar.x2 - 5, TIN_cy(bar));
    MACIBM_event_proc();
    EXPECT_EQ(fdr.x_os, 4144.0f);
    g = frame();
    // Column c at 20 + 56 (c - 74): 74 at the left edge, the last one, 90, at 916.
    EXPECT_EQ(trim(GLY_text_at(g, 414, 20, 76)), trim(std::string(fdr_label[74]).substr(0, 5))) << "column 74";
    EXPECT_EQ(trim(GLY_text_at(g, 414, 76, 132)), "FF");
    EXPECT_EQ(trim(GLY_text_at(g, 402, 76, 132)), "lb/hr");
    EXPECT_EQ(trim(GLY_text_at(g, 414, 916, 972)), "p-pit") << "the last column in the table";
    EXPECT_NEAR(value(GLY_text_at(g, 390, 76, 132)), rec[0][75], 1.0) << "fuel flow of record 0 through its byte";
    EXPECT_NEAR(value(GLY_text_at(g, 390, 524, 580)), rec[0][83], 1.0) << "propeller speed of record 0, all four figures";

    // The vertical bar to its bottom: the last record alone under the labels.
    btn_rec_struct vbar{};
    ASSERT_TRUE(BTN_rec_find("", &vbar));
    EXPECT_NEAR(TIN_cx(vbar) - mnw.win_x, 1005, 0.5f);
    TIN_down(TIN_cx(vbar), mnw.win_y + 263);
    MACIBM_event_proc();
    TIN_move(TIN_cx(vbar), mnw.win_y + 21);
    MACIBM_event_proc();
    TIN_up(TIN_cx(vbar), mnw.win_y + 21);
    MACIBM_event_proc();
    EXPECT_EQ(fdr.f_cen, 299);
    fdr.x_os = 0;
    g = frame();
    rows = table_rows(g);
    EXPECT_EQ(rows.size(), 1u);
    EXPECT_EQ(GLY_text_at(g, 390, 20, 70), number(299, 7, 1));
    EXPECT_EQ(trim(GLY_text_at(g, 414, 20, 70)), "time") << "labels over the last row";
    // The aircraft stands at the last row shown, the clock at the recording's start.
    EXPECT_NEAR(metres(flt[0].dob_lat, flt[0].dob_lon, rec[299][3], rec[299][2]), 0.0, 1.0);
    EXPECT_EQ(mnw.locl_time, 14 * 3600.0f + 20 * 60.0f);
    const float zulu = fmodf(14 * 3600.0f + 20 * 60.0f + 8 * 3600.0f + mnw.sys_offset_hours * 3600.0f + 86400.0f, 86400.0f);
    EXPECT_EQ(mnw.zulu_time, zulu) << "longitude -117: UTC - 8";
}

TEST_F(FdrScreen, TheSampleLandsOnItsRunwayDownThreeDegrees)
{
    const std::vector<std::vector<double>> rec = sample_records(folder.app);
    ASSERT_EQ(rec.size(), 300u);
    for (const auto& r : rec) ASSERT_EQ(r.size(), 91u);
    for (size_t i = 0; i < rec.size(); i++) ASSERT_EQ(rec[i][0], (double)i) << "one record a second";

    const int apt = apt_index("KSBD");
    ASSERT_GE(apt, 0);
    int rwy = -1;
    for (int r = 0; r < (int)vec_apt[apt].rwy.size(); r++)
        if (strncmp(vec_apt[apt].rwy[r].num_str, "06", 2) == 0) rwy = r;
    ASSERT_GE(rwy, 0);
    float clat[4], clon[4], cele[4];
    plot_build_rwy(apt, rwy, clat, clon, cele, 0);

    size_t td = 0;
    while (td < rec.size() && rec[td][5] > 0.0) td++;
    ASSERT_LT(td, rec.size());
    // Inside the outline: on the inner side of each edge of the quad 0-1-3-2.
    const int quad[4] = {0, 1, 3, 2};
    int sign = 0;
    for (int k = 0; k < 4; k++) {
        const int a = quad[k], b = quad[(k + 1) % 4];
        const double cross = (clon[b] - clon[a]) * (rec[td][3] - clat[a]) - (clat[b] - clat[a]) * (rec[td][2] - clon[a]);
        const int s = cross > 0 ? 1 : -1;
        if (k == 0) sign = s;
        EXPECT_EQ(s, sign) << "touchdown outside edge " << k;
    }
    EXPECT_GE(rec[td][12], 50.0) << "touching down above the stall";

    // The path from 1,400 ft down to 200 ft above the field.
    size_t hi = 0, lo = 0;
    while (rec[hi][5] > 1400.0) hi++;
    while (rec[lo][5] > 200.0) lo++;
    const double run = metres(rec[hi][3], rec[hi][2], rec[lo][3], rec[lo][2]);
    const double drop = (rec[hi][4] - rec[lo][4]) * 0.3048;
    EXPECT_NEAR(atan2(drop, run) * 180.0 / M_PI, 3.0, 0.1);
    for (size_t i = hi; i < lo; i++) {
        EXPECT_NEAR(rec[i][12], 70.0, 0.5) << "approach speed";
        EXPECT_EQ(rec[i][21], 1.0) << "gear down";
        EXPECT_LT(fabs(rec[i][29]), 0.1) << "on the localizer";
    }
}

// The first flying frame after the screen recorded a live snapshot into the ring
// before the view update turned replay on, cutting the recording after its first record.
TEST_F(FdrScreen, TheReplayPlaysTheSample)
{
    pick_sample();
    MACIBM_startwind(0, "test");
    MACIBM_event_proc();
    EXPECT_EQ(mnw.replay_mode, 5) << "the read turned replay on at the first view update";
    const std::vector<std::vector<double>> rec = sample_records(folder.app);

    // The replay bar's start, then fast forward, as the simulation cycle plays it.
    mnw.prd_FM = 0.08f;
    mnw.replay_mode = 1;
    update_plane_cycle(0);
    EXPECT_EQ(mnw.inet_time, 0.0f);
    mnw.replay_mode = 8;
    double last_lon = -999.0;
    while (mnw.inet_time < 149.5f) {
        update_plane_cycle(0);
        ASSERT_GT(flt[0].dob_lon, last_lon) << "flying east-north-east along the recording";
        last_lon = flt[0].dob_lon;
    }
    mnw.replay_mode = 5;
    mnw.inet_time = 150.0f;
    update_plane_cycle(0);
    EXPECT_NEAR(metres(flt[0].dob_lat, flt[0].dob_lon, rec[150][3], rec[150][2]), 0.0, 1.0);

    // On the three-degree path over the glide-slope antenna's foot.
    const vec_nav_struct* gs = nullptr;
    for (const vec_nav_struct& n : vec_nav)
        if (n.type == 6 && n.nav_name.find("KSBD 06") != std::string::npos) gs = &n;
    ASSERT_NE(gs, nullptr);
    const int apt = apt_index("KSBD");
    const double field_ft = vec_apt[apt].h * 3.2808399;
    const double path_ft = metres(flt[0].dob_lat, flt[0].dob_lon, gs->lat, gs->lon) * tan(3.0 * M_PI / 180.0) / 0.3048;
    EXPECT_NEAR(flt[0].dob_ele / 0.3048 - field_ft, path_ft, 5.0);
}

// Reading while replaying leaves replay, and the held state comes back.
TEST_F(FdrScreen, AFileReadWhileReplayingLeavesReplay)
{
    APPLICATION_handlemenu(1533);
    MACIBM_event_proc();
    ASSERT_EQ(mnw.replay_mode, 5);
    const double lat = flt[0].dob_lat, lon = flt[0].dob_lon;
    open(13);
    char path[500];
    snprintf(path, sizeof path, "%s%s", app_path, SAMPLE);
    ASSERT_EQ(FDR_read(path), 1);
    MACIBM_startwind(0, "test");
    MACIBM_event_proc();
    EXPECT_EQ(mnw.replay_mode, 0);
    EXPECT_NEAR(metres(flt[0].dob_lat, flt[0].dob_lon, lat, lon), 0.0, 1.0);
    EXPECT_EQ(fdr.f_max, 299) << "the ring holds the file for the next replay";
}

// Opening the screen set the clock to the recording's start before any file was read,
// and after flying it recalled the ring just flown into the aircraft, under the last
// file's header, pulling the aircraft back to a recorded position.
TEST_F(FdrScreen, OpeningTheScreenChangesNothingUntilAFileIsRead)
{
    const float locl = mnw.locl_time, zulu = mnw.zulu_time;
    ASSERT_GT(fabsf(locl - fdr.start_time), 60.0f);
    TIN_menu({"Settings", "Flight Data Recorder..."});
    ASSERT_EQ(mnw.top_win, 13);
    frames(3);
    EXPECT_NEAR(mnw.locl_time, locl, 1.0f);
    EXPECT_NEAR(mnw.zulu_time, zulu, 1.0f);
    close_screen();

    // A file read and its replay left; then flown, so the ring holds both.
    pick_sample();
    close_screen();
    frames(2);
    ASSERT_EQ(mnw.replay_mode, 5);
    TIN_menu({"View", "Replay"});
    ASSERT_EQ(mnw.replay_mode, 0);
    frames(40);
    const double lat = flt[0].dob_lat, lon = flt[0].dob_lon, ele = flt[0].dob_ele;
    const float locl2 = mnw.locl_time;
    TIN_menu({"Settings", "Flight Data Recorder..."});
    ASSERT_EQ(mnw.top_win, 13);
    frames(3);
    EXPECT_NEAR(metres(flt[0].dob_lat, flt[0].dob_lon, lat, lon), 0.0, 1.0);
    EXPECT_NEAR(flt[0].dob_ele, ele, 1.0);
    EXPECT_NEAR(mnw.locl_time, locl2, 1.0f);
    EXPECT_TRUE(table_rows(frame()).empty()) << "no rows before a file is read here";
}

// A flight started after a file was read sat in replay on the recording, and leaving
// replay later brought back the aircraft from before the read.
TEST_F(FdrScreen, AFlightStartedAfterAReadLeavesReplay)
{
    const int klax = apt_index("KLAX");
    ASSERT_GE(klax, 0);
    pick_sample();
    close_screen();
    frames(2);
    ASSERT_EQ(mnw.replay_mode, 5);

    TIN_menu({"Location", "Select Airport..."});
    ASSERT_EQ(mnw.top_win, 2);
    const btn_rec_struct search = TIN_box("id search");
    click(TIN_cx(search) - mnw.win_x, TIN_cy(search) - mnw.win_y);
    for (const char* c = "klax"; *c; c++) {
        TIN_key(SDLK_a + (*c - 'a'));
        frames(1);
    }
    const btn_rec_struct select = TIN_box(mnw.text[246]);
    click(TIN_cx(select) - mnw.win_x, TIN_cy(select) - mnw.win_y);
    ASSERT_EQ(mnw.top_win, 0);
    frames(5);
    EXPECT_EQ(mnw.replay_mode, 0);
    EXPECT_GT(flt[0].m_total, 100.0f);
    EXPECT_LT(to_runway_end(klax), 100.0);

    // Replay on and off again: back where it was, at KLAX.
    TIN_menu({"View", "Replay"});
    ASSERT_NE(mnw.replay_mode, 0);
    TIN_menu({"View", "Replay"});
    ASSERT_EQ(mnw.replay_mode, 0);
    frames(2);
    EXPECT_LT(to_runway_end(klax), 100.0);
}
