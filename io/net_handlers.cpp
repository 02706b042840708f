// What this copy does with each peer packet. Everything from the wire is held to its
// range here: a record with a bad number is dropped whole, never half applied.
// Sections: 1 logs, 2 staging and checks, 3 sized records, 4 the label table.
#include "io/net_handlers.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include "aircraft/plane_load.h"
#include "io/net.h"
#include "io/plugin_host.h"
#include "io/sound.h"
#include "io/speech.h"
#include "render/storm_field.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "shell/file_io.h"
#include "shell/in_line.h"
#include "shell/math_helpers.h"
#include "shell/prefs.h"
#include "shell/shared_records.h"
#include "shell/window.h"
#include "shell/winproc.h"
#include "shell/world_helpers.h"
#include "sim/flight_start.h"
#include "sim/snapshot.h"
#include "sim/traffic_setup.h"
#include "world/objects.h"
#include "world/region.h"
#include "world/world_lists.h"

// NET_dispatch copies a payload whose length matches exactly into one of these records, and the
// handler then reads it from there without arguments. A record holds the last packet of its label
// until the next one overwrites it.
gset_struct net_gset;
iset_struct net_iset;
soun_struct net_soun;
objN_struct net_objN;
objL_struct net_objL;
// Filled by two labels that share an index: handle_OBJN sets the model, handle_OBJL the position,
// attitude and smoke. Either may arrive first, as neither touches the other's fields.
obj7_struct arr_obj7[NET_OBJ7];

// Sound j plays from buffer NET_SOUND_SLOT0 + j, so the network sounds take buffers 120 to 219. A
// datagram stays below 2,800 bytes and spends 5 on label and index, which leaves at most 2,794 of
// payload, or 698 whole 4-byte values.
enum { NET_SOUNDS = 100, NET_SOUND_SLOT0 = 120, NET_DGRAM_SETS = 698 };
// Filled from the front without gaps: the first empty string marks both the end of the used slots
// and the next free one.
static char sound_string[NET_SOUNDS][500];   // the file each network sound slot holds; kept for the run
static char sound_refused[500];              // the last file that could not be played, logged once

// ---- 1: logs, bounded so a flood of bad packets cannot fill the disk ----

struct log_limit_struct {
    float start;                    // REAL_time the minute began
    int   written, held;
};
static log_limit_struct bad_length_log, wrong_size_log, refused_log;

// Writes at most ten messages a minute for each limiter and counts the rest. With 25 messages in
// one minute, 10 are written and 15 held; the line about the 15 appears only when the next message
// comes after the minute is over.
static void limited(log_limit_struct& l, const char* what, const std::string& text)
{
    // A new minute starts with the first message ever, after 60 s, or when REAL_time has gone
    // backwards; without the last test a reset clock could hold messages back for a long time.
    if (l.written + l.held == 0 || mnw.REAL_time - l.start >= 60.0f || mnw.REAL_time < l.start) {
        if (l.held) xer << l.held << " more " << what << " messages in the last minute were not written.\n";
        l = {mnw.REAL_time, 0, 0};
    }
    if (l.written < 10) {
        l.written++;
        xer << text;
        xer.flush();
    } else {
        l.held++;
    }
}

void NET_log_bad_length(const char* label, int len, int index)
{
    // The label comes straight from the packet and has no terminator, so strnlen bounds the read
    // to its four bytes.
    limited(bad_length_log, "bad UDP data",
            std::string("\nWarning! Bad UDP data! Remember, the length must be the size of your data structure or "
                        "message, plus 5 for packaging\n") +
                "This length is " + std::to_string(len) +
                " (in bytes, NOT including the 4-byte label and 1-byte index.\n" + "label    [0->3]=" +
                std::string(label, strnlen(label, 4)) + " (4-digit label to be used by Skyvale)\n" +
                "index    [4   ]=" + std::to_string(index) +
                " (may be a 1-byte value 0 to 255, indicating the type of net connector that sent the data)\n\n");
}

static void log_wrong_size(const char* label, int len, int size)
{
    limited(wrong_size_log, "wrong-size record",
            std::string("I could not apply the ") + label + " message! I recieved " + std::to_string(len) +
                " bytes is the length I received after the packaging." + " bytes but needed " + std::to_string(size) +
                " bytes is the size of the structure that I have to fill." + " bytes!\n");
}

// A packet its sender's role does not allow: dropped whole and noted.
static void log_refused(const char* label, int index, uint32_t from, const char* what)
{
    // Fifteen characters and a terminator hold the longest dotted address, 255.255.255.255.
    char dotted[16];
    ip_int_to_str(from, dotted);
    limited(refused_log, "refused packet",
            std::string("Refused the ") + std::string(label, 4) + " packet (index " + std::to_string(index) +
                ") from " + dotted + ": " + what + "\n");
}

// Names each unknown address once per run. It keeps its own list instead of using limited, because
// one sender may go on for hours and a line a minute would still repeat.
void NET_log_stranger(uint32_t from)
{
    static uint32_t told[64];
    static int n_told;
    for (int i = 0; i < n_told; i++)
        if (told[i] == from) return;
    if (n_told == 64) return;       // a scan from many addresses: the first 64 are enough
    told[n_told++] = from;
    char dotted[16];
    ip_int_to_str(from, dotted);
    xer << "Ignored network packets from " << dotted << ": no connection slot names that address.\n";
    xer.flush();
}

