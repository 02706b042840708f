// The plug-in manager's API as a plug-in drives it: shared variables with any offsets
// and counts, references registered and dropped, flight loops with any intervals,
// plug-in ids, events, path splitting and folder listing with any sizes; key messages
// with any key data, windows with any rectangles and stale ids, mouse and drawing hooks,
// hot keys with any codes and flags, plane indices and counts. The library
// is opened as Skyvale opens it and driven as plug-in 0, before start-up, so every
// accessor runs. Buffers are always as large as the call says: a finding is the
// library's own.
#include <dlfcn.h>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "io/svhk_records.h"
#include "plugins/include/SVHK.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

void* library;
std::string listing_folder;

// Finds a library function by name at each use and gives it the type declared in SVHK.h, so calls
// are type-checked without linking the library. It needs library to be open, and a name that is
// not exported gives a null pointer to call.
#define HK(name) (reinterpret_cast<decltype(&::name)>(dlsym(library, #name)))

struct Input {
    const uint8_t* p;
    size_t n;
    bool more() const { return n > 0; }
    uint8_t u8()
    {
        if (!n)
            return 0;
        --n;
        return *p++;
    }
    // Once the input is used up the selector reads 0, so the result is -1. Selectors 4 to 7 give
    // -16 to 239.
    int32_t i32()
    {
        // Mostly small values, sometimes the extremes.
        switch (u8() & 7) {
        case 0: return -1;
        case 1: return INT32_MAX;
        case 2: return INT32_MIN;
        case 3: {
            uint32_t v = 0;
            for (int i = 0; i < 4; ++i)
                v = v << 8 | u8();
            return (int32_t)v;
        }
        default: return (int32_t)u8() - 16;
        }
    }
    float f32() { return (float)i32() / 4.0f; }
};

const char* const kNames[] = {"fuzz/a", "fuzz/b", "fuzz/c", "sim/fuzz/host"};
const int kTypes[] = {SVHKType_Int, SVHKType_Float, SVHKType_Double, SVHKType_FloatArray, SVHKType_IntArray,
                      SVHKType_Data, 0, 64};
constexpr int32_t kMaxElements = 1 << 22;   // larger counts get no buffer: the library must refuse them

int host_values[8];
// A null values asks for the size; otherwise the number of values copied is returned. Offset 6
// with max 5 copies two values, and an offset below 0 or above 7 copies none.
int read_host(void*, int* values, int offset, int max)
{
    if (!values)
        return 8;
    int n = 0;
    for (int i = offset; i >= 0 && i < 8 && n < max; ++i)
        values[n++] = host_values[i];
    return n;
}

void notified(void*) {}
int  win_mouse(SVHKWindowID w, int, int, int status, void*)
{
    if (status == 2) HK(SVHKDestroyWindow)(w);   // a window gone in its own drag
    return 1;
}
// Gives up the keyboard focus from inside the key callback, so the focus changes while a key is
// still being delivered.
void win_key(SVHKWindowID, char, int, unsigned char, void*, int) { HK(SVHKTakeKeyboardFocus)(nullptr); }
void win_draw(SVHKWindowID, void*) {}
int  sniff(char, int flags, unsigned char, void*) { return flags & 1; }
void hot(void*) {}
int  draw(int, int before, void*) { return before; }
// The interval travels in refcon as a number, not an address, so the callback returns the same
// interval it was registered with.
float loop(float, float, int, void* refcon) { return (float)(intptr_t)refcon; }

void open_library()
{
    library = dlopen(SV_APP_DIR "/Resources/plugins/SVHK.so", RTLD_NOW | RTLD_GLOBAL);
    if (!library) {
        fprintf(stderr, "%s\n", dlerror());
        abort();
    }
    // read_host is the only callback given. This accessor is in no input's list, so the cleanup at
    // the end of an input does not unregister it.
    HK(SVHKRegisterDataAccessor)("sim/fuzz/host", SVHKType_IntArray, 1, nullptr, nullptr, nullptr, nullptr,
        nullptr, nullptr, read_host, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    // Inside the private folder FUZZ_setup made current, removed with it.
    listing_folder = (std::filesystem::current_path() / "listing").string();
    std::filesystem::create_directory(listing_folder);
    // With the folder made below, the names have 1, 5, 3 and 6 characters, so a small name buffer
    // can run out at different entries.
    for (const char* e : {"b", "a.svh", "ccc"})
        std::ofstream(listing_folder + "/" + e).close();
    std::filesystem::create_directory(listing_folder + "/folder");
}

// Makes one array read or write through ref while keeping the buffer at least as large as the
// count. A count from 1 to kMaxElements gets that many four-byte elements; zero, negative and
// larger counts go with null or a one-element buffer.
void array_call(Input& in, SVHKDataRef ref, bool write)
{
    int kind = in.u8() % 3;
    int32_t offset = in.i32(), count = in.i32();
    size_t room = count >= 0 && count <= kMaxElements ? (size_t)count : 0;
    std::vector<int32_t> buf(room ? room : 1, 7);
    void* b = room ? buf.data() : (in.u8() & 1 ? nullptr : buf.data());
    // A count of INT32_MAX becomes 1 when the one-element buffer is passed but goes through
    // unchanged with null; zero and negative counts are kept in both cases.
    if (!room && b)
        count = count > 1 ? 1 : count;   // a real buffer is never smaller than the count
    if (kind == 0)
        write ? HK(SVHKSetDatavi)(ref, (int*)b, offset, count) : (void)HK(SVHKGetDatavi)(ref, (int*)b, offset, count);
    else if (kind == 1)
        write ? HK(SVHKSetDatavf)(ref, (float*)b, offset, count)
              : (void)HK(SVHKGetDatavf)(ref, (float*)b, offset, count);
    else
        write ? HK(SVHKSetDatab)(ref, b, offset, count) : (void)HK(SVHKGetDatab)(ref, b, offset, count);
}

} // namespace

