// Preference, situation and saved-flight files, and the land-use table, of one program
// in a prepared application folder.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "shell/HL_TYPES.h"
#include "shell/land_use.h"
#include "shell/prefs.h"
#include "shell/startup.h"
#include "tests/shell/app_fixture.h"

// Copies of the big shared records live on the heap (mnw alone is some 30 MB).
template <class R> static std::unique_ptr<R> copy_of(const R& r) { return std::make_unique<R>(r); }

// The simulator's settings record, or null in the programs that have another.
template <class S> static sim_set_struct* sim_of(S& s)
{
    // The choice is made at compile time because set has another type in each program; with a
    // plain if, returning &s would not compile where that type is not the simulator's. Callers
    // that have not checked APP_IS_SIM must test the result for null.
    if constexpr (is_sim_set<S>) return &s;
    else return nullptr;
}

// Starts the program afresh in a prepared folder for each test. gen is relative to the folder's
// root, as folder.read and folder.write take it, while handle_prefs needs the complete path that
// full() builds.
class Prefs : public ::testing::Test {
protected:
    AppFolder folder;
    std::string gen = "app/Resources/Preferences/gen.prf";
    void SetUp() override
    {
        // In the fast style the child of a death test goes on from the fork instead of running the
        // test again from its start, so it sees the globals and files just as the parent has set
        // them up.
        GTEST_FLAG_SET(death_test_style, "fast");
        // The situation and flight tests write here. A write into a folder that does not exist
        // fails, as SavesAreWholeOrFail checks, so both are made beforehand.
        std::filesystem::create_directories(folder.app + "Output/situations");
        std::filesystem::create_directories(folder.app + "Output/movies");
        MACIBM_init();
    }
    std::string full(const std::string& under_root) const { return folder.root + "/" + under_root; }
    // Offsets such as 1050 are not multiples of four, so the value is copied as bytes and not
    // stored through an int pointer. The caller must keep at + 4 within the string.
    void put_int(std::string& bytes, size_t at, int32_t v) { memcpy(&bytes[at], &v, 4); }
};

TEST_F(Prefs, GeneralFilesHaveTheirSizeAndRoundTrip)
{
    // The exact size matters because a read turns away a file of any other length. The last value
    // also serves PROG_DOVEDOZ, which reads the simulator's file and so expects the simulator's
    // size.
    const long want = APP_KIND == PROG_HULLWRIGHT ? 18085 : APP_KIND == PROG_TERRAMOLD ? 75125
                    : APP_KIND == PROG_WINGCASTER ? 1013 : 271842;
    EXPECT_EQ(PREF_file_bytes(PREF_GENERAL), want);
    if (APP_KIND == PROG_DOVEDOZ) {
        EXPECT_EQ(handle_prefs(PREF_GENERAL, PREF_WRITE, full(gen).c_str()), 0) << "it never writes the file";
        EXPECT_FALSE(folder.exists(gen));
        // It reads the aircraft and the airport of the simulator's file and nothing more.
        std::string bytes(want, '\0');
        // The header is one letter and the 32-bit number 740 (0x2e4), low byte first. The name
        // follows at 5 and the path at 505, 500 bytes each, which puts the airport at 1005. The
        // zero fill of the string ends all three texts.
        memcpy(&bytes[0], "i\xe4\x02\x00\x00", 5);
        memcpy(&bytes[5], "A.acf", 5);
        memcpy(&bytes[505], "Aircraft:A.acf", 14);
        memcpy(&bytes[1005], "KSEA", 4);
        put_int(bytes, 1050, 3);               // lcl_rwy_ram
        put_int(bytes, 1062, 7);               // zulu_time's place: not the briefing's
        folder.write(gen, bytes);
        // Memory holds 5 and the file 7, so finding 5 after the read shows that the file's time
        // was passed over.
        mnw.zulu_time = 5;
        ASSERT_EQ(handle_prefs(PREF_GENERAL, PREF_READ, full(gen).c_str()), 1);
        EXPECT_STREQ(veh[0].name, "A.acf");
        EXPECT_STREQ(veh[0].path, "Aircraft:A.acf");
        EXPECT_STREQ(msc.apt_id_str, "KSEA");
        EXPECT_EQ(msc.lcl_rwy_ram, 3);
        EXPECT_EQ(mnw.zulu_time, 5);
        return;
    }
    snprintf(veh[0].name, 500, "Larkspur.acf");
    mnw.movie_dx = 640;
    env.planet = 1;
    // A non-zero pattern in every byte makes a byte that is not saved or not restored show up in
    // the comparison after the record has been cleared.
    memset(&set, 0x11, sizeof set);
    // The pattern read as a count would be far above 10, the most a read lets through, and would
    // come back changed. 4 is in range and must return as it is.
    if (auto* s = sim_of(set)) s->numacf = 4;
    ASSERT_EQ(handle_prefs(PREF_GENERAL, PREF_WRITE, full(gen).c_str()), 1);
    const std::string bytes = folder.read(gen);
    ASSERT_EQ((long)bytes.size(), want);
    EXPECT_EQ(bytes.substr(0, 5), std::string("i\xe4\x02\x00\x00", 5));

    const auto written = copy_of(set);
    // Everything to be checked is wiped first, so a correct value after the read can only have
    // come from the file.
    memset(&set, 0, sizeof set);
    veh[0].name[0] = 0;
    mnw.movie_dx = 0;
    env.planet = 0;
    ASSERT_EQ(handle_prefs(PREF_GENERAL, PREF_READ, full(gen).c_str()), 1);
    // The programs keep different things in this file. The simulator is checked for single fields
    // from several records and Terramold for the planet, with its own record left to
    // terramold_selectors; the others must get the whole set record back byte for byte.
    if (APP_IS_SIM) {
        EXPECT_EQ(sim_of(set)->numacf, 4);
        EXPECT_STREQ(veh[0].name, "Larkspur.acf");
        EXPECT_EQ(mnw.movie_dx, 640);
        EXPECT_EQ(env.planet, 1);
    } else if (APP_KIND == PROG_TERRAMOLD) {
        EXPECT_EQ(env.planet, 1);
    } else {
        if (APP_KIND == PROG_HULLWRIGHT) {
            // The weapon's name and path come back ended, whatever the file holds.
            auto* w = reinterpret_cast<unsigned char*>(written.get());
            // The pattern filled all 500 bytes without a zero, so the read puts one at index 499
            // and the expected copy must have it too. The byte offsets are used because set_struct
            // is a different type in other programs, where these members could not be named on it.
            w[offsetof(hw_set_struct, weapn_name) + 499] = 0;
            w[offsetof(hw_set_struct, weapn_path) + 499] = 0;
        }
        if (APP_KIND == PROG_WINGCASTER) {
            // The names come back ended, and a range other than 0 or 1 as 0.
            auto* w = reinterpret_cast<unsigned char*>(written.get());
            w[offsetof(wc_set_struct, C_file) + 499] = 0;
            w[offsetof(wc_set_struct, C_path) + 499] = 0;
            // The pattern gives 0x11111111 here, neither 0 nor 1, so the expected value is 0.
            memset(w + offsetof(wc_set_struct, full_range), 0, 4);
        }
        EXPECT_EQ(memcmp(&set, written.get(), sizeof set), 0);
    }

    // Short or long by one byte: treated as absent, nothing changes.
    for (const std::string& bad : {bytes.substr(0, bytes.size() - 1), bytes + "x"}) {
        folder.write(gen, bad);
        // 333 differs from the 640 stored in the file, so a read that applied the fields before it
        // checked the length would be noticed.
        mnw.movie_dx = 333;
        memset(&set, 0, sizeof set);
        EXPECT_EQ(handle_prefs(PREF_GENERAL, PREF_READ, full(gen).c_str()), 0);
        EXPECT_EQ(mnw.movie_dx, 333);
        // make_unique with no arguments value-initialises the record, which gives all zeros to
        // compare with.
        const auto zero = std::make_unique<set_struct>();
        EXPECT_EQ(memcmp(&set, zero.get(), sizeof set), 0);
    }
}