// ---- 2: staging and checks ----

void NET_clear_staging()
{
    memset(&net_gset, 0, sizeof net_gset);
    memset(&net_iset, 0, sizeof net_iset);
    memset(&net_soun, 0, sizeof net_soun);
    memset(&net_objN, 0, sizeof net_objN);
    memset(&net_objL, 0, sizeof net_objL);
    memset(arr_obj7, 0, sizeof arr_obj7);
}

static bool finite_all(const float* v, int n)
{
    // Callers may pass the first float of a run that spans several fields, so n counts floats in
    // memory, not the elements of one array.
    for (int i = 0; i < n; i++)
        if (!std::isfinite(v[i])) return false;
    return true;
}

// Latitude, longitude and elevation of a record packed to 4: read through a copy, as
// the doubles need not be aligned.
struct place_struct { double lat, lon, ele; };
static place_struct place_at(const void* lat_lon_ele)
{
    place_struct p;
    memcpy(&p, lat_lon_ele, sizeof p);
    return p;
}

// A position from the wire: finite, a latitude within the poles.
static bool good_place(const void* lat_lon_ele)
{
    const place_struct p = place_at(lat_lon_ele);
    // Longitude only has to be finite here; a caller that needs it within 180 degrees must test
    // that itself.
    return std::isfinite(p.lat) && std::isfinite(p.lon) && std::isfinite(p.ele) && std::fabs(p.lat) <= 90.0;
}

// A text field of the wire cut at its width less one.
static void cut(char* text, size_t width) { text[width - 1] = 0; }

// Copies at most cap - 1 characters and always terminates. The source needs no terminator within
// that length, and memmove allows the two buffers to overlap.
static void copy_text(char* to, size_t cap, const char* from)
{
    const size_t n = strnlen(from, cap - 1);
    memmove(to, from, n);
    to[n] = 0;
}

// The result is in the local frame of the region loaded now, so any check_for_shift has to come
// before this call. The position must have passed good_place.
static void local_of(const void* lat_lon_ele, double* x, double* y, double* z)
{
    const place_struct p = place_at(lat_lon_ele);
    xdob_xyz_with_latlonel(x, y, z, p.lat, p.lon, p.ele);
}

// ---- 3: the sized records ----

void handle_GSET()
{
    const int i = net_gset.index;
    const float v = net_gset.change_it_to;
    // NaN has to go here: it fails both comparisons of the clamp below, so it would pass through
    // unchanged and reach the integer cast. Infinity needs no test, since the clamp brings it to
    // an end of the range.
    if (i < 0 || i > 23 || std::isnan(v)) return;
    // The rendering options screen's own ranges; its colour depth is 16 or 32 only.
    struct gset_row { int32_t* ip; float* fp; float lo, hi; };
    // The packet's index is the row number, so the order of the rows is part of the protocol. Each
    // row sets either ip or fp, and the store below relies on that.
    const gset_row rows[24] = {
        {&mnw.tex_res, nullptr, 0, 4},          {&mnw.x_res_req, nullptr, 1024, 9999},
        {&mnw.y_res_req, nullptr, 768, 9999},   {&mnw.col_res_req, nullptr, 16, 32},
        {&mnw.set_res_req, nullptr, 0, 1},      {&set.numacf, nullptr, 1, ACF_SLOTS},
        {&ren.aglevel, nullptr, 0, 5},          {&ren.agdist, nullptr, 0, 20},
        {&set.drawvectors, nullptr, 0, 1},      {&set.drawcars, nullptr, 0, 1},
        {&set.drawboats, nullptr, 0, 1},        {&set.drawobjects, nullptr, 0, 1},
        {&set.drawfires, nullptr, 0, 1},        {&set.drawtexlites, nullptr, 0, 1},
        {&ren.sel_plot_shadows, nullptr, 0, 1}, {&set.draw_g_load, nullptr, 0, 1},
        {&set.drawtlines, nullptr, 0, 1},       {nullptr, &ren.off_lat_deg, -180, 180},
        {nullptr, &ren.off_lat_rat, -9.9f, 9.9f}, {nullptr, &ren.off_vrt_deg, -180, 180},
        {nullptr, &ren.off_vrt_rat, -9.9f, 9.9f}, {nullptr, &ren.FOV, 15, 160},
        {&ren.vert1, nullptr, 0, 1},            {&ren.vert2, nullptr, 0, 1},
    };
    const gset_row& r = rows[i];
    // Out-of-range values are pulled to the nearest limit, not dropped: index 21 with 200 sets FOV
    // to 160.
    float held = v < r.lo ? r.lo : v > r.hi ? r.hi : v;
    // Anything that is not exactly 32 after the clamp becomes 16, so 24 gives 16 while 40 is first
    // cut to 32 and stays 32.
    if (r.ip == &mnw.col_res_req) held = held == 32 ? 32 : 16;
    if (r.ip) *r.ip = (int32_t)held;            // toward zero
    else *r.fp = held;
}

