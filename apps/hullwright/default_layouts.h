// The built-in default panels: the panel editor's reset lays out one of six, chosen by
// the aircraft's cockpit type and its first engine.
#pragma once

struct layout_row {
    int type;
    const char* name;   // the type's bitmap file name, without folder or extension
    float x, y, size;
};

struct layout_table {
    const layout_row* rows;
    int n;
};

layout_table default_layout_for(int cockpit_type, int first_engine_type);
// the layout the reset lays out for an aircraft of these types
layout_table default_layout(int k);
// the six layouts by number, 0 to 5, for the checks over all of them

void set_default_instruments();
// one undoable command: every slot of the aircraft being edited emptied (size 1), then
// filled from slot 0 with its layout; the selection keeps its slot numbers

int en_is_turbo(int p, int en);
// 1 when engine en of aircraft p is of a turbine-propeller kind (engine types 2 and 8)
