// Weapon files: finding, reading (with the simulator's conversion and measurement and
// its report) and writing; and the load's pass over the aircraft's stations.
#include "aircraft/weapon_file.h"

#include <cmath>
#include <cstring>
#include <iomanip>
#include "aircraft/plane_build.h"
#include "flightmodel/cycle_dump.h"
#include "scene/scene_geo.h"
#include "shell/HL_TYPES.h"
#include "shell/file_io.h"
#include "shell/in_line.h"

enum { WPN_BODY_FLOATS = 20 * 18 };

static bool plain_weapon_name(const char* name)
{
    return name && FILE_plain_name(name) && !strstr(name, "..");
}

// 1 when path (500 bytes) opens as a weapon file inside the application folder, the
// stream left open; 0 otherwise, with nothing left open
static int open_weapon(const char* path)
{
    char conv[500];
    memcpy(conv, path, sizeof conv);
    conv[499] = 0;
    set_dir_chars(conv);
    if (!FILE_inside_app(conv)) return 0;
    memcpy(conv, path, sizeof conv);
    conv[499] = 0;
    if (inf_open(conv, WPN_FILE_TYPE, WPN_VERSION, 0)) return 1;
    inf[inf_use].close();
    return 0;
}

static int weapon_file_there(const char* path)
{
    if (!open_weapon(path)) return 0;
    inf[inf_use].close();
    return 1;
}

void get_wpn_path(int p, char* name, char* path)
{
    path[0] = 0;
    if (!intrange(p, 0, ACF_SLOTS - 1) || !plain_weapon_name(name)) return;
    const veh_struct& v = veh[p];
    // the aircraft's folder: its path less as many characters as its file name has
    const size_t plen = strnlen(v.path, sizeof v.path), nlen = strnlen(v.name, sizeof v.name);
    const int keep = (int)(plen >= nlen ? plen - nlen : 0);
    char own[500];
    const int n = snprintf(own, sizeof own, "%.*sweapons:%s", keep, v.path, name);
    if (n > 0 && n < (int)sizeof own && weapon_file_there(own)) {
        memcpy(path, own, sizeof own);
        return;
    }
    const int m = snprintf(own, sizeof own, "%s%s", wpn_path, name);
    if (m > 0 && m < (int)sizeof own) memcpy(path, own, sizeof own);
}

int wpn_can_exist(int p, int w)
{
    if (!intrange(p, 0, ACF_SLOTS - 1) || !intrange(w, 0, WPN_STATIONS - 1)) return 0;
    return veh[p].wpn[w].type != 0 ? 1 : 0;
}

// ---- reading ----

struct body_image {
    float r;
    float X[20][18], Y[20][18], Z[20][18];
};
static_assert(sizeof(body_image) == 4 + 3 * 1440, "the body follows the record unpadded");

static void reverse_record(wpn_struct& r)
{
#define WPN_FIELD(off, type, name, dims)                                                       \
    if constexpr (sizeof(type) == 4) {                                                         \
        unsigned char* b = reinterpret_cast<unsigned char*>(&r) + (off);                       \
        for (size_t i = 0; i < sizeof(r.name) / 4; i++) FILE_swap_4(b + 4 * i);                \
    }
#include "aircraft/wpn_fields.def"
#undef WPN_FIELD
}

static void reverse_body(body_image& b)
{
    unsigned char* bytes = reinterpret_cast<unsigned char*>(&b);
    for (size_t i = 0; i < sizeof b / 4; i++) FILE_swap_4(bytes + 4 * i);
}

// 1 with the whole record and body read; 0 for a missing, foreign or short file
static int read_image(const char* path, wpn_struct& rec, body_image& body)
{
    if (!path[0] || !open_weapon(path)) return 0;
    const bool foreign = rev_inf_bin != 0;
    auto& in = inf[inf_use];
    in.read(reinterpret_cast<char*>(&rec), sizeof rec);
    const bool rec_whole = in.gcount() == (std::streamsize)sizeof rec;
    in.read(reinterpret_cast<char*>(&body), sizeof body);
    const bool body_whole = rec_whole && in.gcount() == (std::streamsize)sizeof body;
    in.close();
    if (!body_whole) return 0;
    if (foreign) {
        reverse_record(rec);   // the fin airfoil names keep their order
        reverse_body(body);
    }
    return 1;
}

