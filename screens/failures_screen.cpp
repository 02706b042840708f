// The equipment failures screen: how each failure item of the user's aircraft may fail,
// the general mean time between failures, and the button that repairs everything. The
// world checks carry the failures out; this screen only edits their settings.
#include <cmath>
#include <cstring>

#include "graphics2d/btn_frame.h"
#include "graphics2d/btn_list.h"
#include "graphics2d/btn_value.h"
#include "screens/screens.h"
#include "shell/HL_TYPES.h"
#include "shell/in_line.h"
#include "shell/shared_records.h"

namespace {

constexpr int MODES = 7;          // 0 working .. 6 failed
constexpr int LABEL_LINE = 1200;  // item i is labelled by text line 1200 + i

// A run of items on one tab: shown in one column from a first row down.
struct group_row { int first, last, column, row0, per_engine; };

const group_row groups[] = {
    {0, 8, 0, 0, 0},      {9, 16, 1, 0, 0},                                            // tab 1
    {17, 31, 0, 0, 0},    {32, 41, 1, 0, 0},    {42, 49, 2, 0, 0},                     // tab 2
    {50, 57, 0, 0, 1},    {58, 65, 0, 8, 1},    {66, 73, 1, 0, 1},  {74, 81, 1, 8, 1},  // tab 3
    {98, 105, 0, 0, 1},   {106, 113, 0, 8, 1},  {114, 121, 1, 0, 1},                   // tab 4
    {122, 129, 1, 8, 1},  {130, 137, 2, 0, 1},
    {138, 149, 0, 0, 0},  {150, 157, 1, 0, 0},  {158, 173, 2, 0, 0},                   // tab 5
};

// The items of each tab 1..5.
const int tab_first[6] = {0, 0, 17, 50, 98, 138};
const int tab_last[6] = {-1, 16, 49, 81, 137, 173};

int list_items(const char* list)
{
    int n = 1;
    for (const char* p = list; *p; p++) n += *p == '-';
    return n;
}

void item_row(int i, float x, float y, bool whole_list)
{
    flt_struct& f = flt[0];
    // A mode from a file or a peer that no choice names is shown, and kept, as working.
    int mode = f.fail_stat[i] >= 0 && f.fail_stat[i] < MODES ? f.fail_stat[i] : 0;
    const int at_start = mode;
    const int picked = BTN_textlist(x, y, &mode, mnw.text[93], mnw.text[LABEL_LINE + i]);
    if (at_start >= 1 && at_start <= 4) {
        if (!std::isfinite(f.fail_tm_v[i])) f.fail_tm_v[i] = 0.0f;
        BTN_flt(x + 78.0f, y, &f.fail_tm_v[i], 6, 2, 0, mnw.text[88 + at_start]);
    }
    // A mode list that names fewer modes than there are (a table short of separators) would
    // clamp the mode shown: then only a pick is taken, so showing a tab changes nothing.
    if (whole_list || picked) f.fail_stat[i] = (int8_t)intlim(mode, 0, MODES - 1);
    else f.fail_stat[i] = (int8_t)at_start;
}

void repair_all()
{
    flt_struct& f = flt[0];
    memset(f.fail_stat, 0, sizeof f.fail_stat);
    f.over_vne = f.over_vfe = f.over_vle = 0;
}

}  // namespace

void manage_rel()
{
    static const int tab_text[6] = {544, 976, 977, 893, 894, 895};
    BTN_fillwin(1, 1);
    set.relW_tab = intlim(set.relW_tab, 0, 5);
    for (int t = 0; t < 6; t++) BTN_tab(t, 0, &set.relW_tab, mnw.text[tab_text[t]]);
    const int tab = set.relW_tab;

    if (tab == 0) {
        if (!std::isfinite(rel.real_MTBF_hours)) rel.real_MTBF_hours = 0.0f;
        BTN_flt(mnw.win_dx / 2 - 100, mnw.win_dy / 2, &rel.real_MTBF_hours, 5, 0, 0, mnw.text[190]);
    }
    if (BTN_action(918, mnw.win_dy - 35, 0, 1, mnw.text[283])) repair_all();
    if (tab == 0) return;

    const int engines = intlim(veh[0].num_engines, 0, VEH_ENGINES);
    const bool whole_list = list_items(mnw.text[93]) >= MODES;
    for (const group_row& g : groups) {
        if (g.first < tab_first[tab] || g.last > tab_last[tab]) continue;
        for (int i = g.first; i <= g.last; i++) {
            if (g.per_engine && i - g.first >= engines) break;
            const int row = g.row0 + i - g.first;
            const float x = 160.0f + 320.0f * (float)g.column, y = mnw.win_dy - 90.0f - 40.0f * (float)row;
            item_row(i, x, y, whole_list);
        }
    }
}