static void handle_ISET()
{
    const int i = net_iset.index;
    if (i < 0 || i >= NET_SLOTS) return;
    // Both texts are terminated before use, since a sender can fill a field to its last byte.
    cut(net_iset.their_ip_str, sizeof net_iset.their_ip_str);
    cut(net_iset.their_port_str, sizeof net_iset.their_port_str);
    copy_text(net.their_ip_str[i], sizeof net.their_ip_str[i], net_iset.their_ip_str);
    copy_text(net.their_port_str[i], sizeof net.their_port_str[i], net_iset.their_port_str);
    net.use_ip[i] = net_iset.use_ip != 0;
}

// Starts the user's flight at an airport: finds the airport by its identifier, checks the start
// against its lists, closes any open screen, moves the scenery and then begins the flight.
void handle_PAPT()
{
    char id[5] = {};
    memcpy(id, net_papt.apt_id, 4);
    // The identifier is padded with blanks to four characters; turning blanks in the last two
    // places into terminators makes "AB  " match "AB".
    for (int c = 2; c < 4; c++)
        if (id[c] == ' ') id[c] = 0;
    get_index_from_id(id, 1, &msc.loc_apt_wrl, (float)flt[0].dob_lat, (float)flt[0].dob_lon);
    const int a = msc.loc_apt_wrl, type = net_papt.type_start, k = net_papt.rwy_ram;
    if (a < 0 || a >= (int)vec_apt.size() || type < 600 || type > 603) return;
    const vec_apt_struct& apt = vec_apt[a];
    // The meaning of rwy_ram depends on the type: for 600 it indexes the airport's sta list, for
    // 601 to 603 its runways.
    const int n = type == 600 ? (int)apt.sta.size() : (int)apt.rwy.size();
    // A runway is required even for type 600, because the scenery shift below takes its position
    // from runway 0.
    if (k < 0 || k >= n || net_papt.backwards < 0 || net_papt.backwards > 1 || apt.rwy.empty()) return;
    msc.lcl_rwy_ram = k;
    msc.backwards = net_papt.backwards;
    if (mnw.top_win != 0)
        MACIBM_startwind(0, "So we initflt to window 0 as needed for flying, not init with a subwindow up, which "
                            "would set our background and stuff up for the in-cockpit view with a sub-window still "
                            "in place!");
    check_for_shift(apt.rwy[0].lat, apt.rwy[0].lon);
    init_flt_0(608, type);
}

// A sound a peer names: plain names joined by separators, split as the installed sounds
// are named (folder with its ':' and file); the file is looked for as theirs are, in the
// aircraft's own sound folder first, then the shared set.
static bool peer_sound(const char* name, std::string& folder, std::string& file)
{
    // A name of 256 characters or more is refused, never shortened, as a cut name could match some
    // other file.
    const size_t n = strnlen(name, 256);
    if (n == 0 || n >= 256) return false;
    folder.clear();
    std::string part;
    // The loop runs one step past the last character so that the terminator closes the last part.
    // For "a/b/c" the parts a and b make the folder "a:b:" and c becomes the file. When the result
    // is false, folder and file may be half filled and must not be used.
    for (size_t i = 0; i <= n; i++) {
        const char c = i < n ? name[i] : 0;
        if (c && c != ':' && c != '/' && c != '\\') {
            part += c;
            continue;
        }
        // An empty part is a leading separator (absolute) or a run of them.
        if (!FILE_plain_name(part.c_str())) return false;
        if (c) folder += part + ":";
        else file = part;
        part.clear();
    }
    return true;
}

// Plays a sound by name, loading it on first use. Later requests find the name in sound_string and
// go straight to the playback at the end.
void handle_SOUN()
{
    cut(net_soun.path, sizeof net_soun.path);
    const char* name = net_soun.path;
    // The search ends at the matching slot or at the first empty one. Names are compared as text,
    // so "a/b" and "a:b" take two slots although they split into the same folder and file.
    int j = 0;
    while (j < NET_SOUNDS && sound_string[j][0] && strcmp(sound_string[j], name) != 0) j++;
    // With all 100 slots holding other names the request is dropped; no slot is given up for a new
    // sound.
    if (j == NET_SOUNDS) return;
    const bool loaded = sound_string[j][0] != 0;
    if (mnw.track_net) xer << "OK we have received a request to play the following sound: " << name << "\n";
    if (!loaded) {
        // Only a usable file inside the sound set takes a slot: the installed sounds' loader
        // treats a bad file as fatal, a peer's must not be.
        std::string folder, file, base, found;
        // The file the loader would read must lie inside its folder (no link out) and be usable.
        const bool ok = peer_sound(name, folder, file) &&
                        !(found = SOUND_found_file(folder.c_str(), file.c_str(), &base)).empty() &&
                        FILE_inside_folder(found.c_str(), base.c_str()) && SOUND_file_usable(found);
        if (!ok) {
            // Only the last refused name is remembered, so a repeated request logs once, while two
            // bad names sent in turn log each time.
            if (strcmp(sound_refused, name) != 0) {
                copy_text(sound_refused, sizeof sound_refused, name);
                xer << "A peer asked for the sound " << name << ", which is not a usable sound file.\n";
                xer.flush();
            }
            return;
        }
        // The slot is claimed only now, after the checks, so a refused name leaves it free for the
        // next request.
        copy_text(sound_string[j], sizeof sound_string[j], name);
        if (mnw.track_net) xer << "OK we will load this sound: " << name << " into index: " << j << "\n";
        SOUND_fill_buffer(NET_SOUND_SLOT0 + j, folder.c_str(), file.c_str());
    } else if (mnw.track_net) {
        xer << "OK the index that already holds this sound is: " << j << "\n";
    }
    if (mnw.track_net) xer << "OK playing net sound #" << j << "\n\n";
    SOUND_play_buffer(NET_SOUND_SLOT0 + j, 1.0f, 1.0f);
}

