// The navigation and FMS services to the plug-in manager, slots 35 to 51 of the hook
// record. A reference names one entry of the database: below 0x1000000 a navaid,
// 0x1000000 + i airport i, 0x2000000 + i fix i, -1 none. Plug-ins see a kind as one bit.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include "io/plugin_host.h"
#include "shell/shared_records.h"
#include "world/world_lists.h"

// Answers plug-in questions about navaids, airports and fixes, and reads and edits the flight plan
// and GPS destination in the shared nav record. Walks and searches hand out references, and
// nav_info decodes them both for plug-in queries and for filling a plan entry. Lookups by kind use
// a table of index ranges over vec_nav, built on first need and invalid once that list changes, so
// a reload must be followed by SVP_forget_nav_ranges. Plug-ins reach the static functions through
// the pointers that SVP_fill_nav_services stores.
enum { REF_APT = 0x1000000, REF_FIX = 0x2000000, REF_LOW = 0xFFFFFF };
enum { BIT_APT = 1, BIT_NDB = 2, BIT_VOR = 4, BIT_FIX = 512, BIT_LATLON = 2048 };
enum { FMS_ENTRIES = 100, FMS_ID = 150 };

// Index: the internal kind 0..16; 0 where the kind has no public bit.
static const int kSVToPublicType[17] = {0, 1, 2, 4, 8, 16, 32, 64, 128, 256, 0, 512, 1024, 2048, 0, 0, 0};

static int public_bit(int kind) { return kind >= 0 && kind <= 16 ? kSVToPublicType[kind] : 0; }

// The reverse lookup accepts one whole bit: 4 gives kind 3, while a mix such as 6 equals no entry
// and gives 0.
static int PublicToSVType(int bit)
{
    for (int k = 1; k <= 16; k++)
        if (kSVToPublicType[k] == bit) return k;
    return 0;
}

// First and last navaid index of each internal kind in the sorted list, -1 for none.
// Found on the first query; dropped when the navaids are reloaded.
static bool gNavigationSearched;
// These hold kinds 0 to 13 only, so both lookups test the kind against 13 before indexing.
static int  gNavStarts[14], gNavEnds[14];

void SVP_forget_nav_ranges() { gNavigationSearched = false; }

// One pass notes where the kind changes, which works only while equal kinds lie side by side.
// Kinds 2, 2, 3 give 0 to 1 for kind 2 and 2 to 2 for kind 3; a kind split into two runs would
// keep only the later run.
static void SVCalcNavaidLocations()
{
    if (gNavigationSearched) return;
    gNavigationSearched = true;
    for (int k = 0; k < 14; k++) gNavStarts[k] = gNavEnds[k] = -1;
    const int n = (int)vec_nav.size();
    int prev = -1;
    for (int i = 0; i < n; i++) {
        const int k = vec_nav[i].type;
        if (k == prev) continue;
        if (k >= 0 && k <= 13) gNavStarts[k] = i;
        if (prev >= 0 && prev <= 13) gNavEnds[prev] = i - 1;
        prev = k;
    }
    // No change of kind follows the last run, so it is closed here. With an empty list prev is
    // still -1 and every range stays at none.
    if (prev >= 0 && prev <= 13) gNavEnds[prev] = n - 1;
}

static int SVGetFirstNavAid() { return 0; }

// The top byte picks the list and the low 24 bits the entry, so a walk runs through navaids, then
// airports, then fixes. With three navaids, reference 2 makes n 3, which is no longer below the
// size, and the walk moves to REF_APT.
static int SVGetNextNavAid(int r)
{
    if (r == -1) return -1;
    const int top = (r >> 24) & 0xFF, n = (r & REF_LOW) + 1;
    switch (top) {
    case 0: return n < (int)vec_nav.size() ? r + 1 : REF_APT;
    case 1: return n < (int)vec_apt.size() ? r + 1 : REF_FIX;
    case 2: return n < (int)vec_fix.size() ? r + 1 : -1;
    default: return -1;   // no list: the walk ends instead of counting on past it
    }
}

// Airports and fixes have lists of their own, so their first entry needs no range table; the other
// kinds share vec_nav and do.
static int SVFindFirstNavAidOfType(int bit)
{
    if (bit == BIT_FIX) return vec_fix.empty() ? -1 : REF_FIX;
    if (bit == BIT_APT) return vec_apt.empty() ? -1 : REF_APT;
    SVCalcNavaidLocations();
    const int k = PublicToSVType(bit);
    return k <= 13 ? gNavStarts[k] : -1;
}

