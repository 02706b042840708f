// Writes the seeds of every fuzz target into corpus/<target>/ (the folder given, or
// tests/fuzz/corpus of the source tree): small inputs made from the files we ship,
// every version and byte order a reader takes, and one input per fault once found.
// Run by tools/fuzz --seeds; the seeds are kept in the source tree.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "aircraft/acf.h"
#include "aircraft/acf_old.h"
#include "aircraft/weapon_file.h"
#include "panel/gauges/ins_specs.h"
#include "shell/HL_TYPES.h"
#include "shell/prefs.h"
#include "sim/snapshot.h"
#include "world/planet_nav.h"
#include "tests/fuzz/fuzz_support.h"
#include "tools/png_out.h"

namespace fs = std::filesystem;

// Set at the top of main, before the first seed call; each target gets its own folder below it.
static fs::path out_root;

// A file that cannot be opened comes back as an empty string, not as an error.
static std::string slurp(const fs::path& p)
{
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// A seed of the same name is overwritten, so a rerun refreshes the corpus; files under names no
// longer written here stay where they are.
static void seed(const char* target, const std::string& name, const std::string& bytes)
{
    const fs::path dir = out_root / target;
    fs::create_directories(dir);
    std::ofstream f(dir / name, std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), (std::streamsize)bytes.size());
}

static std::string shipped(const std::string& rel) { return slurp(fs::path(SV_APP_DIR) / rel); }

// Shifting the value makes the result independent of the machine's own byte order: 740 (0x2E4)
// becomes E4 02 00 00.
static std::string le32(uint32_t v)
{
    std::string b(4, 0);
    for (int k = 0; k < 4; k++) b[k] = (char)(v >> (8 * k));
    return b;
}

// The same four bytes back to front, so 740 becomes 00 00 02 E4.
static std::string be32(uint32_t v)
{
    std::string b = le32(v);
    return std::string(b.rbegin(), b.rend());
}

// ---- aircraft: every version, both byte orders, the slot and body geometry faults ----

static void aircraft_seeds()
{
    std::string rel = ACF_DEF_PLN_PATH;
    for (char& c : rel)
        if (c == ':') c = '/';
    const std::string file = shipped(rel);
    // The first five bytes are the header, one byte-order letter and a four-byte version; the rest
    // is the memory image that starts at is_APL. substr throws if the file is shorter than the
    // header.
    const std::string image = file.substr(5);
    seed("acf", "default_740_i.acf", file);

    // The other byte order: every number of the image reversed, the header too.
    veh_struct& v = veh[9];
    // veh[9] serves as scratch space. It is zeroed first because the image covers only
    // VEH_IMAGE_BYTES from is_APL on, and the file must hold at least that many after its header.
    memset(&v, 0, sizeof v);
    memcpy(&v.is_APL, image.data(), VEH_IMAGE_BYTES);
    v.is_APL = 1;
    // Takes the index of the vehicle, 9, which is the one v refers to; from here on v holds
    // reversed numbers and must be reloaded before it is used again.
    rev_bytes_new(9);
    seed("acf", "default_740_a.acf", "a" + be32(ACF_VERSION) + std::string((const char*)&v.is_APL, VEH_IMAGE_BYTES));

    // Version 700 is the current image under another version number, while 626 and 600 have image
    // sizes of their own and are filled with zeros.
    seed("acf", "old_700.acf", "i" + le32(700) + image);
    seed("acf", "old_626.acf", "i" + le32(626) + std::string(OLD_IMAGE_626, '\0'));
    seed("acf", "old_600.acf", "i" + le32(600) + std::string(OLD_IMAGE_600, '\0'));

    // Slot geometry that overflowed the texture loader's conversions.
    memset(&v, 0, sizeof v);
    // A fresh copy of the image, as the reversal above left v in the other byte order.
    memcpy(&v.is_APL, image.data(), VEH_IMAGE_BYTES);
    // 3e9 is beyond the largest signed 32-bit integer, 2147483647, so it has no int value.
    v.ins_x[0] = 3e9f;
    v.ins_size[1] = NAN;
    v.ins_x[2] = v.ins_y[2] = 4e30f;
    v.ins_size[2] = 1e30f;
    seed("acf", "fault_slot_geometry.acf", "i" + le32(ACF_VERSION) + std::string((const char*)&v.is_APL, VEH_IMAGE_BYTES));

    // A huge body point and a later NaN, which hung the shadow at every start.
    memset(&v, 0, sizeof v);
    memcpy(&v.is_APL, image.data(), VEH_IMAGE_BYTES);
    v.body_X[44][0][0] = -1e30f;
    v.body_X[44][5][9] = NAN;
    seed("acf", "fault_body_geometry.acf", "i" + le32(ACF_VERSION) + std::string((const char*)&v.is_APL, VEH_IMAGE_BYTES));
}

