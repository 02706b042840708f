/*
 * Builds WAV files in memory, puts them where the sound slots look for them, and runs Python
 * scripts for an outside opinion. SoundFolder first opens the log and resets the shared records,
 * then starts sound, so that messages from the start are kept; its destructor closes sound before
 * the log for the same reason.
 */
#include "tests/io/sound_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "io/sound.h"
#include "shell/constants.h"
#include "shell/shared_records.h"

namespace fs = std::filesystem;

std::string SND_wav_bytes(double seconds, int bits, int channels, int rate, double hz, double level)
{
    const uint32_t frames = (uint32_t)std::lround(seconds * rate);
    const uint32_t block = (uint32_t)(channels * bits / 8), bytes = frames * block;
    std::string w = "RIFF";
    auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; i++) w.push_back((char)((v >> (8 * i)) & 0xFF)); };
    auto u16 = [&](uint32_t v) { w.push_back((char)(v & 0xFF)); w.push_back((char)((v >> 8) & 0xFF)); };
    // The RIFF size leaves out its own 8 bytes: 4 for WAVE, 8 + 16 for the format chunk and 8 for
    // the data chunk's head make 36.
    u32(36 + bytes);
    w += "WAVEfmt ";
    u32(16);
    u16(1);
    u16((uint32_t)channels);
    u32((uint32_t)rate);
    u32((uint32_t)rate * block);
    u16(block);
    u16((uint32_t)bits);
    w += "data";
    u32(bytes);
    for (uint32_t i = 0; i < frames; i++) {
        const double v = level * sin(2 * M_PI * hz * i / rate);
        for (int c = 0; c < channels; c++) {
            // 8-bit WAV samples are unsigned around 128, 16-bit ones signed around 0. At level 0.5
            // the peaks are about 192 and 16384.
            if (bits == 8) w.push_back((char)(uint8_t)std::lround(128 + 127 * v));
            else u16((uint32_t)(uint16_t)(int16_t)std::lround(32767 * v));
        }
    }
    return w;
}

SoundFolder::SoundFolder()
{
    snprintf(wav_path, sizeof wav_path, "%sResources:sounds:", app.c_str());
    xer.close();
    xer.clear();
    xer.open(root + "/Error.out", std::ios::out | std::ios::trunc);
    veh[0].path[0] = 0;
    CON_set_defaults();
    SOUND_forget();
    mnw.sound_avail = mnw.sound_on = SOUND_init();
    EXPECT_EQ(mnw.sound_avail, 1) << "the null device opens";
    mnw.vol_rat = 1.0f;
    mnw.REAL_time = 100.0f;
    mnw.prd_FM = 0.02f;
}

SoundFolder::~SoundFolder()
{
    SOUND_close();
    mnw.sound_avail = mnw.sound_on = 0;
    xer.close();
}

void SoundFolder::put(const std::string& folder, const std::string& file, const std::string& bytes) const
{
    const fs::path dir = fs::path(app) / "Resources" / "sounds" / folder;
    fs::create_directories(dir);
    fs::remove(dir / file);   // replaced: it may be linked to the run's shared copy
    std::ofstream(dir / file, std::ios::binary) << bytes;
}

void SoundFolder::load(int slot, const std::string& folder, const std::string& file, double seconds) const
{
    put(folder, file, SND_wav_bytes(seconds));
    SOUND_fill_buffer(slot, (folder + ":").c_str(), file.c_str());
    ASSERT_EQ(snd.buffer_inited[slot], 1) << file;
}

std::string SND_python(const std::string& script)
{
    // The process id keeps test programs running side by side from overwriting each other's
    // script.
    const std::string path = (fs::temp_directory_path() / ("sv_sound_" + std::to_string(getpid()) + ".py")).string();
    std::ofstream(path) << script;
    std::string out;
    if (FILE* p = popen(("python3 " + path).c_str(), "r")) {
        char buf[4096];
        for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
        // A script that printed something and then failed must not pass for a finished one, so its
        // partial output is dropped.
        if (pclose(p) != 0) out.clear();
    }
    fs::remove(path);
    return out;
}
