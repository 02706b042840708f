// One frame's sound shaping of a four-engine turboprop over OpenAL Soft's null device:
// every loop playing, so each slot's pitch and level reach its source. Goal: under 20 us.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "io/sound.h"
#include "shell/HL_TYPES.h"
#include "shell/constants.h"

// Sets up an aircraft in memory, writes a WAV file to a temporary folder, loads it into the sound
// slots and starts them, then times SOUND_maintain frame by frame. The setup comes before the
// timed loop; the sound system is closed and the folder deleted after it.
void APPLICATION_update() {}
void APPLICATION_handlekey(int, int) {}
void APPLICATION_handlemenu(int) {}
int WinMain(void*, void*, char*, int) { return 0; }

static void BM_sound_maintain(benchmark::State& state)
{
    // Set before SOUND_init, since OpenAL Soft reads it as it starts; the 0 keeps a value already
    // in the environment.
    setenv("ALSOFT_DRIVERS", "null", 0);
    CON_set_defaults();
    mnw.sound_avail = mnw.sound_on = SOUND_init();
    if (!mnw.sound_avail) {
        state.SkipWithError("no sound device");
        return;
    }
    mnw.vol_rat = 1.0f;
    mnw.prd_FM = 0.02f;
    mnw.miss_time = 10.0f;
    veh_struct& v = veh[0];
    v.num_engines = v.num_thrustpoints = 4;
    v.snd_rpm_eng = v.snd_rpm_prp = 1900.0f;
    v.snd_n1 = 100.0f;
    v.Vne_kts = v.snd_kias = 250.0f;
    v.part_eq[67] = v.part_eq[68] = v.part_eq[69] = 1;
    flt_struct& f = flt[0];
    for (int i = 0; i < 4; i++) {
        v.engn_type[i] = 2;
        v.prop_gear_rat[i] = 0.08f;
        f.ENGN_N1_[i] = 95.0f;
        f.POINT_tac_rad[i] = 1800.0f * con.rpmtorsc;
        f.CONT_thro_use[i] = 0.8f;
        f.ENGN_burning_rat[i] = 1.0f;
    }
    f.onground_any = 1;
    f.V_msc = 40.0f;
    f.AV_sig_kts = 80.0f;
    // One second of tone in every loop slot, from a file as the aircraft load gives them.
    const std::string dir = std::filesystem::temp_directory_path() / ("sv_sound_bench_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir + "/loops");
    {
        std::string w = "RIFF";
        auto u32 = [&](uint32_t x) { for (int i = 0; i < 4; i++) w.push_back((char)((x >> (8 * i)) & 0xFF)); };
        auto u16 = [&](uint32_t x) { w.push_back((char)(x & 0xFF)); w.push_back((char)((x >> 8) & 0xFF)); };
        // The RIFF size leaves out the file's first 8 bytes: it counts 4 for WAVE, 24 for the
        // format chunk, 8 for the data header, then 44,100 of samples.
        u32(36 + 44100);
        w += "WAVEfmt ";
        u32(16), u16(1), u16(1), u32(22050), u32(44100), u16(2), u16(16);
        w += "data";
        u32(44100);
        for (int i = 0; i < 22050; i++) u16((uint16_t)(int16_t)(8000 * sin(i * 0.3)));
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the slots load it.
        std::ofstream(dir + "/loops/loop.wav", std::ios::binary) << w;
    }
    snprintf(wav_path, sizeof wav_path, "%s/", dir.c_str());
    for (int s = 0; s <= 37; s++) SOUND_fill_buffer(s, "loops:", "loop.wav");
    SOUND_start_stop(1);
    int n = 0;
    for (auto _ : state) {
        mnw.totl_time = 100.0f + 0.02f * (float)n++;
        // Engine 0 steps from 90 to 99 and round again, so its input differs from one frame to the
        // next.
        f.ENGN_N1_[0] = 90.0f + (float)(n % 10);
        SOUND_maintain();
        benchmark::DoNotOptimize(snd.vol_cb);
    }
    SOUND_close();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_sound_maintain)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
