// The window procedure: window messages turned into the frame's input state, keys
// into (kind, code) pairs for the program, and clicks into menu picks.
#pragma once
#include "shell/platform/platform.h"

extern int  have_done_first_update;   // the window has handled its first paint message
extern int  return_hit;               // Enter was pressed this frame; the frame clears it
extern char g_cs_input[500];          // typed text of the field that has the keyboard; at most 499 characters

// The pop-up list of the choice box (menu slot 1519): the widget sets active_popup_code
// when it drops its list; a pick stores the item and hands the code over.
extern int active_popup_code;
extern int select_popup_code;
extern int popup_menu_select;

void IBM_handlewin(const plat_msg_struct* m);
// records one message in mnw: create, paint (reopens the current screen unless
// paused), quit (a normal quit: g_done), keys (system keys are not delivered), mouse
// moves, buttons and the wheel. In the simulator keys and clicks go to the plug-ins first.

void MACIBM_handlekey(unsigned int vkey);
// a Windows virtual-key code with the current Shift and Control state: calls
// APPLICATION_handlekey(kind, code) and edits g_cs_input; Enter also closes an open screen.
// The keypad's keys other than the yoke keys (1 to 6, 8) and Enter do nothing.

void MACIBM_handleclick(int enter_close);
// a click at (mx, my) of mnw: close boxes of the open screen (any position when
// enter_close), then the menu bar and the open menu; a pick calls APPLICATION_handlemenu
