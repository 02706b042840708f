// The fixed-buffer text helpers: every result within 499 characters, sources never
// written, unterminated buffers read no further than 500 bytes.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

#include "shell/HL_TYPES.h"
#include "shell/text_helpers.h"
#include "shell/utf8_log.h"
#include <sstream>

TEST(TextHelpers, CopiesAndJoinsStayWithin499Characters)
{
    const std::string a300(300, 'a'), b300(300, 'b');
    char out[500];
    C_plus_C(a300.c_str(), b300.c_str(), out);
    EXPECT_EQ(std::string(out), a300 + std::string(199, 'b'));

    // a 600-character source is copied as 499 and stays as it was
    const std::string big(600, 'z');
    std::string src = big;
    C_to_C(src.c_str(), out);
    EXPECT_EQ(std::string(out), std::string(499, 'z'));
    EXPECT_EQ(src, big);

    // an unterminated 500-byte buffer: no byte past it is read
    char raw[500];
    memset(raw, 'u', sizeof raw);
    C_to_C(raw, out);
    EXPECT_EQ(std::string(out), std::string(499, 'u'));
    char joined[500] = "x";
    app_C(joined, raw);
    EXPECT_EQ(std::string(joined), "x" + std::string(498, 'u'));

    // the destination may be one of the sources
    char same[500] = "left";
    C_plus_C(same, "+right", same);
    EXPECT_STREQ(same, "left+right");
    C_plus_C("pre-", same, same);
    EXPECT_STREQ(same, "pre-left+right");
    C_to_C(same + 4, same);
    EXPECT_STREQ(same, "left+right");

    char keep[500] = "kept";
    C_to_C(nullptr, keep);
    EXPECT_STREQ(keep, "kept");
    C_to_C("", keep);
    EXPECT_STREQ(keep, "");

    char full[600];
    memset(full, 'c', sizeof full);
    full[599] = 0;
    checklen(full);
    EXPECT_EQ(strlen(full), 499u);
}

// A formatted copy that fits says so; one that does not is cut, terminated and logged.
TEST(TextHelpers, FormattedCopyLogsACut)
{
    char tmpl[] = "/tmp/aerodeck-cut-XXXXXX";
    const std::string log = std::string(mkdtemp(tmpl)) + "/Error.out";
    xer.open(log, std::ios::out | std::ios::trunc);
    char small[8];
    EXPECT_EQ(C_printf(small, sizeof small, "%s:%d", "ab", 12), 1);
    EXPECT_STREQ(small, "ab:12");
    EXPECT_EQ(C_printf(small, sizeof small, "%s%s", "Aircraft:", "Plane.acf"), 0);
    EXPECT_STREQ(small, "Aircraf");
    xer.close();
    std::ifstream in(log);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "Text cut to 7 characters: Aircraf\n");
}

TEST(TextHelpers, LengthPrefixedCopyHoldsAtMost255)
{
    unsigned char p[256];
    C_to_P("movie", p);
    EXPECT_EQ(p[0], 5);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(p + 1), 5), "movie");
    const std::string big(400, 'q');
    C_to_P(big.c_str(), p);
    EXPECT_EQ(p[0], 255);
    EXPECT_EQ(p[255], 'q');
}

