// The two offshore structures, opla (a jack-up on three lattice legs) and orig (a
// production platform on four columns with a derrick and three cranes): their boxes,
// trusses and railings compiled into lists at start-up, and per render the list and the
// night lights. They stand unrotated in the scene's axes. Compiled per program: the
// colour setters differ.
#include "scene/ships.h"

#include <GL/gl.h>
#include <cmath>
#include "graphics2d/draw3d.h"
#include "scene/point_lights.h"
#include "shell/HL_TYPES.h"
#include "shell/gl_state.h"
#include "shell/in_line.h"
#include "shell/math_helpers.h"
#include "shell/random.h"

// Box corners and crane tips are worked out during static initialisation, the two build functions
// compile them with trusses and railings into lists, and the two draw functions call the lists and
// add lights. One truss routine makes the legs, masts, derrick and crane booms, and one square
// walk places both railing posts and rows of lights. Many positions are written out more than
// once, in the boxes, the railings, the lights and ship management's landing squares, so a moved
// part has to be followed through all of them. Each draw function expects the matrix to be already
// moved to the structure's origin.
float opla_pxyz[16][2][3];
// Box b of orig_box owns points 4b to 4b + 3, so its 25 boxes fill the table exactly.
float orig_pxyz[100][2][3];
// The tips are used twice: build_a_orig compiles the hanging cables from them and draw_a_orig puts
// lights on them. A change after the build would move the lights but not the cables.
float crane1_tip_x, crane1_tip_y, crane1_tip_z;
float crane2_tip_x, crane2_tip_y, crane2_tip_z;
float crane3_tip_x, crane3_tip_y, crane3_tip_z;

enum { TEX_PAVE = 156, TEX_HELIPAD = 168, TEX_SURFACES = 193 };

// regions of the surfaces atlas (s1, t1, s2, t2)
static const float reg_A[4] = {0.0f, 0.5f, 0.25f, 1.0f};
static const float reg_B[4] = {0.25f, 0.5f, 0.5f, 1.0f};
// The same area of the atlas is written into cylinder and brace as s 0.25 to 0.5 and t 0 to 0.5.
static const float reg_C[4] = {0.25f, 0.0f, 0.5f, 0.5f};

static void quad_reg(const float* a, const float* b, const float* c, const float* d, const float* r)
{
    OGL_3dquad_st(a, b, c, d, r[0], r[1], r[2], r[3]);
}

// ---- the tables ----

static void fill_group(float (*t)[2][3], int first, const float (*lo)[2], float ylo, const float (*hi)[2], float yhi)
{
    // The callers list corners as (-x, +z), (-x, -z), (+x, -z), (+x, +z). The wall and top quads
    // count on that order.
    for (int c = 0; c < 4; c++) {
        float* l = t[first + c][0];
        float* u = t[first + c][1];
        l[0] = lo[c][0], l[1] = ylo, l[2] = lo[c][1];
        u[0] = hi[c][0], u[1] = yhi, u[2] = hi[c][1];
    }
}

static void fill_opla()
{
    // The pad's upper square, x -12 to 12 and z 53 to 77 at y 60, is repeated as plain numbers in
    // SHIP_over_deck and in the deck height of ship management. Change them together.
    static const float pad_lo[4][2] = {{-11, 76}, {-11, 54}, {11, 54}, {11, 76}};
    static const float pad_hi[4][2] = {{-12, 77}, {-12, 53}, {12, 53}, {12, 77}};
    static const float hull[4][2] = {{-5, 75}, {-40, -40}, {40, -40}, {5, 75}};
    static const float module[4][2] = {{-19, 19}, {-19, -19}, {19, -19}, {19, 19}};
    static const float column[4][2] = {{-1, 1}, {-1, -1}, {1, -1}, {1, 1}};
    fill_group(opla_pxyz, 0, pad_lo, 59, pad_hi, 60);
    fill_group(opla_pxyz, 4, hull, 45, hull, 54);
    fill_group(opla_pxyz, 8, module, 54, module, 61);
    fill_group(opla_pxyz, 12, column, 61, column, 165);
}