// Values that count, index or divide come back inside their ranges whatever the file
// held; written as they are, they are the file's values.
template <class S> static void terramold_selectors(S& s, const char* file)
{
    // In programs with another settings record the body is dropped at compile time, as these
    // fields do not exist there. The argument must be the global set: handle_prefs works on the
    // globals, and s is only a typed way to reach that one.
    if constexpr (is_tm_set<S>) {
        memset(&s, 0, sizeof s);
        memset(s.texpath[3], 'T', sizeof s.texpath[3]);
        // Most of these come back at the nearer end of their range: 9 as 4, -4 as 0, 99 as 15,
        // 5000 as 499. units is different: 7 is below the 625 it returns as.
        s.mainW_tab = 9; s.map_mode = -4; s.vec_mode = 99; s.tex_list_os = 5000; s.units = 7;
        // NAN compares false with every number, so a plain test against a lower and an upper limit
        // would let it through. It has to come back as 0, while 1e9 stops at 90.
        env.planet = 7; env.lat_sou = 1e9f; env.lon_wes = NAN;
        ASSERT_EQ(handle_prefs(PREF_GENERAL, PREF_WRITE, file), 1);
        memset(&s, 0, sizeof s);
        ASSERT_EQ(handle_prefs(PREF_GENERAL, PREF_READ, file), 1);
        // The entry was filled to its last byte with no terminator, so a length of 149 shows that
        // the read ended it inside its own array.
        EXPECT_EQ(strlen(s.texpath[3]), 149u);
        EXPECT_EQ(s.mainW_tab, 4); EXPECT_EQ(s.map_mode, 0); EXPECT_EQ(s.vec_mode, 15);
        EXPECT_EQ(s.tex_list_os, 499); EXPECT_EQ(s.units, 625);
        EXPECT_EQ(env.planet, 1); EXPECT_EQ(env.lat_sou, 90.0f); EXPECT_EQ(env.lon_wes, 0.0f);
    }
}