// Shared by VEH1 and VEHA. The caller must already have checked p, the position and the angles,
// since nothing is tested here.
static void place_aircraft(int p, const void* lat_lon_ele, const float psi_the_phi[3])
{
    flt_struct& f = flt[p];
    local_of(lat_lon_ele, &f.dob_x, &f.dob_y, &f.dob_z);
    f.psi = psi_the_phi[0];
    f.the = psi_the_phi[1];
    f.phi = psi_the_phi[2];
    net.getting_loc[p] = 1;
}

void handle_VEH1()
{
    const int p = net_veh1.p;
    // numacf bounds the aircraft in use and ACF_SLOTS the array itself, so a wrong numacf alone
    // cannot lead outside flt.
    if (p < 0 || p >= set.numacf || p >= ACF_SLOTS) return;
    if (!good_place(net_veh1.lat_lon_ele) || !finite_all(net_veh1.psi_the_phi, 3)) return;
    place_aircraft(p, net_veh1.lat_lon_ele, net_veh1.psi_the_phi);
}

void handle_VEHA(int first_plane)
{
    const vehA_struct& a = net_vehA;
    const double view[3] = {a.lat_view, a.lon_view, a.ele_view};
    // These checks rest on the record's layout: psi_view must begin three consecutive floats, and
    // the 30 are three angles for each of ten aircraft.
    if (!good_place(view) || !finite_all(&a.psi_view, 3) || !finite_all(&a.psi_the_phi[0][0], 30)) return;
    // Every slot is checked, including those past num_p, so a sender must put valid numbers in
    // unused slots too or the whole record is dropped.
    for (int i = 0; i < ACF_SLOTS; i++)
        if (!good_place(a.lat_lon_ele[i])) return;
    // With first_plane 1 the user's aircraft 0 is left alone: a num_p of 3 then places aircraft 1
    // and 2.
    for (int i = first_plane; i < a.num_p && i < set.numacf && i < ACF_SLOTS; i++)
        place_aircraft(i, a.lat_lon_ele[i], a.psi_the_phi[i]);
    // A view latitude or longitude of exactly zero means the record carries no camera, and the
    // present view stays as it is.
    if (a.lat_view != 0.0 && a.lon_view != 0.0) {
        net.getting_camera = 1;
        double x, y, z;
        local_of(view, &x, &y, &z);
        ren.view_xyz[0] = (float)x;
        ren.view_xyz[1] = (float)y;
        ren.view_xyz[2] = (float)z;
        ren.basic_the = a.the_view;
        ren.basic_psi = a.psi_view;
        ren.basic_phi = a.phi_view;
    }
}

static void handle_OBJN()
{
    const int i = net_objN.index;
    if (i < 0 || i >= NET_OBJ7) return;
    cut(net_objN.path, sizeof net_objN.path);
    char full[1000];
    const char* rel = net_objN.path;
    // The path must be relative, because app_path is put in front of it below.
    if (!rel[0] || rel[0] == '/' || rel[0] == '\\' || rel[0] == ':') return;
    snprintf(full, sizeof full, "%s%s", app_path, rel);
    // The length is tested on the joined path, which also ensures that rel alone fits the 500-byte
    // copy below.
    if (strlen(full) >= 500 || !FILE_inside_app(full)) {
        xer << "A peer named the object file " << rel << ", which is not inside the application folder.\n";
        xer.flush();
        return;
    }
    char path[500];
    copy_text(path, sizeof path, rel);
    const int m = build_obs(0, 0, 0, 0, path, 8, 12);
    // A negative result means no model was built; the object then keeps the model it had.
    if (m >= 0) arr_obj7[i].model_index = m;
}

void handle_OBJL()
{
    const objL_struct& o = net_objL;
    if (o.index < 0 || o.index >= NET_OBJ7) return;
    // All values are tested before the first one is stored, so a bad record leaves the object
    // where it was.
    if (!good_place(o.lat_lon_ele) || !finite_all(o.psi_the_phi, 3) || !std::isfinite(o.smoke_size)) return;
    obj7_struct& d = arr_obj7[o.index];
    double x, y, z;
    local_of(o.lat_lon_ele, &x, &y, &z);
    d.x = (float)x;
    d.y = (float)y;
    d.z = (float)z;
    d.psi = o.psi_the_phi[0];
    d.the = o.psi_the_phi[1];
    d.phi = o.psi_the_phi[2];
    d.on_ground = o.on_ground;
    d.smoke_size = o.smoke_size;
}

