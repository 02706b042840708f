// The cloud field: change detection, generation, lighting and drift. The lighting slice
// and the drift step once a frame (the first dome render, dome_dt above 0), so several
// renders a frame leave the field as one does; settings changes are seen in any render.
#include "render/clouds.h"

#include <GL/gl.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "render/cloud_shadows.h"
#include "render/world_frame.h"
#include "shell/in_line.h"
#include "shell/math_helpers.h"
#include "shell/random.h"
#include "shell/shared_records.h"
#include "shell/world_helpers.h"

// Keeps one square field of puffs, CLD_BUCKS buckets a side, that repeats over the world.
// cloud_update_vars drives it at each render: it compares the settings with those remembered in
// mem, then rebuilds, relights and moves the field as needed. Generation fills parcel_rho with
// noise, sums it into sat and keeps the random puffs that land in dense enough air. Lighting takes
// the puffs in order from the light, reading and darkening shadow_array as it goes, and paints the
// ground shadow through cloud_shadows. The bucket sizes must be set before generation, and the
// puffs must exist before lighting.
puff_buck_struct puff_buck[CLD_BUCKS][CLD_BUCKS];
// Indexed x, level, z, while sat puts the level first.
float parcel_rho[CLD_RHO_N][CLD_RHO_LEVELS][CLD_RHO_N];
float shadow_array[CLD_SHADOW_N][CLD_SHADOW_N];

namespace {

// Summed-area tables of each density level: sat[j][i][k] sums [0, i) x [0, k).
double sat[CLD_RHO_LEVELS][CLD_RHO_N + 1][CLD_RHO_N + 1];

// The starting values force a full build: a ratio of -1 differs from whatever held_ratio returns,
// and stage -1 makes the first slice number 0.
struct memory_struct {
    int   ren_inited = 0;
    float num_rat = -1.0f, rad_rat = -1.0f;
    float drk[3] = {0, 0, 0}, lgt[3] = {0, 0, 0};
    float typ[2] = {0, 0};
    int   has_3dc = 0, has_2dc = 0, sha_tex = 0;
    int   stage = -1;
    // Half the field's width each way; 0 means not yet taken from the bucket sizes, which drift
    // then does.
    float max_os_x = 0.0f, max_os_z = 0.0f;
};
memory_struct mem;

float rnd01() { return (float)RAND_draw() / 32767.0f; }

// A setting from the preferences or a plug-in, held to the slider's range (NaN: the least).
float held_ratio(float v) { return v >= 0.01f ? (v <= 9.99f ? v : 9.99f) : 0.01f; }

bool is_puff(int t) { return t == 3 || t == 4; }
// Type 5 is in neither group, so an overcast alone brings on no full reset in cloud_update_vars.
bool is_flat(int t) { return t == 1 || t == 2; }

// Into [-m, m] by whole periods of 2 m; a value that is not a number goes to the middle.
float wrap_field(float v, float m)
{
    if (!(m > 0.0f)) return v;
    if (!std::isfinite(v)) return 0.0f;
    if (v >= -m && v <= m) return v;
    const double p = 2.0 * m;
    // With m 9, a v of 10 becomes 10 - 18 = -8, and -10 becomes 8. Rounding can still leave the
    // result just past m, which the next line catches.
    double w = v - p * floor((v + m) / p);
    if (w > m) w -= p;
    return (float)w;
}

// Each entry is the row's running sum plus the entry one row back, and the zero first row and
// column spare cloud_cube_sum a special case at the edge. Has to run again whenever parcel_rho
// changes.
void build_sat()
{
    for (int j = 0; j < CLD_RHO_LEVELS; j++) {
        for (int k = 0; k <= CLD_RHO_N; k++) sat[j][0][k] = 0.0;
        for (int i = 0; i < CLD_RHO_N; i++) {
            sat[j][i + 1][0] = 0.0;
            double row = 0.0;
            for (int k = 0; k < CLD_RHO_N; k++) {
                row += parcel_rho[i][j][k];
                sat[j][i + 1][k + 1] = sat[j][i][k + 1] + row;
            }
        }
    }
}

void drift()
{
    if (mem.max_os_x == 0.0f && mem.max_os_z == 0.0f) {
        mem.max_os_x = 9.0f * ren.cld_buc_s_dx;
        mem.max_os_z = 9.0f * ren.cld_buc_s_dz;
    }
    const int p = atm.prim_layer == 0 ? 0 : 1;
    float spd = 0, dir = 0, shear_spd, shear_dir, turb;
    get_wind((atm.base_h_MSL[p] + atm.tops_h_MSL[p]) * 0.5f, &spd, &dir, &shear_spd, &shear_dir, &turb);
    const float a = (dir - env.mag_var) * con.degtorad;
    const float step = spd * con.ktstomsc * dome_dt;
    float* c = ren.cld_buc00_centerxyz;
    // The wrap moves the centre by 18 bucket half-widths, which is nine whole buckets and so one
    // repeat of the field: no cloud is seen to jump. With a at 270 degrees x grows by step, and at
    // 0 z does, so dir is where the wind comes from.
    c[0] = wrap_field(c[0] - step * sinf(a), mem.max_os_x);
    c[2] = wrap_field(c[2] + step * cosf(a), mem.max_os_z);
    c[1] = 0.0f;
}

void place_shadow_texture()
{
    const float* c = ren.cld_buc00_centerxyz;
    // The image starts at bucket 0's outer corner, the same origin from which cloud_reset_colors
    // places its splats.
    ren.shad_x1 = c[0] - ren.cld_buc_s_dx;
    ren.shad_z1 = c[2] + ren.cld_buc_s_dz;
    // A puff image spans the whole field of nine buckets, while the flat image is repeated once
    // per bucket. The t scale is negative because bucket rows run toward lower z.
    const float k = ren.shadow_final_tex == 423 ? 9.0f : 1.0f;
    ren.shad_dspm = k / (ren.cld_buc_s_dx * 2.0f * 9.0f);
    ren.shad_dtpm = -k / (ren.cld_buc_s_dz * 2.0f * 9.0f);
}

}  // namespace

