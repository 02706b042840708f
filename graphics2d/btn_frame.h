// The widget toolkit's shared parts: label syntax, atlas elements, tiled frames,
// window fills, sub-panels, close boxes, tabs and the arrow bar of number fields.
//
// Widgets are immediate mode: a screen calls one function per widget in every frame;
// the call draws, tests this frame's mouse (mx, my, mouse_clicked, now_dragging,
// menu_up of mnw), edits the bound variable in place and returns 1 when it acted.
// Positions are interface units relative to the window origin (win_x, win_y), y up;
// every hit test is an inclusive box. Labels read "left|right{ help": all parts are
// optional, at most 499 characters count, and "}" is a fatal misuse.
// Main thread only.
#pragma once

void label0to12h(const char* label0, char* label1, char* label2, char* help);
// splits a label into left part, right part and help text (three 500-byte buffers,
// zero-filled first). One trailing blank goes from the left and the right part.
// A "}" anywhere in the label is the fatal alert "Using } in text file!".

int BTN_util_label_lines(const char* label0, int side, char* line1, char* line2);
// the lines BTN_util_draw_label draws (two 500-byte buffers): 2 when the label is
// split over two lines, else 1 (line2 empty); a leading "-" is dropped and forbids
// the split, side 1 never splits

void BTN_util_draw_label(float x, float y, int side, const char* label0);
// side 0: right-aligned to end at x; 2: starting at x; 1: first line only, unsplit,
// from x; other sides draw nothing. Colour 39, charset 100. A split label draws its
// lines at y + 5 and y - 5, or y + 6 and y - 7 when they hold Korean glyphs.

void BTN_util_element(float xc, float yc, float sc, float tc, float sdx, float sdy, int color);
// the interface-atlas element with centre (sc, tc) and half sizes (sdx, sdy) in atlas
// pixels, one unit per pixel, centred on (xc, yc), tinted with palette colour color

void BTN_frame0(int type, float x_center, float y_center, float dy_control);
// vertical bar of height dy_control (style 6 only); both centres must be whole
// numbers: anything else is a fatal alert

void BTN_frame1(int type, float x_center, float y_center, float dx_control, int color);
// horizontal bar of width dx_control (rounded to even, plus the style's shadow);
// styles 0-5 and 7-11; another style is a fatal alert

void BTN_frame2(int type, float x, float y, float dx, float dy, const char* label0);
// box with lower-left corner (x, y), size dx x dy, its shadow outside, and the title
// label0 centred at its top; styles 11-18, another is a fatal alert. Style 11 also
// draws the close boxes, except while flying or in the alert and the dialogs.

void BTN_fillwin(int bar, int fill_type);
// the current screen's frame (style 11 with bar, else 12) titled win_name; fill_type
// 1 adds a title bar, 19 nothing, any other an inner box of that frame2 style

void BTN_subwin(float tab_dy, int win_type, float x, float y, float dx, float dy, const char* str,
                float* x2, float* y2);
// a sub-panel; negative x, y, dx, dy take the defaults that fill the window below a
// band of tab_dy for tabs. Stores the start of the next panel (right, above) through
// x2, y2 (either may be null).

void BTN_zap_boxes(int pressed);
// the two close boxes of the current window; their click belongs to the window procedure

int BTN_tab(int tab_this, int row, int* tab_variable, const char* label);
// tab number tab_this of row row: 1 in the frame in which a click selects it
// (*tab_variable = tab_this), else 0. The label is drawn as is.

void BTN_util_draw_boxed_button(float x_center, float y_center, float dx_control, float box_os, int num_boxes);
// the value bar of number fields with an up and a down arrow over each of num_boxes
// digit cells (10 units apart); 0 boxes draws the bar alone

// ---- test seam ----

typedef void (*btn_quad_hook_fn)(int color, const float xyst[16]);
void BTN_set_quad_hook(btn_quad_hook_fn hook);
// every atlas quad of the toolkit is also handed to hook (x, y, s, t of its four
// corners, window-relative units and atlas pixels); nullptr stops it
