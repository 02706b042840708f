// The images of an aircraft slot under Xvfb: the shipped default aircraft's paint and
// shadow, the fall-backs of missing paint, the lit flags, the legacy panel images, the
// shadow's size rules, its in-place filter and its nose triangles, and the panel names.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>
#include "aircraft/acf.h"
#include "aircraft/acf_parts.h"
#include "aircraft/plane_build.h"
#include "aircraft/plane_load.h"
#include "graphics2d/texture.h"
#include "panel/legacy/sheet_parts.h"
#include "scene/plane_geo_private.h"
#include "scene/scene_geo.h"
#include "shell/HL_TYPES.h"
#include "shell/constants.h"
#include "tests/graphics2d/g2d_fixture.h"
#include "tests/graphics2d/image_files.h"
#include "tests/scene/geo_fixture.h"
#include "shell/text_helpers.h"

namespace fs = std::filesystem;

namespace {

const char* const LARKSPUR = "Aircraft/Rizuz Izize/Larkspur 160/Larkspur 160";

// a 24-bit BMP's pixels as 0xRRGGBB, bottom row first
std::vector<uint32_t> read_bmp(const std::string& path, int* w, int* h)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto u32 = [&](size_t o) { return (uint32_t)b[o] | (uint32_t)b[o + 1] << 8 | (uint32_t)b[o + 2] << 16 | (uint32_t)b[o + 3] << 24; };
    *w = (int)u32(18);
    *h = (int)u32(22);
    const size_t off = u32(10), row = ((size_t)*w * 3 + 3) / 4 * 4;
    std::vector<uint32_t> px((size_t)*w * *h);
    for (int j = 0; j < *h; j++)
        for (int i = 0; i < *w; i++) {
            const unsigned char* p = &b[off + j * row + i * 3];
            px[(size_t)j * *w + i] = (uint32_t)p[2] << 16 | (uint32_t)p[1] << 8 | p[0];
        }
    return px;
}

struct Paint : Drawn {
    static void set_path(const std::string& p)
    {
        ASSERT_LT(p.size(), sizeof veh[0].path);
        C_to_C(p.c_str(), veh[0].path);
    }
    std::string acf_under;   // the fixture aircraft's path below the application folder, '/' separated
    void use_fixture()
    {
        GEO_fix_plane();
        veh[0].Zarm[44] = -3.0f;   // the nose well ahead of the wing
        acf_under = "Aircraft/Fix/Fix";
        fs::create_directories(folder.app + "Aircraft/Fix");
        set_path(std::string(app_path) + "Aircraft:Fix:Fix.acf");
        snprintf(veh[0].name, sizeof veh[0].name, "Fix.acf");
    }
    void put_bmp(const std::string& under_app, uint32_t colour, int w = 8, int h = 8) const
    {
        fs::create_directories(fs::path(folder.app + under_app).parent_path());
        bmp_spec s;
        s.width = w;
        s.height = h;
        IMG_write(folder.app + under_app, IMG_bmp(s, std::vector<uint32_t>((size_t)w * h, colour)));
    }
    // 0xRRGGBB as the BMP reader stores it, through its gamma table
    static uint32_t gamma(uint32_t c)
    {
        return (uint32_t)win_gamma[c >> 16 & 255] << 16 | (uint32_t)win_gamma[c >> 8 & 255] << 8 | win_gamma[c & 255];
    }
    // the colour (0xRRGGBB) at the middle of texture tex
    static uint32_t tex_colour(int tex)
    {
        int w = 0, h = 0;
        const std::vector<unsigned char> t = texture_rgba(tex, 0, &w, &h);
        if (t.empty()) return 0xDEAD;
        const unsigned char* p = &t[((size_t)(h / 2) * w + w / 2) * 4];
        return (uint32_t)p[0] << 16 | (uint32_t)p[1] << 8 | p[2];
    }
    static int shadow_alpha(int p, int i, int j, int* P = nullptr)
    {
        int w = 0, h = 0;
        const std::vector<unsigned char> t = texture_rgba(180 + p, 0, &w, &h);
        if (P) *P = w;
        if (i < 0 || i >= w || j < 0 || j >= h) return -1;
        return t[((size_t)j * w + i) * 4 + 3];
    }
    // the shadow pixel of a plan point
    static void plan_px(int p, float x, float z, int P, int* i, int* j)
    {
        *i = (int)(P * (x / veh[p].size_x * 0.5f + 0.5f));
        *j = (int)(P * (0.5f - z / veh[p].size_z * 0.5f));
    }
};

