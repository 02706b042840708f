// Drawing callbacks, windows and key sniffers, and the three dispatchers the simulator's
// drawing, mouse and key hooks reach. Entries removed while a dispatch walks are marked
// dead and swept when the outermost walk ends (svhk_dispatch.h).
#include "include/SVHK.h"
#include "svhk_dispatch.h"
#include "svhk_keys.h"
#include "svhk_registry.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace {

// One registration. The five fields besides dead identify it together: registering refuses a live
// record equal in all of them, and unregistering has to match all of them.
struct DrawRecord {
    SVHKDrawCallback_f callback;
    int owner, phase, before;
    void* refcon;
    bool dead;
};

struct SnifferRecord {
    SVHKKeySniffer_f callback;
    int owner, before;
    void* refcon;
    bool dead;
};

// Each record sits in its own unique_ptr, so its address stays put when the list grows or is
// reordered. A dispatcher can therefore hold a WindowRecord* across a callback that creates
// windows or brings one to the front.
struct WindowRecord {
    void* id;
    int left, top, right, bottom;   // y up: top above bottom
    int visible;
    SVHKDrawWindow_f draw;
    SVHKHandleKey_f key;
    SVHKHandleMouseClick_f mouse;
    int owner;
    void* refcon;
    bool dead;
};

std::vector<DrawRecord> draws;                        // registration order
std::vector<SnifferRecord> sniffers;                  // registration order
std::vector<std::unique_ptr<WindowRecord>> windows;   // front first
void* focus_window = nullptr;   // set only by SVHKTakeKeyboardFocus
void* mouse_window = nullptr;   // the window that took the last press, until its release
unsigned focus_serial = 0;      // counts focus changes, so a nested one is seen
bool  drag_due = false;         // an event-0 pass came since the last drag went out
int   walk_depth = 0;
uintptr_t last_token = 0;

// Turns a handle back into its record. Null, unknown and already destroyed windows all give
// nullptr, so code that keeps an id across a callback looks it up again here before touching the
// window.
WindowRecord* find_window(void* id)
{
    if (!id)
        return nullptr;
    for (auto& w : windows)
        if (w->id == id && !w->dead)
            return w.get();
    return nullptr;
}

// Runs each live callback registered for this pair and ANDs their results together, starting from
// 1. A zero from one makes the answer 0, but the later callbacks still run. Only the lowest bit
// survives the AND: results 1 and 2 give 0. The size is read again each round, so a callback
// registered from inside another for the same pair runs in this pass too.
int run_draw_callbacks(int phase, int before)
{
    int answer = 1;
    HKS_Walk walk;
    for (size_t i = 0; i < draws.size(); ++i) {
        const DrawRecord d = draws[i];   // a copy: the callback may grow the list
        if (d.dead || d.phase != phase || d.before != before)
            continue;
        HKR_Scope scope(d.owner);
        if (!scope.ok)
            continue;
        // Starts at 1 so that a call which never delivers a result does not count as a refusal.
        int result = 1;
        HKR_call(d.owner, "draw callback", [&] { result = d.callback(phase, before, d.refcon); });
        answer &= result;
    }
    return answer;
}

// The ids of the live windows, front first: walks go over this, so a window created or
// moved by a callback neither repeats nor skips one.
std::vector<void*> window_ids()
{
    std::vector<void*> ids;
    for (const auto& w : windows)
        if (!w->dead)
            ids.push_back(w->id);
    return ids;
}

// Walks the front-first list backwards, so the front window is painted last and lies on top. Each
// id is looked up again because an earlier window's draw callback may have destroyed it; a window
// created meanwhile waits for the next pass.
void draw_windows()
{
    HKS_Walk walk;
    const std::vector<void*> ids = window_ids();
    for (size_t i = ids.size(); i-- > 0;) {
        WindowRecord* w = find_window(ids[i]);
        if (!w || !w->visible || !w->draw)
            continue;
        HKR_Scope scope(w->owner);
        if (scope.ok)
            HKR_call(w->owner, "window draw", [&] { w->draw(w->id, w->refcon); });
    }
}

