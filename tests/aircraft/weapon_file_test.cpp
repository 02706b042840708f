// Weapon files: where they are found, what a read leaves (converted and measured in the
// simulator, as stored in the editor), foreign byte order, short files and names from
// outside, the write with its re-read of every station carrying the weapon.
#include <gtest/gtest.h>

#include <cmath>
#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include "aircraft/plane_build.h"
#include "aircraft/weapon_file.h"
#include "shell/HL_TYPES.h"
#include "shell/constants.h"
#include "scene/scene_geo.h"
#include "tests/aircraft/acf_fixture.h"

namespace fs = std::filesystem;

// The geometry builder records its calls here (in place of the scene's stand-in).
static std::vector<std::array<int, 4>> geo_calls;
void load_plane_geo(int a, int b, int c, int p) { geo_calls.push_back({a, b, c, p}); }

namespace {

const float FT = 0.3048f, LB = 0.45359237f;

struct body_grid { float r; float X[20][18], Y[20][18], Z[20][18]; };

// a missile: a cylinder of radius 0.5 ft and 6 ft long around its centre of gravity
void missile(wpn_struct& r, body_grid& b, float added_lb)
{
    memset(&r, 0, sizeof r);
    memset(&b, 0, sizeof b);
    r.type = 1;
    r.free_flyer = 7;
    r.action_mode = 5;
    r.x_wpn_att = 2.0f;
    r.y_wpn_att = -1.0f;
    r.z_wpn_att = 1.0f;
    r.cgY = 0.5f;
    r.cgZ = 3.0f;
    r.added_mass = added_lb;
    r.total_weapon_mass_max = 200.0f;
    r.fuel_warhead_mass_max = 50.0f;
    r.mis_thrust[0] = 100.0f;
    r.mis_fin_z[0] = 5.0f;
    r.bul_muzzle_speed = 3000.0f;
    snprintf(r.mis_afl[0], sizeof r.mis_afl[0], "Fin foil.afl");
    b.r = 0.5f;
    for (int i = 0; i < 12; i++)
        for (int j = 0; j < 9; j++) {
            const double th = j * M_PI / 8.0;
            b.X[i][j] = (float)(0.5 * sin(th));
            b.Y[i][j] = (float)(0.5 + 0.5 * cos(th));
            b.Z[i][j] = 6.0f * i / 11.0f;
        }
}

void swap4(char* p)
{
    std::swap(p[0], p[3]);
    std::swap(p[1], p[2]);
}

// the file's bytes, built here rather than by the writer under test; 'a' gives the
// other byte order (every number reversed, the two text fields left alone)
std::string file_bytes(const wpn_struct& r, const body_grid& b, char letter = 'i')
{
    std::string s(1, letter);
    int32_t version = 1;
    std::string rec(reinterpret_cast<const char*>(&r), sizeof r);
    std::string body(reinterpret_cast<const char*>(&b), sizeof b);
    std::string ver(reinterpret_cast<const char*>(&version), 4);
    if (letter == 'a') {
        swap4(&ver[0]);
        for (size_t o = 0; o < rec.size(); o += 4)
            if (!(o >= 224 && o < 384) && !(o >= 8556)) swap4(&rec[o]);
        for (size_t o = 0; o < body.size(); o += 4) swap4(&body[o]);
    }
    return s + ver + rec + body;
}

struct Weapons : testing::Test {
    FixFolder dir;
    std::string own, shared;
    void SetUp() override
    {
        memset(veh, 0, sizeof veh);
        CON_set_defaults();
        CON_set_planet(0);
        EXPECT_LT(snprintf(wpn_path, sizeof wpn_path, "%sWeapons:", app_path), (int)sizeof wpn_path);
        own = dir.app + "Aircraft/Test/weapons/";
        shared = dir.app + "Weapons/";
        fs::create_directories(own);
        fs::create_directories(shared);
        snprintf(veh[0].path, sizeof veh[0].path, "%s", FIX_acf_path("Test:Plane.acf").c_str());
        snprintf(veh[0].name, sizeof veh[0].name, "Plane.acf");
        cyc.close();
        cyc.clear();
        cyc.open(dir.root + "/Skyvale.out", std::ios::out | std::ios::trunc);
        cyc.setf(std::ios::fixed);
        xer.close();
        xer.clear();
        xer.open(dir.root + "/Error.out", std::ios::out | std::ios::trunc);
    }
    void TearDown() override
    {
        cyc.close();
        xer.close();
    }
    std::string text(const char* file)
    {
        cyc.flush();
        xer.flush();
        return dir.bytes(dir.root + "/" + file);
    }
    void read(int w, const char* name)
    {
        snprintf(veh[0].wpn_name[w], sizeof veh[0].wpn_name[w], "%s", name);
        char path[500];
        IO_wpn(0, 0, w, veh[0].wpn_name[w], path, 0);
    }
};

// A weapon in the aircraft's own "weapons" folder wins over the shared one; without it
// the shared folder serves.
TEST_F(Weapons, OwnFolderBeforeTheSharedOne)
{
    wpn_struct r;
    static body_grid b;
    missile(r, b, 10.0f);
    dir.put(own + "Missile.wpn", file_bytes(r, b));
    missile(r, b, 20.0f);
    dir.put(shared + "Missile.wpn", file_bytes(r, b));
    const float k = APP_IS_SIM ? LB : 1.0f;
    read(2, "Missile.wpn");
    EXPECT_NEAR(veh[0].wpn[2].added_mass, 10.0f * k, 1e-4);
    char path[500];
    char name[] = "Missile.wpn";
    get_wpn_path(0, name, path);
    EXPECT_EQ(std::string(path), FIX_acf_path("Test:weapons:Missile.wpn"));
    fs::remove(own + "Missile.wpn");
    read(2, "Missile.wpn");
    EXPECT_NEAR(veh[0].wpn[2].added_mass, 20.0f * k, 1e-4);
    get_wpn_path(0, name, path);
    EXPECT_EQ(std::string(path), std::string(app_path) + "Weapons:Missile.wpn");
}

// The simulator's read: SI units measured from the weapon's centre of gravity, full
// masses, the body measured, the report with its exact texts; the editor keeps the file's
// values. Every read converts from the file once.
TEST_F(Weapons, ReadConvertsAndMeasuresInTheSimulator)
{
    wpn_struct r;
    static body_grid b;
    missile(r, b, 10.0f);
    dir.put(shared + "Missile.wpn", file_bytes(r, b));
    for (int pass = 0; pass < 2; pass++) {
        read(4, "Missile.wpn");
        const wpn_struct& w = veh[0].wpn[4];
        EXPECT_EQ(w.free_flyer, 0);
        EXPECT_EQ(w.action_mode, 0);
        EXPECT_STREQ(w.mis_afl[0], "Fin foil.afl");
        if constexpr (APP_IS_SIM) {
            EXPECT_NEAR(w.cgY, 0.5f * FT, 1e-6);
            EXPECT_NEAR(w.x_wpn_att, 2.0f * FT, 1e-6);
            EXPECT_NEAR(w.y_wpn_att, -1.5f * FT, 1e-6);
            EXPECT_NEAR(w.z_wpn_att, -2.0f * FT, 1e-6);
            EXPECT_NEAR(w.total_weapon_mass_now, 200.0f * LB, 1e-4);
            EXPECT_NEAR(w.fuel_warhead_mass_now, 50.0f * LB, 1e-4);
            EXPECT_NEAR(w.mis_thrust[0], 100.0f * con.lbstontn, 1e-2);
            EXPECT_NEAR(w.mis_fin_z[0], 2.0f * FT, 1e-6);
            EXPECT_NEAR(w.bul_muzzle_speed, 3000.0f * FT, 0.1);
            EXPECT_NEAR(veh[0].body_Z[4][0][0], -3.0f * FT, 1e-6);
            const float rm = 0.5f * FT;
            EXPECT_NEAR(w.s_frn / (rm * rm * 8.0f * sinf(M_PI / 8)), 1.0f, 1e-4);
            EXPECT_NEAR(w.s_sid, 2 * rm * 6 * FT, 1e-5);
            EXPECT_NEAR(w.Y_body_aero, 0.0f, 1e-5);
            EXPECT_NEAR(w.Z_body_aero, 0.0f, 1e-5);
            EXPECT_GT(w.Jxx_unitmass, w.Jzz_unitmass);   // a long thin body pitches harder than it rolls
        } else {
            EXPECT_FLOAT_EQ(w.y_wpn_att, -1.0f);
            EXPECT_FLOAT_EQ(w.total_weapon_mass_max, 200.0f);
            EXPECT_EQ(w.total_weapon_mass_now, 0.0f);
        }
    }
    const std::string out = text("Skyvale.out");
    if constexpr (APP_IS_SIM) {
        const std::string head = "\n" + std::string(100, (char)0xA5) + "\nWeaapon " + std::string(app_path) +
                                 "Weapons:Missile.wpn:\n" + std::string(100, (char)0xA5) + "\n";
        EXPECT_NE(out.find(head + "The frontal area                is   0.0711 square meters.\n"), std::string::npos)
            << out;
        // the nine lines in order: a 35-character label, a number, the unit text
        const std::string lines[9][2] = {
            {"The frontal area                is ", " square meters.\n"},
            {"The side area                   is ", " square meters.\n"},
            {"The top area                    is ", " square meters.\n"},
            {"The longitudinal centroid       is ", " meters from the CG OF THE WEAPON.\n"},
            {"The lateral      centroid       is ", " meters from the CG OF THE WEAPON.\n"},
            {"The vertical     centroid       is ", " meters from the CG OF THE WEAPON.\n"},
            {"The radius of gyration in roll  is ", " meters.\n"},
            {"The radius of gyration in pitch is ", " meters.\n"},
            {"The radius of gyration in yaw   is ", " meters.\n\n"}};
        size_t at = out.find(head);
        ASSERT_NE(at, std::string::npos);
        at += head.size();
        for (const auto& l : lines) {
            EXPECT_EQ(l[0].size(), 35u);
            ASSERT_EQ(out.compare(at, l[0].size(), l[0]), 0) << out.substr(at, 80);
            const size_t unit = out.find(l[1], at);
            ASSERT_NE(unit, std::string::npos);
            const std::string number = out.substr(at + 35, unit - at - 35);
            EXPECT_GE(number.size(), 7u) << number;
            EXPECT_EQ(number.find_first_not_of(" 0123456789.e+-"), std::string::npos) << number;
            at = unit + l[1].size();
        }
        EXPECT_TRUE(cyc.flags() & std::ios::fixed);   // the cycle dump goes on in fixed notation
    } else {
        EXPECT_EQ(out.find("Weaapon"), std::string::npos);
    }
}

// A gun's centre of gravity is its mount: no offsets, no body, no report (the editor
// leaves the file's figures alone).
TEST_F(Weapons, GunSitsAtItsMount)
{
    wpn_struct r;
    static body_grid b;
    missile(r, b, 10.0f);
    r.type = 3;
    r.cgY = 7.0f;
    r.cgZ = 9.0f;
    dir.put(shared + "Gun.wpn", file_bytes(r, b));
    read(0, "Gun.wpn");
    const wpn_struct& w = veh[0].wpn[0];
    if constexpr (!APP_IS_SIM) {   // the editor keeps what the designer entered
        EXPECT_EQ(w.cgY, 7.0f);
        EXPECT_EQ(w.y_wpn_att, -1.0f);
        return;
    }
    EXPECT_NEAR(w.cgY, -1.0f * FT, 1e-6);
    EXPECT_EQ(w.y_wpn_att, 0.0f);
    EXPECT_EQ(w.z_wpn_att, 0.0f);
    EXPECT_EQ(w.s_frn, 0.0f);
    EXPECT_EQ(w.Jxx_unitmass, 0.0f);
    EXPECT_EQ(w.free_flyer, 0);
    EXPECT_EQ(text("Skyvale.out").find("Weaapon"), std::string::npos);
}

// A file from the other byte order reads to the same weapon; a short or foreign-version
// file leaves an empty slot and the body arrays as they were.
TEST_F(Weapons, ByteOrderAndDamagedFiles)
{
    wpn_struct r;
    static body_grid b;
    missile(r, b, 10.0f);
    dir.put(shared + "Native.wpn", file_bytes(r, b, 'i'));
    dir.put(shared + "Foreign.wpn", file_bytes(r, b, 'a'));
    read(1, "Native.wpn");
    read(2, "Foreign.wpn");
    EXPECT_EQ(memcmp(&veh[0].wpn[1], &veh[0].wpn[2], sizeof(wpn_struct)), 0);
    EXPECT_EQ(memcmp(veh[0].body_Y[1], veh[0].body_Y[2], sizeof veh[0].body_Y[1]), 0);
    EXPECT_STREQ(veh[0].wpn[2].mis_afl[0], "Fin foil.afl");

    const std::string whole = file_bytes(r, b);
    std::string wrong_version = whole;
    wrong_version[1] = 2;
    struct bad { const char* name; std::string bytes; };
    for (const bad& c : {bad{"Short.wpn", whole.substr(0, whole.size() - 1)}, bad{"Header.wpn", whole.substr(0, 3)},
                         bad{"Record.wpn", whole.substr(0, 5000)}, bad{"Version.wpn", wrong_version},
                         bad{"Empty.wpn", ""}}) {
        dir.put(shared + c.name, c.bytes);
        veh[0].wpn[3].type = 9;
        veh[0].wpn[3].added_mass = 5.0f;
        veh[0].body_X[3][0][1] = 42.0f;
        read(3, c.name);
        EXPECT_EQ(veh[0].wpn[3].type, 0) << c.name;
        EXPECT_EQ(veh[0].wpn[3].added_mass, 0.0f) << c.name;
        EXPECT_EQ(veh[0].body_X[3][0][1], 42.0f) << c.name;
    }
    read(3, "Missing.wpn");
    EXPECT_EQ(veh[0].wpn[3].type, 0);
    EXPECT_EQ(whole.size(), (size_t)WPN_FILE_BYTES);
}

// Names from an aircraft file are plain names: a path or ".." reads nothing, however the
// file system would resolve it.
TEST_F(Weapons, NamesWithPathsAreRefused)
{
    wpn_struct r;
    static body_grid b;
    missile(r, b, 10.0f);
    dir.put(dir.app + "Missile.wpn", file_bytes(r, b));
    dir.put(dir.root + "/Outside.wpn", file_bytes(r, b));
    for (const char* name : {"../Missile.wpn", "..", "../../Outside.wpn", "a/b.wpn", "x\\y.wpn", ":Missile.wpn",
                             "..Missile.wpn"}) {
        char path[500] = "unchanged";
        char n[500];
        snprintf(n, sizeof n, "%s", name);
        get_wpn_path(0, n, path);
        EXPECT_STREQ(path, "") << name;
        read(5, name);
        EXPECT_EQ(veh[0].wpn[5].type, 0) << name;
    }
    // an aircraft name longer than its path cannot walk the weapon path backwards
    snprintf(veh[0].name, sizeof veh[0].name, "%s", std::string(400, 'n').c_str());
    snprintf(veh[0].path, sizeof veh[0].path, "short");
    char path[500], n[] = "Missile.wpn";
    get_wpn_path(0, n, path);
    EXPECT_EQ(std::string(path), std::string(app_path) + "Weapons:Missile.wpn");
}

// Stations: only 0-23 can carry a weapon; the load reads every named station, empties the
// others and adds up the carried mass.
TEST_F(Weapons, StationsAndTheirMass)
{
    veh[0].wpn[24].type = 5;
    veh[0].wpn[2].type = 1;
    EXPECT_EQ(wpn_can_exist(0, 24), 0);
    EXPECT_EQ(wpn_can_exist(0, -1), 0);
    EXPECT_EQ(wpn_can_exist(0, 2), 1);
    EXPECT_EQ(wpn_can_exist(-1, 2), 0);

    wpn_struct r;
    static body_grid b;
    missile(r, b, 10.0f);
    dir.put(shared + "Missile.wpn", file_bytes(r, b));
    snprintf(veh[0].wpn_name[0], 500, "Missile.wpn");
    snprintf(veh[0].wpn_name[6], 500, "Missile.wpn");
    snprintf(veh[0].wpn_name[9], 500, "Gone.wpn");
    veh[0].wpn[2].type = 4;   // unnamed: emptied
    const float mass = PLN_read_weapons(0);
    const float k = APP_IS_SIM ? LB : 1.0f;
    const float each = APP_IS_SIM ? 210.0f : 10.0f;   // the editor's full mass is not loaded
    EXPECT_NEAR(mass, 2.0f * each * k, 1e-3);
    EXPECT_EQ(veh[0].wpn[2].type, 0);
    EXPECT_EQ(veh[0].wpn[9].type, 0);
    EXPECT_EQ(veh[0].wpn[6].type, 1);
    veh[0].wpn[24].type = 5;
    PLN_read_weapons(0);
    EXPECT_EQ(veh[0].wpn[24].type, 5);   // the editor's slot is not the load's
}

// Writing: the file layer's save, a file of 13,885 bytes that reads back to the record,
// and every station naming the weapon read again from the new file.
TEST_F(Weapons, WriteAndRereadTheStations)
{
    geo_calls.clear();
    wpn_struct r;
    static body_grid b;
    missile(r, b, 10.0f);
    veh[0].wpn[24] = r;
    veh[0].body_r[24] = b.r;
    memcpy(veh[0].body_X[24], b.X, sizeof b.X);
    memcpy(veh[0].body_Y[24], b.Y, sizeof b.Y);
    memcpy(veh[0].body_Z[24], b.Z, sizeof b.Z);
    snprintf(veh[0].wpn_name[3], 500, "Saved.wpn");
    snprintf(veh[0].wpn_name[7], 500, "Saved.wpn");
    snprintf(veh[0].wpn_name[8], 500, "Other.wpn");
    char path[500], name[] = "Saved.wpn";
    EXPECT_LT(snprintf(path, sizeof path, "%sWeapons:Saved.wpn", app_path), (int)sizeof path);
    IO_wpn(1, 0, 24, name, path, 1);
    const std::string bytes = dir.bytes(shared + "Saved.wpn");
    ASSERT_EQ(bytes.size(), (size_t)WPN_FILE_BYTES);
    EXPECT_EQ(bytes[0], 'i');
    EXPECT_EQ(bytes.compare(5, sizeof r, std::string(reinterpret_cast<const char*>(&r), sizeof r)), 0);
    float radius;
    memcpy(&radius, bytes.data() + 5 + sizeof r, 4);
    EXPECT_EQ(radius, 0.5f);
    EXPECT_EQ(veh[0].wpn[3].type, 1);
    EXPECT_EQ(veh[0].wpn[7].type, 1);
    EXPECT_EQ(veh[0].wpn[8].type, 0);
    EXPECT_EQ(veh[0].wpn[24].action_mode, 0);
    const std::vector<std::array<int, 4>> once = {{1, 0, 0, 0}};
    EXPECT_EQ(geo_calls, once) << "the drawing is rebuilt in every program that saves";
}

// A save from another slot re-reads the stations into aircraft 0, the one being flown or
// edited, and rebuilds its drawing: the save once read them into the saving slot, and the
// editor never rebuilt the drawing.
TEST_F(Weapons, SaveFromAnotherSlotRereadsAircraftZero)
{
    wpn_struct r;
    static body_grid b;
    missile(r, b, 10.0f);
    veh[1].wpn[24] = r;
    veh[1].body_r[24] = b.r;
    snprintf(veh[1].wpn_name[5], 500, "Saved.wpn");
    char path[500], name[] = "Saved.wpn";
    EXPECT_LT(snprintf(path, sizeof path, "%sWeapons:Saved.wpn", app_path), (int)sizeof path);
    geo_calls.clear();
    IO_wpn(1, 1, 24, name, path, 1);
    ASSERT_EQ(dir.bytes(shared + "Saved.wpn").size(), (size_t)WPN_FILE_BYTES);
    EXPECT_EQ(veh[0].wpn[5].type, 1);
    EXPECT_EQ(veh[1].wpn[5].type, 0);
    const std::vector<std::array<int, 4>> once = {{1, 0, 0, 0}};
    EXPECT_EQ(geo_calls, once);
}

}  // namespace