static int SVFindLastNavAidOfType(int bit)
{
    if (bit == BIT_FIX) return vec_fix.empty() ? -1 : REF_FIX + (int)vec_fix.size() - 1;
    if (bit == BIT_APT) return vec_apt.empty() ? -1 : REF_APT + (int)vec_apt.size() - 1;
    SVCalcNavaidLocations();
    const int k = PublicToSVType(bit);
    return k <= 13 ? gNavEnds[k] : -1;
}

// The flat approximation the search has always used (its 3.141592 included).
float SVP_search_nm(float lat1, float lon1, float lat2, float lon2)
{
    const float m = (lat1 + lat2) / 2.0f * 3.141592f / 180.0f;
    // A degree of latitude counts 60 miles, and a degree of longitude shrinks with the cosine of
    // the mean latitude: at 60 degrees k is about 30.
    const float k = (float)(cos(m) * 60.0);
    const float dx = k * (lon1 - lon2), dy = 60.0f * (lat1 - lat2);
    return sqrtf(dx * dx + dy * dy);
}

// A null fragment puts no condition on the text, and an empty one matches too, because strstr
// finds it anywhere. The comparison is case-sensitive.
static bool has(const char* text, const char* frag) { return !frag || strstr(text, frag); }

// Carries the best candidate across the three list scans; a best of -1 means that no distance has
// been measured yet.
struct search_struct {
    const float *lat, *lon;
    float best;
    int   result;
    void offer(int ref, float la, float lo)
    {
        // Without both coordinates there is no distance to compare, so each offer replaces the one
        // before and the last match wins.
        if (lat && lon) {
            const float d = SVP_search_nm(la, lo, *lat, *lon);
            // Equal distances keep the earlier entry, since only a strictly smaller one replaces
            // it.
            if (best != -1.0f && !(d < best)) return;
            best = d;
        }
        result = ref;
    }
};

// The lists are scanned in the order fixes, navaids, airports. With no position given, a matching
// airport therefore beats any navaid, and a navaid beats any fix. The position is only read here,
// and -1 comes back when nothing matches.
static int SVFindNavAid(const char* name, const char* id, float* lat, float* lon, int* frq, int bits)
{
    search_struct s = {lat, lon, -1.0f, -1};
    if (bits & BIT_FIX)
        for (size_t i = 0; i < vec_fix.size(); i++) {
            const vec_fix_struct& f = vec_fix[i];
            // A fix has a single text, so the name and identifier fragments must both occur in it.
            if (has(f.fix_name, name) && has(f.fix_name, id)) s.offer(REF_FIX + (int)i, f.lat, f.lon);
        }
    if (bits & ~(BIT_APT | BIT_FIX))
        for (size_t i = 0; i < vec_nav.size(); i++) {
            const vec_nav_struct& v = vec_nav[i];
            // A kind without a public bit yields 0 here and can never match, whatever bits are
            // asked for.
            if (!(public_bit(v.type) & bits) || !has(v.nav_name.c_str(), name) || !has(v.nav_id, id)) continue;
            // The frequency must match exactly and filters navaids alone; fixes and airports are
            // offered regardless of it.
            if (frq && v.frq != *frq) continue;
            s.offer((int)i, v.lat, v.lon);
        }
    if (bits & BIT_APT)
        for (size_t i = 0; i < vec_apt.size(); i++) {
            const vec_apt_struct& a = vec_apt[i];
            if (!has(a.apt_name.c_str(), name) || !has(a.apt_id, id)) continue;
            // Its place is its first runway's: without one it has none to be near.
            if (a.rwy.empty()) {
                // The zeros are never read, because offer skips the distance when a coordinate
                // pointer is missing.
                if (!(lat && lon)) s.offer(REF_APT + (int)i, 0.0f, 0.0f);
                continue;
            }
            s.offer(REF_APT + (int)i, a.rwy[0].lat, a.rwy[0].lon);
        }
    return s.result;
}

// Any pointer may be null to skip that detail. The id buffer must hold id_size bytes and the name
// buffer 256.
struct nav_info_struct {
    int *kind, *frq;
    float *lat, *lon, *h, *psi;
    char *id, *name, *inreg;
    int id_size;
};

static void put_text(char* out, const char* in, int size)
{
    if (out) snprintf(out, (size_t)size, "%s", in);
}