// Both arrays must have the same length N, so a mismatch between the record and the weather fields
// fails to compile instead of copying too much.
template <size_t N> static void take(float (&to)[N], const float (&from)[N]) { memcpy(to, from, sizeof to); }

void handle_STAT(int index, int from_master)
{
    const stat_struct& s = net_stat;
    // Tests everything from tops_h_MSL up to fail_stat as one run of floats. A field of another
    // type put between the two would be read as a float here.
    if (!finite_all(s.tops_h_MSL, (int)((offsetof(stat_struct, fail_stat) - offsetof(stat_struct, tops_h_MSL)) / 4)))
        return;
    // The index byte can lower a sender's standing but not raise it. A master address with index
    // 14 counts as master, the same address with index 8 is held to the peer rules, and index 14
    // from any other address is still a peer.
    const bool peer = index <= 8 || !from_master;
    const bool master = !peer && index <= 18 && from_master;
    // While window 5 is open here, a peer's clock and date are skipped so that they do not
    // overwrite what is being set; a master's still apply. Window 4 does the same for the weather
    // below.
    if (!(peer && mnw.top_win == 5)) {
        mnw.zulu_time = s.z_time < 0 ? 0 : s.z_time > 86400 ? 86400 : s.z_time;
        mnw.locl_date_jan1 = (int)(s.local_date < 0 ? 0 : s.local_date > 365 ? 365 : s.local_date);
    }
    if (!(peer && mnw.top_win == 4)) {
        for (int l = 0; l < 2; l++) atm.cld_type[l] = intlim(s.cld_type[l], 0, 5);
        take(atm.tops_h_MSL, s.tops_h_MSL);
        take(atm.base_h_MSL, s.base_h_MSL);
        take(atm.set_wind_alt_mtrs, s.set_wind_alt_mtrs);
        take(atm.set_turb_inc, s.set_turb_inc);
        take(atm.set_wind_dir_mag, s.set_wind_dir_mag);
        take(atm.set_wind_spd_kts, s.set_wind_spd_kts);
        take(atm.set_shear_dir, s.set_shear_dir);
        take(atm.set_shear_spd_kts, s.set_shear_spd_kts);
        if (master) atm.vis_rep = s.vis_rep;
        atm.rain_set = s.rain_set;
        atm.tstm_set = s.tstm_set;
        con.sl_T_cel = s.sl_T_cel;
        con.sl_P_pas = s.sl_P_pas;
        atm.wave_amp = s.wave_amp;
        atm.wave_dir = (int32_t)std::fmod(s.wave_dir, 360.0f);   // finite, so the cast is defined
        // Rebuilding the storm grid visits every cell, so it is done only when the seed differs
        // from the current one; repeated packets with the same seed skip it.
        if (s.chr_dat[2] != atm.weather_seed) {
            atm.weather_seed = s.chr_dat[2];
            const int pl = env.planet == 1 ? 1 : 0;   // every storm cell of the planet's grid
            for (int b = 0; b < lat_secs[pl]; b++)
                for (int a = 0; a < lon_secs[pl]; a++) gen_wx_for_sec(a, b);
        }
        hold_weather_settings(false);
    }
    if (master) {
        mnw.paused = s.chr_dat[0];
        set.numacf = intlim(s.chr_dat[1], 1, ACF_SLOTS);
        take(flt[0].m_fuel, s.m_fuel);
        flt[0].m_fixed = s.m_fixed;
        flt[0].m_jettison = s.m_jettison;
        flt[0].cgz_ref_to_default = s.cgz_ref_to_default;
        for (int k = 0; k < FLT_FAIL_SLOTS; k++) flt[0].fail_stat[k] = (int8_t)intlim(s.fail_stat[k], 0, 6);
    }
    // Has to follow the numacf change above: aircraft that a larger count brings into use have no
    // name yet, and each such slot gets a random aircraft and a start of its own.
    const int n = intlim(SVPGetNumberPlanesToHandle(set.numacf, 1), 0, ACF_SLOTS);
    for (int p = 0; p < n; p++)
        if (!veh[p].name[0]) {
            get_random_plane(p);
            init_flt_p_other_ai(p);
        }
}

static void handle_SNAP(int index, uint32_t from)
{
    snap_struct& s = net_snap;
    // Checked before p_them_to_p_us, because that call can claim a free aircraft for a new address
    // and a bad record must not use one up.
    if (!good_place(s.lat_lon_ele) || !finite_all(s.lcl_net_time, 2) || !finite_all(s.pln_vel_ang, 6) ||
        !finite_all(s.weights, 4) || !finite_all(s.boat_loc, 4))
        return;
    // The sender's own aircraft number is read as 0 to 255; without the cast a char of 128 or more
    // could turn negative.
    const int q = p_them_to_p_us(index, from, (uint8_t)s.chr_dat[1]);
    if (q < 0) return;
    // The staged record is rewritten with the local aircraft number, which is where the recall
    // finds the aircraft to set.
    s.chr_dat[1] = (char)q;
    snap_recall(s, s, 0.5f);
}