// Sends the capturing window one drag at the current mouse position, at most once per event-0
// pass, however often host phase 18 comes round.
void send_captured_drag()
{
    if (!mouse_window || !drag_due || !HKR_hooks)
        return;
    // Cleared before the dispatch, so a phase 18 reached from inside the window's callback does
    // not send a second drag.
    drag_due = false;
    int x = 0, y = 0;
    HKR_hooks->SVHKGetMouseLocation_f(&x, &y, 0);
    HKS_dispatch_mouse(x, y, 2);
}

// Stops at the first sniffer that returns 0 and reports the key as taken. It has no guard of its
// own and relies on the HKS_Walk held by HKS_dispatch_key to keep the indices steady while
// sniffers unregister.
bool run_sniffers(int before, const HKK_key& k)
{
    for (size_t i = 0; i < sniffers.size(); ++i) {
        const SnifferRecord s = sniffers[i];
        if (s.dead || s.before != before)
            continue;
        HKR_Scope scope(s.owner);
        if (!scope.ok)
            continue;
        int result = 1;
        HKR_call(s.owner, "key sniffer", [&] { result = s.callback(k.character, k.flags, k.code, s.refcon); });
        if (result == 0)
            return true;
    }
    return false;
}

// Outside a walk the record is freed before this returns, so pointers to it must not be used
// afterwards.
void erase_window(void* id)
{
    for (auto& w : windows)
        if (w->id == id)
            w->dead = true;
    if (!HKS_walking())
        HKS_sweep_display();
}

} // namespace

// ---- the walk guard and the tokens --------------------------------------------------------

HKS_Walk::HKS_Walk() { ++walk_depth; }

// The depth drops before the sweeps run, so HKS_walking() is already false for them. Inner guards
// only count down.
HKS_Walk::~HKS_Walk()
{
    if (--walk_depth == 0) {
        HKS_sweep_display();
        HKK_sweep();
        HKS_sweep_menus();
    }
}

bool HKS_walking() { return walk_depth > 0; }

// Incremented before use, so no handle is null, the value that stands for no window.
void* HKS_new_token() { return reinterpret_cast<void*>(++last_token); }

// Shifts the vectors and frees window records, so it may run only when no walk is in progress;
// callers test HKS_walking() or the depth first.
void HKS_sweep_display()
{
    std::erase_if(draws, [](const DrawRecord& d) { return d.dead; });
    std::erase_if(sniffers, [](const SnifferRecord& s) { return s.dead; });
    std::erase_if(windows, [](const std::unique_ptr<WindowRecord>& w) { return w->dead; });
}

// ---- dispatchers --------------------------------------------------------------------------

namespace {

// The callback phase and before value whose answer each host phase returns; the ones
// that only draw run first, in the dispatcher.
struct AnsweredBy {
    int phase, before;
};
// Indexed by host phase. Host phase 3, for example, returns the answer of callback phase 5 with
// before 0. Entries 0 and 18 are fillers that the range checks keep from being read.
constexpr AnsweredBy answered_by[19] = {
    {-1, 0}, {0, 0},   {5, 1},   {5, 0},   {10, 1},  {10, 0},  {15, 1},  {15, 0},  {20, 1}, {20, 0},
    {25, 1}, {25, 0},  {30, 0},  {40, 1},  {40, 0},  {45, 1},  {45, 0},  {50, 1},  {-1, 0},
};

} // namespace

// Phases 1, 12 and 13 first run callbacks whose answers are dropped, then return the answer of
// their table entry. Host phase 12 runs (30, 1), ignores the result, and returns that of (30, 0).
int HKS_dispatch_drawing_phase(int phase)
{
    switch (phase) {
    case 1:  run_draw_callbacks(0, 1); break;
    case 12: run_draw_callbacks(30, 1); break;
    case 13: run_draw_callbacks(35, 1); run_draw_callbacks(35, 0); break;
    case 18:
        // The drag goes first, so a window moved by it is drawn at its new place in the same pass.
        // Windows are painted between callback phases 50 and 55, and nothing here can refuse.
        send_captured_drag();
        run_draw_callbacks(50, 0);
        draw_windows();
        run_draw_callbacks(55, 1);
        run_draw_callbacks(55, 0);
        return 1;
    default: break;
    }
    if (phase < 1 || phase > 17)
        return 1;
    return run_draw_callbacks(answered_by[phase].phase, answered_by[phase].before);
}

