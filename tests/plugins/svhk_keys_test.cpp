// Keys as plug-ins receive them: SDL key events through the shell's translation into the
// library's key hook, the shell's codes against the published virtual-key and set-1
// scan-code tables, hot keys and key names.
#include "tests/plugins/svhk_fake_host.h"

#include <SDL.h>
#include <cstring>
#include "shell/platform/keys.h"
#include "shell/platform/platform.h"

namespace {

// Keys travel in two stages here: KEY_from_plat turns an SDL event into a virtual key and packed
// key data, and SVHKKeyPressHook offers that to sniffers, hot keys and the focus window. The first
// test checks the first stage against tables built below; the others drive the hook, with
// translated events or with messages packed by press. The hook answers 0 when a plug-in took the
// key and 1 when it is left to the simulator. Modifier state also comes from SDL's global state,
// so tests set it before sending a key.
struct Seen {
    int answer = 1;
    std::vector<std::string> keys;   // "<char> <flags> <code>"
};

int sniff(char c, int flags, unsigned char code, void* refcon)
{
    Seen* s = static_cast<Seen*>(refcon);
    // Going through unsigned char keeps characters above 127 from printing as negative numbers.
    s->keys.push_back(std::to_string((int)(unsigned char)c) + " " + std::to_string(flags) + " " + std::to_string(code));
    return s->answer;
}

// The refcon is the index into this array, so hot_cb may only be registered with 0 to 3.
int fired[4];
void hot_cb(void* refcon) { ++fired[(intptr_t)refcon]; }
int window_keys;
// Only calls with losing at 0 are counted, so a notice that focus is going away does not pass for
// a key.
void count_key(SVHKWindowID, char, int, unsigned char, void*, int losing) { window_keys += !losing; }

// What the shell makes of an SDL key event: the virtual key and key data it hands on.
key_msg_struct from_sdl(int scancode, int key, bool down, int mods, bool repeat)
{
    plat_msg_struct m{};
    m.type = down ? PLAT_MSG_KEYDOWN : PLAT_MSG_KEYUP;
    m.sdl_scancode = scancode;
    // A key of 0 means that the position has no character; the SDL key code is then derived from
    // the scancode.
    m.sdl_key = key ? key : SDL_SCANCODE_TO_KEYCODE(scancode);
    m.key_mods = mods;
    m.repeat = repeat;
    key_msg_struct k{};
    KEY_from_plat(&m, &k);
    return k;
}

class SvhkKeysTest : public SvhkTest {
protected:
    void SetUp() override
    {
        SvhkTest::SetUp();
        // Two copies give the tests plug-ins 1 and 2, so that they can set one owner against
        // another.
        install("good", "a.svh");
        install("good", "b.svh");
        start();
        memset(fired, 0, sizeof fired);
        // SDL's modifier state belongs to the process, so a Shift set by an earlier test would
        // otherwise change the flags here.
        SDL_SetModState(KMOD_NONE);
    }
    // A key message as the shell builds it: vk, set-1 scan code, extended, repeat.
    int press(int vk, int scan, bool up = false, bool repeat = false, bool ext = false)
    {
        // The low bits hold a repeat count of 1, bits 16-23 the scan code, bit 24 the extended
        // mark, bit 30 that the key was already down and bit 31 that it is coming up. F1 with scan
        // code 0x3B gives 0x003B0001 when pressed and 0xC03B0001 when released. The shifts are
        // unsigned because bit 31 would overflow an int.
        const unsigned data = 1u | (unsigned)scan << 16 | (ext ? 1u << 24 : 0u) | (repeat || up ? 1u << 30 : 0u) |
                              (up ? 1u << 31 : 0u);
        return HK(SVHKKeyPressHook)(up ? 257 : 256, vk, (int)data);
    }
};

// The published tables: Windows virtual-key codes and PC set-1 make codes.
struct RefKey { int sdl; int vk; int scan; int ext; };

std::vector<RefKey> reference_keys()
{
    std::vector<RefKey> t;
    // The main block's rows are contiguous in set 1.
    struct Row { const char* keys; int first_scan; };
    // A key's scan code is the row's first code plus its position: 'e' is third in its row, so
    // 0x10 + 2 = 0x12. The order of characters is therefore data and must follow the keyboard.
    const Row rows[] = {{"1234567890-=", 0x02}, {"qwertyuiop[]", 0x10}, {"asdfghjkl;'`", 0x1E}, {"\\zxcvbnm,./", 0x2B}};
    // Letters use their upper-case ASCII code and digits their own. Only '/' is left for the
    // default, so a new character in the rows needs a case here.
    auto vk_of = [](char c) {
        if (c >= 'a' && c <= 'z') return c - 'a' + 'A';
        if (c >= '0' && c <= '9') return (int)c;
        switch (c) {
        case '-': return 0xBD; case '=': return 0xBB; case '[': return 0xDB; case ']': return 0xDD;
        case ';': return 0xBA; case '\'': return 0xDE; case '`': return 0xC0; case '\\': return 0xDC;
        case ',': return 0xBC; case '.': return 0xBE; default: return 0xBF;
        }
    };
    for (const Row& r : rows)
        for (int i = 0; r.keys[i]; ++i) {
            const char c = r.keys[i];
            int sc = SDL_SCANCODE_UNKNOWN;
            // Letters and the digits 1 to 9 run in order in SDL's scancodes. '0' has its own
            // branch because SDL puts it after 9, while in ASCII it comes before '1'.
            if (c >= 'a' && c <= 'z') sc = SDL_SCANCODE_A + (c - 'a');
            else if (c >= '1' && c <= '9') sc = SDL_SCANCODE_1 + (c - '1');
            else if (c == '0') sc = SDL_SCANCODE_0;
            else {
                const char* p = "-=[]\\;'`,./";
                const int base[] = {SDL_SCANCODE_MINUS, SDL_SCANCODE_EQUALS, SDL_SCANCODE_LEFTBRACKET,
                                    SDL_SCANCODE_RIGHTBRACKET, SDL_SCANCODE_BACKSLASH, SDL_SCANCODE_SEMICOLON,
                                    SDL_SCANCODE_APOSTROPHE, SDL_SCANCODE_GRAVE, SDL_SCANCODE_COMMA,
                                    SDL_SCANCODE_PERIOD, SDL_SCANCODE_SLASH};
                // The character's position in p selects the scancode, so p and base must stay in
                // the same order. A character missing from p would make strchr return null and the
                // index meaningless.
                sc = base[strchr(p, c) - p];
            }
            t.push_back({sc, vk_of(c), r.first_scan + i, 0});
        }
    // Many rows share a scan code and differ in the extended mark: keypad 7 and Home are both
    // 0x47, Return and keypad Enter both 0x1C. Checking the mark separately is what keeps such
    // pairs apart.
    const RefKey others[] = {
        {SDL_SCANCODE_NONUSHASH, 0xDC, 0x2B, 0},
        {SDL_SCANCODE_ESCAPE, 0x1B, 0x01, 0}, {SDL_SCANCODE_BACKSPACE, 0x08, 0x0E, 0},
        {SDL_SCANCODE_TAB, 0x09, 0x0F, 0}, {SDL_SCANCODE_RETURN, 0x0D, 0x1C, 0},
        {SDL_SCANCODE_SPACE, 0x20, 0x39, 0}, {SDL_SCANCODE_CAPSLOCK, 0x14, 0x3A, 0},
        {SDL_SCANCODE_F11, 0x7A, 0x57, 0}, {SDL_SCANCODE_F12, 0x7B, 0x58, 0},
        {SDL_SCANCODE_NUMLOCKCLEAR, 0x90, 0x45, 1}, {SDL_SCANCODE_SCROLLLOCK, 0x91, 0x46, 0},
        {SDL_SCANCODE_PAUSE, 0x13, 0x45, 0}, {SDL_SCANCODE_PRINTSCREEN, 0x2C, 0x37, 1},
        {SDL_SCANCODE_KP_7, 0x67, 0x47, 0}, {SDL_SCANCODE_KP_8, 0x68, 0x48, 0}, {SDL_SCANCODE_KP_9, 0x69, 0x49, 0},
        {SDL_SCANCODE_KP_MINUS, 0x6D, 0x4A, 0}, {SDL_SCANCODE_KP_4, 0x64, 0x4B, 0},
        {SDL_SCANCODE_KP_5, 0x65, 0x4C, 0}, {SDL_SCANCODE_KP_6, 0x66, 0x4D, 0},
        {SDL_SCANCODE_KP_PLUS, 0x6B, 0x4E, 0}, {SDL_SCANCODE_KP_1, 0x61, 0x4F, 0},
        {SDL_SCANCODE_KP_2, 0x62, 0x50, 0}, {SDL_SCANCODE_KP_3, 0x63, 0x51, 0}, {SDL_SCANCODE_KP_0, 0x60, 0x52, 0},
        {SDL_SCANCODE_KP_PERIOD, 0x6E, 0x53, 0}, {SDL_SCANCODE_KP_MULTIPLY, 0x6A, 0x37, 0},
        {SDL_SCANCODE_KP_DIVIDE, 0x6F, 0x35, 1}, {SDL_SCANCODE_KP_ENTER, 0x0D, 0x1C, 1},
        {SDL_SCANCODE_INSERT, 0x2D, 0x52, 1}, {SDL_SCANCODE_DELETE, 0x2E, 0x53, 1},
        {SDL_SCANCODE_HOME, 0x24, 0x47, 1}, {SDL_SCANCODE_END, 0x23, 0x4F, 1},
        {SDL_SCANCODE_PAGEUP, 0x21, 0x49, 1}, {SDL_SCANCODE_PAGEDOWN, 0x22, 0x51, 1},
        {SDL_SCANCODE_LEFT, 0x25, 0x4B, 1}, {SDL_SCANCODE_UP, 0x26, 0x48, 1},
        {SDL_SCANCODE_RIGHT, 0x27, 0x4D, 1}, {SDL_SCANCODE_DOWN, 0x28, 0x50, 1},
        {SDL_SCANCODE_LCTRL, 0x11, 0x1D, 0}, {SDL_SCANCODE_RCTRL, 0x11, 0x1D, 1},
        {SDL_SCANCODE_LSHIFT, 0x10, 0x2A, 0}, {SDL_SCANCODE_RSHIFT, 0x10, 0x36, 0},
        {SDL_SCANCODE_LALT, 0x12, 0x38, 0}, {SDL_SCANCODE_RALT, 0x12, 0x38, 1}};
    t.insert(t.end(), std::begin(others), std::end(others));
    // The run ends at F10 with 0x3B + 9 = 0x44. F11 and F12 lie elsewhere, at 0x57 and 0x58, and
    // so stand in the list above.
    for (int i = 0; i < 10; ++i)   // F1-F10 are contiguous from 0x3B
        t.push_back({SDL_SCANCODE_F1 + i, 0x70 + i, 0x3B + i, 0});
    for (int i = 0; i < 11; ++i)   // F13-F23 from 0x64; F24 apart
        t.push_back({SDL_SCANCODE_F13 + i, 0x7C + i, 0x64 + i, 0});
    t.push_back({SDL_SCANCODE_F24, 0x87, 0x76, 0});
    return t;
}

// The SDL key code a US layout gives a position, as the shell receives it.
int us_sdl_key(int sc)
{
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) return 'a' + (sc - SDL_SCANCODE_A);
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) return '1' + (sc - SDL_SCANCODE_1);
    switch (sc) {
    case SDL_SCANCODE_0: return '0';
    case SDL_SCANCODE_MINUS: return '-';
    case SDL_SCANCODE_EQUALS: return '=';
    case SDL_SCANCODE_LEFTBRACKET: return '[';
    case SDL_SCANCODE_RIGHTBRACKET: return ']';
    case SDL_SCANCODE_BACKSLASH: case SDL_SCANCODE_NONUSHASH: return '\\';
    case SDL_SCANCODE_SEMICOLON: return ';';
    case SDL_SCANCODE_APOSTROPHE: return '\'';
    case SDL_SCANCODE_GRAVE: return '`';
    case SDL_SCANCODE_COMMA: return ',';
    case SDL_SCANCODE_PERIOD: return '.';
    case SDL_SCANCODE_SLASH: return '/';
    // No character: from_sdl takes 0 as the sign to derive the key code from the scancode.
    default: return 0;
    }
}

} // namespace