static void handle_VEHN(int index, uint32_t from)
{
    cut(net_vehN.path, sizeof net_vehN.path);
    const char* path = net_vehN.path;
    // name ends up after the last separator, so "Aircraft:A:b" gives "b"; path keeps the whole
    // text.
    const char* name = path;
    for (const char* c = path; *c; c++)
        if (*c == ':' || *c == '/' || *c == '\\') name = c + 1;
    // Only an aircraft file inside the Aircraft folder is loaded for a peer.
    if (!PREF_aircraft_allowed(name, path)) {
        xer << "A peer named the aircraft " << path << ", which is not an aircraft file in the Aircraft folder.\n";
        xer.flush();
        return;
    }
    char full[1000];
    snprintf(full, sizeof full, "%s%s", app_path, path);
    // A peer's aircraft we do not have loads nothing (the loader would put the default
    // aircraft in its place, or end the program without one).
    std::string on_disk = full;
    set_dir_chars(on_disk);
    std::error_code ec;
    // The error_code form returns false on a file system error instead of throwing, so a path that
    // cannot be examined counts as not installed.
    if (!std::filesystem::is_regular_file(FILE_find_path(on_disk.c_str(), 0), ec)) {
        xer << "A peer named the aircraft " << path << ", which this installation does not have.\n";
        xer.flush();
        return;
    }
    // The aircraft is claimed only after the file is known to be usable here. A repeated packet
    // with the name already loaded stops at the next line and costs no reload.
    const int q = p_them_to_p_us(index, from, net_vehN.p);
    if (q < 0 || strcmp(name, veh[q].name) == 0) return;
    // Name and path are stored first, since load_plane is given only the aircraft number.
    copy_text(veh[q].name, sizeof veh[q].name, name);
    copy_text(veh[q].path, sizeof veh[q].path, full);
    load_plane(q);
    // Aircraft 0 is the user's own, so a new one also restarts the flight and returns to window 0.
    if (q == 0) {
        init_flt_0(608, 601);
        MACIBM_startwind(0, "from new plane found in net");
    }
}

// ---- 4: the other labels and the table ----

// A field of blank-padded decimal digits: -1 when it holds anything else or no digit.
static long digits_of(const char* t, int width)
{
    // Blanks are accepted only before the first digit: "  42" gives 42 and "42  " gives -1. A
    // terminator also gives -1 and ends the read there. The widths in use reach 7 digits, far
    // below the limit of long.
    long v = 0;
    int digits = 0;
    for (int i = 0; i < width; i++) {
        if (t[i] == ' ' && digits == 0) continue;
        if (t[i] < '0' || t[i] > '9') return -1;
        v = v * 10 + (t[i] - '0');
        digits++;
    }
    return digits ? v : -1;
}

static void handle_PMAP(const char* t, int len)
{
    // Exactly 30 characters, or 31 when the sender included the terminator.
    if (len != 30 && !(len == 31 && t[30] == 0)) return;
    long f[6];
    // The fields in order are longitude, latitude, heading, altitude, speed and aircraft number;
    // each offset is the one before plus its width, and the last ends at 30.
    const int at[6] = {0, 7, 14, 17, 23, 28}, width[6] = {7, 7, 3, 6, 5, 2};
    for (int i = 0; i < 6; i++)
        if ((f[i] = digits_of(t + at[i], width[i])) < 0) return;
    const int n = (int)f[5];
    // The offset of 500 lets unsigned digits carry negative degrees: 3776000 becomes 377.6 - 500 =
    // -122.4.
    const float lon = (float)f[0] / 10000.0f - 500.0f, lat = (float)f[1] / 10000.0f - 500.0f;
    if (n > 9 || std::fabs(lat) > 90.0f || std::fabs(lon) > 180.0f) return;
    set.cus_v = (float)f[4];
    set.cus_alt = (float)f[3];
    set.cus_psi = (float)f[2];
    set.cus_lat = lat;
    set.cus_lon = lon;
    if (n == 0) {
        // The scenery first, as for a situation: a custom start outside the loaded
        // region would be placed in the wrong frame.
        check_for_shift(set.cus_lat, set.cus_lon);
        init_flt_0(1200, 0);
        MACIBM_startwind(0, "from net str_map_placement");
        return;
    }
    // Aircraft 1 to 9 are placed in the frame already loaded, without moving the scenery, since
    // that would affect the user's flight.
    double x, y, z;
    xdob_xyz_with_latlonel(&x, &y, &z, set.cus_lat, set.cus_lon, set.cus_alt);
    init_flt_p(n, 0.0f, set.cus_psi, 0.0f, (float)x, (float)y, (float)z, set.cus_v);
}

