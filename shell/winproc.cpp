#include "shell/winproc.h"

#include <cstring>

#include "graphics2d/btn_frame.h"
#include "graphics2d/draw2d.h"
#include "shell/app_callbacks.h"
#include "shell/program_kind.h"
#include "shell/platform/keys.h"
#include "shell/shared_records.h"
#include "shell/window.h"
#include "io/net.h"
#include "io/joystick.h"
#include "io/plugin_host.h"

__attribute__((weak)) void APPLICATION_quit_request() { g_done = 1; }   // a program with nothing to lose

int  have_done_first_update;
char g_cs_input[500];
int  active_popup_code;
int  select_popup_code;
int  popup_menu_select;

static void set_mouse(int px, int py)
{
    mnw.mx = px / mnw.xy_scale - mnw.win_x - mnw.x_off;
    mnw.my = (mnw.y_res_now - py) / mnw.xy_scale - mnw.win_y;
}

static void key_down(const key_msg_struct& k)
{
    if constexpr (APP_IS_SIM)
        if (!SVPKeyPressHook((long)k.msg, (long)k.vk, (long)k.lparam)) return;   // a plug-in took it
    MACIBM_handlekey(k.vk);
    mnw.key_hit = 1;
    mnw.any_key_is_down = 1;
}

static void key_up(const key_msg_struct& k)
{
    if constexpr (APP_IS_SIM) {
        if (!SVPKeyPressHook((long)k.msg, (long)k.vk, (long)k.lparam)) return;
        stop_fire();
    }
    mnw.any_key_is_down = 0;
}

static void button(bool down)
{
    if constexpr (APP_IS_SIM)
        if (!SVPMouseClickHook((int)mnw.mx, (int)mnw.my, down ? 1 : 0)) return;
    if (down) {
        mnw.mouse_clicked = 1;
        MACIBM_handleclick(0);
    } else {
        mnw.mouse_lifted = 1;
    }
}

void IBM_handlewin(const plat_msg_struct* m)
{
    switch (m->type) {
    case PLAT_MSG_CREATE:
        have_created_ibm_win = 1;
        break;
    case PLAT_MSG_PAINT:
        if (mnw.paused) break;
        if (g_OGL_inited) MACIBM_startwind(mnw.top_win, "from update event");
        have_done_first_update = 1;
        break;
    case PLAT_MSG_QUIT:
        APPLICATION_quit_request();   // a window-manager close is a normal quit: preferences are saved
        break;
    case PLAT_MSG_KEYDOWN:
    case PLAT_MSG_KEYUP: {
        key_msg_struct k;
        if (!KEY_from_plat(m, &k)) break;
        // Keys with Alt held and F10 are system keys: no command of ours, but a plug-in's
        // hot key or window may want them, as plain key messages.
        if (KEY_is_system(&k)) {
            if constexpr (APP_IS_SIM)
                SVPKeyPressHook(k.msg == KEY_MSG_SYSDOWN ? KEY_MSG_DOWN : KEY_MSG_UP, (long)k.vk, (long)k.lparam);
            break;
        }
        if (k.msg == KEY_MSG_DOWN) key_down(k);
        else key_up(k);
        break;
    }
    case PLAT_MSG_MOUSEMOVE:
        set_mouse(m->x, m->y);
        break;
    case PLAT_MSG_LBUTTONDOWN:
    case PLAT_MSG_RBUTTONDOWN:
        set_mouse(m->x, m->y);
        button(true);
        break;
    case PLAT_MSG_LBUTTONUP:
    case PLAT_MSG_RBUTTONUP:
        set_mouse(m->x, m->y);
        button(false);
        break;
    case PLAT_MSG_FOCUSLOST:
        KEY_set_state(0, 0, 0);
        break;
    case PLAT_MSG_WHEEL:
        mnw.mouse_wheel += m->wheel_delta / 120;   // truncated toward zero: part notches add nothing
        break;
    default:
        break;
    }
}

// ---- keys -------------------------------------------------------------------

