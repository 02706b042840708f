// The simulator's services to the plug-in manager, slots 1 to 34 of the hook record.
// Everything a plug-in passes is held to its range here: the library hands values on
// from plug-ins unchecked.
#include <GL/gl.h>
#include <cmath>
#include <cstdio>
#include <cstring>
#include "aircraft/plane_load.h"
#include "graphics2d/draw2d.h"
#include "graphics2d/font.h"
#include "graphics2d/panel_font.h"
#include "graphics2d/panel_number.h"
#include "io/io_services.h"
#include "io/plugin_draw.h"
#include "io/plugin_host.h"
#include "io/speech.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "shell/gl_state.h"
#include "shell/in_line.h"
#include "shell/math_helpers.h"
#include "shell/menus.h"
#include "shell/window.h"
#include "shell/world_helpers.h"
#include "sim/flight_start.h"
#include "world/region.h"

// Provides the functions through which plug-ins read the screen, camera and aircraft, draw text,
// convert coordinates, send keys and buttons, and build menus. SVP_fill_hooks resets the hook
// record, stores these functions in it and then has the navigation services add theirs. Ids in the
// API's numbering are checked and turned into the simulator's own numbers through the constant
// tables before use. Results go out through pointers that may be null, in which case that value is
// skipped. The flag declared here chooses between the two character sets listed for each font.
int gPropFontsSDK;

// Index: the API font id. Fonts 0..4 are the interface's, 5..17 the panel's.
struct font_row { int width, height, digits_only, charset, charset_prop; };
// Fonts 8 to 16 are marked digits only. The two character sets differ only for fonts 0 to 4, so
// gPropFontsSDK changes nothing for the panel fonts.
static const font_row sv_FontProperties[18] = {
    {6, 10, 0, 101, 100}, {7, 10, 0, 101, 100}, {6, 10, 0, 101, 100}, {6, 10, 0, 101, 100},
    {10, 10, 0, 102, 100}, {6, 11, 0, 109, 109}, {6, 11, 0, 110, 110}, {6, 11, 0, 111, 111},
    {6, 11, 1, 112, 112}, {6, 11, 1, 113, 113}, {6, 11, 1, 114, 114}, {6, 11, 1, 112, 112},
    {6, 11, 1, 113, 113}, {6, 11, 1, 114, 114}, {6, 11, 1, 115, 115}, {6, 11, 1, 116, 116},
    {6, 11, 1, 117, 117}, {14, 11, 0, 103, 103}};

// Index: the API texture id: the interface font, the user's paint and lighting.
static const int sv_Textures[3] = {468, 424, 425};

// Index: the API key command; the entry indexes the user's command keys, -1 none.
static int sv_CommandKeys[94];
// Covers commands 0 to 26. Commands 27 to 87 follow the rule command + 1, and the last six come
// from the next table; SVP_fill_hooks joins the three parts.
static const int sv_CommandKeys_first[27] = {0, 1, 2, 3, 4, 5, 7, 8, -1, 9, 10, 13, 11, 18,
                                             12, 18, 15, 14, 20, -1, -1, 22, 23, 24, 25, -1, -1};
static const int sv_CommandKeys_last[6] = {-1, 89, 90, -1, 92, 6};

// Index: the API button command; the entry is the simulator's joystick button command.
static const int sv_JoyButtons[94] = {
    0,   2,   3,   4,   5,   6,   7,   8,   9,   10,  13,  14,  15,  16,  17,  18,  21,  19,  20,
    22,  24,  26,  27,  28,  29,  30,  31,  32,  33,  34,  35,  37,  43,  44,  41,  42,  39,  40,
    45,  46,  54,  47,  48,  49,  50,  51,  52,  57,  58,  62,  63,  68,  66,  67,  72,  73,  69,
    70,  61,  74,  75,  76,  80,  78,  77,  102, 103, 104, 105, 106, 107, 108, 111, 101, 110, 97,
    98,  109, 112, 113, 114, 12,  23,  117, 116, 115, 90,  91,  92,  93,  94,  95,  11,  85};

