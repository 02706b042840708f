#include "io/sound.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <cstdint>
#include <string>
#include <vector>

#include "io/io_services.h"
#include "shell/file_io.h"
#include "shell/shared_records.h"
#include "shell/trace.h"

int  SOUND_init() { return 1; }
int  SPEECH_init() { return 0; }
void SOUND_close() { SHELL_trace("SOUND_close"); }
// Weak and recording until the sound system lands: the world math and the cockpit cues
// are tested through what they asked for.
__attribute__((weak)) void SOUND_play_buffer(int snd, float frq, float vol)
{
    io_calls.push_back({"SOUND_play_buffer", snd, 0, 0, frq, vol});
}
__attribute__((weak)) void SOUND_stop_buffer(int snd)
{
    io_calls.push_back({"SOUND_stop_buffer", snd, 0, 0, 0.0f, 0.0f});
}
__attribute__((weak)) void SOUND_start_stop(int start) { io_calls.push_back({"SOUND_start_stop", start, 0, 0, 0.0f, 0.0f}); }

void SPEECH_speakstring(const char* text, int)
{
    snprintf(mnw.verbal_string, sizeof mnw.verbal_string, "%s", text);
}

// ---- the sound slots: until the sound system lands only the checked file's name ----

enum { SOUND_SLOTS = 222 };
static char slot_name[SOUND_SLOTS][256];

static uint32_t le(const unsigned char* p, int n)
{
    uint32_t v = 0;
    for (int i = n - 1; i >= 0; i--) v = (v << 8) | p[i];
    return v;
}

int SOUND_wav_bytes_usable(const unsigned char* d, size_t n)
{
    if (n < 12 || memcmp(d, "RIFF", 4) != 0 || memcmp(d + 8, "WAVE", 4) != 0) return 0;
    size_t at = 12;
    while (at + 8 <= n) {   // each chunk moves on by at least its 8-byte head
        const uint32_t size = le(d + at + 4, 4);
        if (memcmp(d + at, "fmt ", 4) == 0) {
            if (size < 16 || at + 8 + 16 > n) return 0;
            const unsigned char* f = d + at + 8;
            return le(f, 2) == 1 && le(f + 2, 2) >= 1 && le(f + 4, 4) == 22050;
        }
        const size_t step = 8 + (size_t)size + (size & 1);
        if (step > n - at) return 0;
        at += step;
    }
    return 0;
}

static std::string disk_path(const std::string& colon_path)
{
    std::string p = colon_path;
    set_dir_chars(p);
    return FILE_find_path(p.c_str(), 0);
}

static int path_usable(const std::string& colon_path)
{
    std::ifstream in(disk_path(colon_path), std::ios::binary);
    if (!in) return 0;
    std::vector<unsigned char> head(4096);   // the format chunk comes first in any sane file
    in.read((char*)head.data(), (std::streamsize)head.size());
    return SOUND_wav_bytes_usable(head.data(), (size_t)in.gcount());
}

int SOUND_wav_usable(const char* folder, const char* file)
{
    return path_usable(std::string(wav_path) + folder + file);
}

// Weak: the sound system's own loader replaces it, and tests record the loads.
__attribute__((weak)) void SOUND_fill_buffer(int slot, const char* folder, const char* file)
{
    const char* acf = veh[0].path;
    int dir = (int)strnlen(acf, sizeof veh[0].path);
    while (dir > 0 && acf[dir - 1] != ':' && acf[dir - 1] != '/' && acf[dir - 1] != '\\') dir--;
    const std::string own = std::string(acf, (size_t)dir) + "sounds:" + folder + file;
    const std::string shared = std::string(wav_path) + folder + file;
    if (slot < 0 || slot >= SOUND_SLOTS) {
        xer << "Sound slot " << slot << " out of range for " << file << "\n";
        return;
    }
    if (path_usable(own) || path_usable(shared)) {
        snprintf(slot_name[slot], sizeof slot_name[slot], "%s", file);
        return;
    }
    xer << "Sound file not found or not PCM at 22050 Hz: " << shared << "\n";
}

const char* SOUND_slot_name(int slot) { return slot >= 0 && slot < SOUND_SLOTS ? slot_name[slot] : ""; }
