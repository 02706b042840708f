// The preview's frame around the aircraft drawing, with the drawing replaced by a
// recorder: the orthographic box by size, zoom and aspect, the viewport and clip on the
// rectangle, the light and fog, the aircraft's place in front of the eye, the gear shown
// down, and slot 0 given back bit for bit (the deflection update once lowered the flying
// aircraft's gear when the screen opened in flight).
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "scene/scene_layers.h"
#include "shell/HL_TYPES.h"
#include "shell/constants.h"
#include "tests/graphics2d/g2d_fixture.h"

namespace {
// State read from OpenGL and from slot 0 during the drawing call. It has to be copied there,
// because the clip and the aircraft's fields are put back before plot_plane_2D returns.
struct drawn_struct {
    int ren_type;
    double proj[16];
    GLint viewport[4], scissor[4];
    GLboolean clipped;
    float ambient[4], diffuse[4], light_pos[4], fog_start, fog_end;
    double x, y, z;
    float gear[6], tyre[6];
};
std::vector<drawn_struct> drawn;
}  // namespace

void plot_plane_3D(int p, int ren_type)
{
    ASSERT_EQ(p, 0);
    drawn_struct d{};
    d.ren_type = ren_type;
    glGetDoublev(GL_PROJECTION_MATRIX, d.proj);
    glGetIntegerv(GL_VIEWPORT, d.viewport);
    glGetIntegerv(GL_SCISSOR_BOX, d.scissor);
    d.clipped = glIsEnabled(GL_SCISSOR_TEST);
    glGetLightfv(GL_LIGHT0, GL_AMBIENT, d.ambient);
    glGetLightfv(GL_LIGHT0, GL_DIFFUSE, d.diffuse);
    glGetLightfv(GL_LIGHT0, GL_POSITION, d.light_pos);
    glGetFloatv(GL_FOG_START, &d.fog_start);
    glGetFloatv(GL_FOG_END, &d.fog_end);
    d.x = flt[0].dob_x, d.y = flt[0].dob_y, d.z = flt[0].dob_z;
    // Six consecutive gear slots starting at 67 are copied; the fixture equips only the first
    // three.
    for (int g = 0; g < 6; g++) d.gear[g] = veh[0].gear_deploy[67 + g], d.tyre[g] = flt[0].tire_vrt_def_veh[67 + g];
    drawn.push_back(d);
}

namespace {

class Preview : public Drawn {
protected:
    void SetUp() override
    {
        Drawn::SetUp();
        CON_set_defaults();
        drawn.clear();
        veh[0] = veh_struct{};
        flt[0] = flt_struct{};
        // Together with size_z this gives sqrt(36 + 64) = 10, a round radius that the expected box
        // sizes are built on.
        veh[0].size_x = 6.0f;
        veh[0].size_z = 8.0f;   // a plan radius of 10 m
        veh[0].gear_retract = 1;
        for (int g = 67; g <= 69; g++) {
            veh[0].part_eq[g] = 1;
            veh[0].gear_cyctim[g] = 5.0f;
            // A loaded tyre to begin with, so that a recorded 0 shows the preview cleared it
            // rather than found it so.
            flt[0].tire_vrt_def_veh[g] = 0.05f;
        }
        flt[0].gear_handle = 0;   // flying with the gear up
        flt[0].cos_psi = flt[0].cos_the = flt[0].cos_phi = 1.0f;
        // One 0.02 s frame of a 5 s gear cycle is a travel of 0.004, which is why the gear test
        // accepts a little under 1.
        mnw.prd_FM = 0.02f;
        mnw.xy_scale = 1.0f;
        mnw.x_off = 0.0f;
        ren.zoom_act = 1.0f;
    }
};

TEST_F(Preview, TheBoxSpansTheAircraftByZoomWithTheRectanglesAspect)
{
    // Worked through: 400 by 200 at zoom 1 gives a box 20 m across and 10 m up; 100 by 300 at zoom
    // 0.5 gives 40 m across and 120 m up.
    struct { float zoom, x1, y1, x2, y2; } cases[] = {
        {1.0f, 100, 100, 300, 300}, {2.0f, 100, 100, 300, 300}, {1.0f, 50, 200, 450, 400}, {0.5f, 10, 20, 110, 320},
    };
    for (const auto& c : cases) {
        drawn.clear();
        ren.zoom_act = c.zoom;
        plot_plane_2D(c.x1, c.y1, c.x2, c.y2);
        ASSERT_EQ(drawn.size(), 1u) << c.zoom;
        const drawn_struct& d = drawn[0];
        const double half = 10.0 / c.zoom, w = c.x2 - c.x1, h = c.y2 - c.y1;
        // An orthographic matrix holds 2 / width, 2 / height and -2 / depth on its diagonal, so
        // dividing back recovers the box's size in metres.
        EXPECT_NEAR(2.0 / d.proj[0], 2.0 * half, 1e-4) << "across: twice the plan radius over the zoom";
        EXPECT_NEAR(2.0 / d.proj[5], 2.0 * half * h / w, 1e-4) << "up: the rectangle's aspect";
        EXPECT_NEAR(-2.0 / d.proj[10], 8.0 * half, 1e-3) << "deep: four radii either way";
        EXPECT_EQ(d.viewport[0], (int)c.x1);
        EXPECT_EQ(d.viewport[1], (int)c.y1);
        EXPECT_EQ(d.viewport[2], (int)w);
        EXPECT_EQ(d.viewport[3], (int)h);
        EXPECT_TRUE(d.clipped);
        EXPECT_EQ(d.scissor[0], (int)c.x1);
        EXPECT_EQ(d.scissor[2], (int)w);
        EXPECT_EQ(d.scissor[3], (int)h);
        // At zoom 1 that is 20 m away, inside a box reaching 40 m either way, so the whole 10 m
        // radius stays clear of the near and far planes.
        EXPECT_NEAR(d.z, -2.0 * half, 1e-4) << "two zoomed radii in front of the eye";
        EXPECT_EQ(d.ren_type, 1);
    }
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST)) << "the clip ends with the drawing";
}

