// The pilot's ATC request menu over the flying view: the main menu of calls and the lists
// of the region's airports and navaids an approach or broadcast is asked for. Main thread only.
#pragma once

int use_apt(int apt_wrl_use);
// 1 when airport apt_wrl_use of vec_apt belongs in the list of atc.menu_level: in the loaded
// region and, by level, 1 and 4 with a tower, 2 without, 3 any; 0 otherwise or outside vec_apt

void MENU_offer();
// fills the state of every main-menu row from the records (0 hidden, 1 offered, 2 expected
// next); plot_atc_options does it on every call
const int* MENU_stat();
// the 30 row states MENU_offer last left (tests)

int MENU_list(int* out, int cap);
// the entries of the current list level in order, as indices into vec_apt (levels 1-4) or
// vec_nav (5-7); writes at most cap of them, returns how many there are

typedef void (*menu_request_fn)(const char* request);
typedef void (*menu_plan_fn)(int ack);
typedef void (*menu_open_fn)(int win, const char* from);
void MENU_set_seams(menu_request_fn respond, menu_plan_fn plan, menu_open_fn open);
// test seam: where a pick sends a request, a frequency report and the flight-plan screen's
// opening (nullptr: controller_respond, handle_plan and MACIBM_startwind)
void MENU_forget();
// the module's memory as at program load (the row-0 y and the last mouse position)
