// The transponder heads: the four-digit squawk code by windows (239), double knob (240) or
// keypad (241, 475), the mode switch, the ident button and the reply lamp. The code steps
// through XPNinc (freq_step.h); the world update winks the lamp.
#pragma once

void update_XPNDR(int manual_press);
// 0: the transponder head of the current slot. 1: an ident without the panel (keys,
// consoles), drawing nothing; it needs avionics power and a mode other than off. An
// ident lasts while the reply lamp stays lit: a head clears tran_ID of set once the lamp
// is out, and the world update does so without a head.

void transponder_forget();
// the heads' digit cursors and the 240's selector as at program load, as a test case needs
