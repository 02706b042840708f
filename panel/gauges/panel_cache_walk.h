// The panel pass's side of the kept panel (panel/gauges/panel_cache.h): each slot's
// drawing read through feedback, a plan of which slots are kept, drawn again into the
// band or drawn directly, and the band's drawing. Only the panel pass calls these.
#pragma once
#include "panel/gauges/panel_cache.h"
#include "shell/HL_TYPES.h"

enum pc_kind : unsigned char { PC_SKIP, PC_KEPT, PC_DRAW, PC_DIRECT };

struct pcache_plan_struct {
    bool whole = false;                  // the band is drawn again whole
    pc_kind kind[VEH_PANEL_SLOTS];
    int box[VEH_PANEL_SLOTS][4];         // window pixels to draw again: where it was and is
    bool out[VEH_PANEL_SLOTS];           // a kept slot reaching out of the band: that part drawn every render
};

void PCACHE_feedback_begin();
void PCACHE_feedback_end(pcache_sig_struct* sig);
// around one slot's drawing: nothing is drawn, sig gets what would have been

void PCACHE_plan(const pcache_sig_struct* now, const int* types, int count, pcache_plan_struct* plan);
// what to do with each slot of types (-1 an empty slot), from its signature now against
// the kept one; the kept signatures become those of the slots drawn again

void PCACHE_draw_band();                                             // the kept band on the screen
bool PCACHE_redraw_begin(const pcache_plan_struct& plan, int n);
// drawing held to slot n's box in the band (n -1: the whole band), the backdrop drawn
// there; false when the box is empty. PCACHE_rows(PC_ALL_ROWS) ends it
bool PCACHE_touches(const pcache_plan_struct& plan, int n, int m);
// slot m is in the band and its box meets slot n's: drawn again within n's box
void PCACHE_keep_boxes(const pcache_plan_struct& plan, int count);   // those boxes copied into the band

enum pc_rows { PC_ALL_ROWS, PC_BAND_ROWS, PC_OUTSIDE_ROWS };
void PCACHE_rows(pc_rows rows);
// drawing from here on held to the band's rows, to the window's others, or (PC_ALL_ROWS)
// to the whole window again; a slot's own scissor is cut to them
