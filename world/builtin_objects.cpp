// Built-in structures: navaid antennas and huts, radio masts, blocks, tall buildings and
// helipad buildings, smoke stacks, cooling towers, control towers and hangars, written
// into an object's command list as an object file would fill it.
#include <cmath>

#include "shell/alert.h"
#include "shell/random.h"
#include "shell/shared_records.h"
#include "world/objects.h"
#include "world/world_lists.h"

namespace {

// The lit texture goes into tex2 wherever the plain buildings texture is tex1; the surfaces
// texture has no partner here.
enum { TEX_BUILDINGS = 190, TEX_BUILDINGS_LIT = 191, TEX_SURFACES = 193 };

// Appends drawing commands to one command list, that of model M at level L. C is the caller's own
// counter, so whatever is added moves the caller's position too.
struct emit {
    int M, L;
    int* C;
    // Returns the command just added, found through the counter. Fill it before the next add,
    // which may grow the list and move its elements; the methods below keep to that order.
    vec_act_struct& add(int cmd)
    {
        build_cmd(M, L, C, cmd);
        return vec_mod[M].vec_lod[L].vec_act[*C];
    }
    void vrt(float x, float y, float z, float s, float t)
    {
        vec_act_struct& a = add(ACT_VRT);
        a.dat[0] = x, a.dat[1] = y, a.dat[2] = z, a.dat[3] = s, a.dat[4] = t;
    }
    // Wraps a single light in its own begin and end commands, so calls can be mixed freely with
    // faces and lines.
    void point(float x, float y, float z, float r, float g, float b)
    {
        add(ACT_LIGHTS);
        vec_act_struct& a = add(ACT_LIGHT);
        a.dat[0] = x, a.dat[1] = y, a.dat[2] = z, a.dat[3] = r, a.dat[4] = g, a.dat[5] = b;
        add(ACT_END_LIGHTS);
    }
    void point(float x, float y, float z, float v) { point(x, y, z, v, v, v); }
    void line(float x1, float y1, float z1, float x2, float y2, float z2, float r, float g, float b)
    {
        add(ACT_LINES);
        vec_act_struct& a = add(ACT_LINE_VRT);
        a.dat[0] = x1, a.dat[1] = y1, a.dat[2] = z1, a.dat[3] = r, a.dat[4] = g, a.dat[5] = b;
        vec_act_struct& e = add(ACT_LINE_VRT);
        e.dat[0] = x2, e.dat[1] = y2, e.dat[2] = z2, e.dat[3] = r, e.dat[4] = g, e.dat[5] = b;
        add(ACT_END_LINES);
    }
    void line(float x1, float y1, float z1, float x2, float y2, float z2, float v) { line(x1, y1, z1, x2, y2, z2, v, v, v); }

    // a box or frustum from half-extents (dx1, dz1) at dy1 to (dx2, dz2) at dy2, at osx
    void cube(float dx1, float dy1, float dz1, float dx2, float dy2, float dz2, float osx, int type, int seg, int roof)
    {
        // The default is the left quarter of the lower t half. The type picks another piece, and
        // an unlisted type such as 9 or 13 keeps the default.
        float s1 = 0, s2 = 0.25f, t1 = 0, t2 = 0.5f;
        switch (type) {
        case 1:
            // A type 1 tower is stacked from three pieces, and seg gives each its part of one
            // picture: 0 to 0.39, 0.39 to 0.48 and 0.48 to 0.5.
            t1 = seg == 0 ? 0.0f : seg == 1 ? 0.39f : 0.48f;
            t2 = seg == 0 ? 0.39f : seg == 1 ? 0.48f : 0.5f;
            break;
        case 2: s1 = 0.875f, s2 = 1.0f; break;
        case 90: s1 = 0.5f, s2 = 0.625f; break;
        case 91: s1 = 0.625f, s2 = 0.75f; break;
        case 92: s1 = 0.75f, s2 = 0.875f; break;
        case 93: case 105: s1 = 0.25f, s2 = 0.5f; break;
        case 94: t1 = 0.5f, t2 = 1.0f; break;
        default: break;
        }
        // The first corner is repeated at the end to close the strip around the fourth side.
        static const int sgn[5][2] = {{-1, 1}, {1, 1}, {1, -1}, {-1, -1}, {-1, 1}};
        add(ACT_QUAD_STRIP);
        for (int sp = 0; sp < 5; sp++) {
            add(ACT_NORMAL);
            // Alternating s1 and s2 gives each side the full width of the picture, mirrored on
            // every second side, without doubling any corner.
            const float s = sp % 2 == 0 ? s1 : s2;
            vrt(osx + sgn[sp][0] * dx1, dy1, sgn[sp][1] * dz1, s, t1);
            vrt(osx + sgn[sp][0] * dx2, dy2, sgn[sp][1] * dz2, s, t2);
        }
        add(ACT_END);
        if (roof) {
            // Chooses the half of the roof picture: s from 0 to 0.5 for type 105 or a piece over
            // 150 high, otherwise 0.5 to 1. Types outside the list below reuse their wall piece
            // for the roof.
            const bool pad = type == 105 || dy2 - dy1 > 150.0f;
            if (type == 1 || type == 2 || (type >= 90 && type <= 93) || type == 105) {
                s1 = pad ? 0.0f : 0.5f;
                s2 = pad ? 0.5f : 1.0f;
                t1 = 0.5f, t2 = 1.0f;
            }
            add(ACT_HARD_QUAD);
            add(ACT_NORMAL);
            vrt(osx - dx2, dy2, dz2, s1, t1);
            vrt(osx - dx2, dy2, -dz2, s1, t2);
            vrt(osx + dx2, dy2, -dz2, s2, t2);
            vrt(osx + dx2, dy2, dz2, s2, t1);
            add(ACT_END);
        }
        // Set by each call, so the last cube of an object decides. Objects made of bands alone
        // have to set it themselves.
        vec_mod[M].mod_type = type == 105 ? 3 : 2;
    }

