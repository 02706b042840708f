// The cockpit's sound cues of the user's aircraft (update_cockpit_cues, sim_services.h):
// weather and runway noise, the tuned station's Morse ident, radio chatter, the warning
// voice and height callouts, marker lamps and tones, the autopilot-disconnect chime, the
// stall and gear horn, the low-rotor warning, starters and the flap motor, and the ATC
// dialogue's per-cycle turn. Every frame, paused or not.
#pragma once

void cockpit_cues_forget();
// the cues' memories of earlier frames (latches, the ident in progress, old states) as at
// program load: for a process that begins a new run of flights, as a test case does

// ---- the ident's Morse sequence, built with the radios' add_dot, add_das, add_qui
enum { MORSE_ELEMENTS = 24 };
int MORSE_key_ident(const char* id, int* type_snd, float* time_snd);
// keys the first four characters of id (a letter A-Z as its code, then a gap; any
// other character or one past the end a gap alone) from element 0; returns the count

// The cues read the radios' reception in nav (type, nav_id, ovr_OM/MM/IM) and light
// its marker lamps (OM_lit, MM_lit, IM_lit).
