// An aircraft in the scene with its part, flame, light, force and object drawing
// replaced by recorders: what each render type draws and in which frame, the doors
// over the gear speed, the propeller disc, the flames and their textures, the JATO
// bottle, the lit two-texture pass, the wire frame and the bad counts of a file.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>
#include "scene/plane_scene.h"
#include "scene/scene_layers.h"
#include "shell/HL_TYPES.h"
#include "shell/gl_state.h"
#include "tests/graphics2d/g2d_fixture.h"
#include "tests/graphics2d/gl_record.h"
#include "tests/scene/geo_fixture.h"

namespace {
void rec(const char* fmt, double a = 0, double b = 0, double c = 0, double d = 0, double e = 0, double f = 0)
{
    if (!gl_recording) return;
    char s[200];
    snprintf(s, sizeof s, fmt, a, b, c, d, e, f);
    gl_calls.push_back(s);
}
float part_mv[16];   // the model-view the last part was drawn in
}  // namespace

// The recorders, in place of the aircraft drawing modules.
void plot_plane_part(int p, int en)
{
    GLint mode[2];
    glGetIntegerv(GL_POLYGON_MODE, mode);
    glGetFloatv(GL_MODELVIEW_MATRIX, part_mv);
    rec("part %g %g units %g blend %g lines %g tex %g", p, en, num_texes, glIsEnabled(GL_BLEND),
        mode[0] == GL_LINE, glIsEnabled(GL_TEXTURE_2D));
}
void draw_flame(int tex, int p, int en, float x, float y, float, float, float, float proprot, float len, float rad,
                float brt)
{
    rec("flame %g %g %g", tex, p, en);
    rec("flame at %.3f %.3f turn %.3f len %.3f rad %.3f brt %.3f", x, y, proprot, len, rad, brt);
}
void plot_plane_lites(int p, int ren_type) { rec("lites %g %g", p, ren_type); }
void plot_force_vectors(int p) { rec("vectors %g", p); }
void plot_build_obj(int M, int, float, float, float, float, float, float, int nite, int DL_type)
{
    rec("object %g %g %g", M, nite, DL_type);
}

