// The closest airport's runway signs (designation boards at each runway end, distance-
// remaining boards every thousand feet) and the aircraft parked on its large aprons.
// Compiled per program for the colour setters.
#include <GL/gl.h>
#include <cmath>
#include <cstring>

#include "flightmodel/def_angles.h"
#include "graphics2d/draw3d.h"
#include "scene/airport_pass_private.h"
#include "scene/airports.h"
#include "scene/scene_layers.h"
#include "shell/gl_state.h"
#include "shell/in_line.h"
#include "shell/math_helpers.h"
#include "shell/shared_records.h"
#include "shell/text_helpers.h"

// Designation board: 3 m wide, 1 m high, 0.2 m deep; front panels split at x = +-0.5.
static const float xyz_rwy[12][3] = {
    {-1.5f, 0, 0.1f}, {-0.5f, 0, 0.1f}, {0.5f, 0, 0.1f}, {1.5f, 0, 0.1f},
    {-1.5f, 1, 0.1f}, {-0.5f, 1, 0.1f}, {0.5f, 1, 0.1f}, {1.5f, 1, 0.1f},
    {-1.5f, 0, -0.1f}, {1.5f, 0, -0.1f}, {-1.5f, 1, -0.1f}, {1.5f, 1, -0.1f}};
// Distance board: 1.4 m square, 0.2 m deep.
static const float xyz_dis[8][3] = {
    {-0.7f, 0, 0.1f}, {0.7f, 0, 0.1f}, {-0.7f, 1.4f, 0.1f}, {0.7f, 1.4f, 0.1f},
    {-0.7f, 0, -0.1f}, {0.7f, 0, -0.1f}, {-0.7f, 1.4f, -0.1f}, {0.7f, 1.4f, -0.1f}};

// A face given by its corners as seen from outside: bottom left, top left, top right,
// bottom right (clockwise, the front-face winding).
static void face(const float* bl, const float* tl, const float* tr, const float* br, float s1, float t1, float s2, float t2)
{
    OGL_3dquad_st(bl, tl, tr, br, s1, t1, s2, t2);
}

static void glyph(const float* bl, const float* tl, const float* tr, const float* br, int g)
{
    const float s = 0.5f + (float)(g % 4) * 0.0625f, t = (float)(g / 4) * 0.125f;
    face(bl, tl, tr, br, s, t, s + 0.0625f, t + 0.125f);
}

// Ends, back and top of a box of the given front and back corners: the sign-back cell.
static void box_rest(const float* f_bl, const float* f_tl, const float* f_tr, const float* f_br, const float* b_bl,
                     const float* b_tl, const float* b_tr, const float* b_br)
{
    // b_* are the back corners seen from the front: left, top left, top right, right
    OGL_setstate(0, 1, 2, 4, 8, 11);
    OGL_setcolorINDEX(45, 1.0f);
    glBegin(GL_QUADS);
    face(b_br, b_tr, b_tl, b_bl, 0.75f, 0.0f, 1.0f, 0.25f);   // back, seen from behind
    face(b_bl, b_tl, f_tl, f_bl, 0.75f, 0.0f, 1.0f, 0.25f);   // left end
    face(f_br, f_tr, b_tr, b_br, 0.75f, 0.0f, 1.0f, 0.25f);   // right end
    face(f_tl, b_tl, b_tr, f_tr, 0.75f, 0.0f, 1.0f, 0.25f);   // top
    glEnd();
}

static void designation_board(int tens, int units, int letter)
{
    const float(*p)[3] = xyz_rwy;
    OGL_setstate(0, 1, 3, 4, 8, 11);
    OGL_setcolorINDEX(45, 1.0f);
    glBegin(GL_QUADS);
    glyph(p[0], p[4], p[5], p[1], tens);
    glyph(p[1], p[5], p[6], p[2], units);
    glyph(p[2], p[6], p[7], p[3], letter);
    glEnd();
    box_rest(p[0], p[4], p[7], p[3], p[8], p[10], p[11], p[9]);
}

