// The simulator's services as plug-ins reach them through the hook record, with any
// indexes, references, kinds, counts and texts: the navigation walk and search, entry
// details, the FMS plan and the GPS, fonts, textures, key and button commands, menus and
// aircraft slots, over a small database built here. Out buffers are as large as the
// services promise to fill: a finding is the simulator's.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "io/plugin_host.h"
#include "shell/HL_TYPES.h"
#include "tests/fuzz/fuzz_support.h"
#include "world/world_lists.h"

namespace {

// Reads the fuzz bytes front to back. p and n move together, and a read past the end gives 0
// rather than failing, so a step begun on the last bytes still runs to its end.
struct Input {
    const uint8_t* p;
    size_t n;
    bool more() const { return n > 0; }
    uint8_t u8()
    {
        if (!n) return 0;
        --n;
        return *p++;
    }
    // The low three bits of one byte pick the shape: an extreme, a value near one of two large
    // bases, four raw bytes with the highest first, or a small number from -16 to 239. At the end
    // of the input the selector reads 0, so the result is -1, not 0.
    int32_t i32()
    {
        switch (u8() & 7) {
        case 0: return -1;
        case 1: return INT32_MAX;
        case 2: return INT32_MIN;
        case 3: return 0x1000000 + (int32_t)u8() - 8;
        case 4: return 0x2000000 + (int32_t)u8() - 8;
        case 5: {
            uint32_t v = 0;
            for (int i = 0; i < 4; ++i) v = v << 8 | u8();
            return (int32_t)v;
        }
        default: return (int32_t)u8() - 16;
        }
    }
    float f32() { return (float)i32() / 64.0f; }
    std::string text()
    {
        // A first byte divisible by 4 gives a long text of 300 to 5400 characters, any other gives
        // 0 to 11. With the input used up the length is 300 and each character is a space.
        const int len = u8() % 4 == 0 ? 300 + u8() * 20 : u8() % 12;
        std::string s;
        for (int i = 0; i < len; i++) s += (char)(0x20 + (u8() % 0x5F));
        return s;
    }
};

SVHKHooks h;

// Rebuilt for each input, so no input sees list entries changed by an earlier one.
// SVP_forget_nav_ranges comes last, once the lists have their new contents.
void database()
{
    vec_nav.clear();
    vec_apt.clear();
    vec_fix.clear();
    // The types ascend with gaps (no 5, for example), and the two of type 3 share the identifier
    // N3 and the frequency 11003, so searches meet duplicates as well as absent types.
    for (int k : {2, 3, 3, 4, 6, 12}) {
        vec_nav_struct v{};
        v.type = k;
        snprintf(v.nav_id, sizeof v.nav_id, "N%d", k);
        v.nav_name = "NAVAID " + std::to_string(k);
        v.lat = 34.0f + k * 0.01f;
        v.lon = -117.0f;
        v.frq = 11000 + k;
        vec_nav.push_back(v);
    }
    vec_apt_struct a{};
    snprintf(a.apt_id, sizeof a.apt_id, "KSBD");
    a.apt_name = "SAN BERNARDINO";
    vec_apt.push_back(a);   // no runway: an airport without a place
    // The same record is changed and pushed again: the second airport gets a zeroed runway and a
    // new identifier but keeps the first one's name.
    a.rwy.push_back(vec_rwy_struct{});
    snprintf(a.apt_id, sizeof a.apt_id, "KONT");
    vec_apt.push_back(a);
    vec_fix_struct f{};
    snprintf(f.fix_name, sizeof f.fix_name, "ALBRT");
    vec_fix.push_back(f);
    SVP_forget_nav_ranges();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FUZZ_setup({"Resources/menus"});
    static bool filled = (SVP_fill_hooks(&h), true);
    (void)filled;
    database();
    Input in{data, size};
    int steps = 0;
    while (in.more() && steps++ < 400) {
        int kind = 0, ref = 0, alt = 0, frq = 0, x = 0, y = 0, z = 0;
        float lat = 0, lon = 0, hgt = 0, psi = 0;
        char id[256], name[256], inreg = 0, path[500];
        // Read before the service is chosen, whether or not it uses them, so the selector byte
        // comes after two numbers and a text.
        const int a = in.i32(), b = in.i32();
        const std::string t = in.text();
        switch (in.u8() % 24) {
        case 0: h.SVHKGetNextNavAid_f(a); break;
        case 1: h.SVHKFindFirstNavAidOfType_f(a); break;
        case 2: h.SVHKFindLastNavAidOfType_f(a); break;
        case 3: {
            lat = in.f32(), lon = in.f32(), frq = b;
            const std::string idf = in.text();
            h.SVHKFindNavAid_f(in.u8() & 1 ? t.c_str() : nullptr, in.u8() & 1 ? idf.c_str() : nullptr,
                               in.u8() & 1 ? &lat : nullptr, in.u8() & 1 ? &lon : nullptr,
                               in.u8() & 1 ? &frq : nullptr, a);
            break;
        }
        case 4: h.SVHKGetNavAidInfo_f(a, &kind, &lat, &lon, &hgt, &frq, &psi, id, name, &inreg); break;
        case 5: h.SVHKGetFMSEntryInfo_f(a, &kind, id, &ref, &alt, &lat, &lon); break;
        case 6: h.SVHKSetFMSEntryInfo_f(a, b, in.i32()); break;
        case 7: h.SVHKSetFMSEntryLatLon_f(a, in.f32(), in.f32(), b); break;
        case 8: h.SVHKClearFMSEntry_f(a); break;
        case 9: h.SVHKSetDisplayedFMSEntry_f(a); break;
        case 10: h.SVHKSetDestinationFMSEntry_f(a); break;
        case 11:
            h.SVHKCountFMSEntries_f();
            h.SVHKGetGPSDestinationType_f();
            h.SVHKGetGPSDestination_f();
            break;
        // The unsigned cast keeps the index within 0 to 99 for a negative b: -1 becomes 4294967295
        // and picks entry 95.
        case 12: nav.gps_type = a; nav.fms_type[(unsigned)b % 100] = in.i32(); break;   // what a peer or file left
        case 13: h.SVHKGetTexture_f(a); break;
        case 14: h.SVHKGetFontDimensions_f(a, &x, &y, &z); break;
        case 15: h.SVHKCommandKeyStroke_f(a); break;
        case 16: {
            // The last element stays 0, so the list ends in a zero whatever the input holds.
            int list[5] = {a, b, in.i32(), in.i32(), 0};
            h.SVHKCommandButtonPress_f(list, in.u8() & 1, in.u8() & 1);
            break;
        }
        case 17: h.SVHKCreateMenu_f(a, b, t.c_str()); break;
        case 18: h.SVHKAppendMenu_f(in.u8() % 4 == 0 ? a : 1220 + in.u8() % 4, b, t.c_str(), in.u8() & 1); break;
        case 19: h.SVHKSetMenuTitle_f(a, b, t.c_str(), 0); break;
        case 20: h.SVHKDestroyMenu_f(a); break;
        case 21: h.SVHKGetPlaneName_f(a, path, path); break;
        case 22: mnw.lang = a; h.SVHKGetLanguage_f(); break;
        case 23: mnw.my = in.f32(); h.SVHKGetMouseLocation_f(&x, &y, a); break;
        }
    }
    return 0;
}
