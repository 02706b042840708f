// The user's way through the open dialog: a click on each row named, one a frame.
#pragma once
#include <string>
#include <vector>

void SIM_dialog_rows(std::vector<std::string> rows);
// the next open dialog's frames click these rows in turn (folders, then the file); an
// empty list takes the hook off

bool SIM_open_aircraft_by_menu(std::vector<std::string> rows);
// File › Open Aircraft... picked by the user's clicks and these rows clicked in its
// dialog; false when the menu item was not on screen
