// The aircraft carrier: its hull, deck, island and rigging compiled into a list at
// start-up, and per render the list, the landing aid's ball and datum, and the deck
// lights at night. Compiled per program: the colour setters differ.
#include "scene/ships.h"

#include <GL/gl.h>
#include <cmath>
#include "graphics2d/draw3d.h"
#include "scene/point_lights.h"
#include "shell/HL_TYPES.h"
#include "shell/gl_state.h"
#include "shell/random.h"

// Two tables of model points are filled during static initialisation; the hull, deck and island
// are compiled from the first, and each render calls that list and then places lights from the
// second. In the model's frame +x is starboard, +y is up and -z is the bow, with the deck's
// surface at y 21. Ship management reads the same tables for its deck test and for the carrier's
// navaids, so a moved point changes where the aircraft can land as well as the picture. The ball's
// height depends on the eye offset that the frame pass stores in atc.
float carr_pxyz[52][2][3];
// Entries 0 to 19 are the port row, 20 to 40 the centre row, 41 to 62 the starboard row and 63 to
// 69 the landing aid, with 66 in its middle. The navaids sit at entry 30, so a change of row sizes
// moves them.
float carr_lxyz[70][3];

enum { TEX_DECK = 192, TEX_SURFACES = 193 };
static constexpr float vasi_x = -35.0f, vasi_y = 23.0f, vasi_z = 76.0f;   // the landing aid on the port sponson

static void lerp_row(int first, int count, const float* a, const float* b, float steps)
{
    // Light i stands i / steps of the way from a to b, so it takes count - 1 steps to put the last
    // light on b, as the port row's 20 lights with 19 steps do.
    for (int i = 0; i < count; i++)
        for (int k = 0; k < 3; k++) carr_lxyz[first + i][k] = a[k] + (b[k] - a[k]) * (float)i / steps;
}

static void fill_carr()
{
    static const float fixed[24][2][3] = {
        {{-8, -10, 140}, {-15, 10, 155}},  {{-16, -10, 100}, {-18, 10, 140}}, {{-16, -10, 0}, {-18, 10, -60}},
        {{0, -10, -140}, {0, 10, -145}},   {{16, -10, 0}, {18, 10, -60}},     {{16, -10, 100}, {18, 10, 140}},
        {{8, -10, 140}, {15, 10, 155}},    {{-18, 10, 140}, {-18, 18, 140}},  {{-18, 10, -60}, {-18, 18, -75}},
        {{0, 10, -145}, {0, 18, -152}},    {{18, 10, -60}, {18, 18, -75}},    {{18, 10, 140}, {18, 18, 140}},
        {{-19, 18, 160}, {-19, 21, 160}},  {{-19, 18, -56}, {-19, 21, -56}},  {{-15, 18, -154}, {-15, 21, -154}},
        {{15, 18, -154}, {15, 21, -154}},  {{20, 18, -62}, {20, 21, -62}},    {{20, 18, 154}, {20, 21, 154}},
        {{-19, 18, 112}, {-19, 21, 112}},  {{-35, 18, 80}, {-35, 21, 80}},    {{-35, 18, -51}, {-35, 21, -51}},
        {{19, 18, 98}, {19, 21, 98}},      {{36, 18, -39}, {36, 21, -39}},    {{36, 18, 98}, {36, 21, 98}},
    };
    for (int p = 0; p < 24; p++)
        for (int l = 0; l < 2; l++)
            for (int k = 0; k < 3; k++) carr_pxyz[p][l][k] = fixed[p][l][k];
    // the island: seven rings about (28, 11) on the starboard sponson, level 0 only
    static const float ring[7][3] = {{6, 10, 0},     {6, 10, 3.51f}, {8, 12, 5.97f}, {8, 12, 13.71f},
                                     {6, 10, 15},    {0.4f, 0.4f, 15}, {0.4f, 0.4f, 30}};
    // Ring r takes points 24 + 4r to 27 + 4r, so ring 6 ends at 51, the table's last.
    for (int r = 0; r < 7; r++) {
        const float w = ring[r][0], l = ring[r][1], y = 21.0f + ring[r][2];
        const float xz[4][2] = {{28 - w, 11 + l}, {28 - w, 11 - l}, {28 + w, 11 - l}, {28 + w, 11 + l}};
        for (int c = 0; c < 4; c++) {
            float* p = carr_pxyz[24 + 4 * r + c][0];
            p[0] = xz[c][0], p[1] = y, p[2] = xz[c][1];
            float* q = carr_pxyz[24 + 4 * r + c][1];
            q[0] = xz[c][0], q[1] = y, q[2] = xz[c][1];
        }
    }
    static const float port_a[3] = {-10.5f, 21, 158.73f}, port_b[3] = {-35, 21, -46};
    static const float ctr_a[3] = {1.25f, 21, 156.835f}, ctr_b[3] = {-26.695f, 21, -58.5f};
    static const float stbd_a[3] = {13, 21, 154.94f}, stbd_b[3] = {-18.39f, 21, -71};
    lerp_row(0, 20, port_a, port_b, 19.0f);
    lerp_row(20, 21, ctr_a, ctr_b, 21.0f);   // the last light stands 20/21 of the way
    lerp_row(41, 22, stbd_a, stbd_b, 21.0f);
    for (int i = 63; i < 70; i++) {
        carr_lxyz[i][0] = vasi_x + (float)(i - 66) * 1.5f;
        carr_lxyz[i][1] = vasi_y;
        carr_lxyz[i][2] = vasi_z;
    }
}

