// The Kestrel T360G's systems display as its pilot meets it: opened from File > Open
// Aircraft..., flown in whole frames of three dome renders, its page buttons clicked on
// the panel. The engine page's gauges show on page 0 only; the fuel page's numbers are
// read from the screen against the art's own glyph cells, each inside its label's blank
// run; the flight-control page's flap bars come up at a detent against a second state.
// With AERODECK_PICTURES set the screens are kept there.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "aircraft/ins_path.h"
#include "graphics2d/texture.h"
#include "io/speech.h"
#include "panel/gauges/panel_cache.h"
#include "panel/gauges/panel_prims.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "shell/gl_state.h"
#include "shell/frame.h"
#include "sim/flight_start.h"
#include "sim/sim_startup.h"
#include "tests/graphics2d/btn_test_input.h"
#include "tests/graphics2d/gl_record.h"
#include "tests/graphics2d/picture_save.h"
#include "tests/graphics2d/unseen.h"
#include "tests/sim/dialog_rows.h"
#include "tests/sim/panel_screen.h"
#include "tests/sim/sim_fixture.h"

namespace {

// One line of glyphs the record says were drawn: their cells and boxes.
struct glyph_struct {
    int cell, band;
    glr_quad q;
};

// The glyph cell of the slot's font art that the screen pixels over q match best, each
// brightness against its brightest: the art's texels are the sheet's (a cell 6 x 12,
// drawn at scale 1), read from the texture itself.
int screen_cell(const screen_struct& s, const glr_quad& q, const std::vector<unsigned char>& art, int art_w, int band,
                const std::vector<int>& candidates)
{
    const int x0 = px(q.x), y0 = py(q.y);
    float smax = 1.0f;
    for (int y = 0; y < 12; y++)
        for (int x = 0; x < 6; x++) smax = std::max(smax, (float)s.lum(x0 + x, y0 + y));
    int best = -1;
    float best_diff = 1e30f;
    for (const int c : candidates) {
        float amax = 1.0f, diff = 0.0f;
        std::vector<float> a;
        for (int y = 0; y < 12; y++)
            for (int x = 0; x < 6; x++) {
                const unsigned char* t = &art[((size_t)(12 * band + y) * art_w + 6 * c + x) * 4];
                a.push_back(t[3] / 255.0f * (t[0] + t[1] + t[2]));
                amax = std::max(amax, a.back());
            }
        for (int y = 0, i = 0; y < 12; y++)
            for (int x = 0; x < 6; x++, i++) diff += std::fabs(s.lum(x0 + x, y0 + y) / smax - a[i] / amax);
        if (diff < best_diff) best_diff = diff, best = c;
    }
    return best;
}

// The glyphs of the record's quads of a font texture, by their texture cells (6 texels a
// cell, 12 a band), in drawing order; the record gives coordinates in 512ths.
std::vector<glyph_struct> glyphs(const std::vector<std::string>& calls, int tex)
{
    std::vector<glyph_struct> out;
    const float w = ren.tex_dx_tot[tex] / 512.0f, h = ren.tex_dy_tot[tex] / 512.0f;
    for (const glr_quad& q : quads_of(calls, tex))
        out.push_back({(int)lroundf(q.s * w / 6.0f), (int)lroundf(q.t * h / 12.0f), q});
    return out;
}

const char CELLS[] = " 0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ%()-_+=|:<.>,/`*";

}  // namespace