// The API's language numbers: the position of mnw.lang; Portuguese (6) has none.
static const int sv_Language_Table[7] = {-1, 0, 1, 2, 3, 4, 5};

static const char version_line[] = "Aerodeck Skyvale Version 7.41, by the Aerodeck team";

enum { PLUGIN_MENU_FIRST = MENU_RUNTIME_FIRST, PLUGIN_MENU_LAST = MNW_MENUS - 2 };   // the last slot is the choice box's list
enum { PLUGIN_MENU_ITEMS = 100 };   // command numbers stay unique only below this

// A null source becomes an empty text, and a long one is cut to size - 1 characters, so the result
// is terminated whenever size is at least 1.
static void copy_text(char* out, const char* in, int size)
{
    if (!out) return;
    snprintf(out, (size_t)size, "%s", in ? in : "");
}

// ---- screen and mouse ----

static void SVGetScreenSize(int* w, int* h)
{
    if (w) *w = (int)mnw.win_dx;
    if (h) *h = (int)mnw.win_dy;
}

static void SVGetMouseLocation(int* x, int* y, int unclamped)
{
    if (x) *x = (int)mnw.mx;
    if (!y) return;
    // The reported height stops at 750 above the window offset unless the caller asks for the raw
    // value: with offset 0 and the mouse at 760, y is 750, or 760 unclamped.
    const float strip = mnw.y_off + 750.0f;
    *y = !unclamped && mnw.my > strip ? (int)strip : (int)mnw.my;
}

// ---- graphics state and textures ----

static void SVSetGraphicsState(int fog, int units, int lighting, int alpha_test, int alpha_blend, int depth_test,
                               int depth_write)
{
    // Blending and alpha test are packed into one state code: 4 for neither, 5 for blending, 6 for
    // the test, 7 for both.
    const int al = 4 + (alpha_blend ? 1 : 0) + (alpha_test ? 2 : 0);
    // Each on/off argument becomes one of a pair of state codes, so the order of the pairs
    // matters. The unit count is held to 0 to 4.
    OGL_setstate(fog ? 0 : 1, intlim(units, 0, 4), lighting ? 2 : 3, al, depth_test ? 8 : 9, depth_write ? 10 : 11);
}

static void SVBindTexture2d(int tex, int unit)
{
    // A unit outside 0 to 3 is ignored, not clamped, so the binding of another unit is not
    // replaced by mistake.
    if (intrange(unit, 0, 3)) OGL_bind(tex, unit);
}

static void SVGenerateTextureIDs(int* ids, int count)
{
    if (!ids) return;
    GLuint n = 9142;   // above every texture number the simulator uses itself
    for (int i = 0; i < count; i++) {
        while (glIsTexture(n)) n++;
        // Stepping past the number just given keeps the ids within one call distinct, since
        // glIsTexture does not yet report it as taken.
        ids[i] = (int)n++;
    }
}

// An unknown id gives 0, which OpenGL treats as no named texture.
static int SVGetTexture(int id) { return intrange(id, 0, 2) ? sv_Textures[id] : 0; }

// ---- coordinates ----

static void SVWorldToLocal(double lat, double lon, double alt, double* x, double* y, double* z)
{
    // Locals take the result so that any of the caller's pointers may be null. The values pass
    // through float on the way out and carry only float precision.
    double lx = 0, ly = 0, lz = 0;
    xdob_xyz_with_latlonel(&lx, &ly, &lz, lat, lon, alt);
    if (x) *x = (float)lx;
    if (y) *y = (float)ly;
    if (z) *z = (float)lz;
}

// Uses asin(q) = atan(q / sqrt(1 - q * q)): for q = 0.5 that is atan(0.577), or 30 degrees. At q =
// 1 or -1 the division gives an infinity, and atan turns it into plus or minus 90 degrees.
static double asin_by_atan(double q) { return atan(q / sqrt(1.0 - q * q)); }