// orig's boxes: centre x, z, half-widths x, z, bottom, top, corner factors at the bottom
// and the top
static const float orig_box[25][8] = {
    {0, 0, 50, 50, 95, 110, 1, 1},      {0, 0, 70, 70, 55, 65, 1, 1},       {0, 0, 70, 70, 85, 95, 1, 1},
    {0, 0, 58, 58, 105, 106, 1, 1},     {0, 0, 2, 2, 0, 210, 1, 1},         {0, 90, 14, 14, 95, 97, 0.95f, 1},
    {35, 35, 5, 5, 110, 120, 1, 0.75f}, {35, 5, 5, 5, 112, 122, 1, 0.75f},  {-35, 35, 10, 10, 110, 135, 1, 1},
    {35, -5, 12, 30, 110, 112, 1, 1},   {35, -35, 9, 9, 110, 125, 1, 1},    {-35, -35, 14, 14, 110, 130, 1, 1},
    {-35, 35, 15, 15, 120, 121, 1, 1},  {-35, 35, 15, 15, 130, 131, 1, 1},  {-10, 76, 1.5f, 28, 90, 96, 1, 1},
    {10, 76, 1.5f, 28, 90, 96, 1, 1},   {0, 0, 58, 58, 100, 101, 1, 1},     {0, 35, 10, 10, 110, 123, 1, 1},
    {0, 35, 12, 12, 115, 116, 1, 1},    {0, 35, 12, 12, 120, 121, 1, 1},    {0, 0, 65, 65, 70, 71, 1, 1},
    {0, 0, 65, 65, 78, 79, 1, 1},       {-35, 0, 5, 5, 110, 120, 1, 0.75f}, {-30, 0, 20, 60, 65, 85, 1, 1},
    {30, 0, 20, 60, 65, 85, 1, 1},
};

static void fill_orig()
{
    for (int b = 0; b < 25; b++) {
        const float* r = orig_box[b];
        for (int l = 0; l < 2; l++) {
            // The factor scales the half-widths about the box's own centre. Box 6 has half-width 5
            // and a top factor of 0.75, so it narrows from x 30 to 40 at y 110 to x 31.25 to 38.75
            // at y 120.
            const float f = l == 0 ? r[6] : r[7], hx = r[2] * f, hz = r[3] * f, y = l == 0 ? r[4] : r[5];
            const float xz[4][2] = {{r[0] - hx, r[1] + hz}, {r[0] - hx, r[1] - hz}, {r[0] + hx, r[1] - hz},
                                    {r[0] + hx, r[1] + hz}};
            for (int c = 0; c < 4; c++) {
                float* p = orig_pxyz[4 * b + c][l];
                p[0] = xz[c][0], p[1] = y, p[2] = xz[c][1];
            }
        }
    }
}

// Each tip lies 106 along its boom, 1 beyond the 105 that the boom's 21 levels of 5 reach. The
// angles are elevations, the complements of the turns from upright in build_a_orig: -50 there is
// 40 here, which puts crane 1's tip at about x 116.2, y 185.1. Base points and angles must agree
// in both places.
static void fill_cranes()
{
    const double d2r = M_PI / 180.0;
    crane1_tip_x = (float)(35.0 + 106.0 * cos(40.0 * d2r)), crane1_tip_y = (float)(117.0 + 106.0 * sin(40.0 * d2r));
    crane1_tip_z = 5.0f;
    crane2_tip_x = (float)(35.0 + 106.0 * cos(15.0 * d2r)), crane2_tip_y = (float)(115.0 + 106.0 * sin(15.0 * d2r));
    crane2_tip_z = 35.0f;
    crane3_tip_x = (float)(-35.0 - 106.0 * cos(45.0 * d2r)), crane3_tip_y = (float)(115.0 + 106.0 * sin(45.0 * d2r));
    crane3_tip_z = 0.0f;
}

