// The travel of the legacy panel's levers, flap handle and trim indicators, which the
// controls move their handles along, and the legend plates the sheet generator prints
// round each control on an aircraft's panel picture from the same numbers: a plate holds
// every picture its control's handle can show.
#pragma once

constexpr float OLD_FLAP_TRAVEL = 28;     // the flap handle's half travel, size 1
constexpr float OLD_TRIM_PITCH_SPAN = 25;   // the elevator trim indicator at its limits
constexpr float OLD_TRIM_SIDE_SPAN = 15;    // the rudder and aileron trim indicators

struct old_lever_struct {
    float sdim, w, yos;   // half travel and the travel's centre (window pixels), half width (units)
};
old_lever_struct OLD_lever_geometry(int type, int ins_dely, float size);
// the travel of lever `type` in a slot ins_dely high at ins_size `size`; a vernier's is
// shorter and low in the slot, and a negative travel is none
void OLD_lever_travel(int type, const old_lever_struct& g, float* top, float* bot);
// the heights (window pixels over the origin) of the lever's handle at its top and bottom
// settings

struct old_legend_aircraft {
    int flap_detents;
    float flap_dn[8];
    int rev_thrust, beta_prop;   // the throttle's gate: forward idle above beta and reverse
};

struct old_legend_struct {
    float x1, y1, x2, y2;   // the plate about the slot origin, window pixels at size 1
    char title[12];         // centred on (title_x, title_y), inside the plate
    float title_x, title_y;
    int num_marks;          // the names of positions or the numbers of a scale, size 6
    struct {
        float x, y;         // its centre
        char text[12];
    } marks[8];
    int num_ticks;          // scale and gate lines
    float ticks[8][4];      // x1, y1, x2, y2
};
constexpr float OLD_LEGEND_TITLE_PX = 7, OLD_LEGEND_MARK_PX = 6;

bool OLD_legend(int type, int nth, const old_legend_aircraft& a, old_legend_struct* l);
// the plate of the nth slot (0 up) of control type `type`; false for a type without one
