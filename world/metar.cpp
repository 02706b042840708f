/*
 * Fills the weather outputs from the METAR report nearest to a given point. get_METAR loads
 * metar.rwx into memory and hands it to METAR_read, which picks one line by its airport's position
 * and passes it, with the airport's elevation in metres, to METAR_decode. The decoder cuts the
 * line into groups and tests them in order, since a group's meaning can depend on the one before
 * it. Results go out through the pointers in metar_out; clouds and weather are reset first, and
 * any other value without a matching group keeps what the caller put there. Airports must be
 * loaded beforehand, or no line qualifies.
 */
#include "world/metar.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "shell/file_io.h"
#include "shell/program_kind.h"
#include "shell/random.h"
#include "shell/shared_records.h"
#include "world/apt_file.h"

namespace {

// id_start rejects a longer line; METAR_decode, when called directly, cuts it to this length.
constexpr size_t kLineMax = 499;
// Groups past the fortieth are dropped, which bounds the decoder's array.
constexpr int kGroupMax = 40;
constexpr long kFileMax = 64L << 20;   // a bigger file is read no further

// The simulator also splits at 0xCA (a blank in some old report files); the editors'
// reader (the briefing's) splits at the blank only.
bool is_sep(char c) { return c == ' ' || (APP_IS_SIM && (unsigned char)c == 0xCA); }

// One group of the report: a view into the line.
struct group {
    // Not zero-terminated: it points into the caller's text, which must outlive the group, so
    // comparisons are bounded by n.
    const char* s;
    size_t n;
    // the k-th character (1-based), 0 past the end
    char at(size_t k) const { return (k >= 1 && k <= n) ? s[k - 1] : '\0'; }
    // its digit: "0".."9", "+" 1, "-" -1, anything else (and past the end) 0
    int d(size_t k) const
    {
        const char c = at(k);
        if (c >= '0' && c <= '9') return c - '0';
        return c == '+' ? 1 : c == '-' ? -1 : 0;
    }
    bool is(const char* t) const { return n == strlen(t) && memcmp(s, t, n) == 0; }
    bool starts(const char* t) const { return n >= strlen(t) && memcmp(s, t, strlen(t)) == 0; }
    bool ends(const char* t) const
    {
        const size_t m = strlen(t);
        return n >= m && memcmp(s + n - m, t, m) == 0;
    }
    bool contains(const char* t) const
    {
        const size_t m = strlen(t);
        for (size_t i = 0; i + m <= n; i++)
            if (memcmp(s + i, t, m) == 0) return true;
        return false;
    }
    // Signs pass as digits, matching d(). A group shorter than from fails, so numeric(2) on a lone
    // letter is false.
    bool numeric(size_t from = 1) const
    {
        if (n < from) return false;
        for (size_t k = from; k <= n; k++) {
            const char c = at(k);
            if (!(c >= '0' && c <= '9') && c != '+' && c != '-') return false;
        }
        return true;
    }
};

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// A speed from character k on, extended by the next two unless "K", "T", "G" or the end.
int read_speed(const group& g, size_t k)
{
    // The first character is taken without a stop test. In 27015G25KT, k = 4 reads 1, then 5, and
    // stops at G: 15; k = 7 gives 25.
    int v = g.d(k);
    for (size_t j = k + 1; j <= k + 2; j++) {
        const char c = g.at(j);
        if (c == '\0' || c == 'K' || c == 'T' || c == 'G') break;
        v = 10 * v + g.d(j);
    }
    return v;
}

// Visibility in statute miles of a group ending in "SM", -1 for none. "M" (less than)
// reads the value that follows; a fraction takes its whole digits on either side.
float read_sm(const group& g)
{
    // Needs the SM ending the caller has tested: on a group shorter than two characters n - 2
    // would wrap around.
    group b{g.s, g.n - 2};
    if (b.n > 0 && b.s[0] == 'M') b = {b.s + 1, b.n - 1};
    if (b.n == 0) return -1;
    const char* slash = (const char*)memchr(b.s, '/', b.n);
    if (slash) {
        // M1/4SM arrives here as 1/4 and gives 0.25. At most four characters count before the
        // slash and three after it, which keeps the sums small; a non-digit counts as 0.
        int num = 0, den = 0;
        for (const char* c = b.s; c < slash && c - b.s < 4; c++) num = 10 * num + (is_digit(*c) ? *c - '0' : 0);
        for (const char* c = slash + 1; c < b.s + b.n && c - slash < 4; c++) den = 10 * den + (is_digit(*c) ? *c - '0' : 0);
        if (den == 0) return -1;
        return (float)num / (float)den;
    }
    // Only the last two characters count: 10SM gives 0 + 10 * 1 = 10.
    float v = (float)b.d(b.n);
    if (b.n > 1) v += 10.0f * (float)b.d(b.n - 1);
    return v;
}

// The temperature shapes DD/DD, DD/MDD, MDD/DD, MDD/MDD; false for any other.
bool read_temp(const group& g, int* t, int* dp)
{
    const char* slash = (const char*)memchr(g.s, '/', g.n);
    if (!slash) return false;
    const auto half = [](const char* s, size_t n, int* out) {
        if (n == 3 && s[0] == 'M' && is_digit(s[1]) && is_digit(s[2])) {
            *out = -(10 * (s[1] - '0') + (s[2] - '0'));
            return true;
        }
        if (n == 2 && is_digit(s[0]) && is_digit(s[1])) {
            *out = 10 * (s[0] - '0') + (s[1] - '0');
            return true;
        }
        return false;
    };
    // 12/M03 gives 12 and -3. The first half may already be stored when the second fails, so the
    // outputs count only on true.
    const size_t a = (size_t)(slash - g.s);
    return half(g.s, a, t) && half(slash + 1, g.n - a - 1, dp);
}

// kind goes out as obs_vis and level as obs_den.
struct wx_code {
    const char* code;
    int kind, level;
};
constexpr wx_code kWx[] = {{"DZ", 1, 1}, {"RA", 1, 3}, {"SG", 1, 2}, {"SN", 1, 3},
                           {"GS", 2, 2}, {"GR", 2, 3}, {"SQ", 2, 3}, {"TS", 2, 3}};

// The start of the station identifier of a candidate line, -1 when the line is none.
int id_start(const char* s, size_t n)
{
    // Eleven characters hold METAR or SPECI, a separator, a four-character identifier and the
    // separator after it, so no index below leaves the line.
    if (n < 11 || n > kLineMax) return -1;
    const int st = (memcmp(s, "METAR", 5) == 0 || memcmp(s, "SPECI", 5) == 0) ? 6 : 0;
    if ((size_t)st + 5 > n || is_sep(s[st]) || !is_sep(s[st + 4])) return -1;
    return st;
}

}  // namespace

