/*
 * Turns a platform key message into a Windows-style key message with a virtual-key code, an lparam
 * and a typed character. KEY_from_plat drives the work: it stores the modifiers as the current key
 * state, asks KEY_vk_from_sdl for the code, then builds the rest from the key table. The code
 * follows the layout's character where there is one to follow, while the scan code in lparam
 * follows the physical position, so the two can name different keys. The key state is shared by
 * the whole program and changes only through KEY_set_state.
 */
#include "shell/platform/keys.h"

#include <SDL.h>
#include <cstring>

#include "shell/platform/platform.h"

// ---- the one table: key position -> virtual key and PC scan code ----------

struct key_row { int scancode; uint8_t vk; uint8_t scan; uint8_t ext; };

// Looked up by SDL scancode, so each position may appear once, while codes may repeat. Both Ctrl
// keys give VK_CONTROL with scan 0x1D, and Return and keypad Enter share VK_RETURN and 0x1C; only
// ext tells such pairs apart.
static const key_row rows[] = {
    {SDL_SCANCODE_A, 'A', 0x1E, 0}, {SDL_SCANCODE_B, 'B', 0x30, 0}, {SDL_SCANCODE_C, 'C', 0x2E, 0},
    {SDL_SCANCODE_D, 'D', 0x20, 0}, {SDL_SCANCODE_E, 'E', 0x12, 0}, {SDL_SCANCODE_F, 'F', 0x21, 0},
    {SDL_SCANCODE_G, 'G', 0x22, 0}, {SDL_SCANCODE_H, 'H', 0x23, 0}, {SDL_SCANCODE_I, 'I', 0x17, 0},
    {SDL_SCANCODE_J, 'J', 0x24, 0}, {SDL_SCANCODE_K, 'K', 0x25, 0}, {SDL_SCANCODE_L, 'L', 0x26, 0},
    {SDL_SCANCODE_M, 'M', 0x32, 0}, {SDL_SCANCODE_N, 'N', 0x31, 0}, {SDL_SCANCODE_O, 'O', 0x18, 0},
    {SDL_SCANCODE_P, 'P', 0x19, 0}, {SDL_SCANCODE_Q, 'Q', 0x10, 0}, {SDL_SCANCODE_R, 'R', 0x13, 0},
    {SDL_SCANCODE_S, 'S', 0x1F, 0}, {SDL_SCANCODE_T, 'T', 0x14, 0}, {SDL_SCANCODE_U, 'U', 0x16, 0},
    {SDL_SCANCODE_V, 'V', 0x2F, 0}, {SDL_SCANCODE_W, 'W', 0x11, 0}, {SDL_SCANCODE_X, 'X', 0x2D, 0},
    {SDL_SCANCODE_Y, 'Y', 0x15, 0}, {SDL_SCANCODE_Z, 'Z', 0x2C, 0},
    {SDL_SCANCODE_1, '1', 0x02, 0}, {SDL_SCANCODE_2, '2', 0x03, 0}, {SDL_SCANCODE_3, '3', 0x04, 0},
    {SDL_SCANCODE_4, '4', 0x05, 0}, {SDL_SCANCODE_5, '5', 0x06, 0}, {SDL_SCANCODE_6, '6', 0x07, 0},
    {SDL_SCANCODE_7, '7', 0x08, 0}, {SDL_SCANCODE_8, '8', 0x09, 0}, {SDL_SCANCODE_9, '9', 0x0A, 0},
    {SDL_SCANCODE_0, '0', 0x0B, 0},
    {SDL_SCANCODE_RETURN, VK_RETURN, 0x1C, 0}, {SDL_SCANCODE_ESCAPE, VK_ESCAPE, 0x01, 0},
    {SDL_SCANCODE_BACKSPACE, VK_BACK, 0x0E, 0}, {SDL_SCANCODE_TAB, VK_TAB, 0x0F, 0},
    {SDL_SCANCODE_SPACE, VK_SPACE, 0x39, 0},
    {SDL_SCANCODE_MINUS, VK_OEM_MINUS, 0x0C, 0}, {SDL_SCANCODE_EQUALS, VK_OEM_PLUS, 0x0D, 0},
    {SDL_SCANCODE_LEFTBRACKET, VK_OEM_4, 0x1A, 0}, {SDL_SCANCODE_RIGHTBRACKET, VK_OEM_6, 0x1B, 0},
    {SDL_SCANCODE_BACKSLASH, VK_OEM_5, 0x2B, 0}, {SDL_SCANCODE_NONUSHASH, VK_OEM_5, 0x2B, 0},
    {SDL_SCANCODE_SEMICOLON, VK_OEM_1, 0x27, 0}, {SDL_SCANCODE_APOSTROPHE, VK_OEM_7, 0x28, 0},
    {SDL_SCANCODE_GRAVE, VK_OEM_3, 0x29, 0}, {SDL_SCANCODE_COMMA, VK_OEM_COMMA, 0x33, 0},
    {SDL_SCANCODE_PERIOD, VK_OEM_PERIOD, 0x34, 0}, {SDL_SCANCODE_SLASH, VK_OEM_2, 0x35, 0},
    {SDL_SCANCODE_CAPSLOCK, VK_CAPITAL, 0x3A, 0},
    {SDL_SCANCODE_F1, 0x70, 0x3B, 0}, {SDL_SCANCODE_F2, 0x71, 0x3C, 0}, {SDL_SCANCODE_F3, 0x72, 0x3D, 0},
    {SDL_SCANCODE_F4, 0x73, 0x3E, 0}, {SDL_SCANCODE_F5, 0x74, 0x3F, 0}, {SDL_SCANCODE_F6, 0x75, 0x40, 0},
    {SDL_SCANCODE_F7, 0x76, 0x41, 0}, {SDL_SCANCODE_F8, 0x77, 0x42, 0}, {SDL_SCANCODE_F9, 0x78, 0x43, 0},
    {SDL_SCANCODE_F10, 0x79, 0x44, 0}, {SDL_SCANCODE_F11, 0x7A, 0x57, 0}, {SDL_SCANCODE_F12, 0x7B, 0x58, 0},
    {SDL_SCANCODE_F13, 0x7C, 0x64, 0}, {SDL_SCANCODE_F14, 0x7D, 0x65, 0}, {SDL_SCANCODE_F15, 0x7E, 0x66, 0},
    {SDL_SCANCODE_F16, 0x7F, 0x67, 0}, {SDL_SCANCODE_F17, 0x80, 0x68, 0}, {SDL_SCANCODE_F18, 0x81, 0x69, 0},
    {SDL_SCANCODE_F19, 0x82, 0x6A, 0}, {SDL_SCANCODE_F20, 0x83, 0x6B, 0}, {SDL_SCANCODE_F21, 0x84, 0x6C, 0},
    {SDL_SCANCODE_F22, 0x85, 0x6D, 0}, {SDL_SCANCODE_F23, 0x86, 0x6E, 0}, {SDL_SCANCODE_F24, 0x87, 0x76, 0},
    {SDL_SCANCODE_PRINTSCREEN, VK_SNAPSHOT, 0x37, 1}, {SDL_SCANCODE_SCROLLLOCK, VK_SCROLL, 0x46, 0},
    {SDL_SCANCODE_PAUSE, VK_PAUSE, 0x45, 0},
    {SDL_SCANCODE_INSERT, VK_INSERT, 0x52, 1}, {SDL_SCANCODE_HOME, VK_HOME, 0x47, 1},
    {SDL_SCANCODE_PAGEUP, VK_PRIOR, 0x49, 1}, {SDL_SCANCODE_DELETE, VK_DELETE, 0x53, 1},
    {SDL_SCANCODE_END, VK_END, 0x4F, 1}, {SDL_SCANCODE_PAGEDOWN, VK_NEXT, 0x51, 1},
    {SDL_SCANCODE_RIGHT, VK_RIGHT, 0x4D, 1}, {SDL_SCANCODE_LEFT, VK_LEFT, 0x4B, 1},
    {SDL_SCANCODE_DOWN, VK_DOWN, 0x50, 1}, {SDL_SCANCODE_UP, VK_UP, 0x48, 1},
    {SDL_SCANCODE_NUMLOCKCLEAR, VK_NUMLOCK, 0x45, 1},
    {SDL_SCANCODE_KP_DIVIDE, VK_DIVIDE, 0x35, 1}, {SDL_SCANCODE_KP_MULTIPLY, VK_MULTIPLY, 0x37, 0},
    {SDL_SCANCODE_KP_MINUS, VK_SUBTRACT, 0x4A, 0}, {SDL_SCANCODE_KP_PLUS, VK_ADD, 0x4E, 0},
    {SDL_SCANCODE_KP_ENTER, VK_RETURN, 0x1C, 1},
    {SDL_SCANCODE_KP_1, 0x61, 0x4F, 0}, {SDL_SCANCODE_KP_2, 0x62, 0x50, 0}, {SDL_SCANCODE_KP_3, 0x63, 0x51, 0},
    {SDL_SCANCODE_KP_4, 0x64, 0x4B, 0}, {SDL_SCANCODE_KP_5, 0x65, 0x4C, 0}, {SDL_SCANCODE_KP_6, 0x66, 0x4D, 0},
    {SDL_SCANCODE_KP_7, 0x67, 0x47, 0}, {SDL_SCANCODE_KP_8, 0x68, 0x48, 0}, {SDL_SCANCODE_KP_9, 0x69, 0x49, 0},
    {SDL_SCANCODE_KP_0, 0x60, 0x52, 0}, {SDL_SCANCODE_KP_PERIOD, VK_DECIMAL, 0x53, 0},
    {SDL_SCANCODE_LCTRL, VK_CONTROL, 0x1D, 0}, {SDL_SCANCODE_RCTRL, VK_CONTROL, 0x1D, 1},
    {SDL_SCANCODE_LSHIFT, VK_SHIFT, 0x2A, 0}, {SDL_SCANCODE_RSHIFT, VK_SHIFT, 0x36, 0},
    {SDL_SCANCODE_LALT, VK_MENU, 0x38, 0}, {SDL_SCANCODE_RALT, VK_MENU, 0x38, 1},
};