TEST(TextHelpers, IntegersToAndFromText)
{
    struct S { const char* text; int value; bool is_int; };
    const S cases[] = {
        {"0042", 42, true},  {"-12", -12, true},      {"+7", 7, true},        {"123456789", 123456789, true},
        {"1234567890", -1, true},                     {"12a", -1, false},     {"", -1, false},
        {"-", -1, true},     {"1-2", -1, true},       {"--5", -1, true},      {"-1", -1, true},
    };
    for (const S& c : cases) {
        EXPECT_EQ(str_to_int(c.text), c.value) << c.text;
        EXPECT_EQ(str_is_int(c.text), c.is_int) << c.text;
    }

    struct T { int value, min_len; const char* text; };
    const T texts[] = {{1234, 2, "1234"}, {5, 4, "0005"},  {-7, 3, "-007"},         {0, 0, "0"},
                       {INT_MIN, 0, "-2147483648"},        {INT_MAX, 12, "2147483647"}, {42, 10, "0000000042"}};
    for (const T& t : texts) {
        char b[16];
        int_to_str(t.value, b, t.min_len);
        EXPECT_STREQ(b, t.text) << t.value;
    }
    std::string s = "alt ";
    app_int_to_str(-30, &s, 4);
    EXPECT_EQ(s, "alt -0030");
    EXPECT_STREQ(C_s, "-0030");

    EXPECT_EQ(chr_to_int('7'), 7);
    EXPECT_EQ(chr_to_int('+'), 1);
    EXPECT_EQ(chr_to_int('-'), -1);
    EXPECT_EQ(chr_to_int('x'), 0);
    EXPECT_EQ(int_to_char(9), '9');
    EXPECT_EQ(int_to_char(10), '0');
    EXPECT_EQ(int_to_char(-3), '0');
}

TEST(TextHelpers, CaseBlindComparisonAndSearch)
{
    EXPECT_EQ(lo_case_strcmp("KSBD", "ksbd"), 0);
    EXPECT_LT(lo_case_strcmp("Alpha", "beta"), 0);
    EXPECT_GT(lo_case_strcmp("zulu", "ALPHA"), 0);
    EXPECT_EQ(lo_case_strcmp_len("EGLLX", "egllY", 4), 0);
    EXPECT_NE(lo_case_strcmp_len("EGLLX", "egllY", 5), 0);
    // sources are not cut in place
    std::string a(600, 'A'), b(600, 'a');
    EXPECT_EQ(lo_case_strcmp(a.c_str(), b.c_str()), 0);
    EXPECT_EQ(a.size(), 600u);

    const char* metar = "KSBD 121853Z 27008KT 10SM FEW050 24/08 A2992";
    EXPECT_EQ(find_str("FEW", metar), 1);
    EXPECT_EQ(find_str("A2992", metar), 1);    // at the very end
    EXPECT_EQ(find_str("OVC", metar), 0);
    EXPECT_EQ(find_str("", metar), 1);
    EXPECT_EQ(find_str("KSBD 121853Z and more", "KSBD 121853Z"), 0);

    for (int c = 0; c < 256; c++) {
        char l = (char)c, u = (char)c;
        xchr_to_lower(&l);
        xchr_to_upper(&u);
        EXPECT_EQ(l, (c >= 'A' && c <= 'Z') ? (char)(c + 32) : (char)c) << c;
        EXPECT_EQ(u, (c >= 'a' && c <= 'z') ? (char)(c - 32) : (char)c) << c;
    }
}

TEST(TextHelpers, IdentifierCodesRoundTrip)
{
    EXPECT_EQ(char_to_code('a'), 1);
    EXPECT_EQ(code_to_char(1), '0');
    EXPECT_EQ(code_to_char(0), ' ');
    EXPECT_EQ(code_to_char(37), '-');
    EXPECT_EQ(code_to_char(38), '0');
    EXPECT_EQ(code_to_char(-1), '0');
    const std::string table = " 0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-";
    for (size_t i = 0; i < table.size(); i++) {
        EXPECT_EQ(char_to_code(table[i]), (int)i) << table[i];
        EXPECT_EQ(code_to_char(char_to_code(table[i])), table[i]);
    }
}

TEST(TextHelpers, NumberLinesPackIntoBytePairs)
{
    char line[500] = "65 200";
    char_string_to_int_string(line);
    EXPECT_EQ(std::string(line), std::string("\x01\x42\x02\x4A"));
    char big[500] = "9999 12345";         // a fifth digit starts the next number
    char_string_to_int_string(big);
    EXPECT_EQ(std::string(big), std::string("\x4F\x5E\x0A\x5C\x01\x06"));
    char menu[500] = "=File";
    char_string_to_int_string(menu);
    EXPECT_STREQ(menu, "=File");
    char dash[500] = "-";
    char_string_to_int_string(dash);
    EXPECT_STREQ(dash, "-");
    // Packed bytes are never 0, so the packed line ends where its numbers end.
    char all[500];
    std::string nums;
    for (int i = 0; i < 124; i++) nums += "126 ";
    snprintf(all, sizeof all, "%s", nums.c_str());
    char_string_to_int_string(all);
    EXPECT_EQ(strlen(all), 248u);
    for (int i = 0; i < 248; i++) EXPECT_NE(all[i], 0);
}

