// The legacy attitude indicators and flight director read back from the GL record, the
// model-view matrix followed so every quad lands where the screen shows it: layers and
// their turn, the director's wedge, bars and symbol and their filters, the gyro flag,
// the deviation cross, the pitch-reference knob, the clip and what blanks.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "flightmodel/flt_struct.h"
#include "io/net_struct.h"
#include "panel/gauges/panel_pass.h"
#include "panel/legacy/legacy.h"
#include "panel/legacy/sheet_parts.h"
#include "shell/HL_TYPES.h"
#include "shell/gl_state.h"
#include "tests/panel/gauges/panel_fixture.h"
#include "tests/panel/legacy/legacy_slot.h"

namespace {

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float X0 = 400, Y0 = 300;   // the slot

struct seen_quad {
    int tex;
    float s, t;           // first corner's texel, sheet pixels
    float x[4], y[4];     // corners on the screen
    float cx() const { return (x[0] + x[1] + x[2] + x[3]) / 4; }
    float cy() const { return (y[0] + y[1] + y[2] + y[3]) / 4; }
    float turn() const   // clockwise, from the first corner to the fourth
    {
        return -(float)(std::atan2(y[3] - y[0], x[3] - x[0]) * 180.0 / M_PI);
    }
};
struct seen_line {
    float x1, y1, x2, y2;
};
struct frame_seen {
    std::vector<seen_quad> quads;
    std::vector<seen_line> lines;
    std::vector<std::string> scissors;
    int depth = 0, least = 0;   // the matrix depth at the end, and its lowest on the way
    const seen_quad* at(float s, float t) const
    {
        for (const seen_quad& q : quads)
            if (std::fabs(q.s - s) < 0.05f && std::fabs(q.t - t) < 0.05f) return &q;
        return nullptr;
    }
};

// The record replayed on a 2-D matrix stack (translate and turn about z are all the
// drawing uses).
frame_seen replay(const std::vector<std::string>& calls)
{
    struct m2 {
        float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;   // x' = a x + c y + tx
    };
    std::vector<m2> stack(1);
    frame_seen f;
    int tex = -1, k = 0, mode = 0;
    float s = 0, t = 0, s0 = 0, t0 = 0;
    seen_quad q{};
    std::vector<float> lx, ly;
    for (const std::string& c : calls) {
        float u, v, w, z;
        unsigned b;
        m2& m = stack.back();
        if (c == "push") stack.push_back(m), f.depth++;
        else if (c == "pop") {
            if (stack.size() > 1) stack.pop_back();
            f.depth--;
            f.least = std::min(f.least, f.depth);
        } else if (sscanf(c.c_str(), "translate %f %f %f", &u, &v, &w) == 3) {
            m.tx += m.a * u + m.c * v, m.ty += m.b * u + m.d * v;
        } else if (sscanf(c.c_str(), "rotate %f %f %f %f", &u, &v, &w, &z) == 4) {
            const float r = u * (float)(M_PI / 180.0), cs = std::cos(r), sn = std::sin(r) * (z < 0 ? -1 : 1);
            const m2 o = m;
            m.a = o.a * cs + o.c * sn, m.b = o.b * cs + o.d * sn;
            m.c = -o.a * sn + o.c * cs, m.d = -o.b * sn + o.d * cs;
        } else if (sscanf(c.c_str(), "bind %u", &b) == 1) tex = (int)b;
        else if (c.rfind("scissor ", 0) == 0) f.scissors.push_back(c.substr(8));
        else if (sscanf(c.c_str(), "begin %x", &b) == 1) mode = (int)b, k = 0, lx.clear(), ly.clear();
        else if (sscanf(c.c_str(), "st %f %f", &u, &v) == 2) s = u * OLD_SHEET_PIX, t = v * OLD_SHEET_PIX;
        else if (sscanf(c.c_str(), "v2 %f %f", &u, &v) == 2) {
            const float X = m.a * u + m.c * v + m.tx, Y = m.b * u + m.d * v + m.ty;
            if (mode == 1) {   // lines
                lx.push_back(X), ly.push_back(Y);
                if (lx.size() == 2) f.lines.push_back({lx[0], ly[0], lx[1], ly[1]}), lx.clear(), ly.clear();
                continue;
            }
            if (k == 0) s0 = s, t0 = t;
            q.x[k] = X, q.y[k] = Y;
            if (++k == 4) {
                q.tex = tex, q.s = s0, q.t = t0;
                f.quads.push_back(q);
                k = 0;
            }
        }
    }
    return f;
}

class Horizon : public Panel {
protected:
    void SetUp() override
    {
        Panel::SetUp();
        LEGACY_slot_at(4, 90, X0, Y0);
        LEGACY_powered();
        for (int e = 0; e < 8; e++) set.inverter[e] = 1;
        for (int g = 0; g < 2; g++) flt[0].the_ind[g] = flt[0].phi_ind[g] = 0, flt[0].gyro_force[g] = 1;
        veh[0].has_SC_fd = 1;
        veh[0].has_DC_fd = 1;
        veh[0].num_engines = 2;
        nav.mode_fdir = 1;
        nav.mode_hdng = nav.mode_alt_ = 0;
        nav.fd_roll = nav.fd_ptch = 0;
        nav.ah_adjust = 0;
        net.getting_FD = 0;
        mnw.prd_FM = 0.05f;
        settle(90, 300);   // the shared filters start centred
    }
    void TearDown() override
    {
        LEGACY_slot_done();
        Panel::TearDown();
    }
    // one slot's call at its origin, the origin restored after, as the loop does
    static void slot(int type, float x = X0, float y = Y0)
    {
        ins_type = type;
        mnw.win_x = x, mnw.win_y = y;
        OLD_update_arthoriz();
        mnw.win_x = x, mnw.win_y = y;
    }
    // frames of an acting pass over the slots and `renders` drawing passes
    static void frames(int n, const std::vector<int>& types, int renders = 1)
    {
        for (int i = 0; i < n; i++) {
            pan_frame++;
            pan_acting = 1;
            pan_dt = mnw.prd_FM;
            for (size_t j = 0; j < types.size(); j++) slot(types[j], X0, Y0 - 200.0f * (float)j);
            PAN_drawing_mode();
            pan_dt = 0;
            for (int r = 0; r < renders; r++)
                for (size_t j = 0; j < types.size(); j++) slot(types[j], X0, Y0 - 200.0f * (float)j);
            pan_acting = 1;
        }
    }
    static void settle(int type, int n) { frames(n, {type}, 0); }
    // one drawing pass of the slot
    static frame_seen drawn(int type)
    {
        PAN_drawing_mode();
        pan_dt = 0;
        o_tex[0] = -1;
        GLR_start();
        slot(type);
        const frame_seen f = replay(GLR_stop());
        pan_acting = 1;
        return f;
    }
    // a click or hold at (dx, dy) from the slot in one acting pass
    static void press(int type, float dx, float dy, bool held = false)
    {
        pan_frame++;
        pan_acting = 1;
        pan_mouse = 1;
        pan_dt = mnw.prd_FM;
        mnw.mx = X0 + dx, mnw.my = Y0 + dy;
        mnw.mouse_clicked = !held;
        mnw.delay_dragging = held;
        slot(type);
        mnw.mx = mnw.my = -10000.0f;
        mnw.mouse_clicked = mnw.delay_dragging = 0;
        pan_mouse = 0;
    }
};

// The sprites' first corners on the linear sheet.
struct rows {
    float wedge_t, ref_s, ref_t;
};
constexpr rows MECH{212, 80, 200}, GLASS{181, 80, 169};
const float BAR_S = OLD_needles[48].s1;

}  // namespace

