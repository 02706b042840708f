// The horizontal situation indicators: the electromechanical HSIs 110-118 (NAV 1, NAV 2
// or selectable, in three art families) and the glass HSIs 119-121 and 583. They keep no
// state; the only writes are their knobs' (update_rhe).
#pragma once

void update_HSI();
// the HSI of the current slot (types 110-121 and 583); any other type is the fatal alert
// "Bad HSI type!"

int HSI_nav_source();
// the radio the navigation-source selector nav.HSIsel names: 0 NAV 1, 1 NAV 2, 4 the GPS;
// anything outside 0-2 counts as NAV 1

int HSI_source(int type);
// the radio index an HSI type shows: 0 NAV 1, 1 NAV 2, 4 GPS; the selectable types read
// nav.HSIsel, where anything outside 0-2 counts as NAV 1. -1 for a type that is no HSI.

float HSI_track(float psi, float track_mag, float v_msc);
// the displayed track: the heading blended towards the magnetic track by the speed
// (full from 1 m/s), the shorter way round; not wrapped