TEST(ShellKeys, EveryMappedKeyHasThePublishedVirtualKeyAndScanCode)
{
    const std::vector<RefKey> ref = reference_keys();
    int mapped = 0;
    // Walking SDL's whole range, and not just the table, also finds keys that the shell maps
    // without a reference row.
    for (int sc = 0; sc < SDL_NUM_SCANCODES; ++sc) {
        const key_msg_struct k = from_sdl(sc, us_sdl_key(sc), true, 0, false);
        // A virtual key of 0 means that the shell does not map this position.
        if (!k.vk)
            continue;
        ++mapped;
        const RefKey* r = nullptr;
        for (const RefKey& x : ref)
            if (x.sdl == sc) r = &x;
        ASSERT_NE(r, nullptr) << SDL_GetScancodeName((SDL_Scancode)sc) << " is mapped but not in the tables";
        EXPECT_EQ((int)k.vk, r->vk) << SDL_GetScancodeName((SDL_Scancode)sc);
        EXPECT_EQ((int)(k.lparam >> 16 & 0xFF), r->scan) << SDL_GetScancodeName((SDL_Scancode)sc);
        EXPECT_EQ((int)(k.lparam >> 24 & 1), r->ext) << SDL_GetScancodeName((SDL_Scancode)sc);
    }
    // Each mapped key has been found in the table by now, so equal counts mean that no row was
    // left unmapped.
    EXPECT_EQ(mapped, (int)ref.size()) << "every key of the tables is mapped";
}

