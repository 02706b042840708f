// The figures of the last progress pass live here between passes; the page only reads
// them, so every drawing pass of a frame letters the same.
#include "panel/radios/fms_page.h"

#include <cmath>
#include <cstring>
#include <string>

#include "panel/gauges/panel_pass.h"
#include "panel/gauges/panel_prims.h"
#include "panel/glass/panel_text.h"
#include "panel/radios/fms_unit.h"
#include "panel/radios/gps_select.h"
#include "shell/HL_TYPES.h"
#include "shell/in_line.h"
#include "shell/math_helpers.h"
#include "shell/shared_records.h"
#include "shell/text_helpers.h"
#include "world/world_lists.h"

namespace {

constexpr int ENTRIES = 100;
constexpr int K_APT = 1, K_NDB = 2, K_VOR = 3, K_FIX = 11, K_LL = 13;
constexpr float MAX_ETE_S = 359940.0f;   // 99 h 59 min

// The results of the last progress pass; between passes the drawing code reads them and nothing
// recomputes them.
float dis_to_go_nm = 0.0f;
int ete_hrs = 0, ete_min = 0;
int old_fms_next_index = -1;
fms_ahead_struct seen_ahead;

// An entry counts as empty by position alone, both coordinates within 0.01 degree of zero,
// whatever its kind or text says.
bool empty_at(int e) { return std::fabs(nav.fms_lat[e]) <= 0.01f && std::fabs(nav.fms_lon[e]) <= 0.01f; }

// an optionally signed whole number, the sign first
bool whole_number(const char* s, int* v)
{
    int k = s[0] == '+' || s[0] == '-' ? 1 : 0;
    if (s[k] == 0) return false;
    long n = 0;
    for (int i = k; s[i]; i++) {
        // Index 5 is refused, so sign and digits together take at most five characters and n stays
        // at or below 99999. A blank, a letter or a point fails the whole text and leaves *v as it
        // was.
        if (s[i] < '0' || s[i] > '9' || i >= 5) return false;
        n = n * 10 + (s[i] - '0');
    }
    *v = (int)(s[0] == '-' ? -n : n);
    return true;
}

// value in places digits, leading zeros shown, places above them dropped
std::string digits(long value, int places)
{
    std::string s((size_t)places, '0');
    // Filled from the right: 7 in two places gives "07", 123 in two places gives "23". The value
    // must not be negative, which the callers see to.
    for (int k = places - 1; k >= 0; k--, value /= 10) s[(size_t)k] = int_to_char((int)(value % 10));
    return s;
}

const char* kind_label(int kind)
{
    switch (kind) {
    case K_APT: return "APT";
    case K_VOR: return "VOR";
    case K_NDB: return "NDB";
    case K_FIX: return "FIX";
    case K_LL: return "L/L";
    default: return "";
    }
}

std::string name_of(int d)
{
    const int kind = nav.fms_type[d];
    std::string name;
    if (kind == K_LL) {
        name = "    ---lat ----lon";
    } else if (kind == K_FIX) {
        // The typed identifier serves as a fix's name; strnlen keeps the read within 19 characters
        // when no zero comes earlier.
        name.assign(nav.fms_idstr[d], strnlen(nav.fms_idstr[d], 19));
    } else if (kind == K_APT) {
        // The index is held to the list for this read only, so a stale one shows an entry at the
        // list's end instead of reading outside it. An empty list gives an empty name.
        if (!vec_apt.empty()) name = vec_apt[(size_t)intlim(nav.fms_index[d], 0, (int)vec_apt.size() - 1)].apt_name;
    } else if (!vec_nav.empty()) {
        name = vec_nav[(size_t)intlim(nav.fms_index[d], 0, (int)vec_nav.size() - 1)].nav_name;
    }
    return name.substr(0, 19);
}

}  // namespace

