// Sections: the view; slot geometry and allocation; modifiers; editing state; the
// frame's parts; the frame; keys.
#include "apps/hullwright/pln_panel.h"

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "aircraft/ins_path.h"
#include "apps/hullwright/hw_instruments.h"
#include "apps/hullwright/hw_later.h"
#include "apps/hullwright/pln_box.h"
#include "apps/hullwright/pln_snap.h"
#include "graphics2d/btn_frame.h"
#include "graphics2d/draw2d.h"
#include "graphics2d/font.h"
#include "shell/HL_TYPES.h"
#include "shell/alert.h"
#include "shell/platform/keys.h"


// ---- the view ----

float panel_scroll_dx = 0, panel_scroll_dy = 0, panel_scroll_zoom = 1;
// The window's rectangle in pixels, y upward; PANEL_update sets it each frame, and these values
// serve until then.
float screen_l = 0, screen_b = 0, screen_r = 1024, screen_t = 768;

float SCREEN_WIDTH() { return screen_r - screen_l; }
float SCREEN_HEIGHT() { return screen_t - screen_b; }
float HSCREEN_WIDTH() { return SCREEN_WIDTH() / 2; }
float HSCREEN_HEIGHT() { return SCREEN_HEIGHT() / 2; }

// Scales about the middle of the window, then takes off the scroll, which is in screen pixels. In
// a window 1024 wide at zoom 2 with a scroll of 50, panel x 612 becomes 100 * 2 - 50 + 512 = 662.
float PANEL_TO_SCREEN_X(float x)
{
    return (x - HSCREEN_WIDTH()) * panel_scroll_zoom - panel_scroll_dx + screen_l + HSCREEN_WIDTH();
}
// Here y counts from the panel's bottom edge, so a stored ins_y needs BIG_PANEL_CHANGE added
// first.
float PANEL_TO_SCREEN_Y(float y)
{
    return (y - HSCREEN_HEIGHT()) * panel_scroll_zoom - panel_scroll_dy + screen_b + HSCREEN_HEIGHT();
}
// The exact inverse of PANEL_TO_SCREEN_X: 662 gives (150 + 50) / 2 + 512 = 612. It divides by the
// zoom, which must never be 0; the callers here hold it between 1 and 8.
float SCREEN_TO_PANEL_X(float x)
{
    return (x - HSCREEN_WIDTH() + panel_scroll_dx - screen_l) / panel_scroll_zoom + HSCREEN_WIDTH();
}
float SCREEN_TO_PANEL_Y(float y)
{
    return (y - HSCREEN_HEIGHT() + panel_scroll_dy - screen_b) / panel_scroll_zoom + HSCREEN_HEIGHT();
}

// How far the background reaches beyond 768. Stored heights count from that much above its bottom
// edge, so a taller background grows downward and the instruments keep their distance from the
// top: with 1024 rows this is 256, and ins_y 100 lies 356 above the bottom.
float BIG_PANEL_CHANGE()
{
    const float h = ren.tex_dy_vis[PNL_BACKGROUND_TEX];
    return h > 768 ? h - 768 : 0;
}

float PANEL_height() { return 768 + BIG_PANEL_CHANGE(); }

// ---- slot geometry and allocation ----

static bool known_type(int t) { return t >= 0 && t < INS_TYPES; }
// A type of -1 alone marks a free slot; its place and size may be left over from an earlier
// instrument.
static bool slot_used(int en) { return veh[0].ins_type[en] != -1; }

// Gives a slot's rectangle on the screen, centred on its stored place. For a free slot or a number
// out of range it returns 0 and leaves the four results unset, so callers must test it first.
int calc_instrument_position(int en, int* x1, int* y1, int* x2, int* y2)
{
    if (en < 0 || en >= PNL_SLOTS || !slot_used(en)) return 0;
    const veh_struct& v = veh[0];
    const int type = v.ins_type[en];
    // An unknown type keeps its slot and shows as a box of its own size.
    const float w = known_type(type) ? ren.tex_dx_vis[HW_INS_TEX + type] : 64;
    const float h = known_type(type) ? ren.tex_dy_vis[HW_INS_TEX + type] : 64;
    // A size of 0 or NaN counts as 1, so the instrument still shows and can be clicked.
    const float s = std::isnan(v.ins_size[en]) || v.ins_size[en] == 0 ? 1 : v.ins_size[en];
    const float x = v.ins_x[en], y = v.ins_y[en] + BIG_PANEL_CHANGE();
    // Right and top are built from the truncated left and bottom, so a fractional centre does not
    // change the width. A bitmap 100 wide at x 512 spans 462 to 562, which at zoom 2 in an
    // unscrolled window 1024 wide is 412 to 612.
    const int left = pnl_trunc(x - w * s / 2), bottom = pnl_trunc(y - h * s / 2);
    const int right = pnl_trunc(left + w * s), top = pnl_trunc(bottom + h * s);
    *x1 = pnl_trunc(PANEL_TO_SCREEN_X((float)left));
    *x2 = pnl_trunc(PANEL_TO_SCREEN_X((float)right));
    *y1 = pnl_trunc(PANEL_TO_SCREEN_Y((float)bottom));
    *y2 = pnl_trunc(PANEL_TO_SCREEN_Y((float)top));
    return 1;
}

