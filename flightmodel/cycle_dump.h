// The frame of the cycle dump and the build report, written to cyc ("Skyvale.out"):
// banners of 100 bytes 0xA5 and title lines padded with 0xA5 to 100 bytes. Numbers go
// through the stream's own fixed notation with the caller's width and precision.
#pragma once

void CYC_banner();
// one line of 100 bytes 0xA5

void CYC_title(const char* title);
// three bytes 0xA5, the title, then 0xA5 up to 100 bytes in all, and a line end; a
// title of 97 bytes or more is written whole with no padding

void CYC_section(const char* title);
// an empty line, a banner, the title line and a banner

void CYC_num(float v, int w, int p);
// v in fixed notation, right-aligned in at least w characters with p decimals

void CYC_line(const char* before, float v, int w, int p, const char* after);
// before, v as CYC_num writes it, after

const char* CYC_partname(int part);
// the display name of part 0-72 (language text line 820 + part); "" out of range
