// The airport pass on airports built in code: the closest-airport scan and its batches,
// the in-view flags, the runway under the user's aircraft with the Mars wire, buoys,
// signs read back through GL feedback, parked aircraft in borrowed slots, snow drift.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <cmath>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "render/world_frame.h"
#include "scene/airport_lights.h"
#include "scene/airport_pass_private.h"
#include "scene/airports.h"
#include "scene/scene.h"
#include "shell/HL_TYPES.h"
#include "shell/gl_state.h"
#include "tests/graphics2d/g2d_fixture.h"
#include "tests/graphics2d/gl_record.h"
#include "tests/scene/airport_fixture.h"
#include "world/region.h"

namespace {
// The stubs below stand in for the plug-in hook, the light pass and the plane drawing, and leave
// their traces in these variables. phase_answer is indexed by the phase number, so the hook can
// only be asked about phases 0 to 15. SetUp puts 1 in each entry, and a test writes 0 to entry 4
// to refuse the drawing.
int phase_answer[16];
std::vector<int> phases;
int light_passes;
struct parked_call { int p, ren_type; double x, y, z; float psi, the, gear; };
std::vector<parked_call> parked;
}  // namespace

// Defined outside the unnamed namespace so that the pass's own call links to it. The phase is
// recorded before the answer is looked up, so a refused phase still appears in the list.
int SVPDoDrawingHook(int phase)
{
    phases.push_back(phase);
    return phase_answer[phase];
}
// Counts a call only when the pass hands over its own apt_inrange array. A copy or a null pointer
// would leave the count at 0 and fail the tests that expect 1.
void plot_airport_lights(const signed char* in_view)
{
    if (in_view == apt_inrange) light_passes++;
}
// Copies the slot's values at the moment of the call. The pass puts the borrowed slot back
// afterwards, so reading flt and veh once plot_airports has returned would show the restored
// state, not the parked one.
void plot_plane_3D(int p, int ren_type)
{
    parked.push_back({p, ren_type, flt[p].dob_x, flt[p].dob_y, flt[p].dob_z, flt[p].psi, flt[p].the, veh[p].gear_deploy[70]});
}

namespace {

class AirportPass : public Drawn {
protected:
    // The ground cone spans the region's bounds here, so airports inside them are in view until a
    // test narrows it. The cone is set after AFX_region, and the scan is reset so that no progress
    // from an earlier test carries over.
    void SetUp() override
    {
        Drawn::SetUp();
        AFX_region();
        APT_reset_scan();
        for (int& a : phase_answer) a = 1;
        phases.clear();
        parked.clear();
        light_passes = 0;
        dis_fog_avail = 0;
        atm.vis_ground = 60000.0f;
        set.numacf = 10;
        cone_over(env.lo_x, env.lo_z, env.hi_x, env.hi_z);
    }
    // the ground cone as the rectangle x0..x1, z0..z1 (z0 north), clockwise from back-left
    static void cone_over(float x0, float z0, float x1, float z1)
    {
        // z grows southward, so z1 is the south side. The corners therefore run south-west,
        // north-west, north-east, south-east.
        ren.x0_cone_ground = x0, ren.z0_cone_ground = z1;
        ren.x1_cone_ground = x0, ren.z1_cone_ground = z0;
        ren.x2_cone_ground = x1, ren.z2_cone_ground = z0;
        ren.x3_cone_ground = x1, ren.z3_cone_ground = z1;
    }
    // Sets latitude and longitude only, which is what the closest-airport tests vary. Tests of the
    // surface under the aircraft set dob_x and dob_z themselves.
    static void aircraft_at(double lat, double lon)
    {
        flt[0].dob_lat = lat;
        flt[0].dob_lon = lon;
    }
    // an airport with one runway record centred at (lat, lon), no strip
    static int bare(const char* id, float lat, float lon, int type = 1, float psi = 90.0f)
    {
        // AFX_build is not called, so the airport has a runway record but no pavement geometry.
        // That is enough for the closest-airport scan, but not for a test that needs a strip. The
        // result is the airport's index in vec_apt.
        const int a = AFX_airport(id, 300.0f, type);
        afx_rwy s;
        s.lat = lat;
        s.lon = lon;
        s.psi = psi;
        AFX_runway(a, s);
        return a;
    }
    // a frame's scene pass, then one dome render
    static void sweep()
    {
        // The update comes first, so the render already sees the closest airport chosen in this
        // frame.
        APT_update_per_frame();
        plot_airports();
    }
};

}  // namespace