// The default aircraft loads with its own paint: texture 424 holds our file at the
// size tex_res gives; its shadow covers the fuselage and the wing tips and leaves the
// corners and the border rows clear; its geometry is whole and its halves mirror.
TEST_F(Paint, DefaultAircraftPaintShadowAndGeometry)
{
    fs::copy(fs::path(SV_APP_DIR) / "Airfoils", fs::path(folder.app) / "Airfoils", fs::copy_options::recursive);
    for (const char* ext : {".acf", "_paint.bmp", "_paint2.bmp", "_paint_LIT.bmp"}) {
        fs::create_directories(fs::path(folder.app + LARKSPUR).parent_path());
        fs::copy_file(fs::path(SV_APP_DIR) / (std::string(LARKSPUR) + ext), folder.app + LARKSPUR + ext);
    }
    struct res { int tex_res, side; };
    for (const res& c : {res{4, 1024}, res{3, 512}}) {
        mnw.tex_res = c.tex_res;
        set_path(std::string(app_path) + ACF_DEF_PLN_PATH);
        load_plane(0);
        const veh_struct& v = veh[0];
        ASSERT_STREQ(v.name, ACF_DEF_PLN_FILE);
        int fw = 0, fh = 0, w = 0, h = 0;
        const std::vector<uint32_t> file = read_bmp(folder.app + LARKSPUR + "_paint.bmp", &fw, &fh);
        const std::vector<unsigned char> tex = texture_rgba(424, 0, &w, &h);
        ASSERT_EQ(w, c.side);
        ASSERT_EQ(h, c.side);
        const int k = 1024 / c.side;
        int off = 0;
        for (int j = 8; j < 1024; j += 97)
            for (int i = 8; i < 1024; i += 89) {
                const uint32_t f = file[(size_t)j * fw + i];
                const unsigned char* t = &tex[((size_t)(j / k) * w + i / k) * 4];
                const uint32_t g = gamma(f);
                if (k == 1 && (t[0] != (g >> 16 & 255) || t[1] != (g >> 8 & 255) || t[2] != (g & 255))) off++;
                if (k > 1 && std::abs(t[0] - (int)(g >> 16 & 255)) > 60) off++;   // a box-filtered neighbourhood
            }
        EXPECT_LE(off, k == 1 ? 0 : 8) << "tex_res " << c.tex_res;
        EXPECT_EQ(v.has_litemap_tex_1, 1);
        EXPECT_EQ(v.has_litemap_tex_2, 0);
    }

    const veh_struct& v = veh[0];
    int P = 0;
    shadow_alpha(0, 0, 0, &P);
    ASSERT_EQ(P, 256);   // tex_res 3
    for (int i = 0; i < P; i++) {
        EXPECT_EQ(shadow_alpha(0, i, 0), 0);
        EXPECT_EQ(shadow_alpha(0, i, P - 1), 0);
        EXPECT_EQ(shadow_alpha(0, 0, i), 0);
    }
    int i = 0, j = 0;
    plan_px(0, v.Xarm[44], v.Zarm[44] + v.body_Z[44][10][0], P, &i, &j);
    EXPECT_GT(shadow_alpha(0, i, j), 200);   // mid fuselage
    for (int tip : {8, 9}) {
        const float x = get_el_base_loc(0, tip, (float)v.els[tip] - 0.2f, 'X'), z = get_el_base_loc(0, tip, (float)v.els[tip] - 0.2f, 'Z');
        plan_px(0, x, z + 0.25f * v.Ctip[tip], P, &i, &j);
        EXPECT_GT(shadow_alpha(0, i, j), 150) << tip;
    }

    for (int part = 0; part < 67; part++) {
        if (!have_this_part(0, part, 6)) continue;
        const int S = part < 44 ? 2 * v.els[part] : part == 44 ? 20 : part <= 60 ? 12 : 8;
        const int n = part < 44 ? 14 : part <= 60 ? 18 : 10;
        for (int s = 0; s < S; s++)
            for (int r = 0; r < n; r++) {
                const float* q = v.n_xyz[part][s][r];
                ASSERT_NEAR(q[0] * q[0] + q[1] * q[1] + q[2] * q[2], 1.0f, 1e-4f) << part << " " << s << " " << r;
                ASSERT_TRUE(v.st[part][s][r][0] >= -0.01f && v.st[part][s][r][0] <= 1.01f) << part;
            }
    }
    // The tips mirror each other; their heights differ only by the outer panels' rigging
    // for cruise, a few hundredths of a degree each way: a few millimetres over the chord.
    const float rig_m = 5e-3f;
    for (int s = 0; s < 2 * v.els[9]; s++)
        for (int r = 0; r < 14; r++) {
            EXPECT_NEAR(v.a_xyz[8][s][r][0], -v.a_xyz[9][s][r][0], 1e-4f);
            EXPECT_NEAR(v.a_xyz[8][s][r][1], v.a_xyz[9][s][r][1], rig_m);
        }
}

