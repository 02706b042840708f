// The 3-D emitters: face normals, texture-coordinate rules, the box and the wheel, seen
// through the recording seam and through OpenGL's own feedback of transformed vertices.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "graphics2d/draw3d.h"
#include "shell/HL_TYPES.h"
#include "shell/gl_ext.h"
#include "shell/gl_state.h"
#include "shell/in_line.h"
#include "tests/graphics2d/g2d_fixture.h"
#include "tests/graphics2d/gl_record.h"

using calls = std::vector<std::string>;

TEST(FaceNormal, FollowsTheFirstThreeCornersAndFallsBackToUp)
{
    struct Case { float p[3][3]; float n[3]; };
    const Case cases[] = {
        {{{0, 0, 0}, {1, 0, 0}, {1, 0, 1}}, {0, 1, 0}},
        {{{1, 0, 1}, {1, 0, 0}, {0, 0, 0}}, {0, -1, 0}},
        {{{0, 0, 0}, {1, 1, 1}, {2, 2, 2}}, {0, 1, 0}},   // on one line
        {{{0, 0, 0}, {0, 3, 0}, {0, 3, 4}}, {-1, 0, 0}},
    };
    for (const Case& c : cases) {
        float n[3];
        OGL_face_normal(c.p[0], c.p[1], c.p[2], n);
        for (int k = 0; k < 3; k++) EXPECT_NEAR(n[k], c.n[k], 1e-6) << k;
    }
}

class Draw3D : public Drawn {};

TEST_F(Draw3D, QuadsSendOneNormalThenCoordinateAndVertexPerCorner)
{
    const float a[3] = {0, 0, 0}, b[3] = {10, 0, 0}, c[3] = {15, 0, 5}, d[3] = {5, 0, 5};
    GLR_start();
    glBegin(GL_QUADS);
    OGL_3dquad_range(a, b, c, d, 0, 0, 10, 10, 0, 0, 1, 2);
    OGL_3dquad_st(a, b, c, d, 0.25f, 0.5f, 0.75f, 1.0f);
    OGL_3dquad(a, b, c, d);
    glEnd();
    const calls want = {
        "begin 0007",
        "normal 0.000 1.000 0.000", "st 0.0000 0.0000", "v 0.000 0.000 0.000", "st 1.0000 0.0000", "v 10.000 0.000 0.000",
        "st 1.5000 1.0000", "v 15.000 0.000 5.000", "st 0.5000 1.0000", "v 5.000 0.000 5.000",   // unclamped
        "normal 0.000 1.000 0.000", "st 0.2500 0.5000", "v 0.000 0.000 0.000", "st 0.2500 1.0000", "v 10.000 0.000 0.000",
        "st 0.7500 1.0000", "v 15.000 0.000 5.000", "st 0.7500 0.5000", "v 5.000 0.000 5.000",
        "normal 0.000 1.000 0.000", "st 1.0000 1.0000", "v 0.000 0.000 0.000", "st 1.0000 0.0000", "v 10.000 0.000 0.000",
        "st 0.0000 0.0000", "v 15.000 0.000 5.000", "st 0.0000 1.0000", "v 5.000 0.000 5.000",
        "end",
    };
    EXPECT_EQ(GLR_stop(), want);
}

// Window coordinates of every vertex OpenGL receives while `draw` runs, through feedback.
static std::vector<std::array<float, 3>> feedback(void (*draw)())
{
    static GLfloat buf[8192];
    glFeedbackBuffer(8192, GL_3D, buf);
    glRenderMode(GL_FEEDBACK);
    draw();
    const int n = glRenderMode(GL_RENDER);
    std::vector<std::array<float, 3>> v;
    for (int i = 0; i < n;) {
        const int token = (int)buf[i++];
        if (token == GL_POLYGON_TOKEN) {
            const int count = (int)buf[i++];
            for (int k = 0; k < count; k++, i += 3) v.push_back({buf[i], buf[i + 1], buf[i + 2]});
        } else if (token == GL_POINT_TOKEN || token == GL_BITMAP_TOKEN || token == GL_DRAW_PIXEL_TOKEN ||
                   token == GL_COPY_PIXEL_TOKEN) {
            i += 3;
        } else if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
            i += 6;
        } else if (token == GL_PASS_THROUGH_TOKEN) {
            i += 1;
        }
    }
    return v;
}

