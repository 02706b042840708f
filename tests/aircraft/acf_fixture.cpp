/*
 * Gives the aircraft tests a known aircraft, a disposable application folder and a record of
 * alerts. FixFolder builds its tree under /tmp and points the global paths at it, so code that
 * loads or saves through those paths works on the copy; its destructor removes the tree. FixAlerts
 * diverts the alert sink into a list for as long as it lives. Both work through globals, so a test
 * should hold one of each at a time, and FIX_acf_path gives a useful path only while a FixFolder
 * is alive.
 */
#include "tests/aircraft/acf_fixture.h"

#include <unistd.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include "shell/alert.h"
#include "shell/shared_records.h"

namespace fs = std::filesystem;

// Starts from all zero bytes, so whatever is not set below is 0. A test can then spoil a single
// field and know that the rest is valid.
void FIX_plane(veh_struct& v)
{
    memset(&v, 0, sizeof v);
    snprintf(v.tailnum, sizeof v.tailnum, "N1234");
    snprintf(v.author, sizeof v.author, "test fixture");
    for (int& t : v.ins_type) t = -1;
    v.Vne_kts = 160.0f;
    v.Vs_kts = 50.0f;
    v.num_engines = 1;
    v.num_thrustpoints = 1;
    v.engn_type[0] = 1;
    v.prop_type[0] = 0;
    // Equal limits leave the propeller no pitch range: it is fixed at 20 degrees.
    v.min_pitch[0] = v.max_pitch[0] = 20.0f;
    v.power_max = 180.0f;
    v.MP_max = 29.92f;
    v.RSC_idlespeed_ENGN = 700.0f;
    v.RSC_redline_ENGN = 2700.0f;
    v.RSC_mingreen_ENGN = 2000.0f;
    v.RSC_maxgreen_ENGN = 2700.0f;
    v.throt_max_FWD = 1.0f;
    v.els[0] = 4;
    v.Croot[0] = 0.5f;
    v.Ctip[0] = 0.3f;
    v.semilen_SEG[0] = 3.0f;

    // Each part enabled here gets its element count and dimensions below; a part added to the list
    // needs them as well.
    const int parts[] = {8, 9, 16, 17, 18, 44, 67, 68, 69};
    for (int k : parts) v.part_eq[k] = 1;
    for (int k : {8, 9}) {
        v.els[k] = 5;
        v.Croot[k] = 5.0f;
        v.Ctip[k] = 4.0f;
        v.semilen_SEG[k] = 15.0f;
        // The three inner elements carry flaps and the two outer ones ailerons, so no element has
        // both.
        for (int e = 0; e < 3; e++) v.flap[k][e] = 1;
        for (int e = 3; e < 5; e++) v.ail1[k][e] = 1;
    }
    for (int k : {16, 17}) {
        v.els[k] = 3;
        v.Croot[k] = v.Ctip[k] = 3.0f;
        v.semilen_SEG[k] = 5.0f;
        for (int e = 0; e < 3; e++) v.elev[k][e] = 1;
    }
    v.els[18] = 3;
    v.Croot[18] = 4.0f;
    v.Ctip[18] = 2.5f;
    v.semilen_SEG[18] = 5.0f;
    // Turns the surface upright, which makes it the fin that carries the rudder.
    v.dihed1[18] = 90.0f;
    for (int e = 0; e < 3; e++) v.rudd[18][e] = 1;
    v.els[44] = 1;
    // a fuselage of diamond sections, 1 ft wide and high, so it has a frontal area
    for (int i = 0; i < 20; i++)
        for (int j = 0; j < 18; j++) {
            // Points 0 to 8 run down one side from y = 0.5 to -0.5, widest in the middle: point 2
            // has up = 0.5 and lies at (0.25, 0.25), point 4 at (0.5, 0). The remaining points
            // stay at the origin.
            const float up = j < 9 ? 1.0f - fabsf((float)j - 4.0f) / 4.0f : 0.0f;
            v.body_X[44][i][j] = j < 9 ? 0.5f * up : 0.0f;
            v.body_Y[44][i][j] = j < 9 ? 0.5f - (float)j / 8.0f : 0.0f;
            v.body_Z[44][i][j] = (float)i;
        }
    for (int g : {67, 68, 69}) {
        v.els[g] = 1;
        v.tire_radius[g] = 0.5f;
        v.gear_deploy[g] = 1.0f;
    }
    // The flag and steer_gear name the same leg and have to change together.
    v.gear_steers[67] = 1;
    v.steer_gear = 67;
    v.ail1_vmax = 999.0f;
    // Detent 0 keeps the zero of the memset, flaps up; the two detents are entries 1 and 2.
    v.flap_detents = 2;
    v.flap_dn[1] = 15.0f;
    v.flap_dn[2] = 30.0f;
    v.m_empty = 1500.0f;
    v.m_max = 2400.0f;
    v.m_fuel_tot = 300.0f;
    v.num_tanks = 2;
    // The shares add up to 1, so each tank holds 150 of the 300, and the empty weight plus full
    // fuel stays 600 below the maximum.
    v.tank_rat[0] = v.tank_rat[1] = 0.5f;
    v.h_eqlbm = 4.0f;
    v.cockpit_M = -1;
    // airfoils of the shipped set (FixFolder brings them) for every part that can have one
    for (int k = 0; k < VEH_FOIL_PARTS; k++) {
        snprintf(v.Rafl0[k], sizeof v.Rafl0[k], "Cambered 12 Re3M.afl");
        snprintf(v.Rafl1[k], sizeof v.Rafl1[k], "Cambered 12 Re9M.afl");
        snprintf(v.Tafl0[k], sizeof v.Tafl0[k], "Cambered 12 Re3M.afl");
        snprintf(v.Tafl1[k], sizeof v.Tafl1[k], "Cambered 12 Re9M.afl");
    }
}