void METAR_decode(const char* line, size_t len, float h_report, const metar_out& out)
{
    len = std::min(len, kLineMax);
    out.cld_type[0] = out.cld_type[1] = 0;
    for (int l = 0; l < 2; l++) out.cld_base[l] = out.cld_tops[l] = 3048.0f;
    *out.obs_vis = 0;
    *out.obs_den = 0;

    group g[kGroupMax];
    int ng = 0;
    for (size_t i = 0; i < len && ng < kGroupMax;) {
        while (i < len && is_sep(line[i])) i++;
        if (i == len) break;
        const size_t b = i;
        while (i < len && !is_sep(line[i])) i++;
        g[ng++] = {line + b, i - b};
    }

    // -999 keeps the "group after" tests below false until a wind or visibility group has been
    // seen.
    int wnd_seg = -999, vis_seg = -999, cld_lay = 0;
    for (int i = 0; i < ng; i++) {
        const group& G = g[i];
        // WS020/24045KT also ends in KT; without this flag it would replace the surface wind.
        const bool shear = G.starts("WS") && G.at(6) == '/';
        // Seconds of the day, the day of the month skipped: 121853Z gives 36000 + 28800 + 3000 +
        // 180 = 67980.
        if (G.n == 7 && G.at(7) == 'Z')
            *out.z_time = (float)(36000 * G.d(3) + 3600 * G.d(4) + 600 * G.d(5) + 60 * G.d(6));
        if (G.ends("KT") && !shear) {
            // A variable wind gets a random direction, so decoding the same report twice can
            // differ.
            if (G.starts("VRB"))
                *out.wnd_dir_mag = (float)RAND_next() * 360.0f / 32767.0f;
            else
                *out.wnd_dir_mag = (float)(100 * G.d(1) + 10 * G.d(2) + G.d(3));
            const int spd = read_speed(G, 4);
            *out.wnd_spd_kts = (float)spd;
            *out.wnd_gus = 0;
            // The gust is stored as the excess over the steady wind: 27015G25KT gives 10, not 25.
            for (size_t k = 1; k <= G.n; k++)
                if (G.at(k) == 'G') *out.wnd_gus = (float)(read_speed(G, k + 1) - spd);
            wnd_seg = i;
        }
        // Also an excess: 45 over a 15 kt surface wind gives 30. The wind group has to come first,
        // as its speed is subtracted here.
        if (shear) {
            *out.wnd_gus = (float)read_speed(G, 10) - *out.wnd_spd_kts;
            wnd_seg = i;
        }
        if (G.ends("SM")) {
            float v = read_sm(G);
            // "1 1/2SM": the whole miles stand in the group before the fraction
            if (v >= 0 && v < 1 && i > 0 && g[i - 1].n == 1 && is_digit(g[i - 1].s[0]) && i - 1 != wnd_seg)
                v += (float)(g[i - 1].s[0] - '0');
            if (v >= 0) {
                *out.vis = v * con.sm_to_nm * con.nmtomtrs;
                vis_seg = i;
            }
        }
        if (G.is("9999")) {
            *out.vis = 10.0f * con.nmtomtrs;
            vis_seg = i;
        }
        // A short number right after the wind is a visibility in metres. The "1" of "1 1/2SM"
        // lands here too, and the SM group that follows then overwrites both the value and
        // vis_seg.
        if (i == wnd_seg + 1 && G.numeric() && G.n < 5) {
            int v = 0;
            for (size_t k = 1; k <= G.n; k++) v = 10 * v + G.d(k);
            *out.vis = (float)v;
            vis_seg = i;
        }
        // Right after the visibility a code may stand anywhere in the group, elsewhere it must be
        // the whole group. The maxima are kept separately: -TSRA gives kind 2, level 3.
        for (const wx_code& w : kWx)
            if ((i == vis_seg + 1 && G.contains(w.code)) || G.is(w.code)) {
                *out.obs_vis = std::max(*out.obs_vis, w.kind);
                *out.obs_den = std::max(*out.obs_den, w.level);
            }
        if (cld_lay < 2 && G.n == 6) {
            int kind = 0;
            if (G.starts("FEW") || G.starts("SCT")) kind = 3;
            else if (G.starts("BKN")) kind = 4;
            else if (G.starts("OVC")) kind = 5;
            if (kind) {
                // The digits are hundreds of feet above the station: BKN035 is 3500 ft, about 1067
                // m, to which the station's elevation is added. The base is capped at the 3048 m
                // set above.
                const float h = (float)(10000 * G.d(4) + 1000 * G.d(5) + 100 * G.d(6)) * con.fttomtrs;
                const int L = cld_lay;
                out.cld_type[L] = kind;
                out.cld_base[L] = std::min(out.cld_base[L], h_report + h);
                out.cld_tops[L] = std::max(out.cld_tops[L], out.cld_base[L] + con.mtrstoft * 914.4f);
                cld_lay++;
            }
        }
        // A2992 gives 20 + 9 + 0.9 + 0.02 = 29.92.
        if (G.n == 5 && G.at(1) == 'A' && G.numeric(2))
            *out.baro_inhg = 10.0f * (float)G.d(2) + (float)G.d(3) + 0.1f * (float)G.d(4) + 0.01f * (float)G.d(5);
        if (G.n == 5 && G.at(1) == 'Q' && G.numeric(2))
            *out.baro_inhg = (float)(1000 * G.d(2) + 100 * G.d(3) + 10 * G.d(4) + G.d(5)) * con.milto_hg;
        int t, dp;
        // The temperature is brought down to sea level at 2 degrees per 1000 ft of station
        // elevation.
        if (read_temp(G, &t, &dp)) {
            *out.dewp_SL = (float)dp;
            *out.temp_SL = (float)t + h_report * con.mtrstoft * 0.002f;
        }
        // Remarks are free text whose groups could pass the tests above, so decoding ends here.
        if (G.is("RMK")) break;
    }
}

