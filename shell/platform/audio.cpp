#include "shell/platform/audio.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <pthread.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

ALCdevice*  device;
ALCcontext* context;
ALuint      source[PLAT_AUDIO_SLOTS];
ALuint      buffer[PLAT_AUDIO_SLOTS];     // 0: the slot holds none
ALuint      voice;                        // the stream's source
std::vector<ALuint> voice_free;           // stream buffers played out, ready for reuse
int         forced_lost;
int         forced_none;

// A forked child (a death test) has none of the mixer's threads: it must not wait for
// them, so there the device is forgotten, not closed.
void forget_in_child()
{
    context = nullptr;
    device = nullptr;
    voice = 0;
    for (int i = 0; i < PLAT_AUDIO_SLOTS; i++) source[i] = buffer[i] = 0;
    voice_free.clear();
}

bool slot_ok(int slot) { return context && slot >= 0 && slot < PLAT_AUDIO_SLOTS; }

// Buffers the voice's source has played, back to the free list.
void reclaim_voice()
{
    ALint done = 0;
    alGetSourcei(voice, AL_BUFFERS_PROCESSED, &done);
    while (done-- > 0) {
        ALuint b = 0;
        alSourceUnqueueBuffers(voice, 1, &b);
        voice_free.push_back(b);
    }
}

// A source that sounds where the listener is: our own fade and Doppler shape the level
// and pitch, so OpenAL's distance model must leave them alone.
void at_listener(ALuint s)
{
    alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(s, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSourcef(s, AL_ROLLOFF_FACTOR, 0.0f);
}

}  // namespace

int PLAT_audio_open()
{
    static const bool hooked = (atexit(PLAT_audio_close), pthread_atfork(nullptr, nullptr, forget_in_child), true);
    (void)hooked;
    PLAT_audio_close();
    device = forced_none ? nullptr : alcOpenDevice(nullptr);
    if (!device) {
        fprintf(stderr, "sound: no audio device could be opened\n");
        return 0;
    }
    context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        fprintf(stderr, "sound: the audio device refused a context\n");
        PLAT_audio_close();
        return 0;
    }
    alGetError();
    alGenSources(PLAT_AUDIO_SLOTS, source);
    alGenSources(1, &voice);
    if (alGetError() != AL_NO_ERROR) {
        fprintf(stderr, "sound: the audio device gave fewer than %d sources\n", PLAT_AUDIO_SLOTS + 1);
        for (ALuint& s : source) s = 0;
        voice = 0;
        PLAT_audio_close();
        return 0;
    }
    for (ALuint s : source) at_listener(s);
    at_listener(voice);
    return 1;
}

void PLAT_audio_close()
{
    if (context) {
        for (int i = 0; i < PLAT_AUDIO_SLOTS; i++) {
            if (source[i]) {
                alSourceStop(source[i]);
                alSourcei(source[i], AL_BUFFER, 0);
                alDeleteSources(1, &source[i]);
            }
            if (buffer[i]) alDeleteBuffers(1, &buffer[i]);
            source[i] = buffer[i] = 0;
        }
        if (voice) {
            alSourceStop(voice);
            reclaim_voice();
            alSourcei(voice, AL_BUFFER, 0);
            alDeleteSources(1, &voice);
            voice = 0;
        }
        if (!voice_free.empty()) alDeleteBuffers((ALsizei)voice_free.size(), voice_free.data());
        voice_free.clear();
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
        context = nullptr;
    }
    if (device) alcCloseDevice(device);
    device = nullptr;
    forced_lost = 0;
}

int PLAT_audio_is_open() { return context != nullptr; }

int PLAT_audio_connected()
{
    if (!device || forced_lost) return 0;
    if (!alcIsExtensionPresent(device, "ALC_EXT_disconnect")) return 1;
    ALCint connected = 1;
    alcGetIntegerv(device, ALC_CONNECTED, 1, &connected);
    return connected ? 1 : 0;
}