// Takes the lowest free slot and writes only its type; the caller must fill in place and size,
// which still hold old values. Returns -1 when every slot is taken.
int allocate_instrument(int slot_type)
{
    for (int en = 0; en < PNL_SLOTS; en++)
        if (!slot_used(en)) {
            veh[0].ins_type[en] = slot_type;
            return en;
        }
    return -1;
}

int count_free_slots()
{
    int n = 0;
    for (int en = 0; en < PNL_SLOTS; en++) n += !slot_used(en);
    return n;
}

void do_panel_zoom(float inMin, float inFactor, float inMax, float mouse_x, float mouse_y)
{
    // The panel point under the mouse is noted before the zoom changes; the scroll then takes up
    // whatever distance it moved. At 1024 wide, going from 1 to 2 with the mouse at 612 sends that
    // point to 712, so the scroll grows by 100 and brings it back.
    const float px = SCREEN_TO_PANEL_X(mouse_x), py = SCREEN_TO_PANEL_Y(mouse_y);
    panel_scroll_zoom = std::fmax(inMin, std::fmin(inMax, panel_scroll_zoom * inFactor));
    panel_scroll_dx += PANEL_TO_SCREEN_X(px) - mouse_x;
    panel_scroll_dy += PANEL_TO_SCREEN_Y(py) - mouse_y;
    // Can shift the point away from the mouse again, when the zoom would bare an edge of the
    // panel.
    do_panel_constrain();
}

void do_panel_constrain()
{
    // Closes a gap at the right before one at the left, and at the top before the bottom, so the
    // later one wins when the panel is smaller than the window. At 1280 wide and zoom 1 the first
    // step sets the scroll to -256, and the second puts it back to 0 with the panel against the
    // left edge.
    if (const float gap = screen_r - PANEL_TO_SCREEN_X(1024); gap > 0) panel_scroll_dx -= gap;
    if (const float gap = PANEL_TO_SCREEN_X(0) - screen_l; gap > 0) panel_scroll_dx += gap;
    if (const float gap = screen_t - PANEL_TO_SCREEN_Y(PANEL_height()); gap > 0) panel_scroll_dy -= gap;
    if (const float gap = PANEL_TO_SCREEN_Y(0) - screen_b; gap > 0) panel_scroll_dy += gap;
}

// ---- modifiers ----

int has_optionkey() { return KEY_alt_down() ? 1 : 0; }
int has_shiftkey() { return KEY_shift_down() ? 1 : 0; }
int has_capslock() { return KEY_caps_down() ? 1 : 0; }

// ---- editing state: for the run, like the view ----

std::set<int> glo_ins_sel;
// May hold a type outside the table, since a click copies it from any slot; users check the range
// before indexing with it.
int ins_type_glo = 0;