// build_a_orig refills the boxes but not the crane tips, so it relies on this initialiser having
// run.
static const bool rigs_filled = (fill_opla(), fill_orig(), fill_cranes(), true);

// ---- the lattice truss ----

// One line strip of levels of height h from (x0, y0, z0): a triangle of circumradius
// 5 s(j) pointing to +z, each level's verticals, diagonals and top ring.
template <class Scale, class Colour>
static void truss(float x0, float y0, float z0, int levels, float h, Scale s, Colour colour)
{
    // Every level starts and ends at the front corner's top, so the strip passes to the next level
    // along a front upright and needs no break.
    glBegin(GL_LINE_STRIP);
    for (int j = 0; j < levels; j++) {
        colour(j);
        const float sc = s(j), yb = y0 + (float)j * h, yt = yb + h;
        // The corners are 120 degrees apart: 5 cos 30 is 4.33 and 5 sin 30 is 2.5.
        const float F[2] = {x0, z0 + 5.0f * sc}, L[2] = {x0 - 4.33f * sc, z0 - 2.5f * sc};
        const float R[2] = {x0 + 4.33f * sc, z0 - 2.5f * sc};
        // Read with the flags below, the path drops by a diagonal to the next corner's foot and
        // climbs its upright, three times over, then goes round the top ring. The two arrays must
        // be changed together.
        const float* seq[10] = {F, L, L, R, R, F, F, L, R, F};
        static const bool top[10] = {true, false, true, false, true, false, true, true, true, true};
        for (int k = 0; k < 10; k++) glVertex3f(seq[k][0], top[k] ? yt : yb, seq[k][1]);
    }
    glEnd();
}

static void leg_banding(int j)
{
    // The bands strengthen with height. At level 0 f is 1 and the colour is mid grey; at level 4
    // it is 0.6, giving 0.7, 0.3, 0.3; from level 10 up f stays 0 and the bands are pure red and
    // white.
    const float f = fltlim(1.0f - 0.1f * (float)j, 0.0f, 1.0f);
    if (j % 2 == 0) OGL_setcolorRGBA(1.0f - f / 2, f / 2, f / 2, 1.0f, 0);
    else OGL_setcolorRGBA(1.0f - f / 2, 1.0f - f / 2, 1.0f - f / 2, 1.0f, 0);
}

// ---- the light pass ----

static bool lights_on() { return ren.lite_rat_on > 0.0f && flt_seedrand(0.0f, 1.0f, 0) <= ren.lite_rat_on; }

// Both callers test lite_rat_on first and return at 0, so a pass opened here is always followed by
// their util_point_lite_close.
static void lites_begin(int b)
{
    util_point_lite_init(0);
    util_point_lite_setref(env.boat_x[b], env.boat_y[b], env.boat_z[b], env.boat_the[b], env.boat_psi[b],
                           env.boat_phi[b]);
}

static void truss_tops(float x0, float y, float z0, float s, float r, float g, float b, int seed)
{
    // These are the corner offsets of truss, so s has to be the scale of the truss's top level for
    // the lights to sit on its corners.
    const float xz[3][2] = {{x0, z0 + 5.0f * s}, {x0 - 4.33f * s, z0 - 2.5f * s}, {x0 + 4.33f * s, z0 - 2.5f * s}};
    for (const float* p : xz) util_point_lite_draw(p[0], y, p[1], r, g, b, 1, 1, seed, 0, LITE_REGULAR);
}

// ---- opla ----