// Decodes the input into a run of library calls. Each step reads a name, a type and an operation
// byte, then the operation's own arguments. The lists keep what the steps created so that the end
// of the function can undo it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FUZZ_setup();
    // FUZZ_setup has to come first, since open_library makes its listing folder under the current
    // directory.
    if (!library)
        open_library();
    Input in{data, size};
    std::vector<SVHKDataRef> registered;
    std::vector<intptr_t> loops;
    std::vector<int> held;
    std::vector<SVHKWindowID> windows;
    std::vector<SVHKHotKeyID> hot_keys;
    bool sniffing = false, drawing = false;
    while (in.more()) {
        const char* name = kNames[in.u8() % 4];
        int type = kTypes[in.u8() % 8];
        SVHKDataRef ref = HK(SVHKFindDataRef)(name);
        const uint8_t op = in.u8();
        // These are one operation byte in sixteen; the 240 values below split evenly over the
        // twelve cases of the second switch.
        if (op >= 240) {   // the display, keys and planes
            switch (op % 6) {
            case 0: {
                const int l = in.i32(), t = in.i32(), r = in.i32(), b = in.i32();
                windows.push_back(HK(SVHKCreateWindow)(l, t, r, b, in.u8() & 1, win_draw, win_key, win_mouse, nullptr));
                break;
            }
            case 1: {
                // The id is null while no window was made, and may be one already destroyed in an
                // earlier step or by win_mouse.
                SVHKWindowID w = windows.empty() ? nullptr : windows[in.u8() % windows.size()];
                HK(SVHKSetWindowGeometry)(w, in.i32(), in.i32(), in.i32(), in.i32());
                HK(SVHKTakeKeyboardFocus)(w);
                HK(SVHKBringWindowToFront)(w);
                HK(SVHKSetWindowIsVisible)(w, in.u8() & 1);
                (void)HK(SVHKIsWindowInFront)(w);
                if (in.u8() & 1) HK(SVHKDestroyWindow)(w);   // the id stays in the list: stale from now
                break;
            }
            case 2: {
                HK(SVHKMouseClickHook)(in.i32(), in.i32(), in.u8() & 1);
                const int phase = in.i32();
                HK(SVHKDoDrawingHook)(phase);
                (void)HK(SVHKDrawingPhaseCanRefuse)(phase);
                break;
            }
            case 3:
                // The flag holds the library's answer, so a refused registration is tried again by
                // a later step and is not undone at the end.
                if (!sniffing) sniffing = HK(SVHKRegisterKeySniffer)(sniff, 1, nullptr);
                HK(SVHKKeyPressHook)(256 + in.u8() % 3, in.i32(), in.i32());
                break;
            case 4: {
                hot_keys.push_back(HK(SVHKRegisterHotKey)(in.i32(), in.i32(), name, hot, nullptr));
                // Taken by index, so the key changed here need not be the one just registered.
                SVHKHotKeyID h = HK(SVHKGetNthHotKey)(in.i32());
                HK(SVHKSetHotKeyCombination)(h, in.i32(), in.i32());
                unsigned char key;
                int flags, owner;
                char text[256];
                HK(SVHKGetHotKeyInfo)(h, &key, &flags, text, &owner);
                (void)HK(SVHKGetVirtualKeyDescription)(in.i32());
                if (!drawing) drawing = HK(SVHKRegisterDrawCallback)(draw, 20, 1, nullptr);
                break;
            }
            case 5: {
                char path[512] = "", file[512] = "";
                HK(SVHKAcquirePlanes)(nullptr, nullptr, nullptr);
                HK(SVHKSetActiveAircraftCount)(in.i32());
                (void)HK(SVHKGetNumberPlanesToHandle)(in.i32(), in.u8() & 1);
                HK(SVHKSetAircraftModel)(in.i32(), name);
                HK(SVHKUpdatePlaneNameAndPath)(in.i32(), file, path);
                HK(SVHKDisableAIForPlane)(in.i32());
                if (in.u8() & 1) HK(SVHKReleasePlanes)();
                break;
            }
            }
            continue;
        }
        switch (op % 12) {
        case 0: HK(SVHKShareData)(name, type, in.u8() & 1 ? notified : nullptr, nullptr); break;
        // Names notified even when the share was made without a callback, so the two calls need
        // not match.
        case 1: HK(SVHKUnshareData)(name, type, notified, nullptr); break;
        case 2: array_call(in, ref, true); break;
        case 3: array_call(in, ref, false); break;
        case 4:
            HK(SVHKSetDatai)(ref, in.i32());
            HK(SVHKSetDataf)(ref, in.f32());
            HK(SVHKSetDatad)(ref, in.f32());
            (void)(HK(SVHKGetDatai)(ref) + HK(SVHKGetDataf)(ref) + HK(SVHKGetDatad)(ref));
            break;
        case 5:
            if (in.u8() & 1) {
                registered.push_back(HK(SVHKRegisterDataAccessor)(name, type, in.u8() & 1, nullptr, nullptr, nullptr,
                    nullptr, nullptr, nullptr, read_host, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr));
            } else if (!registered.empty()) {
                HK(SVHKUnregisterDataAccessor)(registered.back());
                registered.pop_back();
            }
            break;
        case 6: {
            std::string path;
            for (int n = in.u8() % 12; n > 0; --n)
                path += "/ab:"[in.u8() % 4];
            std::vector<char> buf(path.begin(), path.end());
            buf.push_back(0);
            HK(SVHKExtractFileAndPath)(buf.data());
            break;
        }
        case 7: {
            int32_t first = in.i32(), bytes = in.i32(), slots = in.i32();
            // Only 1 to 4095 bytes and 1 to 63 slots get real storage; other values become a null
            // pointer with size 0. The sizes passed are those of the vectors, not the raw numbers.
            std::vector<char> names(bytes > 0 && bytes < 4096 ? (size_t)bytes : 0);
            std::vector<char*> index(slots > 0 && slots < 64 ? (size_t)slots : 0);
            int total = 0, returned = 0;
            HK(SVHKGetDirectoryContents)(listing_folder.c_str(), first, names.empty() ? nullptr : names.data(),
                                         (int)names.size(), index.empty() ? nullptr : index.data(), (int)index.size(),
                                         &total, &returned);
            break;
        }
        case 8: {
            // The remainder keeps the sign, giving -4 to 4 (INT32_MIN gives -3). With so few
            // values the same callback and refcon can be registered more than once in one input.
            intptr_t interval = in.i32() % 5;
            loops.push_back(interval);
            HK(SVHKRegisterFlightLoopCallback)(loop, (float)interval, (void*)interval);
            if (in.u8() & 1)
                HK(SVHKSetFlightLoopCallbackInterval)(loop, in.f32(), in.u8() & 1, (void*)interval);
            break;
        }
        case 9: HK(SVHKEventHook)(in.i32(), in.f32(), 0.0f, in.i32(), 0); break;
        case 10: {
            int id = in.i32();
            char text[256], path[512];
            // One buffer serves for three of the results, since nothing reads them afterwards.
            HK(SVHKGetPluginInfo)(id, text, path, text, text);
            HK(SVHKEnablePlugin)(id);
            HK(SVHKDisablePlugin)(id);
            HK(SVHKSendMessageToPlugin)(id, in.i32(), in.i32());
            (void)(HK(SVHKIsPluginEnabled)(id) + HK(SVHKFindPluginBySignature)(name));
            break;
        }
        case 11:
            // The button stays pressed through the later steps. One pressed twice is listed twice
            // and so released twice at the end.
            held.push_back(in.i32());
            HK(SVHKCommandButtonPress)(held.back());
            break;
        }
    }
    // What this input registered goes, so inputs do not pile up in one process.
    for (SVHKDataRef r : registered)
        HK(SVHKUnregisterDataAccessor)(r);
    for (intptr_t l : loops)
        HK(SVHKUnregisterFlightLoopCallback)(loop, (void*)l);
    for (int b : held)
        HK(SVHKCommandButtonRelease)(b);
    // Ids destroyed during the steps are still listed, so SVHKDestroyWindow is also called here on
    // stale ones.
    for (SVHKWindowID w : windows)
        HK(SVHKDestroyWindow)(w);
    for (SVHKHotKeyID h : hot_keys)
        HK(SVHKUnregisterHotKey)(h);
    if (sniffing) HK(SVHKUnregisterKeySniffer)(sniff, 1, nullptr);
    if (drawing) HK(SVHKUnregisterDrawCallback)(draw, 20, 1, nullptr);
    // Called whether or not a step asked for the planes, since the step that does releases them
    // only when its last byte is odd.
    HK(SVHKReleasePlanes)();
    return 0;
}
