/*
 * Checks the bytes of a WAV file and locates its samples without copying them. SOUND_wav_read
 * moves one offset forward through the tags, so they must come in the order RIFF, WAVE, fmt, data,
 * and it returns a code at the first failed check. SOUND_wav_fault turns that code into message
 * lines, and SOUND_wav_bytes_usable reduces it to yes or no.
 */
#include "io/sound_wav.h"

#include <cstdint>
#include <cstring>

#include "io/sound.h"

namespace {

// Reads n bytes, lowest first, whatever the host's byte order: 22 56 00 00 in hex gives 0x5622,
// which is 22050.
uint32_t le(const unsigned char* p, int n)
{
    uint32_t v = 0;
    for (int i = n - 1; i >= 0; i--) v = (v << 8) | p[i];
    return v;
}

// Moves at past the next occurrence of the tag; false when the bytes end first.
bool find4(const unsigned char* d, size_t n, size_t& at, const char* tag)
{
    // Written as i + 4 <= n because n - 4 would wrap round for fewer than four bytes.
    for (size_t i = at; i + 4 <= n; i++)
        if (memcmp(d + i, tag, 4) == 0) {
            at = i + 4;
            return true;
        }
    at = n;
    return false;
}

constexpr uint32_t FORMAT_RECORD = 18;   // tag, channels, rate, byte rate, block alignment, bits, extra size

}  // namespace

int SOUND_wav_read(const unsigned char* d, size_t n, wav_info_struct* out)
{
    size_t at = 0;
    if (!d || !find4(d, n, at, "RIFF")) return WAV_NOT_RIFF;
    if (!find4(d, n, at, "WAVE")) return WAV_NOT_WAVE;
    if (!find4(d, n, at, "fmt ")) return WAV_NO_FMT;
    if (n - at < 4) return WAV_NO_FMT_SIZE;
    const uint32_t fmt_size = le(d + at, 4);
    at += 4;
    // The record keeps its own 18 bytes of a longer chunk; a chunk past the end is a cut file.
    if (fmt_size < 16 || fmt_size > n - at) return WAV_SHORT_FMT;
    // Zeroed first, so a 16-byte chunk leaves the last two bytes 0.
    unsigned char f[FORMAT_RECORD] = {};
    memcpy(f, d + at, fmt_size < FORMAT_RECORD ? fmt_size : FORMAT_RECORD);
    // Skips the whole chunk, even beyond 18 bytes, so that the search for the data tag cannot
    // match inside it.
    at += fmt_size;
    if (le(f, 2) != 1) return WAV_NOT_PCM;
    if (le(f + 4, 4) != SOUND_RATE) return WAV_NOT_22050;
    const int channels = (int)le(f + 2, 2), bits = (int)le(f + 14, 2);
    if ((channels != 1 && channels != 2) || (bits != 8 && bits != 16)) return WAV_LAYOUT;
    if (!find4(d, n, at, "data")) return WAV_NO_DATA;
    if (n - at < 4) return WAV_NO_DATA_SIZE;
    size_t bytes = le(d + at, 4);
    at += 4;
    if (bytes > n - at) bytes = n - at;   // a size past the end: what the file holds
    const size_t frame = (size_t)channels * (size_t)bits / 8;
    // Drops a partial last frame: 16-bit stereo has 4-byte frames, so 1003 bytes become 1000. Less
    // than one frame ends as empty data.
    bytes -= bytes % frame;
    if (bytes == 0) return WAV_EMPTY_DATA;
    *out = {channels, bits, SOUND_RATE, at, bytes};
    return WAV_TAKEN;
}

const char* SOUND_wav_fault(int code, int line)
{
    // Rows are indexed by the WAV_ codes, so a new code needs its row at the same position.
    static const char* const lines[][3] = {
        {"", "", ""},
        {"This is not a RIFF file.", "", ""},
        {"This is not a WAVE file.", "", ""},
        {"WAVE file has no fmt chunk.", "", ""},
        {"Failed to read format size.", "", ""},
        {"Failed to read format chunk opening sound.", "", ""},
        {"The sound file is not a PCM file!", "It must be!", ""},
        {"This sound is not saved at 22050 hz! WAVs must be saved at 22050 hz! Open this sound with any sound "
         "editing program and save it with a frequency of 22050 hz!",
         "In Windows, you can use SoundRecorder, which comes with windws and can be run from "
         "START:PROGRAMS:ACCESSORIES. Mac users SoundEdit or SoundApp.",
         "Notify the designer of this airplane that their sounds are not all saved at 22050 hz, like they must be!"},
        {"The sound file must hold 1 or 2 channels of 8 or 16 bits.", "", ""},
        {"WAVE file has no data chunk.", "", ""},
        {"Failed to read data size.", "", ""},
        {"The sound-file data chunk has no data.", "", ""},
    };
    if (code < 0 || code >= (int)(sizeof lines / sizeof lines[0]) || line < 0 || line > 2) return "";
    return lines[code][line];
}

int SOUND_wav_bytes_usable(const unsigned char* data, size_t n)
{
    wav_info_struct w;
    return SOUND_wav_read(data, n, &w) == WAV_TAKEN;
}
