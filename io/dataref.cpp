// The published data references: the catalogue table, the accessors and their registration.
#include "io/dataref.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <type_traits>
#include "aircraft/ins_path.h"
#include "graphics2d/draw2d.h"
#include "io/net.h"
#include "io/plugin_host.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "shell/platform/platform.h"

// Publishes simulator variables by name to the plug-in host. The catalogue is expanded twice at
// compile time, first to check that each row fits its variable and then to fill gDataRefs.
// RegisterDataAccessors hands every row to the host with accessors chosen by its table and a
// refcon. For plain rows the refcon is the row itself, and calls go through span, elem_at, load
// and store, which convert between published and stored types. For custom rows it is only a code
// number, which selects a computation in the Custom functions.
char gBuildInfoStringSVHK[256];

namespace {

// Rows with a value of their own rather than a simulator variable.
int32_t dr_none;
int32_t dr_no_record[25];   // the record-address rows: an address does not fit an int here
int32_t dr_weapon_count = 25;
int32_t dr_earth_lat_loaded = 2, dr_earth_lon_loaded = 3, dr_mars_lat_loaded = 5, dr_mars_lon_loaded = 6;

// What a row binds to, worked out from the variable's type. text_len is the length of one text in
// a char array, else 0. group is the number of elements taken from each record, and 0 means a
// plain run with no records; groups and group_delta matter only when it is set.
struct dr_span {
    void*   p;
    size_t  room;       // bytes from p to the end of the variable
    int     var;
    int     text_len;
    size_t  elem;
    int     group, groups;
    size_t  group_delta;
};

// Char and bool both land on DV_BYTE, being integral and one byte wide. The last assert depends on
// E, so it fires only when a catalogue row binds an unsupported type, and the build stops there.
template <class E> constexpr int dr_kind()
{
    if constexpr (std::is_same_v<E, int32_t> || std::is_same_v<E, uint32_t>) return DV_INT;
    else if constexpr (std::is_same_v<E, float>) return DV_FLOAT;
    else if constexpr (std::is_same_v<E, double>) return DV_DOUBLE;
    else if constexpr (std::is_integral_v<E> && sizeof(E) == 1) return DV_BYTE;
    else static_assert(sizeof(E) == 0, "a data reference binds an int, float, double or byte variable");
}

template <class A> constexpr dr_span dr_bind(A& a)
{
    using E = std::remove_cv_t<std::remove_all_extents_t<A>>;
    // The innermost dimension is one text: a char [4][40] gives text_len 40 with room 160.
    // SVSetByteArrayData needs this length to place terminators.
    int text = 0;
    if constexpr (std::is_same_v<E, char> && std::rank_v<A> > 0) text = (int)std::extent_v<A, std::rank_v<A> - 1>;
    return {static_cast<void*>(&a), sizeof(A), dr_kind<E>(), text, sizeof(E), 0, 0, 0};
}

// Element k of an array field: the row may run on to the end of that field, never past it.
template <class A> constexpr dr_span dr_at(A& arr, size_t k)
{
    dr_span s = dr_bind(arr);
    s.p = static_cast<void*>(&arr[k]);
    // For a float array of 8 and k = 3 this leaves 32 - 12 = 20 bytes, enough for five elements,
    // so a row of six fails dr_fits.
    s.room = sizeof(A) - k * sizeof(arr[0]);
    return s;
}
constexpr dr_span dr_bind(dr_span s) { return s; }

// Field f of each record of the array recs in turn.
template <class R, size_t N, class F> constexpr dr_span dr_each(R (&recs)[N], F& f)
{
    dr_span s = dr_bind(f);
    s.group = (int)(sizeof(F) / s.elem);
    s.groups = (int)N;
    s.group_delta = sizeof(R);
    // Room has no meaning across separate records, so it is set out of the way; dr_fits checks
    // whole groups instead, and elem_at guards the record number at run time.
    s.room = SIZE_MAX;
    return s;
}

// Custom rows have no variable to overrun and pass at once, which relies on the custom tables
// following all the others in the DR_ order. A strided row is checked for its first element only,
// because its later elements lie in further records. A grouped row may ask for more records than
// exist, but must take whole groups.
constexpr bool dr_fits(dr_span s, int table, int count)
{
    if (table >= DR_CUSTOM_INT) return true;
    if (table == DR_FLOATS_STRIDED || table == DR_INTS_STRIDED) return s.room >= s.elem;
    if (s.group) return count % s.group == 0;
    return s.room >= (size_t)count * s.elem || (table == DR_BYTES && s.var == DV_INT && s.room >= (size_t)count * 4);
}

// Both helpers are used inside the catalogue's binding column, so they must stay defined until its
// second inclusion below is done.
#define AT(arr, k) dr_at(arr, k)
#define EACH(recs, field) dr_each(recs, recs[0].field)
#define DATAREF(table, name, count, binding, code, read_only, lo, hi)                            \
    static_assert(dr_fits(dr_bind(binding), DR_##table, count), name " runs past its variable");
#include "io/dataref_catalogue.def"
#undef DATAREF

constexpr SVDataRow dr_row(int table, const char* name, int count, dr_span s, int code, int read_only, double lo, double hi)
{
    SVDataRow r{};
    r.name = name;
    r.table = table;
    r.write = !read_only;
    r.count = count;
    r.code = code;
    r.lo = lo;
    r.hi = hi;
    // A custom row keeps a null data pointer and must never reach load, store or elem_at; its
    // accessors get only the code.
    if (table >= DR_CUSTOM_INT) return r;
    r.data = s.p;
    r.var = s.var;
    r.delta = (int)s.elem;
    // The step becomes a whole weapon record, so element i is the same field of record i.
    if (table == DR_FLOATS_STRIDED || table == DR_INTS_STRIDED) r.delta = (int)sizeof(wpn_struct);
    if (table == DR_BYTES && s.var == DV_BYTE) r.text_len = s.text_len;
    r.group = s.group;
    r.groups = s.groups;
    r.group_delta = (int)s.group_delta;
    return r;
}

}  // namespace

// Filled at compile time: built at start-up, the table's 1,600 rows were one function that
// took the compiler twenty seconds under the sanitisers.
constinit const SVDataRow gDataRefs[] = {
#define DATAREF(table, name, count, binding, code, read_only, lo, hi) \
    dr_row(DR_##table, name, count, dr_bind(binding), code, read_only, lo, hi),
#include "io/dataref_catalogue.def"
#undef DATAREF
};
#undef AT
#undef EACH
const int gDataRefCount = (int)(sizeof gDataRefs / sizeof gDataRefs[0]);
// Indexed by a row's table, so the entries must stay in the order of the DR_ values. Double rows
// carry 6, which is 2 | 4, matching the float and double accessor pairs they register.
const int kDataRefTypeBits[DR_TABLES] = {1, 2, 6, 8, 16, 32, 8, 16, 1, 2, 6, 8};

// ---- element moves: the row keeps its published type over a variable of another ----
namespace {

const SVDataRow* row_of(void* refcon) { return static_cast<const SVDataRow*>(refcon); }
// null for an element of a record that does not exist
char* elem_at(const SVDataRow* r, int i)
{
    // With group 3, element 5 is record 5 / 3 = 1, field element 5 % 3 = 2, so the address is base
    // + group_delta + 2 * delta. Callers must take the null for a missing record: load then reads
    // 0 and store drops the write.
    char* base = static_cast<char*>(r->data);
    if (!r->group) return base + (ptrdiff_t)i * r->delta;
    if (i / r->group >= r->groups) return nullptr;
    return base + (ptrdiff_t)(i / r->group) * r->group_delta + (ptrdiff_t)(i % r->group) * r->delta;
}

double load(const SVDataRow* r, int i)
{
    const char* p = elem_at(r, i);
    if (!p) return 0.0;
    switch (r->var) {
    // memcpy reads the bytes without assuming alignment or breaking the aliasing rules.
    case DV_INT:    { int32_t v; memcpy(&v, p, 4); return v; }
    case DV_FLOAT:  { float v; memcpy(&v, p, 4); return v; }
    case DV_DOUBLE: { double v; memcpy(&v, p, 8); return v; }
    // Bytes are read as signed, so 0xFF gives -1 whatever the platform's plain char is.
    case DV_BYTE:   return (double)*reinterpret_cast<const int8_t*>(p);
    }
    return 0.0;
}

// A value toward zero as an int, held to the int's range: a float of 1e10 is not undefined.
int to_int(double v)
{
    // Only a NaN differs from itself; it becomes 0 here, since converting it to int would be
    // undefined.
    if (!(v == v)) return 0;
    if (v >= 2147483647.0) return INT32_MAX;
    if (v <= -2147483648.0) return INT32_MIN;
    return (int)v;
}

// Stores v into element i unless it is not finite, outside the row's range or outside
// what the variable can hold; positions and counts written by plug-ins index tables.
void store(const SVDataRow* r, int i, double v)
{
    if (!std::isfinite(v)) return;
    // A row with lo above hi has no range limit. Otherwise a value outside is dropped rather than
    // clamped, so the variable keeps its old contents.
    if (r->lo <= r->hi && (v < r->lo || v > r->hi)) return;
    char* p = elem_at(r, i);
    if (!p) return;
    switch (r->var) {
    case DV_INT: {
        // The bounds sit one past the int range because the cast truncates toward zero:
        // 2147483647.5 still fits as 2147483647, while 2147483648 does not.
        if (v <= -2147483649.0 || v >= 2147483648.0) return;
        const int32_t x = (int32_t)v;
        memcpy(p, &x, 4);
        return;
    }
    case DV_FLOAT: {
        // A finite double can still exceed what a float holds, and narrowing such a value is
        // undefined.
        if (std::fabs(v) > FLT_MAX) return;
        const float x = (float)v;
        memcpy(p, &x, 4);
        return;
    }
    case DV_DOUBLE: memcpy(p, &v, 8); return;
    case DV_BYTE:
        if (v <= -129.0 || v >= 128.0) return;
        *reinterpret_cast<int8_t*>(p) = (int8_t)v;
        return;
    }
}

// n elements of an array read or write from offset: 0 for an offset or count outside the row
int span(const SVDataRow* r, int offset, int max)
{
    // An offset equal to count is already outside. Comparing max with count - offset avoids the
    // sum offset + max, which could overflow for a huge max. With count 8, offset 6 and max 5 the
    // result is 2.
    if (offset < 0 || max < 0 || offset >= r->count) return 0;
    return std::min(max, r->count - offset);
}

}  // namespace

int SVGetIntData(void* refcon)
{
    const SVDataRow* r = row_of(refcon);
    // An int variable is returned directly; other types go through load and to_int, so 3.9 reads
    // as 3 and 1e10 as INT32_MAX.
    if (r->var == DV_INT) {
        int32_t v;
        memcpy(&v, r->data, 4);
        return v;
    }
    return to_int(load(r, 0));
}
void SVSetIntData(void* refcon, int value) { store(row_of(refcon), 0, value); }

float SVGetFloatData(void* refcon)
{
    const SVDataRow* r = row_of(refcon);
    if (r->var == DV_FLOAT) {
        float v;
        memcpy(&v, r->data, 4);
        return v;
    }
    return (float)load(r, 0);
}
void SVSetFloatData(void* refcon, float value) { store(row_of(refcon), 0, value); }

float  SVGetDoubleDataAsFloat(void* refcon) { return (float)load(row_of(refcon), 0); }
void   SVSetDoubleDataAsFloat(void* refcon, float value) { store(row_of(refcon), 0, value); }
double SVGetDoubleData(void* refcon) { return load(row_of(refcon), 0); }
void   SVSetDoubleData(void* refcon, double value) { store(row_of(refcon), 0, value); }

int SVGetIntArrayData(void* refcon, int* values, int offset, int max)
{
    const SVDataRow* r = row_of(refcon);
    // A null buffer is a size query: the full element count comes back and offset and max are
    // ignored. The other array getters do the same.
    if (!values) return r->count;
    const int n = span(r, offset, max);
    for (int i = 0; i < n; i++) values[i] = to_int(load(r, offset + i));
    return n;
}

void SVSetIntArrayData(void* refcon, int* values, int offset, int count)
{
    const SVDataRow* r = row_of(refcon);
    if (!values) return;
    const int n = span(r, offset, count);
    // Each element is judged on its own by store, so one rejected value leaves its neighbours
    // still written.
    for (int i = 0; i < n; i++) store(r, offset + i, values[i]);
}

int SVGetFloatArrayData(void* refcon, float* values, int offset, int max)
{
    const SVDataRow* r = row_of(refcon);
    if (!values) return r->count;
    const int n = span(r, offset, max);
    // A block copy is right only when the floats lie packed. Strided and grouped rows have gaps
    // between elements, and other types need converting, so they take the loop.
    if (r->var == DV_FLOAT && r->delta == 4 && !r->group) {
        memcpy(values, elem_at(r, offset), (size_t)n * 4);
        return n;
    }
    for (int i = 0; i < n; i++) values[i] = (float)load(r, offset + i);
    return n;
}

void SVSetFloatArrayData(void* refcon, float* values, int offset, int count)
{
    const SVDataRow* r = row_of(refcon);
    if (!values) return;
    const int n = span(r, offset, count);
    for (int i = 0; i < n; i++) store(r, offset + i, values[i]);
}

// Byte rows over an int array show each int as one byte, 0 or 1.
int SVGetByteArrayData(void* refcon, void* values, int offset, int max)
{
    const SVDataRow* r = row_of(refcon);
    if (!values) return r->count;
    const int n = span(r, offset, max);
    unsigned char* out = static_cast<unsigned char*>(values);
    if (r->var == DV_BYTE) memcpy(out, elem_at(r, offset), (size_t)n);
    else
        for (int i = 0; i < n; i++) out[i] = load(r, offset + i) != 0.0;
    return n;
}

void SVSetByteArrayData(void* refcon, void* values, int offset, int count)
{
    const SVDataRow* r = row_of(refcon);
    if (!values) return;
    const int n = span(r, offset, count);
    // Needed before the terminator loop: with offset 0 and n 0, (0 - 1) / text_len truncates to 0
    // and the loop would still clear the end of the first text.
    if (n == 0) return;
    const unsigned char* in = static_cast<const unsigned char*>(values);
    if (r->var != DV_BYTE) {
        for (int i = 0; i < n; i++) store(r, offset + i, in[i] != 0);
        return;
    }
    // With text_len 40, a write of 20 bytes at offset 30 touches texts 30 / 40 = 0 and 49 / 40 =
    // 1, so elements 39 and 79 are set to 0 afterwards.
    memcpy(elem_at(r, offset), in, (size_t)n);
    // every text the write touched keeps its terminator
    if (r->text_len > 0)
        for (int t = offset / r->text_len; t <= (offset + n - 1) / r->text_len; t++)
            *elem_at(r, (t + 1) * r->text_len - 1) = 0;
}

// ---- computed rows ----
namespace {

struct dr_pair { int pub, sim; };
// Pairs of published and simulator view numbers, searched from the front. 1001 and 1002 share
// 1503, so after a write of 1002 the row reads back 1001.
const dr_pair kViewMapping[] = {
    {1000, 1500}, {1001, 1503}, {1002, 1503}, {1004, 1505}, {1005, 1506}, {1006, 1507}, {1007, 1508},
    {1008, 1509}, {1009, 1510}, {1010, 1511}, {1011, 1512}, {1012, 1513}, {1014, 1515}, {1015, 1516},
    {1017, 1518}, {1018, 1519}, {1019, 1520}, {1020, 1521}, {1021, 1522}, {1023, 1524}, {1024, 1525}};
const int kViewMappingCount = 21;
const dr_pair kCloudMapping[] = {{0, 0}, {1, 1}, {2, 3}, {3, 4}, {4, 5}, {5, 2}};
const int kCloudMappingCount = 6;
static_assert(sizeof kViewMapping / sizeof kViewMapping[0] == kViewMappingCount);
static_assert(sizeof kCloudMapping / sizeof kCloudMapping[0] == kCloudMappingCount);

int to_public(const dr_pair* map, int n, int sim)
{
    for (int i = 0; i < n; i++)
        if (map[i].sim == sim) return map[i].pub;
    // A number without a pair passes through unchanged, here and in to_sim.
    return sim;
}
int to_sim(const dr_pair* map, int n, int pub)
{
    for (int i = 0; i < n; i++)
        if (map[i].pub == pub) return map[i].sim;
    return pub;
}

// Undoes the cast made at registration: the refcon of a custom row is the number itself, so it
// must not be dereferenced or given to row_of.
int code_of(void* refcon) { return (int)(intptr_t)refcon; }

// Builds the published bit set from the separate mode variables. mode_hdng 11 with mode_alt_ 15
// gives 2 | (8 << 2) = 34.
int autopilot_bits()
{
    int b = 0;
    if (nav.mode_thro == 10) b |= 1;
    if (nav.mode_hdng == 11) b |= 2;
    if (nav.mode_hdng == 12) b |= 4;
    for (int m = 13; m <= 17; m++)
        if (nav.mode_alt_ == m) b |= 8 << (m - 13);
    if (nav.mode_hnav == 18) b |= 256;
    if (nav.mode_hnav == 19) b |= 512;
    if (nav.mode_vnav == 20) b |= 1024;
    if (nav.mode_vnav == 21) b |= 2048;
    return b;
}

// The commands toggle their modes: writing a bit whose mode is on turns it off.
void press_autopilot(int bits)
{
    // Modes are changed by sending the key bound to a command, not by writing nav. Bit k stands
    // for command 10 + k, so a value of 10 (2 | 8) presses commands 11 and 13; a value of 0
    // presses command 9 alone.
    auto press = [](int command) { APPLICATION_handlekey(0, mnw.key[command]); };
    if (bits == 0) press(9);
    for (int k = 0; k <= 8; k++)
        if (bits & (1 << k)) press(10 + k);
    if (bits & 1024) press(20);
}

// The panel bitmap whose scroll range the current view uses.
int scroll_panel()
{
    switch (ren.view_type_act) {
    case 1500:
    case 1520: return ren.cockpit_lite_on && ren.view_bmp_avail[8] ? 8 : 0;
    case 1506:
    case 1513: return 1;
    case 1508: return 2;
    case 1510: return 3;
    case 1511: return 4;
    case 1509: return 5;
    case 1507: return 6;
    case 1505:
    case 1512: return 7;
    default: return 0;
    }
}
float scroll_span()
{
    const int k = scroll_panel();
    // The absolute value makes the span independent of which limit is the larger.
    return std::fabs(mnw.look_up_UP[k] - mnw.look_up_DN[k]);
}

// Points at the stored magnetic angle for the codes published as true ones, or null for any other
// code. The getter subtracts env.mag_var and the setter adds it: with mag_var 10, a stored 100 is
// published as 90, and writing 90 stores 100 again.
float* true_course(int code)
{
    switch (code) {
    case 1: return &nav.hdg_hold_mag;
    case 3: return &nav.OBS_mag[0];
    case 4: return &nav.OBS_mag[1];
    case 5: return &nav.OBS_mag[2];
    case 6: return &nav.OBS_mag[3];
    case 18: return &atm.set_wind_dir_mag[0];
    case 19: return &atm.set_wind_dir_mag[1];
    case 20: return &atm.set_wind_dir_mag[2];
    }
    return nullptr;
}

float* engine_temps(int code)
{
    return code == 8 ? flt[0].ENGN_EGT_cel : code == 9 ? flt[0].ENGN_ITT_cel : nullptr;
}

}  // namespace

int SVGetIntDataCustom(void* refcon)
{
    switch (code_of(refcon)) {
    case 2: return autopilot_bits();
    // The published sense is inverted: a stored 0 reads as 1, and writing 0 stores 1.
    case 7: return nav.map_mode_is_HSI == 0;
    case 13: return to_public(kViewMapping, kViewMappingCount, ren.view_type_act);
    case 14: return to_public(kCloudMapping, kCloudMappingCount, atm.cld_type[0]);
    case 15: return to_public(kCloudMapping, kCloudMappingCount, atm.cld_type[1]);
    }
    return 0;
}

void SVSetIntDataCustom(void* refcon, int value)
{
    switch (code_of(refcon)) {
    case 2: press_autopilot(value); return;
    case 7: nav.map_mode_is_HSI = value == 0; return;
    // a view type the simulator lacks is stored as given: the view step holds it to its range
    case 13: ren.view_type_act = to_sim(kViewMapping, kViewMappingCount, value); return;
    case 14: atm.cld_type[0] = to_sim(kCloudMapping, kCloudMappingCount, value); return;
    case 15: atm.cld_type[1] = to_sim(kCloudMapping, kCloudMappingCount, value); return;
    }
}

float SVGetFloatDataCustom(void* refcon)
{
    const int code = code_of(refcon);
    // Angle codes are settled first; the switch below handles only the codes for which true_course
    // returns null.
    if (float* course = true_course(code)) return *course - env.mag_var;
    switch (code) {
    case 10: return flt[0].CONT_thro_use[0];
    case 11: return flt[0].vvi_ind_fpm * con.fpmtomsc;
    // Stored units are converted on the way out, and the setter applies the opposite factor, so
    // the two must be changed together.
    case 12: return scroll_span() - mnw.look_up;
    case 16: return con.sl_P_pas * con.pasto_hg;
    case 17: return con.lcl_P_pas * con.pasto_hg;
    }
    return 0.0f;
}

void SVSetFloatDataCustom(void* refcon, float value)
{
    // These writes bypass store, so NaN and infinity have to be stopped here.
    if (!std::isfinite(value)) return;
    const int code = code_of(refcon);
    if (float* course = true_course(code)) {
        *course = value + env.mag_var;
        return;
    }
    switch (code) {
    case 10:
        // -2 is a release signal, not a throttle setting: it clears getting_thro and leaves the
        // throttles alone. Any other finite value sets the flag and goes to every engine, with the
        // count held to 0-8, while the getter reports engine 0 only.
        net.getting_thro = value != -2.0f;
        if (value != -2.0f)
            for (int e = 0; e < std::clamp(veh[0].num_engines, 0, 8); e++) flt[0].CONT_thro_use[e] = value;
        return;
    case 11: flt[0].vvi_ind_fpm = value * con.msctofpm; return;
    // The published position is measured from the other end of the span, so the same subtraction
    // serves for reading and writing. With a span of 300, look_up 100 reads as 200, and writing
    // 200 restores 100.
    case 12: mnw.look_up = scroll_span() - value; return;
    case 16: con.sl_P_pas = value * con.hg_topas; return;
    case 17: con.lcl_P_pas = value * con.hg_topas; return;
    }
}

double SVGetDoubleDataCustom(void*) { return 0.0; }
void   SVSetDoubleDataCustom(void*, double) {}

int SVGetFloatArrayDataCustom(void* refcon, float* values, int offset, int max)
{
    const float* temps = engine_temps(code_of(refcon));
    // Tested before the size query, so a code without a temperature array reports 0 elements
    // instead of 8.
    if (!temps) return 0;
    if (!values) return 8;
    if (offset < 0 || max < 0 || offset >= 8) return 0;
    // Capping max at 8 before the addition keeps the sum from overflowing. Offset 6 with a huge
    // max gives end 8, and two values are returned.
    const int end = std::min(offset + std::min(max, 8), 8);
    // Published as a fraction of 700, so a stored 350 reads as 0.5; the setter multiplies by 700
    // to match.
    for (int e = offset; e < end; e++) values[e - offset] = temps[e] / 700.0f;
    return end - offset;
}

void SVSetFloatArrayDataCustom(void* refcon, float* values, int offset, int count)
{
    float* temps = engine_temps(code_of(refcon));
    if (!temps || !values || offset < 0 || count < 0 || offset >= 8) return;
    const int end = std::min(offset + std::min(count, 8), 8);
    // Non-finite entries are skipped one by one, leaving those engines at their old temperature.
    for (int e = offset; e < end; e++)
        if (std::isfinite(values[e - offset])) temps[e] = values[e - offset] * 700.0f;
}

// ---- registration ----
int RegisterDataAccessors()
{
    // Without the host's registration entry there is nothing to call, so 0 is returned before any
    // state is touched.
    if (!svp.register_accessor) return 0;
    mnw.system_window = (int32_t)PLAT_native_window();   // X11 ids fit 29 bits
    for (int i = 0; i < gDataRefCount; i++) {
        const SVDataRow& r = gDataRefs[i];
        // Accessors a table does not set stay null in the call below.
        SVHKReadInt_f ri = nullptr;         SVHKWriteInt_f wi = nullptr;
        SVHKReadFloat_f rf = nullptr;       SVHKWriteFloat_f wf = nullptr;
        SVHKReadDouble_f rd = nullptr;      SVHKWriteDouble_f wd = nullptr;
        SVHKReadIntArray_f rvi = nullptr;   SVHKWriteIntArray_f wvi = nullptr;
        SVHKReadFloatArray_f rvf = nullptr; SVHKWriteFloatArray_f wvf = nullptr;
        SVHKReadData_f rb = nullptr;        SVHKWriteData_f wb = nullptr;
        // The const is dropped only because a refcon is a plain void pointer; row_of puts it back,
        // and nothing may write through it, since gDataRefs is a constant object. Its static
        // lifetime keeps the pointer valid after registration.
        void* refcon = const_cast<SVDataRow*>(&r);
        switch (r.table) {
        case DR_INT: ri = SVGetIntData; wi = SVSetIntData; break;
        case DR_FLOAT: rf = SVGetFloatData; wf = SVSetFloatData; break;
        case DR_DOUBLE:
            rf = SVGetDoubleDataAsFloat; wf = SVSetDoubleDataAsFloat;
            rd = SVGetDoubleData; wd = SVSetDoubleData;
            break;
        case DR_FLOATS:
        case DR_FLOATS_STRIDED: rvf = SVGetFloatArrayData; wvf = SVSetFloatArrayData; break;
        case DR_INTS:
        case DR_INTS_STRIDED: rvi = SVGetIntArrayData; wvi = SVSetIntArrayData; break;
        case DR_BYTES: rb = SVGetByteArrayData; wb = SVSetByteArrayData; break;
        case DR_CUSTOM_INT: ri = SVGetIntDataCustom; wi = SVSetIntDataCustom; break;
        case DR_CUSTOM_FLOAT: rf = SVGetFloatDataCustom; wf = SVSetFloatDataCustom; break;
        case DR_CUSTOM_DOUBLE:
            rf = SVGetFloatDataCustom; wf = SVSetFloatDataCustom;
            rd = SVGetDoubleDataCustom; wd = SVSetDoubleDataCustom;
            break;
        case DR_CUSTOM_FLOATS: rvf = SVGetFloatArrayDataCustom; wvf = SVSetFloatArrayDataCustom; break;
        }
        // Must agree with the accessors chosen in the switch: the Custom functions read the refcon
        // as a number, all the others as a row pointer.
        if (r.table >= DR_CUSTOM_INT) refcon = reinterpret_cast<void*>((intptr_t)r.code);
        svp.register_accessor(r.name, kDataRefTypeBits[r.table], 1, ri, wi, rf, wf, rd, wd, rvi, wvi, rvf, wvf, rb, wb,
                              refcon, refcon);
    }
    return 1;
}