int METAR_read(const char* text, size_t n, float lat_des, float lon_des, const metar_out& out)
{
    float min_sqr_dis = 99999.0f;
    int best = -1;
    const char* best_line = nullptr;
    size_t best_len = 0;
    // A CR LF pair yields an extra empty line, which id_start rejects.
    for (size_t i = 0; i < n;) {
        size_t e = i;
        while (e < n && text[e] != '\r' && text[e] != '\n') e++;
        const char* s = text + i;
        const size_t len = e - i;
        i = e + 1;
        const int st = id_start(s, len);
        if (st < 0) continue;
        const char id[5] = {s[st], s[st + 1], s[st + 2], s[st + 3], 0};
        const int a = APT_find(id);
        if (a < 0 || a >= (int)vec_apt.size() || vec_apt[a].rwy.empty()) continue;
        const float d_lat = lat_des - vec_apt[a].rwy[0].lat;
        const float d_lon = lon_des - vec_apt[a].rwy[0].lon;
        // Written as a negation so that a NaN position is skipped too.
        if (!(std::fabs(d_lat) < 1.0f && std::fabs(d_lon) < 1.0f)) continue;
        const float m = d_lat * d_lat + d_lon * d_lon;
        // Strictly less, so of two reports for one station the earlier line stays.
        if (m < min_sqr_dis) {
            min_sqr_dis = m;
            best = a;
            // Only a view into text; decoding waits until the search is over, so the outputs stay
            // untouched when no station is near.
            best_line = s;
            best_len = len;
        }
    }
    if (best < 0) return -1;
    // The briefing program's airport list keeps the file's feet; the decoder takes metres.
    const float h_m = APP_IS_SIM ? vec_apt[best].h : vec_apt[best].h * con.fttomtrs;
    METAR_decode(best_line, best_len, h_m, out);
    return best;
}

