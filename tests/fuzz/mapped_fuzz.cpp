// The mapped-file layer: the input is a data file mapped whole, its header checked
// for every kind of file the mapped readers open, then every scanner run over its
// body to the end.
// fuzz-program: Skyvale
#include <cstdint>
#include <string>

#include "shell/mapped_file.h"
#include "tests/fuzz/fuzz_support.h"

// Runs one scanner from c until the end or until it stops moving.
template <class F> static void scan_all(int c, int c_max, F step)
{
    for (int n = 0; c < c_max && n < 1 << 20; n++) {
        const int before = c;
        step(&c);
        if (c == before) break;
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FUZZ_setup();
    const std::string path = FUZZ_put("Custom Scenery/fuzz.dat", data, size);
    unsigned char* begin = nullptr;
    XMappedFile map(path.c_str(), &begin);
    struct { int ftype; const char* version; } kinds[] = {
        {16, "NOT AERODECK"}, {22, "740"}, {23, "740"}, {4, "740"}, {1, "740"}};
    for (const auto& k : kinds) {
        int c = 0, c_max = 0;
        if (!MAP_check_file(k.ftype, &map, begin, &c, &c_max, k.version)) continue;
        const unsigned char* m = begin;
        std::string s;
        scan_all(c, c_max, [&](int* at) { TXT_MAP_int_scan(m, at, c_max); });
        scan_all(c, c_max, [&](int* at) { TXT_MAP_flt_scan(m, at, c_max); });
        scan_all(c, c_max, [&](int* at) { TXT_MAP_str_scan_space(m, at, c_max, &s); });
        scan_all(c, c_max, [&](int* at) {
            TXT_MAP_str_scan_eoln(m, at, c_max, &s);
            TXT_MAP_eoln(m, *at, c_max);
            if (!TXT_MAP_continue(m, *at, c_max)) *at = c_max;
        });
        scan_all(c, c_max, [&](int* at) {
            TXT_MAP_finish_line(m, at, c_max);
            TXT_MAP_int_scan(m, at, c_max);
        });
        scan_all(c, c_max, [&](int* at) { BIN_MAP_int_scan(m, at, c_max); });
        scan_all(c, c_max, [&](int* at) { BIN_MAP_lon_scan(m, at, c_max); });
        scan_all(c, c_max, [&](int* at) { BIN_MAP_shr_scan(m, at, c_max); });
        scan_all(c, c_max, [&](int* at) { BIN_MAP_chr_scan(m, at, c_max); });
    }
    return 0;
}