// The details of r into every pointer given; nothing for a reference that names no entry.
static bool nav_info(int r, const nav_info_struct& o)
{
    const int top = (r >> 24) & 0xFF, i = r & REF_LOW;
    // The none reference counts as a success with its own texts and kind 0; position, height and
    // frequency are left as the caller had them.
    if (r == -1) {
        if (o.kind) *o.kind = 0;
        put_text(o.id, "NTFND", o.id_size);
        put_text(o.name, "NOT FOUND", 256);
        return true;
    }
    if (top == 0 && i < (int)vec_nav.size()) {
        const vec_nav_struct& v = vec_nav[i];
        if (o.kind) *o.kind = public_bit(v.type);
        if (o.lat) *o.lat = v.lat;
        if (o.lon) *o.lon = v.lon;
        if (o.h) *o.h = v.h;
        if (o.frq) *o.frq = v.frq;
        if (o.psi) *o.psi = v.psi_true;
        put_text(o.id, v.nav_id, o.id_size);
        put_text(o.name, v.nav_name.c_str(), 256);
        // The region flag goes out as a single char holding the number, not as text.
        if (o.inreg) *o.inreg = (char)v.inreg;
        return true;
    }
    if (top == 1 && i < (int)vec_apt.size()) {
        const vec_apt_struct& a = vec_apt[i];
        if (o.kind) *o.kind = BIT_APT;
        // An airport without runways has no position, so the caller's latitude and longitude stay
        // untouched.
        if (!a.rwy.empty()) {
            if (o.lat) *o.lat = a.rwy[0].lat;
            if (o.lon) *o.lon = a.rwy[0].lon;
        }
        if (o.h) *o.h = a.h;
        put_text(o.id, a.apt_id, o.id_size);
        put_text(o.name, a.apt_name.c_str(), 256);
        if (o.inreg) *o.inreg = (char)a.inreg;
        return true;
    }
    if (top == 2 && i < (int)vec_fix.size()) {
        const vec_fix_struct& f = vec_fix[i];
        if (o.kind) *o.kind = BIT_FIX;
        if (o.lat) *o.lat = f.lat;
        if (o.lon) *o.lon = f.lon;
        put_text(o.id, f.fix_name, o.id_size);
        put_text(o.name, f.fix_name, 256);
        if (o.inreg) *o.inreg = (char)f.inreg;
        return true;
    }
    return false;
}

// The result of nav_info is dropped, so a reference to no entry leaves every output unchanged. The
// id buffer is taken to hold 256 bytes here, unlike the shorter plan field.
static void SVGetNavAidInfo(int r, int* kind, float* lat, float* lon, float* h, int* frq, float* psi, char* id,
                            char* name, char* inreg)
{
    nav_info(r, {kind, frq, lat, lon, h, psi, id, name, inreg, 256});
}

// ---- the FMS plan and the GPS destination ----

static bool fms_ok(int i) { return i >= 0 && i < FMS_ENTRIES; }

// Returns the index of the first blank entry, not the number of used ones: with entries 0 to 4
// filled and entry 2 cleared, the answer is 2. Blank means empty or spaces only, which is what
// SVClearFMSEntry writes.
static int SVCountFMSEntries()
{
    for (int i = 0; i < FMS_ENTRIES; i++) {
        const char* s = nav.fms_idstr[i];
        while (*s == ' ') s++;
        if (!*s) return i;
    }
    return FMS_ENTRIES;
}

static int  SVGetDisplayedFMSEntry() { return nav.fms_disp_index; }
static int  SVGetDestinationFMSEntry() { return nav.fms_next_index; }

static void SVSetDisplayedFMSEntry(int i)
{
    if (fms_ok(i)) nav.fms_disp_index = i;
}

// The GPS gets a copy of the entry's type and index. Editing the entry through the setters below
// does not change that copy; the destination must be set again.
static void SVSetDestinationFMSEntry(int i)
{
    if (!fms_ok(i)) return;
    nav.fms_next_index = i;
    nav.gps_type = nav.fms_type[i];
    nav.gps_use_index = nav.fms_index[i];
}

static void SVGetFMSEntryInfo(int i, int* kind, char* id, int* ref, int* alt, float* lat, float* lon)
{
    // An index out of range reports kind 0 and reference -1, and leaves the other outputs alone.
    if (!fms_ok(i)) {
        if (kind) *kind = 0;
        if (ref) *ref = -1;
        return;
    }
    const int bit = public_bit(nav.fms_type[i]);
    if (kind) *kind = bit;
    if (id) {
        memcpy(id, nav.fms_idstr[i], FMS_ID);
        id[FMS_ID - 1] = 0;
    }
    // The plan stores a bare index, so the list offset is added back by kind: fix 5 becomes
    // 0x2000005. A latitude/longitude entry has no database entry and gives -1.
    if (ref) *ref = bit == BIT_LATLON ? -1 : nav.fms_index[i] + (bit == BIT_FIX ? REF_FIX : bit == BIT_APT ? REF_APT : 0);
    if (alt) {
        // Six characters are copied and a seventh ends them, so atoi stops even if the field has
        // no terminator. A blank altitude reads as 0.
        char a[7];
        memcpy(a, nav.fms_altstr[i], 6);
        a[6] = 0;
        *alt = atoi(a);
    }
    if (lat) *lat = nav.fms_lat[i];
    if (lon) *lon = nav.fms_lon[i];
}

