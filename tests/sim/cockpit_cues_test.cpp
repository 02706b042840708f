// The cockpit cues of the user's aircraft through the recording sound layer: the Morse
// ident, callouts, marker lamps and tones, chimes, horn, starters, flap motor, weather
// noise and radio chatter, with and without avionics power.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "io/io_services.h"
#include "screens/atc_requests.h"
#include "shell/HL_TYPES.h"
#include "shell/constants.h"
#include "shell/shared_records.h"
#include "sim/cockpit_cues.h"
#include "sim/sim_services.h"
#include "world/world_lists.h"

namespace {

struct Play {
    int slot;
    float t, vol;
};

class Cues : public ::testing::Test {
protected:
    double t = 100;   // s of totl_time
    void SetUp() override
    {
        cockpit_cues_forget();
        CON_set_defaults();
        io_calls.clear();
        set.avionics = 1;
        set.battery = 1;
        veh[0].num_engines = 1;
        for (float& v : flt[0].ENGN_bat_volt) v = 1;
        nav.mode_thro = nav.mode_hdng = nav.mode_alt_ = nav.mode_hnav = nav.mode_vnav = 9;
        nav.audio_sel = 0;
        flt[0].y_agl_mtr = 10000;
        flt[0].CONT_thro_use[0] = 1;
        flt[0].gear_handle = 1;
        mnw.totl_time = mnw.inet_time = (float)t;
        frame(0.1);   // the first frame's state changes (the dry runway) out of the way
        io_calls.clear();
    }
    // one frame dt seconds on, with the tick flags of the boundaries it crosses
    void frame(double dt)
    {
        const long long ms0 = std::llround(t * 1000);
        t += dt;
        const long long ms = std::llround(t * 1000);
        const auto crossed = [&](long long per) { return ms / per != ms0 / per; };
        mnw.puff10 = crossed(100);
        mnw.puff1 = crossed(1000);
        mnw.puff02 = crossed(5000);
        mnw.totl_time = mnw.inet_time = (float)t;
        update_cockpit_cues();
    }
    // the slots started since the last clear, with when and how loud
    std::vector<Play> plays(int lo = 0, int hi = 221) const
    {
        std::vector<Play> out;
        for (const io_call_struct& c : io_calls)
            if (std::string(c.name) == "SOUND_play_buffer" && c.a >= lo && c.a <= hi) out.push_back({c.a, 0, c.g});
        return out;
    }
    std::vector<int> stops() const
    {
        std::vector<int> out;
        for (const io_call_struct& c : io_calls)
            if (std::string(c.name) == "SOUND_stop_buffer") out.push_back(c.a);
        return out;
    }
    // runs frames of dt for a span, noting each started slot in lo..hi with its time
    std::vector<Play> run(double span, double dt, int lo, int hi)
    {
        std::vector<Play> out;
        for (double s = 0; s < span - 1e-9; s += dt) {
            io_calls.clear();
            frame(dt);
            for (Play p : plays(lo, hi)) out.push_back({p.slot, (float)t, p.vol});
        }
        return out;
    }
    void station(const char* id, int radio = 0)
    {
        veh[0].beaconEQ = 1;
        nav.type[radio] = 3;
        snprintf(nav.nav_id[radio], sizeof nav.nav_id[radio], "%s", id);
    }
};

std::string morse(const std::vector<Play>& p)
{
    std::string s;
    for (const Play& x : p) s += x.slot == 63 ? '.' : x.slot == 64 ? '-' : '?';
    return s;
}

}  // namespace

TEST_F(Cues, KeysTheIdentWithGapsAndAgainAfterFiveSeconds)
{
    station("ABC");
    const std::vector<Play> p = run(10.0, 0.01, 63, 64);
    ASSERT_EQ(morse(p), ".--...-.-..--...-.-.");
    const float t0 = p[0].t;
    // A (.-) then a gap: B's dash starts 0.2 + 0.35 + 0.35 s after A's dot
    EXPECT_NEAR(p[1].t - t0, 0.2f, 0.011f);
    EXPECT_NEAR(p[2].t - t0, 0.9f, 0.011f);
    EXPECT_NEAR(p[10].t - t0, 5.0f, 0.031f);   // the second keying, the cycle after its end
}