TEST_F(Horizon, TheKnobRaisesTheSymbolAPixelAClickToItsStop)
{
    // on screen the box lies 38-58 across and -58 to -38 up from the slot
    struct box_case {
        float dx, dy;
        float change;
    };
    const box_case cases[] = {{57, -39, 1}, {39, -57, -1}, {37, -39, 0}, {59, -39, 0}, {57, -37, 0}, {57, -59, 0},
                              {48, -48, 0}};
    for (const box_case& k : cases) {
        nav.ah_adjust = 0;
        press(90, k.dx, k.dy);
        EXPECT_FLOAT_EQ(nav.ah_adjust, k.change) << k.dx << ", " << k.dy;
    }
    nav.ah_adjust = 0;
    for (int i = 0; i < 6; i++) press(448, 57, -39);
    EXPECT_FLOAT_EQ(nav.ah_adjust, 5.0f);
    const float rest = drawn(448).at(MECH.ref_s, MECH.ref_t)->cy();
    nav.ah_adjust = 0;
    EXPECT_NEAR(rest - drawn(448).at(MECH.ref_s, MECH.ref_t)->cy(), 5.0f, 1e-3) << "the symbol rises";
    // held: ten a second; glass kinds have no knob; the stop holds a value from outside
    nav.ah_adjust = 0;
    press(460, 57, -39, true);
    EXPECT_NEAR(nav.ah_adjust, 0.5f, 1e-5);
    nav.ah_adjust = 0;
    press(91, 57, -39);
    EXPECT_FLOAT_EQ(nav.ah_adjust, 0.0f);
    nav.ah_adjust = 9;
    press(90, 0, 0);
    EXPECT_FLOAT_EQ(nav.ah_adjust, 5.0f);
    nav.ah_adjust = 0;
}

