// The simulator's sound from its start-up over OpenAL Soft's null device: the default
// aircraft's slots and the chatter loaded, its loops playing and shaped by the frames; and
// a start without any sound device, which flies on silent.
#include <gtest/gtest.h>

#include <string>

#include "io/sound.h"
#include "shell/HL_TYPES.h"
#include "shell/frame.h"
#include "shell/platform/audio.h"
#include "sim/sim_startup.h"
#include "tests/graphics2d/unseen.h"
#include "tests/render/unseen_world.h"
#include "tests/sim/sim_fixture.h"

namespace {

void frames(int n)
{
    for (int i = 0; i < n; i++) MACIBM_event_proc();
}

TEST(FlightSound, TheDefaultAircraftLoadsItsSlotsAndItsIdlingEngineSounds)
{
    SimFolder f;
    const UnseenWorld unseen_world;   // no case looks at the world's pixels
    UNSEEN_start(init_sim);
    ASSERT_EQ(mnw.sound_avail, 1);
    EXPECT_EQ(mnw.voice_avail, 1);
    for (int s : {0, 8, 16}) EXPECT_EQ(snd.buffer_inited[s], 1) << "the one engine's slot " << s;
    for (int s : {1, 9, 17}) EXPECT_EQ(snd.buffer_inited[s], 0) << "no second engine " << s;
    for (int s = 24; s <= 220; s++) {
        if (s < 120 || s == 220) {
            EXPECT_EQ(snd.buffer_inited[s], 1) << "slot " << s;
        }
    }
    frames(60);
    for (int s : {0, 8, 26, 30, 31, 32}) EXPECT_EQ(snd.buffer_playing[s], 1) << "loop " << s;
    EXPECT_GT(snd.vol_cb[0], -5000) << "the idling engine has its level";
    EXPECT_GT(snd.frq_hz[0], 100);
    EXPECT_EQ(f.read("Error.out").find("Sound:"), std::string::npos) << "every shipped file taken";
}

TEST(FlightSound, WithoutASoundDeviceTheSimulatorFliesOnSilent)
{
    SimFolder f;
    const UnseenWorld unseen_world;   // no case looks at the world's pixels
    PLAT_audio_force_no_device(1);
    UNSEEN_start(init_sim);
    PLAT_audio_force_no_device(0);
    EXPECT_EQ(mnw.sound_avail, 0);
    EXPECT_EQ(mnw.voice_avail, 0);
    frames(30);
    EXPECT_EQ(g_done, 0) << "still flying";
    EXPECT_EQ(snd.buffer_playing[0], 0);
    EXPECT_STREQ(SOUND_slot_name(26), "wind.wav") << "the files are still checked";
}

}  // namespace
