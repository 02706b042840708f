// The small FMS unit on the glass twin's panel, opened from File > Open Aircraft..., in
// the simulator's own frames under Xvfb, worked by a scripted mouse with three dome
// renders: KSBD typed as an airport, the next entry typed as the VOR PDZ to be flown at
// 8000 ft; the page read back from the frame's text cells and its pixels, glyph by glyph,
// against the shipped font; and a plan of KSBD, PDZ, CABBE and KONT typed on it and flown
// entry by entry. With AERODECK_PICTURES set, the frame is kept there as "g2_fms_plan".
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "aircraft/ins_path.h"
#include "panel/gauges/electrics.h"
#include "panel/gauges/panel_cache.h"
#include "panel/gauges/panel_prims.h"
#include "shell/HL_TYPES.h"
#include "shell/gl_state.h"
#include "shell/math_helpers.h"
#include "shell/platform/platform.h"
#include "sim/sim_startup.h"
#include "tests/graphics2d/gl_record.h"
#include "tests/graphics2d/picture_save.h"
#include "tests/graphics2d/unseen.h"
#include "tests/shell/pushed_input.h"
#include "tests/shell/stepped_clock.h"
#include "tests/sim/dialog_rows.h"
#include "tests/sim/shared_start.h"
#include "tests/sim/sim_fixture.h"

void MACIBM_event_proc();

namespace {

// The unit's key centres on the small unit, from its slot origin.
struct key_struct {
    char k;
    float x, y;
};
key_struct key_of(char k)
{
    static const char* const pad[5] = {"123ABCDE", "456FGHIJ", "789KLMNO", "<0>PQRST", "{}UVWXYZ"};
    for (int c = 0; c < 5; c++)
        for (int e = 0; e < 8; e++)
            if (pad[c][e] == k) return {k, -55.0f + 17 * (float)e - 4, -26.0f - 10 * (float)c + 1};
    return {k, 0, 0};
}
const key_struct APT{'a', -56, -10}, VOR{'v', -33, -10}, NEXT{'n', -10, 2}, DIRECT{'d', 36, 2}, LINE3{'3', -76, -15 + 41};

struct row_struct {
    float x, y;   // the first cell's lower-left corner, from the slot origin
    std::string text;
};

// The rows lettered from the slot's font in a record, cells read from their texture place.
std::vector<row_struct> rows_of(const std::vector<std::string>& calls, int slot, float ox, float oy)
{
    static const char* tail = "%()-_+=|:<.>,/`*";
    const int font = PAN_layer_tex(4, slot);
    const float cell_s = ren.tex_dx_vis[font] / 53.0f / ren.tex_dx_tot[font];
    std::vector<row_struct> rows;
    int tex = -1, nv = 0;
    bool text = false;
    float s = 0;
    row_struct cur;
    for (const std::string& c : calls) {
        float a, b;
        unsigned u;
        if (sscanf(c.c_str(), "bind %u", &u) == 1) tex = (int)u;
        if (c.rfind("begin", 0) == 0 && tex == font) text = true, cur = {}, nv = 0;
        if (sscanf(c.c_str(), "st %f %f", &a, &b) == 2) s = a;
        if (text && sscanf(c.c_str(), "v2 %f %f", &a, &b) == 2 && nv++ % 4 == 0) {
            if (nv == 1) cur.x = a - ox, cur.y = b - oy;
            const int cell = (int)lroundf(s / cell_s);
            cur.text += cell == 0 ? ' ' : cell <= 10 ? (char)('0' + cell - 1) : cell <= 36 ? (char)('A' + cell - 11) : tail[cell - 37];
        }
        if (c == "end" && text) {
            text = false;
            rows.push_back(cur);
        }
    }
    return rows;
}

double haversine_nm(double lat1, double lon1, double lat2, double lon2)
{
    const double r = M_PI / 180, R = 180 * 60 / M_PI;
    const double a = pow(sin((lat2 - lat1) * r / 2), 2) + cos(lat1 * r) * cos(lat2 * r) * pow(sin((lon2 - lon1) * r / 2), 2);
    return 2 * R * asin(sqrt(a));
}

struct rgba_image {
    int w = 0, h = 0;
    std::vector<unsigned char> px;   // rows from the top
};
rgba_image read_png(std::string p)
{
    for (char& c : p)
        if (c == ':') c = '/';
    rgba_image im;
    png_image pi{};
    pi.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&pi, (std::string(SV_APP_DIR) + "/Resources/bitmaps/" + p).c_str())) return im;
    pi.format = PNG_FORMAT_RGBA;
    im.w = (int)pi.width, im.h = (int)pi.height;
    im.px.resize(PNG_IMAGE_SIZE(pi));
    if (!png_image_finish_read(&pi, nullptr, im.px.data(), 0, nullptr)) im.w = im.h = 0;
    return im;
}

