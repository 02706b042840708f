// The radios end to end over the navaids we ship: the audio panel's buttons choose what
// is heard, the reception names the station, the cockpit cues key its identifier into
// the sound layer's recording, and down KSBD's ILS 06 the marker lamps light in turn.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "io/io_services.h"
#include "panel/gauges/panel_pass.h"
#include "shell/HL_TYPES.h"
#include "shell/math_helpers.h"
#include "sim/cockpit_cues.h"
#include "sim/radios.h"
#include "sim/sim_services.h"
#include "sim/sim_startup.h"
#include "tests/graphics2d/unseen.h"
#include "tests/render/unseen_world.h"
#include "tests/sim/sim_fixture.h"
#include "world/world_lists.h"

namespace {

const float deg = 180.0f / 3.14159265f;

const vec_nav_struct* find_nav(int type, const char* id)
{
    for (const vec_nav_struct& n : vec_nav)
        if (n.type == type && strcmp(n.nav_id, id) == 0) return &n;
    return nullptr;
}

struct tone_rec {
    int slot;
    float t;
};

class RadioIdent : public ::testing::Test {
protected:
    SimFolder folder;
    const UnseenWorld unseen_world;   // no case looks at the world's pixels
    const vec_nav_struct* loc = nullptr;
    const vec_nav_struct* gs = nullptr;
    void SetUp() override
    {
        UNSEEN_start(init_sim);
        cockpit_cues_forget();   // an ident of the case before is not in progress here
        loc = find_nav(4, "ISBD");
        gs = find_nav(6, "ISBD");
        ASSERT_TRUE(loc && gs);
        set.battery = set.avionics = 1;
        flt[0].ENGN_bat_volt[0] = 1.0f;
        memset(flt[0].fail_stat, 0, sizeof flt[0].fail_stat);
        flt[0].onground_any = flt[0].onground_all = 0;
        flt[0].cos_phi = flt[0].cos_the = 1.0f;
        veh[0].beaconEQ = 1;
        nav.marker_vol = 1;
        nav.marker_audio_working = 1;
        mnw.radio_chatter_on = 0;
        for (int i = 0; i < VEH_PANEL_SLOTS; i++) veh[0].ins_type[i] = -1;
        veh[0].ins_type[0] = 212;   // the strip audio panel
        veh[0].ins_x[0] = 400.0f;
        veh[0].ins_y[0] = 300.0f;
        veh[0].ins_size[0] = 1.0f;
        ren.view_type_act = 1500;
        ren.wpn_to_track = -1;
        mnw.top_win = 0;
        mnw.menu_up = -1;
        mnw.look_up = 0.0f;
        mnw.win_x = mnw.win_y = 0.0f;
        mnw.prd_FM = 0.05f;
        at(5.0);
    }
    // d nm out on the localizer's final course, on the 3-degree path
    void at(double d)
    {
        flt_struct& f = flt[0];
        const double c = cos(loc->lat / deg);
        f.dob_lat = loc->lat - d * cos(70.0 / deg) / 60.0;
        f.dob_lon = loc->lon - d * sin(70.0 / deg) / 60.0 / c;
        double gx, gy, gz;
        xdob_xyz_with_latlonel(&f.dob_x, &f.dob_y, &f.dob_z, f.dob_lat, f.dob_lon, 0.0);
        xdob_xyz_with_latlonel(&gx, &gy, &gz, gs->lat, gs->lon, gs->h);
        f.dob_ele = gs->h + std::hypot(gx - f.dob_x, gz - f.dob_z) * tan(3.0 / deg);
        xdob_xyz_with_latlonel(&f.dob_x, &f.dob_y, &f.dob_z, f.dob_lat, f.dob_lon, f.dob_ele);
        f.psi = 70.0f + z_north_os((float)f.dob_lat, (float)f.dob_lon);
    }
    // one frame: the reception, the cues, the panel's acting pass
    static void frame(float dt = 0.05f)
    {
        mnw.totl_time += dt;
        mnw.inet_time += dt;
        radio_markers();
        radio_receive();
        radio_bearings();
        radio_dme();
        update_cockpit_cues();
        PANEL_update_per_frame();
    }
    // a click on the audio panel at slot offset x (the button row y = 2)
    static void press(float x)
    {
        mnw.mx = 400.0f + x;
        mnw.my = 302.0f;
        mnw.mouse_clicked = mnw.now_dragging = 1;
        frame();
        mnw.mouse_clicked = mnw.now_dragging = 0;
        mnw.mx = mnw.my = -10000.0f;
    }
    // the tones started in a span of frames, with when
    static std::vector<tone_rec> listen(float span, int lo, int hi)
    {
        std::vector<tone_rec> out;
        const float t0 = mnw.totl_time;
        while (mnw.totl_time - t0 < span) {
            io_calls.clear();
            frame();
            for (const io_call_struct& c : io_calls)
                if (std::string(c.name) == "SOUND_play_buffer" && c.a >= lo && c.a <= hi) out.push_back({c.a, mnw.totl_time});
        }
        return out;
    }
    static std::string morse(const std::vector<tone_rec>& v, float from, float to)
    {
        std::string s;
        for (const tone_rec& r : v)
            if (r.t >= from && r.t < to) s += r.slot == 63 ? '.' : '-';
        return s;
    }
};

}  // namespace

