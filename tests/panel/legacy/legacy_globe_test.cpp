// The legacy planet globe drawn under Xvfb on a fixture slot: the GL state it leaves, when
// it draws its picture anew, and its pixels turning with the aircraft's position.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "graphics2d/draw2d.h"
#include "panel/gauges/panel_pass.h"
#include "panel/legacy/legacy.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "shell/gl_state.h"
#include "tests/graphics2d/gl_record.h"
#include "tests/panel/gauges/panel_fixture.h"
#include "tests/panel/legacy/legacy_slot.h"
#include "world/planet_nav.h"

namespace {

// Slot 9 is placed here in SetUp, and disc() reads its pixels around the same point, so the two
// must stay together.
constexpr float X0 = 300.0f, Y0 = 200.0f;

// The planet's two halves as bands of colour by longitude, so a turn shows in the pixels.
void fixture_planet()
{
    for (int half = 0; half < 2; half++) {
        // A row is 64 * 3 = 192 bytes, a multiple of 4, so the upload needs no change to GL's
        // default row alignment.
        std::vector<unsigned char> px(64 * 32 * 3);
        for (int t = 0; t < 32; t++)
            for (int s = 0; s < 64; s++) {
                unsigned char* p = &px[(t * 64 + s) * 3];
                // Red climbs by 4 a texel from a base of 0 or 128 and wraps at 256: in the second
                // half s = 10 gives 168 and s = 32 gives 0. Blue flips every 8 texels, so even a
                // small turn moves an edge.
                p[0] = (unsigned char)(s * 4 + half * 128);
                p[1] = (unsigned char)(t * 8);
                p[2] = (unsigned char)((s / 8) % 2 ? 255 : 0);
            }
        glBindTexture(GL_TEXTURE_2D, 386 + half);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 64, 32, 0, GL_RGB, GL_UNSIGNED_BYTE, px.data());
        // Just level 0 is uploaded. With GL's default mipmapped minifying filter the texture would
        // be incomplete and the bands would not show.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    // The binds above went straight to GL, past the cache in o_tex. Forgetting the cached name
    // keeps a later OGL_bind from being skipped on a stale match.
    o_tex[0] = -1;
    PLANET_build_globe();
}

// A snapshot of the GL state the globe could disturb. The enables are kept in the order read_all
// asks for them, so two snapshots compare entry by entry.
struct state_read {
    std::vector<int> enables;
    GLboolean mask;
    GLint bound, viewport[4];
    GLfloat colour[4], proj[16], model[16];
    GLint mode;
};
state_read read_all()
{
    state_read r{};
    for (GLenum e : {GL_FOG, GL_TEXTURE_2D, GL_LIGHTING, GL_LIGHT0, GL_BLEND, GL_ALPHA_TEST, GL_DEPTH_TEST})
        r.enables.push_back(glIsEnabled(e));
    glGetBooleanv(GL_DEPTH_WRITEMASK, &r.mask);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &r.bound);
    glGetIntegerv(GL_VIEWPORT, r.viewport);
    glGetFloatv(GL_CURRENT_COLOR, r.colour);
    glGetFloatv(GL_PROJECTION_MATRIX, r.proj);
    glGetFloatv(GL_MODELVIEW_MATRIX, r.model);
    glGetIntegerv(GL_MATRIX_MODE, &r.mode);
    return r;
}
// Names and switches must match exactly, while colours and matrices may differ by float rounding.
// The reason is printed with each mismatch to tell which start failed.
void expect_same(const state_read& a, const state_read& b, const char* why)
{
    EXPECT_EQ(a.enables, b.enables) << why;
    EXPECT_EQ(a.mask, b.mask) << why;
    EXPECT_EQ(a.bound, b.bound) << why;
    EXPECT_EQ(a.mode, b.mode) << why;
    for (int k = 0; k < 4; k++) {
        EXPECT_EQ(a.viewport[k], b.viewport[k]) << why;
        EXPECT_FLOAT_EQ(a.colour[k], b.colour[k]) << why;
    }
    for (int k = 0; k < 16; k++) {
        EXPECT_FLOAT_EQ(a.proj[k], b.proj[k]) << why;
        EXPECT_FLOAT_EQ(a.model[k], b.model[k]) << why;
    }
}

