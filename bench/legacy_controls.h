// The Albatross J4's switch, lever, flap and trim slots, read from its description, and
// one panel pass over them as the legacy loop serves them.
#pragma once
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "panel/legacy/legacy.h"
#include "shell/HL_TYPES.h"

struct bench_slot_struct {
    int type;
    float x, y, size;
};

inline std::vector<double> bench_numbers(const std::string& path, const std::string& key)
{
    std::ifstream in(path);
    std::string line;
    std::vector<double> out;
    while (std::getline(in, line)) {
        std::istringstream ls(line);
        std::string k, eq;
        if (!(ls >> k >> eq) || k != key || eq != "=") continue;
        double v;
        while (ls >> v) out.push_back(v);
    }
    return out;
}

inline bool bench_control_type(int t)
{
    return (t >= 1 && t <= 73) || t == 375 || t == 387 || t == 388 || t == 394 || t == 403 || t == 436 || t == 456;
}

inline std::vector<bench_slot_struct> bench_jet_controls()
// the jet's control slots in slot order
{
    const std::string desc = SV_J4_DESC;
    const auto t = bench_numbers(desc, "ins_type"), x = bench_numbers(desc, "ins_x"), y = bench_numbers(desc, "ins_y"),
               s = bench_numbers(desc, "ins_size");
    std::vector<bench_slot_struct> out;
    for (size_t i = 0; i < t.size() && i < x.size() && i < y.size() && i < s.size(); i++)
        if (bench_control_type((int)t[i])) out.push_back({(int)t[i], (float)x[i], (float)y[i], (float)s[i]});
    return out;
}

inline void bench_serve(const std::vector<bench_slot_struct>& slots)
// each slot at its origin and scale, its engine counted per type as the loop counts them
{
    int per_type[600] = {};
    for (size_t i = 0; i < slots.size(); i++) {
        const bench_slot_struct& b = slots[i];
        ins_index = (int)i;
        ins_type = b.type;
        ins_size = b.size;
        mnw.win_x = b.x;
        mnw.win_y = b.y;
        const int en = per_type[b.type]++ % 4;
        if (b.type >= 39 && b.type <= 46) OLD_update_rhe();
        else if (b.type == 375) OLD_update_rhe();
        else if (b.type >= 47 && b.type <= 61) OLD_update_econs(b.type <= 55 ? en : 0, b.type == 55 ? 49 : 76);
        else if (b.type >= 62 && b.type <= 65) OLD_update_flaps();
        else if (b.type >= 66 && b.type <= 73) OLD_update_trims(-1, 0);
        else OLD_update_dashbool(-1, b.type == 22 || b.type == 23 ? 67 : en);
    }
    mnw.win_x = mnw.win_y = 0;
    ins_size = 1.0f;
}
