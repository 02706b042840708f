// The frigate: hull, decks, superstructure and mast rigging compiled into a list at
// start-up, and per render the list and, at dusk and night, the helicopter deck's ring
// of lights with their glow on the deck. Compiled per program: the colour setters differ.
#include "scene/ships.h"

#include <GL/gl.h>
#include "graphics2d/draw3d.h"
#include "scene/point_lights.h"
#include "shell/HL_TYPES.h"
#include "shell/gl_state.h"
#include "shell/random.h"

// One table of points, each with a lower and an upper level, holds the hull outline and then seven
// tapered blocks of four corners. The build step turns it into a display list, and the draw step
// calls that list and adds lights placed by their own numbers. Ship management tests the
// helicopter deck against the same table, so the points must be filled even if nothing is drawn.
// The bow points to -z and the helicopter deck is centred on z 55.
float frig_pxyz[41][2][3];

enum { TEX_HELIPAD = 168, TEX_SURFACES = 193 };

static void fill_frig()
{
    // Points 1 and 2, 3 and 4, 8 and 9, 10 and 11 share x and z but differ in height. They make
    // the deck's steps, from 6 at the stern to 7 on the helicopter deck and 8 forward of it.
    static const float hull[13][2][3] = {
        {{-12, -6, 82}, {-12, 6, 84}}, {{-15, -6, 70}, {-15, 6, 70}}, {{-15, -7, 70}, {-15, 7, 70}},
        {{-15, -7, 40}, {-15, 7, 40}}, {{-15, -8, 40}, {-15, 8, 40}}, {{-15, -8, -50}, {-15, 8, -60}},
        {{0, -10, -90}, {0, 10, -100}}, {{15, -8, -50}, {15, 8, -60}}, {{15, -8, 40}, {15, 8, 40}},
        {{15, -7, 40}, {15, 7, 40}},    {{15, -7, 70}, {15, 7, 70}},   {{15, -6, 70}, {15, 6, 70}},
        {{12, -6, 84}, {12, 6, 84}},
    };
    for (int p = 0; p < 13; p++)
        for (int l = 0; l < 2; l++)
            for (int k = 0; k < 3; k++) frig_pxyz[p][l][k] = hull[p][l][k];
    // blocks: lower y, half-width x, z from, z to; then the same for the upper rectangle
    static const float block[7][8] = {
        {8, 11, 5, 35, 15, 10, 5, 30},          {15, 7, 10, 25, 21, 6, 10, 23},
        {8, 11, -45, -5, 15, 10, -40, -5},      {15, 7, -35, -20, 24, 6, -33, -20},
        {24, 1, -27, -25, 50, 0.5f, -20.5f, -19.5f}, {21, 4, 12.3f, 20, 28, 3, 15, 20},
        {15, 5, -18, -8, 28, 3, -13, -8},
    };
    for (int b = 0; b < 7; b++)
        for (int l = 0; l < 2; l++) {
            // The first four numbers give level 0 and the last four level 1: block 0 goes from 11
            // either side of the centreline at y 8 to 10 at y 15. Corners run port aft, port
            // forward, starboard forward, starboard aft.
            const float* r = block[b] + 4 * l;
            const float xz[4][2] = {{-r[1], r[3]}, {-r[1], r[2]}, {r[1], r[2]}, {r[1], r[3]}};
            for (int c = 0; c < 4; c++) {
                float* p = frig_pxyz[13 + 4 * b + c][l];
                p[0] = xz[c][0], p[1] = r[0], p[2] = xz[c][1];
            }
        }
}

static const bool frig_filled = (fill_frig(), true);

static const float* P(int i, int l) { return frig_pxyz[i][l]; }

