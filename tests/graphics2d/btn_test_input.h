// Synthetic input for widget and alert tests: real SDL events pushed onto SDL's queue,
// so they travel the program's own path (platform layer, window procedure, frame).
// Positions are absolute interface units (window origin included), y upward.
#pragma once
#include "graphics2d/btn_record.h"
#include "tests/graphics2d/alert_test_log.h"

void TIN_move(float x, float y);
void TIN_down(float x, float y);
void TIN_up(float x, float y);
void TIN_key(int sdl_keycode);
// a key press and release

void TIN_frames(int n);
// n whole frames of the main loop
void TIN_click_at(float x, float y);
// a press at (x, y), a frame, the release there, a frame

#include <initializer_list>
void TIN_menu(std::initializer_list<const char*> path);
// clicks down the menus by their titles as drawn, then the last label's item, a click
// (and its frames) each: {"File", "Quit"}; a failure of the running test naming the
// label that is not there

btn_rec_struct TIN_box(const char* label);
// the last recorded widget of that label (BTN_rec_find); a failure of the running test,
// naming the label, and an empty box when there is none

void TIN_settle();
// runs frames until the window's own start-up events are through

float TIN_cx(const btn_rec_struct& r);
float TIN_cy(const btn_rec_struct& r);
// the centre of a recorded widget box

#include <functional>
#include <vector>

void TIN_alert_script(std::vector<std::function<void()>> steps);
// runs one step in each frame of a modal alert, as it draws its button (the steps
// push input for the frame that follows); an empty list stops it
