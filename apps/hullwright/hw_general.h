// The design windows of the aircraft as a whole: 600 (identity, speed and load
// limits, lights, hooks, view centres, cockpit) and 601 (instrument calibration), and
// the label builders that every design window's position and per-engine fields use.
#pragma once

void HW_general_window();
void HW_calibration_window();
// the widgets of window 600 or 601 for this frame; each field of veh slot 0 is edited
// in place as it is drawn, and a field only shown under a condition keeps its value
// while hidden

const char* xyz_name(const char* label, char axis);
// the label of a coordinate field along axis 'x', 'y' or 'z': its help becomes the
// sentence of where the thing lies from the reference point. Built in the shared
// scratch buffer C_s: the next call overwrites it, so hand it to the widget at once.

void label_part(const char* label, char out[500], int keep_left, int keep_right);
// the label rebuilt with only the parts kept (the help always): the first column of a
// row shows its name, the last its unit

void HW_lost_label(const char* label, int part, int gone_text, char out[500]);
// the label of part's box: while the part is off since it went with its thrust point,
// its names stay and its help becomes that of UI text gone_text
void HW_lost_line(int first, float x, float y);
// a line at window point (x, y) naming the thrust points (1-8) whose instance among parts
// first to first + 7 went with them and is still off; nothing when none is

void HW_calibration_row(int i, float* x0, float* y0, int* digits, int* decimals);
// where row i (0-25) of window 601 starts and the width of its values