// Missing paint falls back to "blank.bmp" (white); a missing lit image clears its flag.
TEST_F(Paint, MissingPaintIsBlankAndLitFlags)
{
    use_fixture();
    put_bmp(acf_under + "_paint.bmp", 0x3050A0, 16, 16);
    put_bmp(acf_under + "_paint2_LIT.bmp", 0x202020, 16, 16);
    load_plane_geo(1, 0, 0, 0);
    EXPECT_EQ(tex_colour(424), gamma(0x3050A0u));
    EXPECT_EQ(tex_colour(426), gamma(0xFFFFFFu));   // blank.bmp
    EXPECT_EQ(veh[0].has_litemap_tex_1, 0);
    EXPECT_EQ(veh[0].has_litemap_tex_2, 1);

    // a path whose image names would not fit: no image, never a cut name
    memset(veh[0].path, 'a', 490);
    veh[0].path[490] = 0;
    load_plane_geo(1, 0, 0, 0);
    EXPECT_EQ(tex_colour(424), gamma(0xFFFFFFu));
    EXPECT_EQ(veh[0].has_litemap_tex_1, 0);
    EXPECT_EQ(veh[0].has_litemap_tex_2, 0);
}

// The legacy custom panel images of the user's aircraft and their defaults.
TEST_F(Paint, LegacyPanelImages)
{
    const char* const def[7] = {"panel_test_nearest", "panel_test_nearest_LIT", "panel_test_linear",
                                "panel_test_linear_LIT", "panel_blend_linear", "panel_compass_rose", "panel_HSI_rose"};
    for (int k = 0; k < 7; k++) put_bmp(std::string("Resources/bitmaps/legacy custom panels/") + def[k] + ".bmp", 0x0000F0);
    use_fixture();

    put_bmp(acf_under + "_HSI_rose.bmp", 0xF00000);
    load_plane_geo(1, 0, 0, 0);
    EXPECT_EQ(veh[0].old_cus_layers, 1);
    EXPECT_EQ(tex_colour(476), gamma(0xF00000u));
    for (int t = 470; t <= 475; t++) EXPECT_EQ(tex_colour(t), gamma(0x0000F0u)) << t;

    fs::remove(folder.app + acf_under + "_HSI_rose.bmp");
    put_bmp(acf_under + "_test_nearest.bmp", 0xF00000, 512, 512);
    load_plane_geo(1, 0, 0, 0);
    EXPECT_EQ(tex_colour(470), gamma(0xF00000u));
    EXPECT_EQ(tex_colour(471), gamma(0xF00000u));   // the plain image stands in for the lit one
    for (int t = 472; t <= 476; t++) EXPECT_EQ(tex_colour(t), gamma(0x0000F0u)) << t;

    // nothing of the user's panel moves for another slot
    veh[3] = veh[0];
    veh[0].old_cus_layers = 7;
    put_bmp(acf_under + "_test_linear.bmp", 0x00F000, 512, 512);
    load_plane_geo(1, 0, 0, 3);
    EXPECT_EQ(veh[3].old_cus_layers, 1);   // a copy of slot 0's: untouched
    EXPECT_EQ(tex_colour(472), gamma(0x0000F0u));

    fs::remove(folder.app + acf_under + "_test_nearest.bmp");
    fs::remove(folder.app + acf_under + "_test_linear.bmp");
    veh[0].old_cus_layers = 1;
    load_plane_geo(1, 0, 0, 0);
    EXPECT_EQ(veh[0].old_cus_layers, 0);
}

