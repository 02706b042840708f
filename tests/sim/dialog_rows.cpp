/*
 * Keeps a queue of row names and, from a hook on the open dialog's frames, clicks the front one
 * once it is listed, leaving it queued until then.
 */
#include "tests/sim/dialog_rows.h"

#include "shell/HL_TYPES.h"
#include "shell/opensave.h"
#include "tests/graphics2d/btn_test_input.h"
#include "tests/sim/sim_fixture.h"

static std::vector<std::string> dialog_rows;

static void click_row()
{
    if (dialog_rows.empty()) return;
    int n = 0;
    while (n < OPENSAVE_MAX && !g_file[n].empty()) n++;
    for (int i = 0; i < n; i++)
        if (g_file[i] == dialog_rows.front()) {
            dialog_rows.erase(dialog_rows.begin());
            // Rows run downward 10 apart about the middle: of 5, row 0 is at win_y + 200, row 4 at
            // win_y + 160.
            const float x = mnw.win_x + 70, y = mnw.win_y + 180 + 10.0f * (n / 2 - i);
            TIN_down(x, y);
            TIN_up(x, y);
            return;
        }
}

void SIM_dialog_rows(std::vector<std::string> rows)
{
    dialog_rows = std::move(rows);
    OPENSAVE_set_frame_hook(dialog_rows.empty() ? nullptr : click_row);
}

bool SIM_open_aircraft_by_menu(std::vector<std::string> rows)
{
    SIM_dialog_rows(std::move(rows));
    const bool picked = SIM_pick_menu("File", "Open Aircraft...");
    // Drops names left unclicked, so a later dialog is not clicked.
    SIM_dialog_rows({});
    return picked;
}
