// The landing signal officer on a carrier heading north at the region's centre (deck
// course 352), the aircraft placed by distance, bearing and glide angle.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "io/speech.h"
#include "screens/screens.h"
#include "shell/HL_TYPES.h"

namespace {

// Runs LSO_respond against global state and checks the phrase it speaks. place() writes the
// aircraft's offset into atc.carr_dxyz, the fixture supplies heading, angle of attack and carrier,
// and call() makes one pass and returns the last phrase the recorder caught. atc.car_in_groove
// carries over between passes, so tests of the edges and corrections set it to 1 first to keep the
// call-the-ball phrase out of the result. The recorder is global too: SetUp installs it and
// TearDown removes it.
std::vector<std::string> said;
void heard(const char* text, int) { said.push_back(text); }

const double d2r = M_PI / 180.0;
const double kDeck = -8.0;

// the viewpoint dist_nm out along the deck course, off_deg more to the right as seen from
// the carrier, gs_deg up
void place(double dist_nm, double gs_deg, double off_deg = 0.0)
{
    // Reads con.nmtomtrs, so SetUp must have run. For place(2.0, 3.5), d is 3,704 m and b is -8
    // degrees, giving x about 515, z about 3,668 and y about 227 m.
    const double d = dist_nm * con.nmtomtrs, b = (kDeck + off_deg) * d2r;
    atc.carr_dxyz[0] = (float)(-d * std::sin(b));
    atc.carr_dxyz[2] = (float)(d * std::cos(b));
    atc.carr_dxyz[1] = (float)(d * std::tan(gs_deg * d2r));
}

class Lso : public ::testing::Test {
protected:
    void SetUp() override
    {
        con.nmtomtrs = 1852.0f;
        env.lo_x = env.lo_z = -50000.0f;
        env.hi_x = env.hi_z = 50000.0f;
        env.boat_x[0] = env.boat_z[0] = 0.0f;
        env.boat_psi[0] = 0.0f;
        flt[0].psi = 352.0f;
        flt[0].alpha = 8.0f;
        veh[0].has_collective = 0;
        atc.car_in_groove = 0;
        SPEECH_set_recorder(heard);
        said.clear();
    }
    void TearDown() override { SPEECH_set_recorder(nullptr); }
    std::string call()
    {
        // Clearing first makes an empty result mean that this pass was silent, not that an old
        // phrase was left over.
        said.clear();
        LSO_respond();
        return said.empty() ? std::string() : said.back();
    }
};

TEST_F(Lso, EnteringTheWindowCallsTheBallOnce)
{
    place(2.0, 3.5);
    EXPECT_EQ(call(), "Call the ball, I L S 1 0 8 point 0 0, heading 3 5 2");
    EXPECT_EQ(atc.car_in_groove, 1);
    EXPECT_EQ(call(), "") << "on path, on speed, lined up";
    EXPECT_EQ(atc.car_in_groove, 1);
}

TEST_F(Lso, TheWindowsEdges)
{
    // Each row starts in the groove, so an outside row must clear the flag and an inside row must
    // keep it. Against 352, heading 6.5 is 14.5 degrees off and passes, while 8.0 is 16 off and
    // fails.
    struct Case {
        double nm, gs, off;
        float psi;
        int in;
    } cases[] = {{0.1, 3.5, 0, 352, 1},  {0.09, 3.5, 0, 352, 0}, {5.0, 3.5, 0, 352, 1}, {5.1, 3.5, 0, 352, 0},
                 {2, 0.9, 0, 352, 0},    {2, 9.5, 0, 352, 0},    {2, 3.5, 14, 352, 1}, {2, 3.5, -16, 352, 0},
                 {2, 3.5, 0, 6.5f, 1},   {2, 3.5, 0, 8.0f, 0},   {2, 3.5, 0, 352 + 720, 1}};
    for (const Case& c : cases) {
        atc.car_in_groove = 1;
        flt[0].psi = c.psi;
        place(c.nm, c.gs, c.off);
        call();
        EXPECT_EQ(atc.car_in_groove, c.in) << c.nm << " nm " << c.gs << " deg " << c.off << " off, psi " << c.psi;
    }
}

TEST_F(Lso, CorrectionsInTheirOrder)
{
    struct Case {
        double nm, gs, off, alpha;
        const char* want;
    } cases[] = {
        {2, 6.00, 0, 8, ""},           {2, 6.01, 0, 8, "Power Off"},    {0.2, 6.01, 0, 8, "Wave Off!"},
        {2, 1.5, 0, 8, "Power"},       {0.2, 1.5, 0, 8, "Wave Off!"},   {2, 7, 0, 5, "Power Off"},
        {2, 3.5, 0, 5, "Power Off"},   {0.2, 3.5, 0, 5, "Attitude!"},   {2, 3.5, 0, 13, "Power"},
        {0.2, 3.5, 0, 13, ""},         {2, 3.5, 4, 8, "Right for line up"}, {2, 3.5, -4, 8, "Come left"},
        {2, 3.5, 2.9, 8, ""},          {0.2, 3.5, 4, 8, ""},
    };
    for (const Case& c : cases) {
        atc.car_in_groove = 1;
        flt[0].alpha = (float)c.alpha;
        place(c.nm, c.gs, c.off);
        EXPECT_EQ(call(), c.want) << c.nm << " nm " << c.gs << " deg " << c.off << " off, alpha " << c.alpha;
        // The row with glide 7 and alpha 5 earns "Power Off" on both counts, and may still speak
        // only once.
        EXPECT_LE(said.size(), 1u);
    }
}

TEST_F(Lso, AHelicopterIsOnlyToldToCallTheBall)
{
    veh[0].has_collective = 1;
    // Glide 7 or 5 degrees off line would bring a correction for an aeroplane at this range.
    place(2.0, 7.0, 5.0);
    EXPECT_NE(call().find("Call the ball"), std::string::npos);
    EXPECT_EQ(call(), "");
}

TEST_F(Lso, TheCarrierOutsideTheRegionOrBadInputSaysNothing)
{
    place(2.0, 3.5);
    call();
    ASSERT_EQ(atc.car_in_groove, 1);
    env.boat_x[0] = 60000.0f;
    EXPECT_EQ(call(), "");
    EXPECT_EQ(atc.car_in_groove, 1) << "pending";
    env.boat_x[0] = 0.0f;
    EXPECT_EQ(call(), "") << "no second call-the-ball";

    atc.carr_dxyz[0] = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(call(), "");
    EXPECT_EQ(atc.car_in_groove, 1);
    atc.carr_dxyz[0] = atc.carr_dxyz[1] = atc.carr_dxyz[2] = 0.0f;
    EXPECT_EQ(call(), "");
    EXPECT_EQ(atc.car_in_groove, 0) << "on the landing point: out of the window";

    // a heading of any size wraps: 10^6 is 280 degrees
    env.boat_psi[0] = 1e6f;
    flt[0].psi = 272.0f;
    // 2,777 turns leave 280, less the 8 degree deck angle gives 272. place() can't be used here
    // because kDeck assumes a carrier heading north.
    const double b = 272.0 * d2r, d = 2.0 * con.nmtomtrs;
    atc.carr_dxyz[0] = (float)(-d * std::sin(b));
    atc.carr_dxyz[2] = (float)(d * std::cos(b));
    atc.carr_dxyz[1] = (float)(d * std::tan(3.5 * d2r));
    EXPECT_EQ(call(), "Call the ball, I L S 1 0 8 point 0 0, heading 2 7 2");
}

}  // namespace