namespace {
bool has(const std::vector<std::string>& c, const std::string& prefix)
{
    for (const std::string& s : c)
        if (s.compare(0, prefix.size(), prefix) == 0) return true;
    return false;
}
int count(const std::vector<std::string>& c, const std::string& prefix)
{
    int n = 0;
    for (const std::string& s : c)
        if (s.compare(0, prefix.size(), prefix) == 0) n++;
    return n;
}

struct InScene : Drawn {
    void SetUp() override
    {
        Drawn::SetUp();
        GEO_fix_plane();
        veh_struct& v = veh[0];
        flt_struct& f = flt[0];
        // a propeller on thrust point 0, a burning rocket on point 1
        v.num_engines = 2;
        v.num_thrustpoints = 2;
        v.engn_type[0] = 1;
        v.engn_type[1] = 6;
        v.num_blades[0] = 2.0f;
        v.els[0] = 2;
        v.element_len[0] = 1.0f;
        v.bladesweep[0][0] = v.bladesweep[0][1] = 30.0f;
        v.face_rocket = 3.14159265f * 3.14159265f;   // a nozzle of 1 m radius
        f.POINT_tac_rad[0] = 200.0f;
        f.ENGN_burning_fuel[1] = 1;
        f.CONT_thro_use[1] = 0.25f;
        v.cockpit_M = 3;
        f.cos_the = f.cos_phi = f.cos_psi = 1.0f;
        veh[1] = veh[0];
        flt[1] = flt[0];
        flt[1].dob_x = 50.0;
        set.numacf = 2;
        set.jato_on = 1;
        scn.vis_math_level = 1;
        ren.view_is_external = 1;
        ren.current_alpha = 1.0f;
        ren.lite_rat_on = 0.0f;
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }
    static std::vector<std::string> draw(int p, int ren_type)
    {
        GLR_start();
        plot_plane_3D(p, ren_type);
        return GLR_stop();
    }
};

// What each render type draws, for the user's slot and another.
TEST_F(InScene, RenderTypes)
{
    struct row { int type, shadow, object, parts, lites, disc, flames; };
    const row rows[] = {
        {0, 0, 0, 0, 1, 0, 0},   // far: its lights
        {1, 1, 1, 1, 1, 1, 1},   // near: everything
        {2, 1, 0, 1, 1, 1, 1},   // the caller's frame: no custom object
        {3, 0, 0, 1, 0, 0, 0},   // wire frame
    };
    for (const row& r : rows)
        for (int p : {0, 1}) {
            SCOPED_TRACE("type " + std::to_string(r.type) + " slot " + std::to_string(p));
            o_tex[0] = o_tex[1] = -1;
            const std::vector<std::string> c = draw(p, r.type);
            EXPECT_EQ(has(c, "bind " + std::to_string(180 + p)), (bool)r.shadow);
            EXPECT_EQ(has(c, "object 3 0 1"), (bool)r.object);
            EXPECT_EQ(has(c, "part " + std::to_string(p) + " 44"), (bool)r.parts);
            EXPECT_EQ(has(c, "lites " + std::to_string(p) + " " + std::to_string(r.type)), (bool)r.lites);
            EXPECT_EQ(has(c, "bind 218"), (bool)r.disc);
            EXPECT_EQ(has(c, "flame 210 " + std::to_string(p) + " 1"), (bool)r.flames);
            EXPECT_EQ(has(c, "flame 211 0 -1"), r.flames && p == 0) << "the JATO bottle is the user's alone";
            EXPECT_EQ(has(c, "vectors"), p == 0) << "force vectors: the user's aircraft, every type";
            EXPECT_FALSE(has(c, "part " + std::to_string(p) + " 66")) << "a fairing comes with its gear leg";
        }
    set.jato_on = 0;
    EXPECT_FALSE(has(draw(0, 1), "flame 211"));
}

// Feedback gives each polygon's window position. The caller's frame (type 2) draws
// the parts in the caller's model-view, yet the shadow lands exactly where the placed
// drawing (type 1) puts it, under the centre of gravity.
TEST_F(InScene, CallersFrameKeepsTheShadowUnderTheCentreOfGravity)
{
    veh[0].num_thrustpoints = 0;
    veh[0].cgY = veh[0].cgZ = 0.0f;
    veh[0].size_x = 5.0f;
    veh[0].size_z = 4.0f;
    flt_struct& f = flt[0];
    f.dob_x = 3.0;
    f.dob_y = 12.0;
    f.dob_z = -4.0;
    f.the = 10.0f;
    f.phi = 20.0f;
    f.psi = 30.0f;
    f.sin_the = sinf(10 * 0.0174533f), f.cos_the = cosf(10 * 0.0174533f);
    f.sin_phi = sinf(20 * 0.0174533f), f.cos_phi = cosf(20 * 0.0174533f);
    f.sin_psi = sinf(30 * 0.0174533f), f.cos_psi = cosf(30 * 0.0174533f);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustum(-1, 1, -0.75, 0.75, 1, 500);
    auto camera = [] {
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glRotatef(30.0f, 1, 0, 0);
        glTranslatef(0.0f, -40.0f, -60.0f);
    };
    auto shadow = [&](int type) {
        std::vector<GLfloat> buf(4096);
        glFeedbackBuffer((GLsizei)buf.size(), GL_3D, buf.data());
        glRenderMode(GL_FEEDBACK);
        plot_plane_3D(0, type);
        const int n = glRenderMode(GL_RENDER);
        buf.resize((size_t)(n > 0 ? n : 0));
        return buf;
    };
    camera();
    float placed[16];
    glPushMatrix();
    glTranslatef(3.0f, 12.0f, -4.0f);
    glRotatef(-30.0f, 0, 1, 0);
    glRotatef(-10.0f, -1, 0, 0);
    glRotatef(-20.0f, 0, 0, 1);
    glGetFloatv(GL_MODELVIEW_MATRIX, placed);
    glPopMatrix();

    const std::vector<GLfloat> one = shadow(1);
    float mv1[16];
    std::copy(part_mv, part_mv + 16, mv1);
    glLoadMatrixf(placed);
    const std::vector<GLfloat> two = shadow(2);
    ASSERT_GT(one.size(), 8u) << "the shadow quad is seen";
    ASSERT_EQ(one.size(), two.size());
    for (size_t i = 0; i < one.size(); i++) EXPECT_NEAR(one[i], two[i], 0.02f) << i;
    for (int i = 0; i < 16; i++) {
        EXPECT_NEAR(mv1[i], placed[i], 1e-4f) << "type 1 places the parts itself";
        EXPECT_NEAR(part_mv[i], placed[i], 1e-4f) << "type 2 draws them in the caller's frame";
    }
    float after[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, after);
    for (int i = 0; i < 16; i++) EXPECT_FLOAT_EQ(after[i], placed[i]) << "the model-view is left as found";
}

// Over the gear-extended speed the user's aircraft loses its doors; others keep theirs.
TEST_F(InScene, DoorsOverTheGearSpeed)
{
    for (int p : {0, 1}) {
        veh[p].gear_door_typ[2] = 1;
        for (int k = 0; k < 4; k++) veh[p].gear_door_geo[2][k][0] = k == 1 || k == 2 ? 0.3f : 0.0f;
        for (int k = 0; k < 4; k++) veh[p].gear_door_geo[2][k][2] = k >= 2 ? 1.0f : 0.0f;
    }
    const int quads_0 = count(draw(0, 2), "begin 0007"), quads_1 = count(draw(1, 2), "begin 0007");
    flt[0].over_vle = 1;
    EXPECT_EQ(count(draw(0, 2), "begin 0007"), quads_0 - 1);
    EXPECT_EQ(count(draw(1, 2), "begin 0007"), quads_1);
    flt[1].over_vle = 1;
    flt[0].over_vle = 0;
    EXPECT_EQ(count(draw(1, 2), "begin 0007"), quads_1) << "only the user's flag counts";
}

// The disc: above 15 rad/s only, of the swept blade's reach, coned, 0.1 alpha from the
// own cockpit and 0.2 otherwise; a blade count that is not a whole number from 1 up
// gives none.
TEST_F(InScene, PropellerDisc)
{
    flt[0].POINT_cone_rad[0] = 0.1f;
    struct row { float tac, blades; int external, p; float alpha; };
    const row rows[] = {
        {200, 2, 1, 0, 0.2f}, {200, 2, 0, 0, 0.1f}, {200, 2, 0, 1, 0.2f}, {15.0f, 2, 1, 0, -1}, {15.01f, 2, 1, 0, 0.2f},
        {200, -2, 1, 0, -1},  {200, 0, 1, 0, -1},   {200, 0.5f, 1, 0, -1}, {200, 3, 1, 0, 0.2f},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.tac);
        SCOPED_TRACE(r.blades);
        flt[r.p].POINT_tac_rad[0] = r.tac;
        veh[r.p].num_blades[0] = r.blades;
        ren.view_is_external = r.external;
        flt[r.p].POINT_cone_rad[0] = 0.1f;
        const std::vector<std::string> c = draw(r.p, 1);
        size_t fan = 0;
        while (fan < c.size() && c[fan] != "begin 0006") fan++;
        if (r.alpha < 0) {
            EXPECT_EQ(fan, c.size()) << "no disc";
            continue;
        }
        ASSERT_LT(fan, c.size());
        std::string colour;
        for (size_t i = 0; i < fan; i++)
            if (c[i].compare(0, 6, "color4") == 0) colour = c[i];
        char want[64];
        snprintf(want, sizeof want, "color4 0.000 0.000 0.000 %.3f", r.alpha);
        EXPECT_EQ(colour, want);
        // 37 rim points; the first at a = 0: reach 2 m (two 1 m elements swept 30 degrees)
        EXPECT_EQ(count(std::vector<std::string>(c.begin() + (long)fan, c.end()), "v "), 38);
        char rim[64];
        snprintf(rim, sizeof rim, "v 0.000 %.3f %.3f", 2.0 * cos(0.1), -2.0 * sin(0.1));
        EXPECT_EQ(c[fan + 4], rim);
        EXPECT_EQ(c[fan + 3], "st 0.5000 1.0000");
    }
}

