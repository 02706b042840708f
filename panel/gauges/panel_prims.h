// The panel's drawing and hit-test primitives. They work in the current slot's frame:
// positions are instrument pixels from the slot origin (mnw.win_x, mnw.win_y), y up,
// times ins_size, drawn from the slot's four layer textures. During the panel's acting
// pass they draw nothing; hit tests answer there and in the drawing passes alike (the
// drawing passes see no click and no auto-repeat). Main thread, inside a panel pass.
#pragma once

// Digit cells of layer 4: 16 columns, 12-pixel rows counted from t = 0.
enum {
    NUM_DIM = 16,
    NUM_period = 10,
    NUM_underscore = 11,
    NUM_dash = 12,
    NUM_colon = 13,
    NUM_lead_zero = 14,   // the cell of a leading zero; the art decides whether it is blank
    NUM_tick = 15,
    TXT_DIM = 53          // glyph columns of panel text (panel/glass/panel_text.h)
};
constexpr float inv_num_NUM = 1.0f / (float)NUM_DIM;
constexpr float inv_num_TEXT = 1.0f / (float)TXT_DIM;

int PAN_layer_tex(int layer, int slot);
// texture number of layer 1-4 of slot 0-299: 7942 + 300 (layer - 1) + slot (slot held
// into 0-299, layer into 1-4)

void PAN_state_and_bind(int tex, int col);
// the panel's 2-D state (no fog, one unit, no lighting, blending, no depth test or
// writes), tex bound on unit 0 and palette colour col at alpha 1

extern int pan_clear_glass;
// 1 while layers of green ink on clear glass draw (the HUD's): the slot layers blend
// behind the alpha test, which drops the clear texels first, and an unturned frame is
// drawn through a scissor round the texels that show. The same picture; a software
// rasteriser shades only what shows.

void plot_ins_overlay(float x, float y, float ang, int val, float num_vals, int lit, int rotated, int layer);
// frame val (held into 0..num_vals - 1) of a strip of num_vals equal frames in layer
// 1-4 of the slot, centred on slot offset (x, y); lit: colour 44, else 0. Unrotated it
// is snapped to whole pixels; rotated it turns by ang degrees clockwise about its
// centre. Any other layer is the fatal alert "Trying to do an illegal overlay!".

void NUM_plot_dig_INLOOP(float x, float y, int input, int dig_from_right, int en);
// inside an open quad batch with texture en bound: digit cell input of row
// dig_from_right, left edge at window x, bottom edge 6 pixels below window y

void NUM_plot_number(float x, float y, float value, int num_dig, int dec, int first_row);
// a signed readout of num_dig positions (at most 6), dec of them after a point, each
// position k (from the right) in row first_row + k of layer 4; a leading zero shows
// NUM_lead_zero, a minus NUM_dash one cell left. NaN shows as 0; |value| x 10^dec is
// held to 999,999. Colour 4 for type 59, else 44.

float NUM_held(float value, int num_dig, int dec);
// value held to the largest num_dig digits with dec decimals show, either sign, so a
// readout shows its top value rather than the low digits of a bigger one; NaN stays NaN

void NUM_plot_string(float x, float y, const char* s);
// the string in row 0 of the digit cells: digits, '.', '_', '-', ':', ' ' (the
// lead-zero cell) and '|'; any other character leaves its cell empty

int in_ins_box(float x1, float y1, float x2, float y2);
// 1 while the mouse reaches the panel, no menu is open and it lies in the box (edges in)
int but_mouse_region(float x1, float y1, float x2, float y2, int constant_drag);
// in the box: sets the cursor (11 for handles, types 47-64, else 10) and answers 1 when
// the button went down this frame (constant_drag 0) or is held (constant_drag 1)
int but_bool(float x, float y, float s, int constant_drag);
// but_mouse_region over the square of half-size s about (x, y)
float but_scroll(int but_typ, float x, float y, float s, float rate1, float rate2, int keep_going);
// the step a scroll control asks for: rate1 on the click, rate2 x pan_dt while held past
// the auto-repeat delay (keep_going set); signed by the side of the square the mouse is
// on: but_typ 0 a knob split along its diagonal, 1 up/down, 2 left/right. Sets the
// cursor of its side (2-9).