TEST_F(Prefs, BadValuesInTheGeneralFileAreClampedAndStringsEnd)
{
    if (APP_KIND == PROG_TERRAMOLD) {
        terramold_selectors(set, full(gen).c_str());
        return;
    }
    if (!APP_IS_SIM) GTEST_SKIP() << "the simulator's list and the world editor's selectors";
    // Exactly one of f and i is set in each row, and the loops use whichever it is. bad and want
    // are floats for integer fields too, which loses nothing because the whole numbers used are
    // small enough to be exact.
    struct Limit { const char* what; float* f; int32_t* i; float bad, want; };
    sim_set_struct& s = *sim_of(set);
    // Finite numbers out of range mostly move to the nearer end, such as 1e9 to 86400 for
    // zulu_time, but NAN and INFINITY get a value of the field's own: 1 for vol_rat, 45 for FOV.
    // Flags are not rounded to on: 77, -1 and 2 all become 0, and the 1 in start_qfl stays.
    const Limit limits[] = {
        {"zulu_time", &mnw.zulu_time, nullptr, 1e9f, 86400}, {"locl_date_jan1", nullptr, &mnw.locl_date_jan1, 400, 365},
        {"vol_rat", &mnw.vol_rat, nullptr, NAN, 1}, {"movie_dy", nullptr, &mnw.movie_dy, 0, 160},
        {"movie_framerate", &mnw.movie_framerate, nullptr, 0, 10}, {"FOV", &ren.FOV, nullptr, INFINITY, 45},
        {"elum_dx", nullptr, &ren.elum_dx, 0, 1}, {"prd_max", &mnw.prd_max, nullptr, NAN, 0.08f},
        {"tex_res", nullptr, &mnw.tex_res, 9, 4}, {"planet", nullptr, &env.planet, 7, 1},
        {"mapW_tab", nullptr, &s.mapW_tab, 40, 5}, {"fuel_tank_sel", nullptr, &s.fuel_tank_sel, -2, 0},
        // weather and navigation selectors, once applied as read
        {"cld_type[0]", nullptr, &atm.cld_type[0], 9, 5}, {"cld_type[1]", nullptr, &atm.cld_type[1], -1, 0},
        {"meteorite_code", nullptr, &atm.meteorite_code, 77, 4}, {"rway_fric_code", nullptr, &atm.rway_fric_code, 3, 2},
        {"rway_patchy", nullptr, &atm.rway_patchy, 7, 1}, {"rwx_check_interval", &atm.rwx_check_interval, nullptr, 5, 60},
        {"rwx_max_vis_nm", &atm.rwx_max_vis_nm, nullptr, NAN, 15},
        {"gps_use_index", nullptr, &nav.gps_use_index, -5, 0}, {"gps_apt_index", nullptr, &nav.gps_apt_index, -1, 0},
        {"gps_vor_index", nullptr, &nav.gps_vor_index, -2, 0}, {"gps_ndb_index", nullptr, &nav.gps_ndb_index, -3, 0},
        {"gps_fix_index", nullptr, &nav.gps_fix_index, -4, 0},
        // flags are on or off: garbage in the debug flags once turned on a memory dump to
        // the log every second, kept for good by the write at quit
        {"track_cpu", nullptr, &mnw.track_cpu, 77, 0}, {"track_net", nullptr, &mnw.track_net, -1, 0},
        {"eq_FLthroquad", nullptr, &mnw.eq_FLthroquad, 2, 0}, {"start_qfl", nullptr, &mnw.start_qfl, 1, 1},
    };
    for (const Limit& l : limits) l.f ? (void)(*l.f = l.bad) : (void)(*l.i = (int32_t)l.bad);
    ASSERT_EQ(handle_prefs(PREF_GENERAL, PREF_WRITE, full(gen).c_str()), 1);
    // No row wants -1, so a field the read fails to set cannot pass by keeping this value.
    for (const Limit& l : limits) l.f ? (void)(*l.f = -1) : (void)(*l.i = -1);
    ASSERT_EQ(handle_prefs(PREF_GENERAL, PREF_READ, full(gen).c_str()), 1);
    for (const Limit& l : limits) EXPECT_EQ(l.f ? *l.f : (float)*l.i, l.want) << l.what;

    // A fresh write gives a file of the right length and header. The bytes are then changed in
    // place, so the length check still passes and the values themselves are what the read has to
    // deal with.
    ASSERT_EQ(handle_prefs(PREF_GENERAL, PREF_WRITE, full(gen).c_str()), 1);
    std::string bytes = folder.read(gen);
    // 1000 bytes from offset 5 cover the name (5 to 504) and the path (505 to 1004). Each must
    // come back ended at its own index 499 and not run on into the next field.
    memset(&bytes[5], 'A', 1000);         // name and path without a terminator
    put_int(bytes, 1098, 5000);           // movie_dx
    put_int(bytes, 6414, 50);             // numacf
    const size_t axis0 = 1178 + 4 * 800 + 12 + 72;
    // The sum above is 4462, and the next entry lies four bytes on. 40 comes back as 26 and -3 as
    // 0, so the assignments are limited at both ends.
    put_int(bytes, axis0, 40);            // joy_AXIS_use[0]
    put_int(bytes, axis0 + 4, -3);
    folder.write(gen, bytes);
    ASSERT_EQ(handle_prefs(PREF_GENERAL, PREF_READ, full(gen).c_str()), 1);
    EXPECT_EQ(strlen(veh[0].name), 499u);
    EXPECT_EQ(strlen(veh[0].path), 499u);
    EXPECT_EQ(mnw.movie_dx, 1024);
    EXPECT_EQ(sim_of(set)->numacf, 10);
    EXPECT_EQ(mnw.joy_AXIS_use[0], 26);
    EXPECT_EQ(mnw.joy_AXIS_use[1], 0);
}

