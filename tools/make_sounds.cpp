// The simulator's sound set, synthesised from the recipes in resources/sounds/: each
// recipe file names a sound folder ("engine.txt" fills "engine/") and describes its
// sounds in a few lines of harmonics, noise bands, envelopes and lengths; the callouts
// are spoken by espeak-ng. Every file is mono 16-bit PCM at 22,050 Hz. Loops repeat
// without a seam: their tones hold a whole number of cycles, their noise is cross-faded
// end into start, and the loop begins where one sample steps least to the next.
//
// Usage: make_sounds <recipe folder> <sound folder>
//
// Recipe lines ('#' starts a comment):
//   sound NAME loop|once SECONDS    a new sound
//   sound NAME say TEXT...          a callout spoken by espeak-ng
//   tone HZ A1 [A2 ...]             harmonics 1, 2, ... of HZ at these amplitudes
//   noise LO HI LEVEL               noise between LO and HI Hz at LEVEL (RMS)
//   drops RATE LEVEL DECAY LO HI    RATE random bursts a second of LO-HI noise, each dying in DECAY s
//   am HZ DEPTH                     the level swings by DEPTH (0-1) at HZ
//   sweep FROM TO                   the tones' pitch glides from FROM to TO times (one-shots)
//   env ATTACK HOLD RELEASE         one-shot envelope, s: rise, hold, fall to silence
//   peak LEVEL                      the sound scaled to this peak of full scale (0.7 unless given)
#include <espeak-ng/speak_lib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int RATE = 22050;

struct tone_struct { double hz; std::vector<double> amps; };
struct noise_struct { double lo, hi, level; };
struct drops_struct { double rate, level, decay, lo, hi; };

struct recipe_struct {
    std::string name, say;
    bool loop = false;
    double seconds = 1.0;
    std::vector<tone_struct> tones;
    std::vector<noise_struct> noises;
    std::vector<drops_struct> drops;
    double am_hz = 0, am_depth = 0;
    double sweep_from = 1, sweep_to = 1;
    double attack = 0.005, hold = -1, release = 0.005;   // hold < 0: to the end
    double peak = 0.7;
};

// The C standard's sample generator, seeded per sound so that every build makes the same files.
struct lcg {
    uint32_t s;
    double next() { s = s * 1103515245u + 12345u; return ((s >> 16) & 0x7FFF) / 32767.0; }
    double centred() { return next() * 2.0 - 1.0; }
};

uint32_t seed_of(const std::string& name)
{
    uint32_t h = 2166136261u;
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    return h;
}

// A biquad section (direct form I) of the audio cookbook: high- or low-pass, Q 0.707.
struct biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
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

biquad make(bool high, double f)
{
    f = std::clamp(f, 10.0, RATE * 0.45);
    const double w = 2 * M_PI * f / RATE, c = cos(w), a = sin(w) / (2 * 0.707);
    const double a0 = 1 + a;
    biquad q;
    q.b0 = (high ? (1 + c) / 2 : (1 - c) / 2) / a0;
    q.b1 = (high ? -(1 + c) : (1 - c)) / a0;
    q.b2 = q.b0;
    q.a1 = -2 * c / a0;
    q.a2 = (1 - a) / a0;
    return q;
}

// n samples of noise between lo and hi Hz at unit RMS.
std::vector<double> band(lcg& r, double lo, double hi, size_t n)
{
    biquad h1 = make(true, lo), h2 = make(true, lo), l1 = make(false, hi), l2 = make(false, hi);
    const size_t settle = RATE / 5;
    std::vector<double> out(n);
    for (size_t i = 0; i < n + settle; i++) {
        const double y = l2.run(l1.run(h2.run(h1.run(r.centred()))));
        if (i >= settle) out[i - settle] = y;
    }
    double sum = 0;
    for (double v : out) sum += v * v;
    const double rms = n ? sqrt(sum / (double)n) : 0;
    if (rms > 0)
        for (double& v : out) v /= rms;
    return out;
}

// A loop's frequency moved to the nearest that fits a whole number of cycles into it.
double fit(double hz, double seconds) { return std::max(1.0, std::round(hz * seconds)) / seconds; }