static void set_altitude(int i, int alt) { snprintf(nav.fms_altstr[i], sizeof nav.fms_altstr[i], "%d", alt); }

static void SVSetFMSEntryInfo(int i, int r, int alt)
{
    if (!fms_ok(i)) return;
    int kind = 0;
    // Position and identifier are written straight into the plan entry, with the identifier cut to
    // the plan's own field size.
    nav_info(r, {&kind, nullptr, &nav.fms_lat[i], &nav.fms_lon[i], nullptr, nullptr, nav.fms_idstr[i], nullptr,
                 nullptr, FMS_ID});
    // Turns the public bit back into the internal kind for the four kinds a plan entry takes from
    // a reference. Anything else gives 0 and keeps the entry's old type and index.
    const int type = kind == BIT_APT ? 1 : kind == BIT_NDB ? 2 : kind == BIT_VOR ? 3 : kind == BIT_FIX ? 11 : 0;
    if (type) {
        nav.fms_type[i] = type;
        nav.fms_index[i] = r & REF_LOW;
    }
    set_altitude(i, alt);
}

static void SVSetFMSEntryLatLon(int i, float lat, float lon, int alt)
{
    if (!fms_ok(i)) return;
    // Kind 13 is the one whose public bit is BIT_LATLON, which makes SVGetFMSEntryInfo report no
    // reference for this entry.
    nav.fms_type[i] = 13;
    set_altitude(i, alt);
    nav.fms_lat[i] = lat;
    nav.fms_lon[i] = lon;
    nav.fms_index[i] = 0;
    // Signs and zero padding keep the text in columns: 5.5 and -7.25 become "+05.50 -007.25". It
    // is never blank, so SVCountFMSEntries counts the entry.
    snprintf(nav.fms_idstr[i], FMS_ID, "%+06.2f %+07.2f", lat, lon);
}

// Blanks the entry in place; later entries do not move up, and its latitude and longitude keep
// their old values.
static void SVClearFMSEntry(int i)
{
    if (!fms_ok(i)) return;
    nav.fms_type[i] = 0;
    snprintf(nav.fms_altstr[i], sizeof nav.fms_altstr[i], "     ");
    nav.fms_index[i] = 0;
    snprintf(nav.fms_idstr[i], FMS_ID, "             ");
}

static int SVGetGPSDestinationType() { return public_bit(nav.gps_type); }

// Rebuilds a reference from the copied type and index, as SVGetFMSEntryInfo does: airport 12 gives
// 0x100000C, navaid 12 plain 12.
static int SVGetGPSDestination()
{
    const int bit = public_bit(nav.gps_type);
    return nav.gps_use_index + (bit == BIT_FIX ? REF_FIX : bit == BIT_APT ? REF_APT : 0);
}

// Fills only its own slots and clears nothing, so it has to run after SVP_fill_hooks has reset the
// record.
void SVP_fill_nav_services(SVHKHooks* h)
{
    h->SVHKGetFirstNavAid_f = SVGetFirstNavAid;
    h->SVHKGetNextNavAid_f = SVGetNextNavAid;
    h->SVHKFindFirstNavAidOfType_f = SVFindFirstNavAidOfType;
    h->SVHKFindLastNavAidOfType_f = SVFindLastNavAidOfType;
    h->SVHKFindNavAid_f = SVFindNavAid;
    h->SVHKGetNavAidInfo_f = SVGetNavAidInfo;
    h->SVHKCountFMSEntries_f = SVCountFMSEntries;
    h->SVHKGetDisplayedFMSEntry_f = SVGetDisplayedFMSEntry;
    h->SVHKGetDestinationFMSEntry_f = SVGetDestinationFMSEntry;
    h->SVHKSetDisplayedFMSEntry_f = SVSetDisplayedFMSEntry;
    h->SVHKSetDestinationFMSEntry_f = SVSetDestinationFMSEntry;
    h->SVHKGetFMSEntryInfo_f = SVGetFMSEntryInfo;
    h->SVHKSetFMSEntryInfo_f = SVSetFMSEntryInfo;
    h->SVHKSetFMSEntryLatLon_f = SVSetFMSEntryLatLon;
    h->SVHKClearFMSEntry_f = SVClearFMSEntry;
    h->SVHKGetGPSDestinationType_f = SVGetGPSDestinationType;
    h->SVHKGetGPSDestination_f = SVGetGPSDestination;
}
