// The OpenGL state cache, the bind cache and the palette colour setters, through the
// recording seam. Built for the simulator and for one of the other programs: only the
// simulator applies its global alpha and night vision.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <algorithm>
#include <string>
#include <vector>

#include "graphics2d/draw2d.h"
#include "shell/HL_TYPES.h"
#include "shell/gl_state.h"
#include "shell/in_line.h"
#include "tests/graphics2d/g2d_fixture.h"
#include "tests/graphics2d/gl_record.h"

using calls = std::vector<std::string>;

// The driver's own entry while a test runs, filled in by SetUp. Calls made through it directly
// stay out of the record.
static void (*real_active)(GLenum);
static void recording_active(GLenum unit)
{
    // Units are recorded as offsets from GL_TEXTURE0_ARB, so GL_TEXTURE1_ARB reads "active 1".
    if (gl_recording) gl_calls.push_back("active " + std::to_string(unit - GL_TEXTURE0_ARB));
    real_active(unit);
}

// Wraps the unit-selection pointer for the length of each test, so switches between texture units
// show up in order among the other recorded calls.
class StateCache : public Drawn {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, since the pointer is read straight after it. A null
        // pointer fails the assertion, which ends SetUp before the swap and keeps the test body
        // from running.
        Drawn::SetUp();
        real_active = p_glActiveTextureARB;
        ASSERT_NE(real_active, nullptr) << "Mesa offers multitexture";
        p_glActiveTextureARB = recording_active;
    }
    void TearDown() override
    {
        // Put back before the base tears down, so neither that nor a later test goes through
        // recording_active.
        p_glActiveTextureARB = real_active;
        Drawn::TearDown();
    }
    // Asks OpenGL itself, not the cache. It selects units through real_active because a test calls
    // it while recording is on and then counts the "active 1" entries. It leaves unit 0 selected
    // whatever was selected before.
    static bool enabled_on(int unit, GLenum cap)
    {
        real_active(GL_TEXTURE0_ARB + unit);
        const bool on = glIsEnabled(cap);
        real_active(GL_TEXTURE0_ARB);
        return on;
    }
};

TEST_F(StateCache, AnUnchangedStateSendsOnlyTheDepthMaskAndColour45)
{
    const int codes[][6] = {{1, 1, 3, 5, 9, 11}, {0, 1, 2, 4, 8, 10}, {1, 0, 3, 4, 9, 11}, {0, 0, 3, 5, 8, 11}};
    for (const auto& c : codes) {
        // Brings OpenGL to the state first, outside the record; the identical second call is the
        // one under test.
        OGL_setstate(c[0], c[1], c[2], c[3], c[4], c[5]);
        GLR_start();
        OGL_setstate(c[0], c[1], c[2], c[3], c[4], c[5]);
        const calls want = {c[5] == 10 ? "depth_mask 1" : "depth_mask 0", "color3 1.000 1.000 1.000"};
        EXPECT_EQ(GLR_stop(), want) << c[0] << c[1] << c[2] << c[3] << c[4] << c[5];
    }
}

TEST_F(StateCache, AChangeSendsEachDifferingGroupOnce)
{
    OGL_setstate(1, 1, 3, 5, 9, 11);
    GLR_start();
    OGL_setstate(0, 0, 2, 6, 8, 10);
    // Each of the six codes differs from the call before. In order: fog on (0B60), 2D texturing
    // off (0DE1), lighting and light 0 on (0B50, 4000), depth test on (0B71), depth writes on,
    // blending off (0BE2), alpha test on (0BC0), then the colour.
    const calls want = {"enable 0B60",  "disable 0DE1", "enable 0B50",  "enable 4000", "enable 0B71",
                        "depth_mask 1", "disable 0BE2", "enable 0BC0",  "color3 1.000 1.000 1.000"};
    EXPECT_EQ(GLR_stop(), want);

    // State changed behind the cache's back is seen: every call asks OpenGL again.
    glDisable(GL_FOG);
    GLR_start();
    OGL_setstate(0, 0, 2, 6, 8, 10);
    EXPECT_EQ(GLR_stop(), (calls{"enable 0B60", "depth_mask 1", "color3 1.000 1.000 1.000"}));

    // A blending code outside 4..7 leaves blending and alpha test as they are.
    OGL_setstate(0, 0, 2, 9, 8, 10);
    // Code 6 had left blending off and alpha test on, so both must still read that way after code
    // 9.
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_TRUE(glIsEnabled(GL_ALPHA_TEST));
}

