/*
 * Copies, joins, compares, converts and checks text held in fixed buffers of 500 bytes. Source
 * lengths mostly come from src_len, so a null source counts as empty and no count exceeds 499,
 * which leaves a byte for the terminator. The functions hand their results back through the
 * caller's buffers or return values; the one piece of shared state is C_s, which app_int_to_str
 * overwrites. Trouble is reported outside in two places: C_printf writes a cut text to the error
 * log, and char_string_to_int_string raises a fatal alert.
 */
#include "shell/text_helpers.h"

#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include "shell/alert.h"
#include "shell/shared_records.h"

char C_s[500];

static constexpr size_t TEXT_DIM = 500, TEXT_MAX = 499;

// Length of a source as the helpers see it: never more than 499, and never a read
// past the 500th byte of a buffer that lacks its terminator.
static size_t src_len(const char* s)
{
    if (!s) return 0;
    const size_t n = strnlen(s, TEXT_DIM);
    return n > TEXT_MAX ? TEXT_MAX : n;
}

int C_printf(char* out, size_t cap, const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    const int n = vsnprintf(out, cap, fmt, args);
    va_end(args);
    // vsnprintf returns the length the whole text needs, so n equal to cap is already a cut: ten
    // characters into cap 10 keep only nine.
    if (n >= 0 && (size_t)n < cap) return 1;
    // After a formatting error the content of out is not reliable, and the log line below reads it
    // as text.
    if (n < 0 && cap) out[0] = 0;
    xer << "Text cut to " << (cap ? cap - 1 : 0) << " characters: " << out << "\n";
    xer.flush();
    return 0;
}

void checklen(char* cs)
{
    if (cs && strnlen(cs, TEXT_DIM) == TEXT_DIM) cs[TEXT_MAX] = 0;
}

void C_to_C(const char* C1, char* C2)
{
    if (!C1 || !C2) return;
    const size_t n = src_len(C1);
    // The length is taken before the copy and memmove allows overlap, so C2 may be C1.
    memmove(C2, C1, n);
    C2[n] = 0;
}

void C_plus_C(const char* C1, const char* C2, char* C3)
{
    if (!C3) return;
    // Joined in a local buffer because C3 may be C2, whose text would be overwritten before it was
    // read.
    char out[TEXT_DIM];
    const size_t n1 = src_len(C1);
    size_t n2 = src_len(C2);
    // C1 has priority: with 400 and 200 characters, n2 drops to 99. n1 is at most 499, so the
    // subtraction cannot wrap.
    if (n1 + n2 > TEXT_MAX) n2 = TEXT_MAX - n1;
    if (n1) memcpy(out, C1, n1);
    if (n2) memcpy(out + n1, C2, n2);
    out[n1 + n2] = 0;
    memcpy(C3, out, n1 + n2 + 1);
}

void app_C(char* C1, const char* C2)
{
    if (!C1) return;
    C_plus_C(C1, C2, C1);
}

void C_to_P(const char* cstr, unsigned char* pstr)
{
    if (!pstr) return;
    size_t n = src_len(cstr);
    if (n > 255) n = 255;   // one length byte
    pstr[0] = (unsigned char)n;
    if (n) memmove(pstr + 1, cstr, n);
}

bool char_is_int(char c) { return c >= '0' && c <= '9'; }

bool str_is_int(const char* str)
{
    const size_t n = src_len(str);
    if (n == 0) return false;
    for (size_t i = 0; i < n; i++)
        if (!char_is_int(str[i]) && str[i] != '+' && str[i] != '-') return false;
    return true;
}

int chr_to_int(char c)
{
    if (char_is_int(c)) return c - '0';
    if (c == '+') return 1;
    if (c == '-') return -1;
    return 0;
}

char int_to_char(int i) { return (i >= 1 && i <= 9) ? (char)('0' + i) : '0'; }

int str_to_int(const char* str)
{
    // The nine characters include the sign: "-12345678" is converted, "-123456789" gives -1.
    if (!str_is_int(str) || strnlen(str, TEXT_DIM) > 9) return -1;
    const size_t n = src_len(str);
    size_t i = 0;
    int sign = 1;
    if (str[0] == '-' || str[0] == '+') {
        sign = str[0] == '-' ? -1 : 1;
        i = 1;
    }
    if (i == n) return -1;              // a sign alone is no number
    int v = 0;
    for (; i < n; i++) {
        if (!char_is_int(str[i])) return -1;   // a sign after the first place
        v = v * 10 + (str[i] - '0');   // nine digits at most: no overflow
    }
    return sign * v;
}

void int_to_str(int input, char* str, int min_len)
{
    if (!str) return;
    size_t k = 0;
    long long v = input;                // -INT_MIN fits
    if (v < 0) {
        str[k++] = '-';
        v = -v;
    }
    // p falls from 10^9 to 10 along with d, and the units digit is written after the loop so that
    // 0 still gives "0". For 42 with min_len 4, d = 3 and d = 2 add zeros, d = 1 adds the 4, and
    // the result is "0042".
    long long p = 1000000000LL;
    for (int d = 9; d >= 1; d--, p /= 10)
        if (v >= p || min_len > d) str[k++] = (char)('0' + (v / p) % 10);
    str[k++] = (char)('0' + v % 10);
    str[k] = 0;
}