// Returns null for a position the table does not list; both callers must handle that.
static const key_row* row_of_scancode(int sc)
{
    for (const key_row& r : rows)
        if (r.scancode == sc) return &r;
    return nullptr;
}

// The layout's character decides letters, digits and punctuation, as the Windows
// keyboard layout does; keypad keys keep their own codes whatever they type.
static int vk_of_char(int c)
{
    // Letter codes are the capital letters themselves, so 'q' gives 'Q' (0x51). Digits are their
    // own codes.
    if (c >= 'a' && c <= 'z') return c - 'a' + 'A';
    if (c >= '0' && c <= '9') return c;
    switch (c) {
    case ';': return VK_OEM_1;     case '=': return VK_OEM_PLUS;   case ',': return VK_OEM_COMMA;
    case '-': return VK_OEM_MINUS; case '.': return VK_OEM_PERIOD; case '/': return VK_OEM_2;
    case '`': return VK_OEM_3;     case '[': return VK_OEM_4;      case '\\': return VK_OEM_5;
    case ']': return VK_OEM_6;     case '\'': return VK_OEM_7;
    default: return 0;
    }
}

// Relies on SDL numbering the keypad keys from divide to period without a gap, Enter and the
// digits included.
static bool is_keypad(int sc) { return sc >= SDL_SCANCODE_KP_DIVIDE && sc <= SDL_SCANCODE_KP_PERIOD; }