static const bool carr_filled = (fill_carr(), true);

static const float* P(int i, int l) { return carr_pxyz[i][l]; }

// quads (k upper, k lower, n lower, n upper) around a closed outline
static void band(const int* ring, int n, float s1, float t1, float s2, float t2)
{
    // The modulo joins the last point to the first. The points must follow the outline in order,
    // or the walls would cross it.
    for (int k = 0; k < n; k++) {
        const int a = ring[k], b = ring[(k + 1) % n];
        OGL_3dquad_st(P(a, 1), P(a, 0), P(b, 0), P(b, 1), s1, t1, s2, t2);
    }
}

void build_a_carr()
{
    // This writes the same values again, so the list does not depend on the static initialiser
    // having run.
    fill_carr();
    OGL_setstate(0, 1, 2, 4, 8, 10);
    OGL_setcolorINDEX(45, 1.0f);
    // binds inside a list go straight to GL: the cache would leave out one it holds
    glBindTexture(GL_TEXTURE_2D, TEX_SURFACES);
    glBegin(GL_QUADS);
    static const int lower[7] = {0, 1, 2, 3, 4, 5, 6};
    static const int upper[5] = {7, 8, 9, 10, 11};
    // Clockwise seen from above, the outline leaves the main deck's edge to go round the port
    // sponson (18, 19, 20) and later the starboard one (22, 23, 21).
    static const int slab[12] = {12, 18, 19, 20, 13, 14, 15, 16, 22, 23, 21, 17};
    band(lower, 7, 0.5f, 1.0f, 0.75f, 0.5f);
    band(upper, 5, 0.0f, 0.5f, 0.25f, 1.0f);
    band(slab, 12, 0.0f, 0.5f, 0.25f, 1.0f);
    OGL_3dquad_st(P(6, 1), P(0, 1), P(1, 1), P(5, 1), 0.25f, 0.5f, 0.5f, 1.0f);      // fantail platform
    OGL_3dquad_st(P(43, 0), P(40, 0), P(41, 0), P(42, 0), 0.25f, 0.5f, 0.5f, 1.0f);  // island roof
    for (int k = 0; k < 4; k++) {   // the mast between rings 5 and 6
        const int a = 44 + k, b = 44 + (k + 1) % 4;
        OGL_3dquad_st(P(a, 0), P(b, 0), P(b + 4, 0), P(a + 4, 0), 0.0f, 0.5f, 0.25f, 1.0f);
    }
    // Ring heights as shares of the island's 15: 3.51 gives 0.234 and 13.71 gives 0.914. The wall
    // picture so keeps one vertical scale over unequal storeys, the first taking t 0.5 to 0.617. A
    // changed ring height needs its share changed here.
    static const float share[5] = {0.0f, 0.234f, 0.398f, 0.914f, 1.0f};
    for (int st = 0; st < 4; st++) {   // the island's storeys
        const int p = 24 + 4 * st;
        const float t1 = 0.5f + 0.5f * share[st], t2 = 0.5f + 0.5f * share[st + 1];
        OGL_3dquad_st(P(p + 1, 0), P(p + 5, 0), P(p + 4, 0), P(p, 0), 0.75f, t1, 1.0f, t2);
        OGL_3dquad_st(P(p + 2, 0), P(p + 6, 0), P(p + 5, 0), P(p + 1, 0), 0.75f, t1, 1.0f, t2);
        OGL_3dquad_st(P(p + 3, 0), P(p + 7, 0), P(p + 6, 0), P(p + 2, 0), 0.75f, t1, 1.0f, t2);
        OGL_3dquad_st(P(p, 0), P(p + 4, 0), P(p + 7, 0), P(p + 3, 0), 0.75f, t1, 1.0f, t2);
    }
    glEnd();

    // GL accepts no bind between glBegin and glEnd, so the quads are batched by texture.
    glBindTexture(GL_TEXTURE_2D, TEX_DECK);
    glBegin(GL_QUADS);
    // one copy of the deck picture over the whole deck: s port to starboard, t stern to bow
    const auto deck = [](int a, int b, int c, int d) {
        // The deck spans 71 from x -35 to 36 and 314 from z 160 to -154. All the deck quads share
        // this range, so the picture crosses their seams unbroken.
        OGL_3dquad_range(P(a, 1), P(b, 1), P(c, 1), P(d, 1), -35.0f, 160.0f, 71.0f, 314.0f, 0.0f, 0.0f, 1.0f, -1.0f);
    };
    // The quads cover the regions SHIP_over_deck tests: the main deck in two parts, then the port
    // and starboard sponsons.
    deck(12, 13, 16, 17);
    deck(13, 14, 15, 16);
    deck(19, 20, 13, 18);
    deck(21, 16, 22, 23);
    glEnd();

    OGL_setstate(0, 0, 2, 4, 8, 10);
    OGL_setcolorINDEX(8, 1.0f);
    glNormal3f(0.0f, 1.0f, 0.0f);
    // These are absolute coordinates about the mast at x 28, z 11, whose top is at y 51; moving
    // the rings does not move them.
    static const float rig[11][6] = {
        {28, 51, 11, 28, 60, 11}, {25, 55, 11, 31, 55, 11}, {28, 55, 8, 28, 55, 14},  {18, 51, 11, 38, 51, 11},
        {20, 50, 11, 36, 50, 11}, {28, 46, 11, 24, 50, 11}, {28, 46, 11, 32, 50, 11}, {28, 45, 1, 28, 45, 21},
        {28, 44, 3, 28, 44, 19},  {28, 40, 11, 28, 44, 7},  {28, 40, 11, 28, 44, 15},
    };
    glBegin(GL_LINES);
    for (const float* r : rig) OGL_3dline(r[0], r[1], r[2], r[3], r[4], r[5]);
    glEnd();
    o_tex[0] = -1;   // compiling bound nothing
}

