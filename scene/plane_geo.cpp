// The drawable geometry of an aircraft slot, built on every load: airfoil slabs of the
// blades, wings, stabilisers and pylons, the bodies, normals, texture coordinates, hinge
// lines and the store bodies' normals and texture coordinates. The images follow in
// plane_paint.cpp, the part dimensions in plane_dims.cpp. Sections: slabs; normals;
// texture coordinates; entry.
#include "scene/scene_geo.h"

#include <cmath>
#include "aircraft/acf_parts.h"
#include "aircraft/plane_build.h"
#include "scene/plane_geo_private.h"
#include "shell/in_line.h"
#include "shell/shared_records.h"

// ---- step 1: the slabs of wing-like parts ----

static const float sec_c[14] = {-0.25f, -0.22f, -0.15f, 0.0f, 0.2f, 0.5f, 0.75f, 0.75f, 0.5f, 0.2f, 0.0f, -0.15f, -0.22f, -0.25f};
// Thickness fractions paired by index with the chord fractions above, which count from the quarter
// chord. Points 0 to 6 run from the leading to the trailing edge on the upper side and 7 to 13
// return below, so r and 13 - r share a chord position. The zeros at 5 and 8 are placeholders that
// build_slabs fills in.
static const float sec_v[14] = {0.0f, 0.2f, 0.4f, 0.5f, 0.5f, 0.0f, 0.0f, 0.0f, 0.0f, -0.5f, -0.5f, -0.4f, -0.2f, 0.0f};

// an element end's value from its own and its neighbours': half way to the neighbour,
// mirrored at the part's ends so the end elements keep their slope
static void end_values(const float* val, int k, int els, float* root, float* tip)
{
    const int kb = intlim(k - 1, 0, els - 1), ka = intlim(k + 1, 0, els - 1);
    // With values 2, 4, 8 the first element gets 1 and 3, the second 3 and 6, the last 6 and 10,
    // so neighbours agree at their common boundary. A single element has no slope and keeps its
    // value at both ends.
    float d_below = val[kb] - val[k], d_above = val[ka] - val[k];
    if (k == 0) d_below = -d_above;
    if (k == els - 1) d_above = -d_below;
    *root = val[k] + 0.5f * d_below;
    *tip = val[k] + 0.5f * d_above;
}

