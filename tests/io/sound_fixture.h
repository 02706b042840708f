// Sound tests: a folder of WAV files made in code, the sound slots loaded from it over
// OpenAL Soft's null device, and a reader of Python's verdicts.
#pragma once
#include <string>
#include <vector>

#include "tests/shell/app_fixture.h"

std::string SND_wav_bytes(double seconds, int bits = 16, int channels = 1, int rate = 22050, double hz = 1000.0,
                          double level = 0.5);
// a RIFF WAVE file of PCM samples: a sine of hz at level of full scale

struct SoundFolder : AppFolder {
    SoundFolder();
    // AppFolder with wav_path at its "Resources:sounds:", sound on over the null device,
    // every slot empty, REAL_time 100 and "Error.out" in root
    ~SoundFolder();
    void put(const std::string& folder, const std::string& file, const std::string& bytes) const;
    // writes the file below "Resources/sounds/<folder>/" (folder as the slot table names it, no ':')
    void load(int slot, const std::string& folder, const std::string& file, double seconds) const;
    // a 16-bit mono 22,050 Hz file of that length, written and loaded into the slot
};

std::string SND_python(const std::string& script);
// standard output of python3 running the script (empty when python3 fails)
