#include "graphics2d/im_draw.h"

#include <vector>

#include "shell/gl_ext.h"

int im_arrays = 0;
im_quads_struct im_quads;

namespace {

struct block_struct {
    GLenum mode = GL_POINTS;
    bool open = false;
    float tex[4] = {0, 0, 0, 1};
    std::vector<float> xyz, stq;   // 3 and 4 a vertex
} im;

}  // namespace

void IM_collect_begin(GLenum mode)
{
    im.mode = mode;
    im.open = true;
    im.xyz.clear();
    im.stq.clear();
    glGetFloatv(GL_CURRENT_TEXTURE_COORDS, im.tex);   // a block may use the coordinate set before it
}

void IM_collect_texcoord(float s, float t)
{
    im.tex[0] = s;
    im.tex[1] = t;
    im.tex[2] = 0.0f;
    im.tex[3] = 1.0f;
    if (!im.open) glTexCoord2f(s, t);
}

void IM_collect_vertex(float x, float y, float z)
{
    if (!im.open) return;   // as outside glBegin: nothing
    im.xyz.insert(im.xyz.end(), {x, y, z});
    im.stq.insert(im.stq.end(), im.tex, im.tex + 4);
}

void IM_collect_end()
{
    if (!im.open) return;
    im.open = false;
    if (!im.xyz.empty()) {
        glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
        if (p_glClientActiveTextureARB) p_glClientActiveTextureARB(GL_TEXTURE0_ARB);   // glTexCoord's unit
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glDisableClientState(GL_COLOR_ARRAY);
        glDisableClientState(GL_NORMAL_ARRAY);
        glVertexPointer(3, GL_FLOAT, 0, im.xyz.data());
        glTexCoordPointer(4, GL_FLOAT, 0, im.stq.data());
        glDrawArrays(im.mode, 0, (GLsizei)(im.xyz.size() / 3));
        glPopClientAttrib();
    }
    glTexCoord4fv(im.tex);   // the last coordinate stays current, as after glEnd
}

void IM_quads_flush()
{
    if (im_quads.n > 0) {
        glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
        if (p_glClientActiveTextureARB) p_glClientActiveTextureARB(GL_TEXTURE0_ARB);
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glDisableClientState(GL_COLOR_ARRAY);
        glDisableClientState(GL_NORMAL_ARRAY);
        glVertexPointer(2, GL_FLOAT, 0, im_quads.xy);
        glTexCoordPointer(2, GL_FLOAT, 0, im_quads.st);
        glDrawArrays(GL_QUADS, 0, im_quads.n);
        glPopClientAttrib();
        glTexCoord2f(im_quads.s, im_quads.t);   // the last coordinate stays current, as after glEnd
    }
    im_quads.n = 0;
}