// The sweep ran in batches inside drawing, so the closest airport went stale under an
// overcast and moved on once per dome render: now it is fresh every frame, drawn or not.
TEST_F(AirportPass, TheClosestAirportIsPublishedEveryFrame)
{
    // Airports are added in order, so index k carries the id A0kk and the expected index and id
    // can be read off the same number.
    for (int k = 0; k < 25; k++) {
        char id[8];
        snprintf(id, sizeof id, "A%03d", k);
        bare(id, 34.0f, -117.0f + 0.1f * k);
    }
    // 0.02 degrees east of airport 17 and 0.08 degrees west of airport 18, so 17 wins without a
    // tie.
    aircraft_at(34.01, -117.0 + 0.1 * 17 + 0.02);
    // A deliberately wrong value: if the render published a closest airport, this 3 would change.
    msc.loc_apt_wrl = 3;
    atm.set_wind_dir_mag[0] = 100.0f;
    plot_airports();
    EXPECT_EQ(msc.loc_apt_wrl, 3) << "drawing publishes nothing";
    EXPECT_EQ(APT_scanned_last_call(), 25) << "every airport's view decided in the render";
    APT_update_per_frame();
    EXPECT_EQ(msc.loc_apt_wrl, 17);
    EXPECT_EQ(msc.loc_apt_lcl, 17);
    EXPECT_STREQ(msc.apt_id_str, "A017");
    EXPECT_EQ(msc.ai_apt_wrl_use, 17);
    EXPECT_EQ(msc.ai_rwy_wrl_use, 0);
    // Wind from 100 against a runway heading of 90 is 10 degrees off, so the recorded direction is
    // used. The wind from 280 further down is 170 degrees off and gives -1.
    EXPECT_EQ(msc.ai_directn_use, 1);

    // The next frame follows the aircraft at once.
    aircraft_at(34.0, -117.0 + 0.1 * 4);
    atm.set_wind_dir_mag[0] = 280.0f;
    APT_update_per_frame();
    EXPECT_EQ(msc.loc_apt_wrl, 4);
    EXPECT_STREQ(msc.apt_id_str, "A004");
    EXPECT_EQ(msc.ai_directn_use, -1);
}

TEST_F(AirportPass, SeaplaneBasesHeliportsAndBareAirportsAreNeverClosest)
{
    struct Case { int type; bool runways; bool closest; };
    // The first row is the control: an ordinary airport with a runway is chosen. Each other row
    // changes either the type or the presence of runways.
    const Case cases[] = {{1, true, true}, {16, true, false}, {17, true, false}, {20, true, false}, {1, false, false}};
    for (const Case& c : cases) {
        AFX_region();
        APT_reset_scan();
        // FAR1 gives the scan a valid choice one degree away. When NEAR is ruled out, the closest
        // airport must not be NEAR although the aircraft is right on top of it.
        bare("FAR1", 34.0f, -116.0f);
        const int near = c.runways ? bare("NEAR", 34.0f, -117.0f, c.type) : AFX_airport("NEAR", 300.0f, c.type);
        aircraft_at(34.0, -117.0);
        sweep();
        EXPECT_EQ(msc.loc_apt_wrl == near, c.closest) << "type " << c.type << (c.runways ? "" : " without runways");
    }
}

TEST_F(AirportPass, LongitudeStepsTheShortWayRoundTheAntimeridian)
{
    // From -179.95, EAST is 0.15 degrees away and WEST 0.95. A plain subtraction would make EAST
    // 359.85 degrees away and pick WEST, so the result shows whether the difference is wrapped.
    const int east = bare("EAST", 10.0f, 179.9f);
    bare("WEST", 10.0f, -179.0f);
    aircraft_at(10.0, -179.95);
    sweep();
    EXPECT_EQ(msc.loc_apt_wrl, east) << "0.15 degrees across the line, not 359.85";
}

TEST_F(AirportPass, TrafficUsesTheRunwayEndIntoTheWind)
{
    struct Case { float wind, psi; int dir; };
    // The rows at 180 and 179 pin the limit for runway 90: exactly 90 degrees off already turns
    // the traffic round, 89 does not. Wind 350 on runway 10 checks the wrap through north, where
    // the raw difference of 340 is really 20.
    const Case cases[] = {{100, 90, 1}, {280, 90, -1}, {350, 10, 1}, {180, 90, -1}, {179, 90, 1}, {10, 200, -1}};
    for (const Case& c : cases) {
        AFX_region();
        APT_reset_scan();
        bare("WIND", 34.0f, -117.0f, 1, c.psi);
        aircraft_at(34.0, -117.0);
        atm.set_wind_dir_mag[0] = c.wind;
        sweep();
        EXPECT_EQ(msc.ai_directn_use, c.dir) << "wind " << c.wind << " runway " << c.psi;
    }
}

