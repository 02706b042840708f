/*
 * Runs a drawing callback in GL feedback mode and turns the returned stream of floats into
 * primitives in eye coordinates. The projection and viewport are fixed here, because the decoder
 * inverts exactly that mapping to get from window coordinates back to metres.
 */
#include "tests/scene/gl_feedback.h"

#include <GL/gl.h>
#include <algorithm>

static constexpr float BOX = 100.0f, DEPTH = 2000.0f, VIEW = 1000.0f;

std::vector<fb_prim> FB_capture(const std::function<void()>& draw)
{
    glViewport(0, 0, (GLsizei)VIEW, (GLsizei)VIEW);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-BOX, BOX, -BOX, BOX, -DEPTH, DEPTH);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // Culled polygons never reach the feedback buffer, so culling is off to record both faces.
    glDisable(GL_CULL_FACE);
    std::vector<GLfloat> buf(1 << 20);
    glFeedbackBuffer((GLsizei)buf.size(), GL_3D_COLOR_TEXTURE, buf.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    // Leaving feedback mode returns the count of floats written, or a negative number if the
    // buffer overflowed; the loop below then yields an empty result.
    const int n = glRenderMode(GL_RENDER);
    std::vector<fb_prim> out;
    auto vertex = [&](int& i) {
        fb_vertex v;
        // Window 0 to 1000 maps back to -100 to 100: 750 gives 50.
        v.x = buf[i] / VIEW * 2.0f * BOX - BOX;
        v.y = buf[i + 1] / VIEW * 2.0f * BOX - BOX;
        // Depth 0 is the near plane at z = 2000, and depth 0.525 gives z = -100.
        v.z = -(2.0f * buf[i + 2] - 1.0f) * DEPTH;
        v.r = buf[i + 3];
        v.g = buf[i + 4];
        v.b = buf[i + 5];
        v.a = buf[i + 6];
        v.s = buf[i + 7];
        v.t = buf[i + 8];
        // A vertex takes 11 floats: three of position, four of colour and four of texture, the
        // last two unused.
        i += 11;
        return v;
    };
    for (int i = 0; i < n;) {
        const int token = (int)buf[i++];
        fb_prim p;
        if (token == GL_POINT_TOKEN) {
            p.kind = 1;
            p.v.push_back(vertex(i));
        } else if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
            p.kind = 2;
            p.v.push_back(vertex(i));
            p.v.push_back(vertex(i));
        } else if (token == GL_POLYGON_TOKEN) {
            p.kind = 3;
            // The vertex count comes first, and clipping may have changed it from what was sent.
            const int k = (int)buf[i++];
            for (int j = 0; j < k; j++) p.v.push_back(vertex(i));
        } else if (token == GL_PASS_THROUGH_TOKEN) {
            i++;
            continue;
        } else {
            vertex(i);   // a bitmap or pixel rectangle: not drawn by the scene code
            continue;
        }
        out.push_back(p);
    }
    return out;
}

float FB_half_width(const fb_prim& q)
{
    float lo = 1e30f, hi = -1e30f;
    for (const fb_vertex& v : q.v) {
        lo = std::min(lo, v.x);
        hi = std::max(hi, v.x);
    }
    return 0.5f * (hi - lo);
}