void build_a_frig()
{
    fill_frig();
    OGL_setstate(0, 1, 2, 4, 8, 10);
    OGL_setcolorINDEX(45, 1.0f);
    glBindTexture(GL_TEXTURE_2D, TEX_SURFACES);   // straight to GL inside a list
    glBegin(GL_QUADS);
    // The first row repeats point 5 to make the bow a triangle. The third and fourth are the
    // upright steps at z 40 and 70, and the helicopter deck between them is left for its own
    // texture.
    static const int tops[5][4] = {{5, 5, 6, 7}, {8, 4, 5, 7}, {9, 3, 4, 8}, {11, 1, 2, 10}, {12, 0, 1, 11}};
    for (const int* q : tops) OGL_3dquad_st(P(q[0], 1), P(q[1], 1), P(q[2], 1), P(q[3], 1), 0.0f, 0.5f, 0.25f, 1.0f);
    for (int b = 0; b < 7; b++) {
        const int p = 13 + 4 * b;
        const float s1 = b < 5 ? 0.0f : 0.25f, s2 = s1 + 0.25f;   // columns 0 and 1 of the atlas
        // Only the four walls and the top are drawn; the blocks' undersides are left out.
        for (int k = 0; k < 4; k++) {
            const int a = p + k, c = p + (k + 1) % 4;
            OGL_3dquad_st(P(a, 1), P(a, 0), P(c, 0), P(c, 1), s1, 0.5f, s2, 1.0f);
        }
        OGL_3dquad_st(P(p + 3, 1), P(p, 1), P(p + 1, 1), P(p + 2, 1), s1, 0.5f, s2, 1.0f);
    }
    // Pairs that share x and z, such as 1 and 2, are skipped since a wall between them would have
    // no width.
    static const int sides[9][2] = {{0, 1}, {2, 3}, {4, 5}, {5, 6}, {6, 7}, {7, 8}, {9, 10}, {11, 12}, {12, 0}};
    for (const int* s : sides) OGL_3dquad_st(P(s[0], 1), P(s[0], 0), P(s[1], 0), P(s[1], 1), 0.5f, 1.0f, 0.75f, 0.5f);
    glEnd();

    glBindTexture(GL_TEXTURE_2D, TEX_HELIPAD);
    glBegin(GL_QUADS);
    // These are the four points SHIP_over_deck tests for the frigate.
    OGL_3dquad(P(9, 1), P(10, 1), P(2, 1), P(3, 1));
    glEnd();

    OGL_setstate(0, 0, 2, 4, 8, 10);
    OGL_setcolorINDEX(8, 1.0f);
    glNormal3f(0.0f, 1.0f, 0.0f);
    // The mast's top is at y 50, z -20; the lines are absolute and do not follow a change to block
    // 4.
    static const float rig[10][6] = {
        {0, 50, -20, 0, 60, -17.7f},  {-6, 50, -20, 6, 50, -20},  {0, 46, -21, -4, 50, -20},
        {0, 46, -21, 4, 50, -20},     {0, 44, -21, 0, 44, -28},   {0, 40, -22.4f, 0, 44, -26.4f},
        {-8, 38, -23, 8, 38, -23},    {-10, 37, -23, 10, 37, -23}, {0, 33, -24, -4, 37, -23},
        {0, 33, -24, 4, 37, -23},
    };
    glBegin(GL_LINES);
    for (const float* r : rig) OGL_3dline(r[0], r[1], r[2], r[3], r[4], r[5]);
    glEnd();
    o_tex[0] = -1;   // compiling bound nothing
}

void draw_a_frig(float, float)
{
    OGL_setstate(0, 1, 2, 4, 8, 10);
    OGL_setcolorINDEX(45, 1.0f);
    glCallList((GLuint)ren.DL_frig);
    o_tex[0] = -1;   // the list's binds passed the cache by
    // Returning before util_point_lite_init leaves no light pass open that would need closing.
    if (ren.lite_rat_on <= 0.0f) return;
    util_point_lite_init(0);
    util_point_lite_setref(env.boat_x[1], env.boat_y[1], env.boat_z[1], env.boat_the[1], env.boat_psi[1],
                           env.boat_phi[1]);
    if (flt_seedrand(0.0f, 1.0f, 0) <= ren.lite_rat_on) {
        // The tables are indexed in whole degrees. The 36 lights stand 1 above the deck at y 7,
        // and their radius of 14 keeps them inside its half-width of 15.
        for (int a = 0; a < 360; a += 10)
            util_point_lite_draw(14.0f * lookup_sin[a], 8.0f, 55.0f + 14.0f * lookup_cos[a], 1, 1, 0.5f, 1, 1, a, 0,
                                 LITE_POOL);
        // At 45 degrees a radius of 16 gives 11.3 along x and z, so these four fall in the deck's
        // corners, outside the ring.
        for (int a = 45; a < 360; a += 90)
            util_point_lite_draw(16.0f * lookup_sin[a], 8.0f, 55.0f + 16.0f * lookup_cos[a], 1, 1, 1, 1, 2, a, 0,
                                 LITE_POOL);
    }
    util_point_lite_close();
}
