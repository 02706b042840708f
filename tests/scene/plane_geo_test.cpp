// The drawing geometry of an aircraft slot on a small aircraft built in code (a
// two-element wing pair, a fin, a fuselage, a jet nacelle, a fairing and a store) and on
// the shipped default aircraft: counts, twists, hinge lines, normals, texture coordinates.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include "scene/scene_geo.h"
#include "shell/HL_TYPES.h"
#include "shell/constants.h"
#include "tests/scene/geo_fixture.h"

namespace {

constexpr float SENTINEL = 777.0f;

struct Geo : testing::Test {
    veh_struct& v = veh[0];
    void SetUp() override
    {
        GEO_fix_plane();
        for (float* f = &v.a_xyz[0][0][0][0]; f < &v.a_xyz[0][0][0][0] + sizeof v.a_xyz / sizeof(float); f++) *f = SENTINEL;
        for (float* f = &v.st[0][0][0][0]; f < &v.st[0][0][0][0] + sizeof v.st / sizeof(float); f++) *f = SENTINEL;
        for (float* f = &v.wpn_n_xyz[0][0][0][0]; f < &v.wpn_n_xyz[0][0][0][0] + sizeof v.wpn_n_xyz / sizeof(float); f++) *f = SENTINEL;
    }
    const float* a(int part, int s, int r) const { return v.a_xyz[part][s][r]; }
    // the incidence, degrees, of station s from its leading to its trailing edge
    float twist(int part, int s) const
    {
        const float dy = a(part, s, 6)[1] - a(part, s, 0)[1], dz = a(part, s, 6)[2] - a(part, s, 0)[2];
        return atan2f(-dy, dz) * 57.29578f;
    }
};

// Stations 2 x els, 14 points a section: a two-element wing fills stations 0-3 and
// leaves 4-19 alone; its halves mirror; leading and trailing edges close.
TEST_F(Geo, WingSlabsCountsMirrorsAndClosedEdges)
{
    load_plane_geo(0, 0, 0, 0);
    for (int s = 0; s < 4; s++)
        for (int r = 0; r < 14; r++) {
            EXPECT_NE(a(9, s, r)[0], SENTINEL);
            EXPECT_FLOAT_EQ(a(8, s, r)[0], -a(9, s, r)[0]) << s << " " << r;
            EXPECT_FLOAT_EQ(a(8, s, r)[1], a(9, s, r)[1]);
            EXPECT_FLOAT_EQ(a(8, s, r)[2], a(9, s, r)[2]);
            for (int i = 0; i < 3; i++) EXPECT_FLOAT_EQ(v.n_xyz[8][s][r][i], (i == 0 ? -1 : 1) * v.n_xyz[9][s][r][i]);
        }
    EXPECT_EQ(a(9, 4, 0)[0], SENTINEL);
    EXPECT_EQ(a(9, 19, 13)[2], SENTINEL);
    EXPECT_EQ(a(18, 2, 0)[0], SENTINEL);   // one element: two stations
    for (int s = 0; s < 4; s++)
        for (int i = 0; i < 3; i++) {
            EXPECT_FLOAT_EQ(a(9, s, 6)[i], a(9, s, 7)[i]);
            EXPECT_FLOAT_EQ(a(9, s, 0)[i], a(9, s, 13)[i]);
        }
    // the tip of element 0 and the root of element 1 both sit on boundary 1, 2.5 m out
    EXPECT_NEAR(a(9, 1, 0)[0], 3.0f, 1e-5f);
    EXPECT_NEAR(a(9, 2, 0)[0], 3.0f, 1e-5f);
    EXPECT_NEAR(a(9, 3, 6)[2], 0.75f * 1.0f, 1e-5f);    // trailing edge of the 1 m tip chord
}

// Hinge points with no surface at c 0.5 and v +-0.2273 of the local thickness; a hinge
// axis of unit length along one element's share of the span.
TEST_F(Geo, HingeWithoutSurface)
{
    load_plane_geo(0, 0, 0, 0);
    const float thick = 2.0f * 0.12f;
    EXPECT_NEAR(a(9, 0, 5)[1] / thick, 0.22727f, 1e-4f);
    EXPECT_NEAR(a(9, 0, 8)[1] / thick, -0.22727f, 1e-4f);
    EXPECT_NEAR(a(9, 0, 5)[2], 0.5f * 2.0f, 1e-5f);
    for (int i = 0; i < 3; i++) EXPECT_NEAR(v.co_xyz[9][0][i], 0.5f * (a(9, 0, 5)[i] + a(9, 0, 8)[i]), 1e-6f);
    EXPECT_NEAR(v.ca_xyz[9][0][0], 1.0f, 1e-5f);
    EXPECT_NEAR(v.ca_xyz[8][0][0], -1.0f, 1e-5f);
    EXPECT_NEAR(v.ca_xyz[9][0][2], 2.0f * (0.75f - 1.0f) / 5.0f, 1e-5f);   // the hinge at half chord: 1 m, then 0.75 m aft
}

// A part without length gives a zero hinge axis rather than a division by zero.
TEST_F(Geo, ZeroSemiLengthGivesZeroHingeAxis)
{
    v.semilen_SEG[9] = 0.0f;
    v.element_len[9] = 0.0f;
    load_plane_geo(0, 0, 0, 0);
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(v.ca_xyz[9][0][i], 0.0f);
        EXPECT_EQ(v.ca_xyz[9][2][i], 0.0f);
    }
}