TEST_F(StateCache, EveryStateLeavesPaletteColour45)
{
    // Three different channel values, so a swapped channel would show.
    OGL_assigncolor(45, 0.25f, 0.5f, 0.75f);
    const int codes[][6] = {{1, 1, 3, 5, 9, 11}, {0, 2, 2, 7, 8, 10}, {1, 0, 3, 4, 9, 11}, {1, 0, 3, 6, 9, 11}};
    for (const auto& c : codes) {
        // Moves the current colour and alpha away from entry 45 first; otherwise a state call that
        // set no colour would pass from the second round on.
        OGL_setcolorINDEX(1, 0.3f);
        OGL_setstate(c[0], c[1], c[2], c[3], c[4], c[5]);
        GLfloat col[4];
        glGetFloatv(GL_CURRENT_COLOR, col);
        EXPECT_FLOAT_EQ(col[0], 0.25f);
        EXPECT_FLOAT_EQ(col[1], 0.5f);
        EXPECT_FLOAT_EQ(col[2], 0.75f);
        EXPECT_FLOAT_EQ(col[3], 1.0f);
    }
}

TEST_F(StateCache, TextureUnitsFollowTheCountCappedByTheDriver)
{
    // Sets the limit the cache reads, so a request for 3 must end with num_texes at 2.
    ren.num_tex_units = 2;
    OGL_setstate(1, 1, 3, 5, 9, 11);
    GLR_start();
    OGL_setstate(1, 3, 3, 5, 9, 11);
    EXPECT_EQ(num_texes, 2);
    EXPECT_TRUE(enabled_on(0, GL_TEXTURE_2D));
    EXPECT_TRUE(enabled_on(1, GL_TEXTURE_2D));
    EXPECT_FALSE(enabled_on(2, GL_TEXTURE_2D)) << "capped at the driver's two units";
    calls got = GLR_stop();
    // One selection of unit 1 is enough to switch it on; the checks through enabled_on above add
    // none to the count.
    EXPECT_EQ(std::count(got.begin(), got.end(), "active 1"), 1);
    EXPECT_EQ(got.back(), "color3 1.000 1.000 1.000");

    // The next call with 3 sees a count of 2 and runs the unit loop again.
    GLR_start();
    OGL_setstate(1, 3, 3, 5, 9, 11);
    got = GLR_stop();
    EXPECT_NE(std::find(got.begin(), got.end(), "active 1"), got.end());

    // 2 -> 1: unit 1 off, unit 0 stays on; 1 -> 0: only the active unit, no unit selection.
    OGL_setstate(1, 2, 3, 5, 9, 11);
    OGL_setstate(1, 1, 3, 5, 9, 11);
    EXPECT_EQ(num_texes, 1);
    EXPECT_TRUE(enabled_on(0, GL_TEXTURE_2D));
    EXPECT_FALSE(enabled_on(1, GL_TEXTURE_2D));
    GLR_start();
    OGL_setstate(1, 0, 3, 5, 9, 11);
    got = GLR_stop();
    EXPECT_EQ(got, (calls{"disable 0DE1", "depth_mask 0", "color3 1.000 1.000 1.000"}));
    EXPECT_EQ(num_texes, 0);
}

TEST_F(StateCache, BindSendsOnlyWhatTheUnitDoesNotHold)
{
    OGL_setstate(1, 1, 3, 5, 9, 11);
    GLR_start();
    // The first bind reaches OpenGL and the repeat is dropped, which leaves a single "bind 5".
    OGL_bind(5, 0);
    OGL_bind(5, 0);
    EXPECT_EQ(GLR_stop(), calls{"bind 5"});

    // Rebound behind the cache's back: the cache still believes unit 0 holds 5.
    glBindTexture(GL_TEXTURE_2D, 6);
    GLR_start();
    OGL_bind(5, 0);
    // Unlike OGL_setstate, OGL_bind trusts its own note of the unit, so texture 6 stays bound
    // here. Code that binds directly has to allow for that.
    EXPECT_EQ(GLR_stop(), calls{});

    // Another unit is selected, bound and left again only while two units are on.
    ren.num_tex_units = 4;
    OGL_setstate(1, 2, 3, 5, 9, 11);
    GLR_start();
    OGL_bind(7, 1);
    // Unit 0 is selected again at the end, so later calls that act on the active unit still reach
    // it. o_tex keeps the bound texture per unit.
    EXPECT_EQ(GLR_stop(), (calls{"active 1", "bind 7", "active 0"}));
    EXPECT_EQ(o_tex[1], 7);
}

