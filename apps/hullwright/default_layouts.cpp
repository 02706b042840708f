/*
 * Picks one of six fixed instrument layouts and writes it into the panel slots of veh slot 0. The
 * cockpit type decides first; the first engine's type matters only for type 2, where a rocket has
 * its own layout, and for types other than 1, 2 and 4, where turboprops are split from the rest.
 * The reset clears the slots before filling them, inside one undo command.
 */
#include "apps/hullwright/default_layouts.h"

#include "apps/hullwright/hw_later.h"
#include "apps/hullwright/pln_panel.h"
#include "shell/HL_TYPES.h"
#include "shell/shared_records.h"

#include "apps/hullwright/default_layouts.inc"

namespace {

template <int N>
constexpr layout_table table(const layout_row (&rows)[N])
{
    return {rows, N};
}

const layout_table LAYOUTS[6] = {table(LAYOUT_COCKPIT_2), table(LAYOUT_COCKPIT_2_ROCKET), table(LAYOUT_COCKPIT_4),
                                 table(LAYOUT_COCKPIT_1), table(LAYOUT_TURBOPROP),        table(LAYOUT_OTHER)};

const int ENGINE_ROCKET = 6;

bool turbo_type(int t) { return t == 2 || t == 8; }

}  // namespace

// A number outside 0..5 gives a table with null rows and a count of 0, so a loop over it does
// nothing.
layout_table default_layout(int k) { return k >= 0 && k < 6 ? LAYOUTS[k] : layout_table{nullptr, 0}; }

int en_is_turbo(int p, int en)
{
    if (p < 0 || p >= ACF_SLOTS || en < 0 || en >= 8) return 0;
    return turbo_type(veh[p].engn_type[en]) ? 1 : 0;
}

layout_table default_layout_for(int cockpit_type, int first_engine_type)
{
    if (cockpit_type == 2) return LAYOUTS[first_engine_type == ENGINE_ROCKET ? 1 : 0];
    if (cockpit_type == 4) return LAYOUTS[2];
    if (cockpit_type == 1) return LAYOUTS[3];
    return LAYOUTS[turbo_type(first_engine_type) ? 4 : 5];
}

void set_default_instruments()
{
    UNDO_BeginCommand(mnw.text[PNL_TXT_RESET_DEFAULTS]);
    veh_struct& v = veh[0];
    for (int en = 0; en < PNL_SLOTS; en++) {
        v.ins_type[en] = -1;
        v.ins_size[en] = 1;
    }
    const layout_table L = default_layout_for(v.cockpit_type, v.engn_type[0]);
    // Row k goes to slot k, so a layout may not have more rows than PNL_SLOTS.
    for (int k = 0; k < L.n; k++) {
        v.ins_type[k] = L.rows[k].type;
        v.ins_x[k] = L.rows[k].x;
        v.ins_y[k] = L.rows[k].y;
        v.ins_size[k] = L.rows[k].size;
    }
    UNDO_CompleteCommand();
}