// An own sheet of the wrong size is named once and the default stands in for it; with no
// default either, a slot holds an empty sheet, never the last aircraft's.
TEST_F(Paint, LegacySheetsOfTheWrongSizeOrMissing)
{
    const char* const def[7] = {"panel_test_nearest", "panel_test_nearest_LIT", "panel_test_linear",
                                "panel_test_linear_LIT", "panel_blend_linear", "panel_compass_rose", "panel_HSI_rose"};
    const std::string defaults = "Resources/bitmaps/legacy custom panels/";
    for (int k = 0; k < 7; k++) put_bmp(defaults + def[k] + ".bmp", 0x0000F0);
    use_fixture();
    struct size_case {
        int w, h;
    };
    for (const size_case& c : {size_case{256, 256}, size_case{1024, 1024}, size_case{512, 256}}) {
        put_bmp(acf_under + "_test_nearest.bmp", 0xF00000, c.w, c.h);
        xer.flush();
        const size_t before = folder.read("Error.out").size();
        load_plane_geo(1, 0, 0, 0);
        xer.flush();
        const std::string log = folder.read("Error.out").substr(before);
        EXPECT_EQ(veh[0].old_cus_layers, 1) << c.w;
        EXPECT_EQ(tex_colour(470), gamma(0x0000F0u)) << c.w;
        EXPECT_EQ(tex_colour(471), gamma(0x0000F0u)) << c.w << ": the refused sheet is no lit one either";
        const std::string says = "_test_nearest.bmp is " + std::to_string(c.w) + " x " + std::to_string(c.h);
        EXPECT_NE(log.find(says), std::string::npos) << log;
        EXPECT_EQ(log.find(says), log.rfind(says)) << "named once: " << log;
    }

    // broken own sheets: each named, the default in its place, the panel still in force
    struct broken_case {
        const char* what;
        bmp_spec spec;
    };
    bmp_spec top_down, sixteen, short_file;
    top_down.width = 512, top_down.height = -512;
    sixteen.width = sixteen.height = 512, sixteen.bits = 16;
    short_file.width = short_file.height = 512, short_file.cut = 4000;
    for (const broken_case& k : {broken_case{"rows stored top first", top_down}, broken_case{"16-bit", sixteen},
                                 broken_case{"cut short", short_file}}) {
        fs::remove(folder.app + acf_under + "_test_nearest.bmp");
        IMG_write(folder.app + acf_under + "_test_nearest.bmp",
                  IMG_bmp(k.spec, std::vector<uint32_t>((size_t)512 * 512, 0xF00000)));
        load_plane_geo(1, 0, 0, 0);
        EXPECT_EQ(veh[0].old_cus_layers, 1) << k.what;
        int w = 0, h = 0;
        texture_rgba(470, 0, &w, &h);
        const uint32_t c = tex_colour(470);
        // the file read whole as its own sheet, or refused for the default (8 x 8 here)
        const bool own = w == 512 && h == 512 && c == gamma(0xF00000u);
        const bool fallback = w == 8 && h == 8 && c == gamma(0x0000F0u);
        EXPECT_TRUE(own || fallback) << k.what << ": " << w << " x " << h << " " << std::hex << c;
    }

    // a small own rose is fine: roses take their whole sheet
    put_bmp(acf_under + "_test_nearest.bmp", 0xF00000, 512, 512);
    put_bmp(acf_under + "_HSI_rose.bmp", 0x00F000, 64, 64);
    for (int k = 0; k < 7; k++) fs::remove(folder.app + defaults + def[k] + ".bmp");
    load_plane_geo(1, 0, 0, 0);
    EXPECT_EQ(tex_colour(470), gamma(0xF00000u));
    EXPECT_EQ(tex_colour(476), gamma(0x00F000u));
    for (int t = 472; t <= 475; t++) {
        int w = 0, h = 0;
        const std::vector<unsigned char> px = texture_rgba(t, 0, &w, &h);
        ASSERT_EQ(w, 4) << t;
        ASSERT_EQ(h, 4) << t;
        for (size_t k = 3; k < px.size(); k += 4) EXPECT_EQ(px[k], 0) << t;
    }
    xer.flush();
    EXPECT_NE(folder.read("Error.out").find("No legacy panel sheet legacy custom panels:panel_blend_linear.bmp"),
              std::string::npos);
}