TEST_F(Horizon, TheDirectorSwitchedOffParksTheWedgeAndCentresTheBars)
{
    nav.mode_fdir = 0;
    nav.fd_roll = 20, nav.fd_ptch = 10;
    auto bars = [](const frame_seen& f) {
        std::vector<const seen_quad*> out;
        for (const seen_quad& q : f.quads)
            if (std::fabs(q.s - BAR_S) < 0.05f && std::fabs(q.t - OLD_needles[48].t1) < 0.05f) out.push_back(&q);
        return out;
    };
    veh[0].has_DC_fd = 0;
    for (float size : {1.0f, 2.0f}) {
        ins_size = size;
        settle(90, 200);
        const frame_seen f = drawn(90);
        const seen_quad* w = f.at(80, MECH.wedge_t);
        ASSERT_NE(w, nullptr);
        // about its centre row the wedge reaches 10 px below and 1 above (x size)
        EXPECT_NEAR(w->cy() - (Y0 + 2 - 4.5f * size), 44 * size * 0.9f, 0.05f) << size;
        const seen_quad* r = f.at(MECH.ref_s, MECH.ref_t);
        ASSERT_NE(r, nullptr);
        EXPECT_NEAR(r->cy(), Y0 + 2 - 4.5f * size, 1e-3) << "the symbol stays";
        EXPECT_TRUE(bars(f).empty());
    }
    ins_size = 1.0f;
    veh[0].has_SC_fd = 0, veh[0].has_DC_fd = 1;
    settle(90, 200);
    frame_seen f = drawn(90);
    ASSERT_EQ(bars(f).size(), 2u);
    EXPECT_NEAR(bars(f)[0]->cx(), X0 - 2, 0.05f);
    EXPECT_NEAR(bars(f)[1]->cy(), Y0 + 2, 0.05f);
    EXPECT_NE(f.at(0, 193), nullptr) << "the double-cue symbol";
    // the network's commands move the bars with the director off
    net.getting_FD = 1;
    settle(90, 200);
    f = drawn(90);
    ASSERT_EQ(bars(f).size(), 2u);
    EXPECT_NEAR(bars(f)[0]->cx(), X0 - 2 + 20, 0.05f);
    EXPECT_NEAR(bars(f)[1]->cy(), Y0 + 2 + 10, 0.05f);
    // and the wedge turns with them, still parked the 44 above
    veh[0].has_SC_fd = 1, veh[0].has_DC_fd = 0;
    settle(90, 200);
    f = drawn(90);
    const seen_quad* w = f.at(80, MECH.wedge_t);
    ASSERT_NE(w, nullptr);
    EXPECT_NEAR(w->turn(), 20.0f, 0.05f);
    const float a = 20 * (float)(M_PI / 180.0);
    EXPECT_NEAR(w->cy() - (Y0 + 2 - 4.5f * std::cos(a)), (44 + 10) * 0.9f, 0.05f);
}

