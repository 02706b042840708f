/*
 * Plays the simulator for the plug-in library under test: it loads the library, gives it a table
 * of host functions and lets a test act as one of the plug-ins. SetUp must come first, then
 * install, then start; run_as needs the plug-ins that start loads. The host functions record their
 * calls or use values in the single fake_host object, which SetUp resets for each test. TearDown
 * shuts the plug-ins down, closes the library and deletes the temporary folder.
 */
#include "tests/plugins/svhk_fake_host.h"

#include <dlfcn.h>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// The handle from dlopen, null outside SetUp to TearDown. svhk_symbol looks names up through it,
// so HK works only between the two.
void* library = nullptr;

// Joins the slot name and the arguments with spaces, so rec("BindTexture2d", 3, 0) stores
// "BindTexture2d 3 0".
template <class... A> void rec(const char* slot, A... a)
{
    std::ostringstream o;
    o << slot;
    ((o << ' ' << a), ...);
    fake_host().calls.push_back(o.str());
}

// Makes a stream print the address. A char pointer passed straight to the stream would be read as
// text, which fails on null and hides whether the same pointer came through.
const void* p(const void* x) { return x; }

void fill_hooks(SVHKHooks& h)
{
    h.version = 2;
    h.structSize = (int32_t)sizeof(SVHKHooks);
    // Only the addresses are recorded and nothing is written through them, so a caller that reads
    // the outputs must have set them itself.
    h.SVHKGetScreenSize_f = [](int* w, int* hh) { rec("GetScreenSize", p(w), p(hh)); };
    h.SVHKGetMouseLocation_f = [](int* x, int* y, int u) { rec("GetMouseLocation", p(x), p(y), u); };
    h.SVHKSetGraphicsState_f = [](int a, int b, int c, int d, int e, int f, int g) {
        rec("SetGraphicsState", a, b, c, d, e, f, g);
    };
    h.SVHKBindTexture2d_f = [](int a, int b) { rec("BindTexture2d", a, b); };
    h.SVHKGenerateTextureIDs_f = [](int* a, int n) { rec("GenerateTextureIDs", p(a), n); };
    // The answer depends on the argument, so a test can check that both pass through unchanged.
    h.SVHKGetTexture_f = [](int a) { rec("GetTexture", a); return a + 1; };
    h.SVHKWorldToLocal_f = [](double a, double b, double c, double* x, double* y, double* z) {
        rec("WorldToLocal", a, b, c, p(x), p(y), p(z));
    };
    h.SVHKLocalToWorld_f = [](double a, double b, double c, double* x, double* y, double* z) {
        rec("LocalToWorld", a, b, c, p(x), p(y), p(z));
    };
    h.SVHKDrawTranslucentDarkBox_f = [](int a, int b, int c, int d) { rec("DrawTranslucentDarkBox", a, b, c, d); };
    h.SVHKDrawString_f = [](const float* c, int x, int y, const char* t, const int* w, int f) {
        rec("DrawString", p(c), x, y, p(t), p(w), f);
    };
    // The double is printed with the stream's default six digits: 1234.5678 is recorded as
    // "1234.57".
    h.SVHKDrawNumber_f = [](const float* c, int x, int y, double v, int d, int dd, int s, int f) {
        rec("DrawNumber", p(c), x, y, v, d, dd, s, f);
    };
    h.SVHKGetFontDimensions_f = [](int f, int* a, int* b, int* c) { rec("GetFontDimensions", f, p(a), p(b), p(c)); };
    // Not recorded; pass sets the value.
    h.SVHKGetElapsedTime_f = [] { return fake_host().elapsed; };
    h.SVHKReadCameraPosition_f = [](float*, float*, float*, float*, float*, float*, float*) {
        rec("ReadCameraPosition");
    };
    h.SVHKDrawPlane_f = [](int, float, float, float, float, float, float, int, SVHKPlaneDrawState_t*) {
        rec("DrawPlane");
    };
    h.SVHKLoadPlane_f = [](int, const char*, const char*) { rec("LoadPlane"); };
    h.SVHKGetPlaneName_f = [](int, char*, char*) { rec("GetPlaneName"); };
    h.SVHKCountPlanes_f = [] { rec("CountPlanes"); return 1; };
    h.SVHKLoadAirport_f = [](const char*) { rec("LoadAirport"); };
    h.SVHKSimulateKeyPress_f = [](int a, int b) { rec("SimulateKeyPress", a, b); };
    h.SVHKSpeakString_f = [](const char* t) { rec("SpeakString", p(t)); };
    h.SVHKCommandKeyStroke_f = [](int a) { rec("CommandKeyStroke", a); };
    // The list ends at its first 0 and is recorded by content: {3, 7, 0} gives "3,7,". A list
    // without that 0 would be read past its end.
    h.SVHKCommandButtonPress_f = [](const int* list, int release, int continuous) {
        std::ostringstream o;
        for (int i = 0; list[i]; ++i)
            o << list[i] << ',';
        rec("CommandButtonPress", o.str(), release, continuous);
    };
    // Cuts a path that is too long and still ends it with a zero; the buffer must hold
    // SVHK_PATH_MAX bytes.
    h.SVHKGetSystemPath_f = [](char* out) { snprintf(out, SVHK_PATH_MAX, "%s", fake_host().system_path.c_str()); };
    h.SVHKGetPrefsPath_f = [](char* out) { snprintf(out, SVHK_PATH_MAX, "%s", fake_host().prefs_path.c_str()); };
    h.SVHKGetVersions_f = [](int* v, int* host) { *v = 930; *host = 1; };
    h.SVHKGetLanguage_f = [] { rec("GetLanguage"); return 3; };
    // Appended as it comes, with no newline added, so one line of the log may be built from
    // several calls.
    h.SVHKDebugString_f = [](const char* t) { fake_host().log += t; };
    h.SVHKCreateMenu_f = [](int, int, const char*) { rec("CreateMenu"); return 1; };
    h.SVHKAppendMenu_f = [](int, int, const char*, int) { rec("AppendMenu"); return 1; };
    h.SVHKSetMenuTitle_f = [](int, int, const char*, int) { rec("SetMenuTitle"); };
    h.SVHKDestroyMenu_f = [](int) { rec("DestroyMenu"); };
    h.SVHKReinitFlight_f = [](int, int) { rec("ReinitFlight"); };
    h.SVHKShiftScenery_f = [] { rec("ShiftScenery"); };
    // The navigation slots from here on answer with different numbers, 41 to 50, so a call wired
    // to the wrong slot shows in its result.
    h.SVHKGetFirstNavAid_f = [] { rec("GetFirstNavAid"); return 41; };
    h.SVHKGetNextNavAid_f = [](int r) { rec("GetNextNavAid", r); return 42; };
    h.SVHKFindFirstNavAidOfType_f = [](int k) { rec("FindFirstNavAidOfType", k); return 43; };
    h.SVHKFindLastNavAidOfType_f = [](int k) { rec("FindLastNavAidOfType", k); return 44; };
    h.SVHKFindNavAid_f = [](const char* a, const char* b, float* c, float* d, int* e, int k) {
        rec("FindNavAid", p(a), p(b), p(c), p(d), p(e), k);
        return 45;
    };
    h.SVHKGetNavAidInfo_f = [](int r, int* a, float* b, float* c, float* d, int* e, float* f, char* g, char* hh,
                               char* i) { rec("GetNavAidInfo", r, p(a), p(b), p(c), p(d), p(e), p(f), p(g), p(hh), p(i)); };
    h.SVHKCountFMSEntries_f = [] { rec("CountFMSEntries"); return 46; };
    h.SVHKGetDisplayedFMSEntry_f = [] { rec("GetDisplayedFMSEntry"); return 47; };
    h.SVHKGetDestinationFMSEntry_f = [] { rec("GetDestinationFMSEntry"); return 48; };
    h.SVHKSetDisplayedFMSEntry_f = [](int i) { rec("SetDisplayedFMSEntry", i); };
    h.SVHKSetDestinationFMSEntry_f = [](int i) { rec("SetDestinationFMSEntry", i); };
    h.SVHKGetFMSEntryInfo_f = [](int i, int* a, char* b, int* c, int* d, float* e, float* f) {
        rec("GetFMSEntryInfo", i, p(a), p(b), p(c), p(d), p(e), p(f));
    };
    h.SVHKSetFMSEntryInfo_f = [](int i, int r, int a) { rec("SetFMSEntryInfo", i, r, a); };
    h.SVHKSetFMSEntryLatLon_f = [](int i, float a, float b, int c) { rec("SetFMSEntryLatLon", i, a, b, c); };
    h.SVHKClearFMSEntry_f = [](int i) { rec("ClearFMSEntry", i); };
    h.SVHKGetGPSDestinationType_f = [] { rec("GetGPSDestinationType"); return 49; };
    h.SVHKGetGPSDestination_f = [] { rec("GetGPSDestination"); return 50; };
}