TEST_F(AirportPass, BadListsAreHeldToWhatExists)
{
    // A local list claiming 400 entries, some pointing past vec_apt; a stale closest airport.
    bare("ONLY", 34.0f, -117.0f);
    apt_lcl_max = 400;
    // Entry 0 keeps the one real airport. Odd entries point past the end of vec_apt and even ones
    // are negative, so both kinds of bad index are met.
    for (int k = 1; k < REGION_APTS; k++) apt_lcl_to_wrl[k] = k % 2 ? 9999 : -3;
    msc.loc_apt_wrl = 5000;
    aircraft_at(34.0, -117.0);
    sweep();
    // The scan stops at the list's capacity rather than at the claimed 400, and it counts the bad
    // entries it passed over.
    EXPECT_EQ(APT_scanned_last_call(), APT_LCL_SLOTS);
    EXPECT_EQ(msc.loc_apt_wrl, 0);
    // Every airport gone (a reload that found none): nothing stale is published or read.
    vec_apt.clear();
    vec_rwy_geo.clear();
    // With no airports left, 7 is out of range. It must stay 7, because there is nothing to
    // publish, and SCN_airport_surface must not use it as an index.
    msc.loc_apt_wrl = 7;
    sweep();
    SCN_airport_surface();
    EXPECT_EQ(msc.loc_apt_wrl, 7);
    EXPECT_EQ(env.over_obs, 0);
}

TEST_F(AirportPass, OnlyAirportsWithARunwayInTheConeAreInView)
{
    const int a = AFX_09L();
    const int b = AFX_airport("FARR");
    afx_rwy s;
    s.lat = 34.0954f + 0.2f;
    AFX_runway(b, s);
    AFX_build(b);
    const int t = AFX_airport("TAXI");   // only a taxiway here: never in view
    afx_rwy x;
    x.des = "xxx";
    x.lat = 34.0954f - 0.05f;
    AFX_runway(t, x);
    AFX_build(t);
    const float ax = AFX_rwy_end(a, 0, 0, 0), az = AFX_rwy_end(a, 0, 0, 2);
    // The cone reaches 4 km north but 8 km south. TAXI, 0.05 degrees or about 5.6 km south, is
    // thus within its north-south range, so its flag is 0 for want of a runway and not for its
    // distance. FARR, 0.2 degrees north, falls outside.
    cone_over(ax - 4000.0f, az - 4000.0f, ax + 4000.0f, az + 8000.0f);
    sweep();
    EXPECT_EQ(apt_inrange[0], 1);
    EXPECT_EQ(apt_inrange[1], 0) << "22 km north";
    EXPECT_EQ(apt_inrange[2], 0);
    EXPECT_EQ(light_passes, 1);
    EXPECT_EQ(phases, (std::vector<int>{4, 5}));
}

