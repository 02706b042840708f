// The audio selector panels, which choose the radio heard and switch the marker tones,
// and the marker-beacon lamps, which show what the cockpit cues light.
#pragma once

void update_audiopanel();
// the audio panel of the current slot (types 211, 212): one radio heard at a time
// (audio_sel of nav: 10, 11 COM 1, 2; 0, 1 NAV 1, 2; 2, 3 ADF 1, 2; 5 DME) and the
// marker tones (marker_vol); dark and deaf without avionics power

void update_markers();
// the marker lamps of the current slot (types 213, 214) as OM_lit, MM_lit, IM_lit of nav
// say, without any power test

void audio_panel_forget();
// the large panel's two picture-only switches as at program load, as a test case needs