namespace {

// The selection as it was when the marquee began; a marquee with shift is worked out from it
// afresh each frame.
std::set<int> orig_sel;
// The distance in panel units from each instrument's stored place to the mouse, by slot; good only
// for slots selected when it was last set.
int sel_osx[PNL_SLOTS], sel_osy[PNL_SLOTS];
// Where the mouse went down, in window pixels: for a drag of instruments, and for the fixed corner
// of the marquee.
float sel_x, sel_y, mar_x, mar_y;
int mar_shift, sel_dragging, mar_dragging, int_dragging;
std::vector<pnl_lockresult> xAligns, yAligns;   // this frame's snap matches
std::set<int> strays_told;                        // slots off the panel already listed

bool holds(int x1, int y1, int x2, int y2, float x, float y) { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }

// The vertical offset takes in BIG_PANEL_CHANGE, because the mouse counts from the panel's bottom
// and ins_y does not. With a change of 256, a mouse on the centre of an instrument at 100 reads
// 356 and stores 256; the drag subtracts it and gets 100 back.
void set_offsets()
{
    const float px = SCREEN_TO_PANEL_X(mnw.mx), py = SCREEN_TO_PANEL_Y(mnw.my);
    for (int s : glo_ins_sel) {
        sel_osx[s] = pnl_trunc(px - veh[0].ins_x[s]);
        sel_osy[s] = pnl_trunc(py - veh[0].ins_y[s]);
    }
}

void too_many_alert()
{
    MACIBM_alert(602, mnw.text[PNL_TXT_FULL_1], mnw.text[PNL_TXT_FULL_2], "", "", ALERT_MESSAGE);
}

// ---- the frame's parts ----

}  // namespace

// Places the selection from the mouse, then shifts all of it by one common snap correction, so the
// spacing within a group survives. Caps lock turns the snapping off.
void PANEL_drag_selection()
{
    const bool snap = !has_capslock();
    veh_struct& v = veh[0];
    if (snap) {
        LOCK_clear();
        for (int en = 0; en < PNL_SLOTS; en++) {
            int x1, y1, x2, y2;
            // Only unselected instruments serve as snap targets; otherwise the moving ones would
            // match themselves.
            if (!glo_ins_sel.count(en) && calc_instrument_position(en, &x1, &y1, &x2, &y2))
                LOCK_add((float)x1, (float)y1, (float)x2, (float)y2);
        }
    }
    float tx = mnw.mx, ty = mnw.my;
    if (has_shiftkey()) {
        // Shift holds the axis that has moved less at its starting value. The choice is made anew
        // each frame: 30 across and 10 up keeps the height, and 40 up later switches to a vertical
        // move.
        if (std::fabs(mnw.mx - sel_x) > std::fabs(mnw.my - sel_y)) ty = sel_y;
        else tx = sel_x;
    }
    tx = SCREEN_TO_PANEL_X(tx);
    ty = SCREEN_TO_PANEL_Y(ty);
    for (int s : glo_ins_sel) {
        // The place is derived from the mouse each time, not added to the last one, so earlier
        // snap corrections never pile up.
        v.ins_x[s] = tx - (float)sel_osx[s];
        v.ins_y[s] = ty - (float)sel_osy[s];
    }
    if (!snap) return;
    // The best distances and the correction are handed on from one call to the next, so the whole
    // selection ends up with one pair of corrections.
    float dx = 0, dy = 0, bestH = 9999, bestV = 9999;
    for (int s : glo_ins_sel) {
        int x1, y1, x2, y2;
        if (calc_instrument_position(s, &x1, &y1, &x2, &y2))
            LOCK_align((float)x1, (float)y1, (float)x2, (float)y2, &dx, &dy, &xAligns, &yAligns, &bestH, &bestV);
    }
    for (int s : glo_ins_sel) {
        // The matches were made in screen pixels, so the correction is divided by the zoom: 8
        // pixels at zoom 2 are 4 panel units.
        v.ins_x[s] += dx / panel_scroll_zoom;
        v.ins_y[s] += dy / panel_scroll_zoom;
    }
}