// Gives element k its own two stations, 2k at the root end and 2k + 1 at the tip end. Neighbours
// therefore hold separate copies of a boundary, and a control surface may end there without
// bending the next element's section. The normals and texture coordinates read the vertices
// written here.
static void build_slabs(int p, int part)
{
    veh_struct& v = veh[p];
    const int els = GEO_els(p, part);
    const float t0 = v.afl[part].t_rat[0], t1 = v.afl[part].t_rat[1];
    // The order matches surf_kind, whose entry tells control_crat which surface to measure; a
    // reordering must change both.
    const int (*const surf[5])[VEH_ELS] = {v.ail1, v.ail2, v.elev, v.rudd, v.flap};
    static const int surf_kind[5] = {0, 1, 5, 6, 7};
    float sweep[VEH_ELS] = {};
    if (part < 8)
        for (int k = 0; k < VEH_ELS; k++) sweep[k] = v.bladesweep[part][k];
    const float dihed = v.dihed1[part] * v.lat_sign[part] * con.degtorad;
    const float sd = sinf(dihed), cd = cosf(dihed);

    for (int k = 0; k < els; k++) {
        float c_end[2][14], v_end[2][14];
        for (int r = 0; r < 14; r++) {
            c_end[0][r] = c_end[1][r] = sec_c[r];
            v_end[0][r] = v_end[1][r] = sec_v[r];
        }
        for (int i = 0; i < 5; i++) {
            if (!surf[i][part][k]) continue;   // a later surface replaces an earlier one
            // Points 5 and 8 move to the hinge, counted forward from the trailing edge at 0.75: a
            // surface of 0.2 chord puts them at 0.55. Root and tip are asked separately, so the
            // hinge may taper.
            c_end[0][5] = c_end[0][8] = 0.75f - control_crat(p, part, (float)k, surf_kind[i]);
            c_end[1][5] = c_end[1][8] = 0.75f - control_crat(p, part, (float)(k + 1), surf_kind[i]);
        }
        for (int e = 0; e < 2; e++) {
            // Keeps the moved points on the straight run from half thickness at 0.2 to none at
            // 0.75. The uncut position 0.5 gives 0.5 * 0.25 / 0.55, about 0.23.
            v_end[e][5] = interp(0.2f, 0.5f, 0.75f, 0.0f, c_end[e][5], 1);
            v_end[e][8] = interp(0.2f, -0.5f, 0.75f, 0.0f, c_end[e][8], 1);
        }
        float inc[2], swp[2];
        end_values(v.incidence[part], k, els, &inc[0], &inc[1]);
        end_values(sweep, k, els, &swp[0], &swp[1]);
        if (part < 8) { inc[0] *= v.prop_dir[part]; inc[1] *= v.prop_dir[part]; }

        for (int e = 0; e < 2; e++) {
            const float b = (float)(k + e), frac = b / (float)els;
            const float chord = v.Croot[part] + (v.Ctip[part] - v.Croot[part]) * frac;
            // Thickness tapers as a length, not as a ratio: root chord 2 at 0.12 and tip chord 1
            // at 0.10 give 0.24 and 0.10, so 0.17 half way out.
            const float thick = v.Croot[part] * t0 + (v.Ctip[part] * t1 - v.Croot[part] * t0) * frac;
            const float si = sinf(inc[e] * con.degtorad), ci = cosf(inc[e] * con.degtorad);
            const float ss = sinf(swp[e] * con.degtorad), cs = cosf(swp[e] * con.degtorad);
            const float Bx = get_el_base_loc(p, part, b, 'X'), By = get_el_base_loc(p, part, b, 'Y'),
                        Bz = get_el_base_loc(p, part, b, 'Z');
            for (int r = 0; r < 14; r++) {
                const float co = c_end[e][r] * chord, to = v_end[e][r] * thick;
                // Turns the section about its quarter chord; positive incidence raises the leading
                // edge and lowers the trailing edge.
                const float zr = co * ci + to * si, yr = to * ci - co * si;
                float* a = v.a_xyz[part][2 * k + e][r];
                a[0] = Bx - zr * ss - yr * sd;
                a[1] = By + yr * cd;
                a[2] = Bz + zr * cs;
            }
        }

        // the hinge line: midway between the hinge points, or below them for a pivoting flap
        for (int j = 2 * k; j <= 2 * k + 1; j++) {
            const float* up = v.a_xyz[part][j][5];
            const float* dn = v.a_xyz[part][j][8];
            for (int i = 0; i < 3; i++) {
                // Points 5 and 8 are the upper and lower hinge points. The pivoting case drops the
                // middle by twice their distance: points at 0.1 and -0.1 put the line at -0.4.
                v.co_xyz[part][j][i] = 0.5f * (up[i] + dn[i]);
                if (v.flap[part][k] && v.flap_type != 0 && v.flap_type != 5) v.co_xyz[part][j][i] -= 2.0f * (up[i] - dn[i]);
            }
        }
        // The hinge direction is the step between the element's two hinge points divided by the
        // element's length. It is stored at the even station only, and a part without span gets a
        // zero vector instead of a division by zero.
        const float semi = v.semilen_SEG[part];
        for (int i = 0; i < 3; i++)
            v.ca_xyz[part][2 * k][i] = semi != 0.0f ? (float)els * (v.co_xyz[part][2 * k + 1][i] - v.co_xyz[part][2 * k][i]) / semi : 0.0f;
    }
}

// ---- step 3 and 4: normals ----

