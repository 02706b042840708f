// The GPS destination selector over small fixture lists: kinds and their cycle, the
// selection's wrap and hold-to-repeat, VOR and NDB stepping by kind, identifier editing
// and lookup, the readouts as lettered, power, and FMS legs made the destination.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "aircraft/ins_path.h"
#include "panel/gauges/panel_pass.h"
#include "panel/gauges/panel_prims.h"
#include "panel/radios/gps_select.h"
#include "shell/HL_TYPES.h"
#include "tests/panel/gauges/panel_fixture.h"
#include "tests/panel/radios/list_entries.h"
#include "world/world_lists.h"

namespace {

// The lettering of a drawing: one string per text batch, from the glyph cells.
std::vector<std::string> texts(const std::vector<std::string>& calls)
{
    // The characters of cells 37 to 52, in the order of the glyph sheet; cell 41, for example, is
    // the underscore used as the cursor.
    static const char* tail = "%()-_+=|:<.>,/`*";
    std::vector<std::string> out;
    std::string cur;
    float s = 0;
    int nv = 0, tex = 0;
    bool text = false;
    for (const std::string& c : calls) {
        float a, b;
        unsigned u;
        // A batch counts as text when the glyph sheet is the texture last bound at its begin, so
        // binds are followed outside batches too.
        if (sscanf(c.c_str(), "bind %u", &u) == 1) tex = (int)u;
        if (c.rfind("begin", 0) == 0 && tex == PAN_layer_tex(4, 0)) text = true, cur.clear(), nv = 0;
        // Texture coordinates come before their vertex, so the last s is kept until the vertex
        // call uses it.
        if (sscanf(c.c_str(), "st %f %f", &a, &b) == 2) s = a;
        // Glyphs are quads, and the first of every four vertices carries the left edge of the
        // cell. The counter advances on vertex calls alone, as the conditions before it fail for
        // the others.
        if (text && sscanf(c.c_str(), "v2 %f %f", &a, &b) == 2 && nv++ % 4 == 0) {
            // Rounded because s is a cell number divided by the number of cells, which a float
            // rarely holds exactly.
            const int cell = (int)lroundf(s * (float)TXT_DIM);
            // Cell 0 is the blank, 1 to 10 are the digits, 11 to 36 the letters, and the rest come
            // from the tail: cell 1 gives 0 and cell 11 gives A.
            cur += cell == 0 ? ' ' : cell <= 10 ? (char)('0' + cell - 1) : cell <= 36 ? (char)('A' + cell - 11) : tail[cell - 37];
        }
        if (c == "end" && text) {
            text = false;
            if (!cur.empty()) out.push_back(cur);
        }
    }
    return out;
}

// Puts the selector in a powered, standing aircraft with small lists whose order the cases rely
// on. Input goes straight to update_GPS: 1 and -1 move the selection, 2 and -2 the edit position,
// 3 steps the kind, and 11 and 13 pick the VOR and the fix.
class Gps : public Panel {
protected:
    void SetUp() override
    {
        Panel::SetUp();
        nav = nav_struct{};
        set.avionics = 1;
        set.battery = 1;
        flt[0].ENGN_bat_volt[0] = 1.0f;
        flt[0].fail_stat[44] = 0;
        flt[0].V_msc = 0.0f;
        env.mag_var = 0.0f;
        ins_index = 0;
        ins_type = 232;
        gps_scroll_mode = 0;
        mnw.puff1 = 0;
        // The world lists are globals, so they are copied here and put back in TearDown; otherwise
        // later tests in the same program would see these few entries.
        saved_apt = vec_apt;
        saved_nav = vec_nav;
        saved_fix = vec_fix;
        // Six airports, so the selection wraps after index 5.
        vec_apt = {airport("KSBD", "SAN BERNARDINO INTERNATIONAL", 34.09f, -117.23f), airport("KONT", "ONTARIO", 34.05f, -117.6f),
                   airport("KRAL", "RIVERSIDE", 33.95f, -117.44f), airport("KCNO", "CHINO", 33.97f, -117.64f),
                   airport("KPSP", "PALM SPRINGS", 33.83f, -116.5f), airport("KBNG", "BANNING", 33.92f, -116.85f)};
        // VORs (type 3) stand at 0, 2 and 4 and NDBs (type 2) at 1 and 3, so stepping by kind has
        // entries to skip. PDZ appears twice, far apart, for the choice of the nearer.
        vec_nav = {navaid(3, "PDZ", "PARADISE", 34.1f, -117.78f), navaid(2, "SB", "BEAUMONT", 34.07f, -117.15f),
                   navaid(3, "HEC", "HECTOR", 34.8f, -116.46f), navaid(2, "RIV", "MARCH", 33.88f, -117.24f),
                   navaid(3, "PDZ", "PARADISE FAR", 40.0f, -100.0f)};
        vec_fix.clear();
        vec_fix.push_back({34.0f, -117.0f, "HITOP", 1});
        for (int l = 1; l <= 4; l++) PAN_tex_size(PAN_layer_tex(l, 0), 424, 128, 512, 128);
        PAN_tex_size(PAN_layer_tex(4, 0), 530, 128, 530, 128);   // 10-pixel glyph cells
    }
    void TearDown() override
    {
        vec_apt = saved_apt;
        vec_nav = saved_nav;
        vec_fix = saved_fix;
        Panel::TearDown();
    }
    // a panel call as the acting pass makes it
    static void acting(float dt = 0.05f)
    {
        pan_acting = 1;
        pan_dt = dt;
        update_GPS(0);
    }
    // Records one drawing pass and returns its lettering, then sets the acting pass again for the
    // calls that follow.
    static std::vector<std::string> drawn()
    {
        PAN_drawing_mode();
        GLR_start();
        update_GPS(0);
        auto t = texts(GLR_stop());
        pan_acting = 1;
        return t;
    }
    std::vector<vec_apt_struct> saved_apt;
    std::vector<vec_nav_struct> saved_nav;
    std::vector<vec_fix_struct> saved_fix;
};

}  // namespace