// Works with two states: one filled with 0x22 is written, and another filled with 0x33 is in
// memory when the file is read. The expected records are the second state with the carried fields
// copied from the first. Comparing whole records then finds a field changed that should have
// stayed as well as one that was not restored, so a field added to the situation file needs its
// own TAKE line.
TEST_F(Prefs, SituationsChangeOnlyWhatTheyCarry)
{
    if (!APP_IS_SIM) GTEST_SKIP() << "situations and saved flights are the simulator's";
    // A situation is the general file's 271842 bytes plus one snapshot of 222. A flight adds the
    // whole ring instead: 9000 snapshots of 222 bytes are 1998000, which gives 2269842.
    EXPECT_EQ(PREF_file_bytes(PREF_SITUATION), 272064);
    EXPECT_EQ(PREF_file_bytes(PREF_FLIGHT), 2269842);
    const std::string sit = "app/Output/situations/a.sit";
    // The aircraft the situation will name. Colons separate folders in stored paths, so
    // Aircraft:Larkspur:Larkspur.acf leads to this file under the application folder.
    folder.write("app/Aircraft/Larkspur/Larkspur.acf", "x");

    // The state written: every record filled with one pattern, the fields that are
    // clamped or checked set to good values.
    auto fill = [](unsigned char b) {
        memset(&mnw, b, sizeof mnw); memset(&ren, b, sizeof ren); memset(&atm, b, sizeof atm);
        memset(&con, b, sizeof con); memset(&nav, b, sizeof nav); memset(&net, b, sizeof net);
        memset(&env, b, sizeof env); memset(&rel, b, sizeof rel); memset(&set, b, sizeof set);
        memset(&msc, b, sizeof msc); memset(raw_wxr, b, sizeof raw_wxr); memset(&pat, b, sizeof pat);
        mnw.zulu_time = 100; mnw.locl_date_jan1 = 10;
        atm.cld_type[0] = 3; atm.cld_type[1] = 5; atm.meteorite_code = 2; atm.rway_fric_code = 1; atm.rway_patchy = 1;
        nav.gps_use_index = nav.gps_apt_index = 1600; nav.gps_vor_index = 2100; nav.gps_ndb_index = 700;
        nav.gps_fix_index = 4;
        // The pattern leaves no zero in these texts, so each gets its terminator by hand.
        msc.apt_id_str[4] = 0; msc.log_pilot[39] = 0;
        sim_of(set)->fuel_tank_sel = 2;
        sim_of(set)->numacf = 1;   // traffic set up on a screen change would change the records
        // Makes snap[7] the current snapshot, the one the situation must store. The read puts it
        // into snap[0], whatever its index was when written.
        pat.cntr_record = 7;
    };
    // Taken before the pattern overwrites mnw, so that the program's real settings can be put back
    // once the comparisons are done.
    const auto sane = copy_of(mnw);
    fill(0x22);
    snprintf(veh[0].name, 500, "Larkspur.acf");
    snprintf(veh[0].path, 500, "Aircraft:Larkspur:Larkspur.acf");
    ASSERT_EQ(handle_prefs(PREF_SITUATION, PREF_WRITE, full(sit).c_str()), 1);
    EXPECT_EQ((long)folder.read(sit).size(), 272064);
    // The copies ending in A hold the state that was written and are the source of the TAKE lines
    // below.
    const auto mnwA = copy_of(mnw); const auto atmA = copy_of(atm); const auto conA = copy_of(con);
    const auto navA = copy_of(nav); const auto mscA = copy_of(msc); const auto snapA = copy_of(pat.snap[7]);
    const auto setA = copy_of(set);

    fill(0x33);
    snprintf(veh[0].name, 500, "Other.acf");
    // What the read must leave: the state before it, with the values a situation carries
    // taken from the file and the joystick assignments limited as every read limits them.
    const auto want_mnw = copy_of(mnw); const auto want_atm = copy_of(atm); const auto want_set = copy_of(set);
    const auto want_con = copy_of(con); const auto want_nav = copy_of(nav); const auto want_msc = copy_of(msc);
    // Nothing is taken into the copies ending in B: these records must be the same after the read
    // as before it.
    const auto renB = copy_of(ren); const auto netB = copy_of(net); const auto envB = copy_of(env);
    const auto relB = copy_of(rel);
// Pastes the record's name into want_ and A, so TAKE(nav, Nfreq) copies navA->Nfreq to
// want_nav->Nfreq. The size is that of the member, which makes it work for whole arrays too.
#define TAKE(rec, f) memcpy(&want_##rec->f, &rec##A->f, sizeof want_##rec->f)
    TAKE(mnw, zulu_time); TAKE(mnw, locl_date_jan1);
    // The pattern read as an assignment is far above both ranges, so every axis stops at 26 and
    // every button at 117, although a situation does not carry them.
    for (auto& a : want_mnw->joy_AXIS_use) a = 26;
    for (auto& b : want_mnw->joy_BUTN_use) b = 117;
    // Not log_pilot: the logbook stays the opening pilot's.
    TAKE(msc, apt_id_str); TAKE(msc, lcl_rwy_ram); TAKE(msc, backwards);
    TAKE(msc, show_hotspots);
    TAKE(atm, cld_type); TAKE(atm, tops_h_MSL); TAKE(atm, base_h_MSL); TAKE(atm, set_wind_alt_mtrs);
    TAKE(atm, set_wind_dir_mag); TAKE(atm, set_wind_spd_kts); TAKE(atm, set_shear_dir); TAKE(atm, set_shear_spd_kts);
    TAKE(atm, set_turb_inc); TAKE(atm, rain_set); TAKE(atm, tstm_set); TAKE(atm, wind_tbl); TAKE(atm, burst_prob);
    TAKE(atm, vis_rep); TAKE(atm, wave_amp); TAKE(atm, wave_length); TAKE(atm, wave_speed); TAKE(atm, wave_dir);
    TAKE(atm, meteorite_code); TAKE(atm, rway_fric_code); TAKE(atm, rway_patchy); TAKE(atm, therm_prt);
    TAKE(atm, therm_vvi_fpm); TAKE(atm, plot_aurora);
    TAKE(con, sl_P_pas); TAKE(con, sl_T_cel); TAKE(con, sl_r_met); TAKE(con, planet_rad); TAKE(con, planet_mu_air);
    TAKE(con, planet_rho_water); TAKE(con, planet_mu); TAKE(con, metric_temp); TAKE(con, metric_press);
    // autopilot modes, holds and radios; the record's later fields (marker volume, audio
    // selection, director, bank limit, receiver deviations) are not in a situation
    TAKE(nav, mode_thro); TAKE(nav, mode_hdng); TAKE(nav, mode_alt_); TAKE(nav, mode_hnav); TAKE(nav, mode_vnav);
    TAKE(nav, loc_is_back); TAKE(nav, asi_hold_kts_mac); TAKE(nav, hdg_hold_mag); TAKE(nav, vvi_hold_fpm);
    TAKE(nav, alt_hold_ft_dial); TAKE(nav, alt_hold_ft_use); TAKE(nav, syn_hold_deg); TAKE(nav, Nfreq);
    TAKE(nav, NfreqSTDBY); TAKE(nav, Cfreq); TAKE(nav, CfreqSTDBY); TAKE(nav, OBS_mag); TAKE(nav, transponder);
    TAKE(nav, gps_type); TAKE(nav, gps_use_index); TAKE(nav, gps_apt_index); TAKE(nav, gps_vor_index);
    TAKE(nav, gps_ndb_index); TAKE(nav, gps_fix_index); TAKE(nav, baro_setting_HG); TAKE(nav, km_is_mach);
#undef TAKE
    // the weather the file carries is held to the screens' ranges as it is read
    want_atm->vis_rep = 100.0f;
    // A direction wraps round instead of stopping at an end: the pattern 0x22222222 is 572662306,
    // and the remainder after whole turns is 226 degrees.
    want_atm->wave_dir = atmA->wave_dir % 360;
    if (auto* w = sim_of(*want_set)) {
        const auto* a = sim_of(*setA);
        w->battery = a->battery; w->avionics = a->avionics; w->fuel_tank_sel = a->fuel_tank_sel;
    }
    ASSERT_EQ(handle_prefs(PREF_SITUATION, PREF_READ, full(sit).c_str()), 1);

    EXPECT_STREQ(veh[0].name, "Larkspur.acf");
    EXPECT_STREQ(veh[0].path, "Aircraft:Larkspur:Larkspur.acf");
    // Only the 222 bytes that a snapshot takes up in the file are compared.
    EXPECT_EQ(memcmp(&pat.snap[0], snapA.get(), 222), 0) << "the current snapshot comes back as snapshot 0";
    EXPECT_EQ(memcmp(&con, want_con.get(), sizeof con), 0) << "planet constants";
    EXPECT_EQ(memcmp(&nav, want_nav.get(), sizeof nav), 0) << "radios and autopilot";
    EXPECT_EQ(memcmp(&msc, want_msc.get(), sizeof msc), 0) << "airport and runway";
    EXPECT_EQ(memcmp(&atm, want_atm.get(), sizeof atm), 0) << "weather, not the download settings";
    EXPECT_EQ(memcmp(&mnw, want_mnw.get(), sizeof mnw), 0) << "time and date; sound, joystick and the rest untouched";
    EXPECT_EQ(memcmp(&set, want_set.get(), sizeof set), 0) << "only the cockpit switches";
    EXPECT_EQ(memcmp(&ren, renB.get(), sizeof ren), 0) << "rendering untouched";
    EXPECT_EQ(memcmp(&net, netB.get(), sizeof net), 0) << "network untouched";
    EXPECT_EQ(memcmp(&env, envB.get(), sizeof env), 0) << "planet choice untouched";
    EXPECT_EQ(memcmp(&rel, relB.get(), sizeof rel), 0);
    // From here on the program runs on its own settings again and not on pattern bytes.
    mnw = *sane;

    // An aircraft outside the Aircraft folder, or a name that is not a plain name, is
    // refused; the current one stays.
    // A refused aircraft once still let the file's snapshot and settings through, so the
    // flight restarted from them: nothing of a refused file is applied.
    std::filesystem::create_directory_symlink(folder.root, folder.app + "Aircraft/out");
    // The file really exists at the root, above the application folder. The two paths that lead to
    // it, one climbing with .. and one through the link, must therefore be refused for where it
    // lies and not because nothing is there.
    folder.write("outside.acf", "x");
    // Each pair is a stored name and path. After the two that reach outside.acf come a name with a
    // folder step in it, a path that does not end in .acf, a path in another folder, a path that
    // starts from the full folder name, and nothing at all.
    const std::string refused[][2] = {{"outside.acf", "Resources:../../outside.acf"},
                                      {"outside.acf", "Aircraft:out:outside.acf"},
                                      {"../Larkspur.acf", "Aircraft:Larkspur:Larkspur.acf"},
                                      {"Larkspur.acf", "Aircraft:Larkspur:Larkspur.txt"},
                                      {"Larkspur.acf", "Resources:Larkspur.acf"},
                                      {"Larkspur.acf", folder.app + "Aircraft:Larkspur.acf"},
                                      {"", ""}};
    for (const auto& r : refused) {
        snprintf(veh[0].name, 500, "%s", r[0].c_str());
        snprintf(veh[0].path, 500, "%s", r[1].c_str());
        // The write stores the aircraft as it stands and succeeds, so turning it away is left to
        // the two readers: PREF_stored_aircraft and the full read must both return 0.
        ASSERT_EQ(handle_prefs(PREF_SITUATION, PREF_WRITE, full(sit).c_str()), 1);
        char name[500], path[500];
        EXPECT_EQ(PREF_stored_aircraft(full(sit).c_str(), name, path), 0) << r[1];
        snprintf(veh[0].name, 500, "Mine.acf");
        snprintf(veh[0].path, 500, "Aircraft:Mine.acf");
        // Together with the aircraft set above, this is the state a refused read must leave alone.
        memset(&pat.snap[0], 0x5c, sizeof pat.snap[0]);
        nav.transponder = 4321;
        msc.lcl_rwy_ram = 17;
        const auto snap = copy_of(pat.snap[0]);
        EXPECT_EQ(handle_prefs(PREF_SITUATION, PREF_READ, full(sit).c_str()), 0) << r[1];
        EXPECT_STREQ(veh[0].path, "Aircraft:Mine.acf") << r[1];
        EXPECT_STREQ(veh[0].name, "Mine.acf") << r[0];
        EXPECT_EQ(memcmp(&pat.snap[0], snap.get(), sizeof *snap), 0) << r[1] << ": the snapshot was applied";
        EXPECT_EQ(nav.transponder, 4321) << r[1];
        EXPECT_EQ(msc.lcl_rwy_ram, 17) << r[1];
    }
    // The same steps with a good aircraft succeed, which ties the refusals above to the name and
    // path and not to the rest of the file.
    snprintf(veh[0].name, 500, "Larkspur.acf");
    snprintf(veh[0].path, 500, "Aircraft:Larkspur:Larkspur.acf");
    ASSERT_EQ(handle_prefs(PREF_SITUATION, PREF_WRITE, full(sit).c_str()), 1);
    char name[500], path[500];
    EXPECT_EQ(PREF_stored_aircraft(full(sit).c_str(), name, path), 1);
    EXPECT_STREQ(name, "Larkspur.acf");
    EXPECT_STREQ(path, "Aircraft:Larkspur:Larkspur.acf");
}

