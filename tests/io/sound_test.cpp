// The sound slots over OpenAL Soft's null device: the channels that keep one-shots apart,
// the cockpit-only slots of an outside view, the volume and frequency mapping down to the
// source's gain and pitch, the headset, the looping set of an aircraft, and a caller's
// slot out of range.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "io/sound.h"
#include "io/sound_shape.h"
#include "shell/HL_TYPES.h"
#include "shell/platform/audio.h"
#include "shell/shared_records.h"
#include "tests/io/sound_fixture.h"

namespace {

struct Slots : testing::Test {
    SoundFolder f;
};

// Slots 45 and 46 share channel 39. A start books it until REAL_time plus the sound's length, here
// 100 + 0.6 = 100.6. At 100.3 both requests come too early; at 100.61 slot 46 gets through.
TEST_F(Slots, AOneShotHoldsItsSharedChannelForItsLength)
{
    f.load(45, "alert", "sink.wav", 0.6);
    f.load(46, "alert", "pull.wav", 0.6);
    SOUND_play_buffer(45, 1, 1);
    EXPECT_EQ(snd.starts[45], 1);
    EXPECT_FLOAT_EQ(snd.chan_expiration[39], 100.6f);
    mnw.REAL_time = 100.3f;
    SOUND_play_buffer(45, 1, 1);
    SOUND_play_buffer(46, 1, 1);
    EXPECT_EQ(snd.starts[45], 1) << "the second request is dropped";
    EXPECT_EQ(snd.starts[46], 0) << "so is one for the channel's other slot";
    EXPECT_EQ(PLAT_audio_sounding(46), 0);
    mnw.REAL_time = 100.61f;
    SOUND_play_buffer(46, 1, 1);
    EXPECT_EQ(snd.starts[46], 1);
}

// The fault: the length taken as data bytes over the sample rate held a 16-bit element
// twice as long as it sounds, and the ident's next element was dropped.
TEST_F(Slots, ASixteenBitElementFreesItsChannelAfterItsRealLength)
{
    // 0.25 s makes 5513 frames and 11026 bytes. Bytes over the rate would book the channel until
    // about 100.5 and drop the request at 100.26, which has to start the sound a second time; the
    // one at 100.24 still falls inside the real length.
    f.load(64, "systems", "mdas.wav", 0.25);
    EXPECT_NEAR(snd.sound_duration[64], 0.25f, 1e-4f);
    SOUND_play_buffer(64, 1, 1);
    mnw.REAL_time = 100.24f;
    SOUND_play_buffer(64, 1, 1);
    EXPECT_EQ(snd.starts[64], 1);
    mnw.REAL_time = 100.26f;
    SOUND_play_buffer(64, 1, 1);
    EXPECT_EQ(snd.starts[64], 2);
}

// The two slots are silenced in different ways. The one-shot in 45 is not started, yet its channel
// is booked as if it were; the loop in 34 is marked as playing while no source sounds.
TEST_F(Slots, AnOutsideViewSilencesTheCockpitSlotsButKeepsTheirChannels)
{
    f.load(45, "alert", "sink.wav", 0.6);
    f.load(34, "systems", "stall.wav", 0.5);
    ren.view_is_external = 1;
    SOUND_play_buffer(45, 1, 1);
    EXPECT_EQ(snd.starts[45], 0);
    EXPECT_FLOAT_EQ(snd.chan_expiration[39], 100.6f) << "channel 39 still busy";
    SOUND_play_buffer(34, 1, 1);
    EXPECT_EQ(snd.buffer_playing[34], 1);
    EXPECT_EQ(snd.sounding[34], 0);
    ren.view_is_external = 0;
    // Back inside, slot 34 still counts as playing, so neither a new play nor new levels start its
    // source. A stop clears the mark.
    SOUND_play_buffer(34, 1, 1);
    SOUND_set_frq_vol(34, 1, 1);
    EXPECT_EQ(PLAT_audio_sounding(34), 0) << "silent until it is stopped";
    SOUND_stop_buffer(34);
    SOUND_play_buffer(34, 1, 1);
    EXPECT_EQ(PLAT_audio_sounding(34), 1);
}

TEST_F(Slots, VolumeAndFrequencyReachTheSourceInCentibelsAndHertz)
{
    f.load(26, "weather", "wind.wav", 1.0);
    SOUND_play_buffer(26, 1, 0);
    struct Case { float frq, vol, vol_rat; int hz, cb; float pitch, gain; };
    // The levels fit 5000 * sqrt(vol * vol_rat / 2) - 5000 hundredths of a decibel, at most 0, and
    // the gain is 10^(cb / 2000). For vol 1 that is 5000 * 0.7071 - 5000 = -1464 and 10^-0.732 =
    // 0.1853. The rate is frq * 22050 held between 100 and 100000 Hz, so 0.001 gives 100, not 22;
    // pitch is that rate over 22050.
    const Case cases[] = {
        {1.0f, 1.0f, 1.0f, 22050, -1464, 1.0f, 0.1853f},
        {1.0f, 0.0f, 1.0f, 22050, -5000, 1.0f, 0.00316f},
        {1.0f, 0.5f, 1.0f, 22050, -2500, 1.0f, 0.0562f},
        {1.0f, 3.0f, 1.0f, 22050, 0, 1.0f, 1.0f},           // 1 and above: full level
        {0.001f, 1.0f, 1.0f, 100, -1464, 100.0f / 22050, 0.1853f},
        {10.0f, 1.0f, 1.0f, 100000, -1464, 100000.0f / 22050, 0.1853f},
        {1.5f, 2.0f, 0.5f, 33075, -1464, 1.5f, 0.1853f},     // the master volume halves it first
        {NAN, 1.0f, 1.0f, 22050, -1464, 1.0f, 0.1853f},      // no frequency: the sound's own
        {1.0f, NAN, 1.0f, 22050, -5000, 1.0f, 0.00316f},     // no volume: silent
        {NAN, NAN, 1.0f, 22050, -5000, 1.0f, 0.00316f},
    };
    for (const Case& c : cases) {
        mnw.vol_rat = c.vol_rat;
        SOUND_set_frq_vol(26, c.frq, c.vol);
        EXPECT_EQ(snd.frq_hz[26], c.hz) << c.frq;
        EXPECT_EQ(snd.vol_cb[26], c.cb) << c.vol;
        EXPECT_NEAR(PLAT_audio_pitch(26), c.pitch, 1e-4f) << c.frq;
        EXPECT_NEAR(PLAT_audio_gain(26), c.gain, 0.0005f) << c.vol;
    }
}

// Slot 0 is an engine outside, slot 45 an alert in the cockpit. The quarter is taken before the
// square root, so vol 1 becomes 0.25 / 2 = 0.125 under it, and the level does not simply drop to a
// quarter in centibels.
TEST_F(Slots, TheHeadsetQuartersTheOutsideSoundsInTheCockpitOnly)
{
    f.load(0, "engine", "ENGINE_RECIPROCATING.wav", 1.0);
    f.load(45, "alert", "sink.wav", 0.6);
    SOUND_play_buffer(0, 1, 1);
    SOUND_play_buffer(45, 1, 1);
    mnw.headset_on = 1;
    SOUND_set_frq_vol(0, 1, 1);
    SOUND_set_frq_vol(45, 1, 1);
    EXPECT_EQ(snd.vol_cb[0], -3232) << "a quarter of the level: 5000 * sqrt(0.125) - 5000";
    EXPECT_EQ(snd.vol_cb[45], -1464);
    ren.view_is_external = 1;
    SOUND_set_frq_vol(0, 1, 1);
    EXPECT_EQ(snd.vol_cb[0], -1464) << "outside, the headset is not on the listener";
}

TEST_F(Slots, TwoPistonsStartTheirLoopsAndTheRunwaySounds)
{
    veh[0].num_engines = veh[0].num_thrustpoints = 2;
    veh[0].engn_type[0] = veh[0].engn_type[1] = 1;
    // Each slot from 0 to 37 gets a sound, because an empty one plays nothing and would hide a
    // wrong start.
    for (int s = 0; s <= 37; s++) f.load(s, "engine", "loop.wav", 0.5);
    SOUND_start_stop(1);
    const int want[] = {0, 1, 8, 9, 26, 30, 31, 32};
    for (int s = 0; s <= 37; s++) {
        const bool on = std::find(std::begin(want), std::end(want), s) != std::end(want);
        EXPECT_EQ(snd.buffer_playing[s], on ? 1 : 0) << "slot " << s;
        EXPECT_EQ(PLAT_audio_sounding(s), on ? 1 : 0) << "slot " << s;
    }
    EXPECT_EQ(snd.vol_cb[0], -5000) << "started silent: the shaping gives the level";
    SOUND_start_stop(0);
    for (int s : want) EXPECT_EQ(snd.buffer_playing[s], 0) << s;
}

TEST_F(Slots, SoundOffOrAnEmptySlotPlaysNothing)
{
    f.load(38, "systems", "gear.wav", 0.5);
    mnw.sound_on = 0;
    SOUND_play_buffer(38, 1, 1);
    EXPECT_EQ(snd.buffer_playing[38], 0);
    mnw.sound_on = 1;
    SOUND_play_buffer(39, 1, 1);
    EXPECT_EQ(snd.buffer_playing[39], 0);
    EXPECT_EQ(snd.chan_expiration[38], 0.0f) << "an empty slot takes no channel";
}

TEST_F(Slots, ASlotOutsideTheTableIsTheCallersFault)
{
    // The sound device's threads run: a forked child could inherit the allocator's lock
    // held by one of them and wait on it for ever. A fresh process has no such lock.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The table ends at 220, so 221 is the first slot past it. Each call runs in a process of its
    // own, which must exit with code 1 and the message on standard error.
    for (int s : {-1, 221, 500}) {
        EXPECT_EXIT(SOUND_play_buffer(s, 1, 1), testing::ExitedWithCode(1), "checkrange  sound  out of range hi!") << s;
        EXPECT_EXIT(SOUND_stop_buffer(s), testing::ExitedWithCode(1), "checkrange") << s;
        EXPECT_EXIT(SOUND_fill_buffer(s, "systems:", "click.wav"), testing::ExitedWithCode(1), "checkrange") << s;
    }
    SOUND_play_buffer(220, 1, 1);   // the last slot is the click's
}

TEST_F(Slots, ADeviceLostInFlightTurnsSoundOffOnce)
{
    f.load(26, "weather", "wind.wav", 1.0);
    SOUND_play_buffer(26, 1, 0);
    PLAT_audio_force_lost(1);
    SOUND_maintain();
    EXPECT_EQ(mnw.sound_avail, 0);
    EXPECT_EQ(PLAT_audio_is_open(), 0);
    EXPECT_NE(f.read("Error.out").find("sound device was lost"), std::string::npos);
    // No checks follow: upkeep, play and stop just have to return with the device already closed.
    SOUND_maintain();
    SOUND_play_buffer(26, 1, 1);
    SOUND_stop_buffer(26);
}

// ---- the shaping of one frame, apart from the device ----

struct Shaping : testing::Test {
    SoundFolder f;
    sound_shape_struct sh;
    // The engines turn at exactly their reference speed, 2500 rpm, so their frequency comes out as
    // 1 and a test sees just the effect it sets up. miss_time 10 lies past the five seconds of
    // detuning after the start.
    void SetUp() override
    {
        veh_struct& v = veh[0];
        v.num_engines = v.num_thrustpoints = 4;
        for (int i = 0; i < 4; i++) {
            v.engn_type[i] = 1;
            v.prop_gear_rat[i] = 1.0f;
            flt[0].ENGN_tacrad[i] = 2500.0f * con.rpmtorsc;
        }
        v.snd_rpm_eng = v.snd_rpm_prp = 2500.0f;
        v.snd_n1 = 100.0f;
        v.Vne_kts = v.snd_kias = 160.0f;
        mnw.miss_time = 10.0f;
        con.lcl_a = 340.0f;
    }
};

TEST_F(Shaping, EnginesStartDetunedAndMeetAtFiveSeconds)
{
    mnw.miss_time = 0.0f;
    SOUND_shape(sh);
    const float want[] = {0.6f, 0.8f, 1.2f, 1.4f};
    for (int i = 0; i < 4; i++) EXPECT_NEAR(sh.frq[i], want[i], 1e-5f) << "engine " << i;
    mnw.miss_time = 2.5f;
    SOUND_shape(sh);
    EXPECT_NEAR(sh.frq[0], 0.8f, 1e-5f);
    EXPECT_NEAR(sh.frq[3], 1.2f, 1e-5f);
    mnw.miss_time = 5.0f;
    SOUND_shape(sh);
    for (int i = 0; i < 4; i++) EXPECT_NEAR(sh.frq[i], 1.0f, 1e-5f) << "engine " << i;
}

TEST_F(Shaping, WheelsRollOnPavementOrGrassAndWindRisesWithTheGear)
{
    flt[0].onground_any = 1;
    flt[0].V_msc = 90.0f * con.ktstomsc;
    struct Case { int tex, on, off; };
    // 49 and 50 lie on either side of the lower edge of the pavement range. sh is reused from case
    // to case, so the surface not rolled on must be set back to 0.
    for (const Case& c : {Case{100, 30, 31}, Case{49, 31, 30}, Case{165, 31, 30}, Case{50, 30, 31}}) {
        env.surf_tex = c.tex;
        SOUND_shape(sh);
        EXPECT_NEAR(sh.frq[c.on], 1.0f, 1e-4f) << c.tex;
        EXPECT_NEAR(sh.vol[c.on], 1.0f, 1e-4f) << c.tex;
        EXPECT_EQ(sh.frq[c.off], 0.0f) << c.tex;
        EXPECT_EQ(sh.vol[c.off], 0.0f) << c.tex;
    }
    flt[0].AV_sig_kts = 160.0f;
    veh[0].gear_deploy[67] = 1.0f;
    SOUND_shape(sh);
    // At the reference speed the gear raises the frequency from 1 to 1.2, and the volume is its
    // square, 1.44.
    EXPECT_NEAR(sh.frq[26], 1.2f, 1e-5f);
    EXPECT_NEAR(sh.vol[26], 1.44f, 1e-5f);
    veh[0].gear_deploy[67] = 0.0f;
    SOUND_shape(sh);
    EXPECT_NEAR(sh.frq[26], 1.0f, 1e-5f);
}

TEST_F(Shaping, ARecedingViewpointLowersThePitchByTheTextbookDoppler)
{
    ren.view_is_external = 1;
    const float step = 34.0f * mnw.prd_FM;
    ren.view_xyz[0] = (float)flt[0].dob_x + 100.0f;
    // The first call leaves a distance to compare with. The viewpoint then moves 34 * 0.02 = 0.68
    // m in one frame, so 34 m/s against 340 gives 1 - 0.1 = 0.9. At 100.68 m the distance factor
    // is (1 - 0.10068)^2, about 0.809.
    SOUND_shape(sh);
    ren.view_xyz[0] += step;
    SOUND_shape(sh);
    EXPECT_NEAR(sh.closing_mps, 34.0f, 0.05f);
    EXPECT_NEAR(sh.doppler, 0.9f, 1e-3f);
    EXPECT_NEAR(sh.dist_fac, (1 - 0.1f - 0.001f * step) * (1 - 0.1f - 0.001f * step), 1e-4f);
    EXPECT_NEAR(sh.frq[0], 0.9f, 1e-3f) << "the engines carry it";
    ren.view_is_external = 0;
    SOUND_shape(sh);
    EXPECT_EQ(sh.doppler, 1.0f);
    EXPECT_EQ(sh.dist_fac, 1.0f);
}

TEST_F(Shaping, AFailedEngineFallsSilentAndJetsReverseAndBurn)
{
    flt[0].fail_stat[58 + 1] = 6;
    SOUND_shape(sh);
    EXPECT_EQ(sh.shaped[1], 0) << "a separated engine is no part";
    EXPECT_NEAR(sh.vol[0], 0.6f + 0.2f, 1e-5f) << "idle throttle, reference speed";

    veh_struct& v = veh[0];
    for (int i = 0; i < 4; i++) {
        v.engn_type[i] = 4;
        flt[0].ENGN_burning_fuel[i] = 1;
        flt[0].ENGN_N1_[i] = 100.0f;
    }
    // Engine 1 is restored first because it is one of the two that burn. Two lit out of four then
    // give 2 / 4 = 0.5 for both frequency and volume.
    flt[0].fail_stat[58 + 1] = 0;
    flt[0].ENGN_burner_on[0] = flt[0].ENGN_burner_on[1] = 1;
    SOUND_shape(sh);
    EXPECT_NEAR(sh.frq[24], 0.5f, 1e-5f);
    EXPECT_NEAR(sh.vol[24], 0.5f, 1e-5f);
    EXPECT_EQ(sh.vol[25], 0.0f) << "no reverser deployed";
    f.load(24, "engine", "AFTERBURNER.WAV", 1.0);
    f.load(25, "engine", "REVERSE_THRUST.WAV", 1.0);
    SOUND_apply_shape(sh);
    EXPECT_EQ(snd.buffer_playing[24], 1);
    EXPECT_EQ(snd.buffer_playing[25], 0);
    flt[0].ENGN_burner_on[0] = flt[0].ENGN_burner_on[1] = 0;
    SOUND_shape(sh);
    SOUND_apply_shape(sh);
    EXPECT_EQ(snd.buffer_playing[24], 0) << "stopped once its level is gone";
}

}  // namespace