static void handle_LSIT(const char* name)
{
    // name must be terminated by the caller. The colon is refused separately because it separates
    // folders in the path built below.
    if (!FILE_plain_name(name) || strchr(name, ':')) return;
    char path[1000], acf_name[500], rel[500];
    snprintf(path, sizeof path, "%sOutput:situations:%s", app_path, name);
    if (strlen(path) >= 500) return;
    // The order matters: the aircraft named in the file is checked first, and only if that
    // succeeds does handle_prefs read the situation into the running state.
    if (!PREF_stored_aircraft(path, acf_name, rel) || !handle_prefs(PREF_SITUATION, PREF_READ, path)) return;
    char full[1000];
    // load_plane gets the full path, so app_path is put in front of the one just read, as
    // handle_VEHN does.
    snprintf(full, sizeof full, "%s%s", app_path, veh[0].path);
    copy_text(veh[0].path, sizeof veh[0].path, full);
    load_plane(0);
    check_for_shift(set.cus_lat, set.cus_lon);
    init_flt_0(303, 0);
    APPLICATION_handlemenu(1500);
}

static void handle_MOUS(const char* t, int len)
{
    if (len < 8) return;
    // Two fields of four digits each; a malformed one comes back as -1 and is dropped by the range
    // test below.
    const long x = digits_of(t, 4), y = digits_of(t + 4, 4);
    const float scale = mnw.xy_scale > 0 ? mnw.xy_scale : 1.0f;
    // The limits are in scaled units: 2,048 pixels at a scale of 2 allow x up to 1024. Before the
    // window size is known, 1024 by 768 is used.
    const float w = mnw.x_res_now > 0 ? mnw.x_res_now / scale : 1024.0f;
    const float h = mnw.y_res_now > 0 ? mnw.y_res_now / scale : 768.0f;
    if (x < 0 || y < 0 || x > w || y > h) return;
    mnw.mx = (float)x;
    mnw.my = (float)y;
    MACIBM_handleclick(0);
}

static void handle_MENU(const char* t)
{
    long v = 0;
    int n = 0;
    for (; t[n]; n++) {
        // A seventh digit drops the packet, so the largest value is 999999 and the cast to int
        // cannot overflow. An empty text does nothing.
        if (t[n] < '0' || t[n] > '9' || n >= 6) return;
        v = v * 10 + (t[n] - '0');
    }
    if (n) APPLICATION_handlemenu((int)v);
}

static void handle_PING(uint32_t from)
{
    // The second test drops our own PING when it comes back to us.
    if (net.auto_set_mp != 1 || from == net.our_ip_int) return;
    net.use_ip[21] = 1;
    ip_int_to_str(from, net.their_ip_str[21]);
    // The address has to be resolved before the reply, as NET_send sends nothing to an unresolved
    // slot. Slot 21 is reused for each PING.
    update_ip_with_str(21);
    NET_send("ECHO", nullptr, 0, 21);
}

static void handle_ECHO(uint32_t from)
{
    // An ECHO counts only from the address that slot 21 holds at this moment.
    if (net.auto_set_mp != 1 || NET_slot_of(from, 21, 21) < 0) return;
    char dotted[16];
    ip_int_to_str(from, dotted);
    // A sender already listed in slots 0 to 8 is not added again, so repeated ECHOs do not fill
    // the slots.
    for (int s = 0; s <= 8; s++)
        if (net.use_ip[s] && strcmp(net.their_ip_str[s], dotted) == 0) return;
    // Takes the first free slot of 0 to 7. When those are in use the search stops at 8, and slot 8
    // is taken whatever it held.
    int s = 0;
    while (s < 8 && net.use_ip[s]) s++;
    net.use_ip[s] = 1;
    copy_text(net.their_ip_str[s], sizeof net.their_ip_str[s], dotted);
    update_ip_with_str(s);
}

static int first_byte_of(const unsigned char* p, int len)
{
    // The low byte of a 4-byte integer in host order, 0 to 255, which leaves -1 free to mean too
    // short.
    int32_t v;
    if (len < 4) return -1;
    memcpy(&v, p, 4);
    return v & 0xFF;
}

// size is the exact payload length: a shorter or longer record is logged and dropped, never padded
// or cut.
struct sized_struct {
    char  label[5];
    void* staging;
    int   size;
};