// A save that cannot complete reports failure and leaves the old file whole; the
// first-run marker is a header alone.
TEST_F(Prefs, SavesAreWholeOrFail)
{
    if (APP_KIND == PROG_DOVEDOZ) GTEST_SKIP() << "it writes no general file";
    ASSERT_EQ(handle_prefs(PREF_GENERAL, PREF_WRITE, full(gen).c_str()), 1);
    const std::string before = folder.read(gen);
    std::filesystem::create_directory(full(gen) + ".tmp");   // the temporary file cannot be made
    // The settings now differ from those in the file, so an unchanged file afterwards proves that
    // the failed save wrote nothing into it.
    memset(&set, 0x5a, sizeof set);
    if (auto* s = sim_of(set)) s->numacf = 1;   // no traffic to set up when the failure's alert closes
    EXPECT_EQ(handle_prefs(PREF_GENERAL, PREF_WRITE, full(gen).c_str()), 0);
    EXPECT_EQ(folder.read(gen), before);
    EXPECT_EQ(handle_prefs(PREF_GENERAL, PREF_WRITE, full("app/no such folder/x.prf").c_str()), 0);
    EXPECT_EQ(handle_prefs(PREF_GENERAL, PREF_READ, full("app/no such folder/x.prf").c_str()), 0);

    const std::string eula = "app/Resources/Preferences/Aerodeck 7 EULA.prf";
    EXPECT_EQ(handle_prefs(PREF_EULA, PREF_READ, full(eula).c_str()), 0) << "never shown";
    ASSERT_EQ(handle_prefs(PREF_EULA, PREF_WRITE, full(eula).c_str()), 1);
    EXPECT_EQ(folder.read(eula).substr(0, 4), "I\n1 ");
    // The same call returned 0 before the marker was written, so its presence is what turns the
    // answer to 1.
    EXPECT_EQ(handle_prefs(PREF_EULA, PREF_READ, full(eula).c_str()), 1);
}

