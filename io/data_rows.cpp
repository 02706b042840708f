// The worker of one data set in one mode: the received row applied, the network row,
// the "Data.out" cells, the graph sample and the drawn blocks.
#include <cmath>
#include <cstdio>
#include <cstring>
#include "graphics2d/draw2d.h"
#include "graphics2d/font.h"
#include "shell/math_helpers.h"
#include "io/data_sets.h"
#include "shell/HL_TYPES.h"
#include "shell/alert.h"
#include "shell/shared_records.h"

// Turns a built data set into the form a mode asks for, and holds the ring buffer of the graph.
// sub_out_dat picks the worker. The output workers read through DSET_value and DSET_labels, which
// settle factors, missing parts and limits, while apply_row goes the other way and divides by the
// same factor. The graph screen reads the same ring: grf_cntr is the newest slot, and only row 0
// moves it, so row 0 has to be sampled before the others.
float grf_data[GRF_ROWS][DSET_COLS][GRF_SAMPLES];
float grf_time[GRF_SAMPLES];
float grf_time_start;
int   grf_cntr;
int   dset_drawn;

namespace {

int is_int_col(const dset_struct& d, int k) { return fabsf(d.m[k] - DSET_IS_INT) < 0.001f; }
int no_value(float v, float tol) { return fabsf(v - DSET_NO_VALUE) < tol; }

// Integer fields that select or index something: a received value outside the range is
// not taken, so a peer cannot put an index out of its table.
struct int_range_struct { const int32_t* first; int n; int lo, hi; };

// Ranges go by the field's address and not by set number, so a field is guarded in whichever set
// carries it. An entry may span an array: nav.type covers six elements, each held to 0-12. A field
// without an entry is taken as it comes.
int int_in_range(const int32_t* p, int32_t v)
{
    const int_range_struct ranges[] = {
        {&nav.DME_01, 1, 0, 1},          {&nav.gps_type, 1, 0, 16},       {&nav.gps_use_index, 1, -1, 16777215},
        {&nav.mode_ecam, 1, 0, 4},       {&set.fuel_tank_sel, 1, 0, 4},   {&nav.HSIsel, 1, 0, 2},
        {&nav.RMIsel, 1, 0, 2},          {&nav.audio_sel, 1, 0, 11},      {&nav.map_range_sel, 1, 0, 6},
        {nav.type, 6, 0, 12},            {&set.auto_brake_lvl, 1, 0, 5},  {&nav.EFIS_1_sel, 1, 0, 4},
        {&nav.EFIS_2_sel, 1, 0, 4},      {flt[0].CONT_prop_mode, 8, 0, 3},
    };
    for (const int_range_struct& r : ranges)
        if (p >= r.first && p < r.first + r.n) return v >= r.lo && v <= r.hi;
    return 1;
}

// The flag goes down first and comes up only if a column marked 'x' really took a value, since a
// rejected column leaves the loop turn before the mask is read. Columns marked '.' are still
// written.
void apply_row(int set, const dset_struct& d)
{
    *d.flag = 0;
    for (int k = 0; k < DSET_COLS; k++) {
        float v = v_global_rcv[k];
        int32_t bits;
        memcpy(&bits, &v, 4);
        // Unused columns all point to this one shared slot: a write here would give every unused
        // column a value.
        if (d.p[k] == &dset_empty_slot) continue;
        if (is_int_col(d, k)) {
            if (no_value(v, 0.01f)) continue;
            if (!int_in_range((const int32_t*)d.p[k], bits)) continue;
            memcpy(d.p[k], &bits, 4);
        } else {
            // A non-finite value is as good as none: it would poison the flight model.
            if (!std::isfinite(v) || no_value(v, 0.01f)) continue;
            // Output multiplies by the factor and input divides: 12.5 with a factor of 1/3600 is
            // stored as 45000. A zero factor has no inverse, so the column is skipped.
            if (d.m[k] == 0.0f) continue;
            *(float*)d.p[k] = v / d.m[k];
        }
        if (d.mask[k] == 'x') *d.flag = 1;
    }
    if (!mnw.track_net) return;
    xer << "We are now recieving UDP data into index #" << set << ".\n";
    xer << "The data is (looked at as floats): ";
    for (int k = 0; k < DSET_COLS; k++) xer << *(const float*)d.p[k] << " ";
    xer << ". (-999.0=do not apply)\n                       conversion: ";
    for (int k = 0; k < DSET_COLS; k++) xer << d.m[k] << " ";
    xer << ". (-998.0=integer)\n   Let this input control Skyvale: " << *d.flag
        << ". (0/1 for yes/no if not -990) Data inputs with an 'x' can control the sim, others do not: " << d.mask
        << ".\n\n";
}

void net_row(int set, int r, const dset_struct& d)
{
    if (r < 0 || r >= 200) return;
    net_data[r].index = set;
    if (mnw.track_net)
        xer << "OK we are building up our net_data struct, filling net_data[" << r << "] with index=" << set
            << " with variables ";
    for (int k = 0; k < DSET_COLS; k++) {
        const float v = DSET_value(d, k);
        net_data[r].data[k] = no_value(v, 0.001f) ? 0.0f : v;
        if (mnw.track_net)
            xer << net_data[r].data[k] << " (input=" << v << ", conv=" << d.m[k] << ", use=" << DSET_col_present(d, k)
                << (k < 7 ? ") " : ")\n");
    }
}

void disk_values(const dset_struct& d)
{
    if (!DSET_disk_ok()) return;
    char cell[48];
    for (int k = 0; k < DSET_COLS; k++) {
        const float v = DSET_value(d, k);
        if (no_value(v, 0.001f)) continue;
        // DSET_value limits values to 9.9e9 either way, so the longest cell takes 20 of the 48
        // characters.
        snprintf(cell, sizeof cell, "%13.5f | ", (double)v);
        dat << cell;
    }
}

void disk_header(const dset_struct& d)
{
    if (!DSET_disk_ok()) return;
    char name[DSET_COLS][6], unit[DSET_COLS][6];
    DSET_labels(d, name, unit);
    for (int k = 0; k < DSET_COLS; k++) {
        if (!name[k][0]) continue;
        for (int c = 0; c < 5; c++) {
            if (name[k][c] == ' ') name[k][c] = '_';
            if (unit[k][c] == ' ') unit[k][c] = '_';
        }
        // Two blanks, five characters, a comma, five more and the bar make 16 characters, the
        // width of a usual value cell (13 + 3).
        dat << "  " << name[k] << "," << unit[k] << " | ";
    }
}

void graph_sample(int r, const dset_struct& d)
{
    if (r < 0 || r >= GRF_ROWS) return;
    // Row 0 moves on and stamps the time; rows 1 and up store into the same slot.
    if (r == 0) {
        grf_cntr = (grf_cntr + 1) % GRF_SAMPLES;
        grf_time[grf_cntr] = mnw.totl_time - grf_time_start;
    }
    for (int k = 0; k < DSET_COLS; k++) grf_data[r][k][grf_cntr] = DSET_value(d, k);
}

// Names and units hold blanks ("V ind"): every label here is drawn on one line (width
// 9999), or the font would break it at the blank onto the next label's line.
void graph_legend(float x, const dset_struct& d)
{
    // Same order as line_color in the graph screen, so that a name has the colour of its curve.
    static const int color[DSET_COLS] = {55, 60, 46, 45, 67, 47, 50, 65};
    char name[DSET_COLS][6], unit[DSET_COLS][6];
    DSET_labels(d, name, unit);
    for (int k = 0; k < DSET_COLS; k++) {
        if (!name[k][0]) continue;
        const float y = 85.0f - 10.0f * (float)k;
        OGL_string(color[k], x, y, name[k], 9999.0f, 100);
        OGL_string(color[k], x + 84.0f, y, unit[k], 9999.0f, 100);
    }
}

} // namespace

