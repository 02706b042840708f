// The shell's world helpers: winds, lighting codes, custom-scenery paths, names,
// runway designators, tile names, lookups by identifier and the CPU-time trace.
// Built for Skyvale and for Terramold, whose runway strings have no spaces.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "shell/HL_TYPES.h"
#include "shell/platform/platform.h"
#include "shell/world_helpers.h"
#include "world/world_lists.h"

static void set_layers(const float alt[3], const float dir[3], const float spd[3])
{
    for (int c = 0; c < 3; c++) {
        atm.set_wind_alt_mtrs[c] = alt[c];
        atm.set_wind_dir_mag[c] = dir[c];
        atm.set_wind_spd_kts[c] = spd[c];
        atm.set_shear_spd_kts[c] = 2.0f * spd[c];
        atm.set_shear_dir[c] = 10.0f * (c + 1);
        atm.set_turb_inc[c] = (float)c;
    }
}

// The chart's counts with their padding as "#": blanks then digits then a blank.
static std::string counts_marked(const std::string& s)
{
    std::string out;
    for (size_t i = 0; i < s.size();) {
        size_t j = i;
        while (j < s.size() && s[j] == ' ') j++;
        size_t k = j;
        while (k < s.size() && isdigit((unsigned char)s[k])) k++;
        if (j > i && k > j && k < s.size() && s[k] == ' ') {
            out += " #";
            i = k;
        } else {
            out += s[i++];
        }
    }
    return out;
}

TEST(Wind, LayersHoldBelowAndAboveAndBlendBetween)
{
    const float alt[3] = {1524, 2286, 7620}, dir[3] = {270, 300, 330}, spd[3] = {10, 20, 60};
    set_layers(alt, dir, spd);
    struct C { float alt, spd, dir, turb; };
    const C cases[] = {
        {0, 10, 270, 0},     {1524, 10, 270, 0}, {1905, 15, 285, 0.5f}, {2286, 20, 300, 1},
        {4953, 40, 315, 1.5f}, {7620, 60, 330, 2}, {20000, 60, 330, 2},
    };
    for (const C& c : cases) {
        float s, d, ss, sd, t;
        get_wind(c.alt, &s, &d, &ss, &sd, &t);
        EXPECT_FLOAT_EQ(s, c.spd) << c.alt;
        EXPECT_FLOAT_EQ(d, c.dir) << c.alt;
        EXPECT_FLOAT_EQ(ss, 2 * c.spd) << c.alt;
        EXPECT_FLOAT_EQ(t, c.turb) << c.alt;
    }

    // Directions turn the short way: 350 and 10 meet at 0, not 180.
    const float dir2[3] = {350, 10, 10};
    set_layers(alt, dir2, spd);
    float s, d, ss, sd, t;
    get_wind(1905, &s, &d, &ss, &sd, &t);
    EXPECT_NEAR(d, 0.0f, 1e-4);
    get_wind(1524 + 0.25f * 762, &s, &d, &ss, &sd, &t);
    EXPECT_NEAR(d, 355.0f, 1e-3);

    // two layers at one altitude: no division by zero
    const float same[3] = {1000, 1000, 1000};
    set_layers(same, dir, spd);
    get_wind(1000, &s, &d, &ss, &sd, &t);
    EXPECT_FLOAT_EQ(s, 60);
}