// The normals of one part's vertices from their along-span and around-section edges.
// X, Y, Z(s, r) give the vertex, out(s, r) its normal; f turns the around edge for
// mirrored parts. The neighbours of each station and each radial are found once.
template <class GX, class GY, class GZ, class O>
static void part_normals(GX X, GY Y, GZ Z, O out, int S, int n, bool body, float f)
{
    // Splits the section into two runs of rsem points. The neighbour tables hold 18 entries, the
    // largest count GEO_radials returns.
    const int rsem = n / 2;
    int r_lo[18], r_hi[18];
    for (int r = 0; r < n && r < 18; r++) {
        r_lo[r] = intlim(r - 1, 0, n - 1);
        r_hi[r] = intlim(r + 1, 0, n - 1);
        if (!body) {
            r_lo[r] = intlim(r, 0, n - 1);
            r_hi[r] = intlim(r + 1, 0, n - 1);
            // The last point of each run looks back along its own side: with 14 points, 6 uses 5
            // to 6 and 13 uses 12 to 13. Otherwise point 6 would take the edge between the upper
            // and lower trailing points.
            if (r == rsem - 1) { r_lo[r] = rsem - 2; r_hi[r] = rsem - 1; }
            if (r == n - 1) { r_lo[r] = n - 2; r_hi[r] = n - 1; }
        } else {
            // the seam points skip their duplicates at the bottom and the top
            if (r == rsem - 1) r_hi[r] += 1;
            if (r == rsem) r_lo[r] -= 1;
            // With 18 points, 0 and 17 both look from 16 to 1, and 8 and 9 both from 7 to 10. Each
            // pair gets the same normal, so the shading shows no seam.
            if (r == 0) r_lo[r] = n - 2;
            if (r == n - 1) r_hi[r] = 1;
        }
    }
    for (int s = 0; s < S; s++) {
        const int s_lo = intlim(s - 1, 0, S - 1), s_hi = intlim(s + 1, 0, S - 1);
        // A body's end stations borrow X and Y from the station next to them but keep their own Z.
        // An end drawn together to a point would otherwise have no edge around the section to make
        // a normal from.
        const int s_lo_xy = body ? intlim(s_lo, 1, S - 2) : s_lo, s_hi_xy = body ? intlim(s_hi, 1, S - 2) : s_hi;
        for (int r = 0; r < n && r < 18; r++) {
            const int lo = r_lo[r], hi = r_hi[r];
            const float u[3] = {X(s_hi_xy, lo) - X(s_lo_xy, lo), Y(s_hi_xy, lo) - Y(s_lo_xy, lo), Z(s_hi, lo) - Z(s_lo, lo)};
            const float w[3] = {f * (X(s_lo_xy, hi) - X(s_lo_xy, lo)), f * (Y(s_lo_xy, hi) - Y(s_lo_xy, lo)),
                                f * (Z(s_lo, hi) - Z(s_lo, lo))};
            // The cross product of the span edge and the section edge; the sign f in the section
            // edge decides which side it points to.
            const float nx = u[1] * w[2] - w[1] * u[2], ny = w[0] * u[2] - u[0] * w[2], nz = u[0] * w[1] - w[0] * u[1];
            const float len = pythag(nx, ny, nz);
            float* o = out(s, r);
            // Coinciding points have no direction, so they get straight up rather than a division
            // by zero.
            if (len == 0.0f) { o[0] = 0.0f; o[1] = 1.0f; o[2] = 0.0f; continue; }
            o[0] = nx / len; o[1] = ny / len; o[2] = nz / len;
        }
    }
}