void DSET_block_xy(int r, float& x, float& y)
{
    // Rows 0-7 go down the left side, 8 and up down the right: row 9 lies at x 740 + x_off, y 687
    // + y_off.
    x = r < 8 ? 3.0f - mnw.x_off : 740.0f + mnw.x_off;
    y = 725.0f + mnw.y_off - 38.0f * (float)(r < 8 ? r : r - 8);
}

namespace {

void block_values(int r, const dset_struct& d)
{
    float x, y;
    DSET_block_xy(r, x, y);
    dset_drawn++;
    for (int k = 0; k < DSET_COLS; k++) {
        const float v = DSET_value(d, k);
        if (!no_value(v, 0.001f)) OGL_number(42, x + 36.0f * (float)k, y, v, 5, dec_needed(v), 101);
    }
}

void block_labels(int r, const dset_struct& d)
{
    float x, y;
    DSET_block_xy(r, x, y);
    dset_drawn++;
    OGL_grayrect(x - 2.0f, y - 12.0f, x + 283.0f, y + 19.0f, 0.5f);
    char name[DSET_COLS][6], unit[DSET_COLS][6];
    DSET_labels(d, name, unit);
    for (int k = 0; k < DSET_COLS; k++) {
        if (!name[k][0]) continue;
        OGL_string(42, x + 36.0f * (float)k, y + 10.0f, name[k], 9999.0f, 100);
        OGL_string(42, x + 36.0f * (float)k, y - 10.0f, unit[k], 9999.0f, 100);
    }
}

} // namespace

// What row means depends on the mode: a row index in 1, 4, 6 and 7, an x position in 5, a packed
// position in 8, and nothing in 0, 2 and 3.
void sub_out_dat(int mode, int set, int row, const dset_struct& d)
{
    switch (mode) {
    case 0: apply_row(set, d); break;
    case 1: net_row(set, row, d); break;
    case 2: disk_values(d); break;
    case 3: disk_header(d); break;
    case 4: graph_sample(row, d); break;
    case 5: graph_legend((float)row, d); break;
    case 6: block_values(row, d); break;
    case 7: block_labels(row, d); break;
    case 8: {
        char name[500];
        DSET_set_name(d, name, sizeof name);
        // The position is packed as x * 1000 + y: 128680 is x 128, y 680. So y must stay within
        // 0-999.
        OGL_string(39, (float)(row / 1000), (float)(row % 1000), name, 9999.0f, 100);
        break;
    }
    default:
        __MACIBM_alert(0, "Bad argument to sub_out_dat!", "", "", "", ALERT_FATAL, "HL_DATAOUT", 306);
        break;
    }
}