// Looks only at the pair whose answer is returned. With just a (30, 1) callback registered, host
// phase 12 gives false, since that answer is dropped.
bool HKS_phase_can_refuse(int phase)
{
    if (phase < 1 || phase > 17)
        return false;
    const AnsweredBy a = answered_by[phase];
    for (const DrawRecord& d : draws)
        if (!d.dead && d.phase == a.phase && d.before == a.before)
            return true;
    return false;
}

void HKS_new_frame() { drag_due = true; }

// A press is offered to the windows from front to back until one takes it. That window then gets
// the drags and the release directly, wherever the mouse is.
int HKS_dispatch_mouse(int x, int y, int kind)
{
    HKS_Walk walk;
    if (kind == 1) {
        for (void* id : window_ids()) {
            WindowRecord* w = find_window(id);
            if (!w || !w->visible || !w->mouse)
                continue;
            // Left and bottom edges are inside, right and top edges outside. A window from 0 to
            // 100 takes x = 0 but not x = 100, so two windows sharing an edge never both claim a
            // point.
            if (!(w->left <= x && x < w->right && w->bottom <= y && y < w->top))
                continue;
            HKR_Scope scope(w->owner);
            if (!scope.ok)
                continue;
            // A callback that returns 0 lets the press through to the next window underneath.
            int result = 0;
            HKR_call(w->owner, "window mouse", [&] { result = w->mouse(id, x, y, 1, w->refcon); });
            // A window that destroyed itself in its callback takes nothing.
            if (result && find_window(id)) {
                mouse_window = id;
                return 0;
            }
        }
        return 1;
    }
    // No hit test here: a drag that leaves the rectangle still reaches the window. If the window
    // has been destroyed since the press, the capture ends and the event goes to the simulator.
    WindowRecord* w = find_window(mouse_window);
    if (!w) {
        mouse_window = nullptr;
        return 1;
    }
    int answer = 1;
    {
        HKR_Scope scope(w->owner);
        if (scope.ok) {
            HKR_call(w->owner, "window mouse", [&] { w->mouse(w->id, x, y, kind, w->refcon); });
            answer = 0;
        }
    }
    // The capture ends with the release even when the owner's scope was refused and the window
    // heard nothing.
    if (kind == 3)
        mouse_window = nullptr;
    return answer;
}

// Offers a key in a fixed order: sniffers with before 1, hot keys, the focused window, sniffers
// with before 0. The first taker ends it with 0. A key that HKK_translate rejects goes straight to
// the simulator.
int HKS_dispatch_key(int message, int key, int key_data)
{
    HKK_key k;
    if (!HKK_translate(message, key, key_data, &k))
        return 1;
    HKS_Walk walk;
    if (run_sniffers(1, k))
        return 0;
    if (HKK_dispatch_hot_keys(k.code, k.flags))
        return 0;
    if (WindowRecord* w = find_window(focus_window)) {
        HKR_Scope scope(w->owner);
        if (scope.ok) {
            // A focused window swallows the key even without a key callback. The final 0 marks a
            // real key; SVHKTakeKeyboardFocus passes 1 to announce the loss of focus.
            if (w->key)
                HKR_call(w->owner, "window key", [&] { w->key(w->id, k.character, k.flags, k.code, w->refcon, 0); });
            return 0;
        }
    }
    if (run_sniffers(0, k))
        return 0;
    return 1;
}

// Unlike HKS_forget_owner, this tells the windows: the focused one hears the loss and the
// capturing one gets a release. The capture is looked up after the focus call because that
// callback may have destroyed the window.
void HKS_take_focus_and_capture_from(int plugin)
{
    if (WindowRecord* w = find_window(focus_window); w && w->owner == plugin)
        SVHKTakeKeyboardFocus(nullptr);
    if (WindowRecord* w = find_window(mouse_window); w && w->owner == plugin && HKR_hooks) {
        int x = 0, y = 0;
        HKR_hooks->SVHKGetMouseLocation_f(&x, &y, 0);
        HKS_dispatch_mouse(x, y, 3);
    }
}