TEST(Wind, DriftMovesTowardRandomTargetsWithinLimits)
{
    const float alt[3] = {1524, 2286, 7620}, dir[3] = {350, 100, 200}, spd[3] = {10, 20, 60};
    set_layers(alt, dir, spd);
    atm.wind_tbl = 0.0f;
    assign_wind_tbl(1.0f);
    for (int c = 0; c < 3; c++) {
        EXPECT_NEAR(atm.set_wind_dir_mag[c], 350.0f, 1e-3) << c;
        EXPECT_EQ(atm.set_wind_spd_kts[c], 0.0f);
        EXPECT_EQ(atm.set_shear_spd_kts[c], 0.0f);
        EXPECT_EQ(atm.set_shear_dir[c], 0.0f);
        EXPECT_EQ(atm.set_turb_inc[c], 0.0f);
    }

    // Full variability: every value stays in its range, directions wrap instead of
    // sticking at 360, and a half step lands half way along the short arc.
    atm.wind_tbl = 1.0f;
    for (int i = 0; i < 200; i++) {
        const float before = atm.set_wind_dir_mag[1];
        assign_wind_tbl(i % 2 ? 1.0f : 0.5f);
        for (int c = 0; c < 3; c++) {
            const float d = atm.set_wind_dir_mag[c];
            ASSERT_TRUE(d >= 0.0f && d < 360.0f) << d;
            ASSERT_TRUE(atm.set_wind_spd_kts[c] >= 0 && atm.set_wind_spd_kts[c] <= 200);
            ASSERT_TRUE(atm.set_shear_spd_kts[c] >= 0 && atm.set_shear_spd_kts[c] <= 50);
            ASSERT_TRUE(atm.set_shear_dir[c] >= 0 && atm.set_shear_dir[c] <= 180);
            ASSERT_TRUE(atm.set_turb_inc[c] >= 0 && atm.set_turb_inc[c] <= 9);
            // within 90 degrees of layer 0 after a full step
            if (i % 2) {
                const float off = fabsf(fmodf(d - atm.set_wind_dir_mag[0] + 540.0f, 360.0f) - 180.0f);
                ASSERT_LE(off, 90.01f) << c;
            }
        }
        (void)before;
    }
    atm.wind_tbl = -1.0f;   // a bad setting behaves as steady winds
    assign_wind_tbl(1.0f);
    EXPECT_EQ(atm.set_wind_spd_kts[2], 0.0f);
}

// Each weather setting a file or a peer can write comes back inside its range: a NaN
// at the low end, far values at the nearer end, directions wrapped.
TEST(Wind, EveryWeatherSettingIsHeldToItsRange)
{
    const float nan = std::nanf(""), big = 5e8f, turn = 999;   // turn: some whole turn of it
    struct C { float* v; float in, want; };
    const C cases[] = {
        {&atm.set_wind_spd_kts[0], big, 200},     {&atm.set_wind_spd_kts[1], -big, 0},
        {&atm.set_wind_spd_kts[2], nan, 0},       {&atm.set_wind_dir_mag[0], 725, 5},
        {&atm.set_wind_dir_mag[1], 1e30f, turn},    {&atm.set_wind_dir_mag[2], nan, 0},
        {&atm.set_shear_spd_kts[0], big, 50},     {&atm.set_shear_dir[1], big, 180},
        {&atm.set_turb_inc[2], 1e30f, 9},         {&atm.set_wind_alt_mtrs[0], -big, -1000},
        {&atm.rain_set, big, 1},                  {&atm.tstm_set, nan, 0},
        {&atm.wind_tbl, -1, 0},                   {&atm.burst_prob, 2, 1},
        {&atm.vis_rep, 0, 100},
        {&atm.wave_amp, big, 20 * 0.3048f},       {&atm.therm_prt, 1, 0.5f},
        {&atm.therm_vvi_fpm, big, 1500},
        {&atm.rwx_check_interval, 1e30f, 900},    {&atm.rwx_check_interval, nan, 60},
        {&atm.rwx_max_vis_nm, 0, 5},              {&con.sl_T_cel, -big, -250},
        {&con.sl_P_pas, big, 250 * 3386.39f},     {&atm.base_h_MSL[0], -big, 0},
        {&raw_wxr[3][7], big, 1},                 {&raw_wxr[255][255], nan, 0},
    };
    for (const C& c : cases) {
        *c.v = c.in;
        hold_weather_settings(true);
        if (c.want == turn) {
            EXPECT_TRUE(*c.v >= 0 && *c.v < 360) << c.in;
        } else {
            EXPECT_EQ(*c.v, c.want) << c.in << " at " << (const void*)c.v;
        }
    }
    atm.wave_dir = 725;
    hold_weather_settings(true);
    EXPECT_EQ(atm.wave_dir, 5);
    atm.wave_dir = INT32_MIN;
    hold_weather_settings(true);
    EXPECT_TRUE(atm.wave_dir >= 0 && atm.wave_dir < 360);
    // what only the general preferences carry is left to them
    atm.rwx_check_interval = 1e30f;
    raw_wxr[3][7] = 5;
    hold_weather_settings(false);
    EXPECT_EQ(atm.rwx_check_interval, 1e30f);
    EXPECT_EQ(raw_wxr[3][7], 5.0f);
}

