/*
 * Writes the dump's text frame to the shared stream cyc. Banners and titles are filled to CYC_LINE
 * bytes through pad, and sections are built from both.
 */
#include "flightmodel/cycle_dump.h"

#include <cstring>
#include <iomanip>
#include "shell/shared_records.h"

enum { CYC_LINE = 100 };
static const char A5 = (char)0xA5;

static void pad(int n)
{
    for (int i = 0; i < n; i++) cyc.put(A5);
}

void CYC_banner()
{
    pad(CYC_LINE);
    cyc.put('\n');
}

void CYC_title(const char* title)
{
    const int n = (int)strlen(title);
    pad(3);
    cyc << title;
    pad(CYC_LINE - 3 - n);
    cyc.put('\n');
}

void CYC_section(const char* title)
{
    cyc.put('\n');
    CYC_banner();
    CYC_title(title);
    CYC_banner();
}

void CYC_num(float v, int w, int p)
{
    // The width holds for this one output, while the precision stays set on cyc for later writers.
    cyc << std::setw(w) << std::setprecision(p) << v;
}

void CYC_line(const char* before, float v, int w, int p, const char* after)
{
    cyc << before;
    CYC_num(v, w, p);
    cyc << after;
}

const char* CYC_partname(int part)
{
    if (part < 0 || part > 72) return "";
    return mnw.text[820 + part];
}