TEST_F(Horizon, CommandsAreHeldAndFilteredOnceAFrame)
{
    nav.fd_roll = 60, nav.fd_ptch = 30;
    settle(166, 200);
    frame_seen f = drawn(166);
    const seen_quad* w = f.at(80, GLASS.wedge_t);
    ASSERT_NE(w, nullptr);
    EXPECT_NEAR(w->turn(), 45.0f, 0.05f) << "clockwise, held at 45";
    // un-turned, its centre is 20 x pitch_k up
    nav.fd_roll = 0;
    flt[0].phi_ind[1] = 0;
    settle(166, 200);
    f = drawn(166);
    // about its centre row the glass wedge reaches 9 px below and 1 above
    EXPECT_NEAR(f.at(80, GLASS.wedge_t)->cy() - (Y0 - 4), 20 * 1.6f, 0.05f);
    // the 0.5 s lag: 63 % after half a second at 20 fps (one step a frame)
    nav.fd_ptch = 0;
    settle(166, 200);
    nav.fd_roll = 40;
    settle(166, 10);
    EXPECT_NEAR(drawn(166).at(80, GLASS.wedge_t)->turn(), 40 * (1 - std::pow(0.9f, 10.0f)), 0.05f);
    // a lost attitude commands from level
    flt[0].phi_ind[1] = NaN;
    settle(166, 200);
    EXPECT_NEAR(drawn(166).at(80, GLASS.wedge_t)->turn(), 40.0f, 0.05f);
}

TEST_F(Horizon, TwoDirectorsAndThreeRendersStepTheFilterOnceAFrame)
{
    nav.fd_roll = 30;
    frames(20, {90});
    const float one = drawn(90).at(80, MECH.wedge_t)->turn();
    nav.fd_roll = 0;
    settle(90, 300);
    nav.fd_roll = 30;
    frames(20, {90, 166}, 3);
    EXPECT_NEAR(drawn(90).at(80, MECH.wedge_t)->turn(), one, 1e-5);
    EXPECT_NEAR(one, 30 * (1 - std::pow(0.9f, 20.0f)), 0.01f);
}

TEST_F(Horizon, TheGyroFlagDropsWithoutAnInverter)
{
    settle(460, 300);
    auto flag = [&] {
        const frame_seen f = drawn(460);
        for (const seen_quad& q : f.quads)
            if (std::fabs(q.s - OLD_needles[60].s1) < 0.05f && std::fabs(q.t - OLD_needles[60].t1) < 0.05f)
                return q.turn();
        return NaN;
    };
    EXPECT_NEAR(flag(), -45.0f, 0.01f);
    for (int e = 0; e < 8; e++) set.inverter[e] = 0;
    settle(460, 20);   // one second
    EXPECT_NEAR((flag() + 45) / 65, 0.632f, 0.02f);
    // an inverter on but failed counts for none; on and working lifts it
    set.inverter[1] = 1;
    flt[0].fail_stat[123] = FLT_FAILED;
    settle(460, 300);
    EXPECT_NEAR(flag(), 20.0f, 0.01f);
    flt[0].fail_stat[123] = 0;
    settle(460, 300);
    EXPECT_NEAR(flag(), -45.0f, 0.01f);
    // without engines there is no inverter to count
    veh[0].num_engines = 0;
    settle(460, 300);
    EXPECT_NEAR(flag(), 20.0f, 0.01f);
    veh[0].num_engines = 2;
    flt[0].gyro_force[1] = 0.2f;
    settle(460, 300);
    EXPECT_NEAR(flag(), 20.0f, 0.01f);
    // its clip: the cover inset by 5 pixels, about the moved origin
    const frame_seen f = drawn(460);
    ASSERT_FALSE(f.scissors.empty());
    EXPECT_EQ(f.scissors[0], "319 226 158 152");
}

