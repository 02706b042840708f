// The file layer's header check and stream scanners: the first byte picks the file
// type and version asked for, the second the order of the scanners; the rest is the
// file. Scanners run with no file name, the form that reports a failed read to the
// caller, until the stream fails or the file ends.
// fuzz-program: Skyvale
#include <cstdint>
#include <cstdio>
#include <string>

#include "shell/file_io.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FUZZ_setup();
    if (size < 2) return 0;
    static const struct { int ftype, version; } kinds[8] = {
        {0, 1}, {0, 2}, {2, 700}, {4, 740}, {21, 740}, {3, 1}, {20, 0}, {22, 0}};
    const auto k = kinds[data[0] & 7];
    const int order = data[1];
    const std::string path = FUZZ_put("Output/fuzz.txt", data + 2, size - 2);
    char p[500];
    snprintf(p, sizeof p, "%s", path.c_str());
    if (!inf_open(p, k.ftype, k.version, 0)) {
        inf[inf_use].close();
        return 0;
    }
    char word[500];
    for (int n = 0; n < 100000 && inf[inf_use].good(); n++) {
        switch ((order + n) % 7) {
        case 0: int_scan(nullptr); break;
        case 1: flt_scan(nullptr); break;
        case 2: dob_scan(nullptr); break;
        case 3: chr_scan(nullptr); break;
        case 4: wrd_scan(word, (order & 63) + 1, (order >> 6) & 1); break;
        case 5: str_scan(word, (order & 127) + 1, order >> 7); break;
        case 6: lin_scan(nullptr); break;
        }
    }
    inf[inf_use].close();
    return 0;
}