TEST_F(SvhkKeysTest, SdlKeyEventsReachSniffersAsThePluginsSeeThem)
{
    Seen s;
    run_as(1, [&] { HK(SVHKRegisterKeySniffer)(sniff, 1, &s); });
    const SDL_Keymod shift = KMOD_LSHIFT, none = KMOD_NONE;
    // The expected text is character, flags and library code. In the flags 8 marks a first press,
    // 16 a release and neither an auto-repeat, while 1 adds Shift and 4 Control: Shift+A gives 8 +
    // 1 = 9. The code is not always the virtual key: equals arrives as 0xBB and is seen as 176.
    struct { const char* what; int sc; SDL_Keymod mods; bool down, repeat; unsigned garbage; const char* seen; } rows[] = {
        {"Shift+A first press", SDL_SCANCODE_A, shift, true, false, 0, "65 9 65"},
        {"its auto-repeat", SDL_SCANCODE_A, shift, true, true, 0, "65 1 65"},
        {"its release", SDL_SCANCODE_A, shift, false, false, 0, "65 17 65"},
        {"a plain a", SDL_SCANCODE_A, none, true, false, 0, "97 8 65"},
        {"a with Caps Lock", SDL_SCANCODE_A, KMOD_CAPS, true, false, 0, "65 8 65"},
        {"Shift+a with Caps Lock", SDL_SCANCODE_A, SDL_Keymod(KMOD_CAPS | KMOD_LSHIFT), true, false, 0, "97 9 65"},
        {"Control+A", SDL_SCANCODE_A, KMOD_LCTRL, true, false, 0, "1 12 65"},
        {"right arrow", SDL_SCANCODE_RIGHT, none, true, false, 0, "29 8 39"},
        {"numpad 5 with Num Lock", SDL_SCANCODE_KP_5, KMOD_NUM, true, false, 0, "53 8 101"},
        {"numpad point", SDL_SCANCODE_KP_PERIOD, KMOD_NUM, true, false, 0, "46 8 110"},
        {"numpad divide", SDL_SCANCODE_KP_DIVIDE, none, true, false, 0, "47 8 111"},
        {"numpad enter", SDL_SCANCODE_KP_ENTER, none, true, false, 0, "13 8 13"},
        {"F1", SDL_SCANCODE_F1, none, true, false, 0, "112 8 112"},
        {"Shift+2", SDL_SCANCODE_2, shift, true, false, 0, "64 9 50"},
        {"equals", SDL_SCANCODE_EQUALS, none, true, false, 0, "61 8 176"},
        {"grave", SDL_SCANCODE_GRAVE, none, true, false, 0, "96 8 186"},
        {"escape", SDL_SCANCODE_ESCAPE, none, true, false, 0, "27 8 27"},
        {"A with garbage in bits 25-29", SDL_SCANCODE_A, none, true, false, 0x3E000000u, "97 8 65"},
    };
    for (const auto& r : rows) {
        s.keys.clear();
        SDL_SetModState(r.mods);
        // The message carries bits for Shift and Control only. Caps Lock and Num Lock reach the
        // character solely through the SDL state set just above.
        const int bits = (r.mods & KMOD_SHIFT ? 1 : 0) | (r.mods & KMOD_CTRL ? 2 : 0);
        const key_msg_struct k = from_sdl(r.sc, us_sdl_key(r.sc), r.down, bits, r.repeat);
        ASSERT_NE(k.vk, 0u) << r.what;
        // The sniffer answers 1, which passes the key on, and nothing else is registered to take
        // it.
        EXPECT_EQ(HK(SVHKKeyPressHook)((int)k.msg, (int)k.vk, (int)(k.lparam | r.garbage)), 1) << r.what;
        EXPECT_EQ(s.keys, std::vector<std::string>{r.seen}) << r.what;
    }
}

