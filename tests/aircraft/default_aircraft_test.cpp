// The shipped default aircraft: it reads, passes every design rule, round-trips byte
// for byte and has the figures it was designed to.
#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>
#include "aircraft/acf.h"
#include "aircraft/acf_parts.h"
#include "aircraft/ins_path.h"
#include "panel/legacy/sheet_parts.h"
#include "shell/program_kind.h"
#include "shell/shared_records.h"
#include "tests/aircraft/acf_fixture.h"

namespace fs = std::filesystem;

namespace {
std::string under_app(const std::string& colon_path)
{
    std::string p = colon_path;
    for (char& c : p) if (c == ':') c = '/';
    return p;
}

// A private copy of the shipped file at its place in a fresh application folder.
struct Shipped {
    FixFolder dir;
    std::string below, file;
    explicit Shipped(const std::string& colon_path = ACF_DEF_PLN_PATH) : below(colon_path)
    {
        file = dir.app + under_app(below);
        fs::create_directories(fs::path(file).parent_path());
        fs::copy_file(fs::path(SV_APP_DIR) / under_app(below), file);
    }
    int read(int p)
    {
        EXPECT_LT(snprintf(veh[p].path, sizeof veh[p].path, "%s%s", app_path, below.c_str()), (int)sizeof veh[p].path);
        snprintf(veh[p].name, sizeof veh[p].name, "%s", below.substr(below.rfind(':') + 1).c_str());
        return IO_acf(0, p, 0);
    }
};
}  // namespace

TEST(DefaultAircraft, LivesWhereTheDefaultPathPoints)
{
    EXPECT_EQ(std::string(ACF_DEF_PLN_PATH).rfind("Aircraft:Rizuz Izize:", 0), 0u);
    const std::string path = ACF_DEF_PLN_PATH;
    EXPECT_EQ(path.substr(path.rfind(':') + 1), ACF_DEF_PLN_FILE);
    EXPECT_TRUE(fs::exists(fs::path(SV_APP_DIR) / under_app(ACF_DEF_PLN_PATH)));
}

TEST(DefaultAircraft, ReadsAndPassesEveryRule)
{
    Shipped s;
    FixAlerts alerts;
    ASSERT_EQ(s.read(0), 1);
    EXPECT_EQ(ACF_check(0, 1), 1);
    EXPECT_TRUE(alerts.got.empty()) << alerts.got[0].l1;
}

TEST(DefaultAircraft, RoundTripsByteForByte)
{
    Shipped s;
    FixAlerts alerts;
    const std::string shipped = s.dir.bytes(s.file);
    ASSERT_EQ(shipped.size(), 647101u);
    // read and write it the way the generator did: under the folder-relative path
    ASSERT_EQ(chdir(s.dir.app.c_str()), 0);
    snprintf(app_path, sizeof app_path, "./");
    ASSERT_EQ(s.read(0), 1);
    ASSERT_EQ(IO_acf(1, 0, 0), 1);
    EXPECT_TRUE(s.dir.bytes(s.file) == shipped);
    EXPECT_TRUE(alerts.got.empty());
    ASSERT_EQ(chdir("/"), 0);
}

// The writer used to carry the tail of a longer path read before: the bytes after the
// caller's terminator went into the file with the image. So too the tails an editor's
// bounded copies leave behind the terminators of the texts it sets.
TEST(DefaultAircraft, WritesTheSameBytesAfterALongerPath)
{
    Shipped s;
    FixAlerts alerts;
    const std::string shipped = s.dir.bytes(s.file);
    memset(veh[0].path, 'x', sizeof veh[0].path - 1);   // a longer path left by an earlier load
    ASSERT_EQ(s.read(0), 1);
    ASSERT_EQ(chdir(s.dir.app.c_str()), 0);
    snprintf(app_path, sizeof app_path, "./");
    ASSERT_EQ(s.read(0), 1);
    veh_struct& v = veh[0];
    auto leftover = [](auto& text) {
        const size_t n = strnlen(text, sizeof text);
        if (n + 1 < sizeof text) memset(text + n + 1, 'x', sizeof text - n - 1);
    };
    leftover(v.tailnum), leftover(v.author), leftover(v.descrip), leftover(v.ICAO);
    leftover(v.Rafl0[8]), leftover(v.Tafl1[72]), leftover(v.wpn_name[23]);
    ASSERT_EQ(IO_acf(1, 0, 0), 1);
    EXPECT_TRUE(s.dir.bytes(s.file) == shipped);
    EXPECT_TRUE(alerts.got.empty());
    ASSERT_EQ(chdir("/"), 0);
}