std::vector<double> synthesise(const recipe_struct& rc)
{
    const size_t n = (size_t)std::lround(rc.seconds * RATE);
    const double len = (double)n / RATE;   // the loop's exact length
    // Noise of a loop runs on past its end by the cross-fade, which lays it over the start.
    const size_t xfade = rc.loop ? std::min<size_t>(RATE / 10, n / 4) : 0;
    const size_t made = n + xfade;
    lcg r{seed_of(rc.name)};
    std::vector<double> noisy(made, 0.0);
    for (const noise_struct& b : rc.noises) {
        const std::vector<double> x = band(r, b.lo, b.hi, made);
        for (size_t i = 0; i < made; i++) noisy[i] += b.level * x[i];
    }
    for (const drops_struct& d : rc.drops) {
        const std::vector<double> x = band(r, d.lo, d.hi, made);
        const double fall = exp(-1.0 / (std::max(d.decay, 0.001) * RATE));
        double e = 0;
        for (size_t i = 0; i < made; i++) {
            if (r.next() < d.rate / RATE) e = std::max(e, 0.4 + 0.6 * r.next());
            noisy[i] += d.level * e * x[i];
            e *= fall;
        }
    }
    std::vector<double> out(n, 0.0);
    for (size_t i = 0; i < n; i++) {
        if (i < xfade) {
            const double t = (double)i / (double)xfade;   // equal-power: the level does not dip
            out[i] = noisy[i] * sin(M_PI / 2 * t) + noisy[n + i] * cos(M_PI / 2 * t);
        } else {
            out[i] = noisy[i];
        }
    }
    for (const tone_struct& t : rc.tones) {
        const double hz = rc.loop ? fit(t.hz, len) : t.hz;
        double phase = 0;
        for (size_t i = 0; i < n; i++) {
            const double glide = rc.loop ? 1.0 : rc.sweep_from + (rc.sweep_to - rc.sweep_from) * (double)i / (double)n;
            double v = 0;
            for (size_t k = 0; k < t.amps.size(); k++) v += t.amps[k] * sin((double)(k + 1) * phase);
            out[i] += v;
            phase += 2 * M_PI * hz * glide / RATE;
            if (phase > 2 * M_PI * 1000) phase = fmod(phase, 2 * M_PI);
        }
    }
    if (rc.am_depth > 0) {
        const double hz = rc.loop ? fit(rc.am_hz, len) : rc.am_hz;
        for (size_t i = 0; i < n; i++)
            out[i] *= 1.0 - rc.am_depth * 0.5 * (1.0 - cos(2 * M_PI * hz * (double)i / RATE));
    }
    if (!rc.loop) {
        const double hold = rc.hold < 0 ? len - rc.attack - rc.release : rc.hold;
        for (size_t i = 0; i < n; i++) {
            const double t = (double)i / RATE;
            double g = 1;
            if (t < rc.attack) g = t / rc.attack;
            else if (t > rc.attack + hold) g = std::max(0.0, 1.0 - (t - rc.attack - hold) / std::max(rc.release, 1e-3));
            out[i] *= g;
        }
    } else {
        // Begin where the signal steps least, so the join is as smooth as the rest.
        size_t best = 0;
        double step = 1e30;
        for (size_t i = 0; i < n; i++) {
            const double s = fabs(out[i] - out[(i + n - 1) % n]);
            if (s < step) {
                step = s;
                best = i;
            }
        }
        std::rotate(out.begin(), out.begin() + (long)best, out.end());
    }
    double top = 0;
    for (double v : out) top = std::max(top, fabs(v));
    if (top > 0)
        for (double& v : out) v *= rc.peak / top;
    return out;
}

std::vector<int16_t> spoken;

int collect(short* wav, int n, espeak_EVENT*)
{
    if (wav) spoken.insert(spoken.end(), wav, wav + n);
    return 0;
}

// A callout as espeak-ng says it, silence trimmed, 40 ms of quiet each side and at
// least 0.32 s in all.
std::vector<double> speak(const recipe_struct& rc)
{
    spoken.clear();
    espeak_Synth(rc.say.c_str(), rc.say.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_AUTO, nullptr, nullptr);
    espeak_Synchronize();
    size_t a = 0, b = spoken.size();
    while (a < b && std::abs(spoken[a]) < 300) a++;
    while (b > a && std::abs(spoken[b - 1]) < 300) b--;
    const size_t body = b - a, pad = std::max<size_t>(RATE / 25, ((size_t)(0.32 * RATE) > body ? ((size_t)(0.32 * RATE) - body) / 2 + 1 : 0));
    std::vector<double> out(body + 2 * pad, 0.0);
    double top = 0;
    for (size_t i = 0; i < body; i++) top = std::max(top, (double)std::abs(spoken[a + i]));
    for (size_t i = 0; i < body; i++) out[pad + i] = top > 0 ? spoken[a + i] / top * rc.peak : 0.0;
    return out;
}

void put32(std::string& f, uint32_t v) { for (int i = 0; i < 4; i++) f.push_back((char)((v >> (8 * i)) & 0xFF)); }
void put16(std::string& f, uint16_t v) { f.push_back((char)(v & 0xFF)); f.push_back((char)(v >> 8)); }

