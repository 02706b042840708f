// The published data references through the real plug-in manager, headless: the
// catalogue against its transcribed reference, where every bound row lands in memory,
// the computed rows against their formulas and outside references, and the values a
// plug-in may get wrong.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>
#include "graphics2d/draw2d.h"
#include "aircraft/ins_path.h"
#include "io/dataref.h"
#include "io/net.h"
#include "io/plugin_host.h"
#include "shell/HL_TYPES.h"
#include "shell/constants.h"
#include "tests/shell/input_callbacks.h"

namespace {

// One registration as the program asked for it. The order is kept, so entry i belongs to
// gDataRefs[i]; the tests on the catalogue rely on that pairing.
struct registered_struct { std::string name; int types, writable; };
std::vector<registered_struct> registered;
// The library's real registration function. It must be bound before RegisterDataAccessors runs,
// because recording_register calls through it.
decltype(&SVHKRegisterDataAccessor) library_register = nullptr;

// Stands between the program and the library: it notes the name, type bits and writable flag, then
// passes every argument on unchanged, so the library ends up with the same references it would
// have without the recorder.
SVHKDataRef recording_register(const char* name, int types, int writable, SVHKReadInt_f a, SVHKWriteInt_f b,
                               SVHKReadFloat_f c, SVHKWriteFloat_f d, SVHKReadDouble_f e, SVHKWriteDouble_f f,
                               SVHKReadIntArray_f g, SVHKWriteIntArray_f h, SVHKReadFloatArray_f i,
                               SVHKWriteFloatArray_f j, SVHKReadData_f k, SVHKWriteData_f l, void* rr, void* wr)
{
    registered.push_back({name, types, writable});
    return library_register(name, types, writable, a, b, c, d, e, f, g, h, i, j, k, l, rr, wr);
}

// The library's API, found in the loaded module as a plug-in would link it.
struct api_struct {
    // The types come from the library's own declarations, so a changed signature changes these
    // pointers with it and a call that no longer fits fails to compile.
    decltype(&SVHKFindDataRef) find;
    decltype(&SVHKGetDataRefTypes) types;
    decltype(&SVHKCanWriteDataRef) can_write;
    decltype(&SVHKGetDatai) geti;
    decltype(&SVHKSetDatai) seti;
    decltype(&SVHKGetDataf) getf;
    decltype(&SVHKSetDataf) setf;
    decltype(&SVHKGetDatad) getd;
    decltype(&SVHKSetDatad) setd;
    decltype(&SVHKGetDatavi) getvi;
    decltype(&SVHKSetDatavi) setvi;
    decltype(&SVHKGetDatavf) getvf;
    decltype(&SVHKSetDatavf) setvf;
    decltype(&SVHKGetDatab) getb;
    decltype(&SVHKSetDatab) setb;
} api;

// Looks the symbol up by name at run time. The name goes into the failure message, since a null
// pointer alone would not tell which function is absent.
template <class F> void bind(F& f, const char* name)
{
    f = reinterpret_cast<F>(SVFindSymbol(svp.svhkDLL, name));
    ASSERT_NE(f, nullptr) << name;
}

class DataRefs : public testing::Test {
protected:
    // Runs once, before the first test of the suite. The order matters: the module is loaded, the
    // real function bound, the recorder put in its place, and only then are the references
    // registered; with the recorder put in later, registered would stay empty.
    static void SetUpTestSuite()
    {
        svp.svhkDLL = SVLoadDLL(SVHK_LIBRARY);
        ASSERT_NE(svp.svhkDLL, nullptr);
        bind(library_register, "SVHKRegisterDataAccessor");
        svp.register_accessor = recording_register;
        ASSERT_EQ(RegisterDataAccessors(), 1);
        bind(api.find, "SVHKFindDataRef");
        bind(api.types, "SVHKGetDataRefTypes");
        bind(api.can_write, "SVHKCanWriteDataRef");
        bind(api.geti, "SVHKGetDatai");
        bind(api.seti, "SVHKSetDatai");
        bind(api.getf, "SVHKGetDataf");
        bind(api.setf, "SVHKSetDataf");
        bind(api.getd, "SVHKGetDatad");
        bind(api.setd, "SVHKSetDatad");
        bind(api.getvi, "SVHKGetDatavi");
        bind(api.setvi, "SVHKSetDatavi");
        bind(api.getvf, "SVHKGetDatavf");
        bind(api.setvf, "SVHKSetDatavf");
        bind(api.getb, "SVHKGetDatab");
        bind(api.setb, "SVHKSetDatab");
    }
    // Only the constants and the recorded key presses are reset. The aircraft, radio and weather
    // records are not restored here, so a test has to set the fields it depends on.
    void SetUp() override
    {
        CON_set_defaults();
        test_keys.clear();
    }
    // Adds the common "sim/" prefix, so the tests give names without it. An unknown name fails
    // here with the name shown.
    static SVHKDataRef ref(const std::string& name)
    {
        SVHKDataRef r = api.find(("sim/" + name).c_str());
        EXPECT_NE(r, nullptr) << name;
        return r;
    }
};

// ---- the catalogue ----

TEST_F(DataRefs, TheNamesInRegistrationOrderAreTheReferenceListWithItsCountsAndTypes)
{
    // The reference is a text file of name and element count pairs, in the order in which the
    // program must register them.
    std::ifstream in(DATAREF_NAMES);
    std::vector<std::pair<std::string, int>> want;
    std::string name;
    int count;
    while (in >> name >> count) want.emplace_back(name, count);
    ASSERT_EQ(want.size(), 1595u);
    ASSERT_EQ(registered.size(), want.size());
    EXPECT_EQ(registered.front().name, "sim/aircraft/view/acf_asi_kts");
    EXPECT_EQ(registered.back().name, "sim/flightmodel/engine/ENGN_ITT");
    std::set<std::string> unique;
    for (size_t i = 0; i < want.size(); i++) {
        const registered_struct& r = registered[i];
        EXPECT_EQ(r.name, want[i].first) << "row " << i;
        // Every reference is declared writable to the library, also those the catalogue marks
        // read-only; that flag is kept in the catalogue's rows alone.
        EXPECT_EQ(r.writable, 1) << r.name;
        unique.insert(r.name);
        SVHKDataRef h = api.find(r.name.c_str());
        ASSERT_NE(h, nullptr) << r.name;
        EXPECT_EQ(api.types(h), r.types) << r.name;
        EXPECT_EQ(api.can_write(h), 1) << r.name;
        // an array answers its element count to a null buffer
        const int n = r.types == 8 ? api.getvf(h, nullptr, 0, 0) : r.types == 16 ? api.getvi(h, nullptr, 0, 0)
                    : r.types == 32 ? api.getb(h, nullptr, 0, 0) : 1;
        // Single values count as one element. For the rest the type bit picks the function to ask:
        // 8 for float arrays, 16 for integer arrays and 32 for bytes.
        EXPECT_EQ(n, want[i].second) << r.name;
    }
    // A name registered twice would make the set smaller than the list.
    EXPECT_EQ(unique.size(), want.size());
}

TEST_F(DataRefs, TheTablesHoldTheirRowsInOrderWithTheirTypeBitsAndReadOnlyFlags)
{
    // One entry per table, in registration order. The row counts add up to the 1595 references.
    // Type bits 6 are 2 + 4: such a row answers both as float and as double. Table 10 has no rows.
    const int rows[DR_TABLES] = {475, 678, 60, 216, 51, 11, 78, 6, 5, 13, 0, 2};
    const int bits[DR_TABLES] = {1, 2, 6, 8, 16, 32, 8, 16, 1, 2, 6, 8};
    const int read_only[DR_TABLES] = {33, 109, 0, 50, 3, 2, 0, 0, 1, 2, 0, 0};
    int seen[DR_TABLES] = {}, flagged[DR_TABLES] = {}, last = 0;
    ASSERT_EQ(gDataRefCount, 1595);
    for (int i = 0; i < gDataRefCount; i++) {
        const SVDataRow& r = gDataRefs[i];
        // The table number may stay the same or rise, never fall, so each table forms one unbroken
        // run.
        ASSERT_GE(r.table, last) << r.name << ": the tables register one after the other";
        last = r.table;
        seen[r.table]++;
        // Counts the rows whose write flag is 0, to be compared with read_only for each table.
        flagged[r.table] += r.write == 0;
        EXPECT_EQ(registered[i].types, bits[r.table]) << r.name;
    }
    for (int t = 0; t < DR_TABLES; t++) {
        EXPECT_EQ(seen[t], rows[t]) << "table " << t;
        EXPECT_EQ(flagged[t], read_only[t]) << "table " << t;
    }
    EXPECT_EQ(gDataRefs[0].write, 1);
    // Both stamps carry the read-only flag, but the flag does not stop a write: a later test
    // changes the simulator's stamp through the library.
    for (const char* n : {"sim/version/sim_build_string", "sim/version/svhk_build_string"}) {
        auto it = std::find_if(gDataRefs, gDataRefs + gDataRefCount, [&](const SVDataRow& r) { return !strcmp(r.name, n); });
        ASSERT_NE(it, gDataRefs + gDataRefCount);
        EXPECT_EQ(it->write, 0) << n;
    }
}

// ---- where every bound row lands ----

struct region_struct { const char* name; const void* at; size_t size; };

// Lists the memory a bound row may point into. A row added over a variable outside these records
// fails the landing test until that variable is listed here.
std::vector<region_struct> regions()
{
    std::vector<region_struct> v = {
        {"nav", &nav, sizeof nav}, {"set", &set, sizeof set}, {"ren", &ren, sizeof ren}, {"mnw", &mnw, sizeof mnw},
        {"net", &net, sizeof net}, {"atm", &atm, sizeof atm}, {"con", &con, sizeof con}, {"env", &env, sizeof env},
        {"msc", &msc, sizeof msc}, {"rel", &rel, sizeof rel}, {"scn", &scn, sizeof scn}, {"col_rgb", col_rgb, sizeof col_rgb},
        {"sim stamp", gBuildInfoStringSim, sizeof gBuildInfoStringSim},
        {"library stamp", gBuildInfoStringSVHK, sizeof gBuildInfoStringSVHK},
        {"fonts", &gPropFontsSDK, sizeof gPropFontsSDK}, {"network started", &g_NET_inited, sizeof g_NET_inited}, {"r light", &r_manual_lighting, sizeof(float)},
        {"g light", &g_manual_lighting, sizeof(float)}, {"b light", &b_manual_lighting, sizeof(float)}};
    // Each aircraft slot is a region of its own, so an element has to lie wholly within one slot's
    // record.
    for (int s = 0; s < ACF_SLOTS; s++) {
        v.push_back({"veh", &veh[s], sizeof veh[s]});
        v.push_back({"flt", &flt[s], sizeof flt[s]});
    }
    return v;
}

// Width of the variable in memory, which may differ from the type a plug-in sees: a float
// reference can lie over an integer, and a byte reference too.
size_t var_size(const SVDataRow& r) { return r.var == DV_DOUBLE ? 8 : r.var == DV_BYTE ? 1 : 4; }

// The test's own calculation of where element i lies. Without groups the elements are delta bytes
// apart. With groups, i / group picks the group and i % group the place in it: for groups of 10,
// element 23 is place 3 of group 2.
const char* elem_addr(const SVDataRow& r, int i)
{
    const char* base = static_cast<const char*>(r.data);
    if (!r.group) return base + (ptrdiff_t)i * r.delta;
    // A row may promise more elements than it has groups for; those have no variable behind them.
    if (i / r.group >= r.groups) return nullptr;
    return base + (ptrdiff_t)(i / r.group) * r.group_delta + (ptrdiff_t)(i % r.group) * r.delta;
}

// Writes v to element i of the row through the library and answers what reads back.
double write_read(const SVDataRow& r, SVHKDataRef h, int i, double v)
{
    // The row's table decides which pair of library functions fits. Float arrays, plain or
    // strided, fall to the default.
    switch (r.table) {
    case DR_INT: api.seti(h, (int)v); return api.geti(h);
    case DR_FLOAT: api.setf(h, (float)v); return api.getf(h);
    case DR_DOUBLE: api.setd(h, v); return api.getd(h);
    case DR_INTS:
    case DR_INTS_STRIDED: {
        // The -99 stays if the read copies nothing, so an element that was not answered cannot
        // pass for a correct one. The byte and float branches start from such a marker as well.
        int x = (int)v, y = -99;
        api.setvi(h, &x, i, 1);
        api.getvi(h, &y, i, 1);
        return y;
    }
    case DR_BYTES: {
        unsigned char x = (unsigned char)v, y = 99;
        api.setb(h, &x, i, 1);
        api.getb(h, &y, i, 1);
        return y;
    }
    default: {
        float x = (float)v, y = -99.0f;
        api.setvf(h, &x, i, 1);
        api.getvf(h, &y, i, 1);
        return y;
    }
    }
}

TEST_F(DataRefs, AValueWrittenToEveryBoundRowLandsInItsElementAndNowhereElse)
{
    // A copy of every region is taken first. After each write the whole record is compared with
    // its copy, so a stray change far from the element is found too.
    const std::vector<region_struct> all = regions();
    std::vector<std::vector<unsigned char>> saved;
    for (const region_struct& g : all)
        saved.emplace_back((const unsigned char*)g.at, (const unsigned char*)g.at + g.size);
    int checked = 0;
    for (int k = 0; k < gDataRefCount; k++) {
        const SVDataRow& r = gDataRefs[k];
        // The computed rows have no single variable to compare and are covered by their own tests
        // further down.
        if (r.table >= DR_CUSTOM_INT) continue;
        const bool constant = r.lo == r.hi;   // the constants and the address rows
        SVHKDataRef h = api.find(r.name);
        // Only the first and the last element are tried, where a wrong offset, stride or count
        // shows. A row of one element goes through twice, which works because memory is restored
        // after each pass.
        for (int i : {0, r.count - 1}) {
            const char* at = elem_addr(r, i);
            // A row with limits gets its upper one, which must be accepted. With lo above hi there
            // are no limits: text gets a letter, and other rows a number from 3 to 99 that changes
            // from row to row and fits a byte.
            const double v = r.lo <= r.hi ? r.hi : r.table == DR_BYTES ? 'A' + k % 26 : 3 + k % 97;
            if (constant) {
                // Such a row allows one value only, so writing one more than that has to leave the
                // reading as it was.
                EXPECT_EQ(write_read(r, h, i, v + 1), r.hi) << r.name;
                continue;
            }
            if (!at) {   // a part without an airfoil
                // With no variable behind the element, the write is dropped and the read answers
                // 0.
                EXPECT_EQ(write_read(r, h, i, v), 0.0) << r.name << "[" << i << "]";
                continue;
            }
            const size_t g = std::find_if(all.begin(), all.end(), [&](const region_struct& x) {
                return at >= x.at && at + var_size(r) <= (const char*)x.at + x.size;
            }) - all.begin();
            // The search gives all.size() when no region holds the whole element; the check must
            // come before all[g] is used.
            ASSERT_LT(g, all.size()) << r.name << " is bound outside the shared records";
            unsigned char* rec = (unsigned char*)all[g].at;
            const unsigned char* was = saved[g].data();
            const size_t size = all[g].size;
            // The last byte of a text is reserved for its terminator: with text_len 256 that is
            // element 255, as (255 + 1) % 256 is 0. Whatever is written there reads back as 0.
            const bool text_end = r.text_len && (i + 1) % r.text_len == 0;
            const double back = write_read(r, h, i, v);
            // A byte row over an integer works as a flag, so any non-zero value reads back as 1
            // and not as the letter written.
            EXPECT_EQ(back, text_end ? 0.0 : r.table == DR_BYTES && r.var == DV_INT ? 1.0 : v) << r.name << "[" << i << "]";
            // the element changed and every other byte of its record did not
            const size_t lo = at - (const char*)rec, hi = lo + var_size(r);
            // A terminator can be zero both before and after the write, so an unchanged byte is no
            // error there.
            if (!text_end) {
                EXPECT_NE(memcmp(rec + lo, was + lo, hi - lo), 0) << r.name << "[" << i << "] changed nothing";
            }
            const bool before_ok = memcmp(rec, was, lo) == 0, after_ok = memcmp(rec + hi, was + hi, size - hi) == 0;
            EXPECT_TRUE(before_ok) << r.name << "[" << i << "] wrote before its element in " << all[g].name;
            EXPECT_TRUE(after_ok) << r.name << "[" << i << "] wrote past its element in " << all[g].name;
            // Putting back the element alone is enough when nothing else changed. If something
            // did, the whole record is restored, so one faulty row does not make the rows after it
            // fail.
            if (before_ok && after_ok) memcpy(rec + lo, was + lo, hi - lo);
            else memcpy(rec, was, size);
            checked++;
        }
    }
    // Guards against the loop passing because it skipped nearly everything, for instance if rows
    // moved to other tables or lost their variables.
    EXPECT_GT(checked, 2800);
}

// A few rows whose variable is known from outside the catalogue: the directory's record,
// a receiver's element, a part's element, a weapon's record, an aircraft slot.
TEST_F(DataRefs, RowsReachTheVariablesTheirNamesDescribe)
{
    // Addresses written out by hand. The names mislead in places: ADF 1 is Nfreq[2] and the
    // standalone DME is entry 5. Two names can also share a variable, as ai_loc[7] and element 7
    // of override_planepath do.
    struct { const char* name; int element; const void* var; } rows[] = {
        {"cockpit/radios/com1_freq_hz", 0, &nav.Cfreq[0]},
        {"cockpit/radios/adf1_freq_hz", 0, &nav.Nfreq[2]},
        {"cockpit/radios/dme_stdby_freq_hz", 0, &nav.NfreqSTDBY[5]},
        {"cockpit/radios/nav2_dir_degt", 0, &nav.rel_bearing[1]},
        {"cockpit/radios/standalone_dme_time_secs", 0, &nav.dme_time[5]},
        {"cockpit/radios/transponder_mode", 0, &set.tran_mode},
        {"cockpit/warnings/annunciators/auto_ignition", 0, &set.ann_code[15]},
        {"cockpit/electrical/landing_lights_on", 0, &flt[0].lan_lite},
        {"cockpit/gyros/psi_ele_ind_degm", 0, &flt[0].psi_ind_mag[1]},
        {"flightmodel/controls/rail2def", 0, &flt[0].ail2_def[11]},
        {"flightmodel/movingparts/gear5def", 0, &veh[0].gear_deploy[71]},
        {"flightmodel/position/lat_ref", 0, &env.lat_sou},
        {"aircraft/view/acf_peZ", 0, &veh[0].pe_xyz[2]},
        {"aircraft/parts/acf_Xarm", 72, &veh[0].Xarm[72]},
        {"airfoils/afl_almax", 0, &veh[0].afl[0].almax[0][0]},
        {"airfoils/afl_re_num", 5, &veh[0].afl[1].re_num[0][1]},
        {"graphics/view/window_width", 0, &mnw.x_res_now},
        {"graphics/colors/glass_text_rgb", 2, &col_rgb[42][2]},
        {"weather/turbulence[2]", 0, &atm.set_turb_inc[2]},
        {"weather/temperature_le_c", 0, &con.lcl_T_cel_total},
        {"weapons/x", 24, &veh[0].wpn[24].x},
        {"weapons/q3", 7, &veh[0].wpn[7].q[2]},
        {"weapons/target_index", 4, &veh[0].wpn[4].target_index},
        {"multiplayer/position/plane9_throttle", 7, &flt[9].CONT_thro_ref[7]},
        {"multiplayer/position/plane3_gear_deploy", 5, &veh[3].gear_deploy[72]},
        {"multiplayer/position/plane4_spoiler_ratio", 0, &veh[4].spo1_up},
        {"multiplayer/position/plane2_el", 0, &flt[2].dob_ele},
        {"operation/failures/rel_pyl8b", 0, &flt[0].fail_stat[173]},
        {"operation/failures/rel_revlok7", 0, &flt[0].fail_stat[81]},
        {"operation/failures/rel_oilpmp0", 0, &flt[0].fail_stat[98]},
        {"operation/failures/rel_fadec_0", 0, &flt[0].fail_stat[130]},
        {"private/net_disables/ai_loc[7]", 0, &net.getting_loc[7]},
        {"operation/override/override_planepath", 7, &net.getting_loc[7]},
        {"private/camera/psi", 0, &ren.basic_psi},
    };
    for (const auto& row : rows) {
        auto it = std::find_if(gDataRefs, gDataRefs + gDataRefCount,
                               [&](const SVDataRow& r) { return ("sim/" + std::string(row.name)) == r.name; });
        ASSERT_NE(it, gDataRefs + gDataRefCount) << row.name;
        // Compares addresses only; nothing is read or written, so the records' contents do not
        // matter here.
        EXPECT_EQ((const void*)elem_addr(*it, row.element), row.var) << row.name << "[" << row.element << "]";
    }
}

// ---- the accessors' own rules ----

TEST_F(DataRefs, ArraysAnswerTheirCountAndCopyOnlyWhatLiesInsideTheRow)
{
    snprintf(gBuildInfoStringSim, sizeof gBuildInfoStringSim, "stamp");
    SVHKDataRef stamp = ref("version/sim_build_string");
    EXPECT_EQ(api.getb(stamp, nullptr, 0, 0), 256);
    std::vector<char> buf(300, 'x');
    // Asks for 300 bytes of a 256-byte row: the answer is the number copied, and the byte after
    // them keeps its 'x'.
    EXPECT_EQ(api.getb(stamp, buf.data(), 0, 300), 256);
    EXPECT_STREQ(buf.data(), "stamp");
    EXPECT_EQ(buf[256], 'x');

    SVHKDataRef sizes = ref("aircraft/panel/acf_ins_size");
    // Each element holds its own index, so a copy from the wrong offset can be seen. Element 200
    // is the first past the row, and its -1 must survive the whole test.
    for (int i = 0; i < 200; i++) veh[0].ins_size[i] = (float)i;
    veh[0].ins_size[200] = -1.0f;
    std::vector<float> got(20, -7.0f);
    // Twenty are asked for from 190 on, but only 190 to 199 exist, so ten are copied and the
    // eleventh place is untouched.
    EXPECT_EQ(api.getvf(sizes, got.data(), 190, 20), 10);
    for (int i = 0; i < 10; i++) EXPECT_EQ(got[i], 190.0f + i);
    EXPECT_EQ(got[10], -7.0f);

    // offsets and counts a plug-in may get wrong, straight to the accessor as well
    const void* row = &*std::find_if(gDataRefs, gDataRefs + gDataRefCount,
                                     [](const SVDataRow& r) { return !strcmp(r.name, "sim/aircraft/panel/acf_ins_size"); });
    // Offset plus count would overflow an int for 199 with 2147483647, yet the answer must be 1,
    // so the limit has to be worked out as what is left of the row: 200 - 199. Negative offsets
    // and counts answer 0.
    struct { int offset, max, answer; } cases[] = {
        {-1, 5, 0}, {2147483647, 5, 0}, {0, -5, 0}, {0, 0, 0}, {200, 1, 0}, {199, 2147483647, 1}, {0, 2147483647, 200}};
    for (const auto& c : cases) {
        std::vector<float> out(200, -7.0f);
        // The accessor is called directly, because the library could hide a bad offset by
        // filtering it first; both ways must give the same answer.
        const int n = SVGetFloatArrayData(const_cast<void*>(row), out.data(), c.offset, c.max);
        EXPECT_EQ(n, c.answer) << c.offset << " " << c.max;
        EXPECT_EQ(api.getvf(sizes, out.data(), c.offset, c.max), n) << c.offset << " " << c.max;
        float in[4] = {9.0f, 9.0f, 9.0f, 9.0f};
        // The source has four floats, so the count is cut to 4. The case at 199 overwrites that
        // element with 9, which is why the refused cases, which check that it still holds 199,
        // have to come before it.
        SVSetFloatArrayData(const_cast<void*>(row), in, c.offset, std::min(c.max, 4));
        if (n == 0) {
            EXPECT_EQ(veh[0].ins_size[199], 199.0f);
        }
    }
    SVSetFloatArrayData(const_cast<void*>(row), nullptr, 0, 5);   // a null buffer writes nothing
    EXPECT_EQ(veh[0].ins_size[200], -1.0f);
}

TEST_F(DataRefs, ByteTextsKeepTheirTerminatorAndTheBuildStampIsWritable)
{
    SVHKDataRef stamp = ref("version/sim_build_string");
    // The 256 letters have no terminator. The first 255 are stored and the last byte stays zero,
    // so code that reads the stamp as a string still stops within it.
    std::vector<char> full(256, 'z');
    api.setb(stamp, full.data(), 0, 256);
    EXPECT_EQ(gBuildInfoStringSim[254], 'z');
    EXPECT_EQ(gBuildInfoStringSim[255], 0);
    EXPECT_EQ(strlen(gBuildInfoStringSim), 255u);

    // a weapon name in the middle of the names keeps its own terminator, the next is untouched
    SVHKDataRef names = ref("aircraft/overflow/wpn_name");
    memset(veh[0].wpn_name, 0, sizeof veh[0].wpn_name);
    // Names are 500 bytes each, so this write from 495 covers the end of name 0, all of name 1 and
    // the first five bytes of name 2. Bytes 499 and 999 are terminators and must remain zero
    // though the write passes over them.
    std::vector<char> two(510, 'w');
    api.setb(names, two.data(), 495, 510);
    EXPECT_EQ(veh[0].wpn_name[0][499], 0);
    EXPECT_EQ(veh[0].wpn_name[0][498], 'w');
    EXPECT_EQ(veh[0].wpn_name[1][499], 0);
    EXPECT_EQ(veh[0].wpn_name[2][4], 'w');
    EXPECT_EQ(veh[0].wpn_name[2][5], 0);
}

TEST_F(DataRefs, RowsOverAnotherTypeConvertTheValueNotItsBits)
{
    // The float is cut toward zero: 2000.7 reads as 2000, and -350.9 below reads as -350, not
    // -351. Only the type is converted; the number passes without a change of unit, whatever the
    // name says.
    set.cabin_alt_set_ft = 2000.7f;
    EXPECT_EQ(api.geti(ref("cockpit/pressure/cabin_altitude_set_m_msl")), 2000);
    api.seti(ref("cockpit/pressure/cabin_altitude_set_m_msl"), 1500);
    EXPECT_EQ(set.cabin_alt_set_ft, 1500.0f);
    set.cabin_vvi_act_fpm = -350.9f;
    EXPECT_EQ(api.geti(ref("cockpit/pressure/cabin_vvi_actual_m_msec")), -350);

    atm.wave_dir = 270;
    EXPECT_EQ(api.getf(ref("weather/wave_dir")), 270.0f);
    api.setf(ref("weather/wave_dir"), 90.6f);
    EXPECT_EQ(atm.wave_dir, 90);
    veh[0].has_radar = 1;
    EXPECT_EQ(api.getf(ref("cockpit/misc/has_radar")), 1.0f);

    // An integer flag read through a float array: it must arrive as 1.0, where its raw bits would
    // be a number close to 0.
    flt[0].stalled[3] = 1;
    float s[4] = {};
    api.getvf(ref("flightmodel/parts/stalled"), s, 0, 4);
    EXPECT_EQ(s[3], 1.0f);
    EXPECT_EQ(s[2], 0.0f);

    // Any non-zero integer reads as byte 1, so 5 does not come through. The read starts at 69,
    // which puts wheel 70 in steer[1]. Writing 7 below likewise stores 1.
    veh[0].gear_steers[70] = 5;
    unsigned char steer[3] = {9, 9, 9};
    EXPECT_EQ(api.getb(ref("aircraft/overflow/acf_gear_steers"), steer, 69, 3), 3);
    EXPECT_EQ(steer[0], 0);
    EXPECT_EQ(steer[1], 1);
    unsigned char on[1] = {7};
    api.setb(ref("aircraft/overflow/acf_gear_steers"), on, 72, 1);
    EXPECT_EQ(veh[0].gear_steers[72], 1);

    veh[0].wpn[6].type = 3;
    float types[2] = {};
    api.getvf(ref("weapons/type"), types, 5, 2);
    EXPECT_EQ(types[1], 3.0f);
}

TEST_F(DataRefs, WritesThatWouldBreakAnIndexOrAreNotNumbersAreIgnored)
{
    // Each field starts at a known value. The bad one must leave it there and the good one must
    // replace it, so a row that refuses every write fails as well.
    struct { const char* name; int start, bad, good; const void* var; } ints[] = {
        {"aircraft/engine/acf_num_engines", 2, 50, 8, &veh[0].num_engines},
        {"graphics/scenery/current_planet", 0, 7, 1, &env.planet},
        {"graphics/view/number_elumens_projections", 1, 0, 16, &ren.elum_renders},
        {"cockpit/switches/DME_distance_or_time", 0, 2, 1, &nav.DME_01},
        {"cockpit/switches/HSI_selector", 0, -1, 2, &nav.HSIsel},
        {"cockpit/weapons/plane_target_index", 0, 10, 9, &set.p_targ},
        {"operation/prefs/misc/language", 0, 7, 6, &mnw.lang},
        {"flightmodel/misc/i", 10, 2147483647, 449, &flt[0].i},   // the aircraft's terrain cell
        {"flightmodel/misc/j", 10, -1, 399, &flt[0].j},
    };
    for (const auto& c : ints) {
        int32_t* var = (int32_t*)c.var;
        *var = c.start;
        api.seti(ref(c.name), c.bad);
        EXPECT_EQ(*var, c.start) << c.name;
        api.seti(ref(c.name), c.good);
        EXPECT_EQ(*var, c.good) << c.name;
    }
    api.seti(ref("cockpit/radios/com1_freq_hz"), 2147483647);   // an int holds it
    EXPECT_EQ(nav.Cfreq[0], 2147483647);
    flt[0].fail_stat[0] = 0;
    // The status is stored in a byte. The value must be refused as a whole: cutting it to its low
    // byte would give a non-zero status.
    api.seti(ref("operation/failures/rel_vacuum"), 2147483647);   // a status byte does not
    EXPECT_EQ(flt[0].fail_stat[0], 0);
    // Elements are judged one by one: the 7 is refused, and the 6 after it still lands.
    int fails[2] = {7, 6};
    api.setvi(ref("operation/failures/failures"), fails, 0, 2);
    EXPECT_EQ(flt[0].fail_stat[0], 0);
    EXPECT_EQ(flt[0].fail_stat[1], 6);
    // an instrument the panel has no drawing for; -1 empties a slot
    veh[0].ins_type[3] = 5;
    veh[0].ins_type[5] = 5;
    // INS_TYPES is the first number past the known instruments. The three values go to slots 3, 4
    // and 5, so slot 3 keeps its 5 while slot 5 is emptied.
    int types[3] = {INS_TYPES, 12, -1};
    api.setvi(ref("aircraft/panel/acf_ins_type"), types, 3, 3);
    EXPECT_EQ(veh[0].ins_type[3], 5);
    EXPECT_EQ(veh[0].ins_type[4], 12);
    EXPECT_EQ(veh[0].ins_type[5], -1);
    // a position far outside any region, in the local frame or as a latitude
    flt[0].dob_x = 100.0;
    flt[0].dob_lat = 45.0;
    // The bound lies between 250,000, accepted below with a minus sign, and 1,100,000, the
    // smallest value refused here.
    for (double far : {-6.7e28, 2e30, 1.1e6}) {
        api.setd(ref("flightmodel/position/local_x"), far);
        api.setd(ref("flightmodel/position/latitude"), far);
        EXPECT_EQ(flt[0].dob_x, 100.0) << far;
        EXPECT_EQ(flt[0].dob_lat, 45.0) << far;
    }
    api.setd(ref("flightmodel/position/local_x"), -250000.0);
    EXPECT_EQ(flt[0].dob_x, -250000.0);

    for (float bad : {std::nanf(""), INFINITY, -INFINITY}) {
        flt[0].the = 4.0f;
        api.setf(ref("flightmodel/position/theta"), bad);
        EXPECT_EQ(flt[0].the, 4.0f);
        flt[0].dob_lat = 45.0;
        // Latitude answers to the double and to the float function, and each has its own path for
        // a bad value, so both are tried.
        api.setd(ref("flightmodel/position/latitude"), bad);
        api.setf(ref("flightmodel/position/latitude"), bad);
        EXPECT_EQ(flt[0].dob_lat, 45.0);
        // A bad element is skipped and does not end the write: the 2.5 after it must still arrive.
        float v[2] = {bad, 2.5f};
        api.setvf(ref("flightmodel/engine/ENGN_thro"), v, 0, 2);
        EXPECT_EQ(flt[0].CONT_thro_ref[0], 0.0f);
        EXPECT_EQ(flt[0].CONT_thro_ref[1], 2.5f);
        nav.hdg_hold_mag = 10.0f;
        api.setf(ref("cockpit/autopilot/heading"), bad);
        EXPECT_EQ(nav.hdg_hold_mag, 10.0f);
    }

    // the record-address rows show no record and keep none
    int addr[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    api.setvi(ref("aircraft/acf_struct"), addr, 0, 10);
    int back[25];
    // The count is answered in full although every element reads 0, so a plug-in that relies on
    // the array's size still gets it.
    EXPECT_EQ(api.getvi(ref("aircraft/acf_struct"), back, 0, 10), 10);
    EXPECT_EQ(std::count(back, back + 10, 0), 10);
    api.setvi(ref("weapons/wpn_struct"), addr, 0, 10);
    EXPECT_EQ(api.getvi(ref("weapons/wpn_struct"), back, 0, 25), 25);
    EXPECT_EQ(std::count(back, back + 25, 0), 25);
}

TEST_F(DataRefs, TheCatalogueNamesReachTheirFlagsAndStatuses)
{
    // The flag array is longer than the catalogue: ai_loc[7] exists, but entries 8 and 9 have no
    // reference.
    EXPECT_EQ(api.find("sim/private/net_disables/ai_loc[8]"), nullptr);
    EXPECT_EQ(api.find("sim/private/net_disables/ai_loc[9]"), nullptr);
    api.seti(ref("private/net_disables/ai_loc[7]"), 1);
    EXPECT_EQ(net.getting_loc[7], 1);
    EXPECT_EQ(std::count(net.getting_loc, net.getting_loc + 10, 1), 1);

    memset(flt[0].fail_stat, 0, sizeof flt[0].fail_stat);
    api.seti(ref("operation/failures/rel_vacuum"), 1);
    EXPECT_EQ(flt[0].fail_stat[0], 1);
    // There are 174 statuses; exactly one was set, so 173 must still be 0.
    EXPECT_EQ(std::count(flt[0].fail_stat, flt[0].fail_stat + 174, 0), 173);
    // Neighbours get different values, so a reference bound one entry off would read 0 or 5 and
    // not 6.
    flt[0].fail_stat[1] = 6;
    flt[0].fail_stat[2] = 5;
    EXPECT_EQ(api.geti(ref("operation/failures/rel_ss_asi")), 6);

    EXPECT_EQ(api.geti(ref("weapons/weapon_count")), 25);
    EXPECT_EQ(api.geti(ref("graphics/scenery/mars_lon_loaded")), 6);
    EXPECT_EQ(api.geti(ref("graphics/scenery/earth_lat_loaded")), 2);

    // Each weapon's x lies in its own record, so the reference has to step from record to record:
    // elements 3 and 4 give 103 and 104. Only two were asked for, so the third place keeps its -1.
    for (int w = 0; w < 25; w++) veh[0].wpn[w].x = 100.0f + w;
    float x[3] = {-1.0f, -1.0f, -1.0f};
    EXPECT_EQ(api.getvf(ref("weapons/x"), x, 3, 2), 2);
    EXPECT_EQ(x[0], 103.0f);
    EXPECT_EQ(x[1], 104.0f);
    EXPECT_EQ(x[2], -1.0f);

    EXPECT_EQ(api.getvf(ref("multiplayer/position/plane9_throttle"), nullptr, 0, 0), 8);
    flt[9].CONT_thro_ref[7] = 0.75f;
    float thr[8] = {};
    EXPECT_EQ(api.getvf(ref("multiplayer/position/plane9_throttle"), thr, 0, 8), 8);
    EXPECT_EQ(thr[7], 0.75f);

    // Two names share one variable, so a write through either is seen through the other.
    api.seti(ref("operation/override/override_camera"), 1);
    EXPECT_EQ(api.geti(ref("private/net_disables/camera")), 1);
    api.seti(ref("private/net_disables/camera"), 0);
    EXPECT_EQ(api.geti(ref("operation/override/override_camera")), 0);
    EXPECT_EQ(net.getting_camera, 0);
}

// ---- computed rows ----

TEST_F(DataRefs, TheAutopilotStateShowsTheModesAndPressesTheirCommands)
{
    // Each mode number from 10 on gives the bit 1 << (mode - 10): throttle mode 10 gives 1,
    // heading 12 gives 4 and altitude 17 gives 128. Mode 9 adds nothing, so all nines read 0.
    struct { int thro, hdng, alt, hnav, vnav, bits; } modes[] = {
        {9, 9, 9, 9, 9, 0}, {10, 11, 9, 9, 9, 3}, {9, 12, 13, 9, 9, 12}, {9, 9, 17, 19, 21, 128 | 512 | 2048},
        {9, 9, 15, 18, 20, 32 | 256 | 1024}};
    for (const auto& m : modes) {
        nav.mode_thro = m.thro; nav.mode_hdng = m.hdng; nav.mode_alt_ = m.alt; nav.mode_hnav = m.hnav; nav.mode_vnav = m.vnav;
        EXPECT_EQ(api.geti(ref("cockpit/autopilot/autopilot_state")), m.bits);
    }
    // Gives each command a key of its own, 20 + its number, so a recorded press tells which
    // command was sent.
    for (int k = 0; k < 97; k++) mnw.key[k] = (char)(20 + k);
    // Writing runs the same bits backwards: 2 presses command 11, and 1 with 1024 presses 10 and
    // 20, lowest first. Bits 512 and 2048 are states that can be read but not commanded, so they
    // press nothing. A plain 0 presses command 9.
    struct { int value; std::vector<int> commands; } writes[] = {
        {0, {9}}, {2, {11}}, {1 | 1024, {10, 20}}, {512 | 2048, {}}, {8 | 128 | 256, {13, 17, 18}}};
    for (const auto& w : writes) {
        test_keys.clear();
        api.seti(ref("cockpit/autopilot/autopilot_state"), w.value);
        std::vector<std::pair<int, int>> want;
        for (int c : w.commands) want.emplace_back(0, 20 + c);
        EXPECT_EQ(test_keys, want) << w.value;
    }
}

TEST_F(DataRefs, ViewAndCloudCodesMapBothWaysAndUnknownOnesPassThrough)
{
    SVHKDataRef view = ref("graphics/view/view_type");
    // Codes 1001 and 1002 are both stored as 1503, which can read back only as 1001. Code 1003 has
    // no partner, so it is stored and read unchanged.
    struct { int write, stored, reads; } views[] = {
        {1001, 1503, 1001}, {1002, 1503, 1001}, {1003, 1003, 1003}, {1000, 1500, 1000}, {1024, 1525, 1024}};
    for (const auto& v : views) {
        api.seti(view, v.write);
        EXPECT_EQ(ren.view_type_act, v.stored) << v.write;
        EXPECT_EQ(api.geti(view), v.reads) << v.write;
    }
    ren.view_type_act = 1514;
    EXPECT_EQ(api.geti(view), 1514);
    // The cloud codes do not survive a round trip either: 5 is stored as 2, and a stored 4 reads
    // as 3.
    api.seti(ref("weather/cloud_type[1]"), 5);
    EXPECT_EQ(atm.cld_type[1], 2);
    atm.cld_type[0] = 4;
    EXPECT_EQ(api.geti(ref("weather/cloud_type[0]")), 3);
    // The flag and the mode run in opposite directions: flag 1 reads as mode 0, and writing mode 2
    // clears the flag.
    nav.map_mode_is_HSI = 1;
    EXPECT_EQ(api.geti(ref("cockpit/switches/EFIS_map_mode")), 0);
    api.seti(ref("cockpit/switches/EFIS_map_mode"), 0);
    EXPECT_EQ(nav.map_mode_is_HSI, 1);
    api.seti(ref("cockpit/switches/EFIS_map_mode"), 2);
    EXPECT_EQ(nav.map_mode_is_HSI, 0);
}

TEST_F(DataRefs, TheThrottleOverrideSetsEveryEngineUnlessItIsCleared)
{
    SVHKDataRef over = ref("flightmodel/engine/ENGN_thro_override");
    veh[0].num_engines = 3;
    for (float& t : flt[0].CONT_thro_use) t = 0.2f;
    net.getting_thro = 1;
    // This negative value ends the override: the flag drops, and the throttles keep the setting
    // they had.
    api.setf(over, -2.0f);
    EXPECT_EQ(net.getting_thro, 0);
    EXPECT_EQ(flt[0].CONT_thro_use[0], 0.2f);
    api.setf(over, 0.9f);
    EXPECT_EQ(net.getting_thro, 1);
    // Only the engines the aircraft has are set. With three engines, entries 3 to 7 keep 0.2.
    for (int e = 0; e < 8; e++) EXPECT_EQ(flt[0].CONT_thro_use[e], e < 3 ? 0.9f : 0.2f) << e;
    EXPECT_EQ(api.getf(over), 0.9f);
    veh[0].num_engines = 99;   // a count from a broken file indexes no further than the engines
    api.setf(over, 0.4f);
    EXPECT_EQ(flt[0].CONT_thro_use[7], 0.4f);
}

TEST_F(DataRefs, EngineTemperaturesAreRatiosOf700AndStayWithinTheEightEngines)
{
    SVHKDataRef egt = ref("flightmodel/engine/ENGN_EGT");
    // Engine e gets 70 * e degrees, which is a ratio of e / 10 of 700. From offset 6 that gives
    // 420 / 700 = 0.6 and 490 / 700 = 0.7, and the row ends there.
    for (int e = 0; e < 8; e++) flt[0].ENGN_EGT_cel[e] = 70.0f * e;
    EXPECT_EQ(api.getvf(egt, nullptr, 0, 0), 8);
    float v[9] = {};
    EXPECT_EQ(api.getvf(egt, v, 6, 8), 2);
    EXPECT_FLOAT_EQ(v[0], 0.6f);
    EXPECT_FLOAT_EQ(v[1], 0.7f);
    EXPECT_EQ(api.getvf(egt, v, 8, 1), 0);
    float nine[9] = {1, 1, 1, 1, 1, 1, 1, 1, 1};
    const float itt_before = flt[0].ENGN_ITT_cel[7];
    // Nine values from offset 7 leave room for one. It is scaled by 700 on the way in; the engine
    // before it and the other temperature array must not change.
    api.setvf(egt, nine, 7, 9);
    EXPECT_FLOAT_EQ(flt[0].ENGN_EGT_cel[7], 700.0f);
    EXPECT_FLOAT_EQ(flt[0].ENGN_EGT_cel[6], 420.0f);
    EXPECT_EQ(flt[0].ENGN_ITT_cel[7], itt_before);
    // The computed accessors take a small number as their reference, not a pointer to a row.
    // Number 8 has eight elements, which bound even the largest count; a number no row uses
    // answers 0.
    EXPECT_EQ(SVGetFloatArrayDataCustom(reinterpret_cast<void*>(8), v, 0, 2147483647), 8);
    EXPECT_EQ(SVGetFloatArrayDataCustom(reinterpret_cast<void*>(8), v, -1, 2), 0);
    EXPECT_EQ(SVGetFloatArrayDataCustom(reinterpret_cast<void*>(42), v, 0, 2), 0);
    EXPECT_EQ(SVGetIntDataCustom(reinterpret_cast<void*>(42)), 0);
    EXPECT_EQ(SVGetFloatDataCustom(reinterpret_cast<void*>(42)), 0.0f);
    EXPECT_EQ(SVGetDoubleDataCustom(reinterpret_cast<void*>(1)), 0.0);
}

TEST_F(DataRefs, ComputedValuesMatchOutsideReferences)
{
    con.sl_P_pas = 101325.0f;   // standard sea level: 29.921 inHg at 3,386.39 Pa per inHg
    EXPECT_NEAR(api.getf(ref("weather/barometer_sealevel_inhg")), 29.921, 0.002);
    api.setf(ref("weather/barometer_current_inhg"), 30.0f);
    EXPECT_NEAR(con.lcl_P_pas, 30.0 * 3386.39, 10.0);

    flt[0].vvi_ind_fpm = 1000.0f;   // 1,000 ft/min = 5.080 m/s
    EXPECT_NEAR(api.getf(ref("flightmodel/position/vh_ind")), 5.080, 0.001);
    // A marker in an unrelated field: the vertical speed written next must not disturb it. -2.54
    // m/s is -500 ft/min.
    mnw.look_up = 12.0f;
    api.setf(ref("flightmodel/position/vh_ind"), -2.54f);
    EXPECT_NEAR(flt[0].vvi_ind_fpm, -500.0, 0.1);
    EXPECT_EQ(mnw.look_up, 12.0f);

    env.mag_var = -10.0f;   // magnetic = true + variation
    // The reference is in true degrees and the variable in magnetic ones: 90 + (-10) is stored as
    // 80, and reading takes the variation off again. The 5 stored for the ADF card below therefore
    // reads as 15.
    api.setf(ref("cockpit/radios/nav1_obs_degt"), 90.0f);
    EXPECT_FLOAT_EQ(nav.OBS_mag[0], 80.0f);
    EXPECT_FLOAT_EQ(api.getf(ref("cockpit/radios/nav1_obs_degt")), 90.0f);
    api.setf(ref("weather/wind_direction_degt[2]"), 270.0f);
    EXPECT_FLOAT_EQ(atm.set_wind_dir_mag[2], 260.0f);
    nav.OBS_mag[3] = 5.0f;
    EXPECT_FLOAT_EQ(api.getf(ref("cockpit/radios/adf2_obs_card")), 15.0f);
}

TEST_F(DataRefs, TheScrollPositionCountsFromThePanelOfTheView)
{
    // Upper limits of 10, 20 and so on to 90 make each panel's answer different, so the value read
    // tells which panel was used.
    for (int k = 0; k < 9; k++) {
        mnw.look_up_UP[k] = 10.0f * (k + 1);
        mnw.look_up_DN[k] = 0.0f;
    }
    mnw.look_up = 5.0f;
    // The reading is the panel's upper limit less look_up: view 1508 uses panel 2, so 30 - 5 = 25.
    // View 1500 moves from panel 0 to panel 8, 90 - 5 = 85, only with the light on and a lit
    // bitmap at hand. View 1530 falls back to panel 0.
    struct { int view, lit, bmp; float reads; } views[] = {
        {1500, 0, 1, 5.0f}, {1500, 1, 1, 85.0f}, {1520, 1, 0, 5.0f}, {1506, 0, 0, 15.0f}, {1513, 0, 0, 15.0f},
        {1508, 0, 0, 25.0f}, {1510, 0, 0, 35.0f}, {1511, 0, 0, 45.0f}, {1509, 0, 0, 55.0f}, {1507, 0, 0, 65.0f},
        {1505, 0, 0, 75.0f}, {1512, 0, 0, 75.0f}, {1530, 1, 1, 5.0f}};
    for (const auto& v : views) {
        ren.view_type_act = v.view;
        ren.cockpit_lite_on = v.lit;
        ren.view_bmp_avail[8] = v.bmp;
        EXPECT_FLOAT_EQ(api.getf(ref("graphics/misc/current_scroll_pos")), v.reads) << v.view;
    }
    ren.view_type_act = 1508;
    // Writing turns the same subtraction round: 30 - 4 = 26 for panel 2.
    api.setf(ref("graphics/misc/current_scroll_pos"), 4.0f);
    EXPECT_FLOAT_EQ(mnw.look_up, 26.0f);
}

}  // namespace
