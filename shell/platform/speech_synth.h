// Our thin layer over espeak-ng: a text in, its samples out. The synthesiser runs on its
// own thread; its samples reach the main thread through a lock-free queue, tagged with
// the text they belong to, so a new text drops whatever is left of the old one.
#pragma once
#include <cstdint>

int PLAT_speech_open();
// starts espeak-ng (retrieval mode, the default English voice, volume 100, default rate):
// 1 when it works, else 0. An open synthesiser is closed first.

void PLAT_speech_close();

int PLAT_speech_say(const char* utf8);
// cancels the text being synthesised (nothing more of it comes out; the call does not wait
// for its synthesis to end) and starts this one; 0 when it was accepted, else espeak-ng's
// error code

int PLAT_speech_take(int16_t* out, int max);
// main thread: up to max samples of the current text that are ready, 0 when none are;
// samples of a cancelled text are dropped here

int PLAT_speech_busy();
// 1 while the current text is still being synthesised

int PLAT_speech_rate();
// the samples' rate, Hz (0 while closed)

const char* PLAT_speech_last_text();
// the last text handed to the synthesiser, as it got it ("" before the first)