// Clears the lists at once instead of marking records, and calls no plug-in, so it must not run
// inside a walk.
void HKS_reset_display()
{
    draws.clear();
    sniffers.clear();
    windows.clear();
    focus_window = mouse_window = nullptr;
    drag_due = false;
    HKK_reset_hot_keys();
}

void HKS_forget_owner(int plugin)
{
    // OR-ing keeps records already marked dead by a running walk dead, whoever owns them.
    for (DrawRecord& d : draws)
        d.dead |= d.owner == plugin;
    for (SnifferRecord& s : sniffers)
        s.dead |= s.owner == plugin;
    for (auto& w : windows)
        if (w->owner == plugin) {
            w->dead = true;
            if (focus_window == w->id) focus_window = nullptr;
            if (mouse_window == w->id) mouse_window = nullptr;
        }
    if (!HKS_walking())
        HKS_sweep_display();
    HKK_forget_owner(plugin);
    HKS_forget_menus_of(plugin);
    HKS_forget_camera_and_planes_of(plugin);
}

// ---- exports ------------------------------------------------------------------------------

extern "C" {

// Returns 0 for a null callback or an exact duplicate of a live registration by the same plug-in.
// Dead records do not count, so a callback may unregister and register itself again within one
// walk.
SVHK_API int SVHKRegisterDrawCallback(SVHKDrawCallback_f callback, int phase, int before, void* refcon)
{
    const int me = HKR_current();
    if (!callback)
        return 0;
    for (const DrawRecord& d : draws)
        if (!d.dead && d.callback == callback && d.phase == phase && d.before == before && d.refcon == refcon &&
            d.owner == me)
            return 0;
    draws.push_back({callback, me, phase, before, refcon, false});
    return 1;
}

SVHK_API int SVHKUnregisterDrawCallback(SVHKDrawCallback_f callback, int phase, int before, void* refcon)
{
    const int me = HKR_current();
    for (DrawRecord& d : draws)
        if (!d.dead && d.callback == callback && d.phase == phase && d.before == before && d.refcon == refcon &&
            d.owner == me) {
            d.dead = true;
            if (!HKS_walking())
                HKS_sweep_display();
            return 1;
        }
    return 0;
}

SVHK_API int SVHKRegisterKeySniffer(SVHKKeySniffer_f callback, int before, void* refcon)
{
    const int me = HKR_current();
    if (!callback)
        return 0;
    for (const SnifferRecord& s : sniffers)
        if (!s.dead && s.callback == callback && s.before == before && s.refcon == refcon && s.owner == me)
            return 0;
    sniffers.push_back({callback, me, before, refcon, false});
    return 1;
}

SVHK_API int SVHKUnregisterKeySniffer(SVHKKeySniffer_f callback, int before, void* refcon)
{
    const int me = HKR_current();
    for (SnifferRecord& s : sniffers)
        if (!s.dead && s.callback == callback && s.before == before && s.refcon == refcon && s.owner == me) {
            s.dead = true;
            if (!HKS_walking())
                HKS_sweep_display();
            return 1;
        }
    return 0;
}

// The new window goes to the front of the list, ahead of hidden ones as well. The running walks
// are not disturbed, as they go over a copy of the ids.
SVHK_API SVHKWindowID SVHKCreateWindow(int left, int top, int right, int bottom, int visible, SVHKDrawWindow_f draw,
                                       SVHKHandleKey_f key, SVHKHandleMouseClick_f mouse, void* refcon)
{
    auto w = std::make_unique<WindowRecord>(
        WindowRecord{HKS_new_token(), left, top, right, bottom, visible, draw, key, mouse, HKR_current(), refcon, false});
    void* id = w->id;
    windows.insert(windows.begin(), std::move(w));
    return id;
}

SVHK_API void SVHKDestroyWindow(SVHKWindowID id)
{
    WindowRecord* w = find_window(id);
    if (!w)
        return;
    // Done while the record is still live, so the window hears that it loses the focus. That call
    // may itself destroy the window, which is why the rest works by id and not through w.
    if (focus_window == id)
        SVHKTakeKeyboardFocus(nullptr);
    if (mouse_window == id)
        mouse_window = nullptr;
    erase_window(id);
}

SVHK_API void SVHKGetWindowGeometry(SVHKWindowID id, int* left, int* top, int* right, int* bottom)
{
    const WindowRecord* w = find_window(id);
    if (!w)
        return;
    if (left) *left = w->left;
    if (top) *top = w->top;
    if (right) *right = w->right;
    if (bottom) *bottom = w->bottom;
}

// The corners are stored unchecked. A rectangle whose right is not beyond left, or top not above
// bottom, matches no press.
SVHK_API void SVHKSetWindowGeometry(SVHKWindowID id, int left, int top, int right, int bottom)
{
    if (WindowRecord* w = find_window(id)) {
        w->left = left;
        w->top = top;
        w->right = right;
        w->bottom = bottom;
    }
}

SVHK_API int SVHKGetWindowIsVisible(SVHKWindowID id)
{
    const WindowRecord* w = find_window(id);
    return w ? w->visible : 0;
}

SVHK_API void SVHKSetWindowIsVisible(SVHKWindowID id, int visible)
{
    WindowRecord* w = find_window(id);
    if (!w)
        return;
    if (w->visible && !visible && focus_window == id)
        SVHKTakeKeyboardFocus(nullptr);
    if ((w = find_window(id)))   // the losing-focus call may have destroyed it
        w->visible = visible;
}

SVHK_API void* SVHKGetWindowRefCon(SVHKWindowID id)
{
    const WindowRecord* w = find_window(id);
    return w ? w->refcon : nullptr;
}

SVHK_API void SVHKSetWindowRefCon(SVHKWindowID id, void* refcon)
{
    if (WindowRecord* w = find_window(id))
        w->refcon = refcon;
}

// An unknown handle acts like null and just drops the focus. A window whose owner is disabled
// cannot take it, and the current holder then keeps it.
SVHK_API void SVHKTakeKeyboardFocus(SVHKWindowID id)
{
    WindowRecord* taker = find_window(id);
    void* target = taker ? id : nullptr;
    if (target == focus_window)
        return;
    if (taker && !SVHKIsPluginEnabled(taker->owner))
        return;
    WindowRecord* old = find_window(focus_window);
    // The focus is nobody's while the old window hears it lose it: a destroy or a focus
    // change from inside that call then acts once and stands.
    focus_window = nullptr;
    // Detects a focus change made by the old window's callback. Say the focus goes from A to B and
    // mark is 5: if A's callback gives it to C, the serial becomes 6, the test below fails and C
    // keeps the focus.
    const unsigned mark = ++focus_serial;
    if (old) {
        // Keeps the old record allocated until the call is over, even if the callback destroys its
        // own window.
        HKS_Walk walk;
        HKR_Scope scope(old->owner);
        if (scope.ok && old->key)
            HKR_call(old->owner, "window key", [&] { old->key(target, 0, 0, 0, old->refcon, 1); });
    }
    // The target is looked up again because the old window's callback may have destroyed it.
    if (focus_serial == mark)
        focus_window = find_window(target) ? target : nullptr;
}

// Moves only the owning pointer, so the record keeps its address and a WindowRecord* held further
// up the stack stays valid.
SVHK_API void SVHKBringWindowToFront(SVHKWindowID id)
{
    for (size_t i = 0; i < windows.size(); ++i)
        if (windows[i]->id == id && !windows[i]->dead) {
            std::unique_ptr<WindowRecord> w = std::move(windows[i]);
            windows.erase(windows.begin() + (long)i);
            windows.insert(windows.begin(), std::move(w));
            return;
        }
}

// Hidden windows are passed over: the first visible one counts as the front, even with hidden ones
// ahead of it in the list.
SVHK_API int SVHKIsWindowInFront(SVHKWindowID id)
{
    for (const auto& w : windows)
        if (!w->dead && w->visible)
            return w->id == id ? 1 : 0;
    return 0;
}

} // extern "C"