// ---- airfoils: the shipped ones, the older versions, the parameter-list fault ----

static void airfoil_seeds()
{
    const std::string afl = shipped("Airfoils/Cambered 12 Re3M.afl");
    seed("afl", "cambered_700.afl", afl);
    seed("afl", "symmetric_700.afl", shipped("Airfoils/NACA 0009 (symmetrical).afl"));
    std::string v650 = afl;
    // Three digits replace three digits, so nothing else in the file moves. The shipped file must
    // contain "700 version", because replace throws when find returns npos.
    v650.replace(v650.find("700 version"), 3, "650");
    seed("afl", "cambered_650.afl", v650);
    std::string v641 = afl;
    v641.replace(v641.find("700 version"), 3, "641");
    seed("afl", "cambered_641.afl", v641);
    // 26 numbers on one line. The 613 seeds add a line with 0.72 after them, the 363 seed ends
    // with the list.
    const std::string params613 = "0 0.12 3000000 -12 14 0.1 0.105 2 1.4 0.3 0.8 1.1 0.1 0.006 0.05 2 -0.1 -0.05 0 0 0 0 0 0 0 0\n";
    seed("afl", "params_613.afl", "I\n613 version\n1234 device type code\n" + params613 + "0.72\n");
    seed("afl", "params_363.afl", "I\n363 version\n1234 device type code\n" + params613);
    // no lift slope: the tables made from these parameters divide by zero
    std::string flat613 = params613;
    // The spaces belong to the match, so only the whole number 0.105 is hit, and they are put back
    // so that the list still has 26 numbers.
    flat613.replace(flat613.find(" 0.105 "), 7, " 0 ");
    seed("afl", "fault_nan_tables_613.afl", "I\n613 version\n1234 device type code\n" + flat613 + "0.72\n");
    // The text stops after the fourth parameter, without even a line end.
    seed("afl", "fault_short_params.afl", "I\n700 version\n1234 device type code\n3.1 0.12 0.71 0.105");
    std::string word = afl;
    // Steps to the first character after the device type line. The replacement then starts behind
    // the first space of the next line, so in "3.1 0.12" the second number would turn into "abc2".
    const size_t line = word.find('\n', word.find("device type code")) + 1;
    word.replace(word.find(' ', line) + 1, 3, "abc");
    seed("afl", "fault_word_in_params.afl", word);
}

// ---- weapons: both byte orders ----

static void weapon_seeds()
{
    wpn_struct w{};
    w.type = 5;
    std::string rec((const char*)&w, sizeof w);
    // Pads the file to WPN_FILE_BYTES: 5 bytes of header, the record, then zeros. The sum is right
    // only while sizeof wpn_struct equals WPN_RECORD_BYTES.
    const std::string body_bytes(WPN_FILE_BYTES - 5 - WPN_RECORD_BYTES, '\0');
    seed("wpn", "store_i.wpn", "i" + le32(1) + rec + body_bytes);
    std::string rev = rec;
    // Only type is given a value here, so it is the one field turned round: 05 00 00 00 becomes 00
    // 00 00 05. A further non-zero field would need the same.
    memcpy(&rev[offsetof(wpn_struct, type)], be32(5).data(), 4);
    seed("wpn", "store_a.wpn", "a" + be32(1) + rev + body_bytes);
}