static void build_normals(int p, int part)
{
    veh_struct& v = veh[p];
    const int S = GEO_stations(p, part), n = GEO_radials(part);
    // Mirroring a wing reverses the turn of its section, so the sign follows lat_sign to keep both
    // sides' normals facing alike.
    const float f = part < 8 ? -1.0f : part < VEH_FOIL_PARTS ? -v.lat_sign[part] : 1.0f;
    const auto& a = v.a_xyz[part];
    auto& nrm = v.n_xyz[part];
    part_normals([&](int s, int r) { return a[s][r][0]; }, [&](int s, int r) { return a[s][r][1]; },
                 [&](int s, int r) { return a[s][r][2]; }, [&](int s, int r) { return nrm[s][r]; }, S, n,
                 part >= VEH_FOIL_PARTS, f);
}

// Stores lie in the same body arrays as the parts, indexed here by weapon slot, and are treated as
// closed bodies.
static void build_store_normals(int p, int w)
{
    veh_struct& v = veh[p];
    const auto &X = v.body_X[w], &Y = v.body_Y[w], &Z = v.body_Z[w];
    auto& nrm = v.wpn_n_xyz[w];
    part_normals([&](int s, int r) { return X[s][r]; }, [&](int s, int r) { return Y[s][r]; },
                 [&](int s, int r) { return Z[s][r]; }, [&](int s, int r) { return nrm[s][r]; }, GEO_STORE_STATIONS,
                 GEO_STORE_RADIALS, true, 1.0f);
}

// ---- step 5: texture coordinates ----

static void wing_st(int p, int part)
{
    veh_struct& v = veh[p];
    const int els = GEO_els(p, part), n = 14, rsem = 7;
    const geo_rect q = GEO_paint_rect(part);
    const float H = GEO_paint_rows(part);
    const float z0 = get_el_base_loc(p, part, 0.0f, 'Z'), ze = get_el_base_loc(p, part, (float)els, 'Z');
    // The image must cover the whole planform, so its range takes the foremost leading and the
    // rearmost trailing edge of both ends. Root at 0 with chord 2 and tip at 1 with chord 1 give
    // -0.5 to 1.75.
    const float z_lo = fltmin2(ze - 0.25f * v.Ctip[part], z0 - 0.25f * v.Croot[part]);
    const float z_hi = fltmax2(ze + 0.75f * v.Ctip[part], z0 + 0.75f * v.Croot[part]);
    for (int s = 0; s < 2 * els; s++) {
        // Stations 0, 1, 2, 3, 4 give boundaries 0, 1, 1, 2, 2, so the two copies of a boundary
        // share one image row and the paint runs on unbroken.
        const int b = (s + 1) / 2;   // the element boundary of the station
        const float t = q.t1 / H + (q.t2 - q.t1) / H * (float)b / (float)els;
        for (int r = 0; r < n; r++) {
            float sc = interp(z_lo, q.s1 / 1024.0f, z_hi, q.s2 / 1024.0f, v.a_xyz[part][s][r][2], 1);
            if ((part == 18 || part == 19) && r >= rsem) sc += 252.0f / 1024.0f;   // the fin's lower run sits beside its upper
            v.st[part][s][r][0] = sc;
            v.st[part][s][r][1] = t;
        }
    }
}

// The unwrapping of a body: A the signed arc from the centre height around the section,
// G along the body. X, Y, Z are the body node arrays of the part or store slot.
struct body_unwrap { float A[20][18], G[20][18]; };