// Tries the character first, then F13 to F24 by key code, then the position in the table. On a
// French layout the key at the US A position types 'q' and gives 'Q', not 'A'.
int KEY_vk_from_sdl(int sdl_key, int sdl_scancode)
{
    // The digit row keeps its digits whatever the layout types there, as on Windows.
    const bool digit_row = sdl_scancode >= SDL_SCANCODE_1 && sdl_scancode <= SDL_SCANCODE_0;
    // On a French layout the 6 key types '-', which would come out as VK_OEM_MINUS; skipping the
    // character test lets the table give '6'.
    if (!is_keypad(sdl_scancode) && !digit_row) {
        const int by_char = vk_of_char(sdl_key);
        if (by_char) return by_char;
    }
    // Goes by key code, so a layout that puts one of these keys at another position still works.
    // SDLK_F15 gives 0x7C + 2 = 0x7E.
    if (sdl_key >= SDLK_F13 && sdl_key <= SDLK_F24) return 0x7C + (sdl_key - SDLK_F13);
    const key_row* r = row_of_scancode(sdl_scancode);
    return r ? r->vk : 0;
}

// ---- the current key state -------------------------------------------------

static int state_shift, state_ctrl, state_alt, state_caps;

int KEY_shift_down() { return state_shift; }
int KEY_ctrl_down() { return state_ctrl; }
int KEY_alt_down() { return state_alt; }
int KEY_caps_down() { return state_caps; }

// Any nonzero argument is stored as 1, so a caller may pass a masked bit such as key_mods & 8
// directly.
void KEY_set_state(int shift, int ctrl, int alt, int caps)
{
    state_shift = shift != 0;
    state_ctrl = ctrl != 0;
    state_alt = alt != 0;
    state_caps = caps != 0;
}

