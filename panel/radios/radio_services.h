// What the key commands call of the GPS selector and the transponder head, which have
// not landed yet. Weak stand-ins in radios_standin.cpp do the least of each; the change
// that adds the real instrument deletes its stand-in and moves the declaration.
#pragma once

void update_GPS(int input);
// the GPS destination selector: 10-13 choose airport, VOR, NDB, fix; 3 the next kind;
// -1 / +1 step the selection or the edited letter, -2 / +2 move the edit position
void update_XPNDR(int manual_press);
// 1 starts the transponder ident (tran_ID of set) without the panel; needs avionics power