// Turns the local frame by the reference latitude into axes through the planet's centre, then
// reads latitude, longitude and height from the distance D. For the local origin, Y is R cos(lat0)
// and Z is -R sin(lat0), so D is R, the height 0 and the latitude lat0 again.
static void SVLocalToWorld(double x, double y, double z, double* lat, double* lon, double* alt)
{
    // The planet number indexes the offset tables, so it is held to their two rows.
    const int pl = intlim(env.planet, 0, 1);
    const double R = con.planet_rad;
    const double lat0 = (env.lat_sou + lat_secs_os[pl]) * M_PI / 180.0;
    const double lon0 = env.lon_wes + lon_secs_os[pl];
    // R is added to y before the turn, because the local origin lies on the surface and not at the
    // centre.
    const double Y = z * sin(lat0) + y * cos(lat0) + R * cos(lat0);
    const double Z = z * cos(lat0) - y * sin(lat0) - R * sin(lat0);
    const double D = sqrt(x * x + Y * Y + Z * Z);
    // Z grows towards the south, hence the minus sign that makes northern latitudes positive.
    const double la = asin_by_atan(-Z / D);
    if (alt) *alt = D - R;
    if (lat) *lat = la * 180.0 / M_PI;
    // x / (D cos(la)) is the sine of the longitude difference from the reference. The wrap keeps
    // the sum in range: 179.5 + 1 becomes -179.5.
    if (lon) *lon = dobwrap(lon0 + asin_by_atan(x / (D * cos(la))) * 180.0 / M_PI, -180.0, 180.0);
}

// ---- drawing ----

static void SVDrawTranslucentDarkBox(int left, int top, int right, int bottom)
{
    // The plug-in's order is left, top, right, bottom, while the drawing routine takes bottom
    // before top.
    OGL_grayrect((float)left, (float)bottom, (float)right, (float)top, 0.5f);
}

// The font indexes the table unchecked here, so callers must have tested it against 0 to 17 first.
static int charset_of(int font)
{
    return gPropFontsSDK ? sv_FontProperties[font].charset_prop : sv_FontProperties[font].charset;
}

static bool plugin_colour(const float* rgb)
{
    if (!rgb) return false;
    // The slot is shared by every string and number drawn for plug-ins, so the colour has to be
    // set again right before each draw.
    OGL_assigncolor(98, rgb[0], rgb[1], rgb[2]);   // the palette slot kept for plug-in drawing
    return true;
}

static void SVDrawString(const float* rgb, int x, int y, const char* text, const int* wrap, int font)
{
    if (!intrange(font, 0, 17) || !text || !plugin_colour(rgb)) return;
    // A null wrap pointer means no wrapping was asked for; 10000 then serves as a width that
    // ordinary text does not reach.
    const float dx = wrap ? (float)*wrap : 10000.0f;
    // Interface fonts and panel fonts are drawn by different routines, and each takes the
    // character set from the same table row.
    if (font <= 4) OGL_string(98, (float)x, (float)y, text, dx, charset_of(font));
    else OLD_OGL_string(98, (float)x, (float)y, text, dx, charset_of(font));
}

static void SVDrawNumber(const float* rgb, int x, int y, double value, int digits, int decimals, int sign, int font)
{
    if (!intrange(font, 0, 17) || !plugin_colour(rgb)) return;
    // The interface routine has no sign option: show sign does nothing there.
    if (font <= 4) OGL_number(98, (float)x, (float)y, (float)value, digits, decimals, charset_of(font));
    else OLD_OGL_number(98, (float)x, (float)y, (float)value, digits, decimals, sign, charset_of(font));
}