// The character a US layout types for the key; what the plug-ins' character
// translation would give.
static unsigned char typed_char(int vk, int shift, int ctrl)
{
    if (vk >= 'A' && vk <= 'Z') {
        // Ctrl wins over Shift and gives the control character: Ctrl+C is 67 - 65 + 1 = 3.
        if (ctrl) return (unsigned char)(vk - 'A' + 1);
        return (unsigned char)(shift ? vk : vk - 'A' + 'a');
    }
    // The string holds the shifted digit row in order from 0, so Shift+2 picks index 2, '@'.
    if (vk >= '0' && vk <= '9') return (unsigned char)(shift ? ")!@#$%^&*("[vk - '0'] : vk);
    // Shift and Ctrl play no part here: 0x65 gives '5' whatever is held.
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) return (unsigned char)('0' + vk - VK_NUMPAD0);
    switch (vk) {
    case VK_BACK: return 8;
    case VK_TAB: return 9;
    case VK_RETURN: return 13;
    case VK_ESCAPE: return 27;
    case VK_SPACE: return ' ';
    case VK_MULTIPLY: return '*';
    case VK_ADD: return '+';
    case VK_SUBTRACT: return '-';
    case VK_DECIMAL: return '.';
    case VK_DIVIDE: return '/';
    case VK_OEM_1: return shift ? ':' : ';';
    case VK_OEM_PLUS: return shift ? '+' : '=';
    case VK_OEM_COMMA: return shift ? '<' : ',';
    case VK_OEM_MINUS: return shift ? '_' : '-';
    case VK_OEM_PERIOD: return shift ? '>' : '.';
    case VK_OEM_2: return shift ? '?' : '/';
    case VK_OEM_3: return shift ? '~' : '`';
    case VK_OEM_4: return shift ? '{' : '[';
    case VK_OEM_5: return shift ? '|' : '\\';
    case VK_OEM_6: return shift ? '}' : ']';
    case VK_OEM_7: return shift ? '"' : '\'';
    default: return 0;
    }
}

// The modifiers are taken from the message itself, not from earlier key events, so a missed key-up
// does not leave one stuck.
int KEY_from_plat(const plat_msg_struct* m, key_msg_struct* out)
{
    memset(out, 0, sizeof *out);
    if (m->type != PLAT_MSG_KEYDOWN && m->type != PLAT_MSG_KEYUP) return 0;
    const bool down = m->type == PLAT_MSG_KEYDOWN;
    out->shift = (m->key_mods & 1) != 0;
    out->ctrl = (m->key_mods & 2) != 0;
    out->alt = (m->key_mods & 4) != 0;
    // Done before the code lookup, so a key with no virtual-key code still updates the key state
    // even though 0 is returned.
    KEY_set_state(out->shift, out->ctrl, out->alt, m->key_mods & 8);

    const int vk = KEY_vk_from_sdl(m->sdl_key, m->sdl_scancode);
    if (!vk) {
        // The modifiers were already written, so out is cleared again to keep the promise that a 0
        // result leaves it empty.
        memset(out, 0, sizeof *out);
        return 0;
    }
    // This may be null even though vk was found, when the character or an F13 to F24 key code
    // decided it. The scan code and extended bit are then left at 0.
    const key_row* r = row_of_scancode(m->sdl_scancode);
    const bool system = out->alt || vk == VK_F10;
    out->vk = (uint32_t)vk;
    out->msg = down ? (system ? KEY_MSG_SYSDOWN : KEY_MSG_DOWN) : (system ? KEY_MSG_SYSUP : KEY_MSG_UP);
    // Right arrow pressed: repeat count 1, scan 0x4D and the extended bit give 0x014D0001.
    out->lparam = 1u | (r ? (uint32_t)r->scan << 16 : 0u) | (r && r->ext ? 1u << 24 : 0u);
    if (out->alt) out->lparam |= 1u << 29;   // context code: Alt held
    // A release sets both the previous-state and transition bits, a held key's repeat only the
    // former. For the right arrow that is 0xC14D0001 on release and 0x414D0001 on repeat.
    if (!down) out->lparam |= (1u << 30) | (1u << 31);
    else if (m->repeat) out->lparam |= 1u << 30;
    // Filled for releases as well as presses, so a reader that wants typed text must look at msg
    // too.
    out->chr = typed_char(vk, out->shift, out->ctrl);
    return 1;
}

int KEY_is_system(const key_msg_struct* k) { return k->msg == KEY_MSG_SYSDOWN || k->msg == KEY_MSG_SYSUP; }