TEST_F(Prefs, SavedFlightsCarryTheRing)
{
    if (!APP_IS_SIM) GTEST_SKIP() << "the simulator's";
    const std::string smo = "app/Output/movies/a.smo";
    memset(&pat, 0, sizeof pat);
    snprintf(veh[0].name, 500, "L.acf");
    snprintf(veh[0].path, 500, "Aircraft:L.acf");
    mnw.inet_time = 50;
    ASSERT_EQ(handle_prefs(PREF_FLIGHT, PREF_WRITE, full(smo).c_str()), 1);
    EXPECT_EQ((long)folder.read(smo).size(), 2269842);
    ASSERT_EQ(handle_prefs(PREF_FLIGHT, PREF_READ, full(smo).c_str()), 1);
    EXPECT_EQ(mnw.inet_time, 50) << "an empty ring leaves the clock";

    // A non-zero first character marks a snapshot as used. 8999 is the last index of the ring, so
    // this also checks that the file holds it to its end.
    pat.snap[8999].chr_dat[0] = 1;
    pat.snap[8999].lcl_net_time[1] = 12.5f;
    pat.snap[3].lcl_net_time[1] = 1.0f;   // empty: ignored
    ASSERT_EQ(handle_prefs(PREF_FLIGHT, PREF_WRITE, full(smo).c_str()), 1);
    memset(&pat, 0, sizeof pat);
    ASSERT_EQ(handle_prefs(PREF_FLIGHT, PREF_READ, full(smo).c_str()), 1);
    EXPECT_EQ(pat.snap[8999].lcl_net_time[1], 12.5f);
    // The clock moves to the time of the used snapshot. Entry 3 has a time but no mark, so its 1.0
    // must not be chosen.
    EXPECT_EQ(mnw.inet_time, 12.5f);
}