class FmsOnThePanel : public ::testing::Test {
protected:
    static inline std::optional<SteppedClock> clock;
    int slot = -1;
    void SetUp() override
    {
        // the cases share one start in a whole run, as the other flown cases do
        SIM_shared_start();
        // the glass twin opened the user's way, its small unit found by its type
        ASSERT_TRUE(SIM_open_aircraft_by_menu({"General Aviation", "Kestrel T360G", "Kestrel T360G.acf"}));
        ASSERT_STREQ(veh[0].name, "Kestrel T360G.acf");
        for (int i = 0; i < VEH_PANEL_SLOTS; i++)
            if (veh[0].ins_type[i] == 390) slot = i;
        ASSERT_GE(slot, 0);
        ASSERT_EQ(veh[0].ins_size[slot], 1.0f) << "the key centres and the font's cells are at full size";
        clock.emplace(0.05);
        ren.view_type_act = 1500;
        ren.elum_renders = 3;
        set.battery = set.avionics = 1;
        // the panel scroll settles, and the first second's pass shows the active entry
        a_second();
    }
    void TearDown() override { clock.reset(); }
    static void frame()
    {
        ren.view_type_act = 1500;
        MACIBM_event_proc();
        clock->tick();
    }
    // frames until a second and a half of their own period has passed: a progress pass
    // in it, however long the frame loop makes each frame
    static void a_second(float s = 1.5f)
    {
        float waited = 0;
        for (int n = 0; n < 400 && waited < s; n++, waited += mnw.prd_FM) frame();
    }
    float ox() const { return veh[0].ins_x[slot]; }
    float oy() const { return veh[0].ins_y[slot] - mnw.look_up; }
    void click(const key_struct& k)
    {
        const float x = ox() + k.x, y = oy() + k.y;
        TEST_filter_real_input();
        PLAT_push_click(1, (int)lroundf(x + mnw.x_off), (int)lroundf(mnw.y_res_now - y));
        frame();
        PLAT_push_click(0, (int)lroundf(x + mnw.x_off), (int)lroundf(mnw.y_res_now - y));
        frame();
    }
    void mouse_away()   // a click on the sky: the pointer drawn off the unit
    {
        TEST_filter_real_input();
        PLAT_push_click(1, 512, 100);
        frame();
        PLAT_push_click(0, 512, 100);
        frame();
    }
    void type(const char* s)
    {
        for (; *s; s++) click(key_of(*s));
    }
    static std::vector<std::string> drawn()
    {
        OGL_forget_binds();
        PCACHE_enabled = 0;   // the recorded calls hold every slot's drawing, none kept
        GLR_start();
        frame();
        return GLR_stop();
    }
    static std::vector<unsigned char> screen()
    {
        std::vector<unsigned char> px((size_t)mnw.x_res_now * mnw.y_res_now * 3);
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, mnw.x_res_now, mnw.y_res_now, GL_RGB, GL_UNSIGNED_BYTE, px.data());
        return px;
    }
};

}  // namespace

