// The main-thread half of a load's first phase: which airports, navaids, fixes and
// airways lie in the region, their local lists and Location menus; and the queued objects.
#include <cstring>
#include <string>
#include "shell/HL_TYPES.h"
#include "shell/in_line.h"
#include "shell/menus.h"
#include "shell/world_helpers.h"
#include "world/region.h"
#include "world/world_lists.h"

// Marks what lies inside the region's box, then builds from those marks the local lists, the
// runway geometry and the menus. Slot k of a local list is also row k of its menus, and for
// airports the offset of four submenus, so lists and menus have to be filled in step. The lists
// hold positions in vec_apt, vec_nav and vec_fix and go stale once those are reordered.
// load_region sets the new corner in env first and runs this beside its shift job.
int apt_lcl_to_wrl[REGION_APTS], apt_lcl_max = -1;
int vor_lcl_to_wrl[REGION_NAVS], vor_lcl_max = -1;
int ndb_lcl_to_wrl[REGION_NAVS], ndb_lcl_max = -1;
int fix_lcl_to_wrl[REGION_FIXES], fix_lcl_max = -1;

// A name as a menu item: the menu layer takes 39 characters.
static std::string item_text(const std::string& name) { return name.substr(0, MNW_NAME - 1); }

// The designator of one runway end as its menu text: "RWY 06", "PAD H1".
static std::string end_text(const std::string& spoken)
{
    // The simulator spaces designators for speech ("0 6 x"): join the three characters
    // again. A helipad's two ("H 1 to North") keep the blank before their direction.
    std::string d = spoken;
    // Helipads are tested first: "H 1 to North" also has blanks second and fourth, and the next
    // branch would make it "H1to North".
    if (!d.empty() && d[0] == 'H' && d.size() >= 3 && d[1] == ' ') d = d.substr(0, 1) + d.substr(2);
    else if (d.size() >= 5 && d[1] == ' ' && d[3] == ' ') d = d.substr(0, 1) + d[2] + d.substr(4);
    else if (d.size() >= 3 && d[1] == ' ') d = d.substr(0, 1) + d.substr(2);
    std::string out;
    rway_to_cs(d, &out);
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return item_text(out);
}

// Rows of a region with more airports would otherwise outlive it. The four submenu blocks lie 300
// apart, one REGION_APTS, so they never overlap. Menus 12 and 13 hold navaids, whose limit is 300
// too.
static void reset_menus()
{
    for (int k = 0; k < REGION_APTS; k++) {
        for (int m : {20 + k, 320 + k, 620 + k, 920 + k}) {
            mnw.menu_name[m][0] = 0;
            mnw.menu_prnt[m] = -1;
            mnw.menux1[m] = mnw.menuy1[m] = mnw.menux2[m] = mnw.menuy2[m] = -9999.0f;
            for (auto& item : mnw.item_name[m]) item[0] = 0;
        }
        for (int m = 7; m <= 13; m++) mnw.item_name[m][k][0] = 0;
    }
}

static bool in_box(double lat, double lon)
{
    const int pl = env.planet == 1 ? 1 : 0;
    return lat >= env.lat_sou && lat <= env.lat_sou + lat_secs[pl] && lon >= env.lon_wes &&
           lon <= env.lon_wes + lon_secs[pl];
}