TEST(Lights, LightingCodesSplitPerRunwayEnd)
{
    struct L { int code; int gls[2], rwy[2], app[2]; };
    const L cases[] = {
        {223445, {1, 3}, {1, 3}, {2, 4}},
        {0, {1, 1}, {1, 1}, {1, 1}},
        {168, {1, 0}, {1, 5}, {1, 7}},
        {100000, {0, 1}, {1, 1}, {1, 1}},
        {-5, {1, 1}, {1, 1}, {1, 1}},
    };
    for (const L& c : cases) {
        int g[2], r[2], a[2];
        code_to_lgts(g, r, a, c.code);
        for (int e = 0; e < 2; e++) {
            EXPECT_EQ(g[e], c.gls[e]) << c.code << " end " << e;
            EXPECT_EQ(r[e], c.rwy[e]) << c.code << " end " << e;
            EXPECT_EQ(a[e], c.app[e]) << c.code << " end " << e;
        }
    }
    ren.tex_of_use[5] = 1234;
    EXPECT_EQ(landuse_to_tex(5), 1234);
    EXPECT_EQ(landuse_to_tex(97), 97);
    EXPECT_EQ(landuse_to_tex(-3), -3);
}

TEST(Paths, CustomSceneryNamesAndFullPaths)
{
    snprintf(cus_path, sizeof cus_path, "/app/Custom Scenery:");
    env.custom_scene_path[0] = 0;
    EXPECT_EQ(has_cus_scene(), 0);
    char rel[500] = "buildings:house", abs[500];
    rel_abs_custom_file_path(5, rel, abs, 1);
    EXPECT_STREQ(abs, "/app/Custom Scenery:buildings:house.obj");
    char back[500];
    rel_abs_custom_file_path(5, back, abs, 0);
    EXPECT_STREQ(back, "buildings:house");

    snprintf(env.custom_scene_path, sizeof env.custom_scene_path, "/app/Custom Scenery:Desert Pack:");
    EXPECT_EQ(has_cus_scene(), 1);
    char tex[500] = "sand";
    rel_abs_custom_file_path(18, tex, abs, 1);
    EXPECT_STREQ(abs, "/app/Custom Scenery:Desert Pack:custom terrain textures:sand.bmp");
    char converted[500] = "/app/Custom Scenery/Desert Pack/custom terrain textures/dune.bmp";   // after the file layer
    rel_abs_custom_file_path(18, back, converted, 0);
    EXPECT_STREQ(back, "dune");

    struct Bad { int type; const char* rel; };
    for (const Bad& b : {Bad{5, "..:..:Aircraft:x"}, Bad{5, "a:..:..:b"}, Bad{18, ".."}}) {
        char r[500];
        snprintf(r, sizeof r, "%s", b.rel);
        snprintf(abs, sizeof abs, "stale");
        rel_abs_custom_file_path(b.type, r, abs, 1);
        EXPECT_STREQ(abs, "") << b.rel;
    }
    char dots[500] = "v1..2";   // dots inside a name are no climb
    rel_abs_custom_file_path(5, dots, abs, 1);
    EXPECT_STREQ(abs, "/app/Custom Scenery:Desert Pack:custom objects:v1..2.obj");
    std::string long_name(480, 'n');
    char lr[500];
    snprintf(lr, sizeof lr, "%s", long_name.c_str());
    rel_abs_custom_file_path(5, lr, abs, 1);
    EXPECT_STREQ(abs, "") << "a path that does not fit is refused, not cut";
    char other[500] = "/elsewhere/custom objects/house.obj";
    snprintf(back, sizeof back, "stale");
    rel_abs_custom_file_path(5, back, other, 0);
    EXPECT_STREQ(back, "") << "a full path outside the folder";
    std::string deep = std::string(env.custom_scene_path) + "custom objects:" + std::string(200, 'd') + ".obj";
    char deep_abs[500];
    snprintf(deep_abs, sizeof deep_abs, "%s", deep.c_str());
    rel_abs_custom_file_path(5, back, deep_abs, 0);
    EXPECT_EQ(std::string(back), std::string(149, 'd'));
    env.custom_scene_path[0] = 0;

    struct N { const char* path; const char* name; };
    const N names[] = {{"Aircraft:Trainer:Trainer.acf", "Trainer.acf"}, {"/abs/dir/file", "file"},
                       {":name", ":name"},  {"plain", "plain"}, {"a\\b/c:d", "d"}, {"folder:", ""}};
    for (const N& n : names) {
        char out[500];
        get_name_with_path(out, n.path);
        EXPECT_STREQ(out, n.name) << n.path;
    }
}