TEST_F(Gps, UnpoweredIsDarkAndDeaf)
{
    nav.gps_type = 1;
    set.avionics = 0;
    update_GPS(11);
    update_GPS(3);
    EXPECT_EQ(nav.gps_type, 1);
    PAN_drawing_mode();
    GLR_start();
    update_GPS(0);
    EXPECT_EQ(PAN_count(GLR_stop(), "begin"), 0);
    set.avionics = 1;
    // The avionics switch is on again here, so it is the voltage alone that keeps the unit deaf.
    flt[0].ENGN_bat_volt[0] = 0.1f;
    update_GPS(11);
    EXPECT_EQ(nav.gps_type, 1) << "a bus at 0.1 is off";
}

TEST_F(Gps, KindsCycleOneStepPerInput)
{
    nav.gps_type = 3;
    // Starting from 3, the order is airport, fix, NDB, VOR and airport again.
    const int want[] = {1, 11, 2, 3, 1};
    for (int w : want) {
        update_GPS(3);
        EXPECT_EQ(nav.gps_type, w);
    }
    // The negative input leaves the kind at airport instead of stepping back.
    update_GPS(-3);
    EXPECT_EQ(nav.gps_type, 1);
    // a kind brings back its remembered entry and its identifier
    nav.gps_vor_index = 2;
    update_GPS(11);
    EXPECT_EQ(nav.gps_use_index, 2);
    EXPECT_STREQ(nav.nav_id[4], "HEC");
    nav.gps_fix_index = 7;   // outside its list: the identifier stays
    update_GPS(13);
    EXPECT_EQ(nav.gps_use_index, 7);
    EXPECT_STREQ(nav.nav_id[4], "HEC");
}

TEST_F(Gps, SelectionWrapsAndRepeatsWhileHeld)
{
    nav.gps_type = 1;
    nav.gps_use_index = 5;
    update_GPS(-1);   // down: the next entry
    EXPECT_EQ(nav.gps_use_index, 0);
    update_GPS(1);
    EXPECT_EQ(nav.gps_use_index, 5);
    // With the drag delay passed, the step grows with the frame time at 200 entries a second:
    // 0.025 s gives 5, and 5 + 5 = 10 wraps to 4 among six airports.
    mnw.delay_dragging = 1;
    mnw.prd_FM = 0.025f;   // five entries a frame
    update_GPS(-1);
    EXPECT_EQ(nav.gps_use_index, 4);
    // 3 s would give 600 entries but is held to 200, and 200 % 6 is 2. The short frame after it
    // gives 0.2, raised to one entry, hence 3.
    mnw.prd_FM = 3.0f;   // held to 200
    nav.gps_use_index = 0;
    update_GPS(-1);
    EXPECT_EQ(nav.gps_use_index, 200 % 6);
    mnw.prd_FM = 0.001f;   // at least one
    update_GPS(-1);
    EXPECT_EQ(nav.gps_use_index, 3);
    mnw.delay_dragging = 0;
    // Indexes from outside the list must come back into 0 to 5 in one step, even the very large
    // one.
    for (int bad : {-1, 1000000000}) {
        nav.gps_use_index = bad;
        update_GPS(-1);
        EXPECT_TRUE(nav.gps_use_index >= 0 && nav.gps_use_index < 6) << bad;
    }
}

