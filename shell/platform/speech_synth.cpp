#include "shell/platform/speech_synth.h"

#include <espeak-ng/speak_lib.h>
#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace {

// One queue entry: a piece of the samples of text number gen.
enum { CHUNK_SAMPLES = 4096, QUEUE_CHUNKS = 128 };   // about 24 s at 22,050 Hz
struct chunk_struct {
    uint32_t gen;
    int      n;
    int16_t  s[CHUNK_SAMPLES];
};

// Single producer (the synthesiser's thread), single consumer (the main thread).
chunk_struct queue[QUEUE_CHUNKS];
std::atomic<uint32_t> head{0};      // next chunk to write, written by the producer
std::atomic<uint32_t> tail{0};      // next chunk to read, written by the consumer
int taken_in_tail;                  // samples of queue[tail] already handed out

std::atomic<uint32_t> current{0};   // the text now wanted
std::atomic<uint32_t> finished{0};  // the last text whose synthesis ended
int  rate;
std::string last_text;

// A forked child (a death test) has not the synthesiser's thread: there it is forgotten.
void forget_in_child() { rate = 0; }

bool stale(uint32_t gen) { return gen != current.load(std::memory_order_acquire); }

int on_samples(short* wav, int n, espeak_EVENT* events)
{
    const uint32_t gen = (uint32_t)(uintptr_t)events->user_data;
    for (espeak_EVENT* e = events; e->type != espeakEVENT_LIST_TERMINATED; e++)
        if (e->type == espeakEVENT_MSG_TERMINATED) finished.store(gen, std::memory_order_release);
    if (stale(gen)) return 1;   // cancelled: stop synthesising it
    for (int at = 0; wav && at < n;) {
        const uint32_t h = head.load(std::memory_order_relaxed);
        while (h - tail.load(std::memory_order_acquire) >= QUEUE_CHUNKS) {   // full: wait for the main thread
            if (stale(gen)) return 1;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        chunk_struct& c = queue[h % QUEUE_CHUNKS];
        c.gen = gen;
        c.n = std::min(n - at, (int)CHUNK_SAMPLES);
        memcpy(c.s, wav + at, (size_t)c.n * sizeof(int16_t));
        at += c.n;
        head.store(h + 1, std::memory_order_release);
    }
    return 0;
}

}  // namespace

int PLAT_speech_open()
{
    // Stopped before the process's exit frees what the synthesiser's thread may be using.
    static const bool hooked = (atexit(PLAT_speech_close), pthread_atfork(nullptr, nullptr, forget_in_child), true);
    (void)hooked;
    PLAT_speech_close();
    const int r = espeak_Initialize(AUDIO_OUTPUT_RETRIEVAL, 100, nullptr, 0);
    if (r <= 0) {
        fprintf(stderr, "speech: espeak-ng did not start\n");
        return 0;
    }
    espeak_SetSynthCallback(on_samples);
    if (espeak_SetVoiceByName("en") != EE_OK || espeak_SetParameter(espeakVOLUME, 100, 0) != EE_OK) {
        fprintf(stderr, "speech: espeak-ng has no English voice\n");
        espeak_Terminate();
        return 0;
    }
    rate = r;
    finished.store(current.load());   // nothing asked for yet
    return 1;
}

void PLAT_speech_close()
{
    if (!rate) return;
    current.fetch_add(1);
    espeak_Cancel();
    espeak_Terminate();
    rate = 0;
    tail.store(head.load());
    taken_in_tail = 0;
}

int PLAT_speech_say(const char* utf8)
{
    if (!rate) return EE_INTERNAL_ERROR;
    // From here the old text's samples are stale: its synthesis ends at its next callback
    // and nothing more of it is handed out. No wait for the synthesiser's thread.
    const uint32_t gen = current.fetch_add(1) + 1;
    last_text = utf8 ? utf8 : "";
    const espeak_ERROR e = espeak_Synth(last_text.c_str(), last_text.size() + 1, 0, POS_CHARACTER, 0,
                                        espeakCHARS_UTF8, nullptr, (void*)(uintptr_t)gen);
    if (e != EE_OK) finished.store(gen);
    return e == EE_OK ? 0 : (int)e;
}

int PLAT_speech_take(int16_t* out, int max)
{
    int got = 0;
    while (got < max) {
        const uint32_t t = tail.load(std::memory_order_relaxed);
        if (t == head.load(std::memory_order_acquire)) break;
        const chunk_struct& c = queue[t % QUEUE_CHUNKS];
        if (!stale(c.gen)) {
            const int k = std::min(max - got, c.n - taken_in_tail);
            memcpy(out + got, c.s + taken_in_tail, (size_t)k * sizeof(int16_t));
            got += k;
            taken_in_tail += k;
            if (taken_in_tail < c.n) break;
        }
        taken_in_tail = 0;
        tail.store(t + 1, std::memory_order_release);
    }
    return got;
}

int PLAT_speech_busy()
{
    return rate && finished.load(std::memory_order_acquire) != current.load(std::memory_order_acquire);
}

int PLAT_speech_rate() { return rate; }

const char* PLAT_speech_last_text() { return last_text.c_str(); }