TEST_F(SvhkKeysTest, LockKeysAndLoneModifiersReachNoPlugin)
{
    Seen before, after;
    // The fixture clears fired but not this counter.
    window_keys = 0;
    run_as(1, [&] {
        HK(SVHKTakeKeyboardFocus)(HK(SVHKCreateWindow)(0, 10, 10, 0, 1, nullptr, count_key, nullptr, nullptr));
        HK(SVHKRegisterKeySniffer)(sniff, 1, &before);
        HK(SVHKRegisterKeySniffer)(sniff, 0, &after);
        // Hot keys are laid over each lock and modifier code, and over code 0, with seven flag
        // values each. They all count in fired[0], so a key that slips through in any of these
        // forms is noticed.
        for (int code : {0x14, 0x90, 0x91, 0x10, 0x11, 0x12, 0})
            for (int flags : {8, 16, 9, 12, 10, 0, 1})
                HK(SVHKRegisterHotKey)(code, flags, "", hot_cb, (void*)0);
    });
    const int keys[] = {SDL_SCANCODE_CAPSLOCK, SDL_SCANCODE_NUMLOCKCLEAR, SDL_SCANCODE_SCROLLLOCK, SDL_SCANCODE_LSHIFT,
                        SDL_SCANCODE_RSHIFT, SDL_SCANCODE_LCTRL, SDL_SCANCODE_RCTRL, SDL_SCANCODE_LALT,
                        SDL_SCANCODE_RALT};
    for (int sc : keys)
        for (bool down : {true, false}) {
            const key_msg_struct k = from_sdl(sc, 0, down, 0, false);
            ASSERT_NE(k.vk, 0u) << SDL_GetScancodeName((SDL_Scancode)sc);
            EXPECT_EQ(HK(SVHKKeyPressHook)((int)k.msg, (int)k.vk, (int)k.lparam), 1);
        }
    EXPECT_TRUE(before.keys.empty());
    EXPECT_TRUE(after.keys.empty());
    EXPECT_EQ(fired[0], 0);
    EXPECT_EQ(window_keys, 0);
    // This shows that the window really had the focus; without it, the zero counts above could
    // simply mean that nothing was listening.
    EXPECT_EQ(press('A', 0x1E), 0) << "the focus window takes an ordinary key";
    EXPECT_EQ(window_keys, 1);
}