TEST_F(RadioIdent, NavOneOnTheLocalizerKeysIsbdEveryFiveSeconds)
{
    nav.Nfreq[0] = 10935;
    for (int k = 0; k < 3; k++) frame();
    press(-34);   // NAV 1
    ASSERT_EQ(nav.audio_sel, 0);
    const auto tones = listen(12.0f, 63, 64);
    ASSERT_FALSE(tones.empty());
    const float first = tones[0].t;
    EXPECT_EQ(morse(tones, first, first + 4.9f), ".....-...-..") << "I S B D";
    float again = 0;
    for (const tone_rec& r : tones)
        if (r.t > first + 4.5f) {
            again = r.t;
            break;
        }
    EXPECT_NEAR(again - first, 5.0f, 0.11f) << "the identifier starts again 5 s after its first element";
    EXPECT_EQ(morse(tones, again, again + 4.9f), ".....-...-..");
}

TEST_F(RadioIdent, AdfOneOnSbKeysItsIdentAndComOneKeysNothing)
{
    nav.Nfreq[2] = 397;
    nav.Nfreq[0] = 10935;
    for (int k = 0; k < 3; k++) frame();
    press(-56);
    press(-78);   // COM 1, with NAV 1 and ADF 1 both receiving
    ASSERT_EQ(nav.audio_sel, 10);
    EXPECT_TRUE(listen(6.0f, 63, 64).empty());

    press(10);   // ADF 1
    ASSERT_EQ(nav.audio_sel, 2);
    EXPECT_STREQ(nav.nav_id[2], "SB");
    const auto tones = listen(4.5f, 63, 64);
    EXPECT_EQ(morse(tones, 0, 1e9f), "...-...") << "S B";
}

TEST_F(RadioIdent, DownTheIlsTheMarkerLampsLightInTurnInTheirPatterns)
{
    nav.Nfreq[0] = 10935;
    nav.marker_vol = 0;   // tones off: the lamps light all the same
    struct seen { int frames = 0, lit = 0; };
    seen over[3];
    int order[3] = {-1, -1, -1}, n = 0, tones = 0;
    for (double d = 8.0; d > 1.8; d -= 0.005) {
        at(d);
        io_calls.clear();
        frame(0.02f);
        for (const io_call_struct& c : io_calls)
            if (std::string(c.name) == "SOUND_play_buffer" && c.a >= 65 && c.a <= 68) tones++;
        const int ovr[3] = {nav.ovr_OM, nav.ovr_MM, nav.ovr_IM};
        const int lit[3] = {nav.OM_lit, nav.MM_lit, nav.IM_lit};
        for (int m = 0; m < 3; m++) {
            EXPECT_TRUE(ovr[m] || !lit[m]) << "lamp " << m << " lit away from its beacon at " << d;
            if (!ovr[m]) continue;
            over[m].frames++;
            over[m].lit += lit[m] != 0;
            if (lit[m] && n < 3 && (n == 0 || order[n - 1] != m)) order[n++] = m;
        }
    }
    EXPECT_EQ(order[0], 0);
    EXPECT_EQ(order[1], 1);
    EXPECT_EQ(order[2], 2);
    const float share[3] = {5.0f / 9.0f, 7.0f / 9.0f, 6.0f / 9.0f};   // of each 0.9 s pattern
    for (int m = 0; m < 3; m++) {
        ASSERT_GT(over[m].frames, 20) << m;
        EXPECT_NEAR((float)over[m].lit / (float)over[m].frames, share[m], 0.12f) << "lamp " << m;
    }
    EXPECT_EQ(tones, 0) << "marker_vol 0: no tone";
}
