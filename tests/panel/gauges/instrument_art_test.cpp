// The shipped instrument art, measured on the images: every type has a base image, the
// printed marks stand where the needles' laws put them, strips divide into equal frames.
#include <gtest/gtest.h>

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "aircraft/ins_path.h"
#include "panel/gauges/dial_laws.h"
#include "sim/failures.h"

namespace fs = std::filesystem;

static const fs::path bitmaps = fs::path(SV_APP_DIR) / "Resources" / "bitmaps";

static fs::path file_of(std::string p)
{
    for (char& c : p)
        if (c == ':') c = '/';
    return bitmaps / p;
}

struct image {
    int w = 0, h = 0;
    std::vector<unsigned char> rgba;   // rows from the top, as stored
    // brightness x alpha at (x, y), y up from the bottom row
    double ink(int x, int y) const
    {
        if (x < 0 || y < 0 || x >= w || y >= h) return 0;
        const unsigned char* p = &rgba[((size_t)(h - 1 - y) * w + x) * 4];
        return (p[0] + p[1] + p[2]) / 765.0 * p[3] / 255.0;
    }
};

static image read_png(const fs::path& f)
{
    image im;
    png_image pi{};
    pi.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&pi, f.c_str())) return im;
    pi.format = PNG_FORMAT_RGBA;
    im.w = (int)pi.width, im.h = (int)pi.height;
    im.rgba.resize(PNG_IMAGE_SIZE(pi));
    if (!png_image_finish_read(&pi, nullptr, im.rgba.data(), 0, nullptr)) im.w = im.h = 0;
    return im;
}

// The ink centroid's angle in the sector a +- span between radii r0 and r1 about the
// point dy above the image's centre.
static double ink_angle(const image& im, double a, double span, double r0, double r1, double dy = 0)
{
    const double cx = im.w / 2.0, cy = im.h / 2.0 + dy;
    double sx = 0, sy = 0;
    for (int y = 0; y < im.h; y++)
        for (int x = 0; x < im.w; x++) {
            const double dx = x + 0.5 - cx, dy = y + 0.5 - cy, r = std::hypot(dx, dy);
            if (r < r0 || r > r1) continue;
            double d = atan2(dx, dy) * 180 / M_PI - a;
            d = std::remainder(d, 360.0);
            if (std::fabs(d) > span) continue;
            const double v = im.ink(x, y);
            sx += v * dx, sy += v * dy;
        }
    return atan2(sx, sy) * 180 / M_PI;
}

static double angle_diff(double a, double b) { return std::fabs(std::remainder(a - b, 360.0)); }

TEST(InstrumentArt, EveryTypeHasItsBaseImageWithinTheEditorsCount)
{
    std::set<std::string> seen;
    for (int t = 0; t < INS_TYPES; t++) {
        ASSERT_TRUE(ins_path[t][0]) << t;
        EXPECT_TRUE(seen.insert(ins_path[t]).second) << "two types share " << ins_path[t];
        const image im = read_png(file_of(ins_path[t]));
        EXPECT_GT(im.w, 0) << ins_path[t];
    }
    // the editor takes at most 2,347 images below the cockpit folder, without layers and panels
    int count = 0;
    for (const auto& e : fs::recursive_directory_iterator(bitmaps / "cockpit")) {
        if (!e.is_regular_file() || e.path().string().find("/-panels-/") != std::string::npos) continue;
        const std::string n = e.path().filename().string(), ext = e.path().extension().string();
        if (ext != ".png" && ext != ".bmp") continue;
        if (n.size() > 6 && n[n.size() - 6] == '-' && n[n.size() - 5] >= '1' && n[n.size() - 5] <= '4') continue;
        count++;
    }
    EXPECT_EQ(count, INS_TYPES);
    EXPECT_LE(count, 2347);
}

