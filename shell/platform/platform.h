// Our thin layer over SDL2, OpenGL and POSIX: everything the shell needs of the
// operating system, in the terms the shell thinks in. Nothing above this folder
// includes an SDL header.
#pragma once
#include <cstdint>
#include <string>

// ---- process -------------------------------------------------------------

double PLAT_seconds();
// monotonic seconds since process start; tests may replace the clock with PLAT_set_clock

void PLAT_set_clock(double (*clock)());
// test seam: nullptr restores the real clock

void PLAT_set_context_hook(void (*hook)());
// test seam: hook runs on each new OpenGL context, made current, before anything is
// drawn with it (nullptr: none)

std::string PLAT_module_path();
// full path of the running program file (/proc/self/exe), "" when unknown

void PLAT_set_module_path(const char* path);
// test seam: pretend the program file lies at path (nullptr restores)

int PLAT_cpu_count();
// online processors, at least 1

bool PLAT_autoanswer();
// AERODECK_AUTOANSWER=1: dialogs answer themselves (set only by tests); read only by
// builds configured with the tests, false in every other

void PLAT_message_box(const char* title, const char* text);
// modal system message box with an OK button; falls back to standard error when
// there is no display; returns at once under autoanswer

void PLAT_beep();

// ---- display, window and OpenGL -----------------------------------------

int PLAT_video_init();
// 1 when the video system started (a display exists), else 0 with a reason on stderr

int PLAT_choose_display_mode(int w, int h, int bits);
// the display-mode rule of the shell: 1 when the desktop already runs w x h x bits
// or no listed mode matches (nothing will change); 2 when a listed mode matches and
// will be set on the window when it is created; 0 when video is not available

void PLAT_restore_display_mode();
// back to the desktop's mode; does nothing when no mode was set

int PLAT_create_window(const char* title, int w, int h, int color_bits);
// creates the borderless window at (0, 0) with a double-buffered compatibility-profile
// OpenGL context; asks for a 32-bit depth buffer and takes 24 or 16 rather than failing.
// 1 when the window exists and its context is current; 0 on failure.

int PLAT_window_exists();
void* PLAT_sdl_window();
// the SDL window, null before creation
unsigned long PLAT_native_window();
// the window system's id of the window (an X11 window id), 0 before creation
int PLAT_depth_bits();
// depth bits of the context in use (0 before creation)

void PLAT_swap();
// shows the back buffer; with pacing the driver is asked to wait for the display's
// refresh (swap interval 1), which some drivers (Xvfb's among them) do not do

int PLAT_paced();
// 0 when AERODECK_NO_PACING=1 (tests and benchmarks that count frames) in a build
// configured with the tests, else 1

int PLAT_frames_shown();
// frames shown so far (back buffers swapped in)

int PLAT_wait_msg(double seconds);
// waits until a message is waiting for PLAT_get_msg (posted or from the window system)
// or seconds have passed: 1 when one is waiting

int PLAT_window_hidden();
// 1 while the window is hidden or minimised

void PLAT_sleep(double seconds);
void PLAT_show_cursor(int show);
void PLAT_destroy_window();
// releases the context and window (at shut-down only)

void PLAT_force_context_failure(int fail);
// test seam: makes the next PLAT_create_window fail

void* PLAT_gl_proc(const char* name);
// an OpenGL entry point by name, nullptr when the driver has none

// ---- window messages ----------------------------------------------------

enum {
    PLAT_MSG_NONE = 0,
    PLAT_MSG_CREATE,     // the window was created
    PLAT_MSG_PAINT,      // the window needs repainting (exposed, shown, restored)
    PLAT_MSG_QUIT,       // closed by the window manager
    PLAT_MSG_KEYDOWN,
    PLAT_MSG_KEYUP,
    PLAT_MSG_TEXT,       // typed text, UTF-8 in text
    PLAT_MSG_MOUSEMOVE,
    PLAT_MSG_LBUTTONDOWN,
    PLAT_MSG_LBUTTONUP,
    PLAT_MSG_RBUTTONDOWN,
    PLAT_MSG_RBUTTONUP,
    PLAT_MSG_WHEEL,      // wheel_delta in notches of 120
    PLAT_MSG_FOCUSLOST   // the window no longer gets the keys
};

struct plat_msg_struct {
    int  type;
    int  x, y;           // mouse position in window pixels, y downward
    int  wheel_delta;    // 120 per notch, positive away from the user
    int  sdl_key;        // SDL keycode for key messages
    int  sdl_scancode;
    int  key_mods;       // bit 0 shift, bit 1 control, bit 2 alt, bit 3 Caps Lock on
    int  repeat;         // key auto-repeat
    char text[32];
};

int PLAT_get_msg(plat_msg_struct* m);
// takes the next pending message off the queue: 1 when one was taken, 0 when none is left

void PLAT_post_msg(int type);
// queues a message of that type for the next pump

void PLAT_push_key(int down, int sdl_key, int sdl_scancode, int mods);
// test seam: puts a key event on SDL's own queue (mods: bit 0 shift, 1 control, 2 alt,
// 3 Caps Lock)
void PLAT_push_click(int down, int x, int y);
// test seam: puts a left-button event at window pixel (x, y) on SDL's own queue
void PLAT_push_focus_lost();
// test seam: puts the window's loss of the keyboard focus on SDL's own queue
void PLAT_push_close();
// test seam: puts the window manager's close of the window on SDL's own queue