static void SVGetFontDimensions(int font, int* w, int* h, int* digits_only)
{
    // An unknown font id reports 0 for both sizes and for the digits flag instead of leaving the
    // outputs unset.
    const font_row none = {0, 0, 0, 0, 0};
    const font_row& r = intrange(font, 0, 17) ? sv_FontProperties[font] : none;
    if (w) *w = r.width;
    if (h) *h = r.height;
    if (digits_only) *digits_only = r.digits_only;
}

// ---- time and camera ----

static float SVGetElapsedTime() { return mnw.REAL_time; }

static void SVReadCameraPosition(float* x, float* y, float* z, float* the, float* psi, float* phi, float* zoom)
{
    if (x) *x = ren.view_xyz[0];
    if (y) *y = ren.view_xyz[1];
    if (z) *z = ren.view_xyz[2];
    if (the) *the = ren.final_the;
    if (psi) *psi = ren.final_psi;
    if (phi) *phi = ren.final_phi;
    if (zoom) *zoom = ren.zoom_act;
}

// ---- aircraft ----

static void copy_cut(char* out, const char* in, const char* what)
{
    const char* s = in ? in : "";
    // strnlen stops after 500 characters, so a very long text is not scanned to its end. At most
    // 499 characters and the terminator fit the 500-byte field.
    if (strnlen(s, 500) >= 500) {
        xer << "A plug-in's aircraft " << what << " is longer than 499 characters: cut\n";
        xer.flush();
    }
    copy_text(out, s, 500);
}

// The texts must be in the slot's record before load_plane runs, because that call is given
// nothing but the slot number.
static void SVLoadPlane(int slot, const char* path, const char* name)
{
    if (!intrange(slot, 0, ACF_SLOTS - 1)) return;
    copy_cut(veh[slot].path, path, "path");
    copy_cut(veh[slot].name, name, "name");
    load_plane(slot);
    if (slot == 0) MACIBM_update_back_texes();
}

// Both buffers must hold 500 bytes. A slot outside the range writes nothing, so the caller's old
// contents remain.
static void SVGetPlaneName(int slot, char* path, char* name)
{
    if (!intrange(slot, 0, ACF_SLOTS - 1)) return;
    copy_text(path, veh[slot].path, 500);
    copy_text(name, veh[slot].name, 500);
}

static int SVCountPlanes() { return set.numacf; }

static void SVLoadAirport(const char* id)
{
    // Identifiers have at most five characters: a longer text names no airport, and
    // the flight starts where the last pick was.
    if (id && strnlen(id, 8) < 8)
        get_index_from_id(id, 1, &msc.loc_apt_wrl, flt[0].dat_lat, flt[0].dat_lon);
    mnw.top_win = 2;
    MACIBM_startwind(0, "select airport");
}

// ---- keys, speech and commands ----

static void SVSimulateKeyPress(int type, int key) { APPLICATION_handlekey(type, key); }

static void SVSpeakString(const char* text)
{
    if (text) SPEECH_speakstring(text, 1);
}

// Commands without a key, such as 8, are dropped. Command 27 has entry 28 and so sends whatever
// key the user has assigned at mnw.key[28].
static void SVCommandKeyStroke(int command)
{
    if (!intrange(command, 0, 93) || sv_CommandKeys[command] < 0) return;
    // The cast keeps character codes above 127 from turning negative where char is signed.
    APPLICATION_handlekey(0, (unsigned char)mnw.key[sv_CommandKeys[command]]);
}

// The list ends at the first 0, so 0 can never be a button. An entry out of range is skipped and
// the rest still runs; button 10, for example, gives simulator command 13.
static void SVCommandButtonPress(const int* buttons, int release, int always)
{
    if (!buttons) return;
    for (const int* b = buttons; *b; b++) {
        if (!intrange(*b, 1, 93)) continue;
        const int cmd = sv_JoyButtons[*b];
        if (!release) always ? JOY_press_always(cmd) : JOY_press_one(cmd);
        else always ? JOY_release_always(cmd) : JOY_release_one(cmd);
    }
}

// ---- paths, versions, language and log ----

