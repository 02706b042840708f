#include "screens/atc_speech.h"

#include <cmath>
#include <cstring>

#include "shell/random.h"
#include "shell/shared_records.h"
#include "shell/text_helpers.h"

// a random integer below n, as every random choice of the controllers draws it
static int rand_below(int n) { return RAND_next() * n / 32768; }

void get_phonetic(char w, std::string& input)
{
    static const char* const digits[10] = {"zero", "one", "two",   "three", "four",
                                           "five", "six", "seven", "eight", "niner"};
    static const char* const letters[26] = {
        "alpha", "bravo",   "charlie", "delta",  "echo",    "foxtrot", "golf",    "hotel",  "india",
        "juliet", "kilo",   "leema",   "mike",   "november", "oscar",  "papa",    "quebec", "romeo",
        "sierra", "tango",  "uniform", "victor", "whiskey", "x ray",   "yankee",  "zooloo"};
    if (w >= '0' && w <= '9') input = digits[w - '0'];
    else if (w >= 'A' && w <= 'Z') input = letters[w - 'A'];
}

void app_freq(std::string& input, int f1, int f2)
{
    const char s[] = {int_to_char(f1 / 100), ' ', int_to_char(f1 % 100 / 10), ' ', int_to_char(f1 % 10), 0};
    const char t[] = {int_to_char(f2 / 10), ' ', int_to_char(f2 % 10), 0};
    input += s;
    input += " point ";
    input += t;
}

void app_squawk(std::string& input)
{
    for (int i = 0; i < 4; i++) {
        if (i) input += ' ';
        input += (char)('0' + rand_below(8));
    }
}

void app_heading_string(std::string& input, int h, int hownear)
{
    if (hownear <= 0) hownear = 1;
    h %= 360;   // any size: one add or subtract would leave 10^9 where it was
    if (h < 0) h += 360;
    int r = (int)std::lround((double)h / hownear) * hownear;   // h >= 0, so halves go up
    if (r == 0) r = 360;
    // h < 360 keeps r below 720 whatever the step: three digits
    const char s[] = {int_to_char(r / 100), ' ', int_to_char(r / 10 % 10), ' ', int_to_char(r % 10), 0};
    input += s;
}

// the heading of a sum or difference of two ints, taken modulo 360 first so neither overflows
static int heading_of(long long h) { return (int)(h % 360); }

void app_wind_string(std::string& input, int wnd_dir, int wnd_spd, int shr_dir, int shr_spd)
{
    const long long total = (long long)wnd_spd + shr_spd;
    if (total < 1) {
        input += "Wind calm";
        return;
    }
    if (total < 5) {
        input += "Wind light and variable";
        return;
    }
    if (shr_spd > 5) input += "Wind shear alert. ";
    input += "Wind ";
    app_heading_string(input, wnd_dir, 10);
    input += " at " + std::to_string(wnd_spd);
    if (shr_dir > 10) {
        input += " variable ";
        app_heading_string(input, heading_of((long long)wnd_dir - shr_dir), 10);
        input += " to ";
        app_heading_string(input, heading_of((long long)wnd_dir + shr_dir), 10);
    }
    if (shr_spd > 5) input += " gust " + std::to_string(total);
}

void start_command_string(std::string& input, int us)
{
    char tail[sizeof veh[0].tailnum + 1];
    if (us) {
        input.assign(atc.callsign_for_us, strnlen(atc.callsign_for_us, sizeof atc.callsign_for_us));
        input += ' ';
        // the aircraft file's field need not be terminated
        const size_t n = strnlen(veh[0].tailnum, sizeof veh[0].tailnum);
        memcpy(tail, veh[0].tailnum, n);
        tail[n] = 0;
    } else {
        for (int i = 0; i < 3; i++) tail[i] = (char)('0' + rand_below(10));
        const int k = rand_below(36);
        tail[3] = (char)(k < 10 ? '0' + k : 'A' + k - 10);
        tail[4] = (char)('A' + rand_below(26));
        tail[5] = 0;
    }
    // the first character, such as the country letter, is not spoken
    for (const char* c = tail[0] ? tail + 1 : tail; *c; c++) {
        if (*c == ' ') continue;
        std::string word;
        get_phonetic(*c, word);
        input += word;
        input += ' ';
    }
}