TEST_F(Cues, KeysIAHAndOnlyGapsForDigits)
{
    station("IAH");
    std::vector<Play> p = run(4.0, 0.01, 63, 64);
    ASSERT_EQ(morse(p), ".." ".-" "....");
    EXPECT_NEAR(p[7].t - p[0].t, 2.25f, 0.011f);   // the fourth dot of H
    int types[MORSE_ELEMENTS + 1] = {}, n = 0;
    float times[MORSE_ELEMENTS + 1] = {};
    n = MORSE_key_ident("A1", types, times);
    EXPECT_EQ(n, 6);   // .- and four gaps
    EXPECT_NEAR(times[6], 0.2f + 0.35f + 0.35f * 4, 1e-5);
    n = MORSE_key_ident("YYYYYY", types, times);
    EXPECT_EQ(n, 20);   // four characters at most
}

TEST_F(Cues, KeysNothingForACommSelectionOrTheGps)
{
    for (int sel : {10, 11, 4}) {
        SCOPED_TRACE(sel);
        station("ABC", sel == 4 ? 4 : 0);
        nav.audio_sel = sel;
        EXPECT_TRUE(run(2.0, 0.05, 63, 64).empty());
    }
}

TEST_F(Cues, AvionicsOffSilencesTheRadiosButNotTheHornChimeOrFlaps)
{
    set.avionics = 0;
    station("ABC");
    nav.ovr_IM = 1;
    nav.marker_vol = 1;
    nav.marker_audio_working = 1;
    mnw.radio_chatter_on = 1;
    veh[0].warn1_EQ = 1;
    set.warn_bb = 1;
    set.BB_pullup = 1;
    flt[0].y_agl_mtr = 0;
    nav.mode_hdng = 2;
    frame(0.05);
    nav.mode_hdng = 9;
    veh[0].has_stallwarn = 1;
    flt[0].stall_warning = 1;
    flt[0].flap_rat = 0.5f;
    const std::vector<Play> p = run(30, 0.05, 0, 220);
    std::vector<int> slots;
    for (const Play& x : p) slots.push_back(x.slot);
    for (int s : slots) EXPECT_TRUE(s == 34 || s == 51 || s == 35) << s;
    EXPECT_NE(std::find(slots.begin(), slots.end(), 34), slots.end());
    EXPECT_NE(std::find(slots.begin(), slots.end(), 51), slots.end());
    EXPECT_NE(std::find(slots.begin(), slots.end(), 35), slots.end());
}

TEST_F(Cues, CallsOutEachHeightOncePerDescent)
{
    veh[0].warn1_EQ = 1;
    set.warn_bb = 1;
    // 20 ft/s at 0.05 s frames, from 1200 ft; on_ground_from: all wheels down below it
    const auto descend = [&](double on_ground_from) {
        std::vector<Play> p;
        for (double h = 1200; h > -40; h -= 1) {
            flt[0].y_agl_mtr = (float)std::max(h, 0.0) * con.fttomtrs;
            flt[0].onground_all = h < on_ground_from;
            io_calls.clear();
            frame(0.05);
            for (Play x : plays(52, 62)) p.push_back({x.slot, (float)h, 0});
        }
        return p;
    };
    const float feet[] = {1000, 500, 400, 300, 200, 100, 50, 40, 30, 20, 10};
    std::vector<Play> p = descend(-1000);
    ASSERT_EQ(p.size(), 11u);
    for (int k = 0; k < 11; k++) {
        EXPECT_EQ(p[k].slot, 52 + k);
        EXPECT_LT(p[k].t, feet[k]);
        EXPECT_GE(p[k].t, feet[k] - 20);   // within a second of crossing
    }
    // a second descent calls them again; touching down at 45 ft suppresses the rest
    p = descend(45);
    ASSERT_GE(p.size(), 6u);   // 50 ft too when its check fell above 45
    ASSERT_LE(p.size(), 7u);
    for (const Play& x : p) EXPECT_GE(x.t, 45);
    // a pull-up warning outranks the sink rate, once a second while set
    set.BB_pullup = set.BB_sinkrate = 1;
    p = run(3, 0.05, 45, 47);
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(p[0].slot, 46);
}

