// The widget record: while it is on, every widget drawn notes its hit box and label,
// so that tests (and tools that drive a screen) can find a widget by its label and
// click it. Off by default; costs one test per widget then.
#pragma once

struct btn_rec_struct {
    float x1, y1, x2, y2;   // hit box in absolute interface units (window origin added)
    char  label[500];       // the label as the widget was given it
};

void BTN_rec_start();
// empties the record and starts recording (at most 512 widgets; later ones are dropped)

void BTN_rec_stop();

int BTN_rec_find(const char* label, btn_rec_struct* out);
// the last recorded widget whose whole label, left part or right part equals label:
// 1 and *out filled, else 0

int BTN_rec_find_nth(const char* label, int n, btn_rec_struct* out);
// the same for labels that repeat (one per column, one per engine): the n-th match in
// the order the widgets were drawn, from 0

int BTN_rec_count();

int BTN_rec_get(int i, btn_rec_struct* out);
// recorded widget i (0 the oldest): 1 and *out filled, 0 outside the record

void BTN_rec_add(float x1, float y1, float x2, float y2, const char* label);
// called by the widgets with their window-relative box; does nothing while off