TEST_F(SvhkKeysTest, TheFirstMatchingHotKeyFiresAndADisabledOwnersIsPassedOver)
{
    // Both plug-ins claim the same key: code 112 is F1, and flags 8 is a first press without
    // modifiers. Registration order decides, and only one callback runs for each key.
    run_as(1, [&] { HK(SVHKRegisterHotKey)(112, 8, "first", hot_cb, (void*)1); });
    run_as(2, [&] { HK(SVHKRegisterHotKey)(112, 8, "second", hot_cb, (void*)2); });
    EXPECT_EQ(press(0x70, 0x3B), 0);
    EXPECT_EQ(fired[1], 1);
    EXPECT_EQ(fired[2], 0);
    HK(SVHKDisablePlugin)(1);
    EXPECT_EQ(press(0x70, 0x3B), 0);
    EXPECT_EQ(fired[1], 1);
    EXPECT_EQ(fired[2], 1);
    HK(SVHKDisablePlugin)(2);
    EXPECT_EQ(press(0x70, 0x3B), 1) << "no hot key fired: the simulator has the key";
    EXPECT_EQ(HK(SVHKCountHotKeys)(), 2) << "a disabled plug-in's hot keys keep their places";
}

TEST_F(SvhkKeysTest, FlagsMustMatchWholeAndARebindingActsAtTheNextKey)
{
    SVHKHotKeyID id = nullptr;
    run_as(1, [&] { id = HK(SVHKRegisterHotKey)('A', 8, "a", hot_cb, (void*)1); });
    // Shift adds 1 to the press flag, giving 9, which is not equal to the registered 8. A test of
    // single bits would have let it fire.
    SDL_SetModState(KMOD_LSHIFT);
    EXPECT_EQ(press('A', 0x1E), 1) << "flags 9";
    SDL_SetModState(KMOD_NONE);
    EXPECT_EQ(press('A', 0x1E, false, true), 1) << "auto-repeat: flags 0";
    EXPECT_EQ(press('A', 0x1E, true), 1) << "release: flags 16";
    EXPECT_EQ(fired[1], 0);
    EXPECT_EQ(press('A', 0x1E), 0);
    EXPECT_EQ(fired[1], 1);
    // Plug-in 2 may rebind a hot key that plug-in 1 registered. The callback and its refcon stay,
    // so the release of B still counts in fired[1].
    run_as(2, [&] { HK(SVHKSetHotKeyCombination)(id, 'B', 16); });
    EXPECT_EQ(press('A', 0x1E), 1);
    EXPECT_EQ(press('B', 0x30, true), 0);
    EXPECT_EQ(fired[1], 2);
}

