/*
 * Carries text to the synthesiser and its samples back to the sound device. SPEECH_speakstring
 * converts and submits the text; SPEECH_pump must then keep running for the samples to arrive. The
 * device has to be open before SPEECH_init.
 */
#include "io/speech.h"

#include <cstdio>
#include <cstring>

#include "shell/platform/audio.h"
#include "shell/platform/speech_synth.h"
#include "shell/shared_records.h"
#include "shell/startup.h"

namespace {

void (*sink)(const int16_t*, int, int);
void (*recorder)(const char* text, int show);

}  // namespace

int SPEECH_init()
{
    MACIBM_showinit("Will init speech synthesis.");
    if (!PLAT_audio_is_open()) return 0;   // nowhere to speak to
    if (!PLAT_speech_open()) return 0;
    MACIBM_showinit("Did init speech synthesis.");
    return 1;
}

void SPEECH_close()
{
    PLAT_speech_close();
    PLAT_audio_stream_flush();
}

void SPEECH_latin1_to_utf8(const char* text, char* out, int out_size)
{
    if (!out || out_size <= 0) return;
    int at = 0;
    for (const unsigned char* c = (const unsigned char*)(text ? text : ""); *c; c++) {
        const int need = *c < 0x80 ? 1 : 2;
        // Stops while a byte remains for the terminator, and never writes half a pair. For a pair,
        // 0xE9 becomes 0xC3 0xA9.
        if (at + need >= out_size) break;
        if (need == 1) {
            out[at++] = (char)*c;
        } else {
            out[at++] = (char)(0xC0 | (*c >> 6));
            out[at++] = (char)(0x80 | (*c & 0x3F));
        }
    }
    out[at] = 0;
}

int SPEECH_speakstring(const char* text, int show)
{
    char cut[500];
    snprintf(cut, sizeof cut, "%s", text ? text : "");   // 499 characters at most
    if (recorder) recorder(cut, show);
    if (show) {
        snprintf(mnw.verbal_string, sizeof mnw.verbal_string, "%s", cut);
        // A text of 16 characters stays for 6 + 2 = 8 s.
        mnw.verbal_timeout = mnw.totl_time + 6.0f + 0.125f * (float)strlen(cut);
    }
    if (!mnw.voice_avail || !mnw.voice_on) return 0;
    // 499 characters at two bytes each plus the terminator need 999, so nothing is cut here.
    char utf8[1000];
    SPEECH_latin1_to_utf8(cut, utf8, sizeof utf8);
    PLAT_audio_stream_flush();   // what the old text left queued goes with it
    return PLAT_speech_say(utf8);
}

void SPEECH_pump()
{
    if (!PLAT_speech_rate()) return;
    int16_t block[4096];
    // Drains everything ready in blocks of up to 4096 samples, not just one block per frame.
    for (int n; (n = PLAT_speech_take(block, 4096)) > 0;) {
        if (sink) sink(block, n, PLAT_speech_rate());
        else PLAT_audio_stream_put(block, n, PLAT_speech_rate());
    }
}

void SPEECH_set_sink(void (*s)(const int16_t*, int, int)) { sink = s; }
void SPEECH_set_recorder(void (*r)(const char* text, int show)) { recorder = r; }
