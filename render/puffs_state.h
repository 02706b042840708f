// The puff list's free slots, shared by the spawn and the mover (render only).
#pragma once

int PUF_free_slot();
// the lowest free slot of vec_puf (grown when none is free), -1 with PUF_MAX_LIVE alive;
// the slot counts as alive from then on