TEST(InstrumentArt, PrintedMarksStandWhereTheNeedlesPoint)
{
    // altimeters: the 100-ft needle's law puts digit k at 36 k degrees about the needles'
    // pivot; type, pivot above the centre, radii of the marks and of the digits, and the
    // digits' tolerance (a glyph's ink is lopsided: more degrees on a smaller circle)
    struct { int type; double pivot, m0, m1, d0, d1, tol; } alts[] = {{94, 0, 47, 54, 33, 45, 1.0}, {137, 13, 35.5, 42, 18, 26, 1.5}};
    for (const auto& a : alts) {
        const image alt = read_png(file_of(ins_path[a.type]));
        ASSERT_EQ(alt.w, 128);
        for (int k = 0; k < 10; k++) {
            const double want = alt_needle_deg(100.0f * k, 1000.0f);
            EXPECT_LT(angle_diff(ink_angle(alt, want, 3, a.m0, a.m1, a.pivot), want), 1.0) << a.type << " mark " << k;
            EXPECT_LT(angle_diff(ink_angle(alt, want, 12, a.d0, a.d1, a.pivot), want), a.tol) << a.type << " digit " << k;
        }
    }
    // VVI 122: marks at 0, +-40 ... +-160 degrees from its zero (every 500 ft/min)
    const image vvi = read_png(file_of(ins_path[122]));
    const vvi_scale* s = vvi_scale_of(122);
    ASSERT_NE(s, nullptr);
    for (int v = -2000; v <= 2000; v += 500) {
        const double want = VVI_ZERO_DEG + 40.0 * v / 500;
        EXPECT_NEAR(VVI_ZERO_DEG + vvi_law_deg(*s, (float)v), want, 1e-3) << v;
        EXPECT_LT(angle_diff(ink_angle(vvi, want, 3, 47, 54), want), 1.0) << "vertical speed " << v;
    }
    // clock 340: the hour marks every 30 degrees
    const image clk = read_png(file_of(ins_path[340]));
    for (int h = 0; h < 12; h++) {
        const double want = clock_hour_deg((float)h);
        EXPECT_LT(angle_diff(ink_angle(clk, want, 3, 47, 54), want), 1.0) << "hour " << h;
    }
}

// The oil-pressure gauge and its lamp read one threshold: below it the lamp lights and
// the needle stands off the green, above it the needle is in the green.
TEST(InstrumentArt, TheOilPressureGreenBeginsWhereTheLampLights)
{
    const image im = read_png(file_of(ins_path[326]));
    ASSERT_EQ(im.w, 64);
    // the arc's middle radius about the pivot 22 px below the centre, on the gauge's law
    const auto green_at = [&](double v) {
        const double a = (-30.0 + 60.0 * v) * M_PI / 180.0;
        const int x = (int)std::floor(im.w / 2.0 + 42.0 * std::sin(a)), y = (int)std::floor(im.h / 2.0 - 22.0 + 42.0 * std::cos(a));
        const unsigned char* p = &im.rgba[((size_t)(im.h - 1 - y) * im.w + x) * 4];
        return p[1] > p[0] + 60 && p[1] > p[2] + 60;
    };
    EXPECT_FALSE(green_at(ANN_OIL_PRESS_LOW - 0.02)) << "lamp lit, needle in the green";
    EXPECT_TRUE(green_at(ANN_OIL_PRESS_LOW + 0.02));
    EXPECT_TRUE(green_at(0.6));
}

TEST(InstrumentArt, TheHorizonsPitchLinesStandAtItsTapeRowsScale)
{
    // tape row 7 of the shipped file: texels per degree of the card of type 520
    FILE* f = fopen((bitmaps / "cockpit/standard six/artificial horizons/horizon_GA_vac.txt").c_str(), "r");
    ASSERT_NE(f, nullptr);
    char l1[64], l2[64], l3[200];
    double t0, t1, v0, v1;
    ASSERT_TRUE(fgets(l1, sizeof l1, f) && fgets(l2, sizeof l2, f) && fgets(l3, sizeof l3, f));
    ASSERT_EQ(fscanf(f, "%lf %lf %lf %lf", &t0, &t1, &v0, &v1), 4);
    fclose(f);
    const double P = (t1 - t0) / (v1 - v0);
    const image card = read_png(file_of(std::string(ins_path[520]).replace(std::string(ins_path[520]).size() - 4, 4, "-1.png")));
    ASSERT_GT(card.h, 0);
    // the horizon line at the card's centre, the 10-degree lines (the longer ones) P x 10 away
    const int cx = card.w / 2;
    auto row_ink = [&](int y) {
        double s = 0;
        for (int x = cx - 14; x <= cx + 14; x++) s += card.ink(x, y);
        return s;
    };
    for (int d : {-20, -10, 10, 20}) {
        const double want = card.h / 2.0 + d * P;
        int best = 0;
        double most = -1;
        for (int y = (int)want - 4; y <= (int)want + 4; y++)
            if (row_ink(y) > most) most = row_ink(y), best = y;
        EXPECT_NEAR(best + 0.5, want, 1.0) << d << " degrees";
    }
}