// ---- preferences: each kind as this program writes it ----

static void pref_seeds()
{
    // Indexed by the kind number that handle_prefs takes, so the order here must follow those
    // numbers; the hurricane seeds below index it with PREF_GENERAL and PREF_SITUATION.
    static const char* const names[5] = {"resolution", "general", "situation", "flight", "eula"};
    for (int kind = 0; kind < 5; kind++) {
        // handle_prefs gets the path in the program's form with ':', while slurp opens the same
        // file with '/'. Each kind overwrites the last one's file, so it is read back before the
        // next round.
        const std::string path = std::string(app_path) + "Output:seed.prf";
        if (!handle_prefs(kind, PREF_WRITE, path.c_str())) {
            fprintf(stderr, "could not write a preference file of kind %d\n", kind);
            continue;
        }
        // The kind goes in front as one byte, ahead of the file's own bytes.
        seed("prefs", std::string(names[kind]) + ".prf",
             std::string(1, (char)kind) + slurp(std::string(app_path) + "Output/seed.prf"));
    }
    // rain and a wind past any screen's range, in the general file and a situation
    const atm_struct kept = atm;
    for (float& w : atm.set_wind_spd_kts) w = 1e30f;
    atm.rain_set = 1.0f;
    atm.cld_type[0] = 5;
    for (const int kind : {PREF_GENERAL, PREF_SITUATION}) {
        const std::string path = std::string(app_path) + "Output:seed.prf";
        if (handle_prefs(kind, PREF_WRITE, path.c_str()))
            seed("prefs", std::string(names[kind]) + "_hurricane.prf",
                 std::string(1, (char)kind) + slurp(std::string(app_path) + "Output/seed.prf"));
    }
    // Puts the weather back, so that the extreme values do not reach the seeds made after these.
    atm = kept;
}

// ---- images: a load selector, a panel slot, then a small image made here ----

static std::string image_head(int pick, float x, float y, float size)
{
    // 13 bytes in all, one for the selector and twelve for three floats in this machine's order,
    // which is the layout FUZZ_image takes apart.
    std::string h(1, (char)pick);
    const float g[3] = {x, y, size};
    h.append((const char*)g, sizeof g);
    return h;
}

// Goes by way of a file below app_path, since PNG_write_file writes to a path; FUZZ_setup must
// have run. The pixels follow a fixed formula cut to a byte, so each run paints the same picture.
static std::string small_png(int w, int h, bool alpha)
{
    const std::string path = std::string(app_path) + "seed.png";
    PNG_write_file(path, w, h, alpha, true, [&](int row, unsigned char* b) {
        for (int i = 0; i < w * (alpha ? 4 : 3); i++) b[i] = (unsigned char)(row * 31 + i * 7);
    });
    return slurp(path);
}

static std::string small_bmp(int w, int h)
{
    // BMP rows are padded to a multiple of four bytes: a width of 1 needs 3 bytes and gets 4, a
    // width of 8 needs 24 and stays at 24.
    const int row = (w * 3 + 3) & ~3;
    // 54 is the 14-byte file header plus the 40-byte info header, so the pixels start there. An 8
    // by 8 image has 8 rows of 24 bytes and a total size of 246.
    std::string b = "BM" + le32(54 + row * h) + le32(0) + le32(54) + le32(40) + le32(w) + le32(h);
    // One plane and 24 bits per pixel, as two 16-bit numbers. The length 4 is given because the
    // literal holds zero bytes, at the first of which the string would otherwise end.
    b += std::string("\x01\x00\x18\x00", 4) + le32(0) + le32(row * h) + le32(2835) + le32(2835) + le32(0) + le32(0);
    for (int j = 0; j < h; j++)
        for (int i = 0; i < row; i++) b += (char)(i < w * 3 ? (j * 40 + i * 9) : 0);
    return b;
}

