// Fixed-buffer text and number helpers. Text buffers are char[500]: at most 499
// characters and a terminator. The helpers read at most 500 bytes of a source (so an
// unterminated buffer is safe), never write into a source, and cut every result to
// 499 characters. Copying helpers take the sources first and the destination last.
#pragma once
#include <cstddef>
#include <string>

extern char C_s[500];               // shared scratch text: app_int_to_str and inf_open write it

void checklen(char* cs);
// cuts cs in place to 499 characters when it holds 500 or more (cs is a 500-byte buffer)

int C_printf(char* out, size_t cap, const char* fmt, ...) __attribute__((format(printf, 3, 4)));
// snprintf into out (cap bytes, cap > 0): 1 when the whole text fit; a text that had to be
// cut is still terminated, and the cut is written to the error log with the text kept

void C_to_C(const char* C1, char* C2);
// C2 = C1 cut to 499 characters; a null C1 leaves C2 unchanged. C2 may be C1.

void C_plus_C(const char* C1, const char* C2, char* C3);
// C3 = C1 followed by C2, cut to 499 characters; C3 may be C1 or C2

void app_C(char* C1, const char* C2);
// appends C2 to C1 (a 500-byte buffer), cut to 499 characters

void C_to_P(const char* cstr, unsigned char* pstr);
// length-prefixed copy: pstr[0] = length (at most 255), then the characters, no
// terminator; pstr holds 256 bytes

bool char_is_int(char c);
// "0" to "9"

bool str_is_int(const char* str);
// non-empty and every character a digit, "+" or "-" (signs anywhere)

int chr_to_int(char c);
// "0".."9" give 0..9, "+" 1, "-" -1, anything else 0

char int_to_char(int i);
// 1..9 give "1".."9"; any other value "0"

int str_to_int(const char* str);
// the decimal value of an optionally signed integer text of at most nine characters;
// -1 for anything else (also the text "-1": test str_is_int first to tell them apart)

void int_to_str(int input, char* str, int min_len);
// decimal text with at least min_len digits, zero-padded (the sign does not count);
// str holds at least 12 characters

void app_int_to_str(int input, std::string* s, int min_len);
// formats input as int_to_str does, into C_s, and appends it to s

int lo_case_strcmp(const char* upp_str1, const char* upp_str2);
// case-blind comparison of the first 499 characters of each: <0, 0, >0

int lo_case_strcmp_len(const char* upp_str1, const char* upp_str2, int len);
// the same over at most len characters

int find_str(const char* look_for, const char* source_str);
// 1 when look_for occurs in source_str; an empty look_for is always found

void xchr_to_lower(char* chr);
void xchr_to_upper(char* chr);
// in place, A-Z <-> a-z only; every other byte is left alone

char code_to_char(int icode);
// identifier-entry code: 0 space, 1 "0", 2..10 "1".."9", 11..36 "A".."Z", 37 "-";
// any other code "0"

int char_to_code(char ccode);
// the inverse; a character outside the table gives 1 (the code of "0")

void char_string_to_int_string(char* menu_str);
// packs a line of numbers (up to four digits each) in place into byte pairs
// n / 127 + 1, n % 127 + 1; a line beginning with "-" or "=" is left alone.
// A line without a terminator in 500 bytes, or packing to more than 499 bytes, is fatal.

bool TXT_format_ok(const char* text, const char* conversions);
// whether text (read to at most 500 bytes) may be handed to printf with arguments of
// the conversions named, in order ("d", "dd"): exactly those conversions, each with
// optional flags "-+ 0#", a width and a precision of at most 9, no length modifier;
// "%%" is allowed anywhere, "*" and "%n" never. An unterminated text fails.