// Works in a fixed order: the sender's role, the master-only labels, the copy to staging, the
// refusals by role, then the handler. A new label needs its row in the tables as well as its
// branch at the end.
void NET_dispatch(const char* label, int index, uint32_t from, unsigned char* payload, int len)
{
    static const sized_struct sized[] = {
        {"GSET", &net_gset, sizeof net_gset}, {"ISET", &net_iset, sizeof net_iset},
        {"PAPT", &net_papt, sizeof net_papt}, {"SOUN", &net_soun, sizeof net_soun},
        {"VEHN", &net_vehN, sizeof net_vehN}, {"VEH1", &net_veh1, sizeof net_veh1},
        {"VEHA", &net_vehA, sizeof net_vehA}, {"OBJN", &net_objN, sizeof net_objN},
        {"OBJL", &net_objL, sizeof net_objL}, {"STAT", &net_stat, sizeof net_stat},
        {"SNAP", &net_snap, sizeof net_snap},
    };
    // The master's controls: only from a master or instructor machine's address.
    static const char* const master_only[] = {"MENU", "QUIT", "CHAR", "MOUS", "LSIT", "PAPT", "PMAP", "ISET", "GSET",
                                              "FAIL", "RECO", "RFLY", "R_FR", "R_RR", "R_SR", "PAUS", "R_SF",
                                              "R_RF", "R_FF", "STOP"};
    // Paired by position with replay_mode below, so an entry added to one needs its partner in the
    // other.
    static const char* const replay[] = {"RFLY", "R_FR", "R_RR", "R_SR", "PAUS", "R_SF", "R_RF", "R_FF"};
    static const int replay_mode[] = {0, 2, 3, 4, 5, 6, 7, 8};
    const auto is = [label](const char* l) { return memcmp(label, l, 4) == 0; };

    const int role = NET_role_of(from);
    const int from_master = role == NET_ROLE_MASTER;
    // Dropped without a log line, unlike the refusals further down.
    for (const char* m : master_only)
        if (is(m) && !from_master) return;
    for (const sized_struct& s : sized)
        if (is(s.label)) {
            if (len != s.size) return log_wrong_size(s.label, len, s.size);
            memcpy(s.staging, payload, (size_t)s.size);
        }
    // A peer's index byte is only its claim: the slot its address holds decides. Only
    // the master or instructor drives the user's aircraft or sets this copy's values.
    const bool peer = role == NET_ROLE_PEER;
    if (peer && (is("DATA") || is("DSEL") || is("USEL") || is("DCOC") || is("UCOC")))
        return log_refused(label, index, from, "a multiplayer peer or visual may not set this copy's values.");
    if ((is("SNAP") || is("VEHN")) && index > 8 && !from_master)
        return log_refused(label, index, from, "only a master or instructor drives aircraft by that index.");
    if ((is("VEH1") || is("VEHA")) && peer)
        return log_refused(label, index, from, "a multiplayer peer or visual may not place aircraft.");
    // This test reads the staged record, which is why the copy to staging comes before the role
    // checks.
    if (is("VEH1") && net_veh1.p == 0 && !from_master)
        return log_refused(label, index, from, "only a master or instructor moves the user's aircraft.");
    const char* text = (const char*)payload;
    if (is("PING")) handle_PING(from);
    else if (is("ECHO")) handle_ECHO(from);
    else if (is("DATA")) NET_handle_data(payload, len / (int)sizeof(data_struct));
    else if (is("DSEL") || is("USEL") || is("DCOC") || is("UCOC")) {
        int32_t sets[NET_DGRAM_SETS];
        // A payload that is not a multiple of 4 loses its odd bytes: 10 bytes give two values.
        const int n = len / 4 < NET_DGRAM_SETS ? len / 4 : NET_DGRAM_SETS;
        memcpy(sets, payload, (size_t)n * 4);
        NET_handle_dsel(label, sets, n);
    } else if (is("FAIL") || is("RECO")) {
        const int k = first_byte_of(payload, len);
        // An index past the end goes to the last slot rather than being dropped. FAIL stores 6,
        // the highest state handle_STAT accepts, and RECO clears it to 0.
        if (k >= 0) flt[0].fail_stat[k < FLT_FAIL_SLOTS ? k : FLT_FAIL_SLOTS - 1] = is("FAIL") ? 6 : 0;
    } else if (is("GSET")) handle_GSET();
    else if (is("ISET")) handle_ISET();
    else if (is("PAPT")) handle_PAPT();
    else if (is("SOUN")) handle_SOUN();
    else if (is("VEHN")) handle_VEHN(index, from);
    else if (is("VEH1")) handle_VEH1();
    else if (is("VEHA")) handle_VEHA(from_master ? 0 : 1);
    else if (is("OBJN")) handle_OBJN();
    else if (is("OBJL")) handle_OBJL();
    else if (is("STAT")) handle_STAT(index, from_master);
    else if (is("SNAP")) handle_SNAP(index, from);
    else if (is("STOP")) flt[0].update_type = 0;
    else if (is("LSIT")) handle_LSIT(text);
    else if (is("PMAP")) handle_PMAP(text, len);
    else if (is("MENU")) handle_MENU(text);
    else if (is("CHAR")) {
        const int c = first_byte_of(payload, len);
        if (c >= 0) APPLICATION_handlekey(0, c);
    } else if (is("MOUS")) handle_MOUS(text, len);
    else if (is("MESS")) {
        // The message is cut to 149 characters here; the stored copy may be cut again to the size
        // of its own field, while the spoken one is not.
        char m[150];
        copy_text(m, sizeof m, text);
        copy_text(net.str_mess_rcv, sizeof net.str_mess_rcv, m);
        SPEECH_speakstring(m, 1);
    } else if (is("QUIT")) {
        // The other machines are told first, before the menu command is handled here.
        for (int s = 0; s < NET_SLOTS; s++)
            if (net.use_ip[s] && net.got_ip[s]) NET_send("QUIT", nullptr, 0, s);
        APPLICATION_handlemenu(308);
    } else {
        // A label that matches nothing here either is ignored without a message.
        for (int r = 0; r < 8; r++)
            if (is(replay[r])) mnw.replay_mode = replay_mode[r];
    }
}
