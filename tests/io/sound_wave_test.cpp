// What the device really plays: OpenAL Soft's wave-file output in place of the null
// device, read back with Python's wave module. A 1 kHz tone at frq 1.5 sounds at 1.5 kHz,
// and vol 0.5 sits 10.4 dB under vol 1 (-2500 against -1464 hundredths of a dB).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "io/sound.h"
#include "shell/shared_records.h"
#include "tests/io/sound_fixture.h"

namespace fs = std::filesystem;

namespace {

const std::string out_wav = (fs::temp_directory_path() / ("sv_wave_" + std::to_string(getpid()) + ".wav")).string();

// Before OpenAL reads its configuration, at its first use: every device of this program
// is the wave writer, mono 16-bit at 44,100 Hz.
[[maybe_unused]] const bool wave_device = [] {
    const std::string conf = (fs::temp_directory_path() / ("sv_wave_" + std::to_string(getpid()) + ".conf")).string();
    std::ofstream(conf) << "[general]\ndrivers = wave\nchannels = mono\nsample-type = int16\nfrequency = 44100\n"
                        << "[wave]\nfile = " << out_wav << "\n";
    setenv("ALSOFT_DRIVERS", "wave", 1);
    setenv("ALSOFT_CONF", conf.c_str(), 1);
    return true;
}();

void wait(double s) { std::this_thread::sleep_for(std::chrono::duration<double>(s)); }

TEST(WaveOutput, PitchAndLevelAsTheyReachTheDevice)
{
    {
        SoundFolder f;
        f.put("weather", "tone.wav", SND_wav_bytes(1.0, 16, 1, 22050, 1000.0, 0.5));
        SOUND_fill_buffer(26, "weather:", "tone.wav");
        SOUND_play_buffer(26, 1.5f, 1.0f);
        wait(0.8);
        SOUND_set_frq_vol(26, 1.5f, 0.5f);
        wait(0.8);
        SOUND_stop_buffer(26);
    }   // the device closes: the file is whole
    // Python 3.11's wave takes the plain PCM tag only; OpenAL's header names PCM as the
    // sub-format of its extensible one, so the tag is set back to 1 before reading.
    const std::string said = SND_python("import wave, array, io, math, struct\n"
                                        "b = bytearray(open('" + out_wav + "', 'rb').read())\n"
                                        "assert b[20:22] == b'\\xfe\\xff' and b[44:46] == b'\\x01\\x00'\n"
                                        "b[20:22] = struct.pack('<H', 1)\n"
                                        "w = wave.open(io.BytesIO(bytes(b)))\n"
                                        "r = w.getframerate()\n"
                                        "s = array.array('h', w.readframes(w.getnframes()))\n"
                                        "def part(a, z): return s[int(a * r):int(z * r)]\n"
                                        "def rms(x): return math.sqrt(sum(v * v for v in x) / len(x))\n"
                                        "loud = part(0.25, 0.7)\n"
                                        "cross = sum(1 for i in range(1, len(loud)) if (loud[i - 1] < 0) != (loud[i] < 0))\n"
                                        "print(w.getnchannels(), r, cross / 2 / (len(loud) / r), 20 * math.log10(rms(loud) / rms(part(1.05, 1.5))))\n");
    fs::remove(out_wav);
    int channels = 0;
    float rate = 0, hz = 0, db = 0;
    ASSERT_EQ(sscanf(said.c_str(), "%d %f %f %f", &channels, &rate, &hz, &db), 4) << said;
    EXPECT_EQ(channels, 1);
    EXPECT_NEAR(hz, 1500.0f, 15.0f);
    EXPECT_NEAR(db, 10.4f, 0.3f);
}

}  // namespace
