// Where an aircraft's gear legs carry its weight with no turning moment, found apart
// from the editor's own settling: every attitude on a fine grid tried, at each the
// height that carries the weight found by halving.
#pragma once
#include "shell/shared_records.h"

void REST_search(const veh_struct& v, float* the_deg, float* h_ft);
// over the legs 67-72 with a gear type, with their springs (gearcon) as they stand