// End twists take half the step to the neighbour and mirror it at the ends; a single
// element keeps its own incidence at both ends.
TEST_F(Geo, EndTwists)
{
    v.incidence[9][0] = 4.0f;
    v.incidence[9][1] = 2.0f;
    v.incidence[18][0] = 3.0f;
    load_plane_geo(0, 0, 0, 0);
    const float want[4] = {5.0f, 3.0f, 3.0f, 1.0f};
    for (int s = 0; s < 4; s++) EXPECT_NEAR(twist(9, s), want[s], 1e-3f) << s;
    EXPECT_NEAR(twist(18, 0), 3.0f, 1e-3f);
    EXPECT_NEAR(twist(18, 1), 3.0f, 1e-3f);
}

// The surfaces are tried aileron 1, aileron 2, elevator, rudder, flap: the last one
// flagged sets the hinge chord; a pivoting flap type moves the pivot below the surface.
TEST_F(Geo, LaterSurfaceSetsHingeAndFlapTypePivots)
{
    v.ail1[9][0] = 1;
    v.ail1_elR[9] = 0.0f; v.ail1_elT[9] = 2.0f; v.ail1_cratR = v.ail1_cratT = 0.2f;
    v.flap[9][0] = 1;
    v.flap_elR[9] = 0.0f; v.flap_elT[9] = 2.0f; v.flap_cratR = v.flap_cratT = 0.3f;
    v.ail1[9][1] = 1;
    struct row { int flap_type; float below; };   // pivot: hinge thicknesses below the mid point
    for (const row& c : {row{0, 0.0f}, row{5, 0.0f}, row{1, 2.0f}, row{3, 2.0f}}) {
        v.flap_type = c.flap_type;
        load_plane_geo(0, 0, 0, 0);
        EXPECT_NEAR(a(9, 0, 5)[2], (0.75f - 0.3f) * 2.0f, 1e-5f);   // the flap's chord, not the aileron's
        EXPECT_NEAR(a(9, 2, 5)[2], (0.75f - 0.2f) * 1.5f, 1e-5f);   // element 1: the aileron alone
        const float mid = 0.5f * (a(9, 0, 5)[1] + a(9, 0, 8)[1]), h = a(9, 0, 5)[1] - a(9, 0, 8)[1];
        EXPECT_NEAR(v.co_xyz[9][0][1], mid - c.below * h, 1e-6f) << c.flap_type;
        EXPECT_NEAR(v.co_xyz[9][2][1], 0.5f * (a(9, 2, 5)[1] + a(9, 2, 8)[1]), 1e-6f);   // no flap there
    }
}