int MP_make_airports_and_menus(int)
{
    // An airway counts by its two ends alone.
    for (vec_awy_struct& a : vec_awy) a.inreg = in_box(a.lat[0], a.lon[0]) || in_box(a.lat[1], a.lon[1]);
    for (vec_fix_struct& f : vec_fix) f.inreg = in_box(f.lat, f.lon);
    for (vec_nav_struct& n : vec_nav) n.inreg = in_box(n.lat, n.lon);
    // An airport lies where its first runway does; the empty test guards rwy[0], so one without
    // runways is never in the region.
    for (vec_apt_struct& a : vec_apt) a.inreg = !a.rwy.empty() && in_box(a.rwy[0].lat, a.rwy[0].lon);

    reset_menus();
    apt_lcl_max = -1;
    vec_rwy_geo.clear();
    // Only the listed airports get strips: every other runway points at none, not at
    // an entry of the list the last load built.
    for (vec_apt_struct& apt : vec_apt)
        for (vec_rwy_struct& r : apt.rwy) r.geo_ind = -1;
    float busy = msc.radio_busy_fac;
    // Past 300 airports the rest keep inreg but get no slot, no strips and no menus.
    for (int a = 0; a < (int)vec_apt.size() && apt_lcl_max < REGION_APTS - 1; a++) {
        vec_apt_struct& apt = vec_apt[a];
        if (!apt.inreg) continue;
        const int k = ++apt_lcl_max;
        apt_lcl_to_wrl[k] = a;
        busy += 1.0f;
        for (int r = 0; r < (int)apt.rwy.size(); r++) {
            // The index is the list's size before the append, so it names the record about to be
            // added.
            apt.rwy[r].geo_ind = (int32_t)vec_rwy_geo.size();
            set_up_runway_geo(a, r, apt.rwy[r].geo_ind);
        }
        // A second pass, because the lights go into records the first pass has appended.
        for (int r = 0; r < (int)apt.rwy.size(); r++) set_up_runway_lit(a, r, apt.rwy[r].geo_ind);
        const std::string name = item_text(apt.apt_name);
        for (int m : {8, 9, 10, 11, 7}) MACIBM_set_menu_item(m, k, m * 300 + k, name.c_str(), 1);
    }
    for (int m = 7; m <= 11; m++) MACIBM_layout_menu(m);

    for (int k = 0; k <= apt_lcl_max; k++) {
        const int a = apt_lcl_to_wrl[k];
        const vec_apt_struct& apt = vec_apt[a];
        // 2400 + k is 8 * 300 + k, the number given above to row k of menu 8; the next three match
        // menus 9, 10 and 11 likewise.
        MACIBM_create_menu(20 + k, 2400 + k, "");
        MACIBM_create_menu(320 + k, 2700 + k, "");
        MACIBM_create_menu(620 + k, 3000 + k, "");
        MACIBM_create_menu(920 + k, 3300 + k, "");
        for (int s = 0; s < (int)apt.sta.size() && s < MNW_ITEMS; s++)
            MACIBM_set_menu_item(20 + k, s, (20 + k) * 300 + s, item_text(apt.sta[s].sta_name).c_str(), 1);
        // Runway r owns items 2r and 2r + 1, so runway 3 has 6 and 7. A skipped "x" runway leaves
        // its pair blank, which keeps later items in line with their runway index.
        for (int r = 0; r < (int)apt.rwy.size() && 2 * r + 1 < MNW_ITEMS; r++) {
            if (apt.rwy[r].num_str[0] == 'x') continue;
            busy += apt.rwy[r].len;
            std::string e1, e2;
            get_rway_strings(a, r, &e1, &e2);
            const std::string t1 = end_text(e1), t2 = end_text(e2);
            for (int m : {320 + k, 620 + k, 920 + k}) {
                MACIBM_set_menu_item(m, 2 * r, m * 300 + 2 * r, t1.c_str(), 1);
                MACIBM_set_menu_item(m, 2 * r + 1, m * 300 + 2 * r + 1, t2.c_str(), 1);
            }
        }
        for (int m : {20 + k, 320 + k, 620 + k, 920 + k}) MACIBM_layout_menu(m);
    }
    // Starting from 0, ten airports with 49,990 of runway length make 50,000, a factor of 0.25.
    msc.radio_busy_fac = fltlim(busy / 200000.0f, 0.0f, 1.0f);

    vor_lcl_max = ndb_lcl_max = -1;
    // The scan runs to the end even when one list is full, since the other may still have room.
    for (int n = 0; n < (int)vec_nav.size(); n++) {
        const vec_nav_struct& nav_aid = vec_nav[n];
        if (!nav_aid.inreg) continue;
        if (nav_aid.type == 3 && vor_lcl_max < REGION_NAVS - 1) {
            vor_lcl_to_wrl[++vor_lcl_max] = n;
            MACIBM_set_menu_item(12, vor_lcl_max, 3600 + vor_lcl_max, item_text(nav_aid.nav_name).c_str(), 1);
        } else if (nav_aid.type == 2 && ndb_lcl_max < REGION_NAVS - 1) {
            ndb_lcl_to_wrl[++ndb_lcl_max] = n;
            MACIBM_set_menu_item(13, ndb_lcl_max, 3900 + ndb_lcl_max, item_text(nav_aid.nav_name).c_str(), 1);
        }
    }
    MACIBM_layout_menu(12);
    MACIBM_layout_menu(13);

    // Fixes get a list but no menu; the first 1200 in vec_fix order are kept.
    fix_lcl_max = -1;
    for (int f = 0; f < (int)vec_fix.size() && fix_lcl_max < REGION_FIXES - 1; f++)
        if (vec_fix[f].inreg) fix_lcl_to_wrl[++fix_lcl_max] = f;
    return 1;
}