// The shipped jet flies the legacy panel: its own linear sheets (orange-tipped needles)
// where it brings them, our defaults in every other sheet, none left empty.
TEST_F(Paint, TheJetLoadsItsOwnLinearSheetsAndTheDefaults)
{
    fs::copy(fs::path(SV_APP_DIR) / "Airfoils", fs::path(folder.app) / "Airfoils", fs::copy_options::recursive);
    const std::string jet = "Aircraft/Heavy Metal/Albatross J4";
    fs::create_directories(folder.app + jet);
    fs::copy(fs::path(SV_APP_DIR) / jet, fs::path(folder.app) / jet, fs::copy_options::recursive);
    set_path(std::string(app_path) + ACF_JET_PATH);
    mnw.tex_res = 3;
    load_plane(0);
    EXPECT_EQ(veh[0].old_cus_layers, 1);
    const old_needle_struct& n = OLD_needles[0];
    const int s = (int)((n.s1 + n.s2) / 2), t = (int)n.t2 - 3;   // the tip of needle kind 0
    auto texel = [](int tex, int s, int t) {
        int w = 0, h = 0;
        const std::vector<unsigned char> px = texture_rgba(tex, 0, &w, &h);
        EXPECT_EQ(w, tex == 475 || tex == 476 ? 256 : 512) << tex;
        return px.empty() ? std::vector<unsigned char>{} : std::vector<unsigned char>(&px[((size_t)t * w + s) * 4], &px[((size_t)t * w + s) * 4 + 4]);
    };
    for (int tex : {472, 473}) {
        const auto c = texel(tex, s, t);
        ASSERT_EQ(c.size(), 4u);
        EXPECT_EQ(c[3], 255) << tex;
        EXPECT_GT(c[0], c[2] + 100) << tex << ": its own orange tip";
    }
    // the defaults' needles are white; the other sheets are ours, at their sizes
    int w = 0, h = 0;
    ASSERT_EQ(OGL_texbmp(TEX_UPLOAD, 9000, -109, "legacy custom panels:panel_test_linear.bmp"), 1);
    const auto d = texel(9000, s, t);
    EXPECT_LT(std::abs(d[0] - d[2]), 30) << "the default tip is white";
    for (int tex = 470; tex <= 476; tex++) {
        texture_rgba(tex, 0, &w, &h);
        EXPECT_EQ(w, tex >= 475 ? 256 : 512) << tex;
        EXPECT_EQ(h, w) << tex;
    }
    xer.flush();
    EXPECT_EQ(folder.read("Error.out").find("legacy panel sheet"), std::string::npos) << folder.read("Error.out");
}

// The shadow's side by tex_res, its extents grown by (P + 4) / P, a pointed nose filled
// as a triangle, and the border never reached.
TEST_F(Paint, ShadowSizesAndNose)
{
    use_fixture();
    load_plane_geo(0, 0, 0, 0);
    const float sx = veh[0].size_x, sz = veh[0].size_z;
    EXPECT_NEAR(sx, 5.5f, 1e-5f);   // the wing tip
    EXPECT_NEAR(sz, 6.0f, 1e-5f);   // the nacelle's and the fairing's tails
    struct row { int tex_res, side; };
    for (const row& c : {row{0, 32}, row{1, 64}, row{2, 128}, row{3, 256}, row{4, 512}, row{5, 512}, row{9, 512}, row{-1, 512}}) {
        mnw.tex_res = c.tex_res;
        load_plane_geo(1, 0, 0, 0);
        int P = 0;
        shadow_alpha(0, 0, 0, &P);
        EXPECT_EQ(P, c.side) << c.tex_res;
        EXPECT_NEAR(veh[0].size_x, sx * (c.side + 4.0f) / c.side, 1e-5f);
        EXPECT_NEAR(veh[0].size_z, sz * (c.side + 4.0f) / c.side, 1e-5f);
    }
    mnw.tex_res = 4;
    load_plane_geo(1, 0, 0, 0);
    int i = 0, j = 0;
    plan_px(0, 0.0f, -2.9f, 512, &i, &j);   // inside the first cell behind the nose point
    EXPECT_GT(shadow_alpha(0, i, j), 0);
    plan_px(0, 0.0f, -3.15f, 512, &i, &j);  // ahead of the nose
    EXPECT_EQ(shadow_alpha(0, i, j), 0);
}

