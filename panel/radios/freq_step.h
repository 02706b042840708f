// Radio tuning steps and Morse identifier elements. Every control that tunes a radio
// (panel knobs, key commands, consoles, the legacy panel) goes through these, so all
// tune in the same steps and wrap at the same limits.
#pragma once

void NAVinc(int* freq, int inc, int part);
// NAV frequency in hundredths of a MHz: part 1 adds inc to the MHz (108..117 wrapping),
// part 2 moves one channel up (inc >= 0) or down on the .00 .02 .05 .07 grid within
// the same MHz; any other part changes nothing
void COMinc(int* freq, int inc, int part);
// the same for COM, the MHz wrapping 118..136
void ADFinc(int* freq, int inc, int part);
// adds inc to one digit of a three-digit kHz value (1 hundreds, 2 tens, 3 units),
// each digit wrapping 0..9 without carry; thousands are dropped
void XPNinc(int* code, int inc, int part);
// adds inc to one octal digit of a transponder code written in decimal (1 thousands ..
// 4 units), each digit wrapping 0..7 without carry

void add_dot(int* type_snd, float* time_snd, int n);
void add_das(int* type_snd, float* time_snd, int n);
void add_qui(int* type_snd, float* time_snd, int n);
// element n of a Morse sequence: a dot (type 1, 0.2 s), a dash (type 2, 0.35 s) or a
// gap (type 0, 0.35 s); time_snd[n + 1] becomes the start of the next element, so the
// arrays hold at least n + 2 entries