TEST_F(StateCache, ColoursDimWithThePanelLightingUpToEntry40)
{
    // A different factor per channel shows that each is applied to its own colour: white through
    // entry 40 becomes 0.5, 0.25, 1, while entry 41 stays white.
    r_manual_lighting = 0.5f;
    g_manual_lighting = 0.25f;
    b_manual_lighting = 1.0f;
    OGL_assigncolor(40, 1, 1, 1);
    OGL_assigncolor(41, 1, 1, 1);
    GLR_start();
    OGL_setcolorINDEX(40, 1.0f);
    OGL_setcolorINDEX(41, 1.0f);
    // The last argument marks a light: 0 is dimmed like a palette entry, 1 is not. This setter
    // sends four numbers even at alpha 1.
    OGL_setcolorRGBA(1, 1, 1, 1, 0);
    OGL_setcolorRGBA(1, 1, 1, 1, 1);   // a light is never dimmed
    EXPECT_EQ(GLR_stop(), (calls{"color3 0.500 0.250 1.000", "color3 1.000 1.000 1.000",
                                 "color4 0.500 0.250 1.000 1.000", "color4 1.000 1.000 1.000 1.000"}));
}

TEST_F(StateCache, AlphaAbove099IsOpaque)
{
    OGL_assigncolor(3, 0.5f, 0.5f, 0.5f);
    struct Case { float a; const char* want; };
    // Up to the threshold the alpha goes out as a fourth number, 0 included; above it the
    // three-number call is used, which OpenGL takes as alpha 1.
    const Case cases[] = {
        {0.98f, "color4 0.500 0.500 0.500 0.980"},
        {0.995f, "color3 0.500 0.500 0.500"},
        {0.99f, "color3 0.500 0.500 0.500"},   // the float 0.99 lies just above 0.99
        {0.0f, "color4 0.500 0.500 0.500 0.000"},
    };
    for (const Case& c : cases) {
        GLR_start();
        OGL_setcolorINDEX(3, c.a);
        EXPECT_EQ(GLR_stop(), calls{c.want}) << c.a;
    }
    GLR_start();
    OGL_setcolorRGBA(0.5f, 0.5f, 0.5f, 0.995f, 1);   // no opaque shortcut
    EXPECT_EQ(GLR_stop(), calls{"color4 0.500 0.500 0.500 0.995"});
}

TEST_F(StateCache, GlobalAlphaAndNightVisionOnlyInTheSimulator)
{
    ren.current_alpha = 0.5f;
    ren.night_vision_on = 1;
    // Halves palette colours before night vision sees them; the two RGBA calls below pass 1 as the
    // last argument and skip this step.
    r_manual_lighting = g_manual_lighting = b_manual_lighting = 0.5f;
    OGL_assigncolor(0, 1, 1, 1);
    OGL_assigncolor(8, 0.4f, 0.4f, 0.4f);   // dimmed to 0.2 grey first
    GLR_start();
    OGL_setcolorINDEX(0, 1.0f);
    OGL_setcolorINDEX(8, 1.0f);
    OGL_setcolorRGBA(1, 1, 1, 1, 1);
    OGL_setcolorRGBA(0.2f, 0.2f, 0.2f, 0.8f, 1);
    const calls got = GLR_stop();
    if (APP_IS_SIM) {
        // The green expected equals the sum of the three channels, capped at 1: entry 8 gives 0.2
        // + 0.2 + 0.2 = 0.6, entry 0 gives 1.5 and so 1. Alpha is multiplied by 0.5, so 0.8
        // becomes 0.4, and the palette colours drop below the opaque threshold and go out as
        // color4.
        EXPECT_EQ(got, (calls{"color4 0.000 1.000 0.000 0.500", "color4 0.000 0.600 0.000 0.500",
                              "color4 0.000 1.000 0.000 0.500", "color4 0.000 0.600 0.000 0.400"}));
    } else {
        // Panel dimming still applies here, so entry 0 is 0.5 grey, but alpha and hue pass through
        // unchanged.
        EXPECT_EQ(got, (calls{"color3 0.500 0.500 0.500", "color3 0.200 0.200 0.200",
                              "color4 1.000 1.000 1.000 1.000", "color4 0.200 0.200 0.200 0.800"}));
    }
}