TEST_F(Preview, LightFogAndThePlaceHeldInTheBox)
{
    // Far outside the box on both axes and with opposite signs, so that the upper and the lower
    // limit are each exercised.
    flt[0].dob_x = 500.0;
    flt[0].dob_y = -500.0;
    plot_plane_2D(0, 0, 200, 100);
    ASSERT_EQ(drawn.size(), 1u);
    const drawn_struct& d = drawn[0];
    EXPECT_FLOAT_EQ(d.ambient[0], 0.3f);
    EXPECT_FLOAT_EQ(d.diffuse[1], 0.4f);
    EXPECT_FLOAT_EQ(d.ambient[3], 1.0f);
    // OpenGL returns the position in eye coordinates, where +z points toward the viewer; a fourth
    // component of 0 makes it a direction instead of a point.
    EXPECT_FLOAT_EQ(d.light_pos[2], 1.0f);
    EXPECT_FLOAT_EQ(d.light_pos[3], 0.0f) << "a directional light from the viewer's side";
    EXPECT_FLOAT_EQ(d.fog_start, 10.0f);
    EXPECT_FLOAT_EQ(d.fog_end, 100000.0f);
    // held to dob_z -+ size: -20 - 10 .. 10 + 20
    EXPECT_NEAR(d.x, 30.0, 1e-4);
    EXPECT_NEAR(d.y, -30.0, 1e-4);
}

TEST_F(Preview, GearShownDownAndTheFlyingAircraftGivenBack)
{
    auto before = std::make_unique<veh_struct>(veh[0]);
    const flt_struct flt_before = flt[0];
    plot_plane_2D(100, 100, 300, 250);
    ASSERT_EQ(drawn.size(), 1u);
    for (int g = 0; g < 3; g++) {
        EXPECT_GT(drawn[0].gear[g], 0.99f) << "down, less one frame's step toward the handle";
        EXPECT_EQ(drawn[0].tyre[g], 0.0f) << "unloaded";
    }
    // Comparing raw bytes covers every field, so a new field that the preview changes and fails to
    // restore is caught without being listed here.
    EXPECT_EQ(memcmp((const void*)&veh[0], (const void*)before.get(), sizeof(veh_struct)), 0);
    EXPECT_EQ(memcmp(&flt[0], &flt_before, sizeof flt_before), 0);
    // The handle is up and the gear began at 0, so the lowered gear existed only during the
    // drawing.
    EXPECT_EQ(veh[0].gear_deploy[67], 0.0f) << "still up";
}

TEST_F(Preview, NothingForAnEmptyRectangleOrAnAircraftOfNoSize)
{
    // The first rectangle has its right edge left of its left edge, a width of -200; the second
    // has a height of 0. Neither may reach the drawing.
    plot_plane_2D(300, 100, 100, 300);
    plot_plane_2D(100, 100, 300, 100);
    EXPECT_TRUE(drawn.empty());
    // A radius of 0 would make a box without width, which has no valid orthographic projection.
    veh[0].size_x = veh[0].size_z = 0.0f;
    plot_plane_2D(100, 100, 300, 300);
    EXPECT_TRUE(drawn.empty());
    // Returning early must not leave the clip enabled for whatever is drawn next.
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
}

}  // namespace