    // A ring of faces from radius r1 at height h1 to radius r2 at h2, in steps of d degrees. Equal
    // heights give a flat ring and different radii a cone.
    void band(float r1, float h1, float r2, float h2, int d, float t_from, float t_to)
    {
        add(ACT_QUAD_STRIP);
        // Runs through 360 itself to close the ring, so d must divide 360 and the sine tables must
        // reach that index. A step of 45 gives nine vertex pairs. With an even number of steps, as
        // for 45 and 30, the mirrored texture also meets at the seam.
        for (int a = 0; a <= 360; a += d) {
            add(ACT_NORMAL);
            const float s = (a / d) % 2 == 0 ? 0.25f : 0.0f;
            vrt(r2 * lookup_sin[a], h2, -r2 * lookup_cos[a], s, t_to);
            vrt(r1 * lookup_sin[a], h1, -r1 * lookup_cos[a], s, t_from);
        }
        add(ACT_END);
    }

    void smoke(int code, float y, float size)
    {
        vec_act_struct& a = add(code);
        a.dat[0] = 0, a.dat[1] = y, a.dat[2] = 0, a.dat[3] = size;
    }
};

// white at even steps, red at odd
float brace(int step) { return step % 2 == 0 ? 0.8f : 0.1f; }

}  // namespace