TEST_F(Gps, VorAndNdbStepByTheirKind)
{
    nav.gps_type = 3;
    nav.gps_use_index = 0;
    // Stepping on from the VOR at 4 wraps to 0, and the NDBs between are passed over.
    const int down[] = {2, 4, 0};
    for (int w : down) {
        update_GPS(-1);
        EXPECT_EQ(nav.gps_use_index, w);
    }
    update_GPS(1);
    EXPECT_EQ(nav.gps_use_index, 4);
    nav.gps_type = 2;
    nav.gps_use_index = 3;
    update_GPS(-1);
    EXPECT_EQ(nav.gps_use_index, 1);
    update_GPS(1);
    EXPECT_EQ(nav.gps_use_index, 3);
    // no entry of the kind: the index stays
    vec_nav.erase(vec_nav.begin() + 3);
    // The later NDB was erased first so that the earlier one was still at index 1 here. Three VORs
    // remain, and the search for an NDB has to end without a match.
    vec_nav.erase(vec_nav.begin() + 1);
    nav.gps_use_index = 2;
    update_GPS(-1);
    EXPECT_EQ(nav.gps_use_index, 2);
}

TEST_F(Gps, EditPositionsWrapByKind)
{
    // Inputs 2 and -2 move the position by one. Airports, VORs and NDBs use 0 to 4 and wrap
    // through 0; fixes have five characters and wrap between 5 and 1, with 0 only as a starting
    // point.
    const struct {
        int kind, from, input, want;
    } cases[] = {{1, 4, 2, 0}, {3, 0, -2, 4}, {11, 5, 2, 1}, {11, 1, -2, 5}, {11, 0, 2, 1}, {2, 2, 2, 3}};
    for (const auto& c : cases) {
        nav.gps_type = c.kind;
        gps_scroll_mode = c.from;
        update_GPS(c.input);
        EXPECT_EQ(gps_scroll_mode, c.want) << c.kind << " from " << c.from;
    }
}

TEST_F(Gps, FourthCharacterOfAThreeLetterIdentifier)
{
    nav.gps_type = 3;
    // HEC ends where the fourth character would be. That missing character is taken as 0, so up
    // gives a blank and down gives 1.
    snprintf(nav.nav_id[4], sizeof nav.nav_id[4], "%s", "HEC");
    gps_scroll_mode = 4;
    update_GPS(1);   // up: from code 1 ('0') to a blank
    EXPECT_STREQ(nav.nav_id[4], "HEC ");
    snprintf(nav.nav_id[4], sizeof nav.nav_id[4], "%s", "HEC");
    update_GPS(-1);
    EXPECT_STREQ(nav.nav_id[4], "HEC1");
    // wrapping through the alphabet stays within five characters
    snprintf(nav.nav_id[4], sizeof nav.nav_id[4], "%s", "ABCDEFGHIJ");
    gps_scroll_mode = 5;
    update_GPS(1);
    // Up turns the fifth letter, E, into D, and the text is cut after it.
    EXPECT_STREQ(nav.nav_id[4], "ABCDD");
    snprintf(nav.nav_id[4], sizeof nav.nav_id[4], "%s", "ZZZZZ");
    update_GPS(-1);
    EXPECT_STREQ(nav.nav_id[4], "ZZZZ ") << "Z wraps to the blank";
}