namespace {

void drag_marquee()
{
    const float l = std::fmin(mnw.mx, mar_x), r = std::fmax(mnw.mx, mar_x);
    const float b = std::fmin(mnw.my, mar_y), t = std::fmax(mnw.my, mar_y);
    std::set<int> now_selected;
    bool any = false;
    for (int en = 0; en < PNL_SLOTS; en++) {
        int x1, y1, x2, y2;
        if (!calc_instrument_position(en, &x1, &y1, &x2, &y2)) continue;
        any = true;
        // Touching the marquee is enough; an instrument need not lie wholly inside.
        if (x1 <= r && x2 >= l && y1 <= t && y2 >= b) now_selected.insert(en);
    }
    // With no instrument on the panel, the selection is left as it is.
    if (!any) return;
    if (!mar_shift) {
        glo_ins_sel = now_selected;
        return;
    }
    // With shift, each instrument in the marquee flips its earlier state: {2, 5} before and {5, 7}
    // inside gives {2, 7}. Starting from orig_sel every frame gives an instrument its old state
    // back when the marquee leaves it.
    glo_ins_sel = orig_sel;
    for (int en : now_selected)
        if (!glo_ins_sel.erase(en)) glo_ins_sel.insert(en);
}

bool on_panel(float x, float y)
{
    const float B = BIG_PANEL_CHANGE();
    // Takes stored coordinates, so the bottom limit sinks with a tall background while the top
    // stays at 767: with a change of 256, y may run from -255 to 767. A NaN fails the test and
    // counts as off the panel.
    return x >= 1 && x <= 1023 && y >= 1 - B && y <= PANEL_height() - B - 1;
}

// A dragged instrument dropped off the panel goes; others already off it (an older
// file's) are only reported, once.
void release()
{
    if (sel_dragging) {
        veh_struct& v = veh[0];
        for (auto it = glo_ins_sel.begin(); it != glo_ins_sel.end();) {
            // Freed slots leave the selection at the same time, since later steps take each
            // selected slot to be in use. The erase returns the next element, which keeps the loop
            // valid.
            if (!on_panel(v.ins_x[*it], v.ins_y[*it])) {
                v.ins_type[*it] = -1;
                it = glo_ins_sel.erase(it);
            } else {
                ++it;
            }
        }
        // Closes the command that click or PANEL_create_instrument opened, so the move and any
        // removal are undone together.
        UNDO_CompleteCommand();
        std::set<int> strays;
        for (int en = 0; en < PNL_SLOTS; en++)
            if (slot_used(en) && !on_panel(v.ins_x[en], v.ins_y[en])) strays.insert(en);
        if (!strays.empty() && strays != strays_told) {
            std::string list;
            for (int en : strays) list += (list.empty() ? "" : ", ") + std::to_string(en);
            MACIBM_alert(602, mnw.text[PNL_TXT_STRAYS_1], list.c_str(), mnw.text[PNL_TXT_STRAYS_2], "", ALERT_MESSAGE);
        }
        // Stored even when empty, so an instrument brought back and lost again is reported anew.
        strays_told = strays;
    }
    if (mar_dragging) UNDO_CompleteCommand();
    int_dragging = sel_dragging = mar_dragging = 0;
}

// Copies the selected instruments in place and hands the selection to the copies, so the drag
// under way moves those and the originals stay. It runs inside the command that click has opened.
void duplicate()
{
    // The room is checked for the whole group first, so a group is never half copied.
    if (count_free_slots() < (int)glo_ins_sel.size()) {
        too_many_alert();
        return;
    }
    veh_struct& v = veh[0];
    std::vector<int> copies;
    for (int s : glo_ins_sel) {
        const int c = allocate_instrument(v.ins_type[s]);
        if (c < 0) {
            // Counted free above: only a fault gets here. Nothing is copied.
            for (int made : copies) v.ins_type[made] = -1;
            MACIBM_alert(602, mnw.text[PNL_TXT_PREFLIGHT], "", "", "", ALERT_MESSAGE);
            return;
        }
        copies.push_back(c);
    }
    // Both loops walk the same unchanged set in ascending order, so the k-th copy belongs to the
    // k-th selected slot.
    size_t k = 0;
    for (int s : glo_ins_sel) {
        const int c = copies[k++];
        v.ins_type[c] = v.ins_type[s];
        v.ins_x[c] = v.ins_x[s];
        v.ins_y[c] = v.ins_y[s];
        v.ins_size[c] = v.ins_size[s];
    }
    glo_ins_sel = std::set<int>(copies.begin(), copies.end());
    // Offsets are kept by slot, and the copies sit in slots that have none yet.
    set_offsets();
}

// Sorts a press into a marquee, a deselection or the start of a drag. The commands of a marquee
// and a drag stay open until release closes them.
void click()
{
    int hit = -1;
    const int region = PANEL_box_region(mnw.mx, mnw.my);
    if (region == 0)
        for (int en = 0; en < PNL_SLOTS; en++) {
            int x1, y1, x2, y2;
            // The search does not stop at the first hit: later slots are drawn over earlier ones,
            // so the last hit is the one on top.
            if (calc_instrument_position(en, &x1, &y1, &x2, &y2) && holds(x1, y1, x2, y2, mnw.mx, mnw.my)) hit = en;
        }
    const bool shift = has_shiftkey();
    if (hit < 0) {
        // A press on the box or its preview ends here with the selection untouched, which matters
        // after PANEL_create_instrument has just selected its new slot.
        if (region != 0) return;
        UNDO_BeginCommand(mnw.text[PNL_TXT_MARQUEE_SELECT]);
        mar_x = mnw.mx;
        mar_y = mnw.my;
        orig_sel = glo_ins_sel;
        mar_shift = shift;
        mar_dragging = 1;
        // Without shift the selection goes at once, so a plain click on bare panel deselects
        // everything.
        if (!shift) {
            sel_dragging = 0;
            glo_ins_sel.clear();
        }
        return;
    }
    const bool selected = glo_ins_sel.count(hit) != 0;
    if (shift && selected) {
        UNDO_BeginCommand(mnw.text[PNL_TXT_DESELECT]);
        glo_ins_sel.erase(hit);
        UNDO_CompleteCommand();
    } else {
        // A drag already under way has its command open, so no second one is begun. A plain press
        // on a selected instrument keeps the whole selection, which lets a group be dragged by any
        // member.
        if (!sel_dragging) UNDO_BeginCommand(mnw.text[shift ? PNL_TXT_TOGGLE_SELECT : PNL_TXT_SELECT]);
        if (shift) glo_ins_sel.insert(hit);
        else if (!selected) glo_ins_sel = {hit};
        sel_dragging = 1;
        sel_x = mnw.mx;
        sel_y = mnw.my;
        ins_type_glo = veh[0].ins_type[hit];
        PANEL_library_follow();
    }
    // Has to follow the change of selection, as only the slots selected now get offsets.
    set_offsets();
    if (sel_dragging && has_optionkey()) duplicate();
}

// Clockwise on the screen: the programs' front faces are, and the others are culled.
void quad(int tex, int col, float alpha, float x1, float y1, float x2, float y2, float s, float t, int units, int blend)
{
    OGL_2dquad(tex, col, alpha, x1, y1, 0, 0, x1, y2, 0, t, x2, y2, s, t, x2, y1, s, 0, units, blend);
}

float share(float vis, float tot) { return tot > 0 ? vis / tot : 0; }

void draw_background()
{
    const int T = PNL_BACKGROUND_TEX;
    const float h = ren.tex_dy_vis[T];
    if (!(h > 0)) return;
    // Drawn to the bitmap's own height, not PANEL_height, so a short background is not stretched
    // to 768.
    quad(T, 0, 1, PANEL_TO_SCREEN_X(0), PANEL_TO_SCREEN_Y(0), PANEL_TO_SCREEN_X(1024), PANEL_TO_SCREEN_Y(h),
         1, share(h, ren.tex_dy_tot[T]), 1, 6);
}

void draw_instruments()
{
    veh_struct& v = veh[0];
    for (int en = 0; en < PNL_SLOTS; en++) {
        if (!slot_used(en)) continue;
        // The head-up display's horizon stays where the display is.
        if (v.ins_type[en] == 554 && v.ins_x[en] >= 0 && v.ins_x[en] <= mnw.x_res_now && v.ins_y[en] >= 0 &&
            v.ins_y[en] <= mnw.y_res_now) {
            // This writes to the aircraft while drawing, so a drag of this instrument within the
            // window is undone each frame. Outside the window its place is left alone, so dropping
            // it off the panel can still remove it.
            v.ins_x[en] = 512;
            v.ins_y[en] = v.HUD_ctr_y[0];
        }
        int x1, y1, x2, y2;
        // The result needs no test: the slot is in range and in use, so the rectangle is filled.
        calc_instrument_position(en, &x1, &y1, &x2, &y2);
        const int type = v.ins_type[en];
        if (!known_type(type)) {
            OGL_grayrect((float)x1, (float)y1, (float)x2, (float)y2, 1);
            continue;
        }
        const int T = HW_INS_TEX + type;
        quad(T, glo_ins_sel.count(en) ? 71 : 0, 1, (float)x1, (float)y1, (float)x2, (float)y2,
             share(ren.tex_dx_vis[T], ren.tex_dx_tot[T]), share(ren.tex_dy_vis[T], ren.tex_dy_tot[T]), 1, 5);
    }
}

// Numbers the instruments of each type in slot order: types 12, 40, 12 in successive slots show 1,
// 1, 2. A change of slot order can therefore change the numbers.
void draw_instance_numbers()
{
    const veh_struct& v = veh[0];
    std::map<int, int> type_counts;
    for (int en = 0; en < PNL_SLOTS; en++) {
        if (!slot_used(en)) continue;
        const int n = ++type_counts[v.ins_type[en]];
        const float sx = PANEL_TO_SCREEN_X(v.ins_x[en]), sy = PANEL_TO_SCREEN_Y(v.ins_y[en] + BIG_PANEL_CHANGE());
        const std::string text = std::to_string(n);
        OGL_grayrect(sx - 2, sy - 3, sx + OGL_str_dx(text.c_str()) + 2, sy + 11, 0.5f);
        OGL_string(13, sx, sy, text.c_str(), 9999, 100);
    }
}

}  // namespace

