// The 112 data sets: one table of eight columns per set, read by every output channel
// (network rows, "Data.out", the graph, the on-screen list) and written by a peer's
// "DATA" rows.
#pragma once
#include <cstdint>

enum {
    DSET_COUNT = 112,           // sets 0-111
    DSET_COLS  = 8,
    DSET_MODES = 9              // 0 input, 1 network row, 2 disk values, 3 disk header, 4 graph,
                                // 5 graph legend, 6 block values, 7 block labels, 8 set name
};
constexpr float DSET_NO_VALUE = -999.0f;   // no value: do not apply, do not show
constexpr float DSET_IS_INT   = -998.0f;   // the multiplier of an integer column

// One set as the table builds it for a call; nothing is kept between calls.
struct dset_struct {
    int         text;               // caption entry of the language table
    int         kind;               // part kind 0-10 of the columns
    const char* mask;               // 'x' where a peer may control the simulator
    int32_t*    flag;               // raised by input through an 'x' column
    void*       p[DSET_COLS];       // the variable: float, or int32_t where m is DSET_IS_INT
    float       m[DSET_COLS];       // output multiplier
};

void DSET_build(int set, dset_struct& d);
// the descriptor of set 0-111

float DSET_value(const dset_struct& d, int k);
// column k's output value: scaled, -999 for no variable or an absent part, limited to
// +-9.9e9 (a NaN counts as no value)
int DSET_col_present(const dset_struct& d, int k);
// the part column k stands for exists on the user's aircraft

void DSET_labels(const dset_struct& d, char name[DSET_COLS][6], char unit[DSET_COLS][6]);
// the five-character name and unit of each column; the name is empty when blank or absent
void DSET_set_name(const dset_struct& d, char* out, int size);
// the caption up to its last '|'

void in_out_dat(int mode, int set, int row);
// set 0-111 in mode 0-8 (see DSET_MODES); row is the packet row, ordinal or position
void sub_out_dat(int mode, int set, int row, const dset_struct& d);

void part_rep(int group);
// the blade-element report of group 0 (propellers), 1 (wing parts 8-15) or 2 (16-19)
// over the flight view; the reports of one frame stack downwards
void motion_platform();
// sends "MOTI" (or the edition's "TARN") to connection slot 19

extern float v_global_rcv[DSET_COLS];
extern float dset_empty_slot;
// what a column without a variable points at: -999, never written
// the received row being applied (mode 0)

int DSET_disk_ok();
// "Data.out" still takes writes; the first failure is logged and clears disk_out
void DSET_head_changed_columns();
// before a row of "Data.out": when the sets ticked for the disk are not the ones its last
// header named (boxes ticked in flight, by a peer or a plug-in), a new header first
void DSET_block_xy(int block, float& x, float& y);
// where on-screen block 0-15 of the data list stands

// ---- test seam ----
extern int dset_drawn;
// on-screen blocks (labels and values) and part reports drawn, counted up

// ---- the graph store: 90 s at 20 samples a second ----
enum { GRF_ROWS = 5, GRF_SAMPLES = 1800 };
extern float grf_data[GRF_ROWS][DSET_COLS][GRF_SAMPLES];   // -999 no value
extern float grf_time[GRF_SAMPLES];     // s since grf_time_start
extern float grf_time_start;
extern int   grf_cntr;                  // newest sample