// The simulator's three references, registered before start-up as plug-in 0.
int   read_sim_int(void*) { return fake_host().sim_int; }
void  write_sim_int(void*, int v) { fake_host().sim_int = v; }
float read_sim_float(void*) { return fake_host().sim_float; }
void  write_sim_float(void*, float v) { fake_host().sim_float = v; }
// A null buffer asks for the size. Otherwise the count is clamped: with 10 bytes stored, offset 8
// and max 5 copy min(2, 5) = 2, and offset 12 gives -2, which becomes 0.
int   read_build(void*, void* bytes, int offset, int max)
{
    auto& b = fake_host().build_string;
    if (!bytes)
        return (int)b.size();
    int n = std::max(0, std::min((int)b.size() - offset, max));
    if (n > 0)
        memcpy(bytes, b.data() + offset, (size_t)n);
    return n;
}
// The write also sets the new end: two bytes at offset 1 leave a string of three, whatever its
// length was. A gap before the offset is filled with zero bytes.
void write_build(void*, void* bytes, int offset, int count)
{
    auto& b = fake_host().build_string;
    b.resize((size_t)(offset + count));
    memcpy(b.data() + offset, bytes, (size_t)count);
}

// Crosses to the plug-in as raw bytes through a data reference, so it must stay a pair of plain
// pointers.
struct RunRequest {
    void (*fn)(void*);
    void* arg;
};