// Working units, measured from the weapon's centre of gravity, and its mass properties.
static void convert_and_measure(int p, int w)
{
    veh_struct& v = veh[p];
    wpn_struct& r = v.wpn[w];
    const float ft = con.fttomtrs;
    if (r.type == 3) {   // a gun: its centre of gravity is its mount
        r.cgY = r.y_wpn_att;
        r.cgZ = r.z_wpn_att;
    }
    r.cgY *= ft;
    r.cgZ *= ft;
    r.x_wpn_att *= ft;
    r.y_wpn_att = r.y_wpn_att * ft - r.cgY;
    r.z_wpn_att = r.z_wpn_att * ft - r.cgZ;
    r.las_range *= ft;
    r.conv_range *= ft;
    r.bul_muzzle_speed *= con.fpmtomsc * 60.0f;
    r.bul_area *= con.sftosmtr / 144.0f;
    r.added_mass *= con.lbstokgs;
    r.total_weapon_mass_max *= con.lbstokgs;
    r.fuel_warhead_mass_max *= con.lbstokgs;
    r.total_weapon_mass_now = r.total_weapon_mass_max;
    r.fuel_warhead_mass_now = r.fuel_warhead_mass_max;
    r.mis_drag_chute_S *= con.sftosmtr;
    for (float& t : r.mis_thrust) t *= con.lbstontn;
    for (int f = 0; f < 4; f++) {
        r.mis_fin_z[f] = r.mis_fin_z[f] * ft - r.cgZ;
        r.mis_fin_cr[f] *= ft;
        r.mis_fin_ct[f] *= ft;
        r.mis_fin_semilen[f] *= ft;
    }
    for (int i = 0; i < 20; i++)
        for (int j = 0; j < 18; j++) {
            v.body_X[w][i][j] *= ft;
            v.body_Y[w][i][j] = v.body_Y[w][i][j] * ft - r.cgY;
            v.body_Z[w][i][j] = v.body_Z[w][i][j] * ft - r.cgZ;
        }
    r.s_frn = r.s_sid = r.s_top = 0.0f;
    r.Jxx_unitmass = r.Jyy_unitmass = r.Jzz_unitmass = 0.0f;
    if (r.type == 3) return;
    float area = 0.0f;
    get_MI_S_body(p, w, 1, 0.0f, 0.0f, 0.0f, &r.s_frn, &r.s_sid, &r.s_top, &r.X_body_aero, &r.Y_body_aero,
                  &r.Z_body_aero, &area, &r.Jxx_unitmass, &r.Jyy_unitmass, &r.Jzz_unitmass);
    const float per_area = area > 0.0f ? 1.0f / area : 0.0f;   // a weapon without a body has no spread
    r.Jxx_unitmass *= per_area;
    r.Jyy_unitmass *= per_area;
    r.Jzz_unitmass *= per_area;
}

static void weapon_report(const wpn_struct& r, const char* path)
{
    cyc << "\n";
    CYC_banner();
    cyc << "Weaapon " << path << ":\n";
    CYC_banner();
    struct row { const char* label; float v; int w, prec; const char* unit; };
    const row rows[9] = {
        {"The frontal area                is ", r.s_frn, 8, 3, " square meters.\n"},
        {"The side area                   is ", r.s_sid, 8, 3, " square meters.\n"},
        {"The top area                    is ", r.s_top, 8, 3, " square meters.\n"},
        {"The longitudinal centroid       is ", r.Z_body_aero, 8, 3, " meters from the CG OF THE WEAPON.\n"},
        {"The lateral      centroid       is ", r.X_body_aero, 8, 3, " meters from the CG OF THE WEAPON.\n"},
        {"The vertical     centroid       is ", r.Y_body_aero, 8, 3, " meters from the CG OF THE WEAPON.\n"},
        {"The radius of gyration in roll  is ", sqrtf(fltmax2(r.Jzz_unitmass, 0.0f)), 7, 2, " meters.\n"},
        {"The radius of gyration in pitch is ", sqrtf(fltmax2(r.Jxx_unitmass, 0.0f)), 7, 2, " meters.\n"},
        {"The radius of gyration in yaw   is ", sqrtf(fltmax2(r.Jyy_unitmass, 0.0f)), 7, 2, " meters.\n\n"}};
    const auto flags = cyc.flags();
    for (const row& x : rows)   // significant digits of the default notation
        cyc << x.label << std::defaultfloat << std::setw(x.w) << std::setprecision(x.prec) << x.v << x.unit;
    cyc.flags(flags);           // the cycle dump after us writes fixed notation
}

