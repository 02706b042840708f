// Widgets that choose among many things or take typed text: the choice box with its
// pop-up list (menu slot 1519), the big name list of navaids, airports or files, the
// file chooser that runs the open/save dialog, and the text-entry field.
// Immediate mode (see graphics2d/btn_frame.h). Keyboard focus is entry_field of mnw
// with the typed text in g_cs_input (shell/winproc.h). Main thread only.
#pragma once
#include <string>

// Geometry of the big name list, interface units.
inline constexpr int io_x_lft = 20, io_x_rgt = 300, io_y_top = 110, io_y_bot = -110;
inline constexpr int io_dx = io_x_rgt - io_x_lft, io_dy = io_y_top - io_y_bot;

int BTN_select_file(float x, float y, char* C_file, char* C_path, int file_type, int open_save, const char* label0);
// the file chooser: C_file and C_path are 500-byte buffers (cut to 499). A click on the
// folder button runs dialog_opensave(open_save, file_type, C_file, C_path), which
// writes a picked file's name and path, and returns 1 after it; else 0.

int BTN_textlist(float x, float y, int* sel, const char* C_list, const char* label0);
// choice box over the items of C_list ("Off-Low-High": '-' separates, at most 100
// items and 500 characters, no '|': either is a fatal alert); items over 39 characters
// show their first 39. *sel is held to the items. A click drops the list over the box
// (it stays open until a pick); 1 in the call that takes the pick into *sel. While
// the list is open it moves *sel to keep the list on screen.

int BTN_big_name_list(int win_type, float x, float y, int* center_index, int ind1, int ind2, char* str_input,
                      const int* picked = nullptr);
// the list box of entries ind1..ind2 around *center_index: 993 navaids (vec_nav), 994
// airports (vec_apt), 995/998/999 files (g_file, g_file_type); any other kind with a
// row in range is a fatal alert. Rows beyond a world list's size are left out. 1 in a
// frame with a click on a row or a search field. Navaids and airports have a name and
// an identifier search field (not in the aircraft and airfoil editors): str_input (a
// 500-byte buffer, normally g_cs_input) is their search text. The frame marks the centre
// row, or the row *picked when given (while it is in view).

int BTN_enterstring(float x, float y, std::string* input, int dim, int this_field, const char* label0);
// text field for at most dim - 1 characters (at most 499): a click gives it the
// keyboard (entry_field = this_field, g_cs_input = *input) and returns 1; while it has
// the keyboard *input follows g_cs_input. In the simulator while flying the field is a
// grey box that always follows g_cs_input.

int BTN_enterstring(float x, float y, char* chr_input, int dim, int this_field, const char* label0);
// the same on a character buffer of dim bytes: the edited text is copied back
// (at most dim - 1 characters, terminated) in the same call
