// Sound, speech and joysticks (simulator only).
#pragma once
#include <cstddef>

int  SOUND_init();
// 1 when sound works, 0 when it does not
int  SPEECH_init();
// 1 when speech synthesis works
void SOUND_close();
void SOUND_play_buffer(int snd, float frq, float vol);
// vol 0..1; does nothing while sound is off
void SOUND_stop_buffer(int snd);
void SOUND_start_stop(int start);
// nonzero starts the looping sounds at zero volume; 0 stops every playing sound
void SPEECH_speakstring(const char* text, int show);

void SOUND_fill_buffer(int slot, const char* folder, const char* file);
// loads a 22,050 Hz PCM WAV file into sound slot 0-221: the aircraft's "sounds:" folder
// first, else wav_path + folder + file (folder ':' separated, ending in ':'). Until the
// sound system lands it only checks the file and records its name in the slot; a slot
// out of range, a missing file or one that is not PCM at 22,050 Hz is noted in
// "Error.out" and the slot stays empty.
int  SOUND_wav_usable(const char* folder, const char* file);
// 1 when wav_path + folder + file is a RIFF WAVE of PCM at 22,050 Hz (any bits and channels)
int  SOUND_wav_bytes_usable(const unsigned char* data, size_t n);
// the same test on the file's bytes
const char* SOUND_slot_name(int slot);
// the file name loaded into the slot, "" when none or out of range