int cloud_layer_type(int layer)
{
    const int t = atm.cld_type[layer == 0 ? 0 : 1];
    return t >= 1 && t <= 5 ? t : 0;
}

float noise(int a, int b, int c)
{
    // The same lattice point gives the same table entry, so neighbouring cells agree on their
    // shared corners. For (1, 2, 0) the sum is 1 + 17970 = 17971, entry 7971. The second remainder
    // below keeps the index from going negative when c is.
    const long long v = std::llabs((long long)a + 8985LL * b) + 3523LL * c;
    const int i = (int)(((v % 10000) + 10000) % 10000);
    return randrat[i] * 2.0f - 1.0f;
}

float interp_rat(float a, float b, float rat) { return rat * b + (1.0f - rat) * a; }

// Both layers share one field, so a type 3 in either sets the higher cutoff, which lets fewer
// puffs through.
float cloud_rho_cutoff() { return cloud_layer_type(0) == 3 || cloud_layer_type(1) == 3 ? 0.53f : 0.45f; }

int cloud_stage() { return mem.stage; }

// The ranges leave out their upper ends and must lie within the grid, 0 to CLD_RHO_N and 0 to
// CLD_RHO_LEVELS. Each level costs four lookups however wide the box is.
float cloud_cube_sum(int i0, int i1, int j0, int j1, int k0, int k1)
{
    double s = 0.0;
    for (int j = j0; j < j1; j++) s += sat[j][i1][k1] - sat[j][i0][k1] - sat[j][i1][k0] + sat[j][i0][k0];
    return (float)s;
}

// The next cloud_update_vars then acts as the first one: bucket sizes, textures and, where there
// are puffs, the whole field are made anew.
void cloud_forget()
{
    mem = memory_struct{};
    SHAD_forget();
}