static int read_ok;
int WPN_read_ok() { return read_ok; }

static void read_weapon(int p, int w, const char* path)
{
    veh_struct& v = veh[p];
    wpn_struct& r = v.wpn[w];
    static wpn_struct rec;     // 9.5 kB each: kept off the stack
    static body_image body;
    memset(&r, 0, sizeof r);   // a failed read leaves an empty slot, never half a weapon
    read_ok = read_image(path, rec, body);
    if (!read_ok) return;
    r = rec;
    v.body_r[w] = body.r;   // the weapon's body lives in the arrays of the part with its index
    memcpy(v.body_X[w], body.X, sizeof body.X);
    memcpy(v.body_Y[w], body.Y, sizeof body.Y);
    memcpy(v.body_Z[w], body.Z, sizeof body.Z);
    if constexpr (APP_IS_SIM) {
        convert_and_measure(p, w);
        if (p == 0 && r.type != 3) weapon_report(r, path);
    }
}

// ---- writing ----

static bool write_weapon(int p, int w, const char* name, const char* path)
{
    veh_struct& v = veh[p];
    char target[500];
    snprintf(target, sizeof target, "%s", path);
    if (!ouf_open(target, WPN_FILE_TYPE, WPN_VERSION)) return false;   // ouf_open has said why
    static body_image body;
    body.r = v.body_r[w];
    memcpy(body.X, v.body_X[w], sizeof body.X);
    memcpy(body.Y, v.body_Y[w], sizeof body.Y);
    memcpy(body.Z, v.body_Z[w], sizeof body.Z);
    ouf.write(reinterpret_cast<const char*>(&v.wpn[w]), sizeof(wpn_struct));
    ouf.write(reinterpret_cast<const char*>(&body), sizeof body);
    ouf.close();
    if (ouf.fail()) return false;
    if (!name) return true;
    // Every station carrying this weapon picks up the new file, in the aircraft being
    // flown or edited (slot 0), and that aircraft is drawn anew.
    bool reread = false;
    for (int i = 0; i < WPN_STATIONS; i++) {
        if (!v.wpn_name[i][0] || strncmp(v.wpn_name[i], name, sizeof v.wpn_name[i]) != 0) continue;
        char scratch[500];
        IO_wpn(0, 0, i, v.wpn_name[i], scratch, 0);
        reread = true;
    }
    if (reread) load_plane_geo(1, 0, 0, 0);
    return true;
}

template <class S> static void io_wpn_for(S& s, int op, int p, int w, char* name, char* path, int path_given)
{
    if constexpr (APP_KIND == PROG_DOVEDOZ) {
        return;
    } else {
        read_ok = 0;
        if (!intrange(p, 0, ACF_SLOTS - 1) || !intrange(w, 0, WPN_SLOTS - 1) || !path) return;
        if (!path_given) get_wpn_path(p, name, path);
        path[499] = 0;
        bool saved = false;
        if (op == 1) saved = write_weapon(p, w, name, path);
        else if (op == 0) read_weapon(p, w, path);
        else return;
        wpn_struct& r = veh[p].wpn[w];
        r.action_mode = 0;
        r.free_flyer = intrange(r.type, 1, 4) ? 0 : 1;
        // The editor's flag is the builder's weapon's (slot 24): a carried weapon read with
        // its aircraft, or a save that failed, leaves that weapon's changes unsaved.
        if constexpr (requires { s.wpn_mod; })
            if (p == 0 && w == 24 && (op == 0 || saved)) s.wpn_mod = 0;
    }
}

void IO_wpn(int op, int p, int w, char* name, char* path, int path_given)
{
    io_wpn_for(set, op, p, w, name, path, path_given);
}

// ---- the load's pass over the stations ----

float PLN_read_weapons(int p)
{
    veh_struct& v = veh[p];
    float mass = 0.0f;
    for (int w = 0; w < WPN_STATIONS; w++) {
        if (!v.wpn_name[w][0]) {
            v.wpn[w].type = 0;
            continue;
        }
        if (!plain_weapon_name(v.wpn_name[w]))
            xer << "The weapon name \"" << v.wpn_name[w] << "\" of " << v.path
                << " is not a plain file name; the station stays empty.\n";
        char path[500];
        IO_wpn(0, p, w, v.wpn_name[w], path, 0);
        mass += v.wpn[w].added_mass + v.wpn[w].total_weapon_mass_now;
    }
    return mass;
}
