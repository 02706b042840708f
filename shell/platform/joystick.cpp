// Game controllers over SDL2's joystick layer. Devices keep their slot while plugged in:
// the raw-axis and button numbering of the programs depends on slot order.
#include "shell/platform/joystick.h"

#include <SDL.h>
#include <cstring>

// Set only once SDL's joystick subsystem has started. Init, close and poll test it, so a second
// init or close does nothing.
static int joy_up;
static SDL_Joystick* slot_joy[PLAT_JOY_SLOTS];
static int last_count = -1;   // device count at the last scan

int PLAT_joy_init()
{
    if (joy_up) return 1;
    // Flying with the window in the background still reads the stick.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) return 0;
    joy_up = 1;
    // No real device count equals -1, so the first poll after a start scans even if the count is
    // zero.
    last_count = -1;
    return 1;
}

void PLAT_joy_close()
{
    if (!joy_up) return;
    for (SDL_Joystick*& j : slot_joy) {
        if (j) SDL_JoystickClose(j);
        j = nullptr;
    }
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    joy_up = 0;
}

static int in_a_slot(SDL_JoystickID id)
{
    for (SDL_Joystick* j : slot_joy)
        if (j && SDL_JoystickInstanceID(j) == id) return 1;
    return 0;
}

// Fills free slots, lowest first, with devices not yet held. With slots 0 and 2 taken, a new
// device goes to slot 1 and the others stay put.
static void scan()
{
    const int n = SDL_NumJoysticks();
    // Recorded before the early return below, so a fourth device with all three slots full does
    // not cause a scan on each poll.
    last_count = n;
    for (int d = 0; d < n; d++) {
        int free_slot = -1;
        for (int s = 0; s < PLAT_JOY_SLOTS && free_slot < 0; s++)
            if (!slot_joy[s]) free_slot = s;
        if (free_slot < 0) return;
        const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(d);
        // Device indexes shift when something is unplugged, so the instance id tells whether a
        // device already has a slot. Without this test one controller could fill two.
        if (id < 0 || in_a_slot(id)) continue;
        slot_joy[free_slot] = SDL_JoystickOpen(d);
    }
}

void PLAT_joy_poll()
{
    if (!joy_up) return;
    SDL_JoystickUpdate();
    int freed = 0;
    for (SDL_Joystick*& j : slot_joy)
        if (j && !SDL_JoystickGetAttached(j)) {
            SDL_JoystickClose(j);
            j = nullptr;
            freed = 1;
        }
    // The freed flag is needed as well as the count: one controller swapped for another between
    // polls leaves the count unchanged.
    if (freed || SDL_NumJoysticks() != last_count) scan();
}

static int hat_hundredths(Uint8 h)
{
    switch (h) {
    case SDL_HAT_UP: return 0;
    case SDL_HAT_RIGHTUP: return 4500;
    case SDL_HAT_RIGHT: return 9000;
    case SDL_HAT_RIGHTDOWN: return 13500;
    case SDL_HAT_DOWN: return 18000;
    case SDL_HAT_LEFTDOWN: return 22500;
    case SDL_HAT_LEFT: return 27000;
    case SDL_HAT_LEFTUP: return 31500;
    default: return -1;
    }
}

int PLAT_joy_read(int slot, plat_joy_struct* out)
{
    // Entries beyond n_hats stay 0, which also means forward, so a caller must check n_hats before
    // reading hat.
    memset(out, 0, sizeof *out);
    if (slot < 0 || slot >= PLAT_JOY_SLOTS || !slot_joy[slot]) return 0;
    SDL_Joystick* j = slot_joy[slot];
    const int na = SDL_JoystickNumAxes(j), nh = SDL_JoystickNumHats(j), nb = SDL_JoystickNumButtons(j);
    out->n_axes = na < 0 ? 0 : na > PLAT_JOY_AXES ? PLAT_JOY_AXES : na;
    out->n_hats = nh < 0 ? 0 : nh > PLAT_JOY_HATS ? PLAT_JOY_HATS : nh;
    for (int a = 0; a < out->n_axes; a++) {
        // 32767 becomes 100, but -32768 becomes about -100.003, hence the clamp at the lower end
        // only.
        const float v = SDL_JoystickGetAxis(j, a) * (100.0f / 32767.0f);
        out->axis[a] = v < -100.0f ? -100.0f : v;
    }
    for (int h = 0; h < out->n_hats; h++) out->hat[h] = hat_hundredths(SDL_JoystickGetHat(j, h));
    for (int b = 0; b < nb && b < PLAT_JOY_BUTTONS; b++) out->button[b] = SDL_JoystickGetButton(j, b) ? 1 : 0;
    return 1;
}

// ---- virtual controllers ----

enum { VIRTUALS = 8 };
static SDL_Joystick* virt[VIRTUALS];

int PLAT_joy_virtual_add(int axes, int buttons, int hats)
{
    if (!PLAT_joy_init()) return -1;
    int id = -1;
    for (int i = 0; i < VIRTUALS && id < 0; i++)
        if (!virt[i]) id = i;
    if (id < 0) return -1;
    const int d = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, axes, buttons, hats);
    if (d < 0) return -1;
    // Opened at once, because the index is good only until the device list changes. SDL counts
    // opens, so this handle is separate from the one a slot holds.
    virt[id] = SDL_JoystickOpen(d);
    return virt[id] ? id : -1;
}

static SDL_Joystick* virt_of(int id) { return id >= 0 && id < VIRTUALS ? virt[id] : nullptr; }

void PLAT_joy_virtual_axis(int id, int axis, int value)
{
    if (SDL_Joystick* j = virt_of(id)) SDL_JoystickSetVirtualAxis(j, axis, (Sint16)value);
}

void PLAT_joy_virtual_button(int id, int button, int down)
{
    if (SDL_Joystick* j = virt_of(id)) SDL_JoystickSetVirtualButton(j, button, down ? 1 : 0);
}

void PLAT_joy_virtual_hat(int id, int hat, int bits)
{
    if (SDL_Joystick* j = virt_of(id)) SDL_JoystickSetVirtualHat(j, hat, (Uint8)bits);
}

void PLAT_joy_virtual_remove(int id)
{
    SDL_Joystick* j = virt_of(id);
    if (!j) return;
    const SDL_JoystickID inst = SDL_JoystickInstanceID(j);
    // The index from the attach may have moved since, so the device is found again by its instance
    // id.
    for (int d = 0; d < SDL_NumJoysticks(); d++)
        if (SDL_JoystickGetDeviceInstanceID(d) == inst) {
            SDL_JoystickDetachVirtual(d);
            break;
        }
    SDL_JoystickClose(j);
    virt[id] = nullptr;
}