enum { NO_KEY = -9999, SHIFT_KEY = -999, BACKSPACE_KEY = 0x752f };

static int internal_key(unsigned vk)
{
    switch (vk) {
    case VK_LEFT: return 0x7b00;
    case VK_UP: return 0x7e00;
    case VK_RIGHT: return 0x7c00;
    case VK_DOWN: return 0x7d00;
    case VK_RETURN: return 0x2400;
    case VK_TAB: return 0x3000;
    case VK_BACK: case VK_DELETE: return BACKSPACE_KEY;
    case VK_SHIFT: return SHIFT_KEY;
    case 0x61: return 0x5300;
    case 0x62: return 0x5400;
    case 0x63: return 0x5500;
    case 0x64: return 0x5600;
    case 0x65: return 0x5700;
    case 0x66: return 0x5800;
    case 0x68: return 0x5b00;
    default: return NO_KEY;
    }
}

// The shifted character of each punctuation key; with_shift takes it back down when
// Shift is up. Keys with no row here pass their virtual-key code's low byte.
static unsigned char key_char(unsigned vk)
{
    switch (vk) {
    case VK_OEM_MINUS: return '_';
    case VK_OEM_PLUS: return '+';
    case VK_OEM_4: return '{';
    case VK_OEM_6: return '}';
    case VK_OEM_1: return ':';
    case VK_OEM_COMMA: return '<';
    case VK_OEM_PERIOD: return '>';
    case VK_OEM_2: return '?';
    case VK_OEM_3: return '`';
    case VK_OEM_5: return '\\';
    case VK_OEM_7: return '"';
    case '6': if (mnw.lang == 1) return '_'; break;   // the French layout's underscore key
    default: break;
    }
    return (unsigned char)(vk & 0xFF);
}

static unsigned char with_shift(unsigned char c, bool shift)
{
    if (shift) {
        static const char from[] = "1234567890`\\", to[] = "!@#$%^&*()~|";
        const char* p = c ? strchr(from, c) : nullptr;
        return p ? (unsigned char)to[p - from] : c;
    }
    if (c >= 'A' && c <= 'Z') return (unsigned char)(c - 'A' + 'a');
    static const char from[] = "_+{}:<>?~|\"", to[] = "-=[];,./`\\'";
    const char* p = c ? strchr(from, c) : nullptr;
    return p ? (unsigned char)to[p - from] : c;
}

static int function_key(unsigned vk)
{
    if (vk >= 0x70 && vk <= 0x78) return 50 + (int)(vk - 0x70);   // F1..F9
    if (vk == VK_INSERT) return 59;
    if (vk == 0x7A) return 60;   // F11
    if (vk == 0x7B) return 61;   // F12
    return 0;
}

// The keypad's 0, 7, 9 and its operator keys would pass their codes' low bytes ('`',
// 'g', 'i', 'j' to 'o'), which the key map binds to gear, ident, views and radio steps
// beside the keypad yoke: they type nothing and run nothing. The seven yoke keys (1 to
// 6 and 8) keep their codes; the keypad's Enter is Enter.
static bool idle_keypad_key(unsigned vk)
{
    return vk == VK_NUMPAD0 || vk == 0x67 || vk == VK_NUMPAD9 || (vk >= VK_MULTIPLY && vk <= VK_DIVIDE);
}