static void SVGetSystemPath(char* out) { copy_text(out, app_path, 500); }

static void SVGetPrefsPath(char* out) { copy_text(out, gen_path, 500); }

static void SVGetVersions(int* version, int* host)
{
    // Skips to the first digit of the version line. "7.41" then reads as 7 and 41 and reports 741;
    // the minor part is a whole number, so "7.5" would report 705.
    const char* s = version_line;
    while (*s && (*s < '0' || *s > '9')) s++;
    int major = 0, minor = 0;
    sscanf(s, "%d.%d", &major, &minor);
    if (version) *version = major * 100 + minor;
    if (host) *host = 1;
}

// Searches the table backwards, from value to position: a mnw.lang of 0 gives 1. A language that
// is not in the table gives 0.
static int SVGetLanguage()
{
    for (int i = 0; i < 7; i++)
        if (sv_Language_Table[i] == mnw.lang) return i;
    return 0;
}

static void SVDebugString(const char* text)
{
    if (!text) return;
    // The text is written as it stands, without a line end; a plug-in that wants one must send it.
    xer << text;
    xer.flush();
}

// ---- menus ----

static void menu_name(char* out, const char* in) { copy_text(out, in, MNW_NAME); }

// A slot is free when its name is empty. The slot is chosen and the parent checked before anything
// is created, so a refusal with -1 changes nothing.
static int SVCreateMenu(int parent_menu, int parent_item, const char* name)
{
    int slot = -1;
    for (int m = PLUGIN_MENU_FIRST; m <= PLUGIN_MENU_LAST && slot < 0; m++)
        if (!mnw.menu_name[m][0]) slot = m;
    if (slot < 0) return -1;
    // Parent 0 stands for no parent item and is used whenever parent_menu is below 1.
    int parent = 0;
    if (parent_menu >= 1) {
        // A submenu hangs from an item that exists.
        if (parent_menu >= MNW_MENUS - 1 || !intrange(parent_item, 0, MNW_ITEMS - 1) ||
            !mnw.menu_name[parent_menu][0])
            return -1;
        // Menu and item are packed into one number with MNW_ITEMS as the base, which is
        // unambiguous because the item was just held below that base.
        parent = parent_menu * MNW_ITEMS + parent_item;
    }
    char n[MNW_NAME];
    menu_name(n, name);
    if (!n[0]) snprintf(n, sizeof n, " ");   // an empty name would leave the slot free
    MACIBM_create_menu(slot, parent, n);
    return slot;
}

// Serves both appending and retitling. It returns the item's command number, or 0 when it refuses;
// a valid number is -2 or lower, so 0 cannot be mistaken for one.
static int append_item(int menu, int item, const char* name, int force_plain)
{
    if (!intrange(menu, 0, MNW_MENUS - 2) || !intrange(item, 0, MNW_ITEMS - 1)) return 0;
    if (menu >= PLUGIN_MENU_FIRST && item >= PLUGIN_MENU_ITEMS) {
        // Item 100 of menu m would share its number with item 0 of menu m + 1.
        static bool said;
        if (!said) {
            xer << "A plug-in menu item of 100 or more was refused\n";
            xer.flush();
            said = true;
        }
        return 0;
    }
    // Menu 12, item 5 gives -(1200 + 5 + 2) = -1207. The number depends on the position alone, so
    // giving an item a new title keeps its command.
    const int command = -(menu * 100 + item + 2);
    char n[MNW_NAME];
    menu_name(n, name);
    MACIBM_append_menu(menu, item, command, n, force_plain);
    return command;
}

static int SVAppendMenu(int menu, int item, const char* name, int force_plain)
{
    return append_item(menu, item, name, force_plain);
}

static void SVSetMenuTitle(int menu, int item, const char* name, int force_plain)
{
    append_item(menu, item, name, force_plain);
}