// The runway under the aircraft: set once a frame whatever the view and the plug-ins say.
TEST_F(AirportPass, TheRunwayUnderTheAircraftSetsTheSurface)
{
    // The taxiway lies 0.002 degrees, about 220 m, north of the runway. Its roughness of 0.3
    // differs from the runway's 0.1, so the results tell which of the two was found even though
    // both have surface 162.
    const int a = AFX_09L(420.0f);
    afx_rwy tw;
    tw.des = "xxx";
    tw.lat = 34.0954f + 0.002f;
    tw.len_m = 500.0f;
    tw.width_m = 30.0f;
    tw.surf = 162;
    tw.roughness = 0.3f;
    const int taxi = AFX_runway(a, tw);
    AFX_build(a);
    const std::vector<vec_rwy_pol_struct>& p = vec_rwy_geo[vec_apt[a].rwy[taxi].geo_ind].vec_rwy_pol;
    // The midpoint between opposite corners, from the first piece's start to the last piece's end,
    // is the centre of the strip. The runway's centre below is found the same way from its two
    // ends.
    const float tx = 0.5f * (p.front().xyz[0][0] + p.back().xyz[1][0]), tz = 0.5f * (p.front().xyz[0][2] + p.back().xyz[1][2]);
    const float rx = 0.5f * (AFX_rwy_end(a, 0, 0, 0) + AFX_rwy_end(a, 0, 1, 0));
    const float rz = 0.5f * (AFX_rwy_end(a, 0, 0, 2) + AFX_rwy_end(a, 0, 1, 2));
    const v3 top = RWY_local(34.0954, -117.2349, 420.0);

    struct Case { const char* what; float x, z; bool hidden, phase4_zero; int over, tex, rwy; float rough; };
    const Case cases[] = {
        {"runway", rx, rz, false, false, 1, 162, 0, 0.1f},
        {"runway, ground hidden, phase 4 answered 0", rx, rz, true, true, 1, 162, 0, 0.1f},
        {"taxiway", tx, tz, false, false, 1, 162, taxi, 0.3f},
        {"beside the runway", rx, rz + 60.0f, false, false, 0, 49, -999, 0.0f},
    };
    for (const Case& c : cases) {
        flt[0].dob_x = c.x;
        flt[0].dob_y = 425.0;
        flt[0].dob_z = c.z;
        ren.ground_is_vis = c.hidden ? 0 : 1;
        phase_answer[4] = c.phase4_zero ? 0 : 1;
        // Seeds what the terrain would have left. In the row beside the runway these values must
        // come through untouched; in the others the runway or taxiway must replace them.
        env.over_obs = 0;
        env.surf_tex = 49;
        env.roughness = 0.0f;
        env.rwy_wrl_over = -999;
        // The surface is set by the scene's frame update. The render that follows is there to show
        // that it does not disturb the result, and it is left out when the ground is hidden.
        SCN_update_per_frame();
        if (!c.hidden) plot_airports();
        EXPECT_EQ(env.over_obs, c.over) << c.what;
        EXPECT_EQ(env.surf_tex, c.tex) << c.what;
        EXPECT_EQ(env.rwy_wrl_over, c.rwy) << c.what;
        EXPECT_FLOAT_EQ(env.roughness, c.rough) << c.what;
        if (c.over) {
            EXPECT_NEAR(env.obj_y_top, top.y, 0.5) << c.what;
        }
    }
    // A peer's terrain keeps its surface code.
    net.getting_terrain = 1;
    // The last case left over_obs at 0, so the 1 expected below comes from this call: the aircraft
    // is still found on the runway, and only the surface code is left alone.
    env.surf_tex = 3;
    flt[0].dob_x = rx;
    flt[0].dob_z = rz;
    SCN_airport_surface();
    EXPECT_EQ(env.surf_tex, 3);
    EXPECT_EQ(env.over_obs, 1);
}

TEST_F(AirportPass, TheMarsRunwayWireTrapsOnlyUnderAllItsConditions)
{
    const int a = AFX_09L();
    const float rx = 0.5f * (AFX_rwy_end(a, 0, 0, 0) + AFX_rwy_end(a, 0, 1, 0));
    const float rz = 0.5f * (AFX_rwy_end(a, 0, 0, 2) + AFX_rwy_end(a, 0, 1, 2));
    struct Case { const char* what; int planet, hook, ground, wired; float beta, v; bool on_rwy; bool traps; };
    // Each later row changes one condition of the first, so a failing row names the condition that
    // is not checked.
    const Case cases[] = {
        {"all met", 1, 1, 1, 0, 0, 30, true, true},
        {"Earth", 0, 1, 1, 0, 0, 30, true, false},
        {"hook up", 1, 0, 1, 0, 0, 30, true, false},
        {"airborne", 1, 1, 0, 0, 0, 30, true, false},
        {"already wired", 1, 1, 1, 1, 0, 30, true, false},
        {"sideways", 1, 1, 1, 0, 90, 30, true, false},
        {"slow", 1, 1, 1, 0, 0, 10, true, false},
        {"off the runway", 1, 1, 1, 0, 0, 30, false, false},
    };
    for (const Case& c : cases) {
        env.planet = c.planet;
        set.arrest_gear = c.hook;
        flt[0].onground_any = c.ground;
        set.wired = c.wired;
        // Cleared for each row, so that a 5.0 afterwards can only come from this call and not from
        // an earlier trap.
        set.trap_accel = 0.0f;
        flt[0].beta = c.beta;
        flt[0].V_msc = c.v;
        flt[0].dob_x = rx;
        flt[0].dob_z = rz + (c.on_rwy ? 0.0f : 200.0f);
        SCN_airport_surface();
        EXPECT_EQ(set.trap_accel == 5.0f, c.traps) << c.what;
        // A wire already caught stays caught, so the "already wired" row expects 1 here although
        // no new trap is set.
        EXPECT_EQ(set.wired, (c.traps || c.wired) ? 1 : 0) << c.what;
    }
}