static void distance_board(int k)
{
    const float(*p)[3] = xyz_dis;
    OGL_setstate(0, 1, 3, 4, 8, 11);
    OGL_setcolorINDEX(45, 1.0f);
    glBegin(GL_QUADS);
    face(p[0], p[2], p[3], p[1], 0.5f + (float)(k - 1) * 0.0625f, 0.375f, 0.5f + (float)k * 0.0625f, 0.5f);
    glEnd();
    box_rest(p[0], p[2], p[3], p[1], p[4], p[6], p[7], p[5]);
}

static int letter_glyph(char c, int e)
{
    if (c == 'L') return e == 0 ? 11 : 10;
    if (c == 'R') return e == 0 ? 10 : 11;
    return 15;
}

// A sign must not stand on another runway of the airport (a crossing one).
static bool on_other_runway(const vec_apt_struct& apt, int rwy, float x, float z)
{
    for (int k = 0; k < (int)apt.rwy.size(); k++) {
        if (k == rwy || apt.rwy[k].num_str[0] == 'x') continue;
        const std::vector<vec_rwy_pol_struct>* p = APT_strip(apt.rwy[k]);
        if (p && APT_over_strip(*p, x, z)) return true;
    }
    return false;
}

void APT_plot_signs(int apt, int rwy)
{
    const vec_apt_struct& A = vec_apt[apt];
    const vec_rwy_struct& r = A.rwy[rwy];
    const std::vector<vec_rwy_pol_struct>* pp = APT_strip(r);
    if (!pp) return;
    const std::vector<vec_rwy_pol_struct>& p = *pp;
    OGL_setstate(0, 1, 2, 4, 8, 11);
    OGL_bind(193, 0);

    const float o = 3.0f + ((r.shoulder == 1 || r.shoulder == 2) ? r.width * 0.25f : 0.0f);
    const float h = r.psi_true * con.degtorad;
    const float ox = o * cosf(h), oz = o * sinf(h);
    // [side][end]: side 0 left, 1 right; end 0 the first section, 1 the last.
    float c[2][2][2];
    for (int side = 0; side < 2; side++) {
        const float sg = side == 0 ? -1.0f : 1.0f;
        c[side][0][0] = p.front().xyz[side][0] + sg * ox;
        c[side][0][1] = p.front().xyz[side][2] + sg * oz;
        c[side][1][0] = p.back().xyz[side][0] + sg * ox;
        c[side][1][1] = p.back().xyz[side][2] + sg * oz;
    }
    const double aw = std::trunc(r.blast);
    const float a = (float)(aw * con.fttomtrs), b = (float)((r.blast - aw) * 10000.0 * con.fttomtrs);
    const float L = a + r.len + b;
    if (!(L > 0.0f)) return;
    const float y0 = p.front().xyz[0][1];
    const int n0 = 10 * chr_to_int(r.num_str[0]) + chr_to_int(r.num_str[1]);

    for (int e = 0; e < 2; e++)
        for (int side = 0; side < 2; side++)
            for (int k = 0; k < 4; k++) {
                const float* from = e == 0 ? c[side][0] : c[side][1];
                const float* to = e == 0 ? c[side][1] : c[side][0];
                const float f = 1.0f - ((float)k * 304.8f + (e == 0 ? b : a)) / L;
                const float x = from[0] + f * (to[0] - from[0]), z = from[1] + f * (to[1] - from[1]);
                float lat, lon, ele, sx, sy, sz;
                latlonel_with_xyz(&lat, &lon, &ele, x, y0, z);
                xyz_with_latlonel(&sx, &sy, &sz, lat, lon, A.h);
                if (on_other_runway(A, rwy, sx, sz)) continue;
                glPushMatrix();
                glTranslatef(sx, sy, sz);
                if (k == 0) {
                    const int num = intwrap(n0 + (e == 0 ? 18 : 0), 1, 36);
                    glRotatef((float)side * 180.0f - r.psi_true - 90.0f, 0.0f, 1.0f, 0.0f);
                    designation_board(num / 10, num % 10, letter_glyph(r.num_str[2], e));
                } else {
                    glRotatef((float)e * 180.0f - r.psi_true, 0.0f, 1.0f, 0.0f);
                    distance_board(k);
                }
                glPopMatrix();
            }
}