static void image_seeds()
{
    // pick is built from the bits FUZZ_image reads: the low two choose the load, 4, 8 and 16 the
    // filter, 32 texture index 10 instead of 300. 64 raises tex_res from 2 to 3, as (64 >> 6) + 2.
    struct { const char* name; int pick; float x, y, size; } loads[] = {
        {"load", 0, 0, 0, 1}, {"load_key", 4, 0, 0, 1}, {"load_bright", 8, 0, 0, 1}, {"load_alpha", 16, 0, 0, 1},
        {"full_size", 1, 0, 0, 1}, {"slot", 2, 300, 200, 1.5f}, {"lower_left", 3, 0, 0, 1},
        {"terrain", 32, 0, 0, 1}, {"reduced", 64, 0, 0, 1},
        // slot geometry that overflowed the conversions
        {"fault_slot_x_3e9", 2, 3e9f, 200, 1}, {"fault_slot_size_nan", 2, 300, 200, NAN},
        {"fault_slot_size_1e30", 2, 4e30f, 4e30f, 1e30f},
    };
    const std::string png = small_png(8, 8, true), png_rgb = small_png(16, 4, false), bmp = small_bmp(8, 8);
    for (const auto& l : loads) {
        const std::string head = image_head(l.pick, l.x, l.y, l.size);
        seed("png", std::string(l.name) + ".png", head + png);
        seed("bmp", std::string(l.name) + ".bmp", head + bmp);
    }
    seed("png", "rgb.png", image_head(0, 0, 0, 1) + png_rgb);
    // broken files of a user's aircraft: a message and a placeholder
    seed("png", "fault_broken.png", image_head(0, 0, 0, 1) + png.substr(0, png.size() - 12));
    // Four new bytes stand in for the first four of the signature, with X where G belongs; the
    // rest of the file is intact.
    seed("png", "fault_bad_signature.png", image_head(0, 0, 0, 1) + "\x89PNX" + png.substr(4));
    // 80 bytes keep the whole 54-byte header and 26 of the 192 pixel bytes it announces.
    seed("bmp", "fault_broken.bmp", image_head(0, 0, 0, 1) + bmp.substr(0, 80));
    std::string deep = bmp;
    // Byte 28 is the low byte of the bits per pixel. At 32 bits the 8 by 8 image would need 256
    // pixel bytes, but the file still holds 192.
    deep[28] = 32;
    seed("bmp", "fault_depth.bmp", image_head(1, 0, 0, 1) + deep);
    // past the limit on one side only: refused like any other
    seed("png", "fault_tall_1x4096.png", image_head(0, 0, 0, 1) + small_png(1, 4096, false));
    seed("bmp", "fault_tall_1x4096.bmp", image_head(0, 0, 0, 1) + small_bmp(1, 4096));
    // sides that are no powers of two, halved: the box round them is cleared
    seed("png", "reduced_boxed.png", image_head(64 + 8, 0, 0, 1) + small_png(100, 60, false));
    seed("bmp", "reduced_boxed.bmp", image_head(64 + 4, 0, 0, 1) + small_bmp(100, 60));
}

// ---- the files we ship, and the scanners ----

// ---- instrument spec copies: every shipped file, and the faults a copy may hold ----