TEST_F(FmsOnThePanel, APlanTypedOnTheSmallUnitShowsOnItsScreen)
{
    ASSERT_GT(tot_volt_avail(), 0.1f);
    ASSERT_NEAR(flt[0].dob_lat, 34.1, 0.2) << "the flight starts at KSBD";
    mouse_away();
    drawn();
    const std::vector<unsigned char> before = screen();

    {
        const Unseen unseen;   // the typing's frames: the page is read once it is typed
        click(APT);
        type("KSBD");
        EXPECT_STREQ(nav.fms_idstr[0], "KSBD ") << "one character a click, with three renders a frame";
        EXPECT_STREQ(nav.nav_id[4], "KSBD");
        click(NEXT);
        click(VOR);
        type("PDZ");
        click(LINE3);
        type("8000");
        EXPECT_STREQ(nav.fms_altstr[1], "8000");
        mouse_away();
    }
    a_second();

    const auto calls = drawn();
    const std::vector<row_struct> rows = rows_of(calls, slot, ox(), oy());
    ASSERT_EQ(rows.size() % 3, 0u) << "every render letters the page";
    const size_t n = rows.size() / 3;
    for (size_t k = 0; k < n; k++) {
        EXPECT_EQ(rows[k].text, rows[n + k].text);
        EXPECT_EQ(rows[k].text, rows[2 * n + k].text);
    }
    auto at = [&](float x, float y) {
        for (size_t k = 0; k < n; k++)
            if (std::fabs(rows[k].x - x) < 0.6f && std::fabs(rows[k].y - y) < 0.6f) return rows[k].text;
        return std::string();
    };
    const float t = -19;
    EXPECT_EQ(at(-60, t + 65), "PLAN SEGMENT");
    EXPECT_EQ(at(5, t + 65), "02");
    std::string id_row = at(-40, t + 55);
    id_row.erase(id_row.find_last_not_of(' ') + 1);   // the blanks it was typed over show blank
    EXPECT_EQ(at(-60, t + 55) + " " + id_row, "VOR PDZ");
    EXPECT_EQ(at(-60, t + 45), "PARADISE VORTAC");
    EXPECT_EQ(at(-60, t + 35) + " " + at(-25, t + 35) + " " + at(5, t + 35), "FLY AT 8000 FT");
    const std::string dis = at(-40, t + 25);
    ASSERT_EQ(dis.size(), 7u) << dis;
    // along the plan: from the aircraft on its runway to KSBD, the active entry, then on to PDZ
    const double want = haversine_nm(flt[0].dob_lat, flt[0].dob_lon, nav.fms_lat[0], nav.fms_lon[0]) +
                        haversine_nm(nav.fms_lat[0], nav.fms_lon[0], 33.9197, -117.5297);
    EXPECT_NEAR(std::stod(dis), want, 0.5) << dis;
    for (size_t k = 0; k < n; k++) {   // every row inside the screen
        EXPECT_GE(rows[k].x, -66) << rows[k].text;
        EXPECT_LE(rows[k].x + 5.0f * (float)rows[k].text.size(), 66) << rows[k].text;
    }

    // The pixels: the page drew only inside the screen, and the identifier's glyphs are
    // the font's own cells.
    const std::vector<unsigned char> after = screen();
    const int W = mnw.x_res_now;
    ASSERT_EQ(mnw.xy_scale, 1.0f);
    const int x0 = (int)lroundf(ox() + mnw.x_off), y0 = (int)lroundf(oy());
    auto px = [&](const std::vector<unsigned char>& v, int dx, int dy) { return &v[((size_t)(y0 + dy) * W + x0 + dx) * 3]; };
    // over the bezel's face, clear of its rounded corners: the world shows round it on the
    // glare shield and moves between the two screens
    int changed_inside = 0, changed_outside = 0;
    for (int dy = -71; dy < 71; dy++)
        for (int dx = -87; dx < 87; dx++) {
            if (std::abs(dx) > 80 && std::abs(dy) > 64) continue;
            const bool differs = memcmp(px(before, dx, dy), px(after, dx, dy), 3) != 0;
            const bool inside = dx >= -66 && dx < 66 && dy >= 6 && dy < 62;
            (inside ? changed_inside : changed_outside) += differs;
        }
    EXPECT_GT(changed_inside, 200) << "the page was lettered";
    EXPECT_EQ(changed_outside, 0) << "and nothing outside the screen";
    const rgba_image font = read_png(std::string(ins_path[390]).substr(0, strlen(ins_path[390]) - 4) + "-4.png");
    ASSERT_EQ(font.w, 265);
    const char* id = "PDZ";
    for (int g = 0; g < 3; g++) {
        const int cell = 11 + (id[g] - 'A');
        // each cell's ink as half its brightest, on the font and on the screen
        float f_v[12][5], s_v[12][5], f_max = 0, s_max = 0;
        for (int r = 0; r < 12; r++)
            for (int c = 0; c < 5; c++) {
                const unsigned char* f = &font.px[((size_t)(font.h - 1 - r) * font.w + cell * 5 + c) * 4];
                f_v[r][c] = f[1] * f[3] / 255.0f;
                s_v[r][c] = px(after, -40 + 5 * g + c, (int)t + 55 + r)[1];
                f_max = std::max(f_max, f_v[r][c]);
                s_max = std::max(s_max, s_v[r][c]);
            }
        int same = 0, ink = 0;
        for (int r = 0; r < 12; r++)
            for (int c = 0; c < 5; c++) {
                const bool font_ink = f_v[r][c] > f_max / 2, screen_ink = s_v[r][c] > s_max / 2;
                same += font_ink == screen_ink;
                ink += font_ink;
            }
        EXPECT_GT(ink, 3) << id[g];
        EXPECT_GE(same, 58) << id[g] << ": the glyph on the screen is its cell of the font";
    }
    PICT_save("g2_fms_plan", W, mnw.y_res_now, after);

    // flown direct to PDZ with the HSI on the GPS and lateral navigation captured, its
    // altitude becomes the autopilot's
    nav.HSIsel = 2;
    nav.mode_hnav = 19;
    nav.alt_hold_ft_dial = nav.alt_hold_ft_use = 3000;
    click(DIRECT);
    EXPECT_EQ(nav.fms_next_index, 1);
    a_second();
    EXPECT_EQ(nav.alt_hold_ft_dial, 8000);
    EXPECT_EQ(nav.alt_hold_ft_use, 8000);
}

