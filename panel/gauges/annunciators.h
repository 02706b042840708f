// Caution and warning lamps: the states the in-flight update writes into set.ann_code
// each frame, the master lamps that acknowledge on a click, and the lamp test button.
#pragma once

void update_annunciator(int en);
// the current slot's lamp (types 138, 355-368, 376, 386); en is the engine a per-engine
// lamp shows. Dark and inert without bus power. Acknowledging and the test's timeout
// happen in the acting pass only.

int get_ann_code_eng(int code_to_mod, int en);
// 1 when en is 0-7 and bit en of the per-engine mask is set, else 0