// Error.out of a fatal alert raised by f in a child process.
static std::string fatal_log(void (*f)())
{
    char tmpl[] = "/tmp/sv-text-XXXXXX";
    const std::string log = std::string(mkdtemp(tmpl)) + "/Error.out";
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(
        {
            xer.open(log, std::ios::out | std::ios::trunc);
            f();
        },
        ::testing::ExitedWithCode(1), "");
    std::ifstream in(log);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(TextHelpers, OverlongNumberLinesAreFatal)
{
    EXPECT_NE(fatal_log([] {
                  char raw[500];
                  memset(raw, ' ', sizeof raw);   // no terminator in the whole line
                  char_string_to_int_string(raw);
              }).find("Too many characters in a line!"),
              std::string::npos);
    EXPECT_NE(fatal_log([] {
                  char line[500];
                  std::string nums;
                  for (int i = 0; i < 249; i++) nums += "1 ";
                  snprintf(line, sizeof line, "%s1", nums.c_str());   // 250 numbers: 500 bytes
                  char_string_to_int_string(line);
              }).find("Too many numbers in a line!"),
              std::string::npos);
}

// Text-table entries are handed to printf with the screen's own arguments: a translated
// entry that asks for another argument, or writes through %n, must not get there.
TEST(TextHelpers, FormatCheckTakesOnlyTheNamedConversions)
{
    struct Case { const char* text; const char* conv; bool ok; };
    const Case cases[] = {
        {"Local %04d", "d", true},
        {"%d h", "d", true},
        {"100%% at %-9d", "d", true},
        {"%+.2d", "d", true},
        {"%d:%d", "dd", true},
        {"no field", "", true},
        {"no field", "d", false},      // a conversion named but missing
        {"%s", "d", false},
        {"%n", "d", false},
        {"%n", "n", false},            // never, even when named
        {"%d%d", "d", false},          // one more than named
        {"%*d", "d", false},
        {"%10d", "d", false},
        {"%.10d", "d", false},
        {"%ld", "d", false},
        {"ends in %", "d", false},
        {"%%d", "d", false},           // a literal "%d", no conversion
    };
    for (const Case& c : cases) EXPECT_EQ(TXT_format_ok(c.text, c.conv), c.ok) << c.text << " / " << c.conv;
    EXPECT_FALSE(TXT_format_ok(nullptr, "d"));
    char raw[500];
    memset(raw, 'x', sizeof raw);
    EXPECT_FALSE(TXT_format_ok(raw, "")) << "an unterminated buffer";
}

// The logs' banner byte becomes the UTF-8 bullet; UTF-8 sequences that hold the same
// byte as a continuation (a yen sign, a Hangul syllable) pass whole.
TEST(Utf8Log, ALoneBannerByteIsABulletAndUtf8PassesWhole)
{
    const std::string bullet = "\xE2\x80\xA2";
    const struct {
        std::string in, out;
    } cases[] = {
        {"\xA5\xA5\xA5TITLE\xA5", bullet + bullet + bullet + "TITLE" + bullet},
        {"\xC2\xA5 yen", "\xC2\xA5 yen"},
        {"\xEA\xA5\xA0 \xA5", "\xEA\xA5\xA0 " + bullet},
        {"\xF0\x9F\xA5\x87", "\xF0\x9F\xA5\x87"},
        {"\xC3\xA5", "\xC3\xA5"},
        {"\xC3x\xA5", "\xC3x" + bullet},   // a cut sequence: the next byte stands alone
        {"plain 1.5\n", "plain 1.5\n"},
    };
    for (const auto& c : cases) {
        std::ostringstream s;
        LOG_bullets_as_utf8(s);
        s << c.in;
        s.flush();
        LOG_bullets_plain(s);
        EXPECT_EQ(s.str(), c.out) << c.in;
    }
}
