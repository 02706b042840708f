// The editor's store drawing: the store hangs on its mount in the aircraft frame, turned
// by the mount's heading, whatever position its flown record holds.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <cmath>
#include "scene/stores.h"
#include "shell/HL_TYPES.h"
#include "tests/graphics2d/g2d_fixture.h"
#include "tests/scene/geo_fixture.h"
#include "tests/scene/gl_feedback.h"

namespace {

struct EditorStores : Drawn {};

TEST_F(EditorStores, TheStoreHangsOnItsMount)
{
    GEO_fix_plane();   // store body in slot 3: 2.2 m long along +z, 0.1 to 0.21 m round
    veh_struct& v = veh[0];
    v.wpn[3].x = 500.0f;   // a flown position the editor ignores
    v.wpn[3].z = -900.0f;
    v.x_wpn_att[3] = 1.0f;
    v.y_wpn_att[3] = -0.5f;
    v.z_wpn_att[3] = 2.0f;
    v.wpn[3].x_wpn_att = 0.0f;
    v.wpn[3].y_wpn_att = 0.2f;   // the store's own lug, above its axis
    v.wpn[3].z_wpn_att = 1.0f;
    struct Case { float psi; float x_lo, x_hi, z_lo, z_hi; } cases[] = {
        {0.0f, 0.79f, 1.21f, 1.0f, 3.2f},     // nose 1 m ahead of the mount, tail 1.2 m behind
        {90.0f, -0.2f, 2.0f, 1.79f, 2.21f},   // turned a quarter: along -x from 1 + 1 to 1 - 1.2
    };
    for (const Case& c : cases) {
        v.psi_wpn_att[3] = c.psi;
        float lo[3] = {1e9f, 1e9f, 1e9f}, hi[3] = {-1e9f, -1e9f, -1e9f};
        for (const fb_prim& q : FB_capture([] { plot_weapon(0, 3, 1); }))
            for (const fb_vertex& p : q.v) {
                const float xyz[3] = {p.x, p.y, p.z};
                for (int i = 0; i < 3; i++) lo[i] = fminf(lo[i], xyz[i]), hi[i] = fmaxf(hi[i], xyz[i]);
            }
        EXPECT_NEAR(lo[0], c.x_lo, 0.02f) << c.psi;
        EXPECT_NEAR(hi[0], c.x_hi, 0.02f) << c.psi;
        EXPECT_NEAR(lo[2], c.z_lo, 0.03f) << c.psi;
        EXPECT_NEAR(hi[2], c.z_hi, 0.03f) << c.psi;
        EXPECT_NEAR(0.5f * (lo[1] + hi[1]), -0.7f, 0.02f) << c.psi;   // the axis 0.2 m under the mount
    }
}

}  // namespace