fms_leg_struct FMS_leg(float lat1, float lon1, float lat2, float lon2)
{
    double x1, y1, z1, x2, y2, z2;
    xdob_xyz_with_latlonel(&x1, &y1, &z1, lat1, lon1, 0.0);
    xdob_xyz_with_latlonel(&x2, &y2, &z2, lat2, lon2, 0.0);
    // in double: a float cosine near 1 leaves short legs a hundredth of a mile out
    const double r = M_PI / 180;
    double c = sin(lat1 * r) * sin(lat2 * r) + cos(lat1 * r) * cos(lat2 * r) * cos((lon1 - lon2) * r);
    // Rounding can push c just past 1 for two equal points, and the square root below would then
    // not be a number.
    c = c < -1 ? -1 : (c > 1 ? 1 : c);
    // The arc cosine in degrees times 60, a nautical mile being about one minute of arc: points
    // one degree apart give 60.
    const float great = (float)((M_PI / 2 - atan2(c, sqrt(1 - c * c))) * 180 * 60 / M_PI);
    const float dx = (float)(x2 - x1), dz = (float)(z1 - z2);
    const float flat = sqrtf(dx * dx + dz * dz) * con.mtrstonm;
    fms_leg_struct leg;
    leg.crs = fltwrap(atan2f(dx, dz) * con.radtodeg, 0.0f, 360.0f);
    // The blend runs on the mean of both lengths: a mean of 15 gives halfway between them, so the
    // figure doesn't jump as a leg shortens.
    leg.nm = interp(10.0f, flat, 20.0f, great, (flat + great) / 2, 0);
    return leg;
}

bool FMS_passes(fms_ahead_struct& seen, int e, const fms_leg_struct& leg, bool from_aircraft)
{
    if (!from_aircraft) return false;
    const float lat = nav.fms_lat[e], lon = nav.fms_lon[e];
    // Both angles are wrapped together: psi 350 and a course of 10 differ by -20, so the entry is
    // ahead. In this negated form an angle that is not a number also counts as ahead and can't
    // pass the entry.
    if (!(std::fabs(fltwrap(flt[0].psi - leg.crs, -180.0f, 180.0f)) > 90.0f)) {
        seen = {e, lat, lon};
        return false;
    }
    return seen.e == e && seen.lat == lat && seen.lon == lon && leg.nm < 10.0f;
}

void FMS_progress()
{
    dis_to_go_nm = 0.0f;
    const int e1 = intlim(nav.fms_next_index, 0, ENTRIES - 1);
    const int disp = intlim(nav.fms_disp_index, 0, ENTRIES - 1);
    // a leg starts at the last filled entry before it, or at the aircraft: never at a
    // skipped (0, 0) entry
    float lat1 = (float)flt[0].dob_lat, lon1 = (float)flt[0].dob_lon;
    bool from_aircraft = true;
    // Stopping before the last entry keeps e + 1 a valid index when an entry is sequenced below.
    for (int e = e1; e < ENTRIES - 1; e++) {
        if (empty_at(e)) continue;
        const fms_leg_struct leg = FMS_leg(lat1, lon1, nav.fms_lat[e], nav.fms_lon[e]);
        // With entry 2 active and 4 shown this adds aircraft to 2, 2 to 3 and 3 to 4. A shown
        // entry before the active one adds nothing and leaves the distance 0.
        if (e <= disp) dis_to_go_nm += leg.nm;
        if (e == nav.fms_next_index && FMS_passes(seen_ahead, e, leg, from_aircraft)) {
            nav.fms_next_index = e + 1;
            // The GPS follows to the new active entry. If that entry has kind 0 the call changes
            // nothing, and the GPS keeps the last waypoint.
            get_targ_for_index(e + 1);
        }
        from_aircraft = false;
        lat1 = nav.fms_lat[e];
        lon1 = nav.fms_lon[e];
    }

    const int active = intlim(nav.fms_next_index, 0, ENTRIES - 1);
    int ft = 0;
    // The keypad can fill all five characters, so the sixth byte is made the terminator before the
    // text is read.
    nav.fms_altstr[active][5] = 0;
    // An altitude that isn't a whole number, such as an empty one, leaves both hold values as they
    // are.
    if (nav.HSIsel == 2 && nav.mode_hnav == 19 && whole_number(nav.fms_altstr[active], &ft))
        nav.alt_hold_ft_use = nav.alt_hold_ft_dial = (float)ft;

    // The floor keeps a standing aircraft from dividing by zero; the huge time that results is
    // then cut to 99:59.
    const float speed = fltlim(flt[0].V_msc, 0.01f, 9.9e9f);
    float ete_s = dis_to_go_nm * con.nmtomtrs / speed;
    // The test for not a number comes before the conversion to int, which is undefined for such a
    // value.
    ete_s = std::isnan(ete_s) ? 0.0f : fltlim(ete_s, 0.0f, MAX_ETE_S);
    const int sec = (int)ete_s;
    ete_hrs = sec / 3600;
    ete_min = sec / 60 - 60 * ete_hrs;

    // The page moves only when the active entry changes, so a page the user has turned to stays up
    // between changes.
    if (old_fms_next_index != nav.fms_next_index) {
        old_fms_next_index = nav.fms_next_index;
        nav.fms_disp_index = nav.fms_next_index;
    }
}

