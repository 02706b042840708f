// The liveries we ship: the tail number lies whole on the fixed part of each fin, on the
// near side and mirrored on the far side, checked against the editor's outline export
// of the shipped aircraft.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "aircraft/acf.h"
#include "aircraft/acf_parts.h"
#include "scene/plane_geo_private.h"
#include "scene/scene_geo.h"
#include "shell/shared_records.h"
#include "shell/text_helpers.h"
#include "tests/graphics2d/g2d_fixture.h"

namespace fs = std::filesystem;

namespace {

struct bmp_struct {
    int w = 0, h = 0;
    std::vector<unsigned char> rgb;   // rows bottom first
    const unsigned char* at(int i, int j) const { return &rgb[((size_t)j * w + i) * 3]; }
};

bmp_struct read_bmp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    bmp_struct m;
    if (b.size() < 54) return m;
    auto u32 = [&](int o) { return (uint32_t)b[o] | (uint32_t)b[o + 1] << 8 | (uint32_t)b[o + 2] << 16 | (uint32_t)b[o + 3] << 24; };
    m.w = (int)u32(18), m.h = (int)u32(22);
    const size_t off = u32(10);
    if (b.size() < off + (size_t)m.w * m.h * 3) return bmp_struct{};
    m.rgb.resize((size_t)m.w * m.h * 3);
    for (size_t k = 0; k < (size_t)m.w * m.h; k++)
        for (int c = 0; c < 3; c++) m.rgb[3 * k + c] = b[off + 3 * k + 2 - c];
    return m;
}

// the "letters" colour of a livery description
std::vector<int> letters_of(const std::string& livery)
{
    std::ifstream in(livery);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream s(line);
        std::string key, eq;
        int r, g, b;
        if (s >> key >> eq >> r >> g >> b && key == "letters") return {r, g, b};
    }
    return {};
}

// connected ink pixels, 8 neighbours
int components(std::vector<std::pair<int, int>> ink)
{
    int n = 0;
    while (!ink.empty()) {
        n++;
        std::vector<std::pair<int, int>> todo{ink.back()};
        ink.pop_back();
        while (!todo.empty()) {
            const auto p = todo.back();
            todo.pop_back();
            for (size_t k = 0; k < ink.size();)
                if (std::abs(ink[k].first - p.first) <= 1 && std::abs(ink[k].second - p.second) <= 1) {
                    todo.push_back(ink[k]);
                    ink[k] = ink.back();
                    ink.pop_back();
                } else {
                    k++;
                }
        }
    }
    return n;
}

class ShippedPaint : public Drawn {};

}  // namespace

// The tail number ran off the fin: on the far side "N160LK" lost its first letter past
// the trailing edge, on the near side its last letters lay on the rudder.
TEST_F(ShippedPaint, TheTailNumberLiesWholeOnEachFinOnBothSides)
{
    const struct { const char* folder; const char* name; const char* livery; } planes[] = {
        {"Rizuz Izize/Larkspur 160", "Larkspur 160", "larkspur160_paint.txt"},
        {"Military/Larkspur 160 Patrol", "Larkspur 160 Patrol", "larkspur160_patrol_paint.txt"},
        {"General Aviation/Kestrel T360", "Kestrel T360", "kestrel_t360_paint.txt"},
        {"General Aviation/Kestrel T360G", "Kestrel T360G", "kestrel_t360g_paint.txt"},
    };
    for (const auto& pl : planes) {
        SCOPED_TRACE(pl.name);
        const std::string shipped = std::string(SV_APP_DIR) + "/Aircraft/" + pl.folder + "/" + pl.name;
        const std::vector<int> ink_rgb = letters_of(std::string(SV_SOURCE_DIR) + "/resources/aircraft/" + pl.livery);
        ASSERT_EQ(ink_rgb.size(), 3u);
        const bmp_struct paint = read_bmp(shipped + "_paint.bmp");
        ASSERT_EQ(paint.w, 1024);

        // the outline of the shipped aircraft, exported afresh beside a copy of it
        const std::string dir = folder.app + "Aircraft/" + pl.name;
        fs::create_directories(dir);
        fs::copy_file(shipped + ".acf", dir + "/" + pl.name + ".acf", fs::copy_options::overwrite_existing);
        fs::remove(dir + "/" + pl.name + "_paint.bmp");
        fs::remove(dir + "/" + pl.name + "_paint2.bmp");
        veh_struct& v = veh[0];
        memset(&v, 0, sizeof v);
        const std::string p = std::string(app_path) + "Aircraft:" + pl.name + ":" + pl.name + ".acf";
        C_to_C(p.c_str(), v.path);
        snprintf(v.name, sizeof v.name, "%s.acf", pl.name);
        ASSERT_TRUE(IO_acf(0, 0, 0));
        memset(&flt[0], 0, sizeof flt[0]);   // the painter's state: nothing flown
        for (int k = 0; k < VEH_PARTS; k++) {   // the design as it stands, as the painter sees it
            flt[0].sin_act_dihed[k] = sinf(v.dihed1[k] * con.degtorad);
            flt[0].cos_act_dihed[k] = cosf(v.dihed1[k] * con.degtorad);
            flt[0].sin_act_sweep[k] = sinf(v.sweep1[k] * con.degtorad);
            flt[0].cos_act_sweep[k] = cosf(v.sweep1[k] * con.degtorad);
        }
        load_plane_geo(0, 1, 0, 0);
        const bmp_struct outline = read_bmp(dir + "/" + pl.name + "_paint.bmp");
        ASSERT_EQ(outline.w, 1024);
        const size_t letters = strlen(v.tailnum);
        ASSERT_GT(letters, 0u);

        int fins = 0;
        for (int part : {18, 19}) {
            if (!have_this_part(0, part, 6)) continue;
            fins++;
            const geo_rect q = GEO_paint_rect(part);
            std::vector<std::pair<int, int>> side[2];
            int off_fin = 0;
            // the fin's rows, from its near side to past its far side
            for (int j = (int)q.t1; j <= (int)q.t2; j++)
                for (int i = 0; i <= (int)q.s2 + 252 + 1; i++) {
                    const unsigned char* c = paint.at(i, j);
                    if (c[0] != ink_rgb[0] || c[1] != ink_rgb[1] || c[2] != ink_rgb[2]) continue;
                    const int far = i > (int)q.s2 + 1;
                    // the far side runs the same way, 252 columns on
                    const int near_i = far ? i - 252 : i;
                    if (near_i < 0 || outline.at(near_i, j)[0] != 255) off_fin++;
                    side[far].push_back({i, j});
                }
            EXPECT_EQ(off_fin, 0) << "fin " << part << ": letter pixels off the fixed part of the fin";
            EXPECT_EQ(side[0].size(), side[1].size()) << "fin " << part << ": the far side mirrors the near";
            EXPECT_GE(components(side[0]), (int)letters) << "fin " << part << ": every letter, near side";
            EXPECT_GE(components(side[1]), (int)letters) << "fin " << part << ": every letter, far side";
        }
        EXPECT_GT(fins, 0);
    }
}