TEST(EcamPanel, TheKestrelT360GsSystemsDisplayShowsItsPagesAsItsButtonsChooseThem)
{
    SimFolder folder;
    UNSEEN_start(init_sim);
    TIN_settle();
    ASSERT_TRUE(SIM_open_aircraft_by_menu({"General Aviation", "Kestrel T360G", "Kestrel T360G.acf"}));
    ASSERT_STREQ(veh[0].name, "Kestrel T360G.acf");
    const int display = slot_of(194), fuel_button = slot_of(207), fcon_button = slot_of(208);
    ASSERT_GE(display, 0);
    ASSERT_GE(fuel_button, 0);
    ASSERT_GE(fcon_button, 0);

    // every layer of the ECAM's art loads whole through the loader
    for (const int t : {193, 194, 195, 206, 207, 208, 209, 210}) {
        const std::string stem = std::string(bmp_path) + ins_path[t];   // as the aircraft load names them
        for (int L = 1; L <= 4; L++) {
            const std::string layer = stem.substr(0, stem.size() - 4) + "-" + std::to_string(L) + ".png";
            EXPECT_EQ(OGL_texbmp(-100, PAN_layer_tex(L, VEH_PANEL_SLOTS - 1), -110, layer.c_str()), 1) << layer;
        }
    }
    recorded_frame();

    init_flt_0(1200, 0);
    ren.view_type_act = 1500;
    ren.elum_renders = 3;
    set.avionics = set.battery = 1;
    mnw.paused = 1;
    nav.mode_ecam = 0;
    flt_struct& f = flt[0];
    auto fuel_state = [&] {
        f.m_fuel[0] = 1234.9f / con.kgstolbs;
        f.m_fuel[1] = 567.2f / con.kgstolbs;
        f.m_fuel[2] = 0.0f;
        f.ENGN_FF_kgs[0] = 61.0f / (con.kgstolbs * 3600.0f) + 1e-6f;   // 61 and 58 pounds an hour
        f.ENGN_FF_kgs[1] = 58.0f / (con.kgstolbs * 3600.0f) + 1e-6f;
        f.flap_rat = f.flap_rqst = 0.0f;
    };
    fuel_state();
    for (int k = 0; k < 3; k++) recorded_frame();
    fuel_state();
    std::vector<std::string> calls = recorded_frame();
    // the engine page: both engines' ECAM gauges draw
    const int gauge = slot_of(203, 1);
    ASSERT_GE(gauge, 0);
    EXPECT_FALSE(quads_of(calls, PAN_layer_tex(2, gauge)).empty()) << "the second fuel-flow gauge on page 0";
    const screen_struct eng = read_screen();
    PICT_save("kestrel_t360g_ecam_eng", eng.w, eng.h, eng.rgb);

    // a click on the FUEL button, in a frame of three renders
    const std::vector<glr_quad> button = quads_of(calls, PAN_layer_tex(1, fuel_button));
    ASSERT_FALSE(button.empty());
    const glr_quad& b = button.back();
    TIN_click_at(b.x + b.w / 2, b.y + b.h / 2 - 3);
    EXPECT_EQ(nav.mode_ecam, 1) << "one click, one page";
    fuel_state();
    calls = recorded_frame();
    EXPECT_EQ(nav.mode_ecam, 1);
    const screen_struct s = read_screen();
    PICT_save("kestrel_t360g_ecam_fuel", s.w, s.h, s.rgb);
    EXPECT_TRUE(quads_of(calls, PAN_layer_tex(2, gauge)).empty()) << "the gauges belong to page 0";

    // the page's glyphs of the last render, each read from the screen
    const int font = PAN_layer_tex(4, display);
    int art_w = 0;
    std::vector<unsigned char> art;
    {
        art_w = (int)ren.tex_dx_tot[font];
        art.resize((size_t)art_w * (int)ren.tex_dy_tot[font] * 4);
        OGL_bind(font, 0);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, art.data());
    }
    std::vector<glyph_struct> g = glyphs(calls, font);
    ASSERT_EQ(g.size() % 3, 0u) << "three renders alike";
    g.erase(g.begin(), g.end() - (long)(g.size() / 3));
    std::vector<int> digits;
    for (int c = 1; c <= 10; c++) digits.push_back(c);
    digits.push_back(47);   // the point
    // the lines: labels first, then the numbers, each number on its label's row
    struct line_struct {
        std::string text;
        float x0, x1, y;
    };
    std::vector<line_struct> lines;
    for (const glyph_struct& gl : g) {
        if (lines.empty() || std::fabs(gl.q.x - lines.back().x1) > 0.5f || gl.q.y != lines.back().y)
            lines.push_back({"", gl.q.x, gl.q.x, gl.q.y});
        lines.back().text += CELLS[std::clamp(gl.cell, 0, 52)];
        lines.back().x1 = gl.q.x + gl.q.w;
    }
    const auto line_of = [&](const std::string& label) -> const line_struct* {
        for (const line_struct& l : lines)
            if (l.text.rfind(label, 0) == 0) return &l;
        return nullptr;
    };
    struct number_case {
        const char* label;
        std::string want;
    };
    const number_case numbers[] = {{"FUEL 1:", "001234"}, {"FUEL 2:", "000567"}, {"FUEL TOT:", "001802"},
                                   {"FF  1:", "000061"},  {"FF  2:", "000058"}};
    for (const number_case& n : numbers) {
        const line_struct* label = line_of(n.label);
        ASSERT_NE(label, nullptr) << n.label;
        const line_struct* number = nullptr;
        for (const line_struct& l : lines)
            if (l.y == label->y && &l != label) number = &l;
        ASSERT_NE(number, nullptr) << n.label;
        EXPECT_EQ(number->text, n.want) << n.label << " in the record";
        // each number's glyphs as the screen shows them
        std::string seen;
        for (const glyph_struct& gl : g)
            if (gl.q.y == number->y && gl.q.x >= number->x0 - 0.5f && gl.q.x < number->x1 - 0.5f)
                seen += CELLS[screen_cell(s, gl.q, art, art_w, gl.band, digits)];
        seen.erase(0, seen.size() - std::min(seen.size(), n.want.size()));   // the last pass's, on the screen
        EXPECT_EQ(seen, n.want) << n.label << " on the screen";
        // inside the label's run of blanks, clear of its name and its unit
        const size_t name_end = label->text.find_last_not_of(' ', label->text.find_first_of(' ', label->text.find(':')));
        const size_t unit = label->text.find_last_of(' ') + 1;
        EXPECT_GT(number->x0, label->x0 + 6.0f * (float)(name_end + 1)) << n.label;
        EXPECT_LE(number->x1, label->x0 + 6.0f * (float)unit) << n.label;
    }

    // the flight-control page: the flap bars at the second detent, against the flaps up
    const std::vector<glr_quad> fcon = quads_of(calls, PAN_layer_tex(1, fcon_button));
    ASSERT_FALSE(fcon.empty());
    const glr_quad& c = fcon.back();
    TIN_click_at(c.x + c.w / 2, c.y + c.h / 2 - 3);
    ASSERT_EQ(nav.mode_ecam, 2);
    fuel_state();
    recorded_frame();
    const screen_struct up = read_screen();
    const int detents = std::max(veh[0].flap_detents, 1);
    f.flap_rat = f.flap_rqst = std::min(2.0f / (float)detents, 1.0f);
    recorded_frame();
    const screen_struct down = read_screen();
    PICT_save("kestrel_t360g_ecam_fcon", down.w, down.h, down.rgb);
    // the page's origin: 15 above the slot's, which the FCON button of its strip gives
    const std::vector<glr_quad> strip = quads_of(calls, PAN_layer_tex(2, display));
    ASSERT_GE(strip.size(), 5u);
    const glr_quad& k2 = strip[strip.size() - 3];
    const float ox = k2.x + k2.w / 2 + 2.0f, oy = k2.y + k2.h / 2 + 72.0f + 15.0f;
    int green = 0, moved = 0;
    for (int y = 29; y < 34; y++)
        for (int x = -50; x < -6; x++) {
            const unsigned char* p = down.at(px(ox + (float)x + 0.5f), py(oy + (float)y + 0.5f));
            const unsigned char* q = up.at(px(ox + (float)x + 0.5f), py(oy + (float)y + 0.5f));
            green += p[1] > 150 && p[0] < 120 && p[2] < 120;
            moved += std::abs(p[1] - q[1]) > 60;
        }
    EXPECT_GT(green, 44 * 5 / 2) << "green bars in the left flap box";
    EXPECT_GT(moved, 44 * 5 / 2) << "where there were none with the flaps up";

    // in flight, the right flap fails: the display jumps to the failure page, the line in
    // the abnormal band
    f.flap_rat = f.flap_rqst = 0.0f;
    f.fail_stat[27] = 5;   // on the failure key
    rel.fail_key_hit = 1;
    mnw.paused = 0;
    // The failure checks run on the frame loop's once-a-second pulse, which frames through
    // the update alone never raise: it stood as the last loop frame left it, up after the
    // aircraft's slow load in most runs but not in all.
    mnw.puff1 = 1;
    for (int k = 0; k < 400 && f.fail_stat[27] != 6; k++) recorded_frame();
    ASSERT_EQ(f.fail_stat[27], 6);
    EXPECT_EQ(nav.mode_ecam, 4);
    mnw.paused = 1;
    calls = recorded_frame();
    const screen_struct failed = read_screen();
    PICT_save("kestrel_t360g_ecam_fail", failed.w, failed.h, failed.rgb);
    std::string rflap;
    int band = -1;
    for (const glyph_struct& gl : glyphs(calls, font)) {
        rflap += CELLS[std::clamp(gl.cell, 0, 52)];
        if (rflap.size() >= 6 && rflap.compare(rflap.size() - 6, 6, "R FLAP") == 0) band = gl.band;
    }
    EXPECT_EQ(band, 2) << "R FLAP in the abnormal band";

    // a rotorcraft display on the panel, its gear up at 60 kt: the warning is spoken once
    // on each two-second pulse however many renders a frame draws, the caution held
    const int rotor_display = slot_of(-1);
    ASSERT_GE(rotor_display, 0);
    veh[0].ins_type[rotor_display] = 195;
    veh[0].ins_x[rotor_display] = 600.0f;
    veh[0].ins_y[rotor_display] = 600.0f;
    veh[0].ins_size[rotor_display] = 1.0f;
    f.v_ind_kts = 60.0f;
    f.gear_handle = 0;
    f.POINT_tac_rad[1] = 0.0f;
    f.POINT_pitch_deg_use[1] = 0.0f;
    f.cyclic_elev_blad_alph[1] = f.cyclic_ailn_blad_alph[1] = 0.0f;
    static std::vector<std::string> heard;
    heard.clear();
    SPEECH_set_recorder([](const char* text, int show) { heard.push_back(std::string(text) + (show ? "+" : "")); });
    for (int k = 0; k < 3; k++) MACIBM_event_proc();   // the clock catches up with the frames above
    heard.clear();
    int pulses = 0;
    const float start = mnw.REAL_time;
    for (int k = 0; k < 5000 && mnw.REAL_time < start + 5.5f; k++) {
        MACIBM_event_proc();   // whole frames of the main loop: the pulses come by the clock
        pulses += mnw.puff05 != 0;
        EXPECT_GT(set.master_caution_timeout, mnw.totl_time) << "the caution held while the warning lasts";
    }
    SPEECH_set_recorder(nullptr);
    printf("%d pulses in %.2f s\n", pulses, mnw.REAL_time - start);
    EXPECT_GE(pulses, 2);
    EXPECT_EQ(heard, std::vector<std::string>((size_t)pulses, "Gear Up")) << "voice only, once a pulse";
    veh[0].ins_type[rotor_display] = -1;
    mnw.paused = 0;
}