TEST_F(SvhkKeysTest, HotKeysListedInspectedAndUnregisteredByAnyone)
{
    SVHKHotKeyID a = nullptr, odd = nullptr;
    const std::string long_text(400, 'x');
    run_as(1, [&] {
        a = HK(SVHKRegisterHotKey)(112, 8, long_text.c_str(), hot_cb, (void*)1);
        // Out-of-range values are accepted as given. The code is reported as its low byte, 300 -
        // 256 = 44, the flags stay -1, and a null description reads back as empty text.
        odd = HK(SVHKRegisterHotKey)(300, -1, nullptr, hot_cb, (void*)2);
    });
    EXPECT_EQ(HK(SVHKCountHotKeys)(), 2);
    EXPECT_EQ(HK(SVHKGetNthHotKey)(0), a);
    EXPECT_EQ(HK(SVHKGetNthHotKey)(2), nullptr);
    EXPECT_EQ(HK(SVHKGetNthHotKey)(-1), nullptr);
    unsigned char key = 0;
    int flags = 0, owner = 0;
    // Filling the buffer with '?' makes strlen meaningful: it finds 255 only if the library cut
    // the 400 characters and wrote a terminator, 256 bytes in all.
    std::vector<char> text(1000, '?');
    HK(SVHKGetHotKeyInfo)(a, &key, &flags, text.data(), &owner);
    EXPECT_EQ(key, 112);
    EXPECT_EQ(flags, 8);
    EXPECT_EQ(strlen(text.data()), 255u);
    EXPECT_EQ(owner, 1);
    HK(SVHKGetHotKeyInfo)(odd, &key, &flags, text.data(), nullptr);
    EXPECT_EQ(key, 300 & 0xFF);
    EXPECT_EQ(flags, -1);
    EXPECT_STREQ(text.data(), "");
    // Virtual key 0x2C is 44, the same as the low byte stored for this hot key, so the flags are
    // what must keep it from firing.
    EXPECT_EQ(press(0x2C, 0x37, false, false, true), 1) << "flags -1 matches no key";
    run_as(2, [&] { HK(SVHKUnregisterHotKey)(a); });
    EXPECT_EQ(HK(SVHKCountHotKeys)(), 1);
    // A marker value: it survives only if the call below writes nothing for the id that was
    // removed.
    key = 7;
    HK(SVHKGetHotKeyInfo)(a, &key, nullptr, nullptr, nullptr);
    EXPECT_EQ(key, 7) << "an unregistered id is unknown";
    // Rebinding a removed id must not bring it back, so the F1 press that follows is left to the
    // simulator.
    HK(SVHKSetHotKeyCombination)(a, 112, 8);
    EXPECT_EQ(press(0x70, 0x3B), 1);
    SVHKHotKeyID next = nullptr;
    run_as(1, [&] { next = HK(SVHKRegisterHotKey)(112, 8, "", hot_cb, (void*)1); });
    EXPECT_NE(next, a) << "ids are never reused";
}