void cloud_init_once()
{
    // Half of a bucket's width, so that nine buckets span twice the visibility: 36,000 m gives
    // 4,000 m here and a field of 72,000 m.
    ren.cld_buc_s_dx = ren.cld_buc_s_dz = max_vis_ter_mtrs[0] * 2.0f / 9.0f * 0.5f;
    ren.cld_buc_s_dy = 307.2f;
    const float dx = ren.cld_buc_s_dx, dy = ren.cld_buc_s_dy, dz = ren.cld_buc_s_dz;
    ren.cld_buc_s_siz = sqrtf(dx * dx + dy * dy + dz * dz);
    SHAD_make_textures();
}

void cloud_reset_geo()
{
    // This is the number of tries per bucket, not of puffs kept. The ratio's ceiling of 9.99 holds
    // it under 8,000, which puff_rank in the drawing code relies on for its 8192 slots a bucket.
    ren.max_puf_num = (int)(held_ratio(ren.sel_cld_num_rat) * 800.0f);
    ren.act_puf_rad = held_ratio(ren.sel_cld_rad_rat) * 600.0f;
    const float SX = 9.0f * ren.cld_buc_s_dx, SY = ren.cld_buc_s_dy, SZ = 9.0f * ren.cld_buc_s_dz;
    ren.cld_buc00_centerxyz[0] = ren.cld_buc00_centerxyz[1] = ren.cld_buc00_centerxyz[2] = 0.0f;
    ren.parcel_dx = 2.0f * SX / 256.0f;
    ren.parcel_dy = 2.0f * SY / 4.0f;
    ren.parcel_dz = 2.0f * SZ / 256.0f;

    for (auto& a : parcel_rho)
        for (auto& b : a)
            for (float& v : b) v = 0.0f;
    // Three octaves with 32, 64 and 128 lattice cells across the field, weighted about 0.33, 0.26
    // and 0.21.
    for (int l = 5; l <= 7; l++) {
        const float f = (float)(1 << l), A = powf(0.8f, (float)l);
        for (int i = 0; i < CLD_RHO_N; i++)
            for (int k = 0; k < CLD_RHO_N; k++) {
                const float u = (float)i / 256.0f * f, w = (float)k / 256.0f * f;
                const int iu = (int)u, iw = (int)w;
                const float fu = u - (float)iu, fw = w - (float)iw;
                const float v = interp_rat(interp_rat(noise(iu, iw, 0), noise(iu + 1, iw, 0), fu),
                                           interp_rat(noise(iu, iw + 1, 0), noise(iu + 1, iw + 1, 0), fu), fw);
                parcel_rho[i][0][k] += A * v;
            }
    }
    const float taper = 0.05f;
    for (int i = 0; i < CLD_RHO_N; i++)
        for (int k = 0; k < CLD_RHO_N; k++) {
            parcel_rho[i][0][k] = fltlim(parcel_rho[i][0][k] * 0.5f + 0.5f, 0.0f, 1.0f);
            // Each level is thinner than the one below by a random amount, 0.05 on average, so
            // puffs grow rarer upward. The upper levels are not held at 0 and may go below it.
            for (int j = 1; j < CLD_RHO_LEVELS; j++)
                parcel_rho[i][j][k] = parcel_rho[i][j - 1][k] - taper * 2.0f * rnd01();
        }
    build_sat();

    const float cutoff = cloud_rho_cutoff();
    const float dx = ren.cld_buc_s_dx, dy = ren.cld_buc_s_dy, dz = ren.cld_buc_s_dz;
    for (int bi = 0; bi < CLD_BUCKS; bi++)
        for (int bj = 0; bj < CLD_BUCKS; bj++) {
            puff_buck_struct& b = puff_buck[bi][bj];
            b.puff_number = b.p1 = b.p2 = 0;
            b.puff.clear();
            b.view_index.clear();
            b.shad_index.clear();
            const float os_x = (float)(bi - 4) * 2.0f * dx, os_z = -(float)(bj - 4) * 2.0f * dz;
            for (int n = 0; n < ren.max_puf_num; n++) {
                const float x = (2.0f * rnd01() - 1.0f) * dx;
                const float y = (2.0f * rnd01() - 1.0f) * dy;
                const float z = (2.0f * rnd01() - 1.0f) * dz;
                const float r = ren.act_puf_rad * (rnd01() + 0.5f);
                const float X = x + os_x, Z = z + os_z;
                // A puff keeps its radius inside the field's edge. That also keeps its splat whole
                // within the repeating shadow image, where a part past the edge would be cut off.
                if (X < -SX + r || X > SX - r || Z < -SZ + r || Z > SZ - r) continue;
                const int ic = (int)((X + SX) * 255.0f / (2.0f * SX));
                const int jc = (int)((y + SY) * 3.0f / (2.0f * SY));
                const int kc = (int)((Z - SZ) * 255.0f / (-2.0f * SZ));
                // The radius in cells, each axis by its own cell size. With dx 4,000 a cell is 281
                // m wide and 153.6 m high, so a 600 m puff gives 2 and 3, and its box is 6 cells
                // wide.
                const int ri = (int)(r / ren.parcel_dx), rj = (int)(r / ren.parcel_dy), rk = (int)(r / ren.parcel_dz);
                const int i0 = intlim(ic - ri - 1, 0, 256), i1 = intlim(ic + ri + 1, 0, 256);
                const int j0 = intlim(jc - rj - 1, 0, 4), j1 = intlim(jc + rj + 1, 0, 4);
                const int k0 = intlim(kc - rk - 1, 0, 256), k1 = intlim(kc + rk + 1, 0, 256);
                const int cells = (i1 - i0) * (j1 - j0) * (k1 - k0);
                if (cells <= 0) continue;
                const float sum = cloud_cube_sum(i0, i1, j0, j1, k0, k1);
                // The puff stays when the mean density of its box beats the cutoff: a box of 6 x 4
                // x 6 = 144 cells needs a sum above 64.8 at 0.45.
                if (!(sum > 0.0f) || !(sum / (float)cells > cutoff)) continue;
                puff_struct p{};
                p.xyzr[0] = x, p.xyzr[1] = y, p.xyzr[2] = z, p.xyzr[3] = r;
                b.puff.push_back(p);
                b.puff_number = (int)b.puff.size();
                // Both index lists hold each puff's number once. Sorting moves only these numbers,
                // so a puff keeps its place in b.puff and its rank in the drawing code.
                b.view_index.push_back(b.puff_number - 1);
                b.shad_index.push_back(b.puff_number - 1);
            }
        }
}