TEST(DefaultAircraft, HasItsDesignFigures)
{
    Shipped s;
    FixAlerts alerts;
    ASSERT_EQ(s.read(0), 1);
    const veh_struct& v = veh[0];
    const float ft = 0.3048f, sqft = 0.09290304f, lb = 0.45359237f;

    EXPECT_NEAR((v.semilen_SEG[8] + v.semilen_SEG[9]) * ft, 11.0f, 0.01f);   // span
    float area = 0.0f;
    for (int k : {8, 9})
        for (int e = 0; e < v.els[k]; e++) area += v.s[k][e];
    EXPECT_NEAR(area * sqft, 16.2f, 0.02f);
    float zmin = 1e9f, zmax = -1e9f;   // the fuselage from the firewall aft, and the cowling ahead of it
    for (const int part : {44, 53})
        for (int st = 0; st < (part == 44 ? 20 : 12); st++)
            for (int r = 0; r < 18; r++) {
                zmin = std::min(zmin, v.Zarm[part] + v.body_Z[part][st][r]);
                zmax = std::max(zmax, v.Zarm[part] + v.body_Z[part][st][r]);
            }
    EXPECT_NEAR((zmax - zmin) * ft, 8.3f, 0.02f);   // length
    EXPECT_NEAR(v.m_empty * lb, 767.0f, 0.1f);
    EXPECT_NEAR(v.m_max * lb, 1111.0f, 0.1f);

    EXPECT_EQ(v.num_engines, 1);
    EXPECT_TRUE(en_is_recip(0, 0));
    EXPECT_EQ(v.power_max, 160.0f);
    EXPECT_EQ(v.RSC_redline_ENGN, 2700.0f);
    EXPECT_EQ(v.prop_type[0], 0);                   // fixed pitch
    EXPECT_EQ(v.min_pitch[0], v.max_pitch[0]);
    EXPECT_EQ(v.num_blades[0], 2.0f);
    EXPECT_NEAR(2.0f * v.semilen_SEG[0] * ft, 1.9f, 0.005f);

    EXPECT_EQ(v.gear_retract, 0);                   // fixed tricycle gear: a steering nose wheel ahead
    EXPECT_EQ(v.has_gear, 1);
    int gears = 0;
    for (int g = 67; g <= 72; g++) gears += have_this_part(0, g, 6);
    EXPECT_EQ(gears, 3);
    EXPECT_EQ(v.steer_gear, 67);
    EXPECT_LT(v.Zarm[67], v.cgZ);
    EXPECT_GT(v.Zarm[68], v.cgZ);
    EXPECT_GT(v.Zarm[69], v.cgZ);
    EXPECT_GT(v.Yarm[8], 2.0f);                     // a high wing

    EXPECT_EQ(v.num_tanks, 2);                      // two tanks of 100 l of avgas
    EXPECT_NEAR(v.m_fuel_tot * lb / 0.72f, 200.0f, 0.5f);
    EXPECT_EQ(v.tank_rat[0], 0.5f);

    EXPECT_EQ(v.custom_autopilot, 1);               // its own pitch look-ahead survives the read
    EXPECT_EQ(v.ott_the_sec_into_future, 2.5f);
    EXPECT_EQ(v.ott_the_ratio, 1.0f);

    for (int k = 0; k < VEH_FOIL_PARTS; k++) {
        if (!have_this_part(0, k, 6)) continue;
        EXPECT_GT(strlen(v.Rafl0[k]), 4u) << "part " << k;
        EXPECT_GT(strlen(v.Rafl1[k]), 4u) << "part " << k;
        EXPECT_GT(strlen(v.Tafl0[k]), 4u) << "part " << k;
        EXPECT_GT(strlen(v.Tafl1[k]), 4u) << "part " << k;
    }
    EXPECT_TRUE(alerts.got.empty());
}