// A huge body point and a later NaN lost the shadow's size bound: the huge point's pixel
// bound became an int out of range and the loops ran about a billion times, at every start.
TEST_F(Paint, ShadowOfAbsurdGeometryEnds)
{
    mnw.tex_res = 4;
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 1e20f}) {
        use_fixture();
        veh[0].body_X[44][0][0] = -1e30f;
        veh[0].body_X[44][5][9] = bad;
        load_plane_geo(1, 0, 0, 0);
        int P = 0;
        shadow_alpha(0, 0, 0, &P);
        EXPECT_EQ(P, 512) << bad;
    }
}

// The in-place box filter, checked by hand on a 4 x 4 image with one opaque pixel.
TEST(ShadowFilter, InPlaceByHand)
{
    unsigned char img[4 * 4 * 4] = {};
    img[4 * (1 * 4 + 1) + 3] = 255;
    GEO_soften(img, 4);
    EXPECT_EQ(img[4 * (1 * 4 + 1) + 3], 28);   // 255 / 9
    EXPECT_EQ(img[4 * (2 * 4 + 1) + 3], 3);    // column 1, row 2: sees the filtered 28
    EXPECT_EQ(img[4 * (1 * 4 + 2) + 3], 3);    // column 2, row 1: 28 + 3
    EXPECT_EQ(img[4 * (2 * 4 + 2) + 3], 3);    // 28 + 3 + 3
    EXPECT_EQ(img[3], 0);                      // the border stays
}

// The panel names, always of slot 0.
TEST(PanelPath, Names)
{
    memset(veh, 0, sizeof veh);
    snprintf(veh[0].path, sizeof veh[0].path, "./Aircraft:Fix:Fix.acf");
    snprintf(veh[0].name, sizeof veh[0].name, "Fix.acf");
    snprintf(veh[3].path, sizeof veh[3].path, "./Aircraft:Other:Other.acf");
    veh[0].cockpit_type = 6;
    struct row { int t, view; const char* want; };
    for (const row& c : {row{0, 0, "./Aircraft:Fix:Fix_panel.bmp"}, row{0, 3, "./Aircraft:Fix:Fix_panel_RB.bmp"},
                         row{0, 8, "./Aircraft:Fix:Fix_panel_LIT.bmp"}, row{0, 9, "./Aircraft:Fix:Fix"},
                         row{1, 0, "./Aircraft:Fix:cockpit:-PANELS-:panel.png"},
                         row{2, 0, "cockpit:-panels-:Panel_General_IFR.png"}}) {
        char out[500];
        memset(out, 'x', sizeof out);
        panel_path(c.t, c.view, out);
        EXPECT_STREQ(out, c.want) << c.t << " " << c.view;
    }
    char out[500] = "kept";
    veh[0].cockpit_type = 9;
    panel_path(2, 0, out);
    EXPECT_STREQ(out, "kept");
    panel_path(3, 0, out);
    EXPECT_STREQ(out, "kept");
    // a path shorter than its extension leaves no stem; one that would not fit gives ""
    snprintf(veh[0].path, sizeof veh[0].path, "a.c");
    panel_path(0, 2, out);
    EXPECT_STREQ(out, "_panel_R.bmp");
    memset(veh[0].path, 'a', 498);
    veh[0].path[498] = 0;
    panel_path(0, 3, out);
    EXPECT_STREQ(out, "");
}

}  // namespace
