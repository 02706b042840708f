// The voice: the message line and its time, the Latin-1 text as espeak-ng gets it, a
// sentence rendered whole, a new text cutting off the old, and texts nobody checked.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "io/sound.h"
#include "io/speech.h"
#include "shell/platform/audio.h"
#include "shell/platform/speech_synth.h"
#include "shell/shared_records.h"
#include "tests/io/sound_fixture.h"

namespace {

// Speaks texts through SPEECH_speakstring and checks three results: the message line in mnw, the
// text the synthesiser received, and the audio. SPEECH_pump moves rendered samples on, into this
// shared buffer once a test has installed hear() as the sink. The fixture starts speech and
// empties the buffer before each test. A test that measures sound therefore sets the sink, speaks,
// then calls finish() to pump until the sound ends.
std::vector<int16_t> heard;
void hear(const int16_t* s, int n, int) { heard.insert(heard.end(), s, s + n); }

struct Voice : testing::Test {
    SoundFolder f;
    void SetUp() override
    {
        mnw.voice_avail = mnw.voice_on = SPEECH_init();
        ASSERT_EQ(mnw.voice_avail, 1);
        // A fixed clock lets the expiry be checked as a plain number: 40 characters shown at 100 s
        // stay until 111 s, so 11 s.
        mnw.totl_time = 100.0f;
        heard.clear();
    }
    // Without this the next test would still feed hear(); the device queue test needs its audio to
    // go to the device instead.
    void TearDown() override { SPEECH_set_sink(nullptr); }
    // pumps until the synthesiser is done and nothing is left: false after 15 s
    static bool finish()
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        for (;;) {
            // Read before the pump on purpose. If it were read afterwards, the synthesiser could
            // finish in between and its last samples would be left behind. With no sink heard
            // never grows, so the loop then ends on the first pass that finds the synthesiser
            // idle.
            const bool busy = PLAT_speech_busy();
            const size_t before = heard.size();
            SPEECH_pump();
            if (!busy && heard.size() == before) return true;
            if (std::chrono::steady_clock::now() > end) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
};

TEST_F(Voice, TheMessageLineShowsTheTextForItsLength)
{
    const std::string forty(40, 'a');
    SPEECH_speakstring(forty.c_str(), 1);
    EXPECT_STREQ(mnw.verbal_string, forty.c_str());
    EXPECT_FLOAT_EQ(mnw.verbal_timeout, 111.0f);

    SPEECH_speakstring("not shown", 0);
    EXPECT_STREQ(mnw.verbal_string, forty.c_str()) << "show 0 leaves the message line";
    EXPECT_FLOAT_EQ(mnw.verbal_timeout, 111.0f);
    EXPECT_STREQ(PLAT_speech_last_text(), "not shown") << "but it is spoken";

    mnw.voice_on = 0;
    SPEECH_speakstring("Contact tower", 1);
    EXPECT_STREQ(mnw.verbal_string, "Contact tower") << "voice off still shows the text";
    EXPECT_STREQ(PLAT_speech_last_text(), "not shown") << "and says nothing";

    mnw.voice_on = 1;
    for (size_t n : {600u, 5000u}) {
        const std::string long_text(n, 'b');
        SPEECH_speakstring(long_text.c_str(), 1);
        EXPECT_EQ(strlen(mnw.verbal_string), 499u) << n;
        EXPECT_EQ(strlen(PLAT_speech_last_text()), 499u) << n;
    }
    // The line still holds 499 letters b here, so finding it empty shows that these calls replaced
    // it.
    SPEECH_speakstring("", 1);
    SPEECH_speakstring(nullptr, 1);
    EXPECT_STREQ(mnw.verbal_string, "");
    EXPECT_TRUE(finish());
}

TEST_F(Voice, Latin1ReachesTheSynthesiserAsPythonEncodesIt)
{
    // Mixes accented letters, control bytes and 0x80 and 0x9F, which Windows-1252 would map to
    // other characters than Latin-1 does.
    const char text[] = "Caf\xE9 M\xFC" "nchen \x01\x1F\x7F\x80\x9F\xFF.";
    SPEECH_speakstring(text, 1);
    std::string hex;
    // Unsigned matters: a negative char would be widened and print as ffffffc3 instead of c3.
    for (const unsigned char* c = (const unsigned char*)PLAT_speech_last_text(); *c; c++) {
        char h[3];
        snprintf(h, sizeof h, "%02x", *c);
        hex += h;
    }
    const std::string want = SND_python(
        "print(b'Caf\\xe9 M\\xfcnchen \\x01\\x1f\\x7f\\x80\\x9f\\xff.'.decode('latin-1').encode('utf-8').hex())\n");
    EXPECT_EQ(hex + "\n", want);
    SPEECH_set_sink(hear);
    EXPECT_TRUE(finish()) << "control bytes end like any text";
}

TEST_F(Voice, ASentenceRenderedWholeIsLoudAndOfItsLength)
{
    SPEECH_set_sink(hear);
    SPEECH_speakstring("Cleared to land runway two seven", 1);
    ASSERT_TRUE(finish());
    const std::string path = f.root + "/said.wav";
    {
        // Patches the two lengths of a 44-byte header, then appends the samples. For 22050 samples
        // the data length is 44100 bytes and the RIFF length 44136.
        std::string w = SND_wav_bytes(0.0);
        auto u32 = [&](size_t at, uint32_t v) { for (int i = 0; i < 4; i++) w[at + i] = (char)((v >> (8 * i)) & 0xFF); };
        u32(4, 36 + (uint32_t)heard.size() * 2);
        u32(40, (uint32_t)heard.size() * 2);
        w.append((const char*)heard.data(), heard.size() * 2);
        std::ofstream(path, std::ios::binary) << w;
    }
    const std::string said = SND_python("import wave, array, math\nw = wave.open('" + path + "')\n"
                                        "s = array.array('h', w.readframes(w.getnframes()))\n"
                                        "rms = math.sqrt(sum(x * x for x in s) / len(s)) / 32768\n"
                                        "print(w.getframerate(), round(len(s) / w.getframerate(), 2), round(20 * math.log10(rms), 1))\n");
    float rate = 0, seconds = 0, dbfs = -99;
    ASSERT_EQ(sscanf(said.c_str(), "%f %f %f", &rate, &seconds, &dbfs), 3) << said;
    EXPECT_EQ(rate, 22050.0f);
    EXPECT_GE(seconds, 1.0f);
    EXPECT_LE(seconds, 4.0f);
    EXPECT_GT(dbfs, -30.0f);
}

TEST_F(Voice, ASecondTextCutsTheFirstOff)
{
    SPEECH_set_sink(hear);
    SPEECH_speakstring("Ground", 1);
    ASSERT_TRUE(finish());
    // The word spoken alone is the yardstick for the same word spoken after an interruption.
    const size_t alone = heard.size();

    heard.clear();
    SPEECH_speakstring("Traffic, eleven o'clock, two miles, opposite direction, altitude unknown, report in sight.", 1);
    while (heard.size() < 22050 / 5) SPEECH_pump();   // a fifth of a second into it
    heard.clear();
    SPEECH_speakstring("Ground", 1);   // from its return nothing of the first text comes out
    ASSERT_TRUE(finish());
    // espeak-ng's own pauses vary a little from text to text; the rest of the first text
    // would be seconds more.
    EXPECT_GT(heard.size(), alone / 2);
    EXPECT_LT(heard.size(), alone * 3 / 2) << "nothing of the first text after the second";
}

TEST_F(Voice, ANewTextEmptiesTheDevicesQueue)
{
    SPEECH_speakstring("Cleared for take off, runway three four.", 1);
    for (int i = 0; i < 200 && PLAT_audio_stream_queued() < 2; i++) {
        SPEECH_pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Two waiting buffers must be seen first, or the zero below would prove nothing. The loop
    // above allows them about a second.
    ASSERT_GE(PLAT_audio_stream_queued(), 2);
    SPEECH_speakstring("Hold short.", 1);
    EXPECT_EQ(PLAT_audio_stream_queued(), 0);
}

}  // namespace
