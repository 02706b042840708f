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
};

void PCACHE_feedback_begin();
void PCACHE_feedback_end(pcache_sig_struct* sig);
// around one slot's drawing: nothing is drawn, sig gets what would have been

void PCACHE_plan(const pcache_sig_struct* now, const int* types, int count, pcache_plan_struct* plan);
// what to do with each slot of types (-1 an empty slot), from its signature now against
// the kept one; the kept signatures become those of the slots drawn again

void PCACHE_draw_band();                                             // the kept band on the screen
void PCACHE_clear_boxes(const pcache_plan_struct& plan, int count);  // the backdrop in the boxes drawn again
void PCACHE_keep_boxes(const pcache_plan_struct& plan, int count);   // those boxes copied into the band