TEST(InstrumentArt, LayerStripsDivideIntoEqualFrames)
{
    struct { int type, layer, frames; } strips[] = {
        {80, 2, 3}, {520, 2, 6}, {94, 1, 2}, {94, 2, 4}, {94, 3, 2}, {101, 2, 2}, {122, 2, 3},
        {340, 2, 3}, {29, 1, 2}, {34, 1, 5}, {357, 1, 2}, {211, 1, 22}, {213, 2, 3}, {239, 1, 4},
        {131, 2, 6}, {133, 2, 2}, {48, 1, 6}, {52, 1, 2}, {62, 1, 2}, {66, 1, 10},
        {137, 2, 4}, {137, 3, 4}, {532, 2, 6}, {97, 3, 3}, {99, 3, 3}, {526, 3, 3},
        {87, 1, 1}, {87, 3, 1}, {88, 1, 1}, {88, 3, 1}, {584, 2, 3}, {584, 3, 1},
        {335, 2, 2}, {335, 3, 2}, {499, 2, 2},
    };
    for (const auto& s : strips) {
        std::string p = ins_path[s.type];
        p.replace(p.size() - 4, 4, "-" + std::to_string(s.layer) + ".png");
        const image im = read_png(file_of(p));
        ASSERT_GT(im.w, 0) << p;
        EXPECT_EQ(im.w % s.frames, 0) << p;
        // every frame holds something
        const int fw = im.w / s.frames;
        for (int k = 0; k < s.frames; k++) {
            double sum = 0;
            for (int y = 0; y < im.h; y++)
                for (int x = k * fw; x < (k + 1) * fw; x++) sum += im.rgba[((size_t)(im.h - 1 - y) * im.w + x) * 4 + 3];
            EXPECT_GT(sum, 0) << p << " frame " << k;
        }
    }
}

// The data lines of a shipped spec file (after its three header lines).
static std::vector<std::vector<double>> spec_rows(const char* sub_path)
{
    std::vector<std::vector<double>> rows;
    FILE* f = fopen(file_of(sub_path).c_str(), "r");
    if (!f) return rows;
    char l[256];
    for (int n = 0; fgets(l, sizeof l, f); n++) {
        if (n < 3) continue;
        std::vector<double> r;
        double v;
        int used = 0;
        for (const char* p = l; sscanf(p, "%lf%n", &v, &used) == 1; p += used) r.push_back(v);
        rows.push_back(r);
    }
    fclose(f);
    return rows;
}

static image layer_of(int type, int layer)
{
    std::string p = ins_path[type];
    return read_png(file_of(p.replace(p.size() - 4, 4, "-" + std::to_string(layer) + ".png")));
}

// The never-exceed frame of the airspeed dials is a mark at the rim, not a second needle.
TEST(InstrumentArt, TheNeverExceedLineIsAMarkAtTheRim)
{
    for (int type : {74, 75, 76, 77, 78, 79, 527, 80, 81, 82, 83, 84, 85, 86}) {
        std::string p = ins_path[type];
        p.replace(p.size() - 4, 4, "-2.png");
        const image im = read_png(file_of(p));
        ASSERT_EQ(im.w, 384) << p;
        double hub = 0, rim = 0;
        for (int y = 0; y < im.h; y++)
            for (int x = 128; x < 256; x++) {
                const double r = std::hypot(x + 0.5 - 192, y + 0.5 - 64), a = im.rgba[((size_t)(im.h - 1 - y) * im.w + x) * 4 + 3];
                (r < 40 ? hub : rim) += a;
            }
        EXPECT_EQ(hub, 0) << type << ": the line runs in from the rim";
        EXPECT_GT(rim, 0) << type;
    }
}