TEST_F(Horizon, TheDeviationCrossReadsTheHsiSource)
{
    for (int r = 0; r < 6; r++) nav.hdef_dot[r] = 0.5f * (float)(r + 1), nav.vdef_dot[r] = -0.25f * (float)(r + 1);
    struct cross_case {
        int sel, receiver;
    };
    for (const cross_case& k : {cross_case{1, 1}, {2, 4}, {0, 0}, {7, 0}}) {
        nav.HSIsel = k.sel;
        const frame_seen f = drawn(484);
        ASSERT_EQ(f.lines.size(), 2u) << k.sel;
        // lines run through the pixel centres
        EXPECT_NEAR(f.lines[0].x1 - X0 - 0.5f, 10.2f * nav.hdef_dot[k.receiver], 1e-3) << k.sel;
        EXPECT_NEAR(f.lines[1].y1 - Y0 - 0.5f, -10.2f * nav.vdef_dot[k.receiver], 1e-3) << k.sel;
        EXPECT_NEAR(f.lines[0].y2 - f.lines[0].y1, 70.0f, 1e-3);
        EXPECT_EQ(f.at(80, GLASS.wedge_t), nullptr) << "no director";
        EXPECT_EQ(f.at(GLASS.ref_s, GLASS.ref_t), nullptr) << "no symbol";
    }
}

