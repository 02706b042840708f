// The autopilot's engaged test and the Mach-to-indicated conversion, against the
// standard pitot-static relation.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include "flightmodel/fm_services.h"
#include "shell/HL_TYPES.h"
#include "shell/constants.h"

TEST(OttoHelpers, MachToIndicatedFollowsThePitotStaticRelation)
{
    CON_set_defaults();
    con.sl_T_cel = 15.0f;
    con.lcl_a = 340.294f;
    con.lcl_sig = 1.0f;
    struct { float mach, p_pas, want, tol; } cases[] = {
        {0.0f, 101325.0f, 0.0f, 1e-3f},
        {0.5f, 101325.0f, 330.7f, 0.1f},    // at sea level the indicated speed is the true one
        {1.0f, 101325.0f, 661.5f, 0.2f},    // the supersonic branch: true speed times sqrt(sigma)
        {0.8f, 23842.0f, 272.0f, 1.0f},     // 35,000 ft
    };
    for (auto& c : cases) {
        con.lcl_P_pas = c.p_pas;
        EXPECT_NEAR(kias_with_mach(c.mach), c.want, c.tol) << "Mach " << c.mach << " at " << c.p_pas << " Pa";
    }
    con.lcl_sig = 0.25f;
    EXPECT_NEAR(kias_with_mach(2.0f), 661.5f, 0.2f) << "Mach 2 at a quarter of sea-level density";
}

TEST(OttoHelpers, TheAutopilotRunsWhileAnyChannelIsEngaged)
{
    int32_t* channels[5] = {&nav.mode_thro, &nav.mode_hdng, &nav.mode_alt_, &nav.mode_hnav, &nav.mode_vnav};
    for (int32_t* c : channels) *c = 9;
    EXPECT_EQ(otto_running(), 0);
    for (int k = 0; k < 5; k++) {
        for (int32_t* c : channels) *c = 9;
        *channels[k] = 2;   // armed or engaged, anything but off
        EXPECT_EQ(otto_running(), 1) << "channel " << k;
    }
}
