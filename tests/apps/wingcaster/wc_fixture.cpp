/*
 * Resets the editor's global state for each test and drives its screen by setting the mouse fields
 * in mnw, then calling WC_frame directly.
 */
#include "tests/apps/wingcaster/wc_fixture.h"

#include "apps/wingcaster/wc_files.h"
#include "apps/wingcaster/wc_screen.h"
#include "graphics2d/btn_record.h"
#include "shell/HL_TYPES.h"
#include "shell/window.h"
#include "tests/graphics2d/unseen.h"

void WcDrawn::SetUp()
{
    Drawn::SetUp();
    MACIBM_startwind(0, "test");   // the editor's one screen
    plot_init_lights = 0;
    for (const char* sub : {"Aircraft", "Airfoils"}) folder.share(sub);
    wcp = wc_plot_struct{};
    reset_to_default();
    // The settings are global, so a path from an earlier test would otherwise remain.
    set.C_path[0] = 0;
    set.full_range = 0;
}

void WcDrawn::TearDown() { Drawn::TearDown(); }

std::string WcDrawn::afl(const std::string& name) const { return folder.app + "Airfoils/" + name; }

void WC_frames(int n)
{
    Unseen unseen;
    mnw.mouse_clicked = 0;
    mnw.mx = mnw.my = 1;   // outside every field and the plot
    for (int i = 0; i < n; i++) WC_frame();
}

void WC_click_field(int field, int cell, bool upper)
{
    Unseen unseen;
    BTN_rec_start();
    mnw.mouse_clicked = 0;
    mnw.mx = mnw.my = 1;
    WC_frame();
    btn_rec_struct r{};
    const int found = BTN_rec_find(mnw.text[field], &r);
    BTN_rec_stop();
    // A label not drawn in the recorded frame ends the call silently, with no click.
    if (!found) return;
    // The box is the field's row y - 18 .. y + 24; a press at or above y + 3 steps up.
    const float y = r.y1 + 18;
    // Cells are 10 wide and pressed mid-cell: cell 4 lands 45 right of the box's left edge.
    mnw.mx = r.x1 + 10.0f * cell + 5 - mnw.win_x;
    mnw.my = (upper ? y + 10 : y - 5) - mnw.win_y;
    mnw.mouse_clicked = 1;
    WC_frame();
    // Released here so that a later frame does not repeat the press.
    mnw.mouse_clicked = 0;
    mnw.mx = mnw.my = 1;
}