// Here stage picks the list, and is not the lighting slice: 0 sorts nearest to the light first,
// anything else farthest from the eye first. The distances must be filled in beforehand. A list
// already in order is left alone, so puffs at equal distance do not change places.
void cloud_sort_puff(int stage, int bi, int bj)
{
    puff_buck_struct& b = puff_buck[bi][bj];
    const std::vector<puff_struct>& P = b.puff;
    if (stage == 0) {
        const auto less = [&](int32_t a, int32_t c) { return P[a].dis_sqr_shad < P[c].dis_sqr_shad; };
        if (!std::is_sorted(b.shad_index.begin(), b.shad_index.end(), less))
            std::sort(b.shad_index.begin(), b.shad_index.end(), less);
    } else {
        const auto more = [&](int32_t a, int32_t c) { return P[a].dis_sqr_view > P[c].dis_sqr_view; };
        if (!std::is_sorted(b.view_index.begin(), b.view_index.end(), more))
            std::sort(b.view_index.begin(), b.view_index.end(), more);
    }
}

void cloud_reset_colors(int hav_3_d_cld, int full_reset)
{
    // Goes round 0 to 99. A full reset does all hundred slices at once and sets -1, so the next
    // call begins a new round at 0.
    mem.stage = mem.stage + 1 > 99 ? 0 : mem.stage + 1;
    int first_frame = mem.stage == 0, last_frame = mem.stage == 99;
    if (full_reset) {
        mem.stage = -1;
        first_frame = last_frame = 1;
    }
    const bool shadows = ren.shadow_final_tex != 0 && !SHAD_flat_is_current();
    const bool splats = shadows && ren.shadow_final_tex != 423;
    if (shadows) {
        shadow_cap1(first_frame);
        shadow_splat_begin();
    }
    if (hav_3_d_cld) {
        for (auto& col : puff_buck)
            for (puff_buck_struct& b : col) {
                const int n = b.puff_number;
                // Neighbouring slices meet exactly, as one's end is computed like the next one's
                // start. With 250 puffs, slice 7 takes 17 to 19 and slice 8 starts at 20.
                b.p1 = (int)fltlim((float)mem.stage / 100.0f * (float)n, 0.0f, (float)n);
                b.p2 = (int)fltlim((float)(mem.stage + 1) / 100.0f * (float)n, 0.0f, (float)n);
                if (full_reset) b.p1 = 0, b.p2 = n;
            }
        if (first_frame)
            for (auto& row : shadow_array)
                for (float& v : row) v = 255.0f;
        const float dx = ren.cld_buc_s_dx, dz = ren.cld_buc_s_dz, S = 100.0f * ren.cld_buc_s_siz;
        // The light stands 100 bucket diagonals from each bucket's own centre, far enough that
        // distance from it orders the puffs nearly along its direction.
        const float L[3] = {-S * ren.sin_azi_any, S * ren.cos_azi_any * ren.cos_dec_any,
                            S * ren.cos_azi_any * ren.sin_dec_any};
        const float ppm_x = 512.0f / (dx * 2.0f * 9.0f), ppm_z = -512.0f / (dz * 2.0f * 9.0f);
        // Sizes are scaled by the bucket's diagonal and so come out smaller than positions do:
        // with dx 4,000, a 600 m puff has a radius of 3.0 pixels rather than 4.3.
        const float ppm_r = 512.0f / (ren.cld_buc_s_siz * 2.0f * 9.0f);
        const float ca = ren.cos_azi_any, sa = ren.sin_azi_any, cd = ren.cos_dec_any, sd = ren.sin_dec_any;
        float lo[3], hi[3];
        for (int c = 0; c < 3; c++) {
            // The light and dark colours may come in either order, and the limits used below need
            // the lower one first.
            lo[c] = fltmin2(ren.cld_lgt[c], ren.cld_drk[c]);
            hi[c] = fltmax2(ren.cld_lgt[c], ren.cld_drk[c]);
        }
        for (int bi = 0; bi < CLD_BUCKS; bi++)
            for (int bj = 0; bj < CLD_BUCKS; bj++) {
                puff_buck_struct& b = puff_buck[bi][bj];
                const float os_x = (float)bi * 2.0f * dx + dx, os_z = -dz - (float)bj * 2.0f * dz;
                for (int p = b.p1; p < b.p2; p++) {
                    puff_struct& q = b.puff[b.shad_index[p]];
                    const float ex = q.xyzr[0] - L[0], ey = q.xyzr[1] - L[1], ez = q.xyzr[2] - L[2];
                    q.dis_sqr_shad = ex * ex + ey * ey + ez * ez;
                }
                // Must come before the shading loop: a puff darkens only those handled after it,
                // so the ones nearest the light have to go first. The sort may change which puffs
                // lie in p1..p2, hence the second lookup.
                cloud_sort_puff(0, bi, bj);
                for (int p = b.p1; p < b.p2; p++) {
                    puff_struct& q = b.puff[b.shad_index[p]];
                    const float xg = q.xyzr[0] + os_x, yg = q.xyzr[1], zg = q.xyzr[2] + os_z;
                    const float size = q.xyzr[3] * ppm_r;
                    const int isize = (int)size;
                    if (splats) shadow_splat(xg * ppm_x, zg * ppm_z, size);
                    const float u = (xg * ca + (yg * cd + zg * sd) * sa) * ppm_x;
                    const float w = (zg * cd - yg * sd) * ppm_z;
                    // Held to a million before the cast, since converting a float too large for
                    // int is undefined; the index is then held to the array's edge.
                    const int iu = intlim((int)fltlim(u, -1e6f, 1e6f), 0, 511);
                    const int iw = intlim((int)fltlim(w, -1e6f, 1e6f), 0, 511);
                    // Read before this puff darkens the array, so it does not shade itself. Behind
                    // one puff the value is 255 x 0.65 = 165.75, which puts the colour 0.35 of the
                    // way from light to dark.
                    const float v = shadow_array[iu][iw];
                    for (int c = 0; c < 3; c++)
                        q.rgba[c] = fltlim(ren.cld_lgt[c] + (255.0f - v) / 255.0f * (ren.cld_drk[c] - ren.cld_lgt[c]),
                                           lo[c], hi[c]);
                    const int a0 = intlim(iu - isize, 0, 512), a1 = intlim(iu + isize, 0, 512);
                    const int c0 = intlim(iw - isize, 0, 512), c1 = intlim(iw + isize, 0, 512);
                    for (int a = a0; a < a1; a++)
                        for (int c = c0; c < c1; c++) shadow_array[a][c] *= 0.65f;
                }
            }
    }
    if (shadows) {
        shadow_splat_end();
        shadow_cap2(last_frame);
    }
}

