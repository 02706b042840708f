// Sound: the 221 numbered slots (0-220), each one WAV file in its own buffer, played and
// shaped by number; a small set of channels keeps one-shots from overlapping. Simulator
// only, main thread only. Every decision (which slot plays, its buffer frequency and
// volume, which channel is busy) is kept in snd, so it can be read without listening;
// the device calls are in shell/platform/audio.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "io/speech.h"

enum { SOUND_SLOTS = 221, SOUND_CHANNELS = 43 };
constexpr int SOUND_RATE = 22050;   // Hz: every sound file is recorded at it

struct snd_struct {
    int32_t buffer_inited[SOUND_SLOTS];     // 1 once a file is loaded into the slot
    int32_t buffer_playing[SOUND_SLOTS];    // 1 while the slot counts as playing (a one-shot until stopped)
    int32_t snd_loops[SOUND_SLOTS];         // 1 for a looping slot (0-15, 24-28, 30-37)
    float   sound_duration[SOUND_SLOTS];    // s: the loaded data's real length
    int32_t sounding[SOUND_SLOTS];          // 1 when the buffer was started on the device and not stopped since
    int32_t starts[SOUND_SLOTS];            // times the buffer was started on the device
    int32_t frq_hz[SOUND_SLOTS];            // buffer frequency last set, Hz (100-100000)
    int32_t vol_cb[SOUND_SLOTS];            // buffer volume last set, hundredths of a dB (-5000-0)
    float   chan_expiration[SOUND_CHANNELS];// REAL_time at which the channel's last one-shot ends
    char    name[SOUND_SLOTS][256];         // the file name loaded into the slot, "" when none
};
extern snd_struct snd;
// written by this module only (load, play, stop, shaping); cleared by SOUND_init and SOUND_forget

int  SOUND_init();
// opens the sound device and clears every slot: 1 when sound works, 0 when the simulator
// runs silent (the caller says so once)
void SOUND_close();
// releases the voice and the device (only while sound_avail)
void SOUND_forget();
// every slot empty and every memory of earlier frames gone, as at program load, the
// device kept: for a process that begins a new run, as a test case does

void SOUND_fill_buffer(int snd, const char* folder, const char* file);
// loads a WAV file into slot snd (0-220): the user's aircraft's own file first ("engn1.wav"
// to "engn8.wav", "prop1.wav"..., "star1.wav"... for slots 0-23), else wav_path + folder +
// file (folder ':' separated, ending in ':'). Only PCM at 22,050 Hz, 8 or 16 bits, 1 or 2
// channels is taken. A file that fails is logged in "Error.out" (the first of a run also
// shown as a plain message) and the next one is tried; when none works the slot stays silent.
// Never ends the program. The slot is not started.

void SOUND_set_frq_vol(int snd, float frq, float vol);
// pitch (ratio to the recorded pitch) and volume (ratio to full level) of a playing slot;
// nothing unless sound is on and the slot is loaded and playing
void SOUND_play_buffer(int snd, float frq, float vol);
// starts slot snd: a looping slot already playing is left alone; a one-shot whose channel
// is still busy is dropped; in an outside view the cockpit-only slots (34, 36, 37, 45-119)
// count as playing without sounding. Does nothing while sound is off.
void SOUND_stop_buffer(int snd);
// stops slot snd if it is playing
void SOUND_start_stop(int start);
// 1 starts the looping sounds of the user's aircraft at volume 0 (SOUND_maintain gives
// them their level); 0 stops every playing slot
void SOUND_maintain();
// shapes the looping sounds of the user's aircraft for this frame; called by the world
// update every frame while flying and not paused. A device lost in flight turns sound off.
// Slots outside 0-220 in any of these are a caller's fault: the fatal alert.

int  SOUND_wav_usable(const char* folder, const char* file);
// 1 when wav_path + folder + file is a WAV file SOUND_fill_buffer takes
std::string SOUND_found_file(const char* folder, const char* file, std::string* base);
// the file SOUND_fill_buffer reads for a sound of folder and file beyond the engines'
// own slots (the aircraft's sounds folder first, then the shared set), and in base the
// folder it lies under; "" when there is none
int SOUND_file_usable(const std::string& path);
// 1 when the file at path (':' separators) is a WAV file SOUND_fill_buffer takes
int  SOUND_wav_bytes_usable(const unsigned char* data, size_t n);
// the same test on the file's bytes
const char* SOUND_slot_name(int slot);
// the file name loaded into the slot, "" when none or out of range

// ---- test seam ----
struct sound_request_struct {
    const char* call;               // "SOUND_play_buffer", "SOUND_stop_buffer", "SOUND_start_stop",
                                    // "SOUND_maintain" or "SOUND_fill_buffer"
    int         snd;                // the slot (the argument of SOUND_start_stop), 0 for SOUND_maintain
    float       frq, vol;           // 0 where the call has none
    const char* folder;             // SOUND_fill_buffer's, else ""
    const char* file;
};
void SOUND_set_recorder(void (*record)(const sound_request_struct& r));
// every request is handed to record before it is served (nullptr: none)