TEST_F(Cues, BlinksAndSoundsTheMarkers)
{
    nav.marker_vol = 1;
    nav.marker_audio_working = 1;
    struct {
        int om, mm, im;
        std::vector<int> tones;   // in one 0.9 s cycle
        int lit_frames;           // of nine
    } cases[] = {{1, 0, 0, {65}, 5}, {0, 1, 0, {66, 67}, 7}, {0, 0, 1, {68, 68, 68}, 6}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.tones.size());
        nav.ovr_OM = k.om;
        nav.ovr_MM = k.mm;
        nav.ovr_IM = k.im;
        // align to a cycle start, then one cycle in tenths
        while (std::lround(t * 10) % 9 != 8) frame(0.1);
        std::vector<int> tones;
        int lit = 0;
        for (int s = 0; s < 9; s++) {
            io_calls.clear();
            frame(0.1);
            for (Play x : plays(65, 68)) tones.push_back(x.slot);
            lit += nav.OM_lit + nav.MM_lit + nav.IM_lit;
        }
        EXPECT_EQ(tones, k.tones);
        EXPECT_EQ(lit, k.lit_frames);
    }
    // a tone silenced from the panel stays silent over the marker, back at the next one
    nav.marker_audio_working = 0;
    EXPECT_TRUE(run(1.8, 0.1, 65, 68).empty());
    nav.ovr_IM = 0;
    frame(0.1);
    EXPECT_EQ(nav.marker_audio_working, 1);
}

TEST_F(Cues, ChimesAtEveryAutopilotDisconnect)
{
    veh[0].warn2_EQ = 1;
    set.warn_bb = 1;
    nav.mode_alt_ = 3;
    frame(0.05);
    EXPECT_TRUE(plays(51, 51).empty());
    nav.mode_alt_ = 9;
    frame(0.05);
    frame(0.05);
    EXPECT_EQ(plays(51, 51).size(), 1u);
    nav.mode_vnav = 1;
    frame(0.05);
    nav.mode_vnav = 9;
    frame(0.05);
    EXPECT_EQ(plays(51, 51).size(), 2u);
}

TEST_F(Cues, SoundsTheGearHornWithTheThrottleClosed)
{
    veh[0].warn_gear_EQ = 1;
    veh[0].gear_retract = 1;
    flt[0].gear_handle = 0;
    flt[0].CONT_thro_use[0] = 0.005f;
    frame(0.05);
    frame(0.05);
    EXPECT_EQ(plays(34, 34).size(), 1u);
    flt[0].CONT_thro_use[0] = 0.02f;
    frame(0.05);
    EXPECT_EQ(stops(), std::vector<int>{34});
}