TEST_F(AirportPass, AWaterRunwayGetsBuoysAndNoSurface)
{
    const int a = AFX_airport("SEA1", 0.0f, 16);
    afx_rwy s;
    s.des = "09x";
    s.surf = 177;
    s.len_m = 1500.0f;
    s.width_m = 60.0f;
    s.markings = 0;
    AFX_runway(a, s);
    AFX_build(a);
    // Makes sure the water runway has a strip. Without this check, over_obs could stay 0 simply
    // because there was no geometry under the aircraft.
    ASSERT_NE(APT_strip(vec_apt[a].rwy[0]), nullptr);
    flt[0].dob_x = 0.5f * (AFX_rwy_end(a, 0, 0, 0) + AFX_rwy_end(a, 0, 1, 0));
    flt[0].dob_z = 0.5f * (AFX_rwy_end(a, 0, 0, 2) + AFX_rwy_end(a, 0, 1, 2));
    env.over_obs = 0;
    SCN_airport_surface();
    EXPECT_EQ(env.over_obs, 0);
    GLR_start();
    plot_airports();
    const std::vector<std::string> c = GLR_stop();
    int strips = 0;
    bool buoy_tex = false;
    for (const std::string& s2 : c) {
        // Mode 0008 is GL_QUAD_STRIP. Each buoy ring is one strip, so ten buoys of three rings
        // make 30.
        strips += s2 == "begin 0008";
        buoy_tex |= s2 == "bind 193";
    }
    EXPECT_EQ(strips, 30) << "ten buoys of three rings";
    EXPECT_TRUE(buoy_tex);
}

namespace {
// GL feedback of one signs call: each polygon's centre in world x, z and its glyph cell.
struct sign_face { float x, y, z; int glyph; };

// Draws the signs of one runway from above in feedback mode, turns the returned window coordinates
// back into world metres and works out each face's glyph from its texture coordinates. It replaces
// the viewport, projection and model-view matrices and switches culling off without putting them
// back.
std::vector<sign_face> sign_faces(int apt, int rwy)
{
    std::vector<GLfloat> buf(1 << 20);
    glViewport(0, 0, 1000, 1000);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // 40,000 m over 1,000 pixels gives 40 m per pixel, the factor used in the conversion below.
    // Anything more than 20 km from the origin would be clipped and not reported.
    glOrtho(-20000, 20000, -20000, 20000, -2000, 2000);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glRotatef(90, 1, 0, 0);   // top-down: window y is north, depth is height
    // With culling on, a face could be dropped for its winding as seen from above, and the counts
    // would depend on the view.
    glDisable(GL_CULL_FACE);
    // GL requires the buffer to be set before feedback mode is entered.
    glFeedbackBuffer((GLsizei)buf.size(), GL_3D_COLOR_TEXTURE, buf.data());
    glRenderMode(GL_FEEDBACK);
    APT_plot_signs(apt, rwy);
    // Returns the number of values written, or a negative number if the buffer overflowed. In that
    // case the loop does not run and the caller gets no faces at all.
    const int n = glRenderMode(GL_RENDER);
    std::vector<sign_face> out;
    const int per = 11;   // x y z, rgba, strq
    for (int i = 0; i < n;) {
        const int token = (int)buf[i++];
        if (token == GL_POLYGON_TOKEN) {
            const int k = (int)buf[i++];
            float sx = 0, sy = 0, sz = 0, smin = 9, tmin = 9;
            for (int v = 0; v < k; v++, i += per) {
                sx += buf[i], sy += buf[i + 1], sz += buf[i + 2];
                // Offsets 7 and 8 are s and t, after three coordinates and four colour values. The
                // smallest s and t name the corner of the glyph's cell whatever vertex the polygon
                // starts with.
                smin = std::min(smin, buf[i + 7]);
                tmin = std::min(tmin, buf[i + 8]);
            }
            sx /= k, sy /= k, sz /= k;
            // Glyph cells lie in a block starting at s = 0.5, four columns 1/16 wide and rows 1/8
            // high. For example, s = 0.5625 and t = 0.25 give column 1 and row 2, so glyph 1 + 4 *
            // 2 = 9. Faces outside the block get -1.
            const int g = smin >= 0.499f && smin < 0.75f && tmin < 0.5f
                              ? (int)lroundf((smin - 0.5f) / 0.0625f) + 4 * (int)lroundf(tmin / 0.125f)
                              : -1;
            // window to world: x = 40 xw - 20000, z = -(40 yw - 20000), y = -(depth * 4000 - 2000)
            const sign_face f{sx * 40.0f - 20000.0f, -(sz * 4000.0f - 2000.0f), -(sy * 40.0f - 20000.0f), g};
            // a quad may come back as two triangles: one face per glyph and spot
            bool dup = false;
            // Equal glyphs less than 1 m apart are merged, so a designator with a repeated digit
            // could be counted short. None of the designators in the sign test, at either end, has
            // one.
            for (const sign_face& o : out) dup |= g >= 0 && o.glyph == g && hypotf(o.x - f.x, o.z - f.z) < 1.0f;
            if (!dup) out.push_back(f);
        } else if (token == GL_POINT_TOKEN || token == GL_BITMAP_TOKEN || token == GL_DRAW_PIXEL_TOKEN ||
                   token == GL_COPY_PIXEL_TOKEN) {
            i += per;
        } else if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
            i += 2 * per;
        } else if (token == GL_PASS_THROUGH_TOKEN) {
            i += 1;
        } else {
            // The length of an unknown token is not known, so reading on would take vertex data
            // for tokens.
            break;
        }
    }
    return out;
}
}  // namespace

