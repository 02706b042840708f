// The logs a user opens are UTF-8. The cycle dump and the build report draw their
// banners with byte 0xA5, a bullet in the character set they were first written for.
#pragma once
#include <ostream>

void LOG_bullets_as_utf8(std::ostream& s);
// from now on s writes each lone byte 0xA5 as the UTF-8 bullet U+2022; bytes of UTF-8
// sequences (names from file names) pass whole; once per stream, before its first write

void LOG_bullets_plain(std::ostream& s);
// undoes it: s writes to its own buffer again