TEST_F(Cues, StartersAndTheFlapMotor)
{
    struct {
        int type;
        size_t lo, hi;   // plays over a 2 s start
    } cases[] = {{2, 1, 1}, {4, 1, 1}, {0, 19, 20}, {3, 0, 0}};   // a piston start: every tenth of its 2 s
    for (const auto& k : cases) {
        SCOPED_TRACE(k.type);
        veh[0].engn_type[0] = k.type;
        set.start_time[0] = (float)t + 2.0f;
        const size_t n = run(3, 0.01, 16, 16).size();
        EXPECT_GE(n, k.lo);
        EXPECT_LE(n, k.hi);
    }
    // no bus power: no starter
    veh[0].engn_type[0] = 0;
    set.battery = 0;
    set.start_time[0] = (float)t + 2.0f;
    EXPECT_TRUE(run(1, 0.01, 16, 16).empty());
    io_calls.clear();
    flt[0].slat_rat = 0.2f;
    frame(0.05);
    flt[0].slat_rat = 0.3f;
    frame(0.05);
    frame(0.05);
    EXPECT_EQ(plays(35, 35).size(), 1u);
    EXPECT_EQ(stops(), std::vector<int>{35});
}

TEST_F(Cues, WarnsOfLowRotorSpeedEveryFiveSeconds)
{
    veh[0].warn_lorot_EQ = 1;
    veh[0].RSC_mingreen_PROP = 30;
    flt[0].POINT_tac_rad[0] = 25;
    EXPECT_EQ(run(20, 0.1, 51, 51).size(), 4u);
    EXPECT_EQ(flt[0].lo_rotor_warning, 1);
    flt[0].POINT_tac_rad[0] = 35;
    EXPECT_TRUE(run(10, 0.1, 51, 51).empty());
    EXPECT_EQ(flt[0].lo_rotor_warning, 0);
}

TEST_F(Cues, WeatherAndRunwayNoiseFollowTheState)
{
    // the fixture's first frame started the dry-runway roll
    atm.rain_rat_amb = 0.5f;
    atm.rway_fric_code = 1;
    frame(0.1);
    std::vector<Play> p = plays();
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].slot, 27);
    EXPECT_EQ(p[1].slot, 33);
    EXPECT_EQ(p[0].vol, 0.0f);
    EXPECT_EQ(stops(), std::vector<int>{32});
    io_calls.clear();
    atm.rain_rat_amb = 0;
    frame(0.1);
    EXPECT_EQ(stops(), std::vector<int>{27});
}

TEST_F(Cues, ChattersByTheBusyness)
{
    mnw.radio_chatter_on = 1;
    nav.audio_sel = 10;
    struct {
        float busy, lo, hi;
    } cases[] = {{0, 30, 120}, {1, 1, 4}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.busy);
        msc.radio_busy_fac = k.busy;
        const std::vector<Play> p = run(k.busy ? 200 : 3000, 0.1, 70, 119);
        ASSERT_GT(p.size(), 10u);
        for (size_t i = 1; i < p.size(); i++) {
            EXPECT_GE(p[i].t - p[i - 1].t, k.lo - 0.11f);
            EXPECT_LE(p[i].t - p[i - 1].t, k.hi + 0.11f);
        }
    }
    // a filed plan keeps the sky quiet
    fpl.onfile = 1;
    EXPECT_TRUE(run(60, 0.1, 70, 119).empty());
}

// The cycle once answered vectoring with an empty request, so no approach was ever
// vectored past its first answer: it passes the stored request, once a second.
TEST_F(Cues, VectorsTheStoredApproachOnceASecond)
{
    vec_nav.clear();
    vec_nav_struct n{};
    n.type = 4;
    n.nav_name = "FIX ILS";
    vec_nav.push_back(n);
    flt[0].psi = 180.0f;   // flying away from its course: vectored, not handed off
    atv = atv_struct{};
    atc.vectors_in_progress = 1;
    snprintf(atc.command_string, sizeof atc.command_string, "request ILSFIX ILS");
    frame(0.4);
    EXPECT_EQ(atv.time_next_vec, 0.0f) << "not before the second is up";
    frame(0.6);
    EXPECT_EQ(atc.vectors_in_progress, 1) << mnw.verbal_string;
    EXPECT_GE(atv.time_next_vec, mnw.totl_time + 20.0f);
    atc.vectors_in_progress = 0;
    flt[0].psi = 0;
    vec_nav.clear();
}