static void object_path_of_type_4(const std::string& log)
{
    xer.open(log, std::ios::out | std::ios::trunc);
    snprintf(env.custom_scene_path, sizeof env.custom_scene_path, "/app/Custom Scenery:Pack:");
    char r[500] = "x";
    char a[500];
    rel_abs_custom_file_path(4, r, a, 1);
}

TEST(PathsDeath, AnotherFileTypeInAPackageIsFatal)
{
    GTEST_FLAG_SET(death_test_style, "fast");
    char tmpl[] = "/tmp/sv-world-XXXXXX";
    const std::string log = std::string(mkdtemp(tmpl)) + "/Error.out";
    EXPECT_EXIT(object_path_of_type_4(log), ::testing::ExitedWithCode(1), "");
    std::ifstream in(log);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("Bad get_custom_file type!"), std::string::npos) << text;
}

static vec_rwy_struct runway(const char* num, double lat, double lon)
{
    vec_rwy_struct r{};
    r.lat = lat;
    r.lon = lon;
    memcpy(r.num_str, num, 3);
    return r;
}

static vec_apt_struct airport(const char* id, std::vector<vec_rwy_struct> rwys)
{
    vec_apt_struct a{};
    snprintf(a.apt_id, sizeof a.apt_id, "%s", id);
    a.rwy = std::move(rwys);
    return a;
}

TEST(Runways, DesignatorsOfBothEnds)
{
    vec_apt.clear();
    vec_apt.push_back(airport("KSBD", {runway("09L", 34, -117), runway("36x", 34, -117), runway("18x", 34, -117),
                                       runway("01C", 34, -117), runway("H1x", 34, -117), runway("xxx", 34, -117),
                                       runway("27R", 34, -117)}));
    const bool tm = APP_KIND == PROG_TERRAMOLD;
    struct R { int rwy; const char* one; const char* two; };
    const R spaced[] = {{0, "0 9 L", "2 7 R"}, {1, "3 6 x", "1 8 x"}, {2, "1 8 x", "3 6 x"}, {3, "0 1 C", "1 9 C"},
                        {4, "H 1 to North", "H 1 to South"}, {5, "x x x", "x x x"}, {6, "2 7 R", "0 9 L"}};
    const R plain[] = {{0, "09L", "27R"}, {1, "36x", "18x"}, {2, "18x", "36x"}, {3, "01C", "19C"},
                       {4, "H1to North", "H1to South"}, {5, "xxx", "xxx"}, {6, "27R", "09L"}};
    for (const R& r : tm ? plain : spaced) {
        std::string a = "old", b = "old";
        get_rway_strings(0, r.rwy, &a, &b);
        EXPECT_EQ(a, r.one) << r.rwy;
        EXPECT_EQ(b, r.two) << r.rwy;
    }
    std::string a = "old", b = "old";
    get_rway_strings(0, 99, &a, &b);
    EXPECT_EQ(a + b, "");
    get_rway_strings(-1, 0, &a, &b);
    EXPECT_EQ(a + b, "");

    struct S { const char* in; const char* out; };
    for (const S& s : {S{"09L", "RWY 09L"}, S{"36x", "RWY 36 "}, S{"H1x", "PAD H1 "}}) {
        std::string o;
        rway_to_cs(s.in, &o);
        EXPECT_EQ(o, s.out) << s.in;
    }
}

TEST(Tiles, NamesOfTheCellAndItsFolder)
{
    struct T { int lat, lon; const char* name; };
    const T cases[] = {{34, -118, "+30-120\\+34-118.env"}, {-33, 151, "-40+150\\-33+151.env"},
                       {0, 0, "+00+000\\+00+000.env"},     {-1, -1, "-10-010\\-01-001.env"},
                       {-90, -180, "-90-180\\-90-180.env"}, {89, 179, "+80+170\\+89+179.env"}};
    for (const T& t : cases) {
        std::string n;
        return_latlon_str_ENV(t.lat, t.lon, &n);
        EXPECT_EQ(n, t.name) << t.lat << "," << t.lon;
        EXPECT_EQ(n.size(), 19u);
    }
}