// The baro windows of the drum altimeter show a figure every hectopascal and every
// 0.05 in: each stands whole, with clear strip above and below, at its texel.
TEST(InstrumentArt, TheSettingStripsCarryAFigureForEveryStepTheWindowShows)
{
    const image im = layer_of(94, 1);
    ASSERT_GT(im.h, 0);
    const std::vector<std::vector<double>> rows = spec_rows("cockpit:standard six:altimeters:alt_GA.txt");
    ASSERT_EQ(rows.size(), 2u);
    // the frame, the step of its figures, a setting a pilot sets
    const struct { int frame; double step, set; } strips[] = {{0, 1, 1013}, {1, 0.05, 29.90}};
    const int fw = im.w / 2;
    for (const auto& c : strips) {
        const auto& r = rows[(size_t)c.frame];
        const auto t_of = [&](double v) { return r[0] + (v - r[2]) * (r[1] - r[0]) / (r[3] - r[2]); };
        // dark ink of the figures (the strip is light), left of the ticks
        const auto ink_rows = [&](double t0, double t1) {
            double sum = 0;
            for (int y = (int)std::floor(t0); y < (int)std::ceil(t1); y++)
                for (int x = c.frame * fw + 2; x < c.frame * fw + fw / 2 + 4; x++) {
                    if (x < 0 || y < 0 || x >= im.w || y >= im.h) continue;
                    const unsigned char* q = &im.rgba[((size_t)(im.h - 1 - y) * im.w + x) * 4];
                    sum += q[3] > 128 && q[0] + q[1] + q[2] < 300;
                }
            return sum;
        };
        for (double v : {c.set - c.step, c.set, c.set + c.step}) {
            const double t = t_of(v), half = (t_of(v + c.step) - t) / 2;
            EXPECT_GT(ink_rows(t - 2, t + 2), 4) << "frame " << c.frame << ": no figure at " << v;
            EXPECT_EQ(ink_rows(t + half - 0.5, t + half + 0.5), 0) << "frame " << c.frame << ": figures run together above " << v;
            // a window of the cover (16 px) holds the figure whole
            EXPECT_GE(half, 4.0) << "frame " << c.frame;
        }
    }
}

// A selector's position legends stand apart: the words, each inked pixel joined to its
// neighbours within one pixel, make as many separate pieces as the selector has positions.
TEST(InstrumentArt, SelectorLegendsStandApart)
{
    const struct { int type, words; } sels[] = {{5, 6}, {433, 5}};
    for (const auto& c : sels) {
        const image im = read_png(file_of(ins_path[c.type]));
        ASSERT_EQ(im.w, 56);
        // the legends' band, above the knob
        const int y0 = im.h / 2 + 4;
        std::vector<int> mark((size_t)im.w * im.h, 0);
        const auto lit = [&](int x, int y) { return x >= 0 && y >= y0 && x < im.w && y < im.h - 3 && im.ink(x, y) > 0.3; };
        int words = 0;
        for (int y = y0; y < im.h; y++)
            for (int x = 0; x < im.w; x++) {
                if (!lit(x, y) || mark[(size_t)y * im.w + x]) continue;
                words++;
                std::vector<std::pair<int, int>> todo{{x, y}};
                mark[(size_t)y * im.w + x] = words;
                while (!todo.empty()) {
                    const auto [px, py] = todo.back();
                    todo.pop_back();
                    for (int dy = -2; dy <= 2; dy++)
                        for (int dx = -2; dx <= 2; dx++)
                            if (lit(px + dx, py + dy) && !mark[(size_t)(py + dy) * im.w + px + dx]) {
                                mark[(size_t)(py + dy) * im.w + px + dx] = words;
                                todo.push_back({px + dx, py + dy});
                            }
                }
            }
        EXPECT_EQ(words, c.words) << "type " << c.type;
    }
}