// Flames: which engines show one and with which picture, the sizes, the rotor tips.
TEST_F(InScene, FlamesAndTheirPictures)
{
    veh_struct& v = veh[0];
    flt_struct& f = flt[0];
    set.jato_on = 0;
    v.face_jet = 4.0f * 3.14159265f * 3.14159265f;   // 2 m
    // (A piston's and a turboprop's burner once showed no flame at all.)
    struct row { int type; float burner; int burning; float mach; bool flame; int tex; };
    const row rows[] = {
        {4, 0.5f, 1, 2.0f, true, 208},  {5, 0.5f, 1, 1.99f, true, 209}, {4, 0.5f, 1, 2.5f, true, 208},
        {4, 0.0f, 1, 2.0f, false, 0},   // no afterburner, no flame though it burns fuel
        {4, 0.5f, 0, 2.0f, false, 0},   // not running
        {6, 0.0f, 1, 0.0f, true, 210},  // a rocket whenever it burns
        {1, 0.5f, 1, 0.0f, true, 0},    // a piston's burner: the flame without a picture
        {2, 0.5f, 1, 0.0f, true, 0},    // a turboprop's too
        {8, 0.5f, 1, 0.0f, true, 0},
        {1, 0.0f, 1, 0.0f, false, 0},   // without its burner none
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.type);
        v.engn_type[1] = r.type;
        f.ENGN_burner_rat[1] = r.burner;
        f.ENGN_burning_fuel[1] = r.burning;
        v.max_mach_eff = r.mach;
        const std::vector<std::string> c = draw(0, 1);
        EXPECT_EQ(count(c, "flame "), r.flame ? 2 : 0);
        if (r.flame) {
            EXPECT_TRUE(has(c, "flame " + std::to_string(r.tex) + " 0 1"));
        }
    }
    // sizes: the rocket of 1 m at a quarter throttle, the jet of 2 m on full burner by day
    v.engn_type[1] = 6;
    f.POINT_XYZ[1][0] = 1.5f;
    EXPECT_TRUE(has(draw(0, 1), "flame at 1.500 0.000 turn 0.000 len 7.500 rad 1.000 brt 0.500"));
    v.engn_type[1] = 4;
    f.ENGN_burner_rat[1] = 1.0f;
    EXPECT_TRUE(has(draw(0, 1), "flame at 1.500 0.000 turn 0.000 len 30.000 rad 2.000 brt 0.200"));

    // tip rockets of a two-blade rotor: at the tips while slow, a count that is no whole
    // number gives none
    v.engn_type[1] = 7;
    v.num_blades[1] = 2.0f;
    f.POINT_tac_rad[1] = 10.0f;
    f.tire_rotation[1] = 15.0f;
    std::vector<std::string> c = draw(0, 1);
    EXPECT_EQ(count(c, "flame 210 0 1"), 2);
    EXPECT_TRUE(has(c, "flame at 1.500 0.000 turn 15.000"));
    EXPECT_TRUE(has(c, "flame at 1.500 0.000 turn 195.000"));
    for (float bad : {-2.0f, 0.0f, 0.5f}) {
        v.num_blades[1] = bad;
        EXPECT_EQ(count(draw(0, 1), "flame 210"), 0) << bad;
    }
    // thrust-point counts beyond the eight the record holds read as eight
    v.num_blades[1] = 2.0f;
    v.num_thrustpoints = 9;
    v.num_engines = 9;
    EXPECT_EQ(count(draw(0, 1), "flame 210 0 1"), 2);
}

