// The instrument families the legacy panel loop (legacy.h) calls that have not landed yet:
// weak stand-ins in legacy_standin.cpp report their calls and draw nothing; the change
// that brings one moves its declaration into legacy.h.
#pragma once

// ---- the later families: orbiter displays ----
void OLD_update_orb_prim();
void OLD_update_orb_horz();
void OLD_update_orb_vert();
