// The instrument families the legacy panel loop (legacy.h) calls that have not landed yet:
// weak stand-ins in legacy_standin.cpp report their calls and draw nothing; the change
// that brings one moves its declaration into legacy.h.
#pragma once

// ---- the later families: head-up display, highway ----
void OLD_plot_nrml_hud(float x1, float y1, float x2, float y2, int is_HITS);
void OLD_plot_cool_hud(int is_HITS);
void OLD_update_HITS(int view);