void build_a_opla()
{
    fill_opla();
    const auto U = [](int i) { return opla_pxyz[i][1]; };
    const auto D = [](int i) { return opla_pxyz[i][0]; };
    // binds inside a list go straight to GL: the cache would leave out one it holds
    glBindTexture(GL_TEXTURE_2D, TEX_HELIPAD);
    glBegin(GL_QUADS);
    OGL_3dquad(U(2), U(3), U(0), U(1));
    glEnd();
    glBindTexture(GL_TEXTURE_2D, TEX_PAVE);
    glBegin(GL_QUADS);
    OGL_3dquad(U(11), U(8), U(9), U(10));
    OGL_3dquad(U(15), U(12), U(13), U(14));
    glEnd();
    glBindTexture(GL_TEXTURE_2D, TEX_SURFACES);
    glBegin(GL_QUADS);
    quad_reg(U(7), U(4), U(5), U(6), reg_A);
    // Each wall takes two neighbouring corners, and the modulo brings the fourth wall back to the
    // first corner. Only tops and walls are drawn for these boxes, not undersides.
    const auto walls = [&](int first, const float* r) {
        for (int k = 0; k < 4; k++) {
            const int a = first + k, b = first + (k + 1) % 4;
            quad_reg(U(a), D(a), D(b), U(b), r);
        }
    };
    walls(4, reg_A);
    walls(0, reg_C);
    walls(8, reg_B);
    walls(12, reg_B);
    glEnd();

    OGL_setstate(0, 0, 2, 4, 8, 10);
    OGL_setcolorINDEX(45, 1.0f);
    glNormal3f(0.0f, 1.0f, 0.0f);
    const auto one = [](int) { return 1.0f; };
    const auto grey = [](int) { OGL_setcolorINDEX(4, 1.0f); };
    // The legs rise from y 0 to 21 x 5 = 105, through the hull that lies between 45 and 54.
    truss(0, 0, 40, 21, 5, one, leg_banding);
    truss(-28, 0, -33, 21, 5, one, leg_banding);
    truss(28, 0, -33, 21, 5, one, leg_banding);
    // The scale falls from 3 at level 0 to 0.5 at level 20, and the top comes to 61 + 105 = 166.
    // The mast's light below uses both numbers.
    truss(0, 61, 0, 21, 5, [](int j) { return 3.0f - 0.125f * (float)j; }, grey);
    // Two levels of 2.5 fill the gap between the hull's top at 54 and the pad's underside at 59.
    truss(0, 54, 65, 2, 2.5f, one, grey);
    o_tex[0] = -1;   // compiling bound nothing
}

// The arguments are ignored: the list is placed by the matrix that draw_rig sets, and the lights
// by the slot's own origin.
void draw_a_opla(float, float, float)
{
    OGL_setstate(0, 1, 2, 4, 8, 10);
    OGL_setcolorINDEX(45, 1.0f);
    glCallList((GLuint)ren.DL_opla);
    o_tex[0] = -1;   // the list's binds passed the cache by
    if (ren.lite_rat_on <= 0.0f) return;
    lites_begin(SHIP_OPLA);
    if (lights_on()) {
        // The ring is centred on the pad at z 65 and stands 1 above its surface.
        for (int a = 0; a < 360; a += 20)
            util_point_lite_draw(11.0f * lookup_sin[a], 61, 65.0f + 11.0f * lookup_cos[a], 1, 1, 0.5f, 1, 1, a, 0,
                                 LITE_POOL);
        // A radius of 13 on the diagonals gives 9.2 along each axis, which keeps the corner lights
        // within the pad's half-width of 12.
        for (int a = 45; a < 360; a += 90)
            util_point_lite_draw(13.0f * lookup_sin[a], 61, 65.0f + 13.0f * lookup_cos[a], 1, 1, 1, 1, 2, a, 0,
                                 LITE_POOL);
        truss_tops(0, 105, 40, 1, 1, 1, 1, 0);
        truss_tops(-28, 105, -33, 1, 1, 1, 1, 1);
        truss_tops(28, 105, -33, 1, 1, 1, 1, 2);
        // The pulse goes in as the red value, so this light fades towards black while its other
        // settings stay fixed.
        truss_tops(0, 166, 0, 0.5f, pulse(0), 0, 0, 3);
    }
    util_point_lite_close();
}