// Both arguments are ignored. The list relies on the matrix draw_ship has set, while the lights
// get slot 0's origin and attitude through setref.
void draw_a_carr(float, float)
{
    OGL_setstate(0, 1, 2, 4, 8, 10);
    OGL_setcolorINDEX(45, 1.0f);
    glCallList((GLuint)ren.DL_carr);
    o_tex[0] = -1;   // the list's binds passed the cache by

    const float o = SHIP_ball_offset(atc.carr_dxyz);
    // The offset is twice the eye's elevation less 4 degrees, held to -4 to 4: at 3 degrees it is
    // -2 and still yellow, at 2.5 it is -3 and red.
    const bool red = o < -2.0f;
    util_point_lite_init(0);
    util_point_lite_setref(env.boat_x[0], env.boat_y[0], env.boat_z[0], env.boat_the[0], env.boat_psi[0],
                           env.boat_phi[0]);
    // One number is drawn for all three rows, so they show or vanish together. The first test
    // keeps them dark at 0 even if the draw gives 0.
    if (ren.lite_rat_on > 0.0f && flt_seedrand(0.0f, 1.0f, 0) <= ren.lite_rat_on)
        for (int i = 0; i <= 62; i++)
            util_point_lite_draw(carr_lxyz[i][0], carr_lxyz[i][1] + 1.0f, carr_lxyz[i][2], 1, 1, 1, 1, 1, i, 0,
                                 LITE_REGULAR);
    // The landing aid stands outside the test above, so it shows by day too.
    util_point_lite_draw(carr_lxyz[66][0], carr_lxyz[66][1] + o, carr_lxyz[66][2], 1, red ? 0.0f : 1.0f, 0, 1, 3, 63,
                         0, LITE_REGULAR);
    // The datum is six lights fixed at y 23; entry 66 is left to the ball, which moves between y
    // 19 and 27.
    for (int i = 63; i <= 69; i++)
        if (i != 66)
            util_point_lite_draw(carr_lxyz[i][0], carr_lxyz[i][1], carr_lxyz[i][2], 0.5f, 1, 0.5f, 1, 2, i, 0,
                                 LITE_REGULAR);
    util_point_lite_close();
}