// The forward view puts the horizon at the view centre row. Left at 0 it sat on the
// bottom row, under the 2-D panel, and the windshield showed nothing but sky. Our
// panel pictures are 768 rows tall and end below the window's upper half.
namespace {
// Every shipped aircraft, as ':' paths below the application folder.
std::vector<std::string> shipped_paths()
{
    std::vector<std::string> paths;
    const fs::path top = fs::path(SV_APP_DIR);
    for (const auto& e : fs::recursive_directory_iterator(top / "Aircraft"))
        if (e.path().extension() == ".acf") {
            std::string p = fs::relative(e.path(), top).string();
            for (char& c : p) if (c == '/') c = ':';
            paths.push_back(p);
        }
    std::sort(paths.begin(), paths.end());
    return paths;
}

// The width and height a PNG's header gives, 0 x 0 when it cannot be read.
std::pair<int, int> png_size(const fs::path& f)
{
    unsigned char h[24] = {};
    FILE* in = fopen(f.c_str(), "rb");
    if (!in) return {0, 0};
    const size_t n = fread(h, 1, sizeof h, in);
    fclose(in);
    if (n != sizeof h || memcmp(h + 12, "IHDR", 4) != 0) return {0, 0};
    auto be = [&](int at) { return (int)((unsigned)h[at] << 24 | (unsigned)h[at + 1] << 16 | (unsigned)h[at + 2] << 8 | h[at + 3]); };
    return {be(16), be(20)};
}
}  // namespace

TEST(ShippedAircraft, CentreTheirViewsInTheWindshield)
{
    const std::vector<std::string> paths = shipped_paths();
    ASSERT_GE(paths.size(), 7u);
    for (const std::string& p : paths) {
        Shipped s(p);
        FixAlerts alerts;
        ASSERT_EQ(s.read(0), 1) << p;
        const veh_struct& v = veh[0];
        EXPECT_GT(v.HUD_ctr_x, 0.0f) << p;
        EXPECT_LT(v.HUD_ctr_x, 1024.0f) << p;
        for (int k = 0; k < 9; k++) {
            EXPECT_GT(v.HUD_ctr_y[k], 384.0f) << p << " picture " << k;
            EXPECT_LT(v.HUD_ctr_y[k], 768.0f) << p << " picture " << k;
        }
    }
}

