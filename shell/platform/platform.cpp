/*
 * Runs the program's one window and its OpenGL context on SDL2, with the clock, program path,
 * sleeping and message box beside them. Choosing a display mode only remembers it; creating the
 * window applies it, so the choice must come first. Messages reach the program from three places:
 * types posted by the program, messages a wait has set aside, and SDL's own queue, which
 * message_of translates. PLAT_get_msg empties them in that order, and PLAT_wait_msg sleeps until
 * one has something. The push functions put made-up events on SDL's queue, so those travel the
 * same path as real input.
 */
#include "shell/platform/platform.h"

#include <SDL.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <thread>

// ---- process -------------------------------------------------------------

static const std::chrono::steady_clock::time_point process_start = std::chrono::steady_clock::now();
// While set, this also drives the deadline in PLAT_wait_msg, so a replacement clock that stands
// still keeps a wait from running out.
static double (*clock_override)() = nullptr;
static std::string module_path_override;

double PLAT_seconds()
{
    if (clock_override) return clock_override();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - process_start).count();
}

void PLAT_set_clock(double (*clock)()) { clock_override = clock; }

// Stays set from one window to the next; each successful PLAT_create_window calls it with the new
// context current.
static void (*context_hook)() = nullptr;
void PLAT_set_context_hook(void (*hook)()) { context_hook = hook; }

std::string PLAT_module_path()
{
    if (!module_path_override.empty()) return module_path_override;
    char buf[4096];
    // readlink does not end the string with a zero, so one byte of the buffer is kept back for it.
    ssize_t n = readlink("/proc/self/exe", buf, sizeof(buf) - 1);
    if (n <= 0) return "";
    buf[n] = 0;
    return buf;
}

// Null or an empty path removes the override, and the real path is read again.
void PLAT_set_module_path(const char* path) { module_path_override = path ? path : ""; }

int PLAT_cpu_count()
{
    long n = sysconf(_SC_NPROCESSORS_ONLN);
    // sysconf gives -1 when it cannot tell; callers always get at least 1.
    return n > 0 ? (int)n : 1;
}

// The test switches exist only in builds configured with the tests: a program a user
// runs never answers a question for them or runs unpaced.
static constexpr bool test_switches = SV_TEST_SWITCHES;

static bool switch_on(const char* name)
{
    // Without the test switches the environment is never read. With them, only the exact value "1"
    // turns a switch on.
    if constexpr (!test_switches) return false;
    const char* v = getenv(name);
    return v && strcmp(v, "1") == 0;
}

bool PLAT_autoanswer() { return switch_on("AERODECK_AUTOANSWER"); }

void PLAT_message_box(const char* title, const char* text)
{
    // With automatic answers the box is never opened. The text goes to standard error then, and
    // also when SDL cannot show a box, so the message is not lost.
    if (PLAT_autoanswer() ||
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title, text, nullptr) != 0) {
        fprintf(stderr, "%s:\n%s\n", title, text);
        fflush(stderr);
    }
}

void PLAT_beep()
{
    // No system beep on a plain X display; the message box itself is the signal.
}

// ---- display, window and OpenGL -----------------------------------------

static SDL_Window*   win = nullptr;
static SDL_GLContext ctx = nullptr;
static int video_up = 0;
static int depth_bits_in_use = 0;
static int force_fail = 0;
// Set when pending_mode holds a mode to switch to. Creating a window does not clear it, so a
// replacement window gets the same mode until another choice is made.
static int pending_mode_valid = 0;
static SDL_DisplayMode pending_mode;
static int mode_was_set = 0;
static std::deque<int> posted;

int PLAT_video_init()
{
    if (video_up) return 1;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        fprintf(stderr, "Cannot start the display: %s\n", SDL_GetError());
        return 0;
    }
    video_up = 1;
    return 1;
}

