// The data-set table: a peer's rows written into the records, the values and labels the
// channels read, and the selections a peer sends.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>
#include "io/data_sets.h"
#include "io/net_handlers.h"
#include "shell/HL_TYPES.h"
#include "shell/shared_records.h"

namespace {

constexpr float NIST_KNOT = 1.943844f;     // knots per m/s (1 kt = 1852/3600 m/s)
constexpr float NIST_FOOT = 0.3048f;       // metres per foot
// On input this value leaves a column's variable alone; on output it marks a column that has
// nothing to show.
constexpr float NONE = -999.0f;

// Copies the bit pattern, since integer columns travel inside float fields. bits_of(1) is a tiny
// denormal and not 1.0f, so a receiver that converted the value instead of copying its bits would
// get 0.
float bits_of(int32_t i)
{
    float f;
    memcpy(&f, &i, 4);
    return f;
}

// Columns the caller leaves out stay at NONE, so a test touches only the variables it names.
// Values beyond the eighth are dropped.
data_struct row(int set, std::vector<float> v)
{
    data_struct r{set, {NONE, NONE, NONE, NONE, NONE, NONE, NONE, NONE}};
    for (size_t k = 0; k < v.size() && k < 8; k++) r.data[k] = v[k];
    return r;
}

// What the listener hands over for a "DATA" datagram: the payload in host order.
void receive(std::vector<data_struct> rows, int extra_bytes = 0)
{
    // The extra bytes get a non-zero fill, so a partial row wrongly taken as data would bring in
    // visible values.
    std::vector<unsigned char> p(rows.size() * sizeof(data_struct) + (size_t)extra_bytes, 0x5A);
    memcpy(p.data(), rows.data(), rows.size() * sizeof(data_struct));
    NET_dispatch("DATA", 0, 0, p.data(), (int)p.size());
}

void selections(const char* label, std::vector<int32_t> sets)
{
    NET_dispatch(label, 0, 0, (unsigned char*)sets.data(), (int)(sets.size() * 4));
}

// Columns are numbered from 1 here, as in the tests' comments, while DSET_value counts from 0. The
// set is built anew on each call, so a changed engine count or failure status is taken into
// account.
float out(int set, int k)
{
    dset_struct d;
    DSET_build(set, d);
    return DSET_value(d, k - 1);
}

// Sets the unit factors by hand, so that conversions can be checked against known numbers, and
// gives the aircraft two working engines, which makes columns 3 to 8 of a per-engine set absent.
class DataSets : public ::testing::Test {
protected:
    void SetUp() override
    {
        con.msctokts = NIST_KNOT;
        con.mtrstoft = 1.0f / NIST_FOOT;
        con.nm_to_sm = 1.150779f;
        con.watttohp = 1.0f / 745.6999f;
        veh[0].num_engines = veh[0].num_thrustpoints = 2;
        memset(flt[0].fail_stat, 0, sizeof flt[0].fail_stat);
        mnw.track_net = 0;
    }
};

TEST_F(DataSets, GearRowTakesTheIntegerPatternAndRaisesItsFlagUntilAllColumnsAreLeftAlone)
{
    flt[0].gear_handle = 0;
    // Three different values, so that a column written to the wrong brake variable would show.
    flt[0].parkbrake = 0.25f, flt[0].l_brake_add = 0.5f, flt[0].r_brake_add = 0.75f;
    net.getting_gearbrake = 0;
    receive({row(12, {bits_of(1)})});
    EXPECT_EQ(flt[0].gear_handle, 1);
    EXPECT_EQ(net.getting_gearbrake, 1);
    EXPECT_FLOAT_EQ(flt[0].parkbrake, 0.25f);
    EXPECT_FLOAT_EQ(flt[0].l_brake_add, 0.5f);
    EXPECT_FLOAT_EQ(flt[0].r_brake_add, 0.75f);

    receive({row(12, {})});
    EXPECT_EQ(net.getting_gearbrake, 0) << "all -999 hands the gear back";
    EXPECT_EQ(flt[0].gear_handle, 1);
    EXPECT_FLOAT_EQ(flt[0].parkbrake, 0.25f);
}

TEST_F(DataSets, ReceivedDisplayUnitsAreDividedByTheOutputFactor)
{
    flt[0].g_axil = 0.0f;
    net.getting_gearbrake = net.getting_rawjoy = 0;
    // Column 3 of set 3 has a negative factor, so 5 arrives as -5. The 120 knots of set 2 become
    // about 61.73 m/s.
    receive({row(3, {NONE, NONE, 5.0f}), row(2, {120.0f})});
    EXPECT_FLOAT_EQ(flt[0].g_axil, -5.0f);
    EXPECT_NEAR(flt[0].AV_msc, 120.0f / 1.943844f, 1e-4f);
    EXPECT_EQ(net.getting_gearbrake + net.getting_rawjoy, 0) << "sets without 'x' raise no flag";

    // Out again: the factors are NIST's.
    flt[0].AV_msc = 51.4444f;
    EXPECT_NEAR(out(2, 1), 51.4444f * 1.943844f, 1e-3f);
    flt[0].dat_ele = 1000.0f;
    EXPECT_NEAR(out(18, 3), 1000.0f / 0.3048f, 1e-2f);
}

TEST_F(DataSets, AColumnWithoutAVariableTakesNothingAndStillShowsNoValue)
{
    mnw.rt_rat_FM = 1.0f;
    receive({row(0, {NONE, NONE, 77.0f})});
    EXPECT_FLOAT_EQ(out(0, 3), NONE);
    EXPECT_FLOAT_EQ(mnw.rt_rat_FM, 1.0f);
    receive({row(0, {5.0f})});
    // The period of 0.02 s shows as 1 / 0.02 = 50. Had the received 5 been stored, the column
    // would not follow the period.
    mnw.prd_FM = 0.02f;
    EXPECT_FLOAT_EQ(out(0, 1), 50.0f) << "the frame rate is a copy: input does not change the period";
}

TEST_F(DataSets, APayloadAppliesWholeRowsInOrderAndALaterRowWins)
{
    flt[0].g_side = 0.0f;
    // A row is a 4-byte set number and eight 4-byte floats, 36 bytes, so 4 more make 40. The 35
    // bytes sent further down are one short of a row.
    receive({row(3, {NONE, NONE, NONE, 1.0f})}, 4);
    EXPECT_FLOAT_EQ(flt[0].g_side, 1.0f) << "40 bytes: one row, the last 4 bytes unused";
    receive({row(3, {NONE, NONE, NONE, 2.0f}), row(3, {NONE, NONE, NONE, 3.0f})});
    EXPECT_FLOAT_EQ(flt[0].g_side, 3.0f);
    receive({}, 35);   // less than a row
    EXPECT_FLOAT_EQ(flt[0].g_side, 3.0f);
}

TEST_F(DataSets, RowsForSetsOutsideTheTableChangeNothing)
{
    flt[0].g_side = 4.0f;
    for (int s : {-1, 112, 255, 1 << 30}) receive({row(s, {1, 2, 3, 9, 5, 6, 7, 8})});
    EXPECT_FLOAT_EQ(flt[0].g_side, 4.0f);
    // A full datagram's worth and more: the listener bounds it, nothing overruns.
    std::vector<data_struct> many(200, row(3, {NONE, NONE, NONE, 6.0f}));
    receive(many);
    EXPECT_FLOAT_EQ(flt[0].g_side, 6.0f);
}

TEST_F(DataSets, NonFiniteValuesAreNotTakenAndGoOutBounded)
{
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    for (float bad : {nan, inf, -inf}) {
        flt[0].FC_ptch = flt[0].FC_roll = 0.1f;
        net.getting_flightcons = 0;
        // With all eight values refused the row counts as giving nothing, so the flag that hands
        // over the flight controls must stay down too.
        receive({row(9, {bad, bad, bad, bad, bad, bad, bad, bad})});
        EXPECT_FLOAT_EQ(flt[0].FC_ptch, 0.1f) << bad;
        EXPECT_EQ(net.getting_flightcons, 0) << bad;
    }
    flt[0].g_nrml = inf, flt[0].g_side = -inf, flt[0].g_axil = nan;
    EXPECT_FLOAT_EQ(out(3, 2), 9.9e9f);
    EXPECT_FLOAT_EQ(out(3, 4), -9.9e9f);
    EXPECT_FLOAT_EQ(out(3, 3), NONE) << "no limit bounds a NaN: it is no value";
    // The network copy keeps the set number in index and column k in data[k - 1]. Column 3 is the
    // NaN and column 5 has no value; both leave as 0, where the screen would show -999.
    in_out_dat(1, 3, 0);
    EXPECT_EQ(net_data[0].index, 3);
    EXPECT_FLOAT_EQ(net_data[0].data[2], 0.0f) << "no value goes out by network as 0";
    EXPECT_FLOAT_EQ(net_data[0].data[4], 0.0f);
}

TEST_F(DataSets, SelectorsOutsideTheirRangeAreNotTaken)
{
    struct { int set, col; int32_t* field; int32_t good, bad; } cases[] = {
        {91, 6, &nav.DME_01, 1, 7},
        {92, 1, &nav.gps_type, 3, 1 << 30},
        {98, 4, &nav.HSIsel, 2, -1},
        {97, 7, &set.fuel_tank_sel, 2, 2147483647},
        {96, 3, &set.auto_brake_lvl, 4, 6},
        {24, 2, &flt[0].CONT_prop_mode[1], 3, 4},
        {87, 6, &nav.type[1], 4, 99},
    };
    for (auto& c : cases) {
        *c.field = 0;
        std::vector<float> v(8, NONE);
        v[(size_t)c.col - 1] = bits_of(c.good);
        // The good value goes in first, so the bad one has something to damage. In the HSIsel case
        // -1 must leave 2 in place, which shows that a bad value is refused and not moved to the
        // nearest limit.
        receive({row(c.set, v)});
        EXPECT_EQ(*c.field, c.good) << "set " << c.set;
        v[(size_t)c.col - 1] = bits_of(c.bad);
        receive({row(c.set, v)});
        EXPECT_EQ(*c.field, c.good) << "set " << c.set << " took " << c.bad;
    }
    // An unranged count takes the whole int range.
    flt[0].gear_handle = 0;
    // Seen as a float this pattern is a NaN, so the test for finite values must not be applied to
    // integer columns, or a legitimate count would be lost.
    receive({row(12, {bits_of(2147483647)})});
    EXPECT_EQ(flt[0].gear_handle, 2147483647);

    // A selector already out of range (a plug-in wrote it) still reads a real receiver.
    nav.DME_01 = 7;
    nav.dme_dist_nm[1] = 12.5f;
    nav.dme_dist_nm[0] = 0.0f;
    EXPECT_FLOAT_EQ(out(91, 2), 12.5f);
    nav.DME_01 = -5;
    EXPECT_FLOAT_EQ(out(91, 2), 0.0f);
}

TEST_F(DataSets, PerEngineColumnsOfMissingOrFailedEnginesShowNoValue)
{
    // 74569.99 W divided by 745.6999 W per horsepower gives the 100 expected below.
    for (int e = 0; e < 8; e++) flt[0].ENGN_power[e] = 74569.99f;
    for (int k = 1; k <= 8; k++)
        EXPECT_EQ(out(30, k) == NONE, k >= 3) << "column " << k;
    EXPECT_NEAR(out(30, 1), 100.0f, 1e-2f);
    // Engine statuses start at 58 here, so 58 + 1 is the second engine; status 6 takes its column
    // away and leaves the first one showing.
    flt[0].fail_stat[58 + 1] = 6;
    EXPECT_FLOAT_EQ(out(30, 2), NONE);
    EXPECT_NEAR(out(30, 1), 100.0f, 1e-2f);
}

// One 12-character cell of a label line: name, blank, unit, blank.
std::string cell(const char* name, const char* unit)
{
    // Each part is both cut and padded to five characters, so a cell is 5 + 1 + 5 + 1 = 12 long
    // whatever the name, and the cells after it keep their places.
    char c[16];
    snprintf(c, sizeof c, "%-5.5s %-5.5s ", name, unit);
    return c;
}

TEST_F(DataSets, CaptionCellsGiveNamesAndUnitsBlankingShortAndAbsentOnes)
{
    dset_struct d;
    DSET_build(17, d);   // kind 8: every column present
    char name[8][6], unit[8][6], set_name[64];
    const std::string two = cell("alpha", "deg") + cell("beta", "deg");
    // A name that does not fill its five characters blanks the whole cell, unit included, so
    // "beta" vanishes while "beta_" shows; units keep their padding. Without a '|' there is no set
    // name and the cells are read from the second character on.
    struct { std::string caption; const char* want_name; const char* names[8]; const char* units[8]; } cases[] = {
        {"Angles|" + two, "Angles", {"alpha", "", "", "", "", "", "", ""}, {"deg  ", "", "", "", "", "", "", ""}},
        // the last '|' divides; a cell the text does not reach in full is blank
        {"A|B|" + cell("alpha", "deg") + cell("beta_", "deg") + cell("hpath", "deg") + "vpa",
         "A|B", {"alpha", "beta_", "hpath", "", "", "", "", ""}, {"deg  ", "deg  ", "deg  ", "", "", "", "", ""}},
        {"x" + cell("alpha", "deg") + cell("  ab", "kt"), "",
         {"alpha", "", "", "", "", "", "", ""}, {"deg  ", "", "", "", "", "", "", ""}},
        {"", "", {"", "", "", "", "", "", "", ""}, {"", "", "", "", "", "", "", ""}},
    };
    for (auto& c : cases) {
        // The caption goes into the slot that the built set points to, so DSET_build has to come
        // before this.
        snprintf(mnw.text[d.text], sizeof mnw.text[0], "%s", c.caption.c_str());
        DSET_labels(d, name, unit);
        DSET_set_name(d, set_name, sizeof set_name);
        EXPECT_STREQ(set_name, c.want_name) << c.caption;
        for (int k = 0; k < 8; k++) {
            EXPECT_STREQ(name[k], c.names[k]) << c.caption << " col " << k + 1;
            EXPECT_STREQ(unit[k], c.units[k]) << c.caption << " col " << k + 1;
        }
    }
    // An absent engine's column has no label even though the caption names it.
    DSET_build(30, d);
    snprintf(mnw.text[d.text], sizeof mnw.text[0], "Power|%s", (cell("pwr 1", "hp") + cell("pwr 2", "hp") + cell("pwr 3", "hp")).c_str());
    DSET_labels(d, name, unit);
    EXPECT_STREQ(name[1], "pwr 2");
    EXPECT_STREQ(name[2], "");
}

TEST_F(DataSets, SelectionsSwitchSetsOnAndOffAndSkipNumbersPastTheTable)
{
    memset(mnw.Binet, 0, sizeof mnw.Binet);
    memset(mnw.Breal, 0, sizeof mnw.Breal);
    // 0x1000 + 21 has the low byte 21. The low byte of 220 is 220 itself, which lies past the 200
    // flags.
    selections("DSEL", {220, 20, 0x1000 + 21});
    EXPECT_EQ(mnw.Binet[20], 1);
    EXPECT_EQ(mnw.Binet[21], 1) << "the set is the entry's low byte";
    int on = 0;
    for (int s = 0; s < 200; s++) on += mnw.Binet[s];
    EXPECT_EQ(on, 2) << "220 is skipped";
    selections("USEL", {20});
    EXPECT_EQ(mnw.Binet[20], 0);
    EXPECT_EQ(mnw.Binet[21], 1);
    selections("DCOC", {150, 5});
    EXPECT_EQ(mnw.Breal[150], 1) << "112-199 are kept and do nothing";
    EXPECT_EQ(mnw.Breal[5], 1);
    selections("UCOC", {5});
    EXPECT_EQ(mnw.Breal[5], 0);
    // The low bytes of 0 to 699 run through 0 to 255 repeatedly, so many are past the flags. More
    // than 16 sets may be on afterwards: receiving does not apply the screen's limit. How many
    // entries of so long a payload are taken is left open.
    std::vector<int32_t> burst(700);
    for (int i = 0; i < 700; i++) burst[(size_t)i] = i;
    selections("DCOC", burst);
    on = 0;
    for (int s = 0; s < 200; s++) on += mnw.Breal[s];
    EXPECT_GT(on, 16);
    EXPECT_LE(on, 200);
}

} // namespace