TEST_F(AirportPass, SignsShowBothEndsDesignatorsAndTheDistanceLeft)
{
    // Glyphs 0 to 9 are the digits, 10 is L, 11 is R and 15 stands where there is no letter. The
    // far end is the reciprocal with the sides swapped: 09L becomes 27R, which is 2, 7, 11, and 36
    // becomes 18.
    struct Case { const char* des; std::vector<int> start, far; };
    const Case cases[] = {{"09L", {0, 9, 10}, {2, 7, 11}}, {"36", {3, 6, 15}, {1, 8, 15}}, {"01R", {0, 1, 11}, {1, 9, 10}}};
    for (const Case& c : cases) {
        AFX_region();
        const int a = AFX_airport("SIGN");
        afx_rwy s;
        s.des = c.des;
        s.len_m = 2000.0f;
        s.width_m = 45.0f;
        s.blast_ft = 197.0 + 0.0197;
        s.shoulder = 1;
        s.dis_left = 1;
        AFX_runway(a, s);
        AFX_build(a);
        const float x0 = AFX_rwy_end(a, 0, 0, 0), z0 = AFX_rwy_end(a, 0, 0, 2);
        const float x1 = AFX_rwy_end(a, 0, 1, 0), z1 = AFX_rwy_end(a, 0, 1, 2);
        // L is the full pavement length and (ux, uz) the unit vector from end 0 to end 1. It turns
        // each face's position into a distance along the runway and one across it.
        const float L = hypotf(x1 - x0, z1 - z0), ux = (x1 - x0) / L, uz = (z1 - z0) / L;
        const float blast = 60.05f;   // 197 ft
        // along: m from end 0's pavement edge; side: m right of the centre line
        struct seen { float along, side; int glyph; };
        std::vector<seen> g;
        for (const sign_face& f : sign_faces(a, 0)) {
            if (f.glyph < 0) continue;
            const float dx = f.x - x0, dz = f.z - z0;
            // For a runway due east, (ux, uz) is (1, 0) and side becomes dz. South is positive,
            // which is to the right of that heading.
            g.push_back({dx * ux + dz * uz, -dx * uz + dz * ux, f.glyph});
        }
        // 2 ends x 2 sides: 3 designation panels and 3 distance boards each
        ASSERT_EQ(g.size(), 24u) << c.des;
        for (int e = 0; e < 2; e++)
            for (int side = 0; side < 2; side++) {
                std::vector<int> board;
                for (const seen& q : g) {
                    // End 0 of this loop is the far half of the runway, which is why it expects
                    // c.far. Splitting at the middle is enough: the outermost distance board
                    // stands 914.4 m before the blast pad, about 974 m from the pavement's edge
                    // and still inside its own half of at least 1,000 m.
                    const bool near_end = e == 0 ? q.along > L / 2 : q.along < L / 2;
                    if (!near_end || (q.side > 0) != (side == 1)) continue;
                    // Half the 45 m width plus 3 m and 11.25 m puts the signs 36.75 m from the
                    // centre line.
                    EXPECT_NEAR(fabsf(q.side), 22.5f + 3.0f + 11.25f, 1.6f) << c.des << ": beside the shoulder";
                    // The pavement length includes a blast pad at each end, so distances are
                    // measured from the inner edge of the pad and not from the end of the
                    // pavement.
                    const float to_end = e == 0 ? L - blast - q.along : q.along - blast;
                    if (q.glyph >= 12 && q.glyph <= 14) {
                        // Glyphs 12, 13 and 14 are the boards for 1, 2 and 3 thousand feet, at
                        // 304.8, 609.6 and 914.4 m.
                        EXPECT_NEAR(to_end, (q.glyph - 11) * 304.8f, 1.0f) << c.des << ": thousands of feet left";
                    } else {
                        EXPECT_NEAR(to_end, 0.0f, 1.6f) << c.des;
                        board.push_back(q.glyph);
                    }
                }
                // Sorted on both sides, because the order in which the panels are drawn is not
                // part of the test.
                std::sort(board.begin(), board.end());
                std::vector<int> want = e == 0 ? c.far : c.start;
                std::sort(want.begin(), want.end());
                EXPECT_EQ(board, want) << c.des << " end " << e << " side " << side;
            }
    }
}