// The lit paint goes on as a second, added texture at night only where the additive
// environment exists; forced both ways. Without a lit image of its own the second unit
// holds nothing rather than whatever it held before.
TEST_F(InScene, LitTwoTexturePass)
{
    if (ren.num_tex_units < 2) GTEST_SKIP() << "one texture unit";
    veh[0].has_litemap_tex_1 = 1;
    veh[0].has_litemap_tex_2 = 0;
    struct row { int env; float lite; bool two; };
    for (const row& r : {row{1, 1.0f, true}, row{0, 1.0f, false}, row{1, 0.25f, false}, row{1, 0.0f, false}}) {
        SCOPED_TRACE(r.env);
        SCOPED_TRACE(r.lite);
        add_env_avail = r.env;
        ren.lite_rat_on = r.lite;
        o_tex[0] = o_tex[1] = 999;
        const std::vector<std::string> c = draw(0, 1);
        EXPECT_EQ(has(c, "part 0 44 units 2 blend 0"), r.two);
        EXPECT_EQ(has(c, "part 0 44 units 1 blend 1"), !r.two);
        EXPECT_EQ(has(c, "bind 425"), r.two);
        EXPECT_EQ(has(c, "bind 0"), r.two) << "image 2 has no lit variant";
        EXPECT_FALSE(has(c, "bind 427"));
    }
}

// The wire frame: lines of palette 42, no texture, filled again afterwards.
TEST_F(InScene, WireFrame)
{
    const std::vector<std::string> c = draw(0, 3);
    EXPECT_TRUE(has(c, "part 0 44 units 0 blend 0 lines 1 tex 0"));
    GLint mode[2];
    glGetIntegerv(GL_POLYGON_MODE, mode);
    EXPECT_EQ(mode[0], GL_FILL);
    EXPECT_FALSE(has(c, "bind "));
}
}  // namespace
