/*
 * Turns interface positions and key codes into SDL events, queues them, and runs main-loop frames
 * in which the program handles them. The move, press, release and key helpers only queue, so the
 * caller must run a frame before checking a result; the click and menu helpers run their own.
 * Alert steps are instead called back from quad drawing.
 */
#include "tests/graphics2d/btn_test_input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>

#include "graphics2d/btn_frame.h"
#include "shell/frame.h"
#include "shell/shared_records.h"
#include "shell/winproc.h"
#include "tests/shell/pushed_input.h"

// Flips y, since SDL counts pixels down from the top, and rounds by adding a half before the cast.
// With scale 1.25, no x offset and a height of 960, (100, 200) becomes pixel (125, 710).
static void to_pixels(float x, float y, int* px, int* py)
{
    *px = (int)((x + mnw.x_off) * mnw.xy_scale + 0.5f);
    *py = (int)(mnw.y_res_now - y * mnw.xy_scale + 0.5f);
}

static void push(SDL_Event& e)
{
    TEST_filter_real_input();
    SDL_PushEvent(&e);
}

void TIN_move(float x, float y)
{
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    to_pixels(x, y, &e.motion.x, &e.motion.y);
    push(e);
}

static void button(Uint32 type, float x, float y)
{
    // The motion is queued first, so the pointer is already at the spot when the button event is
    // handled.
    TIN_move(x, y);
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    to_pixels(x, y, &e.button.x, &e.button.y);
    push(e);
}

void TIN_down(float x, float y) { button(SDL_MOUSEBUTTONDOWN, x, y); }
void TIN_up(float x, float y) { button(SDL_MOUSEBUTTONUP, x, y); }

void TIN_key(int sdl_keycode)
{
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = sdl_keycode;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(sdl_keycode);
    push(e);
    // SDL_PushEvent copies the event, so the same struct can become the release, keeping its
    // keysym.
    e.type = SDL_KEYUP;
    e.key.state = SDL_RELEASED;
    push(e);
}

void TIN_settle()
{
    for (int i = 0; i < 5 && !g_done; i++) {
        SDL_Delay(10);
        MACIBM_event_proc();
    }
    if (have_done_first_update) TEST_filter_real_input();
}

void TIN_frames(int n)
{
    for (int i = 0; i < n; i++) MACIBM_event_proc();
}

void TIN_click_at(float x, float y)
{
    TIN_down(x, y);
    MACIBM_event_proc();
    TIN_up(x, y);
    MACIBM_event_proc();
}

void TIN_menu(std::initializer_list<const char*> path)
{
    // The menu opened last, or -1 at the top level; each title is matched only among the children
    // of this one. A path of one label therefore finds no item and fails.
    int up = -1;
    size_t k = 0;
    for (const char* label : path) {
        if (++k == path.size()) {
            for (int i = 0; up >= 0 && i < MNW_ITEMS; i++)
                if (strcmp(mnw.item_name[up][i], label) == 0) {
                    TIN_click_at(0.5f * (mnw.itemx1[up][i] + mnw.itemx2[up][i]),
                                 0.5f * (mnw.itemy1[up][i] + mnw.itemy2[up][i]));
                    return;
                }
            ADD_FAILURE() << "no menu item " << label;
            return;
        }
        int m = 0;
        while (m < MNW_MENUS && !(mnw.menu_prnt[m] == up && strcmp(mnw.menu_name[m], label) == 0)) m++;
        if (m == MNW_MENUS) {
            ADD_FAILURE() << "no menu " << label;
            return;
        }
        TIN_click_at(0.5f * (mnw.menux1[m] + mnw.menux2[m]), 0.5f * (mnw.menuy1[m] + mnw.menuy2[m]));
        // Stops here if the click opened nothing, so later labels are not clicked against a closed
        // menu.
        if (mnw.menu_up != m) {
            ADD_FAILURE() << "the menu " << label << " did not open";
            return;
        }
        up = m;
    }
}

btn_rec_struct TIN_box(const char* label)
{
    btn_rec_struct r{};
    EXPECT_TRUE(BTN_rec_find(label, &r)) << label;
    return r;
}

float TIN_cx(const btn_rec_struct& r) { return 0.5f * (r.x1 + r.x2); }
float TIN_cy(const btn_rec_struct& r) { return 0.5f * (r.y1 + r.y2); }

static std::vector<std::function<void()>> script;
static size_t script_at;

// The alert's push button starts with its left cap: style 2 at atlas (304, 486).
static void script_hook(int, const float v[16])
{
    if (v[2] != 304 || v[3] != 486 || v[10] != 314) return;
    // The index advances before the step runs; once the steps are used up, further draws do
    // nothing.
    if (script_at < script.size()) script[script_at++]();
}

void TIN_alert_script(std::vector<std::function<void()>> steps)
{
    script = std::move(steps);
    script_at = 0;
    BTN_set_quad_hook(script.empty() ? nullptr : script_hook);
}
