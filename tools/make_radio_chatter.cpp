// The radio chatter of the sound folder "radio chatter": short phrases of our own spoken
// by espeak-ng (22,050 Hz, its native rate), band-passed to a radio's 300-3,000 Hz with a
// little seeded hiss, written as 16-bit mono PCM WAV files.
//
// Usage: make_radio_chatter <folder>
#include <espeak-ng/speak_lib.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Global because espeak-ng calls back through a plain function pointer; it holds one phrase at a
// time, so main clears it before each synthesis.
std::vector<int16_t> samples;

// espeak-ng hands over the speech in successive blocks, which are appended in order; a null wav
// marks the end of synthesis, and returning 0 lets it continue.
int collect(short* wav, int n, espeak_EVENT*)
{
    if (wav) samples.insert(samples.end(), wav, wav + n);
    return 0;
}

// A biquad section (direct form I) of the audio cookbook.
struct biquad {
    // The coefficients are already divided by a0, so no a0 is kept. The last two inputs and
    // outputs are the filter's memory, so every stage of a chain needs its own instance.
    double b0, b1, b2, a1, a2, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double run(double x)
    {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// Second-order section with Q 0.707, about 3 dB down at f, which must lie below rate / 2. The
// high-pass numerators sum to zero, blocking any constant offset; the low-pass has unity gain at 0
// Hz.
biquad make(bool high, double f, double rate)
{
    const double w = 2 * M_PI * f / rate, c = cos(w), a = sin(w) / (2 * 0.707);
    const double a0 = 1 + a;
    biquad q{};
    if (high) {
        q.b0 = (1 + c) / 2 / a0;
        q.b1 = -(1 + c) / a0;
    } else {
        q.b0 = (1 - c) / 2 / a0;
        q.b1 = (1 - c) / a0;
    }
    q.b2 = q.b0;
    q.a1 = -2 * c / a0;
    q.a2 = (1 - a) / a0;
    return q;
}

// Low byte first, as WAV requires, whatever the byte order of the host.
void put32(FILE* f, uint32_t v) { for (int i = 0; i < 4; i++) fputc((v >> (8 * i)) & 0xFF, f); }
void put16(FILE* f, uint16_t v) { fputc(v & 0xFF, f); fputc(v >> 8, f); }

// Writes beside the target and renames at the end, so a failed write never leaves a truncated file
// under the final name.
bool write_wav(const std::string& path, const std::vector<int16_t>& pcm, int rate)
{
    const std::string tmp = path + ".tmp";
    FILE* f = fopen(tmp.c_str(), "wb");
    if (!f) return false;
    const uint32_t bytes = (uint32_t)pcm.size() * 2;
    fwrite("RIFF", 1, 4, f);
    // The RIFF size counts what follows it: 4 for WAVE, 24 for the format chunk, 8 for the data
    // header, then the samples.
    put32(f, 36 + bytes);
    fwrite("WAVEfmt ", 1, 8, f);
    put32(f, 16);
    put16(f, 1);   // PCM
    put16(f, 1);   // mono
    put32(f, (uint32_t)rate);
    // Bytes per second, 44,100 at 22,050 Hz; then bytes per sample frame and bits per sample.
    put32(f, (uint32_t)rate * 2);
    put16(f, 2);
    put16(f, 16);
    fwrite("data", 1, 4, f);
    put32(f, bytes);
    for (int16_t s : pcm) put16(f, (uint16_t)s);
    // Must be read before fclose invalidates f; fclose is checked too, since its final flush can
    // fail.
    const bool ok = !ferror(f);
    if (fclose(f) != 0 || !ok) {
        remove(tmp.c_str());
        return false;
    }
    return rename(tmp.c_str(), path.c_str()) == 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: make_radio_chatter <folder>\n");
        return 2;
    }
    // Synchronous mode delivers audio to the callback and returns the sample rate, or -1 on
    // failure, which the next test also catches.
    const int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, 0);
    if (rate != 22050) {
        fprintf(stderr, "make_radio_chatter: espeak-ng gave %d Hz, not 22050\n", rate);
        return 1;
    }
    espeak_SetSynthCallback(collect);
    espeak_SetVoiceByName("en");
    static const struct { const char* name; const char* text; int pitch, speed; } phrases[] = {
        {"tower_1.wav", "Cessna three four tango, runway two seven, cleared to land, wind two six zero at eight.", 45, 185},
        {"tower_2.wav", "Traffic, eleven o'clock, two miles, opposite direction, altitude unknown.", 50, 190},
        {"approach_1.wav", "Skyline four twelve, descend and maintain four thousand, expect the ILS.", 40, 195},
        {"approach_2.wav", "Roger, climbing to flight level one two zero, Skyline four twelve.", 60, 180},
        {"ground_1.wav", "Taxi to holding point alpha one via taxiway bravo, hold short.", 48, 185},
        {"ground_2.wav", "Holding short runway three four, ready for departure.", 62, 175},
        {"center_1.wav", "Contact center on one three two decimal four five, good day.", 42, 190},
        {"center_2.wav", "One three two four five, good day.", 58, 185},
    };
    const std::filesystem::path out = argv[1];
    std::filesystem::create_directories(out);
    // Carries on from phrase to phrase, so changing one phrase's length or place changes the hiss
    // of those after it.
    uint32_t hiss_state = 17;
    for (const auto& p : phrases) {
        samples.clear();
        espeak_SetParameter(espeakPITCH, p.pitch, 0);
        espeak_SetParameter(espeakRATE, p.speed, 0);
        espeak_Synth(p.text, std::string(p.text).size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_AUTO, nullptr, nullptr);
        espeak_Synchronize();
        // New sections per phrase, so no filter memory leaks from the previous one; two in series
        // double the slope.
        biquad hp = make(true, 300.0, rate), hp2 = make(true, 300.0, rate);
        biquad lp = make(false, 3000.0, rate), lp2 = make(false, 3000.0, rate);
        std::vector<int16_t> pcm;
        pcm.reserve(samples.size() + rate / 4);
        const size_t lead = rate / 10;   // a tenth of a second of open carrier on each side
        for (size_t i = 0; i < samples.size() + 2 * lead; i++) {
            const double s = i >= lead && i < lead + samples.size() ? samples[i - lead] : 0.0;
            hiss_state = hiss_state * 1103515245u + 12345u;
            // Bits 16 to 30 scaled to -450..450; added after the filters, so the hiss itself is
            // not band-limited.
            const double hiss = (((hiss_state >> 16) & 0x7FFF) / 32767.0 - 0.5) * 900.0;
            double y = lp2.run(lp.run(hp2.run(hp.run(s * 1.6)))) + hiss;
            // Keeps the result within 26,000 either way, so the int16_t cast cannot overflow: an
            // input of 26,000 becomes about 19,801.
            y = std::tanh(y / 26000.0) * 26000.0;   // the radio's soft clipping
            pcm.push_back((int16_t)lround(y));
        }
        if (!write_wav((out / p.name).string(), pcm, rate)) {
            fprintf(stderr, "make_radio_chatter: could not write %s\n", p.name);
            return 1;
        }
    }
    espeak_Terminate();
    return 0;
}
