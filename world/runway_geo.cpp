// Runway strips: cross sections along each runway, one texture per piece, and the
// point-on-runway test. Compiled per program: only the simulator, whose airport lengths
// are metres, builds strips (the outline builder is the simulator's).
#include "world/runway_geo.h"

#include <cmath>

#include "screens/runway_outline.h"
#include "shell/in_line.h"
#include "shell/math_helpers.h"
#include "shell/program_kind.h"
#include "shell/shared_records.h"
#include "shell/text_helpers.h"
#include "world/apt_file.h"

const vec_rwy_geo_struct zero_rwy_geo{};
const vec_rwy_pol_struct zero_rwy_pol{};
const vec_apt_lit_struct zero_apt_lit{};

// Held to a range an int holds before the conversion; a NaN gives 0.
static int round_away(double v)
{
    if (!(std::fabs(v) < 1e9)) return v > 0.0 ? 1000000000 : v < 0.0 ? -1000000000 : 0;
    return (int)(v >= 0.0 ? v + 0.5 : v - 0.5);
}

// Both halves of a packed end pair, metres: end 0 the whole part, end 1 four digits
// of the fraction.
static void split_pair_m(double packed, float* end0_m, float* end1_m)
{
    const double whole = std::trunc(packed);
    *end0_m = (float)(whole * con.fttomtrs);
    *end1_m = (float)((packed - whole) * 10000.0 * con.fttomtrs);
}

static int wrap_36(int n)
{
    return intwrap(n, 1, 36);
}

// The marking pieces of step rules, by index: A0 and A1 are the threshold pieces,
// mk the marking kind; a piece can be several at once on a short strip.
struct marks_struct {
    int mk, A0, A1;
    bool bar(int i) const { return i == A0 || i == A1; }
    bool letter0(int i) const { return i == A0 + 1; }
    bool letter1(int i) const { return i == A1 - 1; }
    bool number0(int i) const { return i == A0 + 2; }
    bool number1(int i) const { return i == A1 - 2; }
    bool semi(int i) const { return mk >= 2 && (i == A0 + 3 || i == A1 - 3); }
    bool fdmk(int i) const { return mk >= 2 && (i == A0 + 6 || i == A1 - 6); }
    bool tdz3(int i) const { return mk >= 3 && (i == A0 + 4 || i == A1 - 4); }
    bool tdz2(int i) const { return mk >= 3 && (i == A0 + 8 || i == A1 - 8 || i == A0 + 10 || i == A1 - 10); }
    bool tdz1(int i) const { return mk >= 3 && (i == A0 + 12 || i == A1 - 12 || i == A0 + 14 || i == A1 - 14); }
};

static int letter_tex(char l, bool end1)
{
    if (l == 'L') return end1 ? 68 : 64;
    if (l == 'C') return 66;
    if (l == 'R') return end1 ? 64 : 68;
    if (l == 'x') return 70;
    return 0;
}

static int base_tex(int surf, int i, int m)
{
    if (surf == 162) return 156;
    if (surf == 163) return 157;
    if (surf >= 164 && surf <= 167) return (i == 0 || i == m - 1) ? surf - 164 + 172 : surf;
    if (surf == 154 || surf == 155 || (surf >= 168 && surf <= 171) || surf == 177) return surf;
    return 0;
}

