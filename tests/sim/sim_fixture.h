// Simulator tests: an application folder with the shipped aircraft and airfoils, and
// helpers over the recording network stand-in.
#pragma once
#include <string>
#include <vector>
#include "tests/shell/app_fixture.h"

struct SimFolder : AppFolder {
    SimFolder();             // AppFolder plus "Aircraft" and "Airfoils" of the build
};

std::vector<std::string> SIM_sent_labels(int slot = -1);
// labels of the recorded packets, oldest first (slot -1: every slot)

void SIM_net_slot(int slot, const char* address);
// configures connection slot 0-39 with the address text; call NET_re_init to resolve

void SIM_write_general_prefs(const SimFolder& f, void (*fill)());
// writes a general preference file into the folder's preferences before the start-up:
// the shell's own writer over the records as fill leaves them

bool SIM_pick_menu(const char* bar, const char* item);
// the user's two clicks, a frame each: the menu-bar title, then the item of that menu
// named item (as the menu shows it, in the current language); false when either is
// not on screen

bool SIM_pick_submenu(const char* bar, const char* sub, const char* item);
// the same with a submenu between: the title, the submenu's entry, then its item