TEST_F(AirportPass, NoSignsOnSoftStripsOrOnACrossingRunway)
{
    const int a = AFX_09L();
    // a crossing runway through the 09L's far-end signs' spot on the left
    const float x1 = AFX_rwy_end(a, 0, 1, 0), z1 = AFX_rwy_end(a, 0, 1, 2);
    double lat, lon, ele;
    // The point is 60.05 m back from the far end, at the inner edge of the blast pad, and 40 m to
    // the north. The left-hand board there, 36.75 m from the centre line, falls within the 60 by
    // 30 m crossing strip.
    xdob_latlonel_with_xyz(&lat, &lon, &ele, x1 - 60.05f, 350.0f, z1 - 40.0f);
    afx_rwy x;
    x.des = "36";
    x.psi = 0.0f;
    x.lat = (float)lat;
    x.lon = (float)lon;
    x.len_m = 60.0f;
    x.width_m = 30.0f;
    AFX_runway(a, x);
    // AFX_09L already built its geometry, so it is dropped and the whole airport is built again
    // with the new record included.
    vec_rwy_geo.clear();
    AFX_build(a);
    int designation = 0;
    // Glyphs below 12 are digits and side letters, so distance boards are not counted. Four boards
    // of three panels make 12, and losing one leaves 9.
    for (const sign_face& f : sign_faces(a, 0)) designation += f.glyph >= 0 && f.glyph < 12;
    EXPECT_EQ(designation, 9) << "one board of the four stands on the crossing runway";

    // the pass draws no signs for a grass runway with the signs asked for (its strip
    // starts on a soft threshold piece)
    APT_reset_scan();
    AFX_region();
    const int g = AFX_airport("SOFT");
    afx_rwy s;
    s.surf = 164;
    s.dis_left = 1;
    AFX_runway(g, s);
    AFX_build(g);
    // Set by hand because no frame update runs here to choose the closest airport.
    msc.loc_apt_wrl = g;
    GLR_start();
    plot_airports();
    bool sign_tex = false;
    for (const std::string& c : GLR_stop()) sign_tex |= c == "bind 193";
    EXPECT_FALSE(sign_tex);
}