// ---- the frame ----

void PANEL_create_instrument()
{
    veh_struct& v = veh[0];
    // Looks for room before the command is opened, so a full panel leaves no open command behind.
    // allocate_instrument then finds the same slot.
    int en = 0;
    while (en < PNL_SLOTS && slot_used(en)) en++;
    if (en == PNL_SLOTS) {
        too_many_alert();
        return;
    }
    UNDO_BeginCommand(mnw.text[PNL_TXT_CREATE_INSTRUMENT]);
    en = allocate_instrument(ins_type_glo);
    const float B = BIG_PANEL_CHANGE();
    v.ins_size[en] = 1;
    v.ins_x[en] = SCREEN_TO_PANEL_X(mnw.mx);
    v.ins_y[en] = SCREEN_TO_PANEL_Y(mnw.my) - B;
    // The new instrument is centred on the mouse, so its offsets are what set_offsets would give:
    // nothing across, and the background's extra height upward.
    sel_osx[en] = 0;
    sel_osy[en] = pnl_trunc(B);
    glo_ins_sel = {en};
    sel_x = mnw.mx;
    sel_y = mnw.my;
    // The drag starts in the same press, and release closes the command; dropped off the panel,
    // the new instrument is removed again.
    sel_dragging = 1;
}

void PANEL_update()
{
    screen_l = screen_b = 0;
    screen_r = (float)mnw.x_res_now;
    screen_t = (float)mnw.y_res_now;
    OGL_scissors(screen_l, screen_b, SCREEN_WIDTH(), SCREEN_HEIGHT());

    // Three steps reach either limit: more would change nothing.
    const int steps = mnw.mouse_wheel > 8 ? 8 : mnw.mouse_wheel < -8 ? -8 : mnw.mouse_wheel;
    for (int k = 0; k < steps; k++) do_panel_zoom(1, 2, 8, mnw.mx, mnw.my);
    for (int k = 0; k > steps; k--) do_panel_zoom(1, 0.5f, 8, mnw.mx, mnw.my);
    // The wheel is used up here, or the same steps would zoom again in the next frame.
    mnw.mouse_wheel = 0;

    if (mnw.mouse_clicked && !sel_dragging && !int_dragging && set.show_editor &&
        PANEL_box_region(mnw.mx, mnw.my) == 2)
        PANEL_create_instrument();
    xAligns.clear();
    yAligns.clear();
    // The selection moves before release looks at it, so the check for a drop off the panel sees
    // the latest place.
    if (sel_dragging && mnw.now_dragging) PANEL_drag_selection();
    if (mar_dragging && mnw.now_dragging) drag_marquee();
    if (mnw.mouse_lifted) release();

    if (set.show_panel) draw_background();
    if (mnw.mouse_clicked && holds((int)screen_l, (int)screen_b, (int)screen_r, (int)screen_t, mnw.mx, mnw.my))
        click();
    draw_instruments();
    if (has_optionkey()) draw_instance_numbers();
    LOCK_draw(xAligns, yAligns);
    if (mar_dragging)
        quad(0, 63, 0.5f, std::fmin(mar_x, mnw.mx), std::fmin(mar_y, mnw.my), std::fmax(mar_x, mnw.mx),
             std::fmax(mar_y, mnw.my), 0, 0, 0, 5);
    OGL_scissors_end();

    // The editor box's widgets ignore the mouse while a drag of the panel runs.
    const bool dragging = sel_dragging || mar_dragging;
    // The flags are read after click and release, so the very press that starts a drag is already
    // hidden from the box.
    if (dragging) mnw.delay_dragging = mnw.now_dragging = mnw.mouse_clicked = 0;
    PANEL_editor_box();
    if (dragging) mnw.delay_dragging = mnw.now_dragging = mnw.mouse_clicked = 1;
    BTN_zap_boxes(1);
}

