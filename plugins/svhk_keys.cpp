// Key translation without the platform's keyboard calls: set-1 scan codes to virtual
// keys, a US layout for the characters, SDL's modifier state for the flags (it is right
// even for a modifier pressed while a screen kept the keys from the plug-ins). Then the
// hot keys and the names of the API key codes.
#include "svhk_keys.h"
#include "include/SVHK.h"
#include "svhk_dispatch.h"
#include "svhk_registry.h"

#include <SDL.h>
#include <cstring>
#include <string>
#include <vector>

namespace {

// ---- scan codes to virtual keys, as a US layout maps them -----------------------------

constexpr unsigned char kScanToVk[0x80] = {
    //  0     1     2     3     4     5     6     7     8     9     A     B     C     D     E     F
    0,    27,   '1',  '2',  '3',  '4',  '5',  '6',  '7',  '8',  '9',  '0',  189,  187,  8,    9,      // 0x00
    'Q',  'W',  'E',  'R',  'T',  'Y',  'U',  'I',  'O',  'P',  219,  221,  13,   17,   'A',  'S',    // 0x10
    'D',  'F',  'G',  'H',  'J',  'K',  'L',  186,  222,  192,  16,   220,  'Z',  'X',  'C',  'V',    // 0x20
    'B',  'N',  'M',  188,  190,  191,  16,   106,  18,   32,   20,   112,  113,  114,  115,  116,    // 0x30
    117,  118,  119,  120,  121,  144,  145,  36,   38,   33,   109,  37,   12,   39,   107,  35,     // 0x40
    40,   34,   45,   46,   0,    0,    226,  122,  123,  0,    0,    0,    0,    0,    0,    0,      // 0x50
    0,    0,    0,    0,    124,  125,  126,  127,  128,  129,  130,  131,  132,  133,  134,  0,      // 0x60
    0,    0,    0,    0,    0,    0,    135,  0,    0,    0,    0,    0,    0,    0,    0,    0,      // 0x70
};

// Extended keys that share a scan code with a different key are picked out first: 0x35 gives 191,
// the slash, but 111 with the extended bit. Other extended codes use the common table, so 0x4B
// gives 37 for both the Left arrow and keypad 4; HKK_translate then tells them apart by the
// message's own virtual key.
int vk_of_scan(int scan, bool extended)
{
    if (extended) {
        switch (scan) {
        case 0x35: return 111;   // keypad divide
        case 0x37: return 44;    // print screen
        case 0x5B: return 91;
        case 0x5C: return 92;
        case 0x5D: return 93;
        default: break;
        }
    }
    // A scan code is a full byte, but the table ends at 0x7F; anything above gives 0, no key.
    return scan < 0x80 ? kScanToVk[scan] : 0;
}

// What a US layout types for a virtual key; 0 for none.
char us_char(int vk, bool shift, bool caps, bool ctrl)
{
    if (vk >= 'A' && vk <= 'Z') {
        // Control wins over Shift and Caps Lock: C gives 67 - 65 + 1 = 3.
        if (ctrl)
            return (char)(vk - 'A' + 1);
        // Shift and Caps Lock cancel each other: a letter is a capital when exactly one of them is
        // on.
        return (char)(shift != caps ? vk : vk - 'A' + 'a');
    }
    // Handled before the Control test below, so these keys keep their character while Control is
    // held.
    switch (vk) {
    case 8: case 9: case 13: case 27: return (char)vk;
    case 32: return ' ';
    default: break;
    }
    // Digits and punctuation type nothing with Control. The 0 makes HKK_translate fall back on the
    // message's virtual key.
    if (ctrl)
        return 0;
    // The string is indexed by the digit, so Shift with 2 picks '@'. Caps Lock plays no part here.
    if (vk >= '0' && vk <= '9')
        return shift ? ")!@#$%^&*("[vk - '0'] : (char)vk;
    if (vk >= 96 && vk <= 105)
        return (char)('0' + vk - 96);
    switch (vk) {
    case 106: return '*';
    case 107: return '+';
    case 109: return '-';
    case 110: return '.';
    case 111: return '/';
    case 186: return shift ? ':' : ';';
    case 187: return shift ? '+' : '=';
    case 188: return shift ? '<' : ',';
    case 189: return shift ? '_' : '-';
    case 190: return shift ? '>' : '.';
    case 191: return shift ? '?' : '/';
    case 192: return shift ? '~' : '`';
    case 219: return shift ? '{' : '[';
    case 220: return shift ? '|' : '\\';
    case 221: return shift ? '}' : ']';
    case 222: return shift ? '"' : '\'';
    default: return 0;
    }
}

// The API key code of a virtual key.
unsigned char api_code(int vk)
{
    if (vk < 0 || vk > 255)
        return 0;
    // These codes are the same in both numberings. 108 is left out on purpose of the ranges and
    // ends up as 0.
    if (vk == 8 || vk == 9 || vk == 12 || vk == 13 || vk == 27 || (vk >= 32 && vk <= 57) ||
        (vk >= 65 && vk <= 90) || (vk >= 96 && vk <= 107) || (vk >= 109 && vk <= 135))
        return (unsigned char)vk;
    // Punctuation is renumbered into 176 to 186, and the two numberings overlap: virtual key 186
    // is the semicolon and becomes 181, while API code 186 is the backquote, made from 192. A
    // value must therefore pass through here exactly once.
    switch (vk) {
    case 186: return 181;
    case 187: return 176;
    case 188: return 183;
    case 189: return 177;
    case 190: return 185;
    case 191: return 184;
    case 192: return 186;
    case 219: return 179;
    case 220: return 182;
    case 221: return 178;
    case 222: return 180;
    case 223: return 186;
    default: return 0;
    }
}

// ---- hot keys -----------------------------------------------------------------------------

constexpr size_t kDescriptionMax = 255;

// One registered hot key. The id is a token and not the record's address, because records move
// when the vector grows or is swept. A record marked dead is skipped by lookups, counts and
// dispatch until HKK_sweep erases it.
struct HotKeyRecord {
    void* id;
    int owner;
    unsigned char key;
    int flags;
    std::string description;
    SVHKHotKey_f callback;
    void* refcon;
    bool dead;
};
std::vector<HotKeyRecord> hot_keys;   // registration order; dead ones wait for the sweep

// The pointer leads into hot_keys, so it must not be kept across a registration or a sweep. A null
// id, an unknown id and a dead record all give null.
HotKeyRecord* find_hot_key(void* id)
{
    if (!id)
        return nullptr;
    for (HotKeyRecord& h : hot_keys)
        if (h.id == id && !h.dead)
            return &h;
    return nullptr;
}

// ---- key names ----------------------------------------------------------------------------

struct KeyName { unsigned char code; const char* name; };

// Pairs each API code with its name. The records hold bare pointers, which is enough because the
// names are string literals that live as long as the program.
std::vector<KeyName> build_names()
{
    static const char* const digits[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    static const char* const letters[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
                                          "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"};
    static const char* const pads[] = {"Numpad-0", "Numpad-1", "Numpad-2", "Numpad-3", "Numpad-4",
                                       "Numpad-5", "Numpad-6", "Numpad-7", "Numpad-8", "Numpad-9"};
    static const char* const fkeys[] = {"F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
                                        "F13", "F14", "F15", "F16", "F17", "F18", "F19", "F20", "F21", "F22",
                                        "F23", "F24"};
    std::vector<KeyName> t = {{8, "Backspace"}, {9, "Tab"}, {12, "Clear"}, {13, "Return"}, {27, "Escape"},
                              {32, "Space"}, {33, "Page Up"}, {34, "Page Down"}, {35, "End"}, {36, "Home"},
                              {37, "Left"}, {38, "Up"}, {39, "Right"}, {40, "Down"}, {41, "Select"},
                              {42, "Print"}, {43, "Execute"}, {44, "Snapshot"}, {45, "Insert"}, {46, "Delete"},
                              {47, "Help"}};
    for (int i = 0; i < 10; ++i) t.push_back({(unsigned char)(48 + i), digits[i]});
    for (int i = 0; i < 26; ++i) t.push_back({(unsigned char)(65 + i), letters[i]});
    for (int i = 0; i < 10; ++i) t.push_back({(unsigned char)(96 + i), pads[i]});
    t.insert(t.end(), {{106, "Numpad-*"}, {107, "Numpad-+"}, {109, "Numpad--"}, {110, "Numpad-."}, {111, "Numpad-/"}});
    for (int i = 0; i < 24; ++i) t.push_back({(unsigned char)(112 + i), fkeys[i]});
    // These follow the API numbering that api_code produces, not the virtual keys. 187 to 189 have
    // names although api_code returns none of them.
    t.insert(t.end(), {{176, "="}, {177, "-"}, {178, "]"}, {179, "["}, {180, "'"}, {181, ";"}, {182, "\\"},
                       {183, ","}, {184, "/"}, {185, "."}, {186, "`"}, {187, "Enter"}, {188, "Numpad-Enter"},
                       {189, "Numpad-="}});
    return t;
}

const std::vector<KeyName>& key_names()
{
    // Built on the first call and kept, so later lookups just search the finished table.
    static const std::vector<KeyName> names = build_names();
    return names;
}

} // namespace

// Takes the scan code from bits 16 to 23 of key_data, the extended mark from bit 24 and "was
// already down" from bit 30. It works out the key and a character, then the flags, then the API
// code, which can still correct the character. When it returns false, out has not been written.
bool HKK_translate(int message, int vk, int key_data, HKK_key* out)
{
    const unsigned bits = (unsigned)key_data;
    const int scan = (int)((bits >> 16) & 0xFF);
    const bool extended = (bits >> 24) & 1;
    // 0x145 is scan code 0x45 together with the extended bit. Without that bit the same scan code
    // is another key and is let through.
    if (((bits >> 16) & 0x1FF) == 0x145 || scan == 58 || scan == 70)
        return false;   // Num Lock, Caps Lock, Scroll Lock
    if (scan == 42 || scan == 54 || vk == 16 || scan == 29 || scan == 56)
        return false;   // Shift, Control, Alt on their own

    const SDL_Keymod mods = SDL_GetModState();
    const bool shift = (mods & KMOD_SHIFT) != 0;
    const bool ctrl = (mods & KMOD_CTRL) != 0;
    const bool alt = (mods & KMOD_ALT) != 0;
    const bool caps = (mods & KMOD_CAPS) != 0;

    // The virtual key comes from the scan code; a key that types nothing keeps the
    // message's own, which then also stands in for the character.
    const int message_vk = vk >= 0 && vk <= 255 ? vk : 0;
    int key_vk = vk_of_scan(scan, extended);
    char character = us_char(key_vk, shift, caps, ctrl);
    if (!character) {
        // F1 types nothing, so it arrives with character 112, the same number as its code. Keypad
        // 7 looks like Home (36) in the table; with Num Lock on, the message's 103 takes over here
        // and becomes '7' further down.
        character = (char)message_vk;
        key_vk = message_vk;
    } else if (extended) {
        // An extended key that does type keeps its US character but takes its code from the
        // message.
        key_vk = message_vk;
    }

    int flags = (shift ? 1 : 0) | (ctrl ? 4 : 0) | (alt ? 2 : 0);
    // Bit 30 is set on auto-repeat, so 8 marks just the first press. With Control held, a key
    // gives 12 on the first press, 4 on repeats and 20 on release.
    if (message == 256 && !((bits >> 30) & 1))
        flags |= 8;
    if (message == 257)
        flags |= 16;

    const unsigned char code = api_code(key_vk);
    switch (code) {
    case 8: case 9: case 13: case 27: character = (char)code; break;
    case 37: character = 28; break;
    case 38: character = 30; break;
    case 39: character = 29; break;
    case 40: character = 31; break;
    case 110: character = '.'; break;
    default:
        if (code >= 96 && code <= 105)
            character = (char)('0' + code - 96);
        break;
    }
    if (flags == 0 && character == 0 && code == 0)
        return false;
    *out = HKK_key{character, flags, code};
    return true;
}

// Offers the key to the hot keys in registration order and stops at the first one that can run.
// The walk object makes removals during the callback mark records dead instead of erasing them
// under the loop.
int HKK_dispatch_hot_keys(unsigned char code, int flags)
{
    HKS_Walk walk;
    for (size_t i = 0; i < hot_keys.size(); ++i) {
        const HotKeyRecord h = hot_keys[i];   // a copy: the callback may grow the list
        // Flags must match exactly: a hot key registered with 4 does not fire for 12.
        if (h.dead || h.key != code || h.flags != flags)
            continue;
        HKR_Scope scope(h.owner);
        // An owner that cannot be entered does not take the key; a later record with the same
        // combination may still get it.
        if (!scope.ok)
            continue;
        // The key counts as taken even when the hot key has no callback.
        if (h.callback)
            HKR_call(h.owner, "hot key", [&] { h.callback(h.refcon); });
        return 1;
    }
    return 0;
}

void HKK_reset_hot_keys() { hot_keys.clear(); }

void HKK_forget_owner(int plugin)
{
    for (HotKeyRecord& h : hot_keys)
        if (h.owner == plugin)
            h.dead = true;
    // During a walk the records just stay dead, because erasing would shift the ones the loop has
    // yet to visit.
    if (!HKS_walking())
        HKK_sweep();
}

// Moves the remaining records, so it must not run while hot_keys is being walked. The callers here
// check HKS_walking first.
void HKK_sweep()
{
    std::erase_if(hot_keys, [](const HotKeyRecord& h) { return h.dead; });
}

extern "C" {

// Adds the hot key for the current plug-in. The key is cut to its low byte and the description to
// 255 characters; a null description becomes an empty one. A combination already in use is
// accepted, and dispatch then prefers the earlier record.
SVHK_API SVHKHotKeyID SVHKRegisterHotKey(int key, int flags, const char* description, SVHKHotKey_f callback,
                                         void* refcon)
{
    std::string d = description ? std::string(description, strnlen(description, kDescriptionMax)) : std::string();
    hot_keys.push_back({HKS_new_token(), HKR_current(), (unsigned char)key, flags, d, callback, refcon, false});
    return hot_keys.back().id;
}

SVHK_API void SVHKUnregisterHotKey(SVHKHotKeyID id)
{
    if (HotKeyRecord* h = find_hot_key(id)) {
        // Marked before the sweep, which may erase the record; h must not be used after that.
        h->dead = true;
        if (!HKS_walking())
            HKK_sweep();
    }
}

SVHK_API int SVHKCountHotKeys(void)
{
    int n = 0;
    for (const HotKeyRecord& h : hot_keys)
        n += !h.dead;
    return n;
}

// Counts live records alone, so the indexes run from 0 to SVHKCountHotKeys() - 1. With a dead
// record between two live ones, index 1 gives the third record. The index changes whenever an
// earlier hot key goes, while the id stays.
SVHK_API SVHKHotKeyID SVHKGetNthHotKey(int index)
{
    if (index < 0)
        return nullptr;
    for (const HotKeyRecord& h : hot_keys)
        if (!h.dead && index-- == 0)
            return h.id;
    return nullptr;
}

// Each output may be null. For an unknown id nothing is written, so the caller's variables keep
// their old values.
SVHK_API void SVHKGetHotKeyInfo(SVHKHotKeyID id, unsigned char* key, int* flags, char* description, int* plugin)
{
    const HotKeyRecord* h = find_hot_key(id);
    if (!h)
        return;
    if (key) *key = h->key;
    if (flags) *flags = h->flags;
    if (description) HKR_copy_text(description, h->description.c_str(), kDescriptionMax);
    if (plugin) *plugin = h->owner;
}

// Changes the record in place, so the hot key keeps its id and its turn in the dispatch order.
SVHK_API void SVHKSetHotKeyCombination(SVHKHotKeyID id, int key, int flags)
{
    if (HotKeyRecord* h = find_hot_key(id)) {
        h->key = (unsigned char)key;
        h->flags = flags;
    }
}

// Looks at the low byte of key. The result is a literal that the caller must not free; a code
// without an entry, such as 108, gives "Unknown".
SVHK_API const char* SVHKGetVirtualKeyDescription(int key)
{
    const unsigned char code = (unsigned char)key;
    for (const KeyName& k : key_names())
        if (k.code == code)
            return k.name;
    return "Unknown";
}

} // extern "C"