// ---- orig ----

// A square walked from a corner: per post the lower then the upper point, sides in the
// given directions (dx, dz per side).
template <class Post> static void walk_square(float x, float z, int posts, float step, const int (*dir)[2], Post post)
{
    // Each side places its starting corner and stops one step short of the next, so no corner is
    // posted twice. Posts times step must equal the side's length: 10 x 14 covers the 140 from -70
    // to 70.
    for (int side = 0; side < 4; side++)
        for (int k = 0; k < posts; k++) {
            post(x, z, side);
            x += step * (float)dir[side][0];
            z += step * (float)dir[side][1];
        }
}

static const int cw_walk[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};   // -z, +x, +z, -x

static void cylinder(float x, float z, float r, int step, float ytop, float ybot)
{
    glBegin(GL_QUAD_STRIP);
    // The angle runs up to and including 360 to close the tube, so step must divide 360 and the
    // lookup tables must have an entry for 360.
    for (int a = 0; a <= 360; a += step) {
        const float s = lookup_sin[a], c = lookup_cos[a];
        glNormal3f(s, 0.0f, -c);
        // 360 / 1440 is 0.25, so one turn takes s from 0.25 to 0.5 and stays within its column of
        // the atlas.
        glTexCoord2f((float)a / 1440.0f + 0.25f, 0.0f);
        glVertex3f(x + r * s, ytop, z - r * c);
        glTexCoord2f((float)a / 1440.0f + 0.25f, 0.5f);
        glVertex3f(x + r * s, ybot, z - r * c);
    }
    glEnd();
}

// a brace from a top centre to a bottom centre, as a slanted cylinder
static void brace(float xt, float zt, float xb, float zb)
{
    // Both rims are level circles of radius 5, at y 56 and 21, and only their centres differ. The
    // upper rim is 1 inside the lowest platform, whose underside is at 55, and the lower one is
    // inside a column.
    glBegin(GL_QUAD_STRIP);
    for (int a = 0; a <= 360; a += 45) {
        const float s = lookup_sin[a], c = lookup_cos[a];
        glNormal3f(s, 0.0f, -c);
        glTexCoord2f((float)a / 1440.0f + 0.25f, 0.0f);
        glVertex3f(xt + 5.0f * s, 56.0f, zt - 5.0f * c);
        glTexCoord2f((float)a / 1440.0f + 0.25f, 0.5f);
        glVertex3f(xb + 5.0f * s, 21.0f, zb - 5.0f * c);
    }
    glEnd();
}

