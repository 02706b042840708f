// The cockpit's sound cues of the user's aircraft (update_cockpit_cues, sim_services.h):
// weather and runway noise, the tuned station's Morse ident, radio chatter, the warning
// voice and height callouts, marker lamps and tones, the autopilot-disconnect chime, the
// stall and gear horn, the low-rotor warning, starters and the flap motor, and the ATC
// dialogue's per-cycle turn. Every frame, paused or not.
#pragma once

// ---- the ident's Morse sequence, built with the radios' add_dot, add_das, add_qui
enum { MORSE_ELEMENTS = 24 };
int MORSE_key_ident(const char* id, int* type_snd, float* time_snd);
// keys the first four characters of id (a letter A-Z as its code, then a gap; any
// other character or one past the end a gap alone) from element 0; returns the count

// ---- what the cues read of the radio reception: the tuned stations and the markers
//      overhead, and the marker lamps they light
struct cue_radio_struct {
    int  type[6];           // per radio 0-5 (4 the GPS): 0 no station received
    char nav_id[6][6];      // the received station's identifier, terminated
    int  ovr_OM, ovr_MM, ovr_IM;   // over the outer, middle, inner marker
    int  OM_lit, MM_lit, IM_lit;   // the lamps (written by the cues)
};
extern cue_radio_struct cue_radio;
void CUE_read_reception(cue_radio_struct* r);
// fills the received stations and markers for this frame; until the reception of the
// radios is built it leaves r as it is (no station, no marker unless a test sets them)