namespace {

// a point d nm from (lat, lon) on true course c, on the sphere of a mile a minute
void ahead(double lat, double lon, double c, double d, double* la, double* lo)
{
    const double r = M_PI / 180, a = d / (180 * 60 / M_PI);
    const double p = asin(sin(lat * r) * cos(a) + cos(lat * r) * sin(a) * cos(c * r));
    *lo = (lon * r + atan2(sin(c * r) * sin(a) * cos(lat * r), cos(a) - sin(lat * r) * sin(p))) / r;
    *la = p / r;
}

double course(double lat1, double lon1, double lat2, double lon2)
{
    const double r = M_PI / 180, dl = (lon2 - lon1) * r;
    const double c = atan2(sin(dl) * cos(lat2 * r), cos(lat1 * r) * sin(lat2 * r) - sin(lat1 * r) * cos(lat2 * r) * cos(dl));
    return fmod(c / r + 360, 360);
}

}  // namespace

TEST_F(FmsOnThePanel, APlanTypedOnTheUnitIsFlownEntryByEntry)
{
    const Unseen unseen;   // the plan and the flight are read, not pixels
    click(APT);
    type("KSBD");
    click(NEXT);
    click(VOR);
    type("PDZ");
    click(NEXT);
    click({'f', 13, -10});   // FIX
    type("CABBE");
    click(NEXT);
    click(APT);
    type("KONT");
    ASSERT_EQ(nav.fms_type[3], 1);
    ASSERT_NEAR(nav.fms_lat[2], 34.065, 0.01) << "CABBE from the shipped fixes";

    // the aircraft moved along the plan a mile a step, heading down each leg, a second of
    // paused frames at each: a progress pass each
    mnw.paused = 1;
    clock.emplace(1.0);
    std::vector<std::string> seen;
    int last = nav.fms_next_index;
    double la = nav.fms_lat[0] + 0.1, lo = nav.fms_lon[0] + 0.1;
    for (int leg = 0; leg < 4; leg++) {
        const double c = course(la, lo, nav.fms_lat[leg], nav.fms_lon[leg]);
        const double d = haversine_nm(la, lo, nav.fms_lat[leg], nav.fms_lon[leg]);
        double a = la, b = lo;
        for (double s = 0; s <= d + 2; s += 1) {
            ahead(la, lo, c, s, &a, &b);
            double x, y, z;   // the aircraft's place is its local position; its latitude follows
            xdob_xyz_with_latlonel(&x, &y, &z, a, b, 0);
            flt[0].dob_x = x;
            flt[0].dob_z = z;
            flt[0].dob_lat = a;
            flt[0].dob_lon = b;
            flt[0].psi = (float)c;
            a_second(1.0f);
            if (nav.fms_next_index != last) {
                last = nav.fms_next_index;
                seen.push_back(std::to_string(last) + " " + nav.nav_id[4]);
            }
        }
        la = a;
        lo = b;
    }
    mnw.paused = 0;
    EXPECT_EQ(seen, (std::vector<std::string>{"1 PDZ", "2 CABBE", "3 KONT", "4 KONT"}));
    EXPECT_EQ(nav.fms_disp_index, 4) << "the page follows the active entry";
}
