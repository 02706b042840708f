#include "tests/graphics2d/g2d_fixture.h"

#include <GL/gl.h>
#include <cstdio>

#include "graphics2d/draw2d.h"
#include "shell/HL_TYPES.h"
#include "shell/gl_state.h"
#include "shell/in_line.h"
#include "graphics2d/texture.h"
#include "shell/startup.h"
#include "shell/window.h"
#include "shell/text_helpers.h"

void Drawn::SetUp()
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    MACIBM_init();
    plot_init_lights = 0;   // no start-up screen over what the tests draw
    mnw.win_x = mnw.win_y = 0;
    OGL_viewport(2, 0, 0, 1, 1, 0, 0, 0, 0, -1, 1, 1);
    glReadBuffer(GL_BACK);
    clear_black();
}

void Drawn::TearDown() { MACIBM_finishup(1); }

void Drawn::clear_black()
{
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void Unstarted::SetUp()
{
    GTEST_FLAG_SET(death_test_style, "fast");
    snprintf(app_path, sizeof app_path, "%s", folder.app.c_str());
    C_printf(bmp_path, sizeof bmp_path, "%sResources:bitmaps:", app_path);
    for (int i = 0; i < 256; i++) win_gamma[i] = (unsigned char)i;
    TEX_align_buffers();
}

px_struct Drawn::pixel(int x, int y)
{
    unsigned char p[4] = {0, 0, 0, 0};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    return {p[0], p[1], p[2], p[3]};
}

std::vector<unsigned char> Drawn::texture_rgba(int tex, int level, int* w, int* h)
{
    OGL_bind(tex, 0);
    GLint gw = 0, gh = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &gw);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT, &gh);
    std::vector<unsigned char> out((size_t)gw * gh * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    if (gw > 0 && gh > 0) glGetTexImage(GL_TEXTURE_2D, level, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    *w = gw;
    *h = gh;
    return out;
}

std::string G2D_run(const std::string& command)
{
    std::string out;
    FILE* p = popen(command.c_str(), "r");
    if (!p) return out;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    pclose(p);
    return out;
}
