// Airport lights: the point lights of one runway from its lighting code and strip, laid
// out in the ground plane along the strip's heading.
#include <cmath>

#include "shell/math_helpers.h"
#include "shell/shared_records.h"
#include "shell/world_helpers.h"
#include "world/runway_geo.h"

// Turns a runway's packed lighting code and strip geometry into point lights appended to that
// strip's vec_apt_lit. set_up_runway_lit works in the flat x, z plane: it derives the ends and
// thresholds from the strip's corners, then lays out the edge, centre-line, threshold, approach
// and slope lights once per landing direction. Each position passes through layout_struct::at to
// as_light_xyz, which may drop it, converts it to a place on the sphere and stores it. Nothing
// here clears the list, so a second call for the same strip adds its lights again.
void as_light_xyz(float x, float y, float z, int color, int apt, int geo, char dir, int check)
{
    if (check && in_runway(apt, geo, 1, x, z)) return;
    vec_rwy_geo_struct& g = vec_rwy_geo[geo];
    // y0 serves only to find the latitude and longitude; the stored height is rebuilt from the
    // airport's elevation and ele goes unused. front() needs a strip with at least one row.
    const float y0 = g.vec_rwy_pol.front().xyz[0][1];
    double lat, lon, ele;
    xdob_latlonel_with_xyz(&lat, &lon, &ele, x, y + y0, z);
    g.vec_apt_lit.push_back(zero_apt_lit);
    vec_apt_lit_struct& l = g.vec_apt_lit.back();
    // On the sphere, y above the airport's elevation wherever the light stands.
    xyz_with_latlonel(&l.xyz[0], &l.xyz[1], &l.xyz[2], lat, lon, y + vec_apt[apt].h);
    // The landing direction is folded into the colour: 59 becomes 1059 for end 0 and 2059 for end
    // 1, while any other dir leaves it plain.
    l.color = color + (dir == 0 ? 1000 : dir == 1 ? 2000 : 0);
}

