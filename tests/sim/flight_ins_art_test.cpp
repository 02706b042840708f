// The flight instruments' art against their laws, as the simulator draws it: the
// default aircraft's altimeter and vertical-speed needles, rendered alone on a cleared
// screen, point where the dial's law puts the value, within 1.5 degrees.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>
#include <vector>

#include "graphics2d/draw2d.h"
#include "panel/gauges/dial_laws.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "shell/gl_state.h"
#include "sim/sim_startup.h"
#include "tests/sim/sim_fixture.h"

namespace {

struct shot {
    int w, h;
    std::vector<unsigned char> px;
    float at(float x, float y) const
    {
        const int i = (int)lroundf(x), j = (int)lroundf(y);
        if (i < 0 || j < 0 || i >= w || j >= h) return 0;
        const unsigned char* p = &px[((size_t)j * w + i) * 3];
        return (p[0] + p[1] + p[2]) / 3.0f;
    }
};

// The panel's one slot of `type` drawn alone over black.
shot draw_alone(int type, int& slot)
{
    veh_struct& v = veh[0];
    static int types[VEH_PANEL_SLOTS];
    static bool kept = false;
    if (!kept) {
        for (int i = 0; i < VEH_PANEL_SLOTS; i++) types[i] = v.ins_type[i];
        kept = true;
    }
    slot = -1;
    for (int i = 0; i < VEH_PANEL_SLOTS; i++) {
        v.ins_type[i] = types[i] == type ? type : -1;
        if (types[i] == type && slot < 0) slot = i;
    }
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    OGL_viewport(2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
    APPLICATION_update_panel();
    glFinish();
    shot s{mnw.x_res_now, mnw.y_res_now, {}};
    s.px.resize((size_t)s.w * s.h * 3);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, s.w, s.h, GL_RGB, GL_UNSIGNED_BYTE, s.px.data());
    return s;
}

// The brightness-weighted direction, degrees clockwise from up, of what lies on the
// circle of radius r about the slot's centre within 12 degrees of `near`.
float needle_deg(const shot& s, int slot, float r, float near)
{
    const float S = mnw.xy_scale;
    const float cx = (mnw.x_off + veh[0].ins_x[slot]) * S, cy = (veh[0].ins_y[slot] - mnw.look_up) * S;
    double sx = 0, sy = 0;
    for (float d = -12; d <= 12; d += 0.1f) {
        const float a = (near + d) * 0.0174533f;
        float b = s.at(cx + r * S * sinf(a), cy + r * S * cosf(a));
        b = b > 60 ? b : 0;
        sx += b * sin(a);
        sy += b * cos(a);
    }
    return (float)(atan2(sx, sy) / 0.0174533);
}

float wrap180(float a) { return a - 360.0f * roundf(a / 360.0f); }

}  // namespace

TEST(FlightInstrumentArt, NeedlesPointWhereTheirLawsPutTheValue)
{
    SimFolder folder;
    init_sim();
    ren.view_type_act = 1500;
    ren.elum_renders = 1;
    mnw.paused = 1;
    APPLICATION_update();
    flt_struct& f = flt[0];

    for (const float feet : {0.0f, 3450.0f, 12345.0f}) {
        f.h_ind_ft = feet;
        int slot;
        const shot s = draw_alone(94, slot);
        ASSERT_GE(slot, 0);
        // the 100-ft needle (50 px) sampled inside its tip; the 10,000-ft needle (54 px) past it
        const float want0 = alt_needle_deg(feet, 1000), want2 = alt_needle_deg(feet, 100000);
        EXPECT_NEAR(wrap180(needle_deg(s, slot, 44, want0) - want0), 0, 1.5f) << feet << " ft, 100-ft needle";
        EXPECT_NEAR(wrap180(needle_deg(s, slot, 52.5f, want2) - want2), 0, 1.5f) << feet << " ft, 10,000-ft needle";
    }
    const vvi_scale* sc = vvi_scale_of(122);
    ASSERT_NE(sc, nullptr);
    for (const float fpm : {0.0f, 500.0f, -500.0f, 2000.0f, -2000.0f}) {
        f.vvi_ind_fpm = fpm;
        nav.vvi_hold_fpm = 0;
        int slot;
        const shot s = draw_alone(122, slot);
        ASSERT_GE(slot, 0);
        const float want = vvi_law_deg(*sc, fpm) + VVI_ZERO_DEG;
        EXPECT_NEAR(wrap180(needle_deg(s, slot, 40, want) - want), 0, 1.5f) << fpm << " ft/min";
    }
    mnw.paused = 0;
}