TEST_F(Prefs, ResolutionValuesOutOfRangeAreMadeSafe)
{
    const std::string res = "app/Resources/Preferences/Aerodeck 7 Resolution.prf";
    struct Case { const char* body; int ok, lang; float prd_FM; };
    // The fifth number is lang and the seventh prd_FM. A 7 leaves lang at -1 though the file still
    // counts as read, while 3 is accepted. 5.0 is held to 0.08 and -1.0 to 0.001. Where ok is 0,
    // the wanted values are those set before the read, so nothing may have been stored.
    const Case cases[] = {
        {"  1024   768    32     1     7     1    0.020000    0.020000", 1, -1, 0.02f},
        {"  1024   768    32     1     3     1    5.000000    0.020000", 1, 3, 0.08f},
        // The file layer's number reader takes no "nan": such a file does not scan.
        {"  1024   768    32     1     3     1         nan    0.020000", 0, -1, 0.02f},
        {"  1024   768    32     1     3     1   -1.000000    0.020000", 1, 3, 0.001f},
        {"  1024   768    32     1     3", 0, -1, 0.02f},   // cut short: no file
        {"  1024   768    xx     1     3     1    0.020000    0.020000", 0, -1, 0.02f},
    };
    for (const Case& c : cases) {
        folder.write(res, std::string("I\n740 version\n") + c.body);
        // Both are set again for each case, so that no case passes on what the one before it left.
        mnw.lang = -1;
        mnw.prd_FM = 0.02f;
        EXPECT_EQ(handle_prefs(PREF_RESOLUTION, PREF_READ, full(res).c_str()), c.ok) << c.body;
        EXPECT_EQ(mnw.lang, c.lang) << c.body;
        EXPECT_FLOAT_EQ(mnw.prd_FM, c.prd_FM) << c.body;
    }
}