void build_a_orig()
{
    fill_orig();
    OGL_setstate(0, 1, 2, 4, 8, 10);
    OGL_setcolorINDEX(45, 1.0f);
    glBindTexture(GL_TEXTURE_2D, TEX_SURFACES);   // straight to GL inside a list
    const auto U = [](int i) { return orig_pxyz[i][1]; };
    const auto D = [](int i) { return orig_pxyz[i][0]; };
    glBegin(GL_QUADS);
    for (int b = 0; b < 25; b++) {
        const bool a_reg = (b >= 1 && b <= 4) || (b >= 9 && b <= 11);
        const bool c_reg = (b >= 5 && b <= 7) || b == 22;
        // Boxes 1 to 4 and 9 to 11 take reg_A, 5 to 7 and 22 take reg_C, and the others reg_B. The
        // choice goes by index, so a box inserted in the table shifts the pictures of those after
        // it.
        const float* r = a_reg ? reg_A : (c_reg ? reg_C : reg_B);
        for (int k = 0; k < 4; k++) {
            const int p = 4 * b + k, q = 4 * b + (k + 1) % 4;
            quad_reg(U(p), D(p), D(q), U(q), r);
        }
    }
    // Boxes 23 and 24 are left out because their ends, at y 65 and 85, lie against the platforms
    // below and above.
    for (int b = 0; b <= 22; b++) {
        if (b == 5) continue;   // the helipad's top comes with its own picture
        const int p = 4 * b;
        quad_reg(U(p), U(p + 1), U(p + 2), U(p + 3), reg_B);
        // The underside takes the corners in reverse order so that it faces down.
        quad_reg(D(p + 3), D(p + 2), D(p + 1), D(p), reg_B);
    }
    glEnd();
    static const float col_xz[4][2] = {{-40, -40}, {-40, 40}, {40, -40}, {40, 40}};
    // The columns end at 55, where the lowest platform begins.
    for (const float* c : col_xz) cylinder(c[0], c[1], 13.0f, 30, 55.0f, 0.0f);
    static const float braces[8][4] = {{0, 40, -35, 40}, {0, 40, 35, 40},   {40, 0, 40, 35},  {40, 0, 40, -35},
                                       {0, -40, 35, -40}, {0, -40, -35, -40}, {-40, 0, -40, -35}, {-40, 0, -40, 35}};
    for (const float* b : braces) brace(b[0], b[1], b[2], b[3]);

    glBindTexture(GL_TEXTURE_2D, TEX_HELIPAD);
    glBegin(GL_QUADS);
    // Points 20 to 23 are box 5, the helipad. SHIP_over_deck repeats its square, x -14 to 14 and z
    // 76 to 104, as plain numbers.
    OGL_3dquad(U(20), U(21), U(22), U(23));
    glEnd();

    OGL_setstate(0, 0, 2, 4, 8, 10);
    OGL_setcolorINDEX(8, 1.0f);
    glNormal3f(0.0f, 1.0f, 0.0f);
    static const int ccw_walk[4][2] = {{1, 0}, {0, -1}, {-1, 0}, {0, 1}};   // +x, -z, -x, +z
    struct rail { float x, z, lo, hi; int posts; float step; const int (*dir)[2]; };
    // Each railing follows a box's edge: the fourth starts at (-50, 50) and goes 5 x 6 = 30 a
    // side, round boxes 12 and 13, which are centred on (-35, 35) with half-width 15.
    const rail rails[5] = {{-70, 70, 65, 85, 10, 14, cw_walk},     {-65, 65, 65, 79, 10, 13, ccw_walk},
                           {-58, 58, 95, 105, 10, 11.6f, cw_walk}, {-50, 50, 110, 130, 5, 6, cw_walk},
                           {-12, 47, 110, 120, 5, 4.8f, cw_walk}};
    for (const rail& r : rails) {
        glBegin(GL_LINE_STRIP);
        // Emitting the foot and then the head of each post makes the strip climb the post and fall
        // by a diagonal to the foot of the next one.
        walk_square(r.x, r.z, r.posts, r.step, r.dir, [&](float x, float z, int) {
            glVertex3f(x, r.lo, z);
            glVertex3f(x, r.hi, z);
        });
        glEnd();
    }

    const auto banded = [](int j) { OGL_setcolorINDEX(j % 2 == 0 ? 5 : 8, 1.0f); };
    // The scale goes from 4 at level 0 to 0.8 at level 20, with 2.4 halfway. The divisor is the
    // last level's index, not the number of levels.
    const auto derrick = [](int j) { return 4.0f + (float)j * (0.8f - 4.0f) / 20.0f; };
    const auto boom = [](int j) { return 0.8f + (float)j * (0.2f - 0.8f) / 20.0f; };
    truss(0, 110, 0, 21, 5, derrick, banded);
    static const float booms[3][4] = {{35, 117, 5, -50}, {35, 115, 35, -75}, {-35, 115, 0, 45}};
    for (const float* b : booms) {
        // The matrix calls are recorded in the list too, so the booms are turned relative to the
        // rig wherever it is drawn. The push and pop keep one boom's turn from reaching the next.
        glPushMatrix();
        glTranslatef(b[0], b[1], b[2]);
        // The boom is built upright along y; a negative angle leans it to +x, a positive one to
        // -x.
        glRotatef(b[3], 0.0f, 0.0f, 1.0f);
        truss(0, 0, 0, 21, 5, boom, banded);
        glPopMatrix();
    }
    OGL_setcolorINDEX(12, 1.0f);
    const float tips[3][4] = {{crane1_tip_x, crane1_tip_y, crane1_tip_z, 100},
                              {crane2_tip_x, crane2_tip_y, crane2_tip_z, 45},
                              {crane3_tip_x, crane3_tip_y, crane3_tip_z, 105}};
    glBegin(GL_LINES);
    // The fourth number is the cable's length: crane 1's runs from about y 185.1 down to 85.1.
    for (const float* t : tips) OGL_3dline(t[0] - 1.0f, t[1], t[2], t[0] - 1.0f, t[1] - t[3], t[2]);
    glEnd();
    o_tex[0] = -1;   // compiling bound nothing
}

