// The display side of the application frame: the window and its OpenGL context,
// the display mode, and screen opening.
#pragma once

extern int have_created_ibm_win;    // the window procedure has seen the create message
extern int plot_init_lights;        // set by every screen opening; the start-up screen draws while set
extern int active_windstyle;        // show flag from the entry point

int MACIBM_getcontext();
// 1 when the window and a current OpenGL context exist, 0 when any step failed

int MACIBM_setres(int init_call);
// init_call nonzero switches to the requested mode, 0 restores the desktop's;
// 0 only when a matching mode was found and could not be set

void MACIBM_startwind(int new_top_win, const char* from_str);
// opens screen new_top_win: title, size, centred origin, per-screen input reset,
// background texture. Only the reasons "select airport" and "planet region" change
// what happens.
void MACIBM_title_window();
// the open screen's title again, in the language now loaded

void MACIBM_update_back_texes();
// uploads texture 480 from the scratch image or the current cockpit image

int return_cockpit_array();
// the cockpit image 0..8 of the current view

struct screen_spec_struct { int text_line; const char* literal; float dx, dy; };
int MACIBM_screen_spec(int screen, screen_spec_struct* out);
// the title and size table of the program: 1 when the screen has an entry
