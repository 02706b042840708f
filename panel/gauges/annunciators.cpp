#include "panel/gauges/annunciators.h"

#include "panel/gauges/electrics.h"
#include "panel/gauges/panel_pass.h"
#include "panel/gauges/panel_prims.h"
#include "shell/HL_TYPES.h"
#include "shell/in_line.h"

int get_ann_code_eng(int code_to_mod, int en)
{
    if (en < 0 || en > 7) return 0;
    return ((unsigned)code_to_mod >> en) & 1u;
}

namespace {

// The entry of set.ann_code a lamp shows, -1 for the test button; *per_engine for masks.
int entry_of(int type, bool* per_engine)
{
    *per_engine = false;
    switch (type) {
    case 355: return 0;
    case 138: return 1;
    case 376: return 2;
    case 356: return 3;
    case 357: return 4;
    case 358: return 5;
    case 359: return 6;
    case 367: return 7;
    default: break;
    }
    static const int masks[8] = {360, 361, 362, 363, 364, 365, 366, 386};
    for (int k = 0; k < 8; k++)
        if (masks[k] == type) {
            *per_engine = true;
            return 8 + k;
        }
    return -1;
}

}  // namespace

void update_annunciator(int en)
{
    if (!(tot_volt_avail() > 0.1f)) return;
    const int type = ins_type;
    if (type == 368) {
        const bool down = but_mouse_region(-10, -10, 10, 10, 1) != 0;
        if (down && pan_acting) set.annunciator_test_timeout = mnw.totl_time + 2.0f * mnw.prd_FM;
        plot_ins_overlay(0, 0, 0, down ? 1 : 0, 2, 0, 0, 1);
        return;
    }
    bool per_engine;
    const int entry = entry_of(type, &per_engine);
    if (entry < 0) return;
    if ((type == 355 || type == 138 || type == 376) && but_mouse_region(-15, -15, 15, 15, 0) && pan_acting) {
        if (type == 355) set.master_caution_working = 0;
        if (type == 138) set.master_warning_working = 0;
        if (type == 376) set.master_accept__working = 0;
    }
    const int code = set.ann_code[entry];
    bool lit;
    if (per_engine) lit = get_ann_code_eng(code, en) != 0;
    else if (type == 355) lit = code != 0 && (intround(mnw.totl_time * 2.5f) & 1);   // flashes every 0.4 s
    else lit = code != 0;
    plot_ins_overlay(0, 0, 0, lit ? 1 : 0, 2, 1, 0, 1);
}