TEST_F(Draw3D, ABoxTurnedBy90DegreesLiesOnItsSide)
{
    // One unit per ten pixels around the middle of a 200 x 200 viewport.
    glDisable(GL_CULL_FACE);
    glViewport(0, 0, 200, 200);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-10, 10, -10, 10, -10, 10);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    const auto v = feedback([] { OGL_cube(0, 0, 0, 2, 4, 2, 0, 1, 0, 1, 90); });
    ASSERT_GE(v.size(), 4u * 6) << "four sides and two ends, as quads or triangles";
    float x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9;
    for (const auto& p : v) {
        x0 = std::min(x0, p[0]);
        x1 = std::max(x1, p[0]);
        y0 = std::min(y0, p[1]);
        y1 = std::max(y1, p[1]);
    }
    // Turned by -90 degrees about z through its bottom centre: its height now runs along +x.
    EXPECT_NEAR(x0, 100, 1e-3);
    EXPECT_NEAR(x1, 140, 1e-3);
    EXPECT_NEAR(y0, 90, 1e-3);
    EXPECT_NEAR(y1, 110, 1e-3);
    GLint depth = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
    EXPECT_EQ(depth, 1) << "the matrix is left as it was";
}

TEST_F(Draw3D, AWheelHasTwoCapsAndThreeStripsOfThirteenPairs)
{
    GLR_start();
    OGL_disc(0, 0, 0, 1, 0.8f, 0.5f, 2, 0, 0);
    const calls got = GLR_stop();
    std::vector<int> per_primitive;
    for (const std::string& c : got) {
        if (c.rfind("begin", 0) == 0) per_primitive.push_back(0);
        else if (c.rfind("v ", 0) == 0) per_primitive.back()++;
    }
    EXPECT_EQ(per_primitive, (std::vector<int>{14, 14, 26, 26, 26}));
    // A strip's first and last pair coincide (a = 360 and a = 0); the inner sidewall
    // starts at the hub, on top of the wheel.
    const auto strip_begin = std::find(got.begin(), got.end(), "begin 0008") + 1;
    std::vector<std::string> strip_v;
    for (auto it = strip_begin; it != got.end() && *it != "end"; ++it)
        if (it->rfind("v ", 0) == 0) strip_v.push_back(*it);
    ASSERT_EQ(strip_v.size(), 26u);
    EXPECT_EQ(strip_v.front(), strip_v[24]);
    EXPECT_EQ(strip_v.front().rfind("v -1.000 0.500 ", 0), 0u) << strip_v.front();
}

TEST_F(Draw3D, PolygonOffsetAndSpecularLeaveTheirSettings)
{
    OGL_poly_offset(2);
    GLfloat f = 0;
    glGetFloatv(GL_POLYGON_OFFSET_FACTOR, &f);
    EXPECT_FLOAT_EQ(f, -10.0f);
    EXPECT_TRUE(glIsEnabled(GL_POLYGON_OFFSET_FILL));
    OGL_poly_offset(0);
    EXPECT_FALSE(glIsEnabled(GL_POLYGON_OFFSET_FILL));
    glGetFloatv(GL_POLYGON_OFFSET_FACTOR, &f);
    EXPECT_FLOAT_EQ(f, -10.0f);

    OGL_setspec(0.7f);
    GLfloat spec[4], shine = 0;
    glGetMaterialfv(GL_FRONT, GL_SPECULAR, spec);
    glGetMaterialfv(GL_FRONT, GL_SHININESS, &shine);
    EXPECT_FLOAT_EQ(spec[0], 0.7f);
    EXPECT_FLOAT_EQ(spec[3], 1.0f);
    EXPECT_FLOAT_EQ(shine, 128.0f);
    glGetLightfv(GL_LIGHT0, GL_SPECULAR, spec);
    EXPECT_FLOAT_EQ(spec[1], 0.7f);
}

namespace {
std::vector<int> depth_at_begin;
void watch_depth(const std::string& call)
{
    if (call.rfind("begin", 0) != 0) return;
    GLint d = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &d);
    depth_at_begin.push_back(d);
    glPointSize(1);   // the watcher's own call stays out of the record
}
}  // namespace

