// The orbiter entry displays that the panel pass calls (types 188-190), until they land.
// Weak stand-ins in orbiter_standin.cpp draw nothing; the change that adds the real
// displays deletes them and moves the declarations into the module's header.
#pragma once

void update_orb_prim();
void update_orb_horz();
void update_orb_vert();
