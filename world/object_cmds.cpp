// The command records of the object list: appending with the joining of simple
// primitives, and which records go into the display lists and which run every frame.
#include "world/objects.h"

#include <vector>

#include "world/world_lists.h"

namespace {

int prev_cmd = 0, prev_M = -1, prev_L = -1;   // the last joinable command and where it went

const vec_act_struct zero_act{};

bool in_list(int M, int L)
{
    return M >= 0 && M < (int)vec_mod.size() && L >= 0 && L < (int)vec_mod[M].vec_lod.size();
}

}  // namespace

void build_cmd_restart()
{
    prev_cmd = 0;
    prev_M = prev_L = -1;
}

void build_cmd(int M, int L, int* C, int cmd)
{
    std::vector<vec_act_struct>& acts = vec_mod[M].vec_lod[L].vec_act;
    if (cmd >= 1 && cmd <= 4 && cmd == prev_cmd && M == prev_M && L == prev_L && !acts.empty()) {
        acts.pop_back();
        *C = (int)acts.size() - 1;
    } else {
        vec_act_struct a = zero_act;
        a.act = cmd;
        acts.push_back(a);
        *C = (int)acts.size() - 1;
    }
    if ((cmd >= 1 && cmd <= 12) || (cmd >= 22 && cmd <= 98)) prev_cmd = cmd;
    prev_M = M;
    prev_L = L;
}

int cmd_is_DIS(int M, int L, int C)
{
    if (!in_list(M, L) || C < 0 || C >= (int)vec_mod[M].vec_lod[L].vec_act.size()) return 0;
    const int a = vec_mod[M].vec_lod[L].vec_act[C].act;
    return (a >= 2 && a <= 5) || (a >= 9 && a <= 13) || a == 15 || a == 17 || a == 19 || a == 21 || (a >= 22 && a <= 33) ||
           a == 35;
}

int cmd_is_ACT(int M, int L, int C)
{
    if (!in_list(M, L) || C < 0 || C >= (int)vec_mod[M].vec_lod[L].vec_act.size()) return 0;
    const std::vector<vec_act_struct>& acts = vec_mod[M].vec_lod[L].vec_act;
    const int a = acts[C].act;
    if (a == 1 || a == 5 || a == 6 || a == 7 || a == 8 || a == 14 || a == 16 || a == 18 || a == 20) return 1;
    if (a == ACT_NORMAL) return C >= 1 && acts[C - 1].act == ACT_HARD_QUAD;
    if (a == ACT_VRT)
        for (int k = 2; k <= 5; k++)
            if (C - k >= 0 && acts[C - k].act == ACT_HARD_QUAD) return 1;
    return 0;
}