// Adds the whole object to the caller's list. The height dh shapes types 1, 2, 3, 5, 6, 90 to 93
// and 105; the others have fixed sizes and ignore it. basic_path serves the error message alone.
void build_default_object(int object_type, float dh, const char* basic_path, int M, int L, int* C)
{
    emit e{M, L, C};
    // Held while commands are added, so vec_mod itself must not grow during the build.
    vec_mod_struct& m = vec_mod[M];
    // a wild height from a file still makes a bounded object
    if (!std::isfinite(dh) || dh < 0) dh = 0;
    // NaN, infinite and negative heights have become 0 by now, so this limits large finite ones.
    if (dh > 3000.0f) dh = 3000.0f;
    switch (object_type) {
    case 9:
        m.tex1 = TEX_SURFACES;
        e.cube(0.2f, 0, 0.2f, 0.2f, 15.0f, 0.2f, 0, 9, 0, 1);
        for (int i = 0; i < 18; i++) {
            // Eighteen spokes from 0 to 340 degrees, used as direct indexes into the tables.
            const int th = 20 * i;
            e.line(0, 14.8f, 0, 4 * lookup_cos[th], 14.8f, 4 * lookup_sin[th], 0.5f);
        }
        break;
    case 10:
        m.tex1 = TEX_SURFACES;
        // Each ring starts at the radius and height where the one before ended, so the outline has
        // no gaps. The second and fourth are flat ledges, and the last narrows to 0.1, which
        // leaves no opening worth a lid.
        e.band(7, 0, 7, 6, 45, 0, 0.5f);
        e.band(7, 6, 9, 6, 45, 0, 0.5f);
        e.band(9, 6, 9, 7, 45, 0, 0.5f);
        e.band(9, 7, 4, 7, 45, 0, 0.5f);
        e.band(4, 7, 0.1f, 16, 45, 0, 0.5f);
        break;
    case 11:
        m.tex1 = TEX_SURFACES;
        // Seven boxes two units apart, from x = -6 to 6, each resting on a pair of short posts.
        for (int i = -3; i <= 3; i++) {
            e.cube(0.4f, 1.0f, 2.0f, 0.4f, 1.5f, 2.0f, 2.0f * i, 11, 0, 1);
            e.line(2.0f * i, 0, 1.8f, 2.0f * i, 1.0f, 1.8f, 0.8f);
            e.line(2.0f * i, 0, -1.8f, 2.0f * i, 1.0f, -1.8f, 0.8f);
        }
        break;
    case 12:
        m.tex1 = TEX_SURFACES;
        e.cube(2, 0, 2, 2, 4, 2, 4, 12, 0, 1);
        e.line(0, 0, -1, 0, 14, -1, 0.8f, 0.1f, 0.1f);
        e.line(-0.9f, 0, 0.5f, -0.9f, 14, 0.5f, 0.8f, 0.1f, 0.1f);
        e.line(0.9f, 0, 0.5f, 0.9f, 14, 0.5f, 0.8f, 0.1f, 0.1f);
        for (int k = 1; k <= 14; k++) {
            // Integer division makes the colour bands: k = 1 and 2 give step 0, white; 3 to 5 give
            // step 1, red; 6 to 8 are white again. Red stays at 0.8 and v sets green and blue, so
            // a low v leaves red.
            const float v = brace(k / 3), y = (float)k;
            e.line(0, y, -1, 0.9f, y, 0.5f, 0.8f, v, v);
            e.line(0.9f, y, 0.5f, -0.9f, y, 0.5f, 0.8f, v, v);
            e.line(-0.9f, y, 0.5f, 0, y, -1, 0.8f, v, v);
        }
        break;
    case 13: {
        m.tex1 = TEX_SURFACES;
        e.cube(1.5f, 0, 1.5f, 1.5f, 3, 1.5f, 4, 13, 0, 1);
        e.cube(0.2f, 0, 0.2f, 0.2f, 4.1f, 0.2f, 0, 13, 0, 1);
        e.line(0, 4, 0, -4, 8, 0, 0.4f);
        e.line(0, 4, 0, 4, 8, 0, 0.4f);
        // x, height and half-length of the crossbars. They sit on the two sloping lines above,
        // where the height is 4 plus the distance from the middle, so a change to those lines must
        // be carried over here.
        const float bars[8][3] = {{-4, 8, 1}, {-3, 7, 1.2f}, {-2, 6, 1.4f}, {-1, 5, 1.6f},
                                  {1, 5, 1.6f}, {2, 6, 1.4f}, {3, 7, 1.2f}, {4, 8, 1}};
        for (const auto& b : bars) e.line(b[0], b[1], -b[2], b[0], b[1], b[2], 0.4f);
        break;
    }
    case 3:
        m.tex1 = TEX_SURFACES;
        e.cube(1.5f, 0, 1.5f, 1.5f, 3, 1.5f, 4, 13, 0, 1);
        e.line(0, 0, -1, 0, dh, -1, 0.8f);
        e.line(-0.9f, 0, 0.5f, -0.9f, dh, 0.5f, 0.8f);
        e.line(0.9f, 0, 0.5f, 0.9f, dh, 0.5f, 0.8f);
        // Rungs every 3 units, with the colour changing every 10: 2, 5 and 8 are white, 11, 14 and
        // 17 red. At the height limit of 3000 this makes 1000 levels of three lines.
        for (int h = 2; h < dh; h += 3) {
            const float v = brace(h / 10), y = (float)h;
            e.line(0, y, -1, 0.9f, y, 0.5f, 0.8f, v, v);
            e.line(0.9f, y, 0.5f, -0.9f, y, 0.5f, 0.8f, v, v);
            e.line(-0.9f, y, 0.5f, 0, y, -1, 0.8f, v, v);
        }
        // Lights go up every 10 units below the top, and the top has its own, so even a mast of
        // height 0 shows one.
        for (int h = 2; h < dh; h += 10) e.point(0, (float)h, 0, 9.9f);
        e.point(0, dh, 0, 9.8f);
        break;
    case 2:
        m.tex1 = TEX_BUILDINGS, m.tex2 = TEX_BUILDINGS_LIT;
        // The values are half-extents: a height of 20 gives a base of 12 by 12.
        e.cube(0.3f * dh, 0, 0.3f * dh, 0.3f * dh, dh, 0.3f * dh, 0, 2, 0, 1);
        break;
    case 6: {
        m.tex1 = TEX_SURFACES;
        // At height 100 the radius shrinks from 5 at the ground to 2.5 at the top, and the smoke
        // starts at 98.
        e.band(0.05f * dh, 0, 0.025f * dh, dh, 45, 0.5f, 1.0f);
        e.smoke(ACT_SMOKE_BLACK, fmaxf(dh - 2, 0), 4.0f);   // a low stack still smokes above ground
        const float q = 0.025f * dh;
        const float xz[4][2] = {{-q, -q}, {q, -q}, {-q, q}, {q, q}};
        for (const auto& p : xz) e.point(p[0], dh + 1, p[1], 9.9f);
        // The bands do not set the model type as cube does.
        m.mod_type = 2;
        break;
    }
    case 1: {
        m.tex1 = TEX_BUILDINGS, m.tex2 = TEX_BUILDINGS_LIT;
        const float top = fmaxf(dh - 2, 0);   // a tower under 2 m: the shaft ends at its base
        e.cube(3, 0, 3, 3, top, 3, 0, 1, 0, 0);
        // At height 20 the shaft ends at 18, this piece widens to 22 and the next narrows to 23.5.
        // Each starts with the extents the last one ended with, and the final piece alone needs a
        // roof.
        e.cube(3, top, 3, 5, dh + 2, 5, 0, 1, 1, 0);
        e.cube(5, dh + 2, 5, 3, dh + 3.5f, 3, 0, 1, 2, 1);
        break;
    }
    case 90: case 91: case 92: case 93: case 105: {
        m.tex1 = TEX_BUILDINGS, m.tex2 = TEX_BUILDINGS_LIT;
        e.cube(0.15f * dh, 0, 0.15f * dh, 0.15f * dh, dh, 0.15f * dh, 0, object_type, 0, 1);
        float r = 1, g = 1, b = 1;
        // chosen once per object, from the drawing's generator: the flight's stays untouched
        if (RAND_draw() / (float)SV_RAND_MAX < 0.25f) r = g = b = 9.9f;
        // The three draws are independent and all are made, with later ones overriding earlier
        // ones. The last changes green and blue alone, so a red light keeps the strength drawn
        // before it.
        if (RAND_draw() / (float)SV_RAND_MAX < 0.25f) r = g = b = 9.8f;
        if (RAND_draw() / (float)SV_RAND_MAX < 0.25f) g = b = 0.1f;
        const float q = 0.15f * dh;
        const float xz[4][2] = {{-q, -q}, {q, -q}, {-q, q}, {q, q}};
        for (const auto& p : xz) e.point(p[0], dh + 1, p[1], r, g, b);
        break;
    }
    case 5: {
        m.tex1 = TEX_SURFACES;
        // Radius and height at the lower and upper edge, as fractions of dh. Each row begins with
        // the pair that ended the row before; changing one without the other opens a gap. At
        // height 100 the radius goes from 45 at the ground to 27 at 60 and back out to 32.
        const float bands[5][4] = {{0.45f, 0, 0.35f, 0.2f}, {0.35f, 0.2f, 0.30f, 0.4f}, {0.30f, 0.4f, 0.27f, 0.6f},
                                   {0.27f, 0.6f, 0.28f, 0.8f}, {0.28f, 0.8f, 0.32f, 1.0f}};
        for (const auto& k : bands) e.band(k[0] * dh, k[1] * dh, k[2] * dh, k[3] * dh, 30, 0.5f, 1.0f);
        // Closes the top with a disc of the last band's upper radius, 0.32 of the height, so the
        // two must change together.
        e.add(ACT_POLYGON);
        e.add(ACT_NORMAL);
        for (int a = 0; a <= 360; a += 30)
            e.vrt(0.32f * dh * lookup_sin[a], dh, -0.32f * dh * lookup_cos[a], 0.125f + 0.125f * lookup_sin[a],
                  0.75f + 0.25f * lookup_cos[a]);
        e.add(ACT_END);
        e.smoke(ACT_SMOKE_WHITE, fmaxf(dh - 2, 0), 20.0f);
        for (int a = 0; a <= 360; a += 30) e.point(-0.33f * dh * lookup_sin[a], dh + 1, -0.33f * dh * lookup_cos[a], 9.8f);
        m.mod_type = 2;
        break;
    }
    case 94:
        m.tex1 = TEX_SURFACES;
        e.cube(10, 0, 20, 10, 5, 20, 0, 94, 0, 0);
        e.cube(10, 5, 20, 10.5f, 5.1f, 20, 0, 94, 0, 0);
        // The sides close in to a ridge 2 wide at 6.5, so this piece carries the roof.
        e.cube(10.5f, 5.1f, 20, 1.0f, 6.5f, 20, 0, 94, 0, 1);
        break;
    default:
        MACIBM_alert(0, "Invalid object type!", "path:", basic_path, "", ALERT_FATAL);
        break;
    }
}