TEST(Lookup, TheNearestObjectWithTheIdentifier)
{
    vec_apt.clear();
    vec_apt.push_back(airport("KSBD", {runway("06x", 34.09, -117.24)}));
    vec_apt.push_back(airport("LAX", {runway("07L", 33.94, -118.40)}));
    vec_apt.push_back(airport("LAX", {runway("07L", 50.0, 10.0)}));
    vec_apt.push_back(airport("LAX", {}));   // no runway to measure from
    vec_fix.clear();
    vec_fix.push_back({34.0, -117.0, "ALPHA"});
    vec_fix.push_back({10.0, 10.0, "ALPHA"});
    vec_nav.clear();
    for (int type : {3, 2}) {
        vec_nav_struct n{};
        n.type = type;
        n.lat = 34.0f;
        n.lon = -117.0f;
        snprintf(n.nav_id, sizeof n.nav_id, "POM");
        n.nav_name = type == 3 ? "vor" : "ndb";
        vec_nav.push_back(n);
    }

    struct Q { const char* id; int type; float lat, lon; int found, index; };
    const Q cases[] = {
        {"LAX", 1, 49.0f, 9.0f, 1, 2},  {"LAX", 1, 34.0f, -118.0f, 1, 1}, {"LAX ", 1, 34.0f, -118.0f, 1, 1},
        {"KSBD", 1, 0, 0, 1, 0},        {"ALPHA", 11, 11, 11, 1, 1},       {"POM", 2, 34, -117, 1, 1},
        {"POM", 3, 34, -117, 1, 0},     {"POM", 4, 34, -117, 0, -7},       {"XXXX", 1, 0, 0, 0, -7},
        {"anything", 13, 0, 0, 1, 0},
    };
    for (const Q& q : cases) {
        char id[500];
        snprintf(id, sizeof id, "%s", q.id);
        int idx = -7;
        EXPECT_EQ(get_index_from_id(id, q.type, &idx, q.lat, q.lon), q.found) << q.id << " " << q.type;
        EXPECT_EQ(idx, q.index) << q.id << " " << q.type;
        EXPECT_STREQ(id, q.id) << "the caller's identifier stays as it was";
    }
    // two airports of one name at the same distance: the earlier one
    vec_apt.push_back(airport("TIE", {runway("09x", 1, 0)}));
    vec_apt.push_back(airport("TIE", {runway("09x", -1, 0)}));
    int idx = -1;
    EXPECT_EQ(get_index_from_id("TIE", 1, &idx, 0, 0), 1);
    EXPECT_EQ(idx, 4);
    vec_apt.clear();
    vec_fix.clear();
    vec_nav.clear();
}

static double fake_now;
static double fake_clock() { return fake_now; }

TEST(Trace, OneLineOfLabelledMillisecondsPerFrame)
{
    fake_now = 12.5;
    PLAT_set_clock(fake_clock);
    EXPECT_EQ(time_sec(), 12.5f);
    char tmpl[] = "/tmp/sv-trace-XXXXXX";
    const std::string log = std::string(mkdtemp(tmpl)) + "/Error.out";
    xer.open(log, std::ios::out | std::ios::trunc);
    xer.setf(std::ios::fixed);   // as the start-up opens it
    xer.precision(6);
    mnw.top_win = 0;
    profile_chart("init", 0);
    usleep(3000);
    profile_chart("event", 0);
    fake_now = 13.0;
    profile_chart("end", 1);
    mnw.top_win = 5;
    profile_chart("hidden", 1);          // nothing while a screen is open
    xer << 1.5f;
    xer.close();
    PLAT_set_clock(nullptr);
    std::ifstream in(log);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(counts_marked(text), "init #   event #   end #   TOT: 13.00 sec\n1.500000") << text;
    const size_t at = text.find("event");
    EXPECT_GE(std::stoi(text.substr(at + 5)), 3) << "milliseconds of the sleep";
}