bool write_wav(const fs::path& path, const std::vector<double>& x)
{
    std::string f = "RIFF";
    put32(f, 36 + (uint32_t)x.size() * 2);
    f += "WAVEfmt ";
    put32(f, 16);
    put16(f, 1);   // PCM
    put16(f, 1);   // mono
    put32(f, RATE);
    put32(f, RATE * 2);
    put16(f, 2);
    put16(f, 16);
    f += "data";
    put32(f, (uint32_t)x.size() * 2);
    for (double v : x) put16(f, (uint16_t)(int16_t)std::lround(std::clamp(v, -1.0, 1.0) * 32767.0));
    const fs::path tmp = path.string() + ".tmp";
    {
        std::ofstream o(tmp, std::ios::binary);
        o.write(f.data(), (std::streamsize)f.size());
        if (!o) return false;
    }
    std::error_code ec;
    fs::rename(tmp, path, ec);
    return !ec;
}

bool read_recipes(const fs::path& file, std::vector<recipe_struct>& out)
{
    std::ifstream in(file);
    if (!in) return false;
    std::string line;
    int no = 0;
    while (std::getline(in, line)) {
        no++;
        if (const size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream s(line);
        std::string word;
        if (!(s >> word)) continue;
        auto bad = [&](const char* why) {
            fprintf(stderr, "make_sounds: %s line %d: %s\n", file.string().c_str(), no, why);
            return false;
        };
        if (word == "sound") {
            recipe_struct rc;
            std::string kind;
            if (!(s >> rc.name >> kind)) return bad("sound NAME loop|once SECONDS, or sound NAME say TEXT");
            if (kind == "say") {
                std::getline(s, rc.say);
                rc.peak = 0.8;
                if (rc.say.find_first_not_of(' ') == std::string::npos) return bad("nothing to say");
            } else if (kind == "loop" || kind == "once") {
                rc.loop = kind == "loop";
                if (!(s >> rc.seconds) || rc.seconds < 0.01 || rc.seconds > 30) return bad("a length of 0.01 to 30 s");
            } else {
                return bad("loop, once or say");
            }
            out.push_back(rc);
            continue;
        }
        if (out.empty()) return bad("a line before the first sound");
        recipe_struct& rc = out.back();
        if (word == "tone") {
            tone_struct t;
            if (!(s >> t.hz)) return bad("tone HZ A1 [A2 ...]");
            for (double a; s >> a;) t.amps.push_back(a);
            if (t.amps.empty()) return bad("a tone needs its amplitudes");
            rc.tones.push_back(t);
        } else if (word == "noise") {
            noise_struct b;
            if (!(s >> b.lo >> b.hi >> b.level)) return bad("noise LO HI LEVEL");
            rc.noises.push_back(b);
        } else if (word == "drops") {
            drops_struct d;
            if (!(s >> d.rate >> d.level >> d.decay >> d.lo >> d.hi)) return bad("drops RATE LEVEL DECAY LO HI");
            rc.drops.push_back(d);
        } else if (word == "am") {
            if (!(s >> rc.am_hz >> rc.am_depth)) return bad("am HZ DEPTH");
        } else if (word == "sweep") {
            if (!(s >> rc.sweep_from >> rc.sweep_to)) return bad("sweep FROM TO");
        } else if (word == "env") {
            if (!(s >> rc.attack >> rc.hold >> rc.release)) return bad("env ATTACK HOLD RELEASE");
        } else if (word == "peak") {
            if (!(s >> rc.peak) || rc.peak <= 0 || rc.peak > 1) return bad("peak 0-1");
        } else {
            return bad("unknown word");
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        fprintf(stderr, "usage: make_sounds <recipe folder> <sound folder>\n");
        return 2;
    }
    const int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, 0);
    if (rate != RATE) {
        fprintf(stderr, "make_sounds: espeak-ng gave %d Hz, not %d\n", rate, RATE);
        return 1;
    }
    espeak_SetSynthCallback(collect);
    espeak_SetVoiceByName("en");
    espeak_SetParameter(espeakRATE, 190, 0);
    espeak_SetParameter(espeakPITCH, 40, 0);
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(argv[1]))
        if (e.path().extension() == ".txt") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        std::vector<recipe_struct> recipes;
        if (!read_recipes(file, recipes)) return 1;
        const fs::path out = fs::path(argv[2]) / file.stem();
        fs::create_directories(out);
        for (const recipe_struct& rc : recipes) {
            const std::vector<double> x = rc.say.empty() ? synthesise(rc) : speak(rc);
            if (!write_wav(out / rc.name, x)) {
                fprintf(stderr, "make_sounds: could not write %s\n", (out / rc.name).string().c_str());
                return 1;
            }
        }
    }
    espeak_Terminate();
    return 0;
}