void cloud_update_vars()
{
    const int t0 = cloud_layer_type(0), t1 = cloud_layer_type(1);
    const int has_3dc = is_puff(t0) || is_puff(t1), has_2dc = is_flat(t0) || is_flat(t1);
    const int new_3dc = has_3dc && !mem.has_3dc, new_2dc = has_2dc && !mem.has_2dc;
    const int new_sha = ren.shadow_build_tex != mem.sha_tex;
    const float num = held_ratio(ren.sel_cld_num_rat), rad = held_ratio(ren.sel_cld_rad_rat);
    const int new_geo = fabsf(num - mem.num_rat) > 0.001f || fabsf(rad - mem.rad_rat) > 0.001f ||
                        (float)t0 != mem.typ[0] || (float)t1 != mem.typ[1];
    int new_wxr = 0;
    const float wxr_step = 0.1f + 1e-5f;   // a change of 0.1 as floats make it still counts as 0.1
    // The test is negated so that a NaN colour counts as a change.
    for (int c = 0; c < 3; c++)
        if (!(fabsf(ren.cld_drk[c] - mem.drk[c]) <= wxr_step) || !(fabsf(ren.cld_lgt[c] - mem.lgt[c]) <= wxr_step))
            new_wxr = 1;
    const int must_reset_3dc_geo = has_3dc && (new_3dc || new_geo);
    const int must_reset_col_sha = (has_2dc || has_3dc) && (new_3dc || new_2dc || new_geo || new_wxr || new_sha);

    const bool first_call = !mem.ren_inited;
    mem.num_rat = num;
    mem.rad_rat = rad;
    // Remembered at each render, changed enough or not, so a slow change of colour never adds up
    // to a full reset; the slices pick it up within a round.
    for (int c = 0; c < 3; c++) mem.drk[c] = ren.cld_drk[c], mem.lgt[c] = ren.cld_lgt[c];
    mem.typ[0] = (float)t0;
    mem.typ[1] = (float)t1;
    mem.has_3dc = has_3dc;
    mem.has_2dc = has_2dc;
    mem.sha_tex = ren.shadow_build_tex;
    mem.ren_inited = 1;

    // The order matters: the first call sets the bucket sizes and textures, the geometry needs
    // those sizes, and the colours need the puffs.
    if (first_call) cloud_init_once();
    if (must_reset_3dc_geo) cloud_reset_geo();
    if (must_reset_col_sha) cloud_reset_colors(has_3dc, 1);
    if (dome_dt > 0.0f) {
        // After a full reset this already starts slice 0 in the same render. In puff mode that
        // goes into the build texture, and the finished image stays in use until slice 99.
        cloud_reset_colors(has_3dc, 0);
        drift();
    }
    // Done at each render, since both the field's centre and the texture in use may have changed.
    place_shadow_texture();
}
