// Game controllers over SDL2: up to three devices in fixed slots, read once a pass.
// Nothing above this folder includes an SDL header.
#pragma once

enum { PLAT_JOY_SLOTS = 3, PLAT_JOY_AXES = 8, PLAT_JOY_HATS = 4, PLAT_JOY_BUTTONS = 64 };

struct plat_joy_struct {
    int   n_axes;                           // 0..8 axes, in the order X, Y, Z, X/Y/Z rotation, two sliders
    int   n_hats;                           // 0..4
    float axis[PLAT_JOY_AXES];              // -100..100
    int   hat[PLAT_JOY_HATS];               // hundredths of a degree clockwise from forward; -1 centred
    unsigned char button[PLAT_JOY_BUTTONS]; // 1 down
};

int PLAT_joy_init();
// starts the joystick system; 1 when it works (no controller needed), 0 when it does not

void PLAT_joy_close();
// closes every controller and the joystick system

void PLAT_joy_poll();
// updates every controller's state; frees the slot of an unplugged one and puts newly
// attached ones into free slots, lowest slot first, in the system's device order

int PLAT_joy_read(int slot, plat_joy_struct* out);
// the state of slot 0-2 as of the last poll: 1 when the slot holds a controller, 0 when
// it is empty (out cleared)

// ---- test seams: virtual controllers through SDL's own virtual-joystick driver ----
int  PLAT_joy_virtual_add(int axes, int buttons, int hats);
// attaches a virtual game controller; its id (>= 0), or -1 when it cannot be made
void PLAT_joy_virtual_axis(int id, int axis, int value);     // value -32768..32767
void PLAT_joy_virtual_button(int id, int button, int down);
void PLAT_joy_virtual_hat(int id, int hat, int sdl_hat_bits); // 1 up, 2 right, 4 down, 8 left
void PLAT_joy_virtual_remove(int id);
// unplugs it