void PLAT_audio_force_lost(int lost) { forced_lost = lost; }

void PLAT_audio_force_no_device(int none) { forced_none = none; }

int PLAT_audio_buffer(int slot, const void* pcm, int bytes, int channels, int bits, int rate)
{
    if (!slot_ok(slot) || !pcm || bytes <= 0) return 0;
    ALenum format;
    if (channels == 1) format = bits == 8 ? AL_FORMAT_MONO8 : AL_FORMAT_MONO16;
    else if (channels == 2) format = bits == 8 ? AL_FORMAT_STEREO8 : AL_FORMAT_STEREO16;
    else return 0;
    PLAT_audio_release(slot);
    alGetError();
    ALuint b = 0;
    alGenBuffers(1, &b);
    alBufferData(b, format, pcm, bytes, rate);
    if (alGetError() != AL_NO_ERROR) {
        if (b) alDeleteBuffers(1, &b);
        return 0;
    }
    buffer[slot] = b;
    alSourcei(source[slot], AL_BUFFER, (ALint)b);
    return 1;
}

void PLAT_audio_release(int slot)
{
    if (!slot_ok(slot)) return;
    alSourceStop(source[slot]);
    alSourcei(source[slot], AL_BUFFER, 0);
    if (buffer[slot]) alDeleteBuffers(1, &buffer[slot]);
    buffer[slot] = 0;
}

void PLAT_audio_play(int slot, int loop, float pitch, float gain)
{
    if (!slot_ok(slot) || !buffer[slot]) return;
    alSourcei(source[slot], AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcef(source[slot], AL_PITCH, pitch);
    alSourcef(source[slot], AL_GAIN, gain);
    alSourceRewind(source[slot]);
    alSourcePlay(source[slot]);
}

void PLAT_audio_set(int slot, float pitch, float gain)
{
    if (!slot_ok(slot)) return;
    alSourcef(source[slot], AL_PITCH, pitch);
    alSourcef(source[slot], AL_GAIN, gain);
}

void PLAT_audio_stop(int slot)
{
    if (slot_ok(slot)) alSourceStop(source[slot]);
}

int PLAT_audio_sounding(int slot)
{
    if (!slot_ok(slot)) return 0;
    ALint state = AL_STOPPED;
    alGetSourcei(source[slot], AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

float PLAT_audio_pitch(int slot)
{
    float v = 0.0f;
    if (slot_ok(slot)) alGetSourcef(source[slot], AL_PITCH, &v);
    return v;
}

float PLAT_audio_gain(int slot)
{
    float v = 0.0f;
    if (slot_ok(slot)) alGetSourcef(source[slot], AL_GAIN, &v);
    return v;
}

void PLAT_audio_stream_put(const int16_t* samples, int n, int rate)
{
    if (!context || !samples || n <= 0 || rate <= 0) return;
    reclaim_voice();
    ALuint b = 0;
    if (!voice_free.empty()) {
        b = voice_free.back();
        voice_free.pop_back();
    } else {
        alGenBuffers(1, &b);
    }
    alBufferData(b, AL_FORMAT_MONO16, samples, n * (int)sizeof(int16_t), rate);
    alSourceQueueBuffers(voice, 1, &b);
    ALint state = AL_STOPPED;
    alGetSourcei(voice, AL_SOURCE_STATE, &state);
    if (state != AL_PLAYING) alSourcePlay(voice);   // a stream that ran dry starts again
}

void PLAT_audio_stream_flush()
{
    if (!context) return;
    alSourceStop(voice);
    reclaim_voice();   // once stopped, everything queued counts as processed
}

int PLAT_audio_stream_queued()
{
    if (!context) return 0;
    ALint queued = 0, done = 0;
    alGetSourcei(voice, AL_BUFFERS_QUEUED, &queued);
    alGetSourcei(voice, AL_BUFFERS_PROCESSED, &done);
    return queued - done;
}