TEST_F(Gps, TypedIdentifierFindsTheNearerEntryOnTheSecond)
{
    // Close to the second PDZ, at 40 north and 100 west, so the nearer match is index 4 and not
    // the first in the list.
    flt[0].dat_lat = 39.0f;
    flt[0].dat_lon = -101.0f;
    nav.gps_type = 3;
    nav.gps_use_index = 2;
    gps_scroll_mode = 1;
    snprintf(nav.nav_id[4], sizeof nav.nav_id[4], "%s", "PDZ  ");
    acting();
    EXPECT_EQ(nav.gps_use_index, 2) << "only on the one-second tick";
    // Stands for the one-second tick that lets the typed identifier be looked up.
    mnw.puff1 = 1;
    acting();
    EXPECT_EQ(nav.gps_use_index, 4);
    EXPECT_EQ(nav.gps_vor_index, 4);
    EXPECT_STREQ(nav.nav_id[4], "PDZ") << "the blank ends shortened";
    // The aircraft moves to the other PDZ while the identifier stays, so the next tick has to
    // choose again and take index 0.
    flt[0].dat_lat = 34.0f;
    flt[0].dat_lon = -117.0f;
    acting();
    EXPECT_EQ(nav.gps_use_index, 0);
    snprintf(nav.nav_id[4], sizeof nav.nav_id[4], "%s", "XXX");
    acting();
    EXPECT_EQ(nav.gps_use_index, 0) << "no such identifier: the selection stays";
}

TEST_F(Gps, ReadoutsAndNames)
{
    nav.gps_type = 1;
    nav.gps_use_index = 0;
    // More than the distance field can show; it is held to 9999.0.
    nav.dme_dist_nm[4] = 12345.0f;
    // The course is shown magnetic: 355 + 12 = 367, which wraps to 007.
    nav.gps_crnt_course_true = 355.0f;
    env.mag_var = 12.0f;
    acting();   // the identifier from the entry
    std::vector<std::string> t = drawn();
    // name (19 characters), identifier, cursor, course, distance, speed, time, bar
    ASSERT_GE(t.size(), 12u);
    EXPECT_EQ(t[0], "SAN BERNARDINO INTE");
    EXPECT_EQ(t[1], "KSBD");
    EXPECT_EQ(t[2], "_");
    EXPECT_EQ(t[3], "007");
    EXPECT_EQ(t[4], "MAG");
    EXPECT_EQ(t[5], "9999.0");
    EXPECT_EQ(t[7], "0000") << "ground speed at a standstill";
    EXPECT_EQ(t[9], "999") << "time held to 999";
    // 5 miles at a standstill give 5 * 60 = 300 minutes, as if flown at one knot.
    nav.dme_dist_nm[4] = 5.0f;
    t = drawn();
    EXPECT_EQ(t[9], "300") << "at a standstill the distance times 60";
    // A speed of 120 knots: 5 miles then take 2.5 minutes, which the field shows as 002.
    flt[0].V_msc = 120.0f / con.msctokts;
    t = drawn();
    EXPECT_EQ(t[7], "0120");
    EXPECT_EQ(t[9], "002");
    // a fix shows no name line
    nav.gps_type = 11;
    nav.gps_use_index = 0;
    // Written by hand because what follows is a drawing pass alone, without the acting call that
    // took the airport's identifier from its entry.
    snprintf(nav.nav_id[4], sizeof nav.nav_id[4], "%s", "HITOP");
    t = drawn();
    EXPECT_EQ(t[0], "HITOP");
    // an index outside the list: no name, the identifier as it stood
    nav.gps_type = 1;
    nav.gps_use_index = -1;
    t = drawn();
    EXPECT_EQ(t[0], "HITOP");
}

