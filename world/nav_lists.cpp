// The navigation-database globals that every program's build shares.
#include "world/nav_files.h"
#include "world/apt_file.h"
#include <cstring>

// Defines the shared navaid and airport globals, finds airports through a hash on a packed
// identifier, and translates codes 1 to 13 to tex numbers and back.
std::multimap<int32_t, int32_t> nav_hash;
int nav_wrl;
const vec_nav_struct zero_nav{};
const vec_fix_struct zero_fix{};
const vec_awy_struct zero_awy{};
std::atomic<int> fix_list_in_job{0}, nav_list_in_job{0};

std::unordered_map<uint32_t, int32_t> apt_hash;
int apt_wrl, rwy_wrl;
const vec_apt_struct zero_apt{};
const vec_rwy_struct zero_rwy{};
const vec_sta_struct zero_sta{};
const vec_soc_struct zero_soc{};

uint32_t APT_key(const char* apt_id)
{
    unsigned char k[4] = {0, 0, 0, 0};
    // Shorter identifiers are padded with zeros and a null one gives key 0; characters after the
    // fourth do not count.
    for (int i = 0; i < 4 && apt_id && apt_id[i]; i++) k[i] = (unsigned char)apt_id[i];
    uint32_t v;
    memcpy(&v, k, 4);
    return v;
}

int APT_find(const char* apt_id)
{
    const auto it = apt_hash.find(APT_key(apt_id));
    return it == apt_hash.end() ? -1 : it->second;
}

void APT_rebuild_hash()
{
    apt_hash.clear();
    apt_hash.reserve(vec_apt.size());
    // emplace keeps an existing entry, so the first of several airports with equal keys is the one
    // found.
    for (size_t i = 0; i < vec_apt.size(); i++) apt_hash.emplace(APT_key(vec_apt[i].apt_id), (int32_t)i);
}

int tex_with_code(int code)
{
    static const int tex[14] = {162, 162, 163, 164, 165, 166, 168, 169, 170, 171, 154, 155, 167, 177};
    return code >= 1 && code <= 13 ? tex[code] : 162;
}

int code_with_tex(int tex)
{
    // Code 6 gives 168 and 168 gives 6; a number outside the table gives 0.
    for (int code = 1; code <= 13; code++)
        if (tex_with_code(code) == tex) return code;
    return 0;
}