void app_int_to_str(int input, std::string* s, int min_len)
{
    // C_s is overwritten even when s is null.
    int_to_str(input, C_s, min_len);
    if (s) s->append(C_s);
}

static void lower_copy(const char* in, char* out, size_t n)
{
    for (size_t i = 0; i < n; i++) {
        out[i] = in[i];
        xchr_to_lower(&out[i]);
    }
    out[n] = 0;
}

int lo_case_strcmp(const char* upp_str1, const char* upp_str2)
{
    char a[TEXT_DIM], b[TEXT_DIM];
    lower_copy(upp_str1 ? upp_str1 : "", a, src_len(upp_str1));
    lower_copy(upp_str2 ? upp_str2 : "", b, src_len(upp_str2));
    return strcmp(a, b);
}

int lo_case_strcmp_len(const char* upp_str1, const char* upp_str2, int len)
{
    // A negative len would become a huge size_t in the strncmp call.
    if (len <= 0) return 0;
    char a[TEXT_DIM], b[TEXT_DIM];
    lower_copy(upp_str1 ? upp_str1 : "", a, src_len(upp_str1));
    lower_copy(upp_str2 ? upp_str2 : "", b, src_len(upp_str2));
    return strncmp(a, b, (size_t)len);
}

int find_str(const char* look_for, const char* source_str)
{
    const size_t nl = src_len(look_for);
    const size_t ns = src_len(source_str);
    if (nl == 0) return 1;
    if (nl > ns) return 0;
    for (size_t i = 0; i + nl <= ns; i++)
        if (memcmp(source_str + i, look_for, nl) == 0) return 1;
    return 0;
}

void xchr_to_lower(char* chr)
{
    if (chr && *chr >= 'A' && *chr <= 'Z') *chr = (char)(*chr - 'A' + 'a');
}

void xchr_to_upper(char* chr)
{
    if (chr && *chr >= 'a' && *chr <= 'z') *chr = (char)(*chr - 'a' + 'A');
}

char code_to_char(int icode)
{
    if (icode == 0) return ' ';
    if (icode >= 1 && icode <= 10) return (char)('0' + icode - 1);
    if (icode >= 11 && icode <= 36) return (char)('A' + icode - 11);
    if (icode == 37) return '-';
    return '0';
}

int char_to_code(char ccode)
{
    if (ccode == ' ') return 0;
    if (char_is_int(ccode)) return ccode - '0' + 1;
    if (ccode >= 'A' && ccode <= 'Z') return ccode - 'A' + 11;
    if (ccode == '-') return 37;
    // Lower-case letters end up here too, so "a" gives 1 just as "0" does.
    return 1;
}

void char_string_to_int_string(char* menu_str)
{
    if (!menu_str || menu_str[0] == '-' || menu_str[0] == '=') return;
    unsigned char out[TEXT_DIM];
    memset(out, 0, sizeof out);
    size_t o = 0;
    size_t i = 0;
    for (;;) {
        if (i >= TEXT_DIM) {
            MACIBM_alert(0, "Too many characters in a line!", "", "", "", ALERT_FATAL);
            return;
        }
        const char ch = menu_str[i];
        if (ch == 0) break;
        if (!char_is_int(ch)) {         // blanks, and anything else that is no digit, separate numbers
            i++;
            continue;
        }
        int n = 0;
        // A longer run of digits is split, not refused: "12345" packs as 1234 and 5.
        for (int d = 0; d < 4 && i < TEXT_DIM && char_is_int(menu_str[i]); d++, i++) n = n * 10 + (menu_str[i] - '0');
        if (o + 2 >= TEXT_DIM) {
            MACIBM_alert(0, "Too many numbers in a line!", "", "", "", ALERT_FATAL);
            return;
        }
        // Adding 1 keeps both bytes off zero, so the packed line is still a terminated text. 300
        // becomes 3 and 47; the largest number, 9999, becomes 79 and 94.
        out[o++] = (unsigned char)(n / 127 + 1);
        out[o++] = (unsigned char)(n % 127 + 1);
    }
    // Written back only at the end, so a refused line stays unchanged. The result can be one byte
    // longer than the source ("1 2" has three characters and packs to four), and the buffer needs
    // room for that.
    memcpy(menu_str, out, o);
    menu_str[o] = 0;
}

bool TXT_format_ok(const char* text, const char* conversions)
{
    if (!text || !conversions) return false;
    const size_t n = strnlen(text, TEXT_DIM);
    if (n >= TEXT_DIM) return false;
    const char* want = conversions;
    for (size_t i = 0; i < n; i++) {
        if (text[i] != '%') continue;
        // "%%" uses up no conversion. A lone "%" at the end leaves i at n and is refused below.
        if (++i < n && text[i] == '%') continue;
        while (i < n && strchr("-+ 0#", text[i])) i++;
        // One digit at most: a width (or precision) of 10 or more is refused.
        if (i < n && char_is_int(text[i])) i++;
        if (i < n && char_is_int(text[i])) return false;
        if (i < n && text[i] == '.') {
            i++;
            if (i < n && char_is_int(text[i])) i++;
            if (i < n && char_is_int(text[i])) return false;
        }
        if (i >= n || text[i] == 'n' || *want == 0 || text[i] != *want) return false;
        want++;
    }
    // Conversions left over also fail: "%d" checked against "dd" would leave an argument unused.
    return *want == 0;
}