FixFolder::FixFolder()
{
    char tmpl[] = "/tmp/aerodeck-acf-XXXXXX";
    // mkdtemp replaces the X's in tmpl itself, so the template must be a writable array.
    root = mkdtemp(tmpl);
    app = root + "/app/";
    fs::create_directories(app + "Aircraft");
    fs::copy(fs::path(SV_APP_DIR) / "Airfoils", app + "Airfoils", fs::copy_options::recursive);
    // the instrument spec files, which the load of the user's aircraft reads
    const fs::path specs = fs::path(SV_APP_DIR) / "Resources/bitmaps/cockpit";
    for (const auto& e : fs::recursive_directory_iterator(specs))
        if (e.is_regular_file() && e.path().extension() == ".txt") {
            // Keeps each file's place relative to the cockpit folder, so subfolders are reproduced
            // in the copy.
            const fs::path to = fs::path(app) / "Resources/bitmaps/cockpit" / fs::relative(e.path(), specs);
            fs::create_directories(to.parent_path());
            fs::copy_file(e.path(), to);
        }
    snprintf(app_path, sizeof app_path, "%s", app.c_str());
    // The programs' folder paths end in a colon, while the standard library calls above use
    // slashes for the same folder.
    snprintf(acf_path, sizeof acf_path, "%sAircraft:", app.c_str());
    snprintf(afl_path, sizeof afl_path, "%sAirfoils:", app.c_str());
}

FixFolder::~FixFolder()
{
    std::error_code ec;
    // A test may have taken permissions away to provoke a failure. They are restored from the root
    // down, since a locked folder can be neither listed nor emptied.
    fs::permissions(root, fs::perms::owner_all, fs::perm_options::add, ec);
    for (auto& e : fs::recursive_directory_iterator(root, ec))
        if (e.is_directory()) fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(root, ec);
    app_path[0] = 0;
    afl_path[0] = 0;
}

// A file that cannot be opened reads as an empty string, the same as an empty file.
std::string FixFolder::bytes(const std::string& p) const
{
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

void FixFolder::put(const std::string& p, const std::string& b) const
{
    fs::create_directories(fs::path(p).parent_path());
    fs::remove(p);   // replaced: it may be linked to the build's folder
    std::ofstream f(p, std::ios::binary | std::ios::trunc);
    f.write(b.data(), (std::streamsize)b.size());
}

// The sink is a plain function without an object of its own, so it finds the list through this
// pointer.
static FixAlerts* fix_alerts;

static void fix_sink(int, const char* l1, const char* l2, const char* l3, const char* l4, int type, const char*, int)
{
    // Null lines are stored as empty strings, because a std::string cannot be built from a null
    // pointer.
    if (fix_alerts) fix_alerts->got.push_back({l1 ? l1 : "", l2 ? l2 : "", l3 ? l3 : "", l4 ? l4 : "", type});
}

FixAlerts::FixAlerts()
{
    fix_alerts = this;
    ACF_alert_sink = fix_sink;
}

FixAlerts::~FixAlerts()
{
    fix_alerts = nullptr;
    // Restores the standard alert, not whatever sink was there before, so these objects do not
    // nest.
    ACF_alert_sink = __MACIBM_alert;
}

std::string FIX_acf_path(const std::string& under)
{
    return std::string(app_path) + "Aircraft:" + under;
}
