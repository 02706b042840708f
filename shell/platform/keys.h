// Keys: SDL key events turned into the Windows virtual-key codes, key-message
// numbers and key-state bits that the programs and the plug-ins expect.
#pragma once
#include <cstdint>

struct plat_msg_struct;

// Virtual-key codes the shell names (the others are the plain Windows values).
enum {
    VK_BACK = 0x08, VK_TAB = 0x09, VK_RETURN = 0x0D, VK_SHIFT = 0x10, VK_CONTROL = 0x11,
    VK_MENU = 0x12, VK_PAUSE = 0x13, VK_CAPITAL = 0x14, VK_ESCAPE = 0x1B, VK_SPACE = 0x20,
    VK_PRIOR = 0x21, VK_NEXT = 0x22, VK_END = 0x23, VK_HOME = 0x24,
    VK_LEFT = 0x25, VK_UP = 0x26, VK_RIGHT = 0x27, VK_DOWN = 0x28,
    VK_SNAPSHOT = 0x2C, VK_INSERT = 0x2D, VK_DELETE = 0x2E,
    VK_NUMPAD0 = 0x60, VK_NUMPAD9 = 0x69, VK_MULTIPLY = 0x6A, VK_ADD = 0x6B, VK_SUBTRACT = 0x6D,
    VK_DECIMAL = 0x6E, VK_DIVIDE = 0x6F, VK_F1 = 0x70, VK_F10 = 0x79, VK_F12 = 0x7B, VK_F24 = 0x87,
    VK_NUMLOCK = 0x90, VK_SCROLL = 0x91,
    VK_OEM_1 = 0xBA, VK_OEM_PLUS = 0xBB, VK_OEM_COMMA = 0xBC, VK_OEM_MINUS = 0xBD,
    VK_OEM_PERIOD = 0xBE, VK_OEM_2 = 0xBF, VK_OEM_3 = 0xC0,
    VK_OEM_4 = 0xDB, VK_OEM_5 = 0xDC, VK_OEM_6 = 0xDD, VK_OEM_7 = 0xDE
};

// Key-message numbers as the plug-in key hook receives them.
enum { KEY_MSG_DOWN = 0x0100, KEY_MSG_UP = 0x0101, KEY_MSG_SYSDOWN = 0x0104, KEY_MSG_SYSUP = 0x0105 };

// One key message, everything the window procedure and the plug-in key hook need.
struct key_msg_struct {
    uint32_t msg;       // KEY_MSG_*: the system kinds for keys held with Alt and for F10
    uint32_t vk;        // virtual-key code, 0 for a key that has none
    uint32_t lparam;    // repeat count 1, scan code in bits 16-23, extended bit 24,
                        // previous state bit 30, transition bit 31
    unsigned char chr;  // the character the key types with the modifiers held, 0 for none
    int shift, ctrl, alt;
};

int KEY_from_plat(const plat_msg_struct* m, key_msg_struct* out);
// translates a key-down or key-up message and records its modifiers as the current
// key state; 1 when out holds a key with a virtual-key code, 0 otherwise (out cleared)

int KEY_is_system(const key_msg_struct* k);
// nonzero for a system key message (Alt held, or F10): the shell does not deliver those

int KEY_shift_down();
int KEY_ctrl_down();
int KEY_alt_down();
int KEY_caps_down();
// the key state as of the last key message translated (Caps Lock: toggled on); all
// clear after the window lost the focus, so a key let go elsewhere is not held

void KEY_set_state(int shift, int ctrl, int alt, int caps = 0);
// test seam: sets the current key state directly

int KEY_vk_from_sdl(int sdl_key, int sdl_scancode);
// the virtual-key code of an SDL key: by the layout's character for letters, digits and
// punctuation, else by the key's position; 0 when the key has none