TEST_F(AirportPass, ParkedAircraftBorrowSlotsInUseAndGiveThemBackUnchanged)
{
    const int a = AFX_09L();
    for (int k = 1; k <= 11; k++) {   // aprons at records 1..11: slots 1..9, 0, 1
        afx_rwy s;
        s.des = "xxx";
        s.lat = 34.0954f + 0.002f * k;
        s.len_m = k == 5 ? 100.0f : 150.0f;   // record 5 is too small
        s.width_m = 120.0f;
        AFX_runway(a, s);
    }
    vec_rwy_geo.clear();
    AFX_build(a);
    msc.loc_apt_wrl = a;
    set.draw_apt_acf = 1;
    // The slots start with the gear up and a heading and position of their own. The gear-down pose
    // seen in the draw call must therefore come from the pass, and any value it fails to put back
    // shows in the comparison.
    for (int p = 0; p < ACF_SLOTS; p++) {
        flt[p].dob_x = 1000.0 + p;
        flt[p].psi = 33.0f;
        flt[p].gear_handle = 0;
        veh[p].h_eqlbm = 1.5f;
        veh[p].the_eqlbm = 2.0f;
        veh[p].gear_retract = 1;
        veh[p].gear_deploy[70] = 0.0f;
    }
    static flt_struct flt_before[ACF_SLOTS];
    static veh_struct veh_before[ACF_SLOTS];
    // The snapshots are compared byte by byte, padding included, so the pass has to restore whole
    // structures and not just the fields it changed.
    memcpy(flt_before, flt, sizeof flt);
    memcpy(veh_before, veh, sizeof veh);

    struct Case { int numacf; std::vector<int> slots; };
    // slot 9 is the last in use with ten aircraft: never borrowed
    const Case cases[] = {{10, {1, 0, 8, 7, 6, 4, 3, 2, 1}}, {3, {1, 0, 1}}, {1, {}}};
    for (const Case& c : cases) {
        set.numacf = c.numacf;
        parked.clear();
        plot_airports();
        std::vector<int> slots;
        for (const parked_call& q : parked) slots.push_back(q.p);
        EXPECT_EQ(slots, c.slots) << c.numacf << " aircraft: records last to first";
        for (const parked_call& q : parked) {
            EXPECT_EQ(q.ren_type, 1);
            EXPECT_FLOAT_EQ(q.gear, 1.0f) << "gear down";
            EXPECT_FLOAT_EQ(q.the, 2.0f);
        }
        EXPECT_EQ(memcmp(flt_before, flt, sizeof flt), 0) << "every slot's flight state as it was";
        for (int p = 0; p < ACF_SLOTS; p++) EXPECT_EQ(memcmp(&veh_before[p], &veh[p], sizeof veh[p]), 0) << "slot " << p;
    }
    // record 11 stands at heading 110, raised by the aircraft's resting height
    set.numacf = 10;
    parked.clear();
    plot_airports();
    // The records are drawn last to first, so parked[0] is record 11.
    ASSERT_FALSE(parked.empty());
    EXPECT_FLOAT_EQ(parked[0].psi, 110.0f);
    const std::vector<vec_rwy_pol_struct>& p = vec_rwy_geo[vec_apt[a].rwy[11].geo_ind].vec_rwy_pol;
    // The mean of the strip's four end corners gives its centre height; the 1.5 is the h_eqlbm set
    // for each slot above.
    EXPECT_NEAR(parked[0].y, 0.25 * (p.front().xyz[0][1] + p.front().xyz[1][1] + p.back().xyz[0][1] + p.back().xyz[1][1]) + 1.5, 0.01);
    EXPECT_NEAR(parked[0].x, 0.25 * (p.front().xyz[0][0] + p.front().xyz[1][0] + p.back().xyz[0][0] + p.back().xyz[1][0]), 0.01);

    // only at the closest airport, only when asked for
    set.draw_apt_acf = 0;
    parked.clear();
    plot_airports();
    EXPECT_TRUE(parked.empty());
}

TEST_F(AirportPass, APhaseFourZeroSkipsTheDrawingButNotTheViewFlags)
{
    AFX_09L();
    aircraft_at(34.0954, -117.2349);
    phase_answer[4] = 0;
    GLR_start();
    sweep();
    const std::vector<std::string> c = GLR_stop();
    // Phase 5 is still announced after phase 4 was refused, so a plug-in sees the pair in every
    // render.
    EXPECT_EQ(phases, (std::vector<int>{4, 5}));
    EXPECT_EQ(light_passes, 0);
    EXPECT_EQ(msc.loc_apt_wrl, 0);
    EXPECT_EQ(apt_inrange[0], 1);
    // rfind with position 0 returns 0 only for a string that starts with "begin", so no primitive
    // may have been opened.
    for (const std::string& s : c) EXPECT_NE(s.rfind("begin", 0), 0u) << "nothing drawn";
}

// The drift stepped inside drawing, so it stood still while the ground was hidden.
TEST_F(AirportPass, SnowDriftStepsOncePerFrameAndWrapsBy19998)
{
    atm.wind_X_msc = 100.0f;
    atm.wind_Z_msc = -50.0f;
    mnw.prd_FM = 10.0f;
    dome_dt = 10.0f;
    // The start is read rather than assumed, and the checks after one step compare differences
    // from it.
    const float x0 = APT_snow_drift(0), z0 = APT_snow_drift(2);
    plot_airports();
    EXPECT_FLOAT_EQ(APT_snow_drift(0), x0) << "drawing moves nothing";
    APT_update_per_frame();
    // One step is the wind speed times the frame time: 100 * 10 = 1,000 m in x and -50 * 10 = -500
    // m in z.
    EXPECT_FLOAT_EQ(APT_snow_drift(0) - x0, 1000.0f);
    EXPECT_FLOAT_EQ(APT_snow_drift(2) - z0, -500.0f);
    for (int k = 0; k < 9; k++) APT_update_per_frame();   // 10,000 m from the start: wrapped
    // Ten steps from a start of 0 reach 10,000 m, past the 9,999 m limit, and wrap to -9,998. In z
    // the drift has only reached -5,000 and has not wrapped.
    EXPECT_NEAR(APT_snow_drift(0), x0 + 10000.0f - 19998.0f, 0.05f);
    EXPECT_LE(fabsf(APT_snow_drift(2)), 9999.0f);
    // Puts the frame time back to a small value so that the long step does not carry over. The
    // EXPECT checks above do not leave the test on failure, so this line is still reached.
    mnw.prd_FM = 0.05f;
}