// Every normal built is of unit length; the upper surfaces of both wings face up, the
// lower down; the fuselage's face outward; a degenerate neighbourhood gives (0, 1, 0).
TEST_F(Geo, NormalsUnitUpwardAndOutward)
{
    load_plane_geo(0, 0, 0, 0);
    for (int part : {8, 9, 18, 44, 53, 66}) {
        const int S = part < 44 ? (part == 18 ? 2 : 4) : part == 44 ? 20 : part == 66 ? 8 : 12;
        const int n = part < 44 ? 14 : part == 66 ? 10 : 18;
        for (int s = 0; s < S; s++)
            for (int r = 0; r < n; r++) {
                const float* q = v.n_xyz[part][s][r];
                EXPECT_NEAR(sqrtf(q[0] * q[0] + q[1] * q[1] + q[2] * q[2]), 1.0f, 1e-5f) << part << " " << s << " " << r;
            }
    }
    for (int part : {8, 9})
        for (int s = 0; s < 4; s++) {
            for (int r = 1; r <= 4; r++) EXPECT_GT(v.n_xyz[part][s][r][1], 0.5f) << part << " " << s << " " << r;
            for (int r = 9; r <= 12; r++) EXPECT_LT(v.n_xyz[part][s][r][1], -0.5f) << part << " " << s << " " << r;
        }
    for (int s = 1; s < 19; s++)
        for (int r = 0; r < 18; r++) {
            const float* q = v.n_xyz[44][s][r];
            const float ox = a(44, s, r)[0], oy = a(44, s, r)[1] - 1.0f;
            if (ox * ox + oy * oy < 1e-6f) continue;
            EXPECT_GT(q[0] * ox + q[1] * oy, 0.0f) << s << " " << r;
        }
    for (int s = 0; s < 12; s++)
        for (int r = 0; r < 18; r++) {
            const float* q = v.wpn_n_xyz[3][s][r];
            EXPECT_NEAR(sqrtf(q[0] * q[0] + q[1] * q[1] + q[2] * q[2]), 1.0f, 1e-5f);
        }
    EXPECT_EQ(v.wpn_n_xyz[4][0][0][0], SENTINEL);   // type 0: untouched

    // a body whose points all coincide
    v.part_eq[45] = 1;
    load_plane_geo(0, 0, 0, 0);
    EXPECT_EQ(v.n_xyz[45][5][5][1], 1.0f);
    EXPECT_EQ(v.n_xyz[45][5][5][0], 0.0f);
}

// Wing t by element boundary; the fin's lower run 252 columns right; part 66 at zero.
TEST_F(Geo, WingAndFairingTextureCoordinates)
{
    load_plane_geo(0, 0, 0, 0);
    const float t_of[4] = {0.0f, 0.5f, 0.5f, 1.0f};
    for (int s = 0; s < 4; s++)
        for (int r = 0; r < 14; r++) EXPECT_NEAR(v.st[9][s][r][1], 393.0f / 1024.0f * t_of[s], 1e-6f);
    EXPECT_NEAR(v.st[9][0][0][0], 774.0f / 1024.0f, 1e-6f);   // the leading edge of the widest chord
    EXPECT_NEAR(v.st[9][0][6][0], 774.0f / 1024.0f + 250.0f / 1024.0f * 2.0f / 2.0f, 1e-6f);
    for (int s = 0; s < 2; s++)
        for (int r = 0; r < 7; r++) EXPECT_NEAR(v.st[18][s][13 - r][0] - v.st[18][s][r][0], 252.0f / 1024.0f, 1e-6f);
    for (int s = 0; s < 8; s++)
        for (int r = 0; r < 10; r++) {
            EXPECT_EQ(v.st[66][s][r][0], 0.0f);
            EXPECT_EQ(v.st[66][s][r][1], 0.0f);
        }
}