// Returns 0 when video cannot start, 2 when a mode was found and remembered, and 1 when the
// desktop's mode will be kept, either because it already fits or because no listed mode does.
int PLAT_choose_display_mode(int w, int h, int bits)
{
    if (!PLAT_video_init()) return 0;
    // Forgets an earlier choice first, so a result of 1 cannot leave an old mode waiting for the
    // next window.
    pending_mode_valid = 0;
    SDL_DisplayMode cur;
    if (SDL_GetCurrentDisplayMode(0, &cur) == 0 &&
        cur.w == w && cur.h == h && (int)SDL_BITSPERPIXEL(cur.format) == bits)
        return 1;
    int n = SDL_GetNumDisplayModes(0);
    for (int i = 0; i < n; i++) {
        SDL_DisplayMode m;
        if (SDL_GetDisplayMode(0, i, &m) != 0) continue;
        if (m.w == w && m.h == h && (int)SDL_BITSPERPIXEL(m.format) == bits) {
            pending_mode = m;   // the first match in the system's order, whatever its refresh rate
            pending_mode_valid = 1;
            return 2;
        }
    }
    return 1;
}

void PLAT_restore_display_mode()
{
    if (win && mode_was_set) SDL_SetWindowFullscreen(win, 0);
    mode_was_set = 0;
}

int PLAT_create_window(const char* title, int w, int h, int color_bits)
{
    if (!PLAT_video_init()) return 0;
    // Mesa's software rasteriser frees megabytes of bins at the end of every frame. With
    // glibc's default trim and mmap thresholds those pages go back to the kernel and
    // fault in again, zero-filled, on the next frame: keep them in the heap instead.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    // Fails one call only, and before the old window is destroyed, so an existing window survives
    // a forced failure.
    if (force_fail) { force_fail = 0; return 0; }
    PLAT_destroy_window();   // one window a process: a second start replaces the first
    // 24 or 32 colour bits ask for 8 bits a channel; 16 asks for 5.
    const int channel = color_bits >= 24 ? 8 : 5;
    static const int depths[] = {32, 24, 16};
    // Tries the deepest depth buffer first and settles for less. A failed try undoes its window
    // and context before the next, so win is null after the loop only if all three depths failed.
    for (int depth : depths) {
        // SDL reads these attributes when it creates the window and context, so they must be set
        // before both.
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, channel);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, channel);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, channel);
        SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 0);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, depth);
        // Created hidden, so nothing appears until the context works, the mode is set and the hook
        // has run.
        win = SDL_CreateWindow(title, 0, 0, w, h,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN);
        if (!win) continue;
        ctx = SDL_GL_CreateContext(win);
        if (!ctx) { SDL_DestroyWindow(win); win = nullptr; continue; }
        if (SDL_GL_MakeCurrent(win, ctx) != 0) {
            SDL_GL_DeleteContext(ctx); ctx = nullptr;
            SDL_DestroyWindow(win); win = nullptr;
            continue;
        }
        int got = 0;
        // The driver may give a different depth from the one asked for, so the real figure is read
        // back for PLAT_depth_bits.
        SDL_GL_GetAttribute(SDL_GL_DEPTH_SIZE, &got);
        depth_bits_in_use = got;
        break;
    }
    if (!win) {
        fprintf(stderr, "Cannot create the OpenGL window: %s\n", SDL_GetError());
        return 0;
    }
    if (pending_mode_valid) {
        if (SDL_SetWindowDisplayMode(win, &pending_mode) != 0 ||
            SDL_SetWindowFullscreen(win, SDL_WINDOW_FULLSCREEN) != 0) {
            // A window that cannot take the chosen mode is not kept at the desktop's mode; the
            // whole call fails.
            PLAT_destroy_window();
            return 0;
        }
        mode_was_set = 1;
    }
    // Runs before the create message is queued, so whatever the hook sets up is ready when the
    // program handles that message.
    if (context_hook) context_hook();
    posted.push_back(PLAT_MSG_CREATE);
    SDL_ShowWindow(win);
    SDL_GL_SetSwapInterval(PLAT_paced() ? 1 : 0);   // refused by some drivers: the loops pace themselves too
    posted.push_back(PLAT_MSG_PAINT);   // a shown window is painted once, as on every desktop
    return 1;
}

int PLAT_window_exists() { return win != nullptr; }
void* PLAT_sdl_window() { return win; }

// Updated only while message_of translates window events, so it is as fresh as the last get or
// wait call.
static int window_hidden;

int PLAT_window_hidden() { return window_hidden; }

int PLAT_paced() { return !switch_on("AERODECK_NO_PACING"); }