// ---- keys ----

void nudge_insts(float dx, float dy)
{
    UNDO_BeginCommand(mnw.text[PNL_TXT_NUDGE_INSTRUMENTS]);
    for (int s : glo_ins_sel) {
        veh[0].ins_x[s] += dx;
        veh[0].ins_y[s] += dy;
    }
    UNDO_CompleteCommand();
}

// Swaps the single selected instrument with the neighbouring slot, which changes what is drawn on
// top and what a click hits first. The neighbour may be free: its -1 is swapped as well and the
// instrument simply changes slot.
void move_inst_order(int spaces_to_move)
{
    if (glo_ins_sel.size() != 1) return;
    const int s = *glo_ins_sel.begin(), t = s + spaces_to_move;
    if (t < 0 || t >= PNL_SLOTS) return;
    UNDO_BeginCommand(mnw.text[PNL_TXT_CHANGE_INSTRUMENT_ORDER]);
    veh_struct& v = veh[0];
    std::swap(v.ins_type[s], v.ins_type[t]);
    std::swap(v.ins_size[s], v.ins_size[t]);
    std::swap(v.ins_x[s], v.ins_x[t]);
    std::swap(v.ins_y[s], v.ins_y[t]);
    // The selection follows the instrument to its new slot, so repeated presses keep moving the
    // same one.
    glo_ins_sel = {t};
    UNDO_CompleteCommand();
}