static void unwrap_body(const float (*X)[18], const float (*Y)[18], const float (*Z)[18], int S, int n, bool by_top_line,
                        body_unwrap* u)
{
    const int rsem = n / 2;
    float sum = 0.0f;
    for (int s = 0; s < (S < 12 ? S : 12); s++)
        for (int r = 0; r < n; r++) sum += Y[s][r];
    const float yc = sum / (float)(n * S);

    float lo = 999.0f, hi = -999.0f;
    for (int s = 0; s < S; s++) {
        float seg[18];   // each edge's length, measured once for the station's every point
        for (int r = 0; r < rsem && r + 1 < 18; r++)
            seg[r] = sqrtf((X[s][r + 1] - X[s][r]) * (X[s][r + 1] - X[s][r]) + (Y[s][r + 1] - Y[s][r]) * (Y[s][r + 1] - Y[s][r]));
        for (int R = 0; R < rsem; R++) {
            float A = 0.0f;
            const bool above = Y[s][R] > yc;
            // Points above the centre height add the edges below them down to it; points at or
            // under it subtract the edges above them.
            const int r0 = above ? R : 0, r1 = above ? rsem - 1 : R - 1;
            for (int r = r0; r <= r1; r++) {
                const float y0 = Y[s][r], y1 = Y[s][r + 1];
                const float L = seg[r];
                const bool cross = y0 != y1 && y0 >= yc && yc >= y1;
                if (above && y0 > yc && y1 > yc) A += L;
                if (!above && y0 < yc && y1 < yc) A -= L;
                // An edge through the centre height is shared by height: from 3 above to 1 below
                // with length 8, the upper side gets 6 and the lower 2.
                if (above && cross) A += (y0 - yc) * L / (y0 - y1);
                if (!above && cross) A -= (yc - y1) * L / (y0 - y1);
            }
            // A section wholly above or below the centre height never crosses it, so the remaining
            // gap is added with its sign to keep its place against the other stations.
            if (Y[s][rsem] >= yc) A += Y[s][rsem] - yc;
            if (Y[s][0] <= yc) A += Y[s][0] - yc;
            u->A[s][R] = A;
            lo = fltmin2(lo, A);
            hi = fltmax2(hi, A);
        }
    }
    for (int s = 0; s < S; s++) {
        // Scales by the extremes of the whole body, not of each station, so narrow sections take a
        // smaller part of the image. The second run then copies the first in mirror order: with 18
        // points, 9 takes 8 and 17 takes 0.
        for (int R = 0; R < rsem; R++) u->A[s][R] = hi > lo ? (u->A[s][R] - lo) / (hi - lo) : 0.0f;
        for (int r = rsem; r < n; r++) u->A[s][r] = u->A[s][n - 1 - r];
    }

    if (by_top_line) {
        // Distance along the line of points 0, in Y and Z, so a steep stretch gets image length
        // for its slope. All points of a station share the value, unlike the plain Z scaling
        // below.
        float arc[20] = {};
        for (int s = 1; s < S; s++)
            arc[s] = arc[s - 1] + sqrtf((Y[s][0] - Y[s - 1][0]) * (Y[s][0] - Y[s - 1][0]) +
                                        (Z[s][0] - Z[s - 1][0]) * (Z[s][0] - Z[s - 1][0]));
        const float whole = arc[S - 1];
        for (int s = 0; s < S; s++)
            for (int r = 0; r < n; r++) u->G[s][r] = whole > 0.0f ? arc[s] / whole : 0.0f;
    } else {
        float z_lo = 999.0f, z_hi = -999.0f;
        for (int s = 0; s < S; s++)
            for (int r = 0; r < rsem; r++) { z_lo = fltmin2(z_lo, Z[s][r]); z_hi = fltmax2(z_hi, Z[s][r]); }
        for (int s = 0; s < S; s++)
            for (int r = 0; r < n; r++) u->G[s][r] = z_hi > z_lo ? (Z[s][r] - z_lo) / (z_hi - z_lo) : 0.0f;
    }
}