void PLAT_sleep(double seconds)
{
    if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

int PLAT_depth_bits() { return depth_bits_in_use; }

static std::atomic<int> frames_shown;   // read by tests from another thread

void PLAT_swap()
{
    // Without a window nothing is swapped and the frame count stays as it was.
    if (!win) return;
    SDL_GL_SwapWindow(win);
    frames_shown++;
}

int PLAT_frames_shown() { return frames_shown; }

void PLAT_show_cursor(int show) { if (video_up) SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE); }

void PLAT_destroy_window()
{
    // The context goes before the window it was made for. Both are tested and nulled, so calling
    // this with nothing open is harmless.
    if (ctx) { SDL_GL_DeleteContext(ctx); ctx = nullptr; }
    if (win) { SDL_DestroyWindow(win); win = nullptr; }
    depth_bits_in_use = 0;
    window_hidden = 0;   // the next window starts shown
}

void PLAT_force_context_failure(int fail) { force_fail = fail; }

void* PLAT_gl_proc(const char* name)
{
    return video_up ? SDL_GL_GetProcAddress(name) : nullptr;
}

// ---- window messages ----------------------------------------------------

static int mods_of(Uint16 m)
{
    // Either side's key counts. The bits are 1 Shift, 2 Ctrl, 4 Alt and 8 Caps Lock, so Shift+Alt
    // is 5; PLAT_push_key and KEY_from_plat use the same bits.
    return ((m & KMOD_SHIFT) ? 1 : 0) | ((m & KMOD_CTRL) ? 2 : 0) | ((m & KMOD_ALT) ? 4 : 0) |
           ((m & KMOD_CAPS) ? 8 : 0);
}

// The message an event of the window system is, if it is one: 1 when m was filled.
static int message_of(const SDL_Event& e, plat_msg_struct* m)
{
    memset(m, 0, sizeof(*m));
    switch (e.type) {
    case SDL_QUIT:
        m->type = PLAT_MSG_QUIT;
        return 1;
    case SDL_WINDOWEVENT:
        // The hidden flag changes even for events that yield no message: minimising returns 0 but
        // still marks the window hidden.
        if (e.window.event == SDL_WINDOWEVENT_HIDDEN || e.window.event == SDL_WINDOWEVENT_MINIMIZED)
            window_hidden = 1;
        if (e.window.event == SDL_WINDOWEVENT_SHOWN || e.window.event == SDL_WINDOWEVENT_RESTORED ||
            e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_MAXIMIZED)
            window_hidden = 0;
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
            e.window.event == SDL_WINDOWEVENT_RESTORED) {
            m->type = PLAT_MSG_PAINT;
            return 1;
        }
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            m->type = PLAT_MSG_FOCUSLOST;
            return 1;
        }
        // A close request is passed on as a quit message; the window itself stays until
        // PLAT_destroy_window.
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
            m->type = PLAT_MSG_QUIT;
            return 1;
        }
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        m->type = e.type == SDL_KEYDOWN ? PLAT_MSG_KEYDOWN : PLAT_MSG_KEYUP;
        m->sdl_key = e.key.keysym.sym;
        m->sdl_scancode = e.key.keysym.scancode;
        m->key_mods = mods_of(e.key.keysym.mod);
        m->repeat = e.key.repeat;
        return 1;
    case SDL_TEXTINPUT:
        m->type = PLAT_MSG_TEXT;
        SDL_strlcpy(m->text, e.text.text, sizeof(m->text));
        return 1;
    case SDL_MOUSEMOTION:
        m->type = PLAT_MSG_MOUSEMOVE;
        m->x = e.motion.x;
        m->y = e.motion.y;
        return 1;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        bool down = e.type == SDL_MOUSEBUTTONDOWN;
        // Only the left and right buttons become messages; the others fall out of the switch and
        // return 0.
        if (e.button.button == SDL_BUTTON_LEFT) m->type = down ? PLAT_MSG_LBUTTONDOWN : PLAT_MSG_LBUTTONUP;
        else if (e.button.button == SDL_BUTTON_RIGHT) m->type = down ? PLAT_MSG_RBUTTONDOWN : PLAT_MSG_RBUTTONUP;
        else break;
        m->x = e.button.x;
        m->y = e.button.y;
        return 1;
    }
    case SDL_MOUSEWHEEL:
        m->type = PLAT_MSG_WHEEL;
        // One notch is 120, as in Windows wheel messages. SDL reports a flipped wheel with its
        // sign reversed, so y = 1 there becomes -120.
        m->wheel_delta = e.wheel.y * (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -120 : 120);
        SDL_GetMouseState(&m->x, &m->y);
        return 1;
    default:
        break;
    }
    return 0;
}