static void char_key(int code)
{
    if (code == 8 || code == 46) {
        UNDO_BeginCommand(mnw.text[PNL_TXT_DELETE_INSTRUMENTS]);
        for (int s : glo_ins_sel) veh[0].ins_type[s] = -1;
        // The freed slots must not stay selected, or a later nudge or drag would work on them.
        glo_ins_sel.clear();
        UNDO_CompleteCommand();
        return;
    }
    const float z = panel_scroll_zoom;
    switch (code & 0xFF) {
    case 'd': case 'D': glo_ins_sel.clear(); break;
    case 'a': case 'A':
        UNDO_BeginCommand(mnw.text[PNL_TXT_TOTAL_SELECTION]);
        for (int en = 0; en < PNL_SLOTS; en++)
            if (slot_used(en)) glo_ins_sel.insert(en);
        UNDO_CompleteCommand();
        break;
    // The step grows with the zoom because the scroll is in pixels, so a press covers 10 panel
    // units at any zoom, 40 pixels at zoom 4; capitals cover 20. The caller brings the scroll back
    // within its limits.
    case 'w': panel_scroll_dy += 10 * z; break;
    case 's': panel_scroll_dy -= 10 * z; break;
    case 'W': panel_scroll_dy += 20 * z; break;
    case 'S': panel_scroll_dy -= 20 * z; break;
    case 'e': panel_scroll_dx += 10 * z; break;
    case 'q': panel_scroll_dx -= 10 * z; break;
    case 'E': panel_scroll_dx += 20 * z; break;
    case 'Q': panel_scroll_dx -= 20 * z; break;
    case '-': do_panel_zoom(1, 0.5f, 8, mnw.mx, mnw.my); break;
    case '=': do_panel_zoom(1, 2, 8, mnw.mx, mnw.my); break;
    case 'z': case 'Z': UNDO_Undo(); break;
    case 'y': case 'Y': UNDO_Redo(); break;
    case '[': move_inst_order(-1); break;
    case ']': move_inst_order(1); break;
    default: break;
    }
}

void PANEL_handlekey(int use_code, int int_key)
{
    if (use_code == 0) {
        char_key(int_key);
        // Done after every character, since scrolling sets the offsets without a check.
        do_panel_constrain();
        return;
    }
    if (use_code != 1) return;
    switch (int_key) {
    // Nudges are in panel units whatever the zoom: these four codes move by 1, the four from 50000
    // by 10, each time as a command of its own.
    case 0x7e00: nudge_insts(0, 1); break;
    case 0x7d00: nudge_insts(0, -1); break;
    case 0x7b00: nudge_insts(-1, 0); break;
    case 0x7c00: nudge_insts(1, 0); break;
    case 50000: nudge_insts(0, 10); break;
    case 50002: nudge_insts(0, -10); break;
    case 50001: nudge_insts(-10, 0); break;
    case 50003: nudge_insts(10, 0); break;
    default: break;
    }
}
