/*
 * Passes plug-in calls for graphics, navigation, flight plan, paths and commands on to the host's
 * hook table, testing the table and the slot before each call. With a slot missing, calls with a
 * result return 0 and the others do nothing. Around that it does some work of its own: listing
 * folders in a stable order, turning path separators into slashes, splitting paths and remembering
 * which command buttons are held. HKU_repress_held_buttons sends those held buttons to the host
 * again as one list.
 */
#include "svhk_forward.h"
#include "include/SVHK.h"
#include "svhk_registry.h"

#include <dirent.h>
#include <algorithm>
#include <cstring>
#include <strings.h>

namespace {

constexpr int kLibraryVersion = 100;
std::vector<int> held_buttons;   // press order; outlives reloads

// "*.*" takes every name, even one without a dot. Any other pattern must not be empty: its first
// character is skipped and the rest compared with the end of the name, ignoring case, so "*.svh"
// matches "Radio.SVH".
bool matches(const char* name, const char* pattern)
{
    if (strcmp(pattern, "*.*") == 0)
        return true;
    const char* suffix = pattern + 1;   // "*.svh" -> ".svh"
    size_t n = strlen(name), s = strlen(suffix);
    return n >= s && strcasecmp(name + n - s, suffix) == 0;
}

// The list ends with a 0, which callers must supply.
void press(const int* list, int release, int continuous)
{
    if (HKR_hooks && HKR_hooks->SVHKCommandButtonPress_f)
        HKR_hooks->SVHKCommandButtonPress_f(list, release, continuous);
}

} // namespace

// A folder that cannot be opened gives the same empty list as an empty one. Entry types are not
// checked, so subfolders are listed among the files.
std::vector<std::string> HKU_list_folder(const std::string& folder, const char* pattern)
{
    std::vector<std::string> names;
    DIR* d = opendir(folder.c_str());
    if (!d)
        return names;
    while (dirent* e = readdir(d)) {
        if (strcmp(e->d_name, ".") == 0 || strcmp(e->d_name, "..") == 0)
            continue;
        if (matches(e->d_name, pattern))
            names.emplace_back(e->d_name);
    }
    closedir(d);
    std::sort(names.begin(), names.end());   // byte order: the same ids on every machine
    return names;
}

// Works in place and never changes the length. "Disk:Folder:file" becomes "Disk/Folder/file",
// while the colon in "C:/x" stays because a slash follows it.
void HKU_fix_separators(char* path)
{
    for (char* p = path; *p; ++p)
        if (*p == ':' && p[1] != '/')
            *p = '/';
}

void HKU_repress_held_buttons()
{
    if (held_buttons.empty())
        return;
    // A copy, so the closing 0 does not end up among the held buttons. With 5 and 9 held the host
    // gets 5, 9, 0.
    std::vector<int> list = held_buttons;
    list.push_back(0);
    press(list.data(), 0, 1);
}

// A slot the host left empty answers like a missing service.
#define HK_FORWARD(slot, ...)                                                          \
    do {                                                                               \
        if (HKR_hooks && HKR_hooks->slot)                                              \
            HKR_hooks->slot(__VA_ARGS__);                                              \
    } while (0)
// Contains the return itself, so it has to be the last statement of a function.
#define HK_FORWARD_INT(slot, ...) \
    return HKR_hooks && HKR_hooks->slot ? HKR_hooks->slot(__VA_ARGS__) : 0