// Turns the plain pointer back into the std::function that run_as was given.
void run_trampoline(void* arg) { (*static_cast<const std::function<void()>*>(arg))(); }

} // namespace

FakeHost& fake_host()
{
    static FakeHost host;
    return host;
}

// Reports a missing export as a test failure and returns null. ADD_FAILURE is used because gtest's
// ASSERT macros can't stand in a function that returns a value.
void* svhk_symbol(const char* name)
{
    void* s = library ? dlsym(library, name) : nullptr;
    if (!s)
        ADD_FAILURE() << "SVHK does not export " << name;
    return s;
}

std::string svhk_sample_path(const std::string& sample)
{
    return std::string(SVHK_SAMPLES) + "/" + sample + ".svh";
}

void SvhkTest::SetUp()
{
    // Drops the calls, log and hooks of the previous test; the table is then filled anew.
    fake_host() = FakeHost{};
    fill_hooks(fake_host().hooks);
    // Like Skyvale: globally, so the plug-ins' undefined API binds to this one copy.
    library = dlopen(SVHK_LIBRARY, RTLD_NOW | RTLD_GLOBAL);
    ASSERT_NE(library, nullptr) << dlerror();
    // If something still held the library after the last dlclose, dlopen would return the same
    // copy with its old state, and this catches it.
    ASSERT_EQ(HK(SVHKInitialized)(), 0) << "every test starts from a freshly loaded library";

    // A writable array, because mkdtemp replaces the X characters in place.
    char tmpl[] = "/tmp/svhk_test_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    root = tmpl;
    fs::create_directories(plugins_folder());

    // Accessors are matched by position, in read and write pairs, so the int pair comes first and
    // the slots for other types stay null.
    sim_int_ref = HK(SVHKRegisterDataAccessor)("sim/test/int", SVHKType_Int, 1, read_sim_int, write_sim_int,
        nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    sim_float_ref = HK(SVHKRegisterDataAccessor)("sim/test/float", SVHKType_Float, 1, nullptr, nullptr,
        read_sim_float, write_sim_float, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
        nullptr, nullptr);
    build_ref = HK(SVHKRegisterDataAccessor)("sim/version/svhk_build_string", SVHKType_Data, 1, nullptr, nullptr,
        nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, read_build, write_build,
        nullptr, nullptr);
}

void SvhkTest::TearDown()
{
    // gtest runs TearDown even when SetUp stopped at a failed assertion, so the library may not be
    // open.
    if (library) {
        // Must come before dlclose, which can unmap the code that this call and the plug-ins run.
        HK(SVHKShutdownPlugins)();
        dlclose(library);
        library = nullptr;
    }
    // Empty when SetUp stopped before the folder was made.
    if (!root.empty())
        fs::remove_all(root);
}

void SvhkTest::install(const std::string& sample, const std::string& as)
{
    // copy_file also throws if the target exists, so the old file has to go first.
    fs::remove(installed_path(as));   // replaced, never written through
    fs::copy_file(svhk_sample_path(sample), installed_path(as));
}

void SvhkTest::remove_installed(const std::string& as) { fs::remove_all(installed_path(as)); }

void SvhkTest::start()
{
    // Kept in fake_host and not in a local, so the pointer passed below stays valid after start
    // returns.
    fake_host().system_path = root + "/";
    ASSERT_EQ(HK(SVHKInitializePlugins)(fake_host().system_path.c_str(), &fake_host().hooks), 1);
}

// Writes a request to the data reference that the sample with this id publishes; the sample then
// calls fn, so API calls made in it count as that plug-in's. It needs start to have run and the
// plug-in to be a copy of "good".
void SvhkTest::run_as(int id, const std::function<void()>& fn)
{
    std::string name = "samples/good/" + std::to_string(id) + "/run";
    SVHKDataRef ref = HK(SVHKFindDataRef)(name.c_str());
    ASSERT_NE(ref, nullptr) << name;
    // Points at the caller's function, often a temporary, so fn has to finish before run_as
    // returns. The trampoline casts back to const, so nothing is modified through the cast.
    RunRequest r{run_trampoline, const_cast<std::function<void()>*>(&fn)};
    HK(SVHKSetDatab)(ref, &r, 0, (int)sizeof r);
}

// The clock is set before the hook runs, so the time the library asks for and the time it is
// handed agree.
void SvhkTest::pass(float t)
{
    fake_host().elapsed = t;
    HK(SVHKEventHook)(0, t, 0.0f, 0, 0);
}

// Splits at newlines and keeps blank lines: "a\n\nb" gives "a", "" and "b". A last line without a
// newline is included.
std::vector<std::string> SvhkTest::log_lines() const
{
    std::vector<std::string> lines;
    std::istringstream in(fake_host().log);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}
