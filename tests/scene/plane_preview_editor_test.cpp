// The aircraft editor's preview around a recording aircraft drawing: its three options
// in the settings block choose the wire frame, the dimmed light with the lit textures
// and the animation of controls, gear and propellers, which stay on its own aircraft.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "scene/scene_layers.h"
#include "shell/HL_TYPES.h"
#include "shell/constants.h"
#include "tests/graphics2d/g2d_fixture.h"

namespace {
// Each entry is a snapshot taken while the drawing call runs, so a test sees the values the
// drawing saw, whatever is put back afterwards.
struct drawn_struct { int ren_type; float ambient; float lite_on; float gear, roll, yaw, pitch, flap, sbrk, sweep; };
std::vector<drawn_struct> drawn;
}  // namespace

// Defined outside the anonymous namespace so that the preview's call links to this recorder. A
// failed ASSERT_EQ only returns from here, leaving nothing recorded, and the caller's size check
// then fails too.
void plot_plane_3D(int p, int ren_type)
{
    ASSERT_EQ(p, 0);
    float amb[4];
    glGetLightfv(GL_LIGHT0, GL_AMBIENT, amb);
    const flt_struct& f = flt[0];
    drawn.push_back({ren_type, amb[0], ren.lite_rat_on, veh[0].gear_deploy[67], f.FC_roll, f.FC_hdng, f.FC_ptch,
                     f.flap_rat, f.sbrk_rqst, f.swdi_rat});
}

namespace {

// the editor's preview options in its settings record
void options(int move_cons, int draw_wire, int lite_tex)
{
    set.move_cons = move_cons;
    set.draw_wire = draw_wire;
    set.lite_tex = lite_tex;
}

class EditorPreview : public Drawn {
protected:
    void SetUp() override
    {
        Drawn::SetUp();
        // The defaults come first, so that the fixture's own time, zoom and options below
        // overwrite them.
        CON_set_defaults();
        drawn.clear();
        veh[0] = veh_struct{};
        flt[0] = flt_struct{};
        veh[0].size_x = veh[0].size_z = 5.0f;
        veh[0].gear_retract = 1;
        veh[0].part_eq[67] = 1;
        veh[0].num_engines = veh[0].num_thrustpoints = 1;
        veh[0].prop_dir[0] = 1.0f;
        // With a 0.1 s step, a propeller turning 90 degrees a second moves 9 degrees per drawing.
        mnw.prd_UI = 0.1f;
        mnw.REAL_time = 2.0f;
        ren.zoom_act = 1.0f;
        options(0, 0, 0);
    }
};

TEST_F(EditorPreview, OptionsChooseTheDrawingAndTheLight)
{
    // Wire frame selects render type 3. The lit textures dim the ambient light to 0.12 only
    // without it, so the last row, with both on, keeps 0.3 and no lit paint.
    struct { int wire, lit, ren_type; float ambient, lite_on; } cases[] = {
        {0, 0, 1, 0.3f, 0.0f}, {1, 0, 3, 0.3f, 0.0f}, {0, 1, 1, 0.12f, 1.0f}, {1, 1, 3, 0.3f, 0.0f},
    };
    for (const auto& c : cases) {
        drawn.clear();
        options(0, c.wire, c.lit);
        plot_plane_2D(100, 100, 300, 300);
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_EQ(drawn[0].ren_type, c.ren_type) << c.wire << c.lit;
        EXPECT_NEAR(drawn[0].ambient, c.ambient, 1e-5f) << c.wire << c.lit;
        EXPECT_EQ(drawn[0].lite_on, c.lite_on) << c.wire << c.lit;
    }
    EXPECT_EQ(flt[0].lan_lite + flt[0].tax_lite + flt[0].nav_lite + flt[0].bea_lite, 4) << "its lights on";
}

TEST_F(EditorPreview, AnimationMovesItsOwnAircraft)
{
    options(1, 0, 0);
    // The same clock value as in SetUp, so each expected sine is fixed: roll is sin(2.4), about
    // 0.675, and flap is 0.5 + 0.5 sin(1.2), about 0.966.
    const float t = 2.0f;
    plot_plane_2D(100, 100, 300, 300);
    ASSERT_EQ(drawn.size(), 1u);
    const drawn_struct& d = drawn[0];
    EXPECT_NEAR(d.roll, sinf(1.2f * t), 1e-5f);
    EXPECT_NEAR(d.yaw, sinf(t), 1e-5f);
    EXPECT_NEAR(d.pitch, sinf(0.8f * t), 1e-5f);
    EXPECT_NEAR(d.flap, 0.5f + 0.5f * sinf(0.6f * t), 1e-5f);
    EXPECT_NEAR(d.sbrk, 0.5f + 0.5f * sinf(0.4f * t), 1e-5f);
    EXPECT_NEAR(d.sweep, 0.5f + 0.5f * sinf(0.3f * t), 1e-5f);
    EXPECT_NEAR(d.gear, 0.5f + 0.5f * sinf(t), 1e-5f);
    // From 0 the angle steps back 9 degrees and wraps to 351 rather than going negative.
    EXPECT_NEAR(flt[0].tire_rotation[0], 360.0f - 9.0f, 1e-3f) << "the propeller turned back 90 degrees a second";
    EXPECT_NEAR(veh[0].gear_deploy[67], d.gear, 1e-6f) << "kept: the editor animates its own aircraft";
    // at rest: controls centred and the gear down
    drawn.clear();
    // The clock still reads 2 s, so a sine left running would give a roll of about 0.675 instead
    // of 0.
    options(0, 0, 0);
    plot_plane_2D(100, 100, 300, 300);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].roll, 0.0f);
    EXPECT_EQ(drawn[0].flap, 0.0f);
    EXPECT_EQ(drawn[0].gear, 1.0f);
    // The angle stays where the first drawing left it: animation off stops the turning but does
    // not reset it.
    EXPECT_NEAR(flt[0].tire_rotation[0], 351.0f, 1e-3f) << "still";
}

}  // namespace
