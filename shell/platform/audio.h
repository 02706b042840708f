// Our thin layer over OpenAL Soft: one buffer and one source per sound slot, and one
// streaming source for the synthesised voice. Every decision of what plays, how high and
// how loud is taken above this layer; here are only the device calls. Main thread only.
#pragma once
#include <cstdint>

enum { PLAT_AUDIO_SLOTS = 221 };

int PLAT_audio_open();
// opens the default device (ALSOFT_DRIVERS chooses it: "null" in tests) with its context
// and one source per slot, all at the listener; an open device is closed first. 1 when
// the device works, else 0 with the reason on standard error.

void PLAT_audio_close();
// releases every source, buffer, the context and the device; does nothing when none is open

int PLAT_audio_is_open();

int PLAT_audio_connected();
// 0 once the open device has gone (unplugged, its server ended); 1 while it works

void PLAT_audio_force_lost(int lost);
// test seam: makes the open device report itself gone (1) or back to the truth (0)

void PLAT_audio_force_no_device(int none);
// test seam: PLAT_audio_open finds no device while set

int PLAT_audio_buffer(int slot, const void* pcm, int bytes, int channels, int bits, int rate);
// replaces the slot's buffer with these samples (8-bit unsigned or 16-bit signed, 1 or 2
// channels, interleaved); the slot's source is stopped first. 1 on success.

void PLAT_audio_release(int slot);
// stops the slot and drops its buffer

void PLAT_audio_play(int slot, int loop, float pitch, float gain);
// starts the slot's buffer from its beginning at pitch (ratio to the recorded rate) and
// gain (linear), looping when loop is set

void PLAT_audio_set(int slot, float pitch, float gain);
// changes pitch and gain of the slot's source, sounding or not

void PLAT_audio_stop(int slot);

int PLAT_audio_sounding(int slot);
// 1 while the slot's source is playing

float PLAT_audio_pitch(int slot);
float PLAT_audio_gain(int slot);
// what the slot's source holds now (0 without a device)

// ---- the voice's stream ----

void PLAT_audio_stream_put(const int16_t* samples, int n, int rate);
// queues n mono 16-bit samples on the voice's source and keeps it playing

void PLAT_audio_stream_flush();
// stops the voice's source at once and drops everything queued on it

int PLAT_audio_stream_queued();
// buffers on the voice's source that have not finished playing