static void spec_seeds()
{
    // For numbers below 88 the target's data[0] % 88 gives the number itself, so each shipped file
    // is paired with its own entry of ins_spec_files.
    for (int i = 0; i < 88; i++) {
        std::string rel = ins_spec_files[i].sub_path;
        for (char& c : rel)
            if (c == ':') c = '/';
        // Without a '/' rfind returns npos, and npos + 1 is 0, which keeps the whole name. The
        // number put in front keeps equal file names from different folders apart.
        const std::string name = rel.substr(rel.rfind('/') + 1);
        seed("ins_specs", std::to_string(i) + "_" + name, std::string(1, (char)i) + shipped("Resources/bitmaps/" + rel));
    }
    // Selector bytes for entries 1, 6, 31 and 28 of ins_spec_files. They are tied to the order of
    // that table and must change with it.
    const std::string asi(1, (char)1), alt(1, (char)6), el_alt(1, (char)31), hdg(1, (char)28);
    const std::string head = "I\n740 version\ntitle\n";
    seed("ins_specs", "fault_letter.txt", asi + "X\n740 version\ntitle\n1 2 3 4\n");
    seed("ins_specs", "fault_version.txt", asi + "I\n741 version\ntitle\n1 2 3 4\n");
    seed("ins_specs", "fault_three_numbers.txt", asi + head + "1 2 3\n4\n");
    seed("ins_specs", "fault_nan.txt", asi + head + "1 2 nan 4\n");
    seed("ins_specs", "fault_equal_values.txt", asi + head + "1 2 50 50\n");
    seed("ins_specs", "fault_row6_one_line.txt", alt + head + "1 2 950 1050\n");
    // Four full rows come first, so that the reader gets as far as the single number after them, 0
    // here and -1 in the next seed.
    seed("ins_specs", "fault_spacing_0.txt", el_alt + head + "1 2 3 4\n5 6 7 8\n9 10 11 12\n13 14 15 16\n0\n5\n10\n1\n");
    seed("ins_specs", "fault_spacing_minus_1.txt", el_alt + head + "1 2 3 4\n5 6 7 8\n9 10 11 12\n13 14 15 16\n-1\n5\n10\n1\n");
    seed("ins_specs", "hdg_four_lines.txt", hdg + head + "1 2 3 4\n5 6 7 8\n9 10 11 12\n13 14 15 16 comment\n");
}

static void shipped_seeds()
{
    seed("keymap", "skyvale.txt", shipped("Resources/keys/Skyvale.txt"));
    seed("keymap", "cut.txt", shipped("Resources/keys/Skyvale.txt").substr(0, 60));
    seed("text", "skyvale.txt", shipped("Resources/text/english/Skyvale.txt"));
    seed("menus", "skyvale.txt", shipped("Resources/menus/english/Skyvale.txt"));
    seed("landuse", "land_use.txt", shipped("Resources/bitmaps/terrain/land_use.txt"));

    const std::string text = "I\n740 version\n1 -2 +3 4.5 -0.25\nword another\n 17 \r\n99\n";
    seed("mapped", "text.dat", text);
    // The value 7 stands in both byte orders, so one of the two reads as 0x07000000. The three
    // bytes at the end are too few for another 32-bit number.
    seed("mapped", "binary_i.dat", "i" + le32(740) + le32(7) + be32(7) + std::string("\x01\x02\x03", 3));
    seed("mapped", "binary_a.dat", "a" + be32(740) + be32(7) + le32(7));
    seed("mapped", "land_use.dat", shipped("Resources/bitmaps/terrain/land_use.txt"));

    // The two bytes in front steer the file layer target: 0 picks type 0 with version 1, matching
    // the header below, and 5 makes str_scan the first scanner with a length of 6. The explicit 2
    // keeps the zero byte in the string.
    seed("filelayer", "text_1.txt", std::string("\x00\x05", 2) + "I\n1 version\n12 -3 4.5e2 x word,comma line\r\nnext 7\n");
    seed("filelayer", "afl_700.txt", std::string("\x02\x21", 2) + shipped("Airfoils/Cambered 12 Re3M.afl").substr(0, 400));
    // Selector 3 asks for type 4, version 740, and order 0 starts with int_scan. 0x3f800000 is the
    // float 1.0.
    seed("filelayer", "binary_i.txt", std::string("\x03\x00", 2) + "i" + le32(740) + le32(1) + le32(0x3f800000) + "abcdefgh");
    seed("filelayer", "binary_a.txt", std::string("\x03\x01", 2) + "a" + be32(740) + be32(1) + be32(0x3f800000));
    // 0x84 is 132, and 132 % 7 is 6, so lin_scan comes first on this text.
    seed("filelayer", "raw.txt", std::string("\x06\x84", 2) + "no header at all\nsecond line");
}

