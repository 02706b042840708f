// Speech: everything the simulator says goes through SPEECH_speakstring, which shows the
// text on the message line and hands it to the synthesised voice (espeak-ng, through
// shell/platform/speech_synth), cutting off whatever is still being said. Main thread only.
#pragma once
#include <cstdint>

int  SPEECH_init();
// starts the voice after SOUND_init: 1 when it speaks, 0 without it (no sound device, or
// the synthesiser failed). The start-up stores it in voice_avail and voice_on.
void SPEECH_close();
// releases the voice (SOUND_close calls it)

int  SPEECH_speakstring(const char* text, int show);
// text (taken as Latin-1, cut to 499 characters): show nonzero puts it on the message
// line (verbal_string) until totl_time + 6 + 0.125 s per character (verbal_timeout); show
// 0 leaves the message line alone. Spoken when voice_avail and voice_on. 0, or the
// synthesiser's error code.

void SPEECH_pump();
// main thread, every frame: moves the samples the voice has made to the sound device

void SPEECH_latin1_to_utf8(const char* text, char* out, int out_size);
// text's bytes as ISO 8859-1 characters, written as UTF-8 into out (bounded, terminated)

void SPEECH_set_sink(void (*sink)(const int16_t* samples, int n, int rate));
// test seam: SPEECH_pump hands the samples to sink instead of the device (nullptr: device)
void SPEECH_set_recorder(void (*record)(const char* text, int show));
// test seam: every SPEECH_speakstring hands record its (cut) text first (nullptr: none)
