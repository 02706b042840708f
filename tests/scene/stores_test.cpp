// A carried store read back through feedback mode: drawn from the aircraft's own axes it
// lands on the same world vertices as from the world frame, the model-view comes back
// unchanged, and fin sets too small to see are left out.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <cmath>
#include "scene/stores.h"
#include "shell/HL_TYPES.h"
#include "tests/graphics2d/g2d_fixture.h"
#include "tests/scene/geo_fixture.h"
#include "tests/scene/gl_feedback.h"

namespace {

struct Stores : Drawn {
    void SetUp() override
    {
        Drawn::SetUp();
        GEO_fix_plane();   // a store body in slot 3
        wpn_struct& w = veh[0].wpn[3];
        w.x = 12.0f;
        w.y = 4.0f;
        w.z = -38.0f;
        w.psi = 35.0f;
        w.the = 12.0f;
        w.phi = -15.0f;
        w.mis_fin_semilen[0] = 0.3f;
        w.mis_fin_cr[0] = 0.2f;
        w.mis_fin_ct[0] = 0.1f;
        w.mis_fin_sweep[0] = 30.0f;
        w.mis_fin_dihed[0][0] = 20.0f;
        w.mis_fin_dihed[0][1] = -40.0f;
    }
    static std::vector<fb_vertex> vertices(const std::function<void()>& draw)
    {
        std::vector<fb_vertex> out;
        for (const fb_prim& q : FB_capture(draw))
            for (const fb_vertex& v : q.v) out.push_back(v);
        return out;
    }
};

TEST_F(Stores, FromTheAircraftsAxesTheStoreLandsOnTheSameWorldVertices)
{
    flt_struct& f = flt[0];
    f.dob_x = 10.0;
    f.dob_y = 5.0;
    f.dob_z = -40.0;
    f.the = 10.0f;
    f.psi = 30.0f;
    f.phi = -20.0f;
    veh[0].cgY = 0.3f;
    veh[0].cgZ = 2.0f;   // the reference point is not the centre of gravity
    const auto world = vertices([] { plot_weapon(0, 3, 0); });
    float before[16], after[16];
    const auto own = vertices([&] {
        // the aircraft's placement, as the scene draws the aircraft
        glTranslatef(10.0f, 5.0f, -40.0f);
        glRotatef(-30.0f, 0.0f, 1.0f, 0.0f);
        glRotatef(-10.0f, -1.0f, 0.0f, 0.0f);
        glRotatef(20.0f, 0.0f, 0.0f, 1.0f);
        glTranslatef(0.0f, -0.3f, -2.0f);
        glGetFloatv(GL_MODELVIEW_MATRIX, before);
        plot_weapon(0, 3, 1);
        glGetFloatv(GL_MODELVIEW_MATRIX, after);
    });
    for (int i = 0; i < 16; i++) EXPECT_EQ(before[i], after[i]) << "the model-view comes back as it was";
    ASSERT_EQ(world.size(), own.size());
    ASSERT_GT(world.size(), 11u * 34u);   // 11 bands of 34 triangles, and the fins
    for (size_t i = 0; i < world.size(); i++) {
        EXPECT_NEAR(world[i].x, own[i].x, 2e-3f) << i;
        EXPECT_NEAR(world[i].y, own[i].y, 2e-3f) << i;
        EXPECT_NEAR(world[i].z, own[i].z, 2e-2f) << i;   // the depth buffer's coarser step
    }
    // and the store is where its record says: its nose point near (12, 4, -38)
    bool near_record = false;
    for (const fb_vertex& v : world) near_record |= fabsf(v.x - 12.0f) < 0.3f && fabsf(v.y - 4.0f) < 0.3f && fabsf(v.z + 38.0f) < 0.5f;
    EXPECT_TRUE(near_record);
}

TEST_F(Stores, FinSetsOfTinySpanOrChordsAreLeftOut)
{
    wpn_struct& w = veh[0].wpn[3];
    w.mis_fin_semilen[0] = 0.0f;
    const size_t body = vertices([] { plot_weapon(0, 3, 0); }).size();
    struct Case { float semi, cr, ct; bool drawn; } cases[] = {
        {0.01f, 0.2f, 0.2f, false}, {0.3f, 0.01f, 0.01f, false}, {0.3f, 0.01f, 0.2f, true},
        {0.3f, 0.2f, 0.0f, true},   {0.02f, 0.2f, 0.2f, true},
    };
    for (const Case& c : cases) {
        w.mis_fin_semilen[1] = c.semi;
        w.mis_fin_cr[1] = c.cr;
        w.mis_fin_ct[1] = c.ct;
        const size_t n = vertices([] { plot_weapon(0, 3, 0); }).size();
        if (c.drawn) EXPECT_GT(n, body) << c.semi << " " << c.cr << " " << c.ct;
        else EXPECT_EQ(n, body) << c.semi << " " << c.cr << " " << c.ct;
    }
}

}  // namespace
