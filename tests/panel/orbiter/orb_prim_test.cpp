// The orbiter's primary flight display in a drawing pass: the five tapes' arguments and
// origins, and the readouts read back as the digit cells they draw.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "panel/gauges/panel_pass.h"
#include "panel/gauges/panel_prims.h"
#include "panel/orbiter/orbiter.h"
#include "shell/HL_TYPES.h"
#include "shell/gl_state.h"
#include "shell/shared_records.h"
#include "tests/panel/gauges/panel_fixture.h"

// The tapes' calls, heard through a linker wrap with the origin they were drawn from;
// the tapes themselves are left undrawn, so every digit cell of the record is a readout's.
struct tape_call {
    std::vector<double> arg;
    float win_x, win_y;
};
static std::vector<tape_call> tape_calls;
void wrap_tape(float, float, float, float, float, int, float, int, int, float, int) __asm__("__wrap__Z15plot_clear_tapefffffifiifi");
void wrap_tape(float x_num, float x_tic, float y_ctr, float y_siz, float input, int dig, float sma, int big, int num,
               float ppu, int dir)
{
    tape_calls.push_back({{x_num, x_tic, y_ctr, y_siz, input, (double)dig, sma, (double)big, (double)num, ppu, (double)dir},
                          mnw.win_x, mnw.win_y});
}