static void body_st(int p, int part)
{
    veh_struct& v = veh[p];
    const int S = GEO_stations(p, part), n = GEO_radials(part), rsem = n / 2;
    // Parts 53 to 60 are the nacelles of engines 0 to 7, hence the subtraction.
    const bool jet_nacelle = intrange(part, 53, 60) && en_is_jet(p, part - 53);
    // One buffer reused between calls; unwrap_body rewrites the S by n entries before they are
    // read.
    static body_unwrap u;
    unwrap_body(v.body_X[part], v.body_Y[part], v.body_Z[part], S, n, jet_nacelle, &u);
    const geo_rect q = GEO_paint_rect(part);
    const float H = GEO_paint_rows(part);
    for (int s = 0; s < S; s++)
        for (int r = 0; r < n; r++) {
            const float along = q.s1 / 1024.0f + (q.s2 - q.s1) / 1024.0f * u.G[s][r];
            float around = q.t1 / H + (q.t2 - q.t1) / H * u.A[s][r];
            // Moves the second run to its own strip: rows 774 to 1024 become 522 to 772 here, and
            // a nacelle's 900 to 1024 become 774 to 898 below.
            if (r >= rsem && part == 44) around -= 252.0f / H;
            if (r >= rsem && intrange(part, 53, 60)) around -= 126.0f / H;
            // Fairings lie turned in the image: their rectangle's s range runs along the body but
            // is stored as t, and its t range goes around and is stored as s.
            const bool fairing = part >= 61;
            v.st[part][s][r][0] = fairing ? around : along;
            v.st[part][s][r][1] = fairing ? along : around;
        }
}

static void store_st(int p, int w)
{
    veh_struct& v = veh[p];
    const int S = GEO_STORE_STATIONS, n = GEO_STORE_RADIALS, rsem = n / 2;
    static body_unwrap u;
    unwrap_body(v.body_X[w], v.body_Y[w], v.body_Z[w], S, n, true, &u);
    for (int s = 0; s < S; s++)
        for (int r = 0; r < n; r++) {
            v.wpn_st[w][s][r][0] = 0.5078125f * u.G[s][r];
            // The first run fills 0.515625 to 1 and the second 0 to 0.484375, leaving a gap
            // between the two strips.
            v.wpn_st[w][s][r][1] = 0.515625f + 0.484375f * u.A[s][r] - (r >= rsem ? 0.515625f : 0.0f);
        }
}

// ---- the entry ----

void load_plane_geo(int load_tex, int dump_start, int touch_up, int p)
{
    if (p < 0 || p >= ACF_SLOTS) return;
    veh_struct& v = veh[p];
    // Vertices must exist first: the normals and the wing texture coordinates are worked out from
    // a_xyz.
    for (int part = 0; part < VEH_FOIL_PARTS; part++)
        if (have_this_part(p, part, 6)) build_slabs(p, part);
    // Bodies are copied into a_xyz so build_normals can read wings and bodies from one array;
    // body_st still uses the body arrays.
    for (int part = 44; part <= 66; part++) {
        if (!have_this_part(p, part, 6)) continue;
        const int S = GEO_stations(p, part), n = GEO_radials(part);
        for (int s = 0; s < S; s++)
            for (int r = 0; r < n; r++) {
                v.a_xyz[part][s][r][0] = v.body_X[part][s][r];
                v.a_xyz[part][s][r][1] = v.body_Y[part][s][r];
                v.a_xyz[part][s][r][2] = v.body_Z[part][s][r];
            }
    }
    // Parts above 66 pass through without effect, since GEO_stations returns 0 for them.
    for (int part = 0; part < VEH_PARTS; part++)
        if (have_this_part(p, part, 6)) build_normals(p, part);
    for (int w = 0; w < GEO_WPN_SLOTS; w++)
        if (v.wpn[w].type != 0) build_store_normals(p, w);
    for (int part = 0; part <= 66; part++) {
        if (!have_this_part(p, part, 6)) continue;
        if (part < VEH_FOIL_PARTS) wing_st(p, part);
        else body_st(p, part);
    }
    for (int w = 0; w < GEO_WPN_SLOTS; w++)
        if (v.wpn[w].type != 0) store_st(p, w);

    // The geometry is complete by now. The images load only on request, while the shadow step runs
    // either way and is told which case it is.
    if (dump_start || touch_up) GEO_paint_tools(dump_start, touch_up, p);
    if (load_tex) GEO_load_images(p);
    GEO_plan_shadow(p, load_tex);
}
