// The WAV reader of the sound slots: RIFF tags found by scanning byte by byte, as the
// files' many writers leave other chunks and padding between them.
#pragma once
#include <cstddef>

struct wav_info_struct {
    int    channels, bits, rate;        // of the format chunk
    size_t data_at, data_bytes;         // the samples: offset and length, whole frames, inside the file
};

enum {
    WAV_TAKEN = 0, WAV_NOT_RIFF, WAV_NOT_WAVE, WAV_NO_FMT, WAV_NO_FMT_SIZE, WAV_SHORT_FMT, WAV_NOT_PCM,
    WAV_NOT_22050, WAV_LAYOUT, WAV_NO_DATA, WAV_NO_DATA_SIZE, WAV_EMPTY_DATA
};

int SOUND_wav_read(const unsigned char* d, size_t n, wav_info_struct* out);
// WAV_TAKEN with out filled when the bytes are PCM at 22,050 Hz of 8 or 16 bits and 1 or 2
// channels with some data (a data size past the end is cut to what the file holds); else
// the first check that failed, out untouched

const char* SOUND_wav_fault(int code, int line);
// line 0-2 of the message for a failed check ("" past its lines)