namespace {

constexpr int SLOT = 3;
constexpr float X0 = 400.0f, Y0 = 300.0f;
constexpr int LEAD = NUM_lead_zero, DASH = NUM_dash, PERIOD = NUM_period;
enum { ALPH, KIAS, VERT, ALT, DEC };
const float centre_x[5] = {-100, -70, 70, 100, -100};
const float centre_y[5] = {70, 70, 70, 70, -70};

struct cell { int c, row; };
bool operator==(const cell& a, const cell& b) { return a.c == b.c && a.row == b.row; }
std::ostream& operator<<(std::ostream& o, const cell& c) { return o << "(" << c.c << " row " << c.row << ")"; }

class Prim : public Panel {
protected:
    void SetUp() override
    {
        Panel::SetUp();
        ins_index = SLOT;
        ins_type = 188;
        ins_size = 1.0f;
        mnw.win_x = X0;
        mnw.win_y = Y0;
        PAN_tex_size(PAN_layer_tex(3, SLOT), 318, 12, 512, 16);
        PAN_tex_size(PAN_layer_tex(4, SLOT), 64, 64, 64, 64);   // 16 cells of 4 px, rows of 12
        flt[0] = flt_struct{};
        flt[0].V_msc = 100.0f;
        tape_calls.clear();
    }
    void TearDown() override
    {
        mnw.win_x = mnw.win_y = 0.0f;
        Panel::TearDown();
    }
    // A drawing pass: the readout cells of each tape, left to right.
    static std::vector<std::vector<cell>> draw()
    {
        PAN_drawing_mode();
        o_tex[0] = -1;
        tape_calls.clear();
        GLR_start();
        update_orb_prim();
        const std::vector<std::string> calls = GLR_stop();
        pan_acting = 1;
        pan_mouse = 0;
        std::vector<std::vector<cell>> out(5);
        for (const glr_quad& q : GLR_quads(calls)) {
            if (std::fabs(q.w - 4.0f * ins_size) > 0.01f) continue;   // the labels' glyphs are 6 wide
            for (int k = 0; k < 5; k++) {
                const float x0 = X0 + centre_x[k] - 9.0f * ins_size, y0 = Y0 + centre_y[k];
                if (q.x >= x0 - 5 * ins_size && q.x < x0 + 17 * ins_size && std::fabs(q.y - (y0 + 56 * ins_size - 6)) < 1)
                    out[k].push_back({(int)std::lround(q.s / 32.0f), (int)std::lround(q.t / 96.0f)});
            }
        }
        return out;
    }
};

TEST_F(Prim, ReadoutCells)
{
    struct row { const char* what; int tape; void (*set)(); std::vector<cell> cells; };
    const row rows[] = {
        {"1234.7 kt", KIAS, [] { flt[0].v_ind_kts = 1234.7f; }, {{2, 2}, {3, 1}, {4, 0}}},
        {"7 kt", KIAS, [] { flt[0].v_ind_kts = 7.0f; }, {{LEAD, 2}, {LEAD, 1}, {7, 0}}},
        {"-600 ft/min", VERT, [] { flt[0].vvi_ind_fpm = -600.0f; }, {{DASH, 0}, {LEAD, 2}, {1, 1}, {0, 0}}},
        {"alpha 0.5", ALPH, [] { flt[0].alpha = 0.5f; }, {{LEAD, 2}, {LEAD, 1}, {PERIOD, 0}, {5, 0}}},
        {"alpha 8 at rest", ALPH, [] { flt[0].alpha = 8.0f; flt[0].V_msc = 0.0f; }, {{LEAD, 2}, {LEAD, 1}, {PERIOD, 0}, {LEAD, 0}}},
        {"alpha 8 at 0.5 m/s", ALPH, [] { flt[0].alpha = 8.0f; flt[0].V_msc = 0.5f; }, {{LEAD, 2}, {4, 1}, {PERIOD, 0}, {0, 0}}},
        {"-300 ft", ALT, [] { flt[0].h_ind_ft = -3000.0f; }, {{DASH, 0}, {LEAD, 2}, {LEAD, 1}, {3, 0}}},
        {"decel 1 g", DEC, [] { flt[0].g_axil = -1.0f; }, {{3, 2}, {2, 1}, {PERIOD, 0}, {1, 0}}},   // 32.1 ft/s^2
        {"NaN speed", KIAS, [] { flt[0].v_ind_kts = NAN; }, {{LEAD, 2}, {LEAD, 1}, {LEAD, 0}}},
    };
    for (const row& r : rows) {
        SetUp();
        r.set();
        const std::vector<std::vector<cell>> got = draw();
        // cells are drawn left to right, the dash one cell before the first
        EXPECT_EQ(got[r.tape], r.cells) << r.what;
    }
}

TEST_F(Prim, TapesTheirArgumentsAndOrigins)
{
    flt[0].alpha = 6.0f;
    flt[0].v_ind_kts = 250.0f;
    flt[0].vvi_ind_fpm = -1200.0f;
    flt[0].h_ind_ft = 18000.0f;
    flt[0].g_axil = -0.5f;
    draw();
    ASSERT_EQ(tape_calls.size(), 5u);
    const float decel = 0.5f * con.g * con.mtrstoft;
    const std::vector<double> want[5] = {
        {3, 8, 0, 50, 6.0, 2, 1.0, 5, 5, 5.0, 2},
        {-1, 8, 0, 50, 250.0, 3, 5.0, 10, 10, 2.0, 1},
        {-9, 8, 0, 50, -20.0, 5, 1.0, 10, 10, 5.0, 2},
        {-13, 8, 0, 50, 18.0, 6, 1.0, 2, 2, 10.0, 1},
        {-1, 8, 0, 50, decel, 3, 1.0, 5, 5, 5.0, 2},
    };
    for (int k = 0; k < 5; k++) {
        ASSERT_EQ(tape_calls[k].arg.size(), want[k].size());
        for (size_t a = 0; a < want[k].size(); a++) EXPECT_NEAR(tape_calls[k].arg[a], want[k][a], 1e-3) << k << " " << a;
        EXPECT_EQ(tape_calls[k].win_x, X0 + centre_x[k]) << k;
        EXPECT_EQ(tape_calls[k].win_y, Y0 + centre_y[k]) << k;
    }
    EXPECT_EQ(mnw.win_x, X0);
    EXPECT_EQ(mnw.win_y, Y0);
    // the origins keep their pixels at another slot size
    ins_size = 2.0f;
    draw();
    ASSERT_EQ(tape_calls.size(), 5u);
    EXPECT_EQ(tape_calls[2].win_x, X0 + 70.0f);
    EXPECT_EQ(mnw.win_x, X0);
}

TEST_F(Prim, NothingInTheActingPass)
{
    pan_acting = 1;
    GLR_start();
    update_orb_prim();
    EXPECT_TRUE(GLR_stop().empty());
    EXPECT_TRUE(tape_calls.empty());
}

}  // namespace