[[maybe_unused]] static void build_strip(int apt, int rwy)
{
    const vec_rwy_struct& r = vec_apt[apt].rwy[rwy];
    const char* d = r.num_str;
    const bool taxiway = d[0] == 'x';
    // The reader refuses what the bounds refuse; a runway set up in memory may still
    // carry anything.
    if (!(r.len > 0.0f) || !(r.width > 0.0f) || APT_runway_fault(r)) return;

    float lat[4], lon[4], ele[4];
    plot_build_rwy(apt, rwy, lat, lon, ele, 0);

    float d0, d1, b0, b1;
    split_pair_m(r.disp, &d0, &d1);
    split_pair_m(r.blast, &b0, &b1);
    const int C = r.surf_tex == 163 ? 1 : 0;

    const float T = b0 + r.len + b1;
    int n = round_away(T / r.width);
    if (n <= 1) n = 1;
    int nb0 = round_away(n * b0 / T), nb1 = round_away(n * b1 / T);
    if (b0 > 0.0f && nb0 == 0) nb0 = 1;
    if (b1 > 0.0f && nb1 == 0) nb1 = 1;
    int nd0 = round_away(n * (b0 + d0) / T), nd1 = round_away(n * (b1 + d1) / T);
    // A blast pad that got its piece by the minimum must not cover the threshold bar.
    if (nd0 < nb0) nd0 = nb0;
    if (nd1 < nb1) nd1 = nb1;
    if (d0 > 0.0f && nd0 == nb0) nd0 = nb0 + 1;
    if (d1 > 0.0f && nd1 == nb1) nd1 = nb1 + 1;
    const int st = r.surf_tex;
    const bool soft = (st >= 164 && st <= 167) || st == 170 || st == 171;
    if ((soft || (!taxiway && d[0] != 'H')) && n <= 3) n = 3;
    const int mk = r.markings;
    const int m = mk > 0 ? n + 4 : n;
    const int A0 = nd0, A1 = m - 1 - nd1;

    const int N0 = wrap_36(10 * chr_to_int(d[0]) + chr_to_int(d[1]));
    const int N1 = wrap_36(N0 + 18);

    // Steps along the strip: letters and numbers take a quarter piece, the semi a half.
    // Scaled by their sum so that the strip ends on its end-1 corners whatever the
    // marking pieces add up to.
    const marks_struct mp{mk, A0, A1};
    std::vector<float> step((size_t)m + 1, 1.0f);
    float total = 0.0f;
    for (int i = 0; i < m; i++) {
        if (mk > 0 && (mp.letter0(i) || mp.letter1(i) || mp.number0(i) || mp.number1(i))) step[i] = 0.25f;
        else if (mk > 0 && mp.semi(i)) step[i] = 0.5f;
        total += step[i];
    }

    std::vector<vec_rwy_pol_struct>& pol = vec_rwy_geo.back().vec_rwy_pol;
    pol.reserve((size_t)m + 1);
    float s = 0.0f;
    const float h = vec_apt[apt].h;
    const int bar = (mk == 1 ? 58 : (mk == 2 || r.width <= 50.0f) ? 60 : 62) + C;
    for (int i = 0; i <= m; i++) {
        pol.push_back(zero_rwy_pol);
        vec_rwy_pol_struct& c = pol.back();
        const float f = total > 0.0f ? s / total : 0.5f;
        for (int k = 0; k < 2; k++) {
            const double la = lat[k] + (double)(lat[k + 2] - lat[k]) * f;
            const double lo = lon[k] + (double)(lon[k + 2] - lon[k]) * f;
            xyz_with_latlonel(&c.xyz[k][0], &c.xyz[k][1], &c.xyz[k][2], la, lo, h);
        }
        if (i < m) s += step[i];

        c.tex = base_tex(st, i, m);
        if (mk <= 0) continue;
        int t = 0;
        if (i < nb0 || i >= m - nb1) t = 50 + C;
        else if (i < nd0 || i >= m - nd1) t = 54 + C;
        else if (mp.bar(i)) t = bar;
        if (!t && mp.letter0(i) && letter_tex(d[2], false)) t = letter_tex(d[2], false) + C;
        if (!t && mp.letter1(i) && letter_tex(d[2], true)) t = letter_tex(d[2], true) + C;
        if (!t && mp.number0(i)) t = 70 + 2 * N0 + C;
        if (!t && mp.number1(i)) t = 70 + 2 * N1 + C;
        if (!t && mp.semi(i)) t = 144 + C;
        if (!t && mp.fdmk(i)) t = 146 + C;
        if (!t && mp.tdz3(i)) t = 152 + C;
        if (!t && mp.tdz2(i)) t = 150 + C;
        if (!t && mp.tdz1(i)) t = 148 + C;
        c.tex = t ? t : 162 + C;
    }

    // A displaced area reads 52 at the runway end, 54 in the middle, 56 at the threshold.
    const int H = m / 2;
    const int t52 = 52 + C, t54 = 54 + C, t56 = 56 + C, t50 = 50 + C;
    for (int i = 0; i <= m; i++) {
        int& t = pol[i].tex;
        if (t != t54) continue;
        if (i == 0) t = t52;
        if (i == m) t = t52;
        if (i > 0 && i < H && pol[i - 1].tex == t50) t = t52;
        if (i > H && i < m && pol[i + 1].tex == t50) t = t52;
        if (i < H && pol[i + 1].tex != t54 && pol[i + 1].tex != t56) t = t56;
        if (i > H && pol[i - 1].tex != t54 && pol[i - 1].tex != t56) t = t56;
    }
}

void set_up_runway_geo(int apt, int rwy, int geo)
{
    vec_rwy_struct& r = vec_apt[apt].rwy[rwy];
    if (r.surf_tex > 163 || r.num_str[0] == 'x') r.markings = 0;
    vec_rwy_geo.push_back(zero_rwy_geo);
    (void)geo;
    if constexpr (APP_IS_SIM) build_strip(apt, rwy);
}

int in_runway(int apt, int skip_geo, int with_taxiways, float x, float z)
{
    if (apt < 0 || apt >= (int)vec_apt.size()) return 0;
    for (const vec_rwy_struct& r : vec_apt[apt].rwy) {
        if ((r.num_str[0] == 'x' && !with_taxiways) || r.geo_ind == skip_geo) continue;
        if (r.geo_ind < 0 || r.geo_ind >= (int)vec_rwy_geo.size()) continue;
        const std::vector<vec_rwy_pol_struct>& pol = vec_rwy_geo[r.geo_ind].vec_rwy_pol;
        if (pol.size() < 2) continue;
        const float* F0 = pol.front().xyz[0];
        const float* F1 = pol.front().xyz[1];
        const float* L0 = pol.back().xyz[0];
        const float* L1 = pol.back().xyz[1];
        const float tol = 5.0f;
        if (inside_cw_reg(L0[0], L0[2], L1[0], L1[2], x, z, tol) && inside_cw_reg(L1[0], L1[2], F1[0], F1[2], x, z, tol) &&
            inside_cw_reg(F1[0], F1[2], F0[0], F0[2], x, z, tol) && inside_cw_reg(F0[0], F0[2], L0[0], L0[2], x, z, tol))
            return 1;
    }
    return 0;
}