extern "C" {

// When the slot is missing, the output arguments of this and the other plain forwards keep
// whatever the caller had in them.
SVHK_API void SVHKGetScreenSize(int* w, int* h) { HK_FORWARD(SVHKGetScreenSize_f, w, h); }
// The last argument is 1 for plug-ins, whereas svhk_display.cpp passes 0 when it asks for the
// position itself.
SVHK_API void SVHKGetMouseLocation(int* x, int* y) { HK_FORWARD(SVHKGetMouseLocation_f, x, y, 1); }
SVHK_API void SVHKSetGraphicsState(int fog, int units, int lighting, int alphaTest, int alphaBlend,
                                   int depthTest, int depthWrite)
{
    HK_FORWARD(SVHKSetGraphicsState_f, fog, units, lighting, alphaTest, alphaBlend, depthTest, depthWrite);
}
SVHK_API void SVHKBindTexture2d(int number, int unit) { HK_FORWARD(SVHKBindTexture2d_f, number, unit); }
SVHK_API void SVHKGenerateTextureNumbers(int* numbers, int count)
{
    HK_FORWARD(SVHKGenerateTextureIDs_f, numbers, count);
}
SVHK_API int SVHKGetTexture(int id) { HK_FORWARD_INT(SVHKGetTexture_f, id); }
SVHK_API void SVHKWorldToLocal(double lat, double lon, double alt, double* x, double* y, double* z)
{
    HK_FORWARD(SVHKWorldToLocal_f, lat, lon, alt, x, y, z);
}
SVHK_API void SVHKLocalToWorld(double x, double y, double z, double* lat, double* lon, double* alt)
{
    HK_FORWARD(SVHKLocalToWorld_f, x, y, z, lat, lon, alt);
}
SVHK_API void SVHKDrawTranslucentDarkBox(int l, int t, int r, int b)
{
    HK_FORWARD(SVHKDrawTranslucentDarkBox_f, l, t, r, b);
}
SVHK_API void SVHKDrawString(const float* colour, int x, int y, const char* text, const int* wrap, int font)
{
    HK_FORWARD(SVHKDrawString_f, colour, x, y, text, wrap, font);
}
SVHK_API void SVHKDrawNumber(const float* colour, int x, int y, double value, int digits, int decimals,
                             int showSign, int font)
{
    HK_FORWARD(SVHKDrawNumber_f, colour, x, y, value, digits, decimals, showSign, font);
}
SVHK_API void SVHKGetFontDimensions(int font, int* w, int* h, int* digitsOnly)
{
    HK_FORWARD(SVHKGetFontDimensions_f, font, w, h, digitsOnly);
}
SVHK_API int SVHKGetFirstNavAid(void) { HK_FORWARD_INT(SVHKGetFirstNavAid_f); }
SVHK_API int SVHKGetNextNavAid(int ref) { HK_FORWARD_INT(SVHKGetNextNavAid_f, ref); }
SVHK_API int SVHKFindFirstNavAidOfType(int kind) { HK_FORWARD_INT(SVHKFindFirstNavAidOfType_f, kind); }
SVHK_API int SVHKFindLastNavAidOfType(int kind) { HK_FORWARD_INT(SVHKFindLastNavAidOfType_f, kind); }
SVHK_API int SVHKFindNavAid(const char* name, const char* id, float* lat, float* lon, int* freq, int kinds)
{
    HK_FORWARD_INT(SVHKFindNavAid_f, name, id, lat, lon, freq, kinds);
}
SVHK_API void SVHKGetNavAidInfo(int ref, int* kind, float* lat, float* lon, float* height, int* freq,
                                float* heading, char* id, char* name, char* reg)
{
    HK_FORWARD(SVHKGetNavAidInfo_f, ref, kind, lat, lon, height, freq, heading, id, name, reg);
}
SVHK_API int SVHKCountFMSEntries(void) { HK_FORWARD_INT(SVHKCountFMSEntries_f); }
SVHK_API int SVHKGetDisplayedFMSEntry(void) { HK_FORWARD_INT(SVHKGetDisplayedFMSEntry_f); }
SVHK_API int SVHKGetDestinationFMSEntry(void) { HK_FORWARD_INT(SVHKGetDestinationFMSEntry_f); }
SVHK_API void SVHKSetDisplayedFMSEntry(int i) { HK_FORWARD(SVHKSetDisplayedFMSEntry_f, i); }
SVHK_API void SVHKSetDestinationFMSEntry(int i) { HK_FORWARD(SVHKSetDestinationFMSEntry_f, i); }
SVHK_API void SVHKGetFMSEntryInfo(int i, int* kind, char* id, int* ref, int* alt, float* lat, float* lon)
{
    HK_FORWARD(SVHKGetFMSEntryInfo_f, i, kind, id, ref, alt, lat, lon);
}
SVHK_API void SVHKSetFMSEntryInfo(int i, int ref, int alt) { HK_FORWARD(SVHKSetFMSEntryInfo_f, i, ref, alt); }
SVHK_API void SVHKSetFMSEntryLatLon(int i, float lat, float lon, int alt)
{
    HK_FORWARD(SVHKSetFMSEntryLatLon_f, i, lat, lon, alt);
}
SVHK_API void SVHKClearFMSEntry(int i) { HK_FORWARD(SVHKClearFMSEntry_f, i); }
SVHK_API int SVHKGetGPSDestinationType(void) { HK_FORWARD_INT(SVHKGetGPSDestinationType_f); }
SVHK_API int SVHKGetGPSDestination(void) { HK_FORWARD_INT(SVHKGetGPSDestination_f); }
SVHK_API void SVHKSimulateKeyPress(int type, int key) { HK_FORWARD(SVHKSimulateKeyPress_f, type, key); }
SVHK_API void SVHKSpeakString(const char* text) { HK_FORWARD(SVHKSpeakString_f, text); }
SVHK_API void SVHKCommandKeyStroke(int command) { HK_FORWARD(SVHKCommandKeyStroke_f, command); }
SVHK_API void SVHKReloadScenery(void) { HK_FORWARD(SVHKShiftScenery_f); }
SVHK_API int SVHKGetLanguage(void) { HK_FORWARD_INT(SVHKGetLanguage_f); }
SVHK_API void SVHKDebugString(const char* text) { HK_FORWARD(SVHKDebugString_f, text); }

SVHK_API void SVHKGetSystemPath(char* path)
{
    if (!path)
        return;
    // Emptied first, so that without a host service the caller gets an empty string and the
    // separator pass below finds a terminator.
    path[0] = 0;
    HK_FORWARD(SVHKGetSystemPath_f, path);
    HKU_fix_separators(path);
}

SVHK_API void SVHKGetPrefsPath(char* path)
{
    if (!path)
        return;
    path[0] = 0;
    HK_FORWARD(SVHKGetPrefsPath_f, path);
    HKU_fix_separators(path);
}

SVHK_API const char* SVHKGetDirectorySeparator(void) { return "/"; }

// Splits the caller's buffer in place and returns a pointer into it, so the result lives only as
// long as that buffer. One trailing slash is dropped first: "a/b/" leaves "a" in path and returns
// "b". Without a slash to split at, path itself comes back.
SVHK_API char* SVHKExtractFileAndPath(char* path)
{
    if (!path || !*path)
        return path;
    size_t n = strlen(path);
    if (path[n - 1] == '/')
        path[--n] = 0;
    for (size_t i = n; i-- > 0;) {
        if (path[i] == '/') {
            path[i] = 0;
            return path + i + 1;
        }
    }
    return path;
}

// Packs the names one after another, each with its terminator, starting at entry first. The return
// value is 1 only if everything to the end of the folder fitted, along with a closing empty string
// and, when indices is given, a closing null pointer. The total counts the whole folder, whatever
// first is.
SVHK_API int SVHKGetDirectoryContents(const char* folder, int first, char* names, int size, char** indices,
                                      int indexCount, int* outTotal, int* outReturned)
{
    std::vector<std::string> entries;
    if (folder)
        entries = HKU_list_folder(folder, "*.*");
    if (outTotal)
        *outTotal = (int)entries.size();
    // A null buffer counts as no room, so the loop stops before it writes anything through names.
    long room = names && size > 0 ? size : 0;
    int stored = 0;
    size_t pos = 0;
    // A negative first stores nothing and answers 0, though the total is still reported.
    size_t i = first < 0 ? entries.size() : (size_t)first;
    bool all = first >= 0;
    if (indices && indexCount < 0)
        indexCount = 0;
    for (; i < entries.size(); ++i) {
        long need = (long)entries[i].size() + 1;
        if (need > room || (indices && stored >= indexCount))
            break;
        if (indices)
            indices[stored] = names + pos;
        memcpy(names + pos, entries[i].c_str(), (size_t)need);
        pos += (size_t)need;
        room -= need;
        ++stored;
    }
    int answer = 0;
    // For "a" and "bc" the names take 2 + 3 bytes. A size of 6 leaves one byte for the closing
    // empty string and answers 1; a size of 5 stores both names but answers 0. In the same way,
    // two names need an indexCount of 3.
    if (all && i >= entries.size() && room > 0 && (!indices || stored < indexCount)) {
        names[pos] = 0;
        if (indices)
            indices[stored] = nullptr;
        answer = 1;
    }
    if (outReturned)
        *outReturned = stored;
    return answer;
}

SVHK_API void SVHKGetVersions(int* simVersion, int* libraryVersion, int* hostId)
{
    // Locals give the host valid pointers even where the caller passed null, and leave 0 as the
    // answer when there is no host service.
    int sim = 0, host = 0;
    HK_FORWARD(SVHKGetVersions_f, &sim, &host);
    if (simVersion)
        *simVersion = sim;
    if (libraryVersion)
        *libraryVersion = kLibraryVersion;
    if (hostId)
        *hostId = host;
}

// Sends the press twice, with continuous 0 and then 1. The button is then remembered, so that
// HKU_repress_held_buttons can repeat the continuous call until the release.
SVHK_API void SVHKCommandButtonPress(int button)
{
    int list[2] = {button, 0};
    press(list, 0, 0);
    press(list, 0, 1);
    held_buttons.push_back(button);
}

SVHK_API void SVHKCommandButtonRelease(int button)
{
    int list[2] = {button, 0};
    press(list, 1, 0);
    press(list, 1, 1);
    // Removes one entry only, so a button pressed twice stays held until its second release. A
    // button that is not in the list has still had its release sent to the host.
    auto it = std::find(held_buttons.begin(), held_buttons.end(), button);
    if (it != held_buttons.end())
        held_buttons.erase(it);
}

} // extern "C"