TEST_F(Horizon, EachKindDrawsItsLayersAndBalancesTheMatrix)
{
    flt[0].phi_ind[0] = flt[0].phi_ind[1] = 30;
    flt[0].the_ind[0] = flt[0].the_ind[1] = 5;
    struct kind_case {
        int type;
        bool glass;
        float pitch_s, pitch_t, bank_s;
    };
    const kind_case cases[] = {{90, false, 352, 448, 0},    {448, false, 352, 448, 0}, {460, false, 352, 448, 0},
                               {91, true, 384, 320, 128},   {92, true, 384, 320, 128}, {93, true, 384, 320, 128},
                               {166, true, 384, 320, 128},  {484, true, 384, 320, 128}, {188, true, 384, 320, 128},
                               {300, false, 352, 448, 0}};
    for (const kind_case& k : cases) {
        const frame_seen f = drawn(k.type);
        EXPECT_EQ(f.depth, 0) << k.type;
        EXPECT_GE(f.least, 0) << k.type << ": the director pops only what was pushed for it";
        ASSERT_GE(f.quads.size(), 3u) << k.type;
        // the pitch layer turned with the bank, its texels raised by the pitch
        const seen_quad& p = f.quads[0];
        EXPECT_NEAR(p.s, k.pitch_s, 0.05f) << k.type;
        EXPECT_NEAR(p.t, k.pitch_t + 5 * (k.glass ? 1.6f : 0.9f), 0.05f) << k.type;
        const float ox = k.glass ? X0 : X0 - 2, oy = k.glass ? Y0 : Y0 + 2;
        // the first corner (lower left of the layer) turned 30 degrees counter-clockwise
        const float u = k.glass ? -64 : 32, v = k.glass ? -64 : 64, a = 30 * (float)(M_PI / 180.0);
        EXPECT_NEAR(p.x[0], ox + u * std::cos(a) - v * std::sin(a), 1e-2) << k.type;
        EXPECT_NEAR(p.y[0], oy + u * std::sin(a) + v * std::cos(a), 1e-2) << k.type;
        EXPECT_EQ(mnw.win_x, X0) << "the caller restores the origin";
        if (k.glass) {
            // clipped to its square at the slot
            ASSERT_FALSE(f.scissors.empty()) << k.type;
            EXPECT_EQ(f.scissors[0], "336 236 128 128") << k.type;
            const seen_quad* cover = f.at(406 - 64, 449 - 64);
            ASSERT_NE(cover, nullptr) << k.type;
            EXPECT_NEAR(cover->x[0], X0 - 64, 1e-3);
        } else {
            const seen_quad* cover = f.at(254 - 84, 430 - 81);
            ASSERT_NE(cover, nullptr) << k.type;
            EXPECT_NEAR(cover->x[0], X0 - 2 - 84, 1e-3) << "the mechanical origin moves left 2 and up 2";
            EXPECT_NEAR(cover->y[0], Y0 + 2 - 81, 1e-3);
            const seen_quad* shadow = f.at(0, 0.078125f * 512);
            ASSERT_NE(shadow, nullptr) << k.type;
            EXPECT_EQ(shadow->tex, OLD_BLEND_TEX);
            EXPECT_NEAR(shadow->y[0], Y0 + 2 - 54, 1e-3);
        }
        // the inclinometer ball of the glass horizons
        old_handle_struct h;
        const bool has_ball = OLD_handle(k.type, 0, &h);
        EXPECT_EQ(has_ball, k.type >= 91 && k.type <= 93) << k.type;
        if (has_ball) {
            const seen_quad* ball = f.at(h.s - h.ds, h.t - h.dt);
            ASSERT_NE(ball, nullptr) << k.type;
            EXPECT_NEAR(ball->cx(), X0, 1e-3) << "level: the ball centred";
        }
    }
    // both director kinds: wedge and bars, the symbol from the single-cue rows
    const frame_seen f = drawn(91);
    EXPECT_NE(f.at(80, GLASS.wedge_t), nullptr);
    EXPECT_NE(f.at(GLASS.ref_s, GLASS.ref_t), nullptr);
    int both = 0;
    for (const seen_quad& q : f.quads) both += std::fabs(q.s - BAR_S) < 0.05f;
    EXPECT_EQ(both, 2);
    veh[0].has_SC_fd = 0;
    const frame_seen bars_only = drawn(91);
    EXPECT_EQ(bars_only.at(80, GLASS.wedge_t), nullptr);
    EXPECT_NE(bars_only.at(0, 169), nullptr) << "the double-cue symbol";
    veh[0].has_DC_fd = 0;
    int bars = 0;
    for (const seen_quad& q : drawn(91).quads) bars += std::fabs(q.s - BAR_S) < 0.05f;
    EXPECT_EQ(bars, 0);
}

TEST_F(Horizon, GlassKindsBlankWithoutAvionicsPowerOrEfis)
{
    auto nothing = [&](const char* why) {
        for (int type : {91, 166, 484, 188}) {
            PAN_drawing_mode();
            GLR_start();
            slot(type);
            EXPECT_EQ(PAN_count(GLR_stop(), "v2"), 0) << type << " " << why;
            pan_acting = 1;
        }
        EXPECT_GT(drawn(90).quads.size(), 4u) << "the mechanical ones need none";
    };
    LEGACY_each_blackout(nothing);
}

TEST_F(Horizon, LostAttitudeDrawsLevel)
{
    flt[0].phi_ind[1] = NaN;
    flt[0].the_ind[1] = NaN;
    flt[0].slip_ind_deg = NaN;
    const frame_seen f = drawn(91);
    for (const seen_quad& q : f.quads)
        for (int k = 0; k < 4; k++) ASSERT_TRUE(std::isfinite(q.x[k]) && std::isfinite(q.y[k]));
    EXPECT_NEAR(f.quads[0].x[0], X0 - 64, 1e-3);
    EXPECT_NEAR(f.quads[0].t, 320, 0.05f);
}
