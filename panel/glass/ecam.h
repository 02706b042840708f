// The ECAM: the page buttons, the systems displays and the rotorcraft display's spoken
// warnings. One page number (nav.mode_ecam, 0 ENG, 1 FUEL, 2 FCON, 3 HYD, 4 FAIL) serves
// every display on the panel.
#pragma once

void update_ECAM_mode();
// a page button (206-210 for pages 0-4) in the current slot: a click in the acting pass
// chooses its page; lit while its page shows. Nothing without bus power.

void update_ECAM_display();
// the display of the current slot: 193 the page, 194 its five page buttons then the page
// 15 units higher, 195 the rotorcraft display. Nothing without bus power. The rotorcraft
// display looks for its warnings in the acting pass (code, text, master caution, speech
// on the two-second pulse, at most once a frame) and draws the warning line or its
// page's rows from them in the drawing passes.

void ECAM_rotor_warnings();
// a powered rotorcraft display's acting pass, on either panel: looks for the warnings and
// keeps the code and text, speaks on the two-second pulse at most once a frame, keeps the
// master caution lit, and marks the warning renewed for the next frame's check

void ECAM_update_per_frame();
// once a frame before the slot walk: a warning code that no powered rotorcraft display
// renewed in the last acting pass is cleared, so the joystick's page commands step again

const char* ECAM_warning_text();
// the text of the last warning found ("" before any)