void FMS_page_hold()
{
    // Storing the held index back means that a later key which hands it to the GPS passes one
    // inside the list. Empty lists, fixes and typed coordinates are left alone.
    const int d = intlim(nav.fms_disp_index, 0, ENTRIES - 1);
    const int kind = nav.fms_type[d];
    if (kind == K_APT && !vec_apt.empty()) nav.fms_index[d] = intlim(nav.fms_index[d], 0, (int)vec_apt.size() - 1);
    if (kind != 0 && kind != K_APT && kind != K_FIX && kind != K_LL && !vec_nav.empty())
        nav.fms_index[d] = intlim(nav.fms_index[d], 0, (int)vec_nav.size() - 1);
}

void FMS_draw_page(float txt_y_os)
{
    if (pan_acting) return;
    // The width of one character cell; at() counts in these cells from the left edge, so columns
    // line up whatever the font size.
    const float cdx = ren.tex_dx_vis[PAN_layer_tex(4, ins_index)] / (float)TXT_DIM;
    const float x0 = -60.0f, y = txt_y_os;
    const auto at = [&](float cells, float dy, const std::string& s) {
        if (!s.empty()) TEXT_plot_string(x0 + cells * cdx, y + dy, s.c_str(), 0);
    };
    const int d = intlim(nav.fms_disp_index, 0, ENTRIES - 1);
    at(0, 65, "Plan Segment");
    at(13, 65, digits(d + 1, 2));
    // The cursor is drawn two units below its row: the identifier starts at cell 4, the altitude
    // at cell 7. Character 2 of the identifier thus puts it at cell 6.
    if (fms_entry_alt == 0) at((float)(fms_entry_chr + 4), 53, "_");
    else at((float)(fms_entry_chr + 7), 33, "_");
    const int kind = nav.fms_type[d];
    if (kind == 0) return;
    at(0, 55, kind_label(kind));
    at(4, 55, std::string(nav.fms_idstr[d], strnlen(nav.fms_idstr[d], 14)));
    at(0, 45, name_of(d));
    at(0, 35, "fly at");
    at(7, 35, std::string(nav.fms_altstr[d], strnlen(nav.fms_altstr[d], 5)));
    at(13, 35, "ft");
    at(0, 25, "dis");
    const float t = dis_to_go_nm * 10.0f;
    const long tenths = std::isnan(t) ? 0 : (long)fltlim(t, 0.0f, 2e9f);
    // The distance is cut, not rounded: 123.46 nm becomes 1234 tenths and shows as "00123.4".
    at(4, 25, digits(tenths / 10, 5) + "." + digits(tenths % 10, 1));
    at(12, 25, "nm ete");
    at(19, 25, digits(ete_hrs, 2));
    at(21, 25, ":");
    at(22, 25, digits(ete_min, 2));
}

void FMS_page_forget()
{
    dis_to_go_nm = 0.0f;
    ete_hrs = ete_min = 0;
    old_fms_next_index = -1;
    seen_ahead = {};
}