// ---- snapshots: a packet and rings as the codec writes them, on the date line too ----

static std::string snap_head(int pick, float f, int start)
{
    // Seven bytes: the selector, a float in this machine's order, and start as two bytes, low byte
    // first.
    std::string h(1, (char)pick);
    h.append((const char*)&f, 4);
    h += (char)(start & 0xFF);
    h += (char)(start >> 8);
    return h;
}

// snap_save takes its values from the global state, so that state is filled in first and stays
// changed afterwards. psi grows with t, from 360 at t = 1 to 370 at t = 2, which carries the
// heading past a full turn.
static std::string snap_of(float t, double lat, double lon)
{
    mnw.inet_time = t;
    flt[0].dob_lat = lat;
    flt[0].dob_lon = lon;
    flt[0].psi = 350.0f + 10.0f * t;
    flt[0].v_ind_kts = 120.0f;
    nav.Nfreq[0] = 11170;
    nav.Nfreq[2] = 362;
    snap_struct s{};
    snap_save(s, 0);
    return std::string((const char*)&s, sizeof s);
}

static void snap_seeds()
{
    // The planet and the env corner are set once, before the first snapshot, and hold for all of
    // these seeds, the date line one included.
    set_planet_specs(0);
    env.lat_sou = 46.0f;
    env.lon_wes = 6.0f;
    const std::string one = snap_of(1.0f, 47.0, 7.5);
    seed("snap", "packet_peer.snp", snap_head(2 << 5, 0.5f, 0) + one);
    seed("snap", "packet_pair.snp", snap_head(3 << 1, 0.25f, 0) + one + snap_of(2.0f, 47.01, 7.52));
    const std::string ring = snap_of(1.0f, 47.0, 7.5) + snap_of(2.0f, 47.001, 7.501) + snap_of(3.0f, 47.002, 7.502);
    // The shift binds tighter than the or, so the selector is 1 | 14, which is 15.
    seed("snap", "ring_play.snp", snap_head(1 | 7 << 1, 1.5f, 1) + ring);
    // Starting at PAT_SNAPS - 2, the first two snapshots fill the last two places and the third
    // has to go round to the beginning.
    seed("snap", "ring_wraps.snp", snap_head(1 | 3 << 1, 2.5f, PAT_SNAPS - 2) + ring);
    // The two longitudes are 0.2 degrees apart on the globe, yet their plain difference is 359.8.
    seed("snap", "ring_date_line.snp", snap_head(1 | 5 << 1, 1.5f, 4) + snap_of(1.0f, 47.0, 179.9) + snap_of(2.0f, 47.0, -179.9));
}

// ---- scenery objects: both versions, every command, attribute and level ----