TEST(InstrumentArt, DrumDigitsSitInTheCellsTheirSpecRowsGive)
{
    // a drum's strip holds 14 cells; digit d is centred d + 1.5 cells above its bottom,
    // the zero after a digit (10) in cell 11; type, spec file, the rows of drawn drums
    // (no spec file: that many equal drums across the whole strip), the strip's layer
    const std::vector<int> three = {0, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11}, four = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    struct { int type; const char* spec; std::vector<int> rows; int layer = 1; } counters[] = {
        {100, "cockpit:standard six:altimeters:alt_linear.txt", {0, 1, 2}},
        {97, "cockpit:standard six:altimeters:alt_GA_dig.txt", three},
        {98, "cockpit:standard six:altimeters:alt_BC_dig.txt", three},
        {99, "cockpit:standard six:altimeters:alt_HM_dig.txt", four},
        {526, "cockpit:standard six:altimeters:alt_HM_small_dig.txt", three},
        {137, "cockpit:standard six:altimeters:alt_ias_combo.txt", three},
        {95, nullptr, {0, 1, 2, 3}},
        {548, nullptr, {0, 1, 2, 3}},
        {549, nullptr, {0, 1, 2, 3}},
        {335, nullptr, {0, 1, 2}, 4},   // the decision height's drums
    };
    for (const auto& c : counters) {
        const image strip = layer_of(c.type, c.layer);
        ASSERT_GT(strip.h, 0) << c.type;
        std::vector<std::vector<double>> rows;
        const double n = (double)c.rows.size();
        if (c.spec) rows = spec_rows(c.spec);
        else
            for (int i = 0; i < 13; i++) {
                const double k = (double)(i % (int)c.rows.size());
                rows.push_back({k * strip.w / n, (k + 1) * strip.w / n, 0.0, (double)strip.h});
            }
        ASSERT_EQ(rows.size(), 13u) << c.type;
        for (int i : c.rows) {
            ASSERT_EQ(rows[i].size(), 4u);
            const double s1 = rows[i][0], s2 = rows[i][1], t1 = rows[i][2], cell = (rows[i][3] - t1) / 14;
            for (int d = 1; d <= 10; d++) {
                const double want = t1 + (d + 1.5) * cell;
                // the middle of the inked rows of the drum's columns within half a cell of
                // where the digit belongs
                int lo = 1 << 20, hi = -1;
                for (int y = (int)(want - cell / 2); y < (int)(want + cell / 2); y++)
                    for (int x = (int)s1; x < (int)s2; x++)
                        if (strip.ink(x, y) > 0.5) lo = std::min(lo, y), hi = std::max(hi, y);
                ASSERT_GE(hi, 0) << c.type << " drum row " << i << ", digit " << d << ": nothing printed";
                EXPECT_NEAR((lo + hi + 1) / 2.0, want, 1.0) << c.type << " drum row " << i << ", digit " << d;
            }
        }
    }
}

TEST(InstrumentArt, TheTapesLongMarksStandAtTheirSpecRowsTexels)
{
    // type, its tape file, values at long marks (the ends among them), half the spacing
    // of its long marks in texels (the search window about each), and the frames of its
    // window mask
    struct { int type; const char* spec; std::vector<double> values; int half, mask_frames; } tapes[] = {
        {130, "cockpit:standard six:vertical speed:VVI_linear.txt", {0, 500, -500, 4000, -4000}, 10, 1},
        {87, "cockpit:standard six:airspeed:ASI_linear.txt", {40, 100, 160, 0, 400}, 9, 1},
        {88, "cockpit:standard six:airspeed:Mach_linear.txt", {0.5, 0.8, 0, 1}, 9, 1},
        {335, "cockpit:standard six:altimeters:radioalt_linear.txt", {0, 100, 500, 1000, 2500, 2600}, 7, 2},
    };
    for (const auto& c : tapes) {
        const auto rows = spec_rows(c.spec);
        ASSERT_EQ(rows.size(), 1u) << c.type;
        ASSERT_EQ(rows[0].size(), 4u) << c.type;
        const double t0 = rows[0][0], t1 = rows[0][1], v0 = rows[0][2], v1 = rows[0][3];
        const image tape = layer_of(c.type, 1);
        ASSERT_GE(tape.h, t1) << c.type;
        // the window shows half its mask's height either side of the value: the ends stay inside the strip
        const image mask = layer_of(c.type, 3);
        const int window = mask.h / c.mask_frames;
        EXPECT_GE(std::min(t0, t1), window / 2) << c.type;
        EXPECT_LE(std::max(t0, t1) + window / 2, tape.h) << c.type;
        for (const double v : c.values) {
            const double want = t0 + (v - v0) * (t1 - t0) / (v1 - v0);
            // long marks reach 6 to 8 texels in from the left edge, short ones do not
            double sum = 0, at = 0;
            for (int y = (int)want - c.half; y <= (int)want + c.half; y++)
                for (int x = 6; x <= 8; x++) sum += tape.ink(x, y), at += tape.ink(x, y) * (y + 0.5);
            ASSERT_GT(sum, 0) << c.type << " at " << v;
            EXPECT_NEAR(at / sum, want, 0.6) << c.type << " at " << v;
        }
    }
}

