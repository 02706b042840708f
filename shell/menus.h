// Menus: the menu bar and its drop-down menus in the 1,520 menu slots of mnw,
// filled from the per-language menus file and, at run time, by anyone who adds items.
#pragma once

enum { MENU_RUNTIME_FIRST = 1220 };
// slots from here to 1518 are lent at run time (the plug-ins' menus), never filled from
// the menus file

void MACIBM_create_menu(int m, int i, const char* title);
// slot m (0..1519) becomes a menu-bar title (parent code i <= 0; the bar restarts at
// slot 0, so bar menus are created left to right from slot 0) or a submenu under item
// i % 300 of slot i / 300, which must already be laid out. A title of 40 characters or
// more, or a slot or parent out of range, is fatal.

void MACIBM_append_menu(int m, int i, int code, const char* text, int is_name);
// sets item i (0..299) of slot m with its pick code and lays the whole menu out again.
// Items are filled from 0 without gaps; is_name nonzero marks a text that is never in
// Korean glyph codes. Out-of-range slot or item, or a text of 40 characters, is fatal.

void MACIBM_set_menu_item(int m, int i, int code, const char* text, int is_name);
// MACIBM_append_menu without the layout, for filling a long menu: call
// MACIBM_layout_menu once after the last item (and before a submenu is created under it)
void MACIBM_layout_menu(int m);
// lays slot m's items out again; a slot out of range is fatal

void MACIBM_destroy_menu(int m);
// empties slot m (its title, items and boxes) and moves the next bar title's place back
// to the end of the rightmost title left; a slot out of range does nothing

void MACIBM_read_menus(const char* file_name);
// clears every slot and reads "Resources:menus:<language>:<file_name>"; a missing or
// unreadable file is fatal. Korean texts are written as glyph numbers in the file.
void MACIBM_reread_menus(const char* file_name);
// MACIBM_read_menus, with the run-time slots put back as they were: their bar titles
// after the file's, their submenus under the items they hung from