// Only menus in the plug-in range can be destroyed, so a wrong number cannot remove one of the
// simulator's own.
static void SVDestroyMenu(int menu)
{
    if (intrange(menu, PLUGIN_MENU_FIRST, PLUGIN_MENU_LAST)) MACIBM_destroy_menu(menu);
}

// ---- flight and scenery ----

static void SVReinitFlight(int a, int b)
{
    if (a == 208 && b == 201) {
        // The library's restart pair is no start of ours: it would leave the aircraft
        // at the region's origin. The runway restart is what it means.
        static bool said;
        if (!said) {
            xer << "A plug-in restart (208, 201) runs as the runway restart (608, 601)\n";
            xer.flush();
            said = true;
        }
        a = 608;
        b = 601;
    }
    // Every other pair of codes is passed on unchanged.
    init_flt_0(a, b);
}

static void SVShiftScenery() { load_region(1); }

// The key table is built here, so SVCommandKeyStroke gives right answers only after this has run.
// Command 87 gets 88 by the rule, 88 gets -1 and 93 gets 6 from the last table.
void SVP_fill_hooks(SVHKHooks* h)
{
    for (int c = 0; c < 94; c++)
        sv_CommandKeys[c] = c < 27 ? sv_CommandKeys_first[c] : c < 88 ? c + 1 : sv_CommandKeys_last[c - 88];
    *h = SVHKHooks{};
    h->version = 2;
    h->structSize = (int32_t)sizeof(SVHKHooks);
    h->SVHKGetScreenSize_f = SVGetScreenSize;
    h->SVHKGetMouseLocation_f = SVGetMouseLocation;
    h->SVHKSetGraphicsState_f = SVSetGraphicsState;
    h->SVHKBindTexture2d_f = SVBindTexture2d;
    h->SVHKGenerateTextureIDs_f = SVGenerateTextureIDs;
    h->SVHKGetTexture_f = SVGetTexture;
    h->SVHKWorldToLocal_f = SVWorldToLocal;
    h->SVHKLocalToWorld_f = SVLocalToWorld;
    h->SVHKDrawTranslucentDarkBox_f = SVDrawTranslucentDarkBox;
    h->SVHKDrawString_f = SVDrawString;
    h->SVHKDrawNumber_f = SVDrawNumber;
    h->SVHKGetFontDimensions_f = SVGetFontDimensions;
    h->SVHKGetElapsedTime_f = SVGetElapsedTime;
    h->SVHKReadCameraPosition_f = SVReadCameraPosition;
    h->SVHKDrawPlane_f = SVDrawPlane;
    h->SVHKLoadPlane_f = SVLoadPlane;
    h->SVHKGetPlaneName_f = SVGetPlaneName;
    h->SVHKCountPlanes_f = SVCountPlanes;
    h->SVHKLoadAirport_f = SVLoadAirport;
    h->SVHKSimulateKeyPress_f = SVSimulateKeyPress;
    h->SVHKSpeakString_f = SVSpeakString;
    h->SVHKCommandKeyStroke_f = SVCommandKeyStroke;
    h->SVHKCommandButtonPress_f = SVCommandButtonPress;
    h->SVHKGetSystemPath_f = SVGetSystemPath;
    h->SVHKGetPrefsPath_f = SVGetPrefsPath;
    h->SVHKGetVersions_f = SVGetVersions;
    h->SVHKGetLanguage_f = SVGetLanguage;
    h->SVHKDebugString_f = SVDebugString;
    h->SVHKCreateMenu_f = SVCreateMenu;
    h->SVHKAppendMenu_f = SVAppendMenu;
    h->SVHKSetMenuTitle_f = SVSetMenuTitle;
    h->SVHKDestroyMenu_f = SVDestroyMenu;
    h->SVHKReinitFlight_f = SVReinitFlight;
    h->SVHKShiftScenery_f = SVShiftScenery;
    // This has to follow the reset of the record above, which would otherwise wipe the navigation
    // pointers again.
    SVP_fill_nav_services(h);
}