// Bodies: the second half mirrors the first less 252 rows (fuselage) or 126 (nacelle);
// the fuselage runs by Z, a jet nacelle along its top line, a piston's by Z.
TEST_F(Geo, BodyTextureCoordinates)
{
    load_plane_geo(0, 0, 0, 0);
    for (int s = 0; s < 20; s++)
        for (int r = 0; r < 9; r++) {
            EXPECT_NEAR(v.st[44][s][17 - r][1], v.st[44][s][r][1] - 252.0f / 1024.0f, 1e-6f);
            EXPECT_FLOAT_EQ(v.st[44][s][17 - r][0], v.st[44][s][r][0]);
        }
    for (int s = 0; s < 12; s++)
        for (int r = 0; r < 9; r++) EXPECT_NEAR(v.st[53][s][17 - r][1], v.st[53][s][r][1] - 126.0f / 1024.0f, 1e-6f);
    // fuselage lengthwise by Z: station 0 at s1, the last at s2
    EXPECT_NEAR(v.st[44][0][3][0], 0.0f, 1e-6f);
    EXPECT_NEAR(v.st[44][19][3][0], 772.0f / 1024.0f, 1e-6f);
    // the jet nacelle: top-line arc (flat for 5 stations, then rising 0.5 per 0.545 m)
    float arc[12] = {};
    for (int s = 1; s < 12; s++) {
        const float dy = v.body_Y[53][s][0] - v.body_Y[53][s - 1][0], dz = v.body_Z[53][s][0] - v.body_Z[53][s - 1][0];
        arc[s] = arc[s - 1] + sqrtf(dy * dy + dz * dz);
    }
    for (int s = 0; s < 12; s++)
        EXPECT_NEAR(v.st[53][s][0][0], 774.0f / 1024.0f + 250.0f / 1024.0f * arc[s] / arc[11], 1e-5f) << s;
    // a piston engine's nacelle runs by Z
    v.engn_type[0] = 1;
    load_plane_geo(0, 0, 0, 0);
    for (int s = 0; s < 12; s++) EXPECT_NEAR(v.st[53][s][0][0], 774.0f / 1024.0f + 250.0f / 1024.0f * (float)s / 11.0f, 1e-5f);
    // store: lengthwise by its top line, around offset below for the second half
    EXPECT_NEAR(v.wpn_st[3][11][0][0], 0.5078125f, 1e-6f);
    EXPECT_NEAR(v.wpn_st[3][5][17][1], v.wpn_st[3][5][0][1] - 0.515625f, 1e-6f);
}

// The centre height sums the first 12 stations but divides by all 20 x 18 points: on a
// fuselage of equal round sections about y 1 it sits at 0.6, so the nose point, above
// it, unwraps off the middle of the section's range by its height above 0.6.
TEST_F(Geo, CentreHeightOverAllStations)
{
    const float c = 1.0f, R = 0.5f;
    for (int s = 0; s < 20; s++)
        for (int j = 0; j < 18; j++) {
            const double th = j < 9 ? j * M_PI / 8 : M_PI + (j - 9) * M_PI / 8;
            const float rad = s == 0 ? 0.0f : R;
            v.body_X[44][s][j] = rad * (float)sin(th);
            v.body_Y[44][s][j] = c + rad * (float)cos(th);
            v.body_Z[44][s][j] = 0.3f * (float)s;
        }
    load_plane_geo(0, 0, 0, 0);
    const float yc = 0.6f * c, L = 2.0f * R * (float)sin(M_PI / 16);
    float Y[9];
    for (int j = 0; j < 9; j++) Y[j] = c + R * (float)cos(j * M_PI / 8);
    int k = 0;
    while (!(Y[k] >= yc && yc >= Y[k + 1])) k++;
    const float below = L * (float)(7 - k) + L * (yc - Y[k + 1]) / (Y[k] - Y[k + 1]);   // arc from the keel up to yc
    const float share = (c - yc + below) / (8.0f * L);
    const float t_keel = v.st[44][1][8][1], t_top = v.st[44][1][0][1];
    ASSERT_GT(t_top - t_keel, 0.01f);
    for (int s = 1; s < 20; s++) EXPECT_NEAR(v.st[44][s][8][1], t_keel, 1e-6f) << s;
    EXPECT_NEAR(v.st[44][0][4][1], t_keel + share * (t_top - t_keel), 1e-5f);
    EXPECT_GT(fabsf(share - 0.5f), 0.02f);   // a centre at the mean height would put the nose at 0.5
}

// Bad input: element counts outside 0-10 are held, coinciding points and a top line of
// no length give zero rather than a division by zero.
TEST_F(Geo, BadInputHeld)
{
    v.els[9] = 11;
    v.els[8] = 0;
    v.part_eq[45] = 1;   // all points at the origin
    load_plane_geo(0, 0, 0, 0);
    EXPECT_NE(a(9, 19, 0)[0], SENTINEL);
    EXPECT_EQ(a(8, 0, 0)[0], SENTINEL);
    for (int s = 0; s < 12; s++)
        for (int r = 0; r < 9; r++) {
            EXPECT_NEAR(v.st[45][s][r][0], 522.0f / 1024.0f, 1e-6f);
            EXPECT_NEAR(v.st[45][s][r][1], 395.0f / 1024.0f, 1e-6f);
            EXPECT_TRUE(std::isfinite(v.st[45][s][r][0] + v.n_xyz[45][s][r][0]));
        }
}

}  // namespace