void draw_a_orig(float, float, float)
{
    OGL_setstate(0, 1, 2, 4, 8, 10);
    OGL_setcolorINDEX(45, 1.0f);
    glCallList((GLuint)ren.DL_orig);
    o_tex[0] = -1;   // the list's binds passed the cache by
    if (ren.lite_rat_on <= 0.0f) return;
    lites_begin(SHIP_ORIG);
    if (lights_on()) {
        // The ring of 18 lights is centred on the helipad at z 90, 1 above its top at 97.
        for (int a = 0; a < 360; a += 20)
            util_point_lite_draw(12.0f * lookup_sin[a], 98, 90.0f + 12.0f * lookup_cos[a], 1, 1, 0.5f, 1, 1, a, 0,
                                 LITE_POOL);
        struct row { float x, z, step, hi, lo; int posts; };
        // The first row of posts stands 2 outside the platform's edge at 70, and 10 x 14.4 = 144
        // brings it round from -72 to 72.
        static const row rows[4] = {{-72, 72, 14.4f, 83, 67, 10}, {-60, 60, 12, 103, 97, 10},
                                    {-52, 52, 6.8f, 128, 112, 5}, {-12, 47, 5.6f, 118, 113, 5}};
        for (const row& r : rows)
            walk_square(r.x, r.z, r.posts, r.step, cw_walk, [&](float x, float z, int side) {
                util_point_lite_draw(x, r.hi, z, 1, 1, 1, 1, 1, side, 0, LITE_REGULAR);
                util_point_lite_draw(x, r.lo, z, 1, 1, 1, 1, 1, side, 0, LITE_REGULAR);
            });
        // The lights go on the upper corners of boxes 0 to 22, leaving out 23 and 24, whose tops
        // are against the platform above. Even boxes are steady, while odd ones pulse in red with
        // an argument that differs from box to box.
        for (int b = 0; b <= 22; b++)
            for (int c = 0; c < 4; c++) {
                const float* p = orig_pxyz[4 * b + c][1];
                if (b % 2 == 0) util_point_lite_draw(p[0], p[1], p[2], 1, 1, 0.5f, 1, 1, b, 0, LITE_REGULAR);
                else util_point_lite_draw(p[0], p[1], p[2], pulse(2.0f * (float)b), 0, 0, 1, 1, b, 0, LITE_REGULAR);
            }
        // One value is taken for all three crane tips so that they blink together.
        const float blink = pulse(23.0f);
        util_point_lite_draw(crane1_tip_x, crane1_tip_y, crane1_tip_z, 1, 0, 0, blink, 1, 0, 0, LITE_REGULAR);
        util_point_lite_draw(crane2_tip_x, crane2_tip_y, crane2_tip_z, 1, 0, 0, blink, 1, 0, 0, LITE_REGULAR);
        util_point_lite_draw(crane3_tip_x, crane3_tip_y, crane3_tip_z, 1, 0, 0, blink, 1, 0, 0, LITE_REGULAR);
    }
    util_point_lite_close();
}