// Looks first at the table the start-up has read, then gives LAND_read_table tables made here:
// some it must accept, then others that must end the program with code 1 and a message in
// Error.out.
TEST_F(Prefs, LandUseTableOfTheStartUp)
{
    if (!(APP_IS_SIM || APP_KIND == PROG_TERRAMOLD)) {
        EXPECT_EQ(ren.num_land_texes, 0) << "only the simulator and the world editor read it";
        return;
    }
    EXPECT_EQ(ren.num_land_texes, 40);
    EXPECT_EQ(ren.tex_of_use[14], 0);
    EXPECT_EQ(ren.tex_of_use[15], 0);
    EXPECT_EQ(ren.tex_is_water[0], 1);
    EXPECT_EQ(ren.tex_is_water[1], 0);
    EXPECT_STREQ(ren.tex_path[1], "terrain:-90+90 -180+180:grass0_000");
    EXPECT_EQ(ren.tex_of_use[16], ren.tex_of_use[0]) << "a shared texture name shares its number";
    EXPECT_EQ(ren.tex_of_use[90], 0) << "a code no line names maps to texture 0";

    const std::string file = "app/Resources/bitmaps/terrain/land_use.txt";
    const std::string shipped = folder.read(file);
    // The rows start after the letter, the version line and five more lines.
    auto table = [](const std::string& rows) { return "I\n3 version\n1\n2\n3\n4\n5\n" + rows; };
    // All n rows carry the same name, so they use up codes and lines but add at most one texture.
    auto rows_of = [](int first, int n, const char* name_base) {
        std::string r;
        for (int i = 0; i < n; i++) r += "w " + std::to_string(first + i) + " -90+90 -180+180:" + name_base + "\n";
        return r;
    };
    // The same code twice: the later line wins; an 81st line is never read.
    folder.write(file, table("sea 14 -90+90 -180+180:water\n" + rows_of(0, 78, "grass") +
                             "x 3 -90+90 -180+180:rock\nbad 97 whatever\n"));
    // The table has 80 rows before the last: water, codes 0 to 77 as grass, and code 3 again as
    // rock. Textures are numbered as they first appear, so water is 0, grass 1 and rock 2. Row 81
    // has the invalid code 97, which would end the program if it were read.
    memset(ren.tex_of_use, 0, sizeof ren.tex_of_use);
    ren.num_land_texes = 0;
    LAND_read_table();
    EXPECT_EQ(ren.num_land_texes, 3);
    EXPECT_EQ(ren.tex_of_use[3], 2);
    EXPECT_EQ(ren.tex_of_use[4], 1);

    // Water first, then land names up to the given count of distinct textures; the
    // remaining lines repeat the first land name.
    auto distinct = [&](int textures) {
        std::string r = "sea 14 -90+90 -180+180:water\n";
        int code = 0;
        for (int i = 1; i < 80; i++, code++) {
            // 14 and 15 are water codes, and a new water texture after a land row ends the
            // program. The count therefore goes from 13 to 16, and the 79 land rows end at code
            // 80.
            if (code == 14) code = 16;
            // With 49 textures, rows 1 to 48 name n1 to n48, which with water makes 49, and rows
            // 49 to 79 fall back to n1.
            const int name = i < textures ? i : 1;
            r += "w " + std::to_string(code) + " many:n" + std::to_string(name) + "\n";
        }
        return table(r);
    };
    // Each texture needs four border images, so many:n1 in the table calls for many/n10_000_C1.bmp
    // to _C4.bmp. Two bytes are enough, as the check wants files that open and are not empty.
    for (int i = 1; i < 49; i++)
        for (const char* c : {"_C1.bmp", "_C2.bmp", "_C3.bmp", "_C4.bmp"})
            folder.write("app/Resources/bitmaps/terrain/many/n" + std::to_string(i) + "0_000" + c, "BM");
    folder.write(file, distinct(49));
    memset(&ren, 0, sizeof ren);
    LAND_read_table();
    EXPECT_EQ(ren.num_land_texes, 49) << "49 textures are allowed";
    EXPECT_STREQ(ren.tex_path[48], "terrain:many:n480_000");

    // A water code naming a land texture already given adds no texture and keeps it land.
    folder.write(file, table("sea 14 -90+90 -180+180:water\n" + rows_of(0, 14, "grass") +
                             "sea 15 -90+90 -180+180:grass\n" + rows_of(16, 64, "grass")));
    // The rows add up to the full 80: code 14, codes 0 to 13, code 15, then 16 to 79. Code 15
    // shares grass, which is already texture 1, so the count stays at 2.
    memset(&ren, 0, sizeof ren);
    LAND_read_table();
    EXPECT_EQ(ren.num_land_texes, 2);
    EXPECT_EQ(ren.tex_of_use[15], 1);
    EXPECT_EQ(ren.tex_is_water[1], 0);

    // Border images of no bytes, which an open by stream once let pass.
    for (const char* c : {"_C1.bmp", "_C2.bmp", "_C3.bmp", "_C4.bmp"})
        folder.write(std::string("app/Resources/bitmaps/terrain/-90+90 -180+180/empty0_000") + c, "");
    struct Case { const char* what; std::string body; const char* text; };
    // Tables meant to stop on their content have 80 rows, or stop at the header or first row, so
    // that too few lines is not the cause; only "79 lines" tests that. In "50 names" n49 has no
    // images, yet the message about the count is the one expected.
    const Case cases[] = {
        {"code 97", table("w 97 x\n"), "Invalid land-use!"},
        {"water after land", table("w 0 -90+90 -180+180:grass\nw 14 -90+90 -180+180:water\n" + rows_of(16, 78, "grass")),
         "I found a water land-use type declared AFTER a NON water land-use type"},
        {"50 names", distinct(50), "Too many land-use textures!\nMaximum allowable is 49!"},
        {"79 lines", table(rows_of(0, 79, "grass")), "File-scanning error!"},
        {"a border image missing", table(rows_of(0, 80, "nothing_here")), "Pre-flight texture-check: Could not open land-use texture!"},
        {"a border image empty", table(rows_of(0, 80, "empty")), "empty0_000_C1.bmp"},
        {"another version", "I\n2 version\n", "wrong version"},
    };
    for (const Case& c : cases) {
        folder.write(file, c.body);
        // The table is read in a child process, because a refusal ends the program. The empty
        // pattern accepts whatever the child prints; its message is looked up in Error.out, which
        // outlives it.
        EXPECT_EXIT({
            memset(&ren, 0, sizeof ren);
            LAND_read_table();
        }, ::testing::ExitedWithCode(1), "") << c.what;
        EXPECT_NE(folder.read("Error.out").find(c.text), std::string::npos) << c.what;
    }
    std::remove(full(file).c_str());
    EXPECT_EXIT(LAND_read_table(), ::testing::ExitedWithCode(1), "");
    EXPECT_NE(folder.read("Error.out").find("Could not open the land_use file!\nYou should re-install Skyvale!"),
              std::string::npos);
    // Puts back the table read at the top of the test, since the file was replaced many times and
    // then removed.
    folder.write(file, shipped);
}
