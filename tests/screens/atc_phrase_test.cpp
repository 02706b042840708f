// The controllers' phrase pieces: the spoken alphabet, frequencies and transponder codes
// digit by digit, headings, the wind, and the opening with a call sign and a spelled tail
// number (the user's, or a random aircraft's drawn from the generator).
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <regex>
#include <string>

#include "screens/atc_speech.h"
#include "shell/random.h"
#include "shell/shared_records.h"

namespace {

// The generator's own formula, at the state RAND_fill_table(0) leaves it in (it fills the
// ratio table with the first 10,000 draws).
struct Draws {
    uint32_t s = 1;
    Draws()
    {
        // The table fill consumes 10,000 draws, so a fresh Draws must skip as many to foretell the
        // next value the tested code will get.
        for (int i = 0; i < 10000; i++) next();
    }
    int next()
    {
        s = s * 1103515245u + 12345u;
        return (int)((s >> 16) & 0x7FFF);
    }
    // Scales a draw to 0..n-1 without a modulo: a draw of 16384 with n = 8 gives 131072 / 32768 =
    // 4. The product fits an int for the small n used here.
    int below(int n) { return next() * n / 32768; }
};

// The international radiotelephony alphabet, with our four spellings for the voice.
const char* const kWords[36] = {
    "zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "niner",
    "alpha", "bravo", "charlie", "delta", "echo", "foxtrot", "golf", "hotel", "india", "juliet",
    "kilo", "leema", "mike", "november", "oscar", "papa", "quebec", "romeo", "sierra", "tango",
    "uniform", "victor", "whiskey", "x ray", "yankee", "zooloo"};

// Expected word for one character: 'C' takes entry 10 + 2, charlie. Anything but a digit or a
// capital gives an empty string.
std::string word_of(char c)
{
    if (c >= '0' && c <= '9') return kWords[c - '0'];
    if (c >= 'A' && c <= 'Z') return kWords[10 + c - 'A'];
    return "";
}

void set_user(const char* callsign, const char* tail)
{
    snprintf(atc.callsign_for_us, sizeof atc.callsign_for_us, "%s", callsign);
    snprintf(veh[0].tailnum, sizeof veh[0].tailnum, "%s", tail);
}

}  // namespace

TEST(AtcPhrase, PhoneticWordsOfEveryDigitAndLetter)
{
    const char* const chars = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    for (int i = 0; i < 36; i++) {
        // The old text must vanish: a known character replaces the string, while an unknown one,
        // below, leaves it alone.
        std::string s = "old text";
        get_phonetic(chars[i], s);
        EXPECT_EQ(s, kWords[i]) << chars[i];
    }
    for (char c : {'a', 'z', ' ', '-', '\0', (char)0xC4}) {
        std::string s = "alpha";
        get_phonetic(c, s);
        EXPECT_EQ(s, "alpha") << (int)c;
    }
}

TEST(AtcPhrase, FrequenciesDigitByDigit)
{
    // Each place is spoken by itself: 1234 has 12 hundreds, which is no digit and becomes 0, then
    // 3 and 4. INT_MAX likewise keeps its last digit 7, and negative numbers are spoken as zeros.
    struct {
        int f1, f2;
        const char* said;
    } rows[] = {
        {118, 25, "1 1 8 point 2 5"},
        {1234, 7, "0 3 4 point 0 7"},   // a hundreds place of 12 is spoken as zero
        {135, 0, "1 3 5 point 0 0"},
        {-5, -95, "0 0 0 point 0 0"},
        {INT_MIN, INT_MAX, "0 0 0 point 0 7"},
    };
    for (const auto& r : rows) {
        std::string s = "contact center on ";
        app_freq(s, r.f1, r.f2);
        EXPECT_EQ(s, std::string("contact center on ") + r.said) << r.f1 << " " << r.f2;
    }
}

TEST(AtcPhrase, SquawksAreFourOctalDigitsFromTheDraws)
{
    RAND_fill_table(0);
    // This copy runs in step with the real generator, so one draw too many or too few in
    // app_squawk would put the later squawks out of line.
    Draws d;
    const std::regex form("[0-7]( [0-7]){3}");
    for (int i = 0; i < 2000; i++) {
        std::string s;
        app_squawk(s);
        ASSERT_TRUE(std::regex_match(s, form)) << s;
        std::string want;
        for (int k = 0; k < 4; k++) want += std::string(k ? " " : "") + (char)('0' + d.below(8));
        ASSERT_EQ(s, want) << "squawk " << i;
    }
}