TEST_F(SvhkKeysTest, AHotKeyUnregisteringItselfInItsCallbackIsGoneAfterwards)
{
    // The callback must convert to a plain function pointer, so it cannot capture; a static
    // variable lets it reach its own id.
    static SVHKHotKeyID self;
    run_as(1, [&] {
        self = HK(SVHKRegisterHotKey)(112, 8, "", [](void*) { HK(SVHKUnregisterHotKey)(self); ++fired[3]; }, nullptr);
    });
    // The hot key is removed in the middle of its own callback, yet this press still counts as
    // taken. Only the next one finds nothing.
    EXPECT_EQ(press(0x70, 0x3B), 0);
    EXPECT_EQ(press(0x70, 0x3B), 1);
    EXPECT_EQ(fired[3], 1);
    EXPECT_EQ(HK(SVHKCountHotKeys)(), 0);
}

TEST_F(SvhkKeysTest, KeyNames)
{
    // Codes are reduced to their low byte: 256 + 65 and -191 both come down to 65, so both are
    // named "A". The names follow the library's own codes, which is why 176 is "=" and 187 is
    // "Enter".
    struct { int code; const char* name; } rows[] = {
        {8, "Backspace"}, {12, "Clear"}, {27, "Escape"}, {33, "Page Up"}, {47, "Help"}, {48, "0"}, {57, "9"},
        {65, "A"}, {90, "Z"}, {96, "Numpad-0"}, {105, "Numpad-9"}, {106, "Numpad-*"}, {107, "Numpad-+"},
        {108, "Unknown"}, {109, "Numpad--"}, {111, "Numpad-/"}, {112, "F1"}, {135, "F24"}, {136, "Unknown"},
        {176, "="}, {182, "\\"}, {186, "`"}, {187, "Enter"}, {188, "Numpad-Enter"}, {189, "Numpad-="},
        {190, "Unknown"}, {0, "Unknown"}, {256 + 65, "A"}, {-191, "A"}};
    for (const auto& r : rows)
        EXPECT_STREQ(HK(SVHKGetVirtualKeyDescription)(r.code), r.name) << r.code;
    int named = 0;
    for (int code = 0; code < 256; ++code)
        named += strcmp(HK(SVHKGetVirtualKeyDescription)(code), "Unknown") != 0;
    // The rows above only sample the table; the total over all 256 codes also catches a name lost
    // or added elsewhere.
    EXPECT_EQ(named, 110);
}
