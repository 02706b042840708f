// The editor's aircraft lights: drawn without any electrical supply, at full brightness,
// and at a fixed halo scale whatever the zoom.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <cmath>
#include "scene/plane_lights.h"
#include "shell/HL_TYPES.h"
#include "tests/graphics2d/g2d_fixture.h"
#include "tests/scene/geo_fixture.h"
#include "tests/scene/gl_feedback.h"

namespace {

struct EditorLights : Drawn {};

TEST_F(EditorLights, LightsNeedNoSupplyAndKeepOneScaleAndFullBrightness)
{
    GEO_fix_plane();   // wing tips at 5.5 m either side
    veh[0].part_eq[18] = 0;   // no fin: its beacon's brightness comes from the simulator's cycle
    veh[0].has_navlites = 1;
    veh[0].has_fuserb1 = 1;
    veh[0].fuserb1_xyz[1] = 2.0f;
    flt[0].nav_lite = flt[0].bea_lite = 1;
    flt[0].dob_z = -100.0;
    for (float& c : ren.view_xyz) c = 0.0f;
    ren.final_psi = ren.final_the = 0.0f;
    for (float zoom : {1.0f, 3.0f}) {
        ren.zoom_act = zoom;
        int halos = 0;
        for (const fb_prim& q : FB_capture([] {
                 glTranslatef(0.0f, 0.0f, -100.0f);
                 plot_plane_lites(0, 1);
             })) {
            if (q.kind != 3) continue;
            halos++;
            EXPECT_NEAR(q.v[0].a, 1.0f, 1e-3f) << "no brightness factor, beacons steady";
            float x = 0;
            for (const fb_vertex& v : q.v) x += v.x / (float)q.v.size();
            const float d = sqrtf(100.0f * 100.0f + (fabsf(x) > 1.0f ? 5.55f * 5.55f : 4.0f));
            const float size = fabsf(x) > 1.0f ? 1.5f : 2.0f;
            EXPECT_NEAR(FB_half_width(q), size * 0.01f * powf(d, 0.7f), 2e-3f) << "zoom " << zoom;
        }
        EXPECT_GE(halos, 3) << "both tips and the fuselage beacon, with the supply off";
    }
}

}  // namespace