static std::deque<plat_msg_struct> taken;   // messages a wait took off SDL's queue

int PLAT_get_msg(plat_msg_struct* m)
{
    memset(m, 0, sizeof(*m));
    // Posted messages carry a type only, the other fields stay zero, and they overtake any input
    // still waiting.
    if (!posted.empty()) {
        m->type = posted.front();
        posted.pop_front();
        return 1;
    }
    // These left SDL's queue before anything still on it, so handing them out first keeps input in
    // order.
    if (!taken.empty()) {
        *m = taken.front();
        taken.pop_front();
        return 1;
    }
    if (!video_up) return 0;
    SDL_Event e;
    // Events that are no message are dropped here, so 0 means SDL's queue was emptied.
    while (SDL_PollEvent(&e))
        if (message_of(e, m)) return 1;
    return 0;
}

// Events that are no message (crossings, focus gained, moves, the window system's own)
// are taken and the wait goes on: a window at rest draws nothing for them.
int PLAT_wait_msg(double seconds)
{
    // Only reports that a message is there; PLAT_get_msg has to fetch it.
    if (!posted.empty() || !taken.empty()) return 1;
    if (!video_up) {
        PLAT_sleep(seconds);
        return 0;
    }
    // The limit of an hour keeps the millisecond count at 3,600,000 or less, well inside an int; a
    // negative time becomes no wait.
    const double until = PLAT_seconds() + std::min(std::max(seconds, 0.0), 3600.0);
    for (;;) {
        const double left = until - PLAT_seconds();
        SDL_Event e;
        // The time left is worked out afresh each round, so ignored events do not lengthen the
        // wait. It is rounded to the nearest millisecond, and a timeout of 0 still takes an event
        // that is already queued.
        if (!SDL_WaitEventTimeout(&e, left > 0 ? (int)(left * 1000.0 + 0.5) : 0)) return 0;
        plat_msg_struct m;
        if (message_of(e, &m)) {
            // SDL has already given the event up, so without this store the message would be lost
            // before PLAT_get_msg ran.
            taken.push_back(m);
            return 1;
        }
    }
}

void PLAT_post_msg(int type) { posted.push_back(type); }

void PLAT_push_key(int down, int sdl_key, int sdl_scancode, int mods)
{
    SDL_Event e;
    memset(&e, 0, sizeof e);
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = sdl_key;
    e.key.keysym.scancode = (SDL_Scancode)sdl_scancode;
    // The reverse of mods_of, using the left-hand keys: 5 becomes left Shift with left Alt and is
    // read back as 5.
    e.key.keysym.mod = (Uint16)(((mods & 1) ? KMOD_LSHIFT : 0) | ((mods & 2) ? KMOD_LCTRL : 0) |
                                ((mods & 4) ? KMOD_LALT : 0) | ((mods & 8) ? KMOD_CAPS : 0));
    SDL_PushEvent(&e);
}

void PLAT_push_click(int down, int x, int y)
{
    SDL_Event e;
    memset(&e, 0, sizeof e);
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

void PLAT_push_focus_lost()
{
    SDL_Event e;
    memset(&e, 0, sizeof e);
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // Falls back to id 0 without a window; message_of does not look at the id, so the event still
    // arrives as a lost-focus message.
    e.window.windowID = win ? SDL_GetWindowID(win) : 0;
    SDL_PushEvent(&e);
}

void PLAT_push_close()
{
    SDL_Event e;
    memset(&e, 0, sizeof e);
    e.type = SDL_WINDOWEVENT;
    // Comes out of message_of as a quit message, just as a real close request does.
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    e.window.windowID = win ? SDL_GetWindowID(win) : 0;
    SDL_PushEvent(&e);
}