TEST_F(Draw3D, TheSeamRecordsMatricesListsMultitextureAndWatchesState)
{
    depth_at_begin.clear();
    gl_record_hook = watch_depth;
    GLR_wrap_ext();
    ASSERT_NE(p_glMultiTexCoord2fARB, nullptr) << "Mesa offers multitexture";
    num_texes = 2;
    glMatrixMode(GL_MODELVIEW);
    GLR_start();
    const GLuint list = glGenLists(1);
    glNewList(list, GL_COMPILE);
    OGL_cube(1, 2, 3, 2, 2, 2, 0, 1, 0, 1, 90);
    glEndList();
    glCallList(list);
    OGL_disc(0, 0, 0, 1, 0.5f, 2, 1.5f, 0, 0);
    const calls got = GLR_stop();
    num_texes = 1;
    GLR_unwrap_ext();
    gl_record_hook = nullptr;
    glDeleteLists(list, 1);

    const calls head = {"gen_lists 1 = " + std::to_string(list), "new_list " + std::to_string(list) + " 1300", "push",
                        "translate 1.000 2.000 3.000", "rotate -90.000 0.000 0.000 1.000", "begin 0008"};
    ASSERT_GE(got.size(), head.size());
    EXPECT_EQ(calls(got.begin(), got.begin() + (long)head.size()), head);
    const auto call = std::find(got.begin(), got.end(), "call_list " + std::to_string(list));
    ASSERT_NE(call, got.end());
    EXPECT_EQ(*(call - 1), "end_list");
    EXPECT_EQ(*(call - 2), "pop");
    EXPECT_EQ(std::count(got.begin(), got.end(), "mtc 1 0.0000 0.0000"), 1);   // the first cap's centre
    EXPECT_EQ(std::count_if(got.begin(), got.end(), [](const std::string& c) { return c.rfind("point_size", 0) == 0; }), 0);
    EXPECT_EQ(got.back(), "pop");
    // Begins: two in the list (depth unchanged while compiling), five in the disc, pushed once.
    EXPECT_EQ(depth_at_begin, (std::vector<int>{1, 1, 2, 2, 2, 2, 2}));
}

namespace {
int hooked_calls;
void count_call(const std::string&) { hooked_calls++; }

// Immediate calls, a list, multitexture and a draw from client arrays.
void draw_mixed(float shift)
{
    const GLuint list = 900;   // one name for every record
    glNewList(list, GL_COMPILE);
    OGL_cube(1 + shift, 2, 3, 2, 2, 2, 0, 1, 0, 1, 90);
    glEndList();
    glCallList(list);
    glDeleteLists(list, 1);
    OGL_disc(shift, 0, 0, 1, 0.5f, 2, 1.5f, 0, 0);
    const float v[] = {shift, 0, 1, 0, 1, 1, 0, 1}, st[] = {0, 0, 1, 0, 1, 1, 0, 1};
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(2, GL_FLOAT, 0, v);
    glTexCoordPointer(2, GL_FLOAT, 0, st);
    glDrawArrays(GL_QUADS, 0, 4);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
}
}  // namespace

TEST_F(Draw3D, ATextRecordReadsAsThePlainRecordOfTheSameCalls)
{
    GLR_wrap_ext();
    num_texes = 2;
    glMatrixMode(GL_MODELVIEW);
    std::vector<calls> plain;
    for (float shift : {0.0f, 4.0f}) {
        GLR_start();
        draw_mixed(shift);
        plain.push_back(GLR_stop());
    }
    // The first text record is still held while the second is made, then both are read.
    GLR_start_text();
    draw_mixed(0);
    const glr_text first = GLR_stop_text();
    GLR_start_text();
    draw_mixed(4);
    const glr_text second = GLR_stop_text();
    {
        // one handed back, its buffer lent to the next
        GLR_start_text();
        draw_mixed(8);
        GLR_stop_text();
    }
    GLR_start_text();
    draw_mixed(0);
    const calls again = GLR_stop_text();
    // A watcher sees each call as it is recorded, numbers written out.
    hooked_calls = 0;
    gl_record_hook = count_call;
    GLR_start_text();
    draw_mixed(4);
    const calls watched = GLR_stop_text();
    gl_record_hook = nullptr;
    num_texes = 1;
    GLR_unwrap_ext();

    ASSERT_GT(plain[0].size(), 100u);
    EXPECT_NE(plain[0], plain[1]);
    EXPECT_EQ(calls(first), plain[0]);
    EXPECT_EQ(calls(second), plain[1]);
    EXPECT_EQ(again, plain[0]) << "a record made in a lent buffer";
    EXPECT_EQ(watched, plain[1]);
    EXPECT_EQ(hooked_calls, (int)plain[1].size());
    EXPECT_EQ(calls(glr_text{}), calls{});
}