class Globe : public Panel {
protected:
    void SetUp() override
    {
        Panel::SetUp();
        LEGACY_slot_at(9, 477, X0, Y0);
        fixture_planet();
        // The kept picture outlives a test. Without this the first draw could show an earlier
        // test's globe and the redraw counts would depend on the test order.
        OLD_globe_forget();
        flt[0].dob_lat = 34.1;
        flt[0].dob_lon = -117.2;
        flt[0].psi = 60.0f;
        OGL_viewport(2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
    }
    void TearDown() override
    {
        mnw.win_x = mnw.win_y = 0.0f;
        Panel::TearDown();
    }
    static std::vector<std::string> drawn()
    {
        // The switch to the drawing pass comes before the recorder starts, so the returned calls
        // are those of the globe alone.
        PAN_drawing_mode();
        GLR_start();
        OLD_update_planet();
        return GLR_stop();
    }
    static int redraws(const std::vector<std::string>& calls)
    {
        // Drawing the picture anew calls the planet map's display list, while showing the kept
        // picture does not, so counting that call tells the two apart.
        return PAN_count(calls, "call_list " + std::to_string(ren.DL_planet_map));
    }
    // the globe's disc inside its rim as the back buffer holds it
    static std::vector<unsigned char> disc()
    {
        std::vector<unsigned char> px(120 * 120 * 4);
        glReadBuffer(GL_BACK);
        // The box starts 60 units left of and below the slot's centre, moved and scaled into
        // window pixels. With no offset and a scale of 1 it runs from (240, 140) to (360, 260).
        glReadPixels((int)((mnw.x_off + X0 - 60) * mnw.xy_scale), (int)((Y0 - 60) * mnw.xy_scale), 120, 120,
                     GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        // Pixels further than 50 from the box's centre are zeroed, so the rim and the background
        // cannot sway a comparison. On the middle row x = 10 is kept (40 left of it is not the
        // test: 50 squared is not over 2500) and x = 9 is cleared.
        for (int y = 0; y < 120; y++)
            for (int x = 0; x < 120; x++)
                if ((x - 60) * (x - 60) + (y - 60) * (y - 60) > 50 * 50)
                    for (int c = 0; c < 4; c++) px[(y * 120 + x) * 4 + c] = 0;
        return px;
    }
};

TEST_F(Globe, the_acting_pass_draws_nothing)
{
    pan_acting = 1;
    GLR_start();
    OLD_update_planet();
    // The log must be wholly empty: even a bind or a state change in this pass would fail.
    EXPECT_TRUE(GLR_stop().empty());
}

TEST_F(Globe, the_gl_state_after_it_is_the_state_before_it)
{
    struct start {
        const char* why;
        // Apart from bound, these go to OGL_setstate in this order.
        int fog, tex, lit, al, deR, deW, bound;
    };
    const start starts[] = {
        {"the panel's usual state", 1, 1, 3, 5, 9, 11, 470},
        {"everything off", 1, 0, 3, 4, 9, 11, 0},
        {"everything on", 0, 1, 2, 7, 8, 10, 472},
    };
    for (const start& s : starts) {
        // The second round forgets the picture and so forces a redraw. The first shows a kept one,
        // except at the very first start, where SetUp has left none; its count is therefore not
        // checked.
        for (int redraw = 0; redraw < 2; redraw++) {
            if (redraw) OLD_globe_forget();
            OGL_setstate(s.fog, s.tex, s.lit, s.al, s.deR, s.deW);
            o_tex[0] = -1;
            OGL_bind(s.bound, 0);
            glColor4f(0.25f, 0.5f, 0.75f, 0.5f);
            // Read before drawn(), so the switch to the drawing pass lies inside the compared span
            // too.
            const state_read before = read_all();
            const auto calls = drawn();
            expect_same(before, read_all(), s.why);
            EXPECT_EQ(o_tex[0], s.bound) << s.why << ": the bind cache still tells the truth";
            if (redraw) {
                EXPECT_EQ(redraws(calls), 1) << s.why;
            }
        }
    }
}

TEST_F(Globe, it_draws_anew_only_after_a_move_it_shows)
{
    // Without a valid list number the counts below would mean nothing, so the test stops here.
    ASSERT_GT(ren.DL_planet_map, 0);
    EXPECT_EQ(redraws(drawn()), 1) << "a start that never opened the globe screen";
    EXPECT_EQ(redraws(drawn()), 0) << "a frame without a move";
    // Each step builds on the picture left by the one before, so the order of the steps matters.
    flt[0].dob_lat += 0.01;
    EXPECT_EQ(redraws(drawn()), 0) << "a move too small to show";
    flt[0].dob_lon += 0.1;
    EXPECT_EQ(redraws(drawn()), 1) << "a 0.1 degree move";
    ins_size = 1.5f;
    EXPECT_EQ(redraws(drawn()), 1) << "the slot's size changed";
    // kept, the picture still shows in every drawing pass
    const auto kept = drawn();
    EXPECT_EQ(redraws(kept), 0);
    EXPECT_EQ(PAN_count(kept, "bind 2147352577"), 1) << "the kept picture shown";
}

TEST_F(Globe, a_lost_position_keeps_the_last_picture)
{
    // Gives the globe a picture to keep. The NaN below then has to leave both that picture and the
    // GL state alone.
    drawn();
    flt[0].dob_lat = std::numeric_limits<double>::quiet_NaN();
    const state_read before = read_all();
    const auto calls = drawn();
    EXPECT_EQ(redraws(calls), 0);
    expect_same(before, read_all(), "a NaN position");
    OLD_globe_forget();
    EXPECT_EQ(redraws(drawn()), 0) << "nothing to keep and nowhere to turn to";
}

// The globe as the pilot sees it: drawn in two flight states, then kept.
TEST_F(Globe, its_pixels_turn_with_the_aircraft)
{
    // Clearing before each draw means the pixels read come from that draw and not from an earlier
    // one.
    clear_black();
    drawn();
    const auto at_home = disc();
    clear_black();
    drawn();
    EXPECT_EQ(disc(), at_home) << "the kept picture shows the globe as drawn";

    flt[0].dob_lon += 40.0;
    clear_black();
    drawn();
    const auto moved = disc();
    EXPECT_NE(moved, at_home) << "the globe turned with the aircraft";

    // The kept picture is now 40 degrees off, so matching the first pixels takes a true redraw at
    // the old position.
    flt[0].dob_lon -= 40.0;
    clear_black();
    drawn();
    EXPECT_EQ(disc(), at_home) << "back where it started";
}

// Whole frames through the panel pass: the acting pass, then three dome renders.
TEST_F(Globe, whole_frames_draw_it_once_per_move_and_turn_its_pixels)
{
    veh_struct& v = veh[0];
    v.old_cus_layers = 1;
    // The panel pass reads its slots from the vehicle, so the others are emptied and slot 4 alone
    // holds the globe.
    for (int i = 0; i < VEH_PANEL_SLOTS; i++) v.ins_type[i] = -1;
    v.ins_type[4] = 477, v.ins_x[4] = X0, v.ins_y[4] = Y0, v.ins_size[4] = 1.0f;
    pan_acting = 1;
    struct frame_seen {
        std::vector<std::string> acting;
        int redraws = 0;
        std::vector<unsigned char> last;
    };
    // Plays one frame and returns the acting pass's calls, the redraws summed over three renders
    // and the pixels of the last render.
    auto frame = [&] {
        frame_seen f;
        GLR_start();
        PANEL_update_per_frame();
        f.acting = GLR_stop();
        for (int r = 0; r < 3; r++) {
            clear_black();
            // Each render starts with a black buffer, no remembered binds and the origin at zero,
            // so nothing carries over from the render before except the globe's own kept picture.
            OGL_forget_binds();
            mnw.win_x = mnw.win_y = 0.0f;
            GLR_start();
            APPLICATION_update_panel();
            f.redraws += redraws(GLR_stop());
        }
        mnw.win_x = mnw.win_y = 0.0f;
        f.last = disc();
        return f;
    };
    const frame_seen first = frame();
    EXPECT_EQ(PAN_count(first.acting, "call_list"), 0) << "nothing drawn in the acting pass";
    EXPECT_EQ(PAN_count(first.acting, "v2"), 0);
    EXPECT_EQ(first.redraws, 1) << "drawn once, then kept for the other renders";
    const frame_seen still = frame();
    EXPECT_EQ(still.redraws, 0);
    EXPECT_EQ(still.last, first.last);
    flt[0].dob_lat += 30.0;
    const frame_seen moved = frame();
    EXPECT_EQ(moved.redraws, 1);
    EXPECT_NE(moved.last, first.last) << "the globe turned with the aircraft";
}

}  // namespace