namespace {
struct v2 {
    float x, z;
};
v2 operator+(v2 a, v2 b) { return {a.x + b.x, a.z + b.z}; }
v2 operator-(v2 a, v2 b) { return {a.x - b.x, a.z - b.z}; }
v2 operator*(float k, v2 a) { return {k * a.x, k * a.z}; }
// f is not clamped: the threshold bars pass -2/11 and 13/11 to place lights beyond the strip's
// edges.
v2 lerp(v2 p, v2 q, float f) { return p + f * (q - p); }

// Held to a range an int holds before the conversion; a NaN gives 0.
int round_away(float v)
{
    if (!(fabsf(v) < 1e9f)) return v > 0.0f ? 1000000000 : v < 0.0f ? -1000000000 : 0;
    return (int)(v >= 0.0f ? v + 0.5f : v - 0.5f);
}
int lim(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

struct layout_struct {
    int apt, geo;
    void at(v2 p, float y, int code, int dir, int check) const { as_light_xyz(p.x, y, p.z, code, apt, geo, (char)dir, check); }
};
}  // namespace

// Both rows of corners must exist before front() and back() are read, so a bad geo or a strip with
// fewer than two rows gets no lights. A taxiway gets at most the outline lights.
void set_up_runway_lit(int apt, int rwy, int geo)
{
    if (geo < 0 || geo >= (int)vec_rwy_geo.size() || vec_rwy_geo[geo].vec_rwy_pol.size() < 2) return;
    const vec_rwy_struct& r = vec_apt[apt].rwy[rwy];
    const std::vector<vec_rwy_pol_struct>& pol = vec_rwy_geo[geo].vec_rwy_pol;
    const layout_struct out{apt, geo};
    const bool taxiway = r.num_str[0] == 'x';

    // One number holds both ends in feet: the whole part is end 0, and the decimals times 10000
    // are end 1. A disp of 300.05 gives 300 ft and 500 ft.
    const double dwhole = std::trunc(r.disp), bwhole = std::trunc(r.blast);
    const float d0 = (float)(dwhole * con.fttomtrs), d1 = (float)((r.disp - dwhole) * 10000.0 * con.fttomtrs);
    const float b0 = (float)(bwhole * con.fttomtrs), b1 = (float)((r.blast - bwhole) * 10000.0 * con.fttomtrs);
    int A[2], B[2], C[2];
    code_to_lgts(A, B, C, r.code);

    const float L = r.len;
    const float spacing = (L < 100.0f && !taxiway) ? 3.0f : 30.0f;
    // At least 3 intervals keeps the divisions by NL and NW away from zero, and the cap of 100
    // stretches the spacing on long strips: 3600 m gives 120, held to 100 steps of 36 m.
    const int NL = lim(round_away(L / spacing), 3, 100);
    const int NW = lim(round_away(r.width / spacing), 3, 100);
    // The strip's own heading, so the offsets stay on it away from the reference meridian.
    const float th = (r.psi_true + z_north_os(r.lat, r.lon)) * con.degtorad;
    // z grows southward, so heading 0 gives u = (0, -1).
    const v2 u{sinf(th), -cosf(th)};
    const v2 F0{pol.front().xyz[0][0], pol.front().xyz[0][2]}, F1{pol.front().xyz[1][0], pol.front().xyz[1][2]};
    const v2 L0{pol.back().xyz[0][0], pol.back().xyz[0][2]}, L1{pol.back().xyz[1][0], pol.back().xyz[1][2]};
    // The corners include the blast pads, so the E and C points move inward by b0 and b1; the T
    // points move in further by the displacement, to the landing thresholds.
    const v2 E0L = F0 + b0 * u, E0R = F1 + b0 * u, E1L = L0 - b1 * u, E1R = L1 - b1 * u;
    const v2 C0 = 0.5f * (F0 + F1) + b0 * u, C1 = 0.5f * (L0 + L1) - b1 * u;
    const v2 T0L = F0 + (b0 + d0) * u, T0R = F1 + (b0 + d0) * u;
    const v2 T1L = L0 - (b1 + d1) * u, T1R = L1 - (b1 + d1) * u;

    if (B[0] == 5 || B[1] == 5) {
        for (int i = 0; i <= NL; i++) {
            out.at(lerp(F0, L0, (float)i / NL), 1.0f, 66, 2, 1);
            out.at(lerp(F1, L1, (float)i / NL), 1.0f, 66, 2, 1);
        }
        for (int i = 0; i <= NW; i++) {
            out.at(lerp(L0, L1, (float)i / NW), 1.0f, 66, 2, 1);
            out.at(lerp(F0, F1, (float)i / NW), 1.0f, 66, 2, 1);
        }
    }
    if (taxiway) return;

    // The touchdown-zone rows count their metres between the thresholds.
    const float Lt = L - d0 - d1;
    for (int e = 0; e < 2; e++) {
        // s flips the axes for end 1, so ue points along the landing run, re to the landing
        // pilot's right, le to the left and oe back out over the approach.
        const float s = e == 0 ? 1.0f : -1.0f;
        const v2 ue = s * u, re = s * v2{cosf(th), sinf(th)}, le = -1.0f * re, oe = -1.0f * ue;

        if (B[e] > 0) {
            // The last 600 m of the run, or the last half if shorter, takes code 59. With L = 1500
            // and NL = 50, k is 30 for end 0 (i from 31) and 20 for end 1 (i up to 19).
            const int k = e == 0 ? (int)(NL * fmaxf(L / 2, L - 600) / L) : (int)(NL * fminf(L / 2, 600) / L);
            for (int i = 0; i <= NL; i++) {
                const int code = ((e == 0 && i > k) || (e == 1 && i < k)) ? 59 : 94;
                out.at(lerp(E0L, E1L, (float)i / NL), 1.0f, code, e, 1);
                out.at(lerp(E0R, E1R, (float)i / NL), 1.0f, code, e, 1);
            }
        }
        if (B[e] == 3 || B[e] == 4) {
            // With L = 1500 and NL = 50, end 0 has k1 = 25 and k2 = 37: even lights from 26 to 36
            // take code 93, then all from 38 on.
            const int k1 = e == 0 ? (int)(NL * fmaxf(L / 2, L - 1000) / L) : (int)(NL * fminf(L / 2, 1000) / L);
            const int k2 = e == 0 ? (int)(NL * fmaxf(0.75f * L, L - 500) / L) : (int)(NL * fminf(0.25f * L, 500) / L);
            for (int i = 1; i <= NL - 1; i++) {
                const bool zone1 = e == 0 ? i > k1 : i < k1, zone2 = e == 0 ? i > k2 : i < k2;
                out.at(lerp(C0, C1, (float)i / NL), 1.0f, ((i % 2 == 0 && zone1) || zone2) ? 93 : 92, e, 0);
            }
        }
        if ((B[e] >= 2 && B[e] <= 4) || (C[e] >= 1 && C[e] <= 4)) {
            const bool full = C[e] >= 1 && C[e] <= 4;
            // j from 0 to 11 spans the strip edge to edge, with two more lights beyond each side.
            // Without full, only the outer groups of four remain, -2 to 1 and 10 to 13.
            for (int j = -2; j <= 13; j++) {
                if (!full && j > 1 && j < 10) continue;
                // The offset is 6 m before the threshold for end 0 and 2 m for end 1, which keeps
                // the two directions' bars 4 m apart.
                const v2 p = lerp(T0L, T0R, j / 11.0f) - (4 + 2 * s) * u;
                out.at(p, 1.0f, e == 0 ? 58 : 53, e, 0);
                if (e == 0 && (j == -2 || j == 13)) out.at(p, 1.0f, 91, 0, 1);
            }
            for (int j = -2; j <= 13; j++) {
                if (!full && j > 1 && j < 10) continue;
                const v2 p = lerp(T1L, T1R, j / 11.0f) + (4 - 2 * s) * u;
                out.at(p, 1.0f, e == 0 ? 53 : 58, e, 0);
                if (e == 1 && (j == -2 || j == 13)) out.at(p, 1.0f, 91, 1, 1);
            }
        }
        if (B[e] == 4 && Lt > 0.0f) {
            static const float fs[6] = {-0.24f, -0.20f, -0.16f, 0.16f, 0.20f, 0.24f};
            for (float f : fs) {
                const v2 P = lerp(T0L, T0R, f + 0.5f), Q = lerp(T1L, T1R, f + 0.5f);
                for (int k = 0; k < 26; k++) {
                    // 510 m to 10 m past end 0's threshold, or 10 m to 510 m before end 1's.
                    const float from_P = e == 0 ? 510.0f - 20.0f * k : Lt - 10.0f - 20.0f * k;
                    // A short strip loses the rows that would fall outside its thresholds: at Lt =
                    // 400, end 0 starts at k = 6, 390 m in.
                    if (from_P < 0.0f || from_P > Lt) continue;
                    out.at(lerp(P, Q, from_P / Lt), 0.5f, 92, e, 0);
                }
            }
        }
        const v2 P = e == 0 ? C0 : C1;
        // D is measured outward from the end of the strip, not from the displaced threshold, and R
        // to the landing pilot's right.
        auto app = [&](float D, float R, int code) { out.at(P + D * oe + R * re, 2.0f, code, e, 1); };
        if (C[e] > 0 && C[e] != 5) {
            // The pairs reach 525 m out with N = 20 and 1025 m with N = 40.
            const int N = C[e] < 3 ? 20 : 40;
            const bool big = C[e] == 6 || C[e] == 7;
            for (int k = 0; k <= N; k++) {
                app(25.0f + 25.0f * k, -2.5f, 95);
                app(25.0f + 25.0f * k, 2.5f, 95);
            }
            if (big)
                for (int k = 24; k <= N; k++) {
                    app(25.0f + 25.0f * k, -7.5f, 95);
                    app(25.0f + 25.0f * k, 7.5f, 95);
                }
            static const float bar4[4] = {-12.5f, -7.5f, 7.5f, 12.5f};
            static const float bar8[8] = {-22.5f, -17.5f, -12.5f, -7.5f, 7.5f, 12.5f, 17.5f, 22.5f};
            static const float bar10[10] = {-42.5f, -37.5f, -32.5f, -27.5f, -22.5f, 22.5f, 27.5f, 32.5f, 37.5f, 42.5f};
            if (big)
                for (float R : bar4) app(150.0f, R, 95);
            for (float R : bar8) app(300.0f, R, 95);
            if (big) {
                for (float R : bar8) app(450.0f, R, 95);
                for (float R : bar10) app(600.0f, R, 95);
                for (float R : bar10) app(750.0f, R, 95);
            }
            if (C[e] == 4 || C[e] == 7)
                for (int k = 0; k <= 10; k++)
                    for (float R : {-17.5f, -12.5f, 12.5f, 17.5f}) app(25.0f + 25.0f * k, R, 53);
        }
        // T0L and T1R are each the left edge as seen when landing from that end, so Ap runs down
        // the strip from the threshold and Rp away from it to the left.
        const v2 S = e == 0 ? T0L : T1R;
        auto vasi = [&](float Ap, float Rp, int code) { out.at(S + Ap * ue + Rp * le, 2.0f, code, e, 1); };
        if (A[e] == 1) {
            vasi(250.0f, 20.0f, 81);
            vasi(100.0f, 20.0f, 80);
            vasi(250.0f, 18.0f, 81);
            vasi(100.0f, 18.0f, 80);
        } else if (A[e] == 2) {
            vasi(200.0f, 34.0f, 82);
            vasi(200.0f, 26.0f, 83);
            vasi(200.0f, 18.0f, 84);
            vasi(200.0f, 10.0f, 85);
        } else if (A[e] == 3) {
            static const float Rs[6] = {240.0f, 200.0f, 160.0f, 120.0f, 80.0f, 40.0f};
            static const int codes[6] = {91, 86, 87, 88, 89, 91};
            for (int k = 0; k < 6; k++) vasi(200.0f, Rs[k], codes[k]);
        }
        if (C[e] >= 1 && C[e] <= 7) app(C[e] == 5 ? 500.0f : 1000.0f, 0.0f, 90);
    }
}