int get_METAR(float lat_des, float lon_des, float* z_time, int* cld_type, float* cld_base,
              float* cld_tops, float* vis, int* obs_vis, int* obs_den, float* temp_SL,
              float* dewp_SL, float* wnd_dir_mag, float* wnd_spd_kts, float* wnd_gus,
              float* baro_inhg)
{
    std::string path = std::string(app_path) + "metar.rwx";
    set_dir_chars(path);
    FILE* f = fopen(FILE_find_path(path.c_str(), 0).c_str(), "rb");
    if (!f) return -1;
    static std::vector<char> text;   // kept between reads: one allocation for the run
    text.resize(0);
    char buf[65536];
    size_t got;
    // The last block is trimmed to the limit, so the text may end in the middle of a line.
    while ((long)text.size() < kFileMax && (got = fread(buf, 1, sizeof buf, f)) > 0)
        text.insert(text.end(), buf, buf + std::min(got, (size_t)(kFileMax - (long)text.size())));
    // Has to be asked before fclose ends the stream; after a read error the partial text is not
    // used.
    const bool bad = ferror(f) != 0;
    fclose(f);
    if (bad) return -1;
    // Filled by position, and many members share a type, so a swapped pair would still compile:
    // keep the order of metar_out.
    const metar_out out{z_time,  cld_type, cld_base, cld_tops,    vis,         obs_vis, obs_den,
                        temp_SL, dewp_SL,  wnd_dir_mag, wnd_spd_kts, wnd_gus, baro_inhg};
    return METAR_read(text.data(), text.size(), lat_des, lon_des, out);
}