TEST(AtcPhrase, HeadingsWrapRoundAndSayThreeDigits)
{
    // Headings wrap into the circle and are then rounded to the step, halves going up: -5 becomes
    // 355, then 360. A step of 0 or less leaves the heading as it is. Rounding may still leave the
    // circle, as 359 to the nearest 700 is spoken as 700.
    struct {
        int h, step;
        const char* said;
    } rows[] = {
        {94, 10, "0 9 0"},   {358, 5, "3 6 0"},   {0, 1, "3 6 0"},      {-5, 10, "3 6 0"},
        {725, 1, "0 0 5"},   {-725, 1, "3 5 5"},  {100, 0, "1 0 0"},    {100, -5, "1 0 0"},
        {1000000000, 1, "2 8 0"},                  {INT_MIN, 10, "2 3 0"}, {INT_MAX, 1, "1 2 7"},
        {355, 10, "3 6 0"},  {345, 10, "3 5 0"},  {359, 1000, "3 6 0"}, {359, 700, "7 0 0"},
    };
    for (const auto& r : rows) {
        std::string s = "turn left heading ";
        app_heading_string(s, r.h, r.step);
        EXPECT_EQ(s, std::string("turn left heading ") + r.said) << r.h << " step " << r.step;
    }
}

TEST(AtcPhrase, WindPhrases)
{
    // The shear speed is added to the wind for the gust, 12 + 8 = 20, and the swing is taken to
    // both sides, so 10 with 30 gives 340 to 040. The last row needs sums wider than an int:
    // 2147483647 twice is 4294967294.
    struct {
        int dir, spd, shr_dir, shr_spd;
        const char* said;
    } rows[] = {
        {0, 0, 0, 0, "Wind calm"},
        {270, -3, 0, 0, "Wind calm"},
        {3, 3, 0, 1, "Wind light and variable"},
        {90, 4, 0, 1, "Wind 0 9 0 at 4"},
        {90, 4, 0, 5, "Wind 0 9 0 at 4"},   // a gust increment of 5 is no gust
        {270, 12, 0, 8, "Wind shear alert. Wind 2 7 0 at 12 gust 20"},
        {200, 10, 20, 0, "Wind 2 0 0 at 10 variable 1 8 0 to 2 2 0"},
        {200, 10, 10, 0, "Wind 2 0 0 at 10"},
        {10, 8, 30, 0, "Wind 0 1 0 at 8 variable 3 4 0 to 0 4 0"},
        {INT_MAX, INT_MAX, INT_MAX, INT_MAX,
         "Wind shear alert. Wind 1 3 0 at 2147483647 variable 3 6 0 to 2 5 0 gust 4294967294"},
    };
    for (const auto& r : rows) {
        std::string s;
        app_wind_string(s, r.dir, r.spd, r.shr_dir, r.shr_spd);
        EXPECT_EQ(s, r.said) << r.dir << " " << r.spd << " " << r.shr_dir << " " << r.shr_spd;
    }
}

TEST(AtcPhrase, TheUsersCallSignAndTailNumber)
{
    // The first character of the tail is not spoken. A blank inside the tail adds nothing, whereas
    // a lower-case letter still leaves its separating blank.
    struct {
        const char *callsign, *tail, *said;
    } rows[] = {
        {"Larkspur", "N123AB", "Larkspur one two three alpha bravo "},
        {"Larkspur", "N", "Larkspur "},
        {"Larkspur", "", "Larkspur "},
        {"Larkspur", "N1a", "Larkspur one  "},   // no word for a lower-case letter, but its blank
        {"Larkspur", "N 12", "Larkspur one two "},
        {"", "N9", " niner "},
    };
    for (const auto& r : rows) {
        set_user(r.callsign, r.tail);
        // For the user the opening replaces what the string held; for a random aircraft, tested
        // further down, it is appended.
        std::string s = "earlier text";
        start_command_string(s, 1);
        EXPECT_EQ(s, r.said) << r.tail;
    }
}

TEST(AtcPhrase, LongCallSignsAndUnterminatedTailNumbersStayInTheirFields)
{
    // Regression: the aircraft file's tail field need not be terminated.
    memset(atc.callsign_for_us, 'C', sizeof atc.callsign_for_us);
    // Neither field holds a terminator now, so the reader must stop at the field sizes. The first
    // tail character is not spoken, hence one alpha less than the field is long.
    memset(veh[0].tailnum, 'A', sizeof veh[0].tailnum);
    std::string s;
    start_command_string(s, 1);
    std::string want(sizeof atc.callsign_for_us, 'C');
    want += ' ';
    for (size_t i = 1; i < sizeof veh[0].tailnum; i++) want += "alpha ";
    EXPECT_EQ(s, want);
}

TEST(AtcPhrase, ARandomAircraftsTailNumberFromTheDraws)
{
    RAND_fill_table(0);
    Draws d;
    const std::regex tail("[0-9]{3}[0-9A-Z][A-Z]");
    for (int i = 0; i < 200; i++) {
        std::string s = "Larkspur traffic, ";
        start_command_string(s, 0);
        // The draw order matters: three digits, one of 36 characters, then a letter. The first
        // digit is not spoken, but it must still be drawn here to stay in step.
        std::string drawn;
        for (int k = 0; k < 3; k++) drawn += (char)('0' + d.below(10));
        const int k = d.below(36);
        drawn += (char)(k < 10 ? '0' + k : 'A' + k - 10);
        drawn += (char)('A' + d.below(26));
        ASSERT_TRUE(std::regex_match(drawn, tail));
        std::string want = "Larkspur traffic, ";
        for (size_t c = 1; c < drawn.size(); c++) want += word_of(drawn[c]) + " ";
        ASSERT_EQ(s, want) << drawn;
    }
}