// With the shipped text sheet's cells no field runs into the next one on its line.
TEST_F(Gps, FieldsStayApartWithTheShippedGlyphs)
{
    // the sheet's width from its PNG header: 53 cells
    const std::string stem = std::string(ins_path[232]).substr(0, strlen(ins_path[232]) - 4) + "-4.png";
    // The path comes from the instrument table, with its four-character ending replaced by the
    // name of layer 4. The table separates folders with colons, which are turned into slashes
    // below.
    std::string file = std::string(SV_APP_DIR) + "/Resources/bitmaps/" + stem;
    for (char& c : file)
        if (c == ':') c = '/';
    // Enough of a PNG to hold its size: 8 bytes of signature, 8 of chunk length and name, then the
    // width in bytes 16 to 19 with the highest byte first.
    unsigned char h[24] = {};
    FILE* in = fopen(file.c_str(), "rb");
    ASSERT_TRUE(in) << file;
    ASSERT_EQ(fread(h, 1, sizeof h, in), sizeof h);
    fclose(in);
    const float sheet_w = (float)(h[16] << 24 | h[17] << 16 | h[18] << 8 | h[19]);
    // The sheet must divide into 53 cells of whole pixels, since the cell width is used as a
    // measure below.
    ASSERT_EQ((int)sheet_w % 53, 0);
    nav.gps_type = 1;
    nav.gps_use_index = 0;
    // A long distance and a three-digit speed, to make the fields wide.
    nav.dme_dist_nm[4] = 1234.5f;
    flt[0].V_msc = 250.0f / con.msctokts;
    acting();
    for (int type : {232, 233, 234}) {
        ins_type = type;
        PAN_tex_size(PAN_layer_tex(4, 0), sheet_w, 12, 512, 16);
        PAN_drawing_mode();
        GLR_start();
        update_GPS(0);
        const std::vector<std::string> calls = GLR_stop();
        pan_acting = 1;
        // the runs of text: the cells of one batch on the sheet, each a box in the window
        struct run { float x0, x1, y; };
        // Each run keeps the left edge of its first glyph, the right edge of its last and its
        // line's height.
        std::vector<run> runs;
        int tex = 0;
        bool text = false;
        std::vector<std::string> batch;
        for (const std::string& c : calls) {
            unsigned u;
            if (sscanf(c.c_str(), "bind %u", &u) == 1) tex = (int)u;
            if (c.rfind("begin", 0) == 0) text = tex == PAN_layer_tex(4, 0), batch.clear();
            if (text) batch.push_back(c);
            if (c == "end" && text) {
                batch.push_back("end");
                const std::vector<quad_struct> q = PAN_quads(batch);
                if (!q.empty()) runs.push_back({q.front().x1, q.back().x2, q.front().y1});
                text = false;
            }
        }
        // Without this a blank drawing would pass, as there would be no pairs to compare.
        ASSERT_GE(runs.size(), 8u) << type;
        for (size_t a = 0; a < runs.size(); a++)
            for (size_t b = a + 1; b < runs.size(); b++) {
                // Runs on different lines may share the same columns, so just those at the same
                // height are compared.
                if (runs[a].y != runs[b].y) continue;
                // the cursor underlines a character of its line: it may share its cell
                if (runs[a].x1 - runs[a].x0 <= sheet_w / 53 + 0.01f || runs[b].x1 - runs[b].x0 <= sheet_w / 53 + 0.01f) continue;
                // One run has to end before the other starts; touching edges are allowed.
                EXPECT_TRUE(runs[a].x1 <= runs[b].x0 || runs[b].x1 <= runs[a].x0)
                    << type << ": runs at " << runs[a].x0 << "-" << runs[a].x1 << " and " << runs[b].x0 << "-" << runs[b].x1
                    << " on line " << runs[a].y;
            }
    }
}

TEST_F(Gps, FmsLegBecomesTheDestination)
{
    // The destination starts as an airport, so that both kind and index must change when the leg
    // is taken.
    nav.gps_type = 1;
    nav.gps_use_index = 3;
    nav.fms_type[5] = 13;
    nav.fms_index[5] = 0;
    snprintf(nav.fms_idstr[5], sizeof nav.fms_idstr[5], "%s", "----");
    get_targ_for_index(5);
    EXPECT_EQ(nav.gps_type, 13);
    EXPECT_EQ(nav.gps_use_index, 0);
    EXPECT_STREQ(nav.nav_id[4], "----");
    nav.fms_type[6] = 3;
    nav.fms_index[6] = 2;
    memset(nav.fms_idstr[6], 'Q', sizeof nav.fms_idstr[6]);   // unterminated: 149 kept
    get_targ_for_index(6);
    EXPECT_EQ(nav.gps_type, 3);
    // The copy stops at 149 characters and adds the terminator that the leg's text lacked.
    EXPECT_EQ(strlen(nav.nav_id[4]), 149u);
    // an empty leg, an unknown kind, an index off the plan: the destination stays
    nav.fms_type[7] = 7;
    // Leg 8 is empty, leg 7 has a kind that is not known, and the others lie outside the 100 legs.
    // The kind and index set by leg 6 must survive them all.
    for (int i : {8, 7, 100, -1, 1000000000}) {
        get_targ_for_index(i);
        EXPECT_EQ(nav.gps_type, 3) << i;
        EXPECT_EQ(nav.gps_use_index, 2) << i;
    }
}