static void object_seeds()
{
    // The literals join into one string, so each needs its own line ends. In this version the
    // commands are numbers with 99 last; version 700 below uses words and closes with end.
    seed("obj", "v2_all", "I\n2 version\nbrick\n"
                          "1 10 0 0\n0 10 0\n2 0 10 0\n0 0 0 5 0 0\n"
                          "3 0 1 0 1\n0 0 0 1 0 0 0 1 0\n4 0 1 0 1\n0 0 0 1 0 0 1 1 0 0 1 0\n"
                          "5 0 1 0 1\n0 0 0 0 0 10 10 0 10 10 0 0\n6 0 1 0 1\n0 0 0 1 0 0 1 1 0 0 1 0\n"
                          "8 0 1 0 1\n0 0 0 1 0 0 1 1 0 0 1 0\n"
                          "-2\n0 0 0 0 5 0 0 1 0 1\n5 0 0 5 5 0 0 1 0 1\n99\n");
    seed("obj", "v700_all", "A\n700\nOBJ\nbrick // texture\n"
                            "ATTR_LOD 0 1000\nlight\n0 10 0 99 99 99\nlight\n1 10 0 -10 0 0\n"
                            "line\n0 0 0 10 10 10\n0 5 0 10 10 10\n"
                            "tri\n0 0 0 0 0\n1 0 0 1 0\n0 1 0 0 1\n"
                            "quad_hard\n0 0 0 0 0\n0 0 10 0 1\n10 0 10 1 1\n10 0 0 1 0\n"
                            "quad_movie\n0 0 0 0 0\n0 1 0 0 1\n1 1 0 1 1\n1 0 0 1 0\n"
                            "smoke_black 0 20 0 3\nsmoke_white 0 20 0 2\n"
                            "ATTR_LOD 1000 5000\nATTR_ambient_rgb 0.2 0.2 0.2\nATTR_difuse_rgb 1 1 1\n"
                            "ATTR_specular_rgb 0 0 0\nATTR_emission_rgb 0 0 0\nATTR_shiny_rat 0.5\n"
                            "ATTR_poly_os 2\nATTR_no_depth\nATTR_depth\nATTR_no_cull\nATTR_cull\nshade_flat\n"
                            "shade_smooth\nATTR_something\n"
                            "polygon 3\n0 0 0 0 0\n1 0 0 1 0\n0 1 0 0 1\n"
                            "quad_strip 4\n0 0 0 0 0\n0 1 0 0 1\n1 0 0 1 0\n1 1 0 1 1\n"
                            "tri_strip 4\n0 0 0 0 0\n0 1 0 0 1\n1 0 0 1 0\n1 1 0 1 1\n"
                            "tri_fan 4\n0 0 0 0 0\n1 0 0 1 0\n1 1 0 1 1\n0 1 0 0 1\nATTR_reset\nend\n");
    // Strips too short to draw: two points make no quad and one point makes no triangle.
    seed("obj", "v700_one_pair", "I\n700\nOBJ\nnone\nquad_strip 2\n0 0 0 0 0\n0 1 0 0 1\ntri_fan 1\n0 0 0 0 0\nend\n");
}

// ---- the pilot logbook: entries in every field width, an empty logbook, the faults the tests name ----

static std::string logbook_line(int date, const char* depa, const char* dest, int land, double h0, double h1,
                                double h2, double h3, const char* tail, const char* acft)
{
    char b[200];
    // The widths are minimums, so 150.0 takes five characters where four are set aside, and 12.34
    // is written as 12.3. A line longer than the buffer is cut, its line end included.
    snprintf(b, sizeof b, "2 %6d  %6s  %6s  %2d  %4.1f  %4.1f  %4.1f  %4.1f  %6s  %s\n", date, depa, dest, land, h0,
             h1, h2, h3, tail, acft);
    return b;
}

