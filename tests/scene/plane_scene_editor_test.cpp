// The aircraft editor's own variant of the aircraft drawing, with the drawing modules
// replaced by recorders: no shadow, the doors whatever the gear speed says, the stores
// hung inside the placement, and no discs, flames or force vectors.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <cstdio>
#include <string>
#include <vector>
#include "scene/scene_layers.h"
#include "shell/HL_TYPES.h"
#include "tests/graphics2d/g2d_fixture.h"
#include "tests/graphics2d/gl_record.h"
#include "tests/scene/geo_fixture.h"

namespace {
void rec(const std::string& s)
{
    if (gl_recording) gl_calls.push_back(s);
}
}  // namespace

void plot_plane_part(int p, int en) { rec("part " + std::to_string(p) + " " + std::to_string(en)); }
void draw_flame(int tex, int, int, float, float, float, float, float, float, float, float, float)
{
    rec("flame " + std::to_string(tex));
}
void plot_plane_lites(int p, int t) { rec("lites " + std::to_string(p) + " " + std::to_string(t)); }
void plot_force_vectors(int) { rec("vectors"); }
void plot_weapon(int p, int w, int m) { rec("store " + std::to_string(p) + " " + std::to_string(w) + " " + std::to_string(m)); }

namespace {
bool has(const std::vector<std::string>& c, const std::string& prefix)
{
    for (const std::string& s : c)
        if (s.compare(0, prefix.size(), prefix) == 0) return true;
    return false;
}

struct EditorDrawing : Drawn {};

TEST_F(EditorDrawing, DoorsStoresAndNothingOfTheSimulator)
{
    GEO_fix_plane();   // a store in slot 3
    veh_struct& v = veh[0];
    v.num_engines = v.num_thrustpoints = 1;
    v.engn_type[0] = 6;
    v.num_blades[0] = 2.0f;
    v.gear_door_typ[0] = 1;
    flt[0].ENGN_burning_fuel[0] = 1;
    flt[0].POINT_tac_rad[0] = 200.0f;
    flt[0].over_vle = 1;
    scn.vis_math_level = 5;
    GLR_start();
    plot_plane_3D(0, 1);
    const std::vector<std::string> c = GLR_stop();
    EXPECT_TRUE(has(c, "part 0 44"));
    EXPECT_TRUE(has(c, "lites 0 1"));
    EXPECT_TRUE(has(c, "store 0 3 1"));
    EXPECT_FALSE(has(c, "store 0 2"));
    EXPECT_TRUE(has(c, "begin 0007")) << "the door, over the gear speed or not";
    EXPECT_FALSE(has(c, "bind 180")) << "no shadow";
    EXPECT_FALSE(has(c, "bind 218")) << "no disc";
    EXPECT_FALSE(has(c, "flame"));
    EXPECT_FALSE(has(c, "vectors"));
}
}  // namespace