// No instrument stands on another: the base images of two slots (on a legacy panel, the
// faces and handles), at their sizes, share at most the 4-px edge of a bezel or a shroud. Glass elements stand inside the display
// plate that frames them, and the speed trend on its speed tape; the head-up display's
// elements share its field over the 3-D view.
TEST(ShippedAircraft, LayTheirInstrumentsApart)
{
    struct box { float x0, y0, x1, y1; int type, slot; };
    for (const std::string& p : shipped_paths()) {
        Shipped s(p);
        FixAlerts alerts;
        ASSERT_EQ(s.read(0), 1) << p;
        const veh_struct& v = veh[0];
        std::vector<box> boxes;
        for (int i = 0; i < VEH_PANEL_SLOTS; i++) {
            const int t = v.ins_type[i];
            if (t < 0 || t >= INS_TYPES) continue;
            const float k = v.ins_size[i];
            float hw, hh;
            if (v.old_cus_layers) {
                // the legacy panel walks the lower 200 slots: each its face on the panel
                // picture and every picture of its handle
                if (i >= 200) continue;
                const old_face_struct f = OLD_face(t);
                hw = f.half_w * k, hh = f.half_h * k;
                int lo = 0, hi = -1;
                OLD_handle_states(t, &lo, &hi);
                for (int st = lo; st <= hi; st++) {
                    old_handle_struct h;
                    if (!OLD_handle(t, st, &h)) continue;
                    hw = std::max(hw, h.ds * (h.scaled ? k : 1.0f)), hh = std::max(hh, h.dt * (h.scaled ? k : 1.0f));
                }
            } else {
                const auto [w, h] = png_size(fs::path(SV_APP_DIR) / "Resources" / "bitmaps" / under_app(ins_path[t]));
                ASSERT_GT(w, 0) << p << " type " << t;
                hw = w * k / 2, hh = h * k / 2;
            }
            boxes.push_back({v.ins_x[i] - hw, v.ins_y[i] - hh, v.ins_x[i] + hw, v.ins_y[i] + hh, t, i});
        }
        auto inside = [](const box& in, const box& out) {
            return in.x0 >= out.x0 - 4 && in.x1 <= out.x1 + 4 && in.y0 >= out.y0 - 4 && in.y1 <= out.y1 + 4;
        };
        auto plate = [](const box& b) { return b.type >= 157 && b.type <= 165; };
        auto hud = [](const box& b) { return b.type >= 553 && b.type <= 572; };
        auto framed = [&](const box& A, const box& B) {
            return (plate(B) && !plate(A) && inside(A, B)) || (hud(A) && hud(B)) ||
                   (A.type == 445 && B.type == 170 && (A.x0 + A.x1) / 2 > B.x0 && (A.x0 + A.x1) / 2 < B.x1);
        };
        for (size_t a = 0; a < boxes.size(); a++)
            for (size_t b = a + 1; b < boxes.size(); b++) {
                const box &A = boxes[a], &B = boxes[b];
                if (framed(A, B) || framed(B, A)) continue;
                const float ox = std::min(A.x1, B.x1) - std::max(A.x0, B.x0), oy = std::min(A.y1, B.y1) - std::max(A.y0, B.y0);
                EXPECT_FALSE(ox > 4 && oy > 4) << p << ": type " << A.type << " (slot " << A.slot << ") and type " << B.type
                                               << " (slot " << B.slot << ") overlap by " << ox << " x " << oy << " px";
            }
    }
}

TEST(DefaultAircraft, FliesOnUsableAirfoilTables)
{
    Shipped s;
    FixAlerts alerts;
    ASSERT_EQ(s.read(0), 1);
    EXPECT_TRUE(alerts.got.empty());
    const veh_struct& v = veh[0];
    if (APP_KIND == PROG_DOVEDOZ) {
        EXPECT_EQ(v.afl[8].cl[0][0][360], 0.0f) << "the briefing reads no airfoils";
        return;
    }
    const int row0 = 360, row10 = 460, row_m180 = 0;   // 0, +10 and -180 deg
    for (int k = 0; k < VEH_FOIL_PARTS; k++) {
        if (!have_this_part(0, k, 6)) continue;
        const airfoil_struct& a = v.afl[k];
        for (int rt = 0; rt < 2; rt++)
            for (int re = 0; re < 2; re++) {
                for (int r = 0; r < AFL_ROWS; r++) {
                    ASSERT_TRUE(std::isfinite(a.cl[rt][re][r]) && std::isfinite(a.cm[rt][re][r])) << k << " " << r;
                    ASSERT_GT(a.cd[rt][re][r], 0.0f) << "part " << k << " row " << r;
                }
                EXPECT_GT(a.cl[rt][re][row10], a.cl[rt][re][row0] + 0.5f) << "part " << k << ": lift rises";
                EXPECT_LT(a.cd[rt][re][row0], 0.05f) << "part " << k;
                EXPECT_NEAR(a.cl[rt][re][row_m180], 0.0f, 0.3f) << "part " << k << ": a plate backwards";
            }
        EXPECT_LT(a.re_num[0][0], a.re_num[0][1]) << "part " << k;
    }
    // the wing is cambered: it lifts at zero angle of attack
    for (int k : {8, 9}) EXPECT_GT(v.afl[k].cl[0][0][row0], 0.1f) << "part " << k;
}