// The mean colour of the drawn texels of an image, weighted by their alpha.
static void mean_colour(const image& im, double rgb[3])
{
    double a = 0;
    rgb[0] = rgb[1] = rgb[2] = 0;
    for (size_t i = 0; i + 3 < im.rgba.size(); i += 4) {
        const double w = im.rgba[i + 3] / 255.0;
        for (int k = 0; k < 3; k++) rgb[k] += w * im.rgba[i + k];
        a += w;
    }
    for (int k = 0; k < 3; k++) rgb[k] /= a > 0 ? a : 1;
}

TEST(InstrumentArt, GlassDigitalNumbersAreGreenOnBlackThePlainOnesWhite)
{
    // each digital engine number, plain and glass: the same readout in two looks
    const int pairs[][2] = {{315, 404}, {464, 465}, {316, 405}, {537, 535}, {317, 406},
                            {318, 407}, {319, 408}, {320, 409}, {321, 410}, {536, 534}};
    for (const auto& pr : pairs)
        for (int k = 0; k < 2; k++) {
            const int type = pr[k];
            const bool glass = k == 1;
            double ink[3];
            mean_colour(layer_of(type, 4), ink);
            ASSERT_GT(ink[0] + ink[1] + ink[2], 0) << type;
            if (glass) EXPECT_GT(ink[1], 2 * std::max(ink[0], ink[2])) << type << ": digits not green";
            else EXPECT_NEAR(ink[1], ink[0], 20) << type << ": digits not white";
            // the glass plate beside the window: black, not the plain look's dark grey
            if (!glass) continue;
            const image base = read_png(file_of(ins_path[type]));
            ASSERT_GT(base.w, 0) << type;
            EXPECT_LT(base.ink(2, base.h / 2), 0.02) << type << ": not on black";
        }
}

TEST(InstrumentArt, TheGlobeAndTheBallAreEquirectangularMaps)
{
    // the globe: longitude -180 at the left edge, latitude -90 at the bottom
    const image globe = layer_of(477, 1);
    ASSERT_EQ(globe.w, 2 * globe.h);
    auto at = [&](const image& im, double lat, double lon) {
        const int x = (int)((lon + 180) / 360 * im.w), y = (int)((lat + 90) / 180 * im.h);
        return &im.rgba[((size_t)(im.h - 1 - y) * im.w + x) * 4];
    };
    auto sea = [](const unsigned char* p) { return p[2] > p[1] + 30 && p[2] > p[0] + 30; };
    struct { double lat, lon; bool land; } places[] = {
        {0.5, -82, false}, {0.5, -78, true},    // Ecuador's coast on the equator
        {0.5, 7.5, false}, {0.5, 11.5, true},   // Gabon's
        {40, -100, true},  {-40, -100, false},  // the Great Plains, not the South Pacific
        {50, 20, true},    {50, -20, false},    // Poland, not the Atlantic
        {-85, 0, true},                          // Antarctica
    };
    for (const auto& pl : places) EXPECT_EQ(!sea(at(globe, pl.lat, pl.lon)), pl.land) << pl.lat << ", " << pl.lon;

    // the ball: the horizon the brightest row at mid-height, sky above, ground below,
    // the 30-degree pitch line a sixth of the height up in a ladder's column (heading 15)
    const image ball = layer_of(532, 1);
    ASSERT_EQ(ball.w, 2 * ball.h);
    const int col = (int)(195.0 / 360 * ball.w), near = ball.w / 4 + 20;   // a ladder's column; one clear of marks
    auto row_ink = [&](int x, int y) { return ball.ink(x, y) + ball.ink(x + 1, y); };
    int best = 0;
    for (int y = 1; y < ball.h - 1; y++)
        if (row_ink(near, y) > row_ink(near, best)) best = y;
    EXPECT_NEAR(best + 0.5, ball.h / 2.0, 1.0);
    EXPECT_TRUE(sea(at(ball, 20, -60)));
    EXPECT_FALSE(sea(at(ball, -20, -60)));
    const double want = ball.h / 2.0 + 30 * ball.h / 180.0;
    best = (int)want - 4;
    for (int y = (int)want - 4; y <= (int)want + 4; y++)
        if (row_ink(col, y) > row_ink(col, best)) best = y;
    EXPECT_NEAR(best + 0.5, want, 1.0);
}