// ---- parked aircraft ----

namespace {
// The fields of veh a parked pose and the deflection update write.
struct veh_borrow_struct {
    float gear_deploy[VEH_PARTS], gear_latN[VEH_PARTS], gear_lonN[VEH_PARTS], gear_axiN[VEH_PARTS];
    float gear_xnodef[VEH_PARTS], gear_ynodef[VEH_PARTS], gear_znodef[VEH_PARTS];
    float sweepnow[VEH_PARTS], dihednow[VEH_PARTS], incnow[VEH_PARTS];
    float gear_door_ang_now[10];
};
}  // namespace

#define VEH_BORROWED(X) \
    X(gear_deploy) X(gear_latN) X(gear_lonN) X(gear_axiN) X(gear_xnodef) X(gear_ynodef) X(gear_znodef) \
    X(sweepnow) X(dihednow) X(incnow) X(gear_door_ang_now)

static void veh_out(const veh_struct& v, veh_borrow_struct& b)
{
#define OUT(f) static_assert(sizeof b.f == sizeof v.f, #f " changed size"); memcpy(b.f, v.f, sizeof b.f);
    VEH_BORROWED(OUT)
#undef OUT
}

static void veh_back(veh_struct& v, const veh_borrow_struct& b)
{
#define BACK(f) memcpy(v.f, b.f, sizeof b.f);
    VEH_BORROWED(BACK)
#undef BACK
}

static flt_struct flt_saved;   // one borrow at a time: main thread only

int APT_plot_parked(int apt, int rwy, int numacf)
{
    const vec_rwy_struct& r = vec_apt[apt].rwy[rwy];
    if (r.num_str[0] != 'x' || !(r.len > 100.0f) || !(r.width > 100.0f)) return 0;
    const int p = rwy % 10;
    if (p >= intlim(numacf, 0, ACF_SLOTS) - 1) return 0;   // only slots in use, never the last
    const std::vector<vec_rwy_pol_struct>* pp = APT_strip(r);
    if (!pp) return 0;
    const vec_rwy_pol_struct &F = pp->front(), &B = pp->back();
    float ctr[3];
    for (int a = 0; a < 3; a++) ctr[a] = 0.25f * (F.xyz[0][a] + F.xyz[1][a] + B.xyz[0][a] + B.xyz[1][a]);

    flt_struct& f = flt[p];
    veh_struct& v = veh[p];
    static veh_borrow_struct veh_saved;
    memcpy(&flt_saved, &f, sizeof f);
    veh_out(v, veh_saved);
    f.dob_x = ctr[0];
    f.dob_y = ctr[1] + v.h_eqlbm;
    f.dob_z = ctr[2];
    f.the = v.the_eqlbm;
    f.psi = (float)((rwy * 10) % 360);
    f.phi = 0.0f;
    f.cos_phi = 1.0f;
    f.cos_the = 1.0f;
    f.gear_handle = 1;
    f.flap_rqst = 0.0f;
    f.flap_rat = 0.0f;
    for (int g = 67; g <= 72; g++) v.gear_deploy[g] = 1.0f;

    OGL_poly_offset(0);
    update_def_angles(p);
    plot_plane_3D(p, 1);
    OGL_poly_offset(2);
    // Everything the pose and the update wrote goes back as it was: a second update
    // would step the slot's own gear and flaps one more frame.
    memcpy(&f, &flt_saved, sizeof f);
    veh_back(v, veh_saved);
    return 1;
}
