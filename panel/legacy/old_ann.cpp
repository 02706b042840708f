// The legacy annunciator lamps and their test, master-caution and master-accept buttons.
// The lamp states are worked by the in-flight update into set.ann_code; a lit lamp draws
// its lit picture over the slot's own dark art, so a dark lamp draws nothing.
#include "panel/gauges/annunciators.h"
#include "panel/gauges/electrics.h"
#include "panel/gauges/panel_pass.h"
#include "panel/legacy/legacy.h"
#include "shell/HL_TYPES.h"

namespace {

// The entry of set.ann_code the lamp of `type` shows, -1 for none; *per_engine for the
// masks of engine bits.
int lamp_entry(int type, bool* per_engine)
{
    *per_engine = false;
    switch (type) {
    case 355: return 0;
    case 376: return 2;
    case 356: return 3;
    case 357: return 4;
    case 358: return 5;
    case 359: return 6;
    case 367: return 7;
    case 386: *per_engine = true; return 15;
    default: break;
    }
    if (type >= 360 && type <= 366) {
        *per_engine = true;
        return 8 + (type - 360);
    }
    return -1;
}

}  // namespace

void OLD_update_annunciator(int en)
{
    if (!(tot_volt_avail() > 0.1f)) return;
    const int type = ins_type;
    if (en == -1 || type == 368) {
        // a held button is seen by every pass; only the acting one starts the test
        if (OLD_but_mouse_region(-10, -10, 10, 10, 1) && pan_acting)
            set.annunciator_test_timeout = mnw.totl_time + 0.1f;
        return;
    }
    if ((type == 355 || type == 376) && OLD_but_mouse_region(-15, -15, 15, 15, 0) && pan_acting) {
        if (type == 355) set.master_caution_working = 0;
        else set.master_accept__working = 0;
    }
    bool per_engine;
    const int entry = lamp_entry(type, &per_engine);
    if (entry < 0) return;
    const int code = set.ann_code[entry];
    const bool lit = per_engine ? get_ann_code_eng(code, en) != 0 : code != 0;
    if (lit) OLD_plot_INS_handle(0, 0, 0);
}