static void logbook_seeds()
{
    const std::string head = "I\n1 version\n";
    // The entries differ in what they strain: a plain one, one with date 0 and double spaces in
    // the aircraft name, and one with dashes for airports and no aircraft at all.
    const std::string three = logbook_line(310307, "KSBD", "KLAX", 3, 12.34, 0.5, 1.25, 2.0, "N160LK", "Larkspur 160") +
                              logbook_line(0, "E", "LFPG", 12, 150.0, 0.0, 0.04, 0.0, "-", "Twin  Otter  300") +
                              logbook_line(999999, "-", "-", 0, 0, 0, 0, 0, "G-ABCD", "");
    seed("logbook", "three.txt", head + three + "99\n");
    seed("logbook", "empty.txt", head + "99\n");
    seed("logbook", "version_2.txt", "I\n2 version\n" + three + "99\n");
    // rfind lands on the start of the third entry, which leaves the first two whole. The entry put
    // in its place breaks off inside the destination, and no closing 99 follows.
    seed("logbook", "cut_after_two.txt", head + three.substr(0, three.rfind("2 999999")) + "2 310303  KSBD  KL");
    seed("logbook", "commas_crlf.txt", "I\r\n1 version\r\n2,310307,KSBD,KLAX,1,1.0,0.0,0.0,0.0,N1,Comma,Plane\r\n99\r\n");
    // An eight-digit date, an airport and a tail number longer than six characters, hours that are
    // nan, negative, huge or infinite, and tabs inside a name.
    seed("logbook", "odd_values.txt", head + "2 99999999 KSBDXXXX KLAX 1 nan -5 1e30 inf N123456789\n" +
                                          "2 310307 KSBD KLAX 0 0.1 0 0 0 N1\t\t Tabbed  Name\n99\n");
    seed("logbook", "one_line.txt", "I");
}

// ---- flight data recorder files: the sample cut short, and the shapes the reader's tests name ----

static void fdr_seeds()
{
    const std::string sample = shipped("Output/flight data/KSBD 06 approach.FDR");
    size_t cut = 0;
    // Each round moves to the next line end, so cut ends on the 20th. The npos test matters with
    // fewer lines: npos + 1 is 0, and the search would start over from the top.
    for (int n = 0; n < 8 + 12 && cut != std::string::npos; n++) cut = sample.find('\n', cut + 1);
    seed("fdr", "sample_head.FDR", sample.substr(0, cut == std::string::npos ? sample.size() : cut + 1));
    std::string row = "DATA";
    // 91 values, the first after a space and the others after commas. Multiples of seven are
    // written tenfold, giving "DATA 0,1,2,3,4,5,6,70,8" and so on.
    for (int c = 0; c < 91; c++) row += (c ? "," : " ") + std::to_string(c % 7 == 0 ? c * 10 : c);
    // substr(4) drops the upper-case DATA so that the same row follows a lower-case key. The last
    // line has no space between key and number.
    seed("fdr", "keys_lf.FDR", "abc\ncomm note\ndata" + row.substr(4) + "\nTIME 18:54:32\nDATE 03/05/02\n"
                               "PRES 29.92\nWIND 230,17\nTAIL N8141Q\nTEXT hello\nWARN bell.wav, ring\nDATA12.5\n");
    // One row broken after 60 and after 180 characters, wherever that falls in a number, followed
    // by a short row of five values with no line end.
    seed("fdr", "three_lines.FDR", "1\r\n" + row.substr(0, 60) + "\r\n" + row.substr(60, 120) + "\r\n" + row.substr(180) +
                                       "\r\nDATA 1,2,3,4,5");
    // Times and dates with signs, gaps or numbers out of range, 1e40 beyond what a float can hold,
    // a doubled minus, and a last line that ends two letters into its key.
    seed("fdr", "odd_fields.FDR", "1\nACFT ../../etc/passwd\nACFT /etc/passwd\nTIME :::::::\nTIME +9:+9:+9\n"
                                   "DATE 99/99/99\nDATA 1e40,nan,--3\nTA");
}

int main(int argc, char** argv)
{
    out_root = argc > 1 ? fs::path(argv[1]) : fs::path(SV_SOURCE_DIR) / "tests/fuzz/corpus";
    // Has to precede the seed functions: the preference and image seeds are first written below
    // app_path. No folders are copied, since shipped reads straight from SV_APP_DIR.
    FUZZ_setup();
    aircraft_seeds();
    airfoil_seeds();
    weapon_seeds();
    pref_seeds();
    image_seeds();
    shipped_seeds();
    spec_seeds();
    snap_seeds();
    object_seeds();
    logbook_seeds();
    fdr_seeds();
    printf("seeds written to %s\n", out_root.c_str());
    return 0;
}