void MACIBM_handlekey(unsigned int vkey)
{
    if (idle_keypad_key(vkey)) return;
    const int int_key = internal_key(vkey);
    const bool shift = KEY_shift_down() != 0;
    const bool ctrl = KEY_ctrl_down() != 0;
    const unsigned char chr_key = with_shift(key_char(vkey), shift);

    if (const int n = function_key(vkey)) {
        APPLICATION_handlekey(4, shift ? n + 12 : n);
        return;
    }

    const bool arrow = vkey == VK_LEFT || vkey == VK_UP || vkey == VK_RIGHT || vkey == VK_DOWN;
    int kind = ctrl ? 3 : 0;
    int code1 = int_key;
    if (arrow || vkey == VK_TAB || (int_key >= 0x5300 && int_key <= 0x5b00)) kind = 1;
    if (arrow && shift) {
        code1 = vkey == VK_UP ? 50000 : vkey == VK_LEFT ? 50001 : vkey == VK_DOWN ? 50002 : 50003;
    }

    if (vkey == VK_RETURN) return_hit = 1;
    const bool ends_entry = chr_key == '+' || chr_key == '=' || chr_key == '-' || chr_key == '_' || arrow ||
                            vkey == VK_TAB;
    if (ends_entry) mnw.entry_field = -1;

    mnw.key_pressed = chr_key;

    if (mnw.top_win != 999 && mnw.entry_field < 0)
        APPLICATION_handlekey(kind, kind == 1 ? code1 : chr_key);

    if (!ends_entry) {
        size_t n = strlen(g_cs_input);
        if (n > 498) n = 498;
        if (int_key == BACKSPACE_KEY) {
            if (n > 0) g_cs_input[n - 1] = 0;
        } else if (int_key != SHIFT_KEY && vkey != VK_RETURN && chr_key >= 32) {
            // Control, Caps Lock, Escape and the like type nothing into a field.
            g_cs_input[n] = (char)chr_key;
            g_cs_input[n + 1] = 0;
        }
    }

    if (return_hit) MACIBM_handleclick(1);
}

// ---- clicks -----------------------------------------------------------------

static bool in_box(float x1, float y1, float x2, float y2)
{
    return mnw.mx >= x1 && mnw.mx <= x2 && mnw.my >= y1 && mnw.my <= y2;
}

static int screen_after_close()
{
    if constexpr (APP_IS_SIM)
        if (net.use_ip[17] && mnw.top_win != 19) return 19;   // the instructor station keeps its map
    return 0;
}

void MACIBM_handleclick(int enter_close)
{
    const int tw = mnw.top_win;
    if (tw != 0 && !(tw >= 996 && tw <= 999)) {
        const float y1 = mnw.win_dy - 20, y2 = mnw.win_dy;
        if (enter_close || in_box(0, y1, 25, y2) || in_box(mnw.win_dx - 25, y1, mnw.win_dx, y2)) {
            BTN_zap_boxes(1);   // the close boxes shown pressed in the frame that closes
            OGL_sbuf();
            MACIBM_startwind(screen_after_close(), "MACIBM_handleclick, close the window");
            return;
        }
    }

    if (tw == 0) {
        for (int m = 0; m < MNW_MENUS - 1; m++) {
            if (mnw.menu_prnt[m] != -1 && mnw.menu_prnt[m] != mnw.menu_up) continue;
            if (!in_box(mnw.menux1[m], mnw.menuy1[m], mnw.menux2[m], mnw.menuy2[m])) continue;
            mnw.menu_up = mnw.menu_up == m ? -1 : m;
            mnw.mouse_clicked = 0;
            return;
        }
    }

    const int mu = mnw.menu_up;
    if (mu < 0 || mu >= MNW_MENUS) return;
    for (int i = 0; i < MNW_ITEMS; i++) {
        const char* n = mnw.item_name[mu][i];
        if (!n[0] || n[0] == '-' || n[0] == '=') continue;
        if (!in_box(mnw.itemx1[mu][i], mnw.itemy1[mu][i], mnw.itemx2[mu][i], mnw.itemy2[mu][i])) continue;
        bool ours = true;
        if constexpr (APP_IS_SIM) ours = SVPHandleMenu(mnw.item_code[mu][i]) != 0;
        if (ours) {
            if (mu == MNW_MENUS - 1) {
                popup_menu_select = i;
                select_popup_code = active_popup_code;
                active_popup_code = 0;
            } else {
                APPLICATION_handlemenu(mnw.item_code[mu][i]);
            }
        }
        mnw.menu_up = -1;
        mnw.mouse_clicked = 0;
        return;
    }
    mnw.menu_up = -1;   // a click beside the items closes the menu; the widgets still see it
}
