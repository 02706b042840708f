// Sections: the library's listing; the box's place; the import; the frame.
#include "apps/hullwright/pln_box.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <unordered_map>
#include <vector>

#include "aircraft/acf.h"
#include "aircraft/ins_path.h"
#include "apps/hullwright/default_layouts.h"
#include "apps/hullwright/hw_instruments.h"
#include "apps/hullwright/hw_later.h"
#include "apps/hullwright/pln_panel.h"
#include "apps/hullwright/pln_snap.h"
#include "graphics2d/btn_editor.h"
#include "graphics2d/btn_frame.h"
#include "graphics2d/btn_list.h"
#include "graphics2d/btn_value.h"
#include "graphics2d/draw2d.h"
#include "shell/HL_TYPES.h"
#include "shell/file_io.h"
#include "shell/opensave.h"
#include "shell/shared_records.h"
#include "shell/window.h"
#include "shell/winproc.h"

// Runs the panel editor's tool box, keeping its position, the listed folder and the chosen
// instrument type in step. Each frame PANEL_editor_box moves and clamps the box, refills the
// shared g_file, g_path and g_file_type tables for ins_wrk_path, and only then draws the widgets
// that read them. While the box is unfolded, the current image row decides ins_type_glo, which
// sizes the preview and so the box itself. PANEL_library_follow works the other way, turning a
// type back into a folder and row. All geometry hangs on set.interface_x and interface_y, so
// hold_box runs before they are read.
std::string ins_ref_path, ins_wrk_path;
int ins_list_loc = 0;

namespace {

// The offsets are the mouse's distance from the box's anchor at the click on the bar; they mean
// something only while box_dragging is set.
int box_dragging, int_osx, int_osy;
int listed;   // rows of this frame's listing

// ---- the library's listing ----

// A path as the library compares it: one separator, any case, without its extension.
std::string path_key(std::string p)
{
    // The cast matters: tolower on a negative char is undefined.
    for (char& c : p) c = is_a_dir_char(c) ? '/' : (char)std::tolower((unsigned char)c);
    // The extension is taken to be a dot and three letters, so four characters go whatever they
    // are; a string of four or fewer stays whole.
    if (p.size() > 4) p.resize(p.size() - 4);
    return p;
}

// The table is built on the first call and kept. A key that is not in it gives type 0, and of two
// types sharing a key the higher number wins.
int type_of_key(const std::string& key)
{
    static std::unordered_map<std::string, int> types;
    if (types.empty())
        for (int t = 0; t < INS_TYPES; t++) types[path_key(ins_path[t])] = t;
    const auto it = types.find(key);
    return it == types.end() ? 0 : it->second;
}

bool ends_with_image(const std::string& s)
{
    if (s.size() < 4) return false;
    std::string e = s.substr(s.size() - 4);
    for (char& c : e) c = (char)std::tolower((unsigned char)c);
    return e == ".bmp" || e == ".png";
}

// The last folder listed, kept to refill the tables while the folder is unchanged: its
// listing, every frame, would cost more than the rest of the frame.
struct listing_cache {
    // The folder as the caller spelled it; empty after a failed time query, so that the next call
    // lists again.
    std::string folder;
    std::filesystem::file_time_type changed;
    std::vector<std::string> names, paths;
    std::vector<int> types;
} cache;

// Copies the cached rows into the shared tables and returns their count, as a fresh listing would.
int refill()
{
    const int n = (int)cache.names.size();
    for (int i = 0; i < n; i++) {
        g_file[i] = cache.names[(size_t)i];
        g_path[i] = cache.paths[(size_t)i];
        g_file_type[i] = cache.types[(size_t)i];
    }
    // Clears what a longer listing left behind. Row n is cleared unconditionally, then the loop
    // runs on to the first blank row: with n = 3 and old rows 3 and 4, it clears both and stops at
    // 5.
    for (int i = n; i < OPENSAVE_MAX && (i == n || !g_file[i].empty() || !g_path[i].empty()); i++) {
        g_file[i].clear();
        g_path[i].clear();
        g_file_type[i] = 0;
    }
    return n;
}

int list_folder_now(const std::string& folder);

// Lists a folder of the library: its images and folders, linked folders left out (the
// library never leaves the bitmap folder), the images' names without their extensions.
int list_folder(const std::string& folder)
{
    std::error_code ec;
    std::string dir = folder;
    set_dir_chars(dir);
    // The time is taken before the listing, so a file added while the folder is being read makes
    // the stored time stale and forces another listing.
    const auto changed = std::filesystem::last_write_time(dir, ec);
    if (!ec && folder == cache.folder && changed == cache.changed) {
        // A fresh listing sets wrk_path too, so a cache hit leaves the same state behind.
        snprintf(wrk_path, sizeof wrk_path, "%s", folder.c_str());
        return refill();
    }
    const int n = list_folder_now(folder);
    cache.folder = ec ? std::string() : folder;
    cache.changed = changed;
    // The rows are cached after filtering and trimming, so refill has neither to repeat.
    cache.names.assign(g_file, g_file + n);
    cache.paths.assign(g_path, g_path + n);
    cache.types.assign(g_file_type, g_file_type + n);
    return n;
}

int list_folder_now(const std::string& folder)
{
    snprintf(wrk_path, sizeof wrk_path, "%s", folder.c_str());
    const int n = opensave_getitems(19);
    int kept = 0;
    for (int i = 0; i < n; i++) {
        if (g_file_type[i] == 1) {
            std::string p = g_path[i];
            // With a trailing slash the system would follow the link and report the folder behind
            // it, so the slash goes before the test.
            if (!p.empty() && p.back() == '/') p.pop_back();
            std::error_code ec;
            if (std::filesystem::is_symlink(p, ec)) continue;
        }
        // Closes the gaps left by skipped links, keeping the order. For A, link, B the third row
        // swaps into row 1, the link's strings land in row 2, and the loop below clears them.
        if (kept != i) {
            g_file[kept].swap(g_file[i]);
            g_path[kept].swap(g_path[i]);
            g_file_type[kept] = g_file_type[i];
        }
        // Only the shown name loses its extension; g_path keeps it, since path_key cuts four
        // characters from a path.
        if (ends_with_image(g_file[kept])) g_file[kept].resize(g_file[kept].size() - 4);
        kept++;
    }
    for (int i = kept; i < n; i++) {
        g_file[i].clear();
        g_path[i].clear();
        g_file_type[i] = 0;
    }
    return kept;
}

// Set on the first frame, and again when the program starts over in another folder.
void set_roots()
{
    std::string root = std::string(bmp_path) + "cockpit:";
    set_dir_chars(root);
    // Runs every frame, so an unchanged root must return here, or the user's folder and row would
    // be reset each time.
    if (ins_ref_path == root) return;
    ins_ref_path = root;
    ins_wrk_path = ins_ref_path;
    ins_list_loc = 0;
}

bool below_root(const std::string& folder)
{
    // path_key cuts four characters, so a dummy "1234" is added for it to remove and the folder
    // itself is compared in full. The root counts as below itself.
    return folder.size() >= ins_ref_path.size() &&
           path_key(folder.substr(0, ins_ref_path.size()) + "1234") == path_key(ins_ref_path + "1234");
}

void parent_folder()
{
    set_dir_chars(ins_wrk_path);
    const int root = (int)ins_ref_path.size();
    // Starts before the trailing separator. With the root "b/cockpit/" (10 characters),
    // "b/cockpit/x/y/" is cut after the slash at 11 and leaves "b/cockpit/x/"; one level up again
    // the search ends at 9 and the root remains.
    int i = (int)ins_wrk_path.size() - 2;
    while (i >= root && !is_a_dir_char(ins_wrk_path[(size_t)i])) i--;
    ins_wrk_path.resize((size_t)std::max(i + 1, root));
}

// ---- the box's place ----

int preview_type() { return ins_type_glo >= 0 && ins_type_glo < INS_TYPES ? ins_type_glo : 0; }
// The visible part of the preview's bitmap, not the whole texture. An ins_type_glo out of range
// measures type 0.
float preview_w() { return ren.tex_dx_vis[HW_INS_TEX + preview_type()]; }
float preview_h() { return ren.tex_dy_vis[HW_INS_TEX + preview_type()]; }

// The preferences may hold any position: the box stays inside the window.
void hold_box()
{
    float& ix = set.interface_x;
    float& iy = set.interface_y;
    const float w = preview_w();
    // The box reaches preview_w to the left of its anchor, hence the lower limit. The negated test
    // also catches a NaN, which a plain less-than would let through.
    if (!(ix >= w)) ix = w;
    // The frame runs 332 to the right of the anchor and the bar ends 312 above it: in a 1024 by
    // 768 window the anchor stops at 692 and 456. This limit comes last, so it wins in a window
    // too small for both.
    if (ix > (float)mnw.x_res_now - 332) ix = (float)mnw.x_res_now - 332;
    if (!(iy >= 0)) iy = 0;
    if (iy > (float)mnw.y_res_now - 312) iy = (float)mnw.y_res_now - 312;
}

bool in(float x, float y, float x1, float y1, float x2, float y2) { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }

struct box_rect { int l, b, r, t; };
box_rect preview_rect()
{
    // The preview's right edge lies about 10 past the anchor and its middle at 133, half the
    // frame's height of 266. An anchor at 500 with a bitmap 200 wide gives 310 to 510.
    const int l = pnl_trunc(set.interface_x + 10 - preview_w());
    const int b = pnl_trunc(set.interface_y + 133 - preview_h() / 2);
    return {l, b, l + (int)preview_w(), b + (int)preview_h()};
}

bool in_bar(float x, float y)
{
    const float ix = set.interface_x, iy = set.interface_y;
    // The same rectangle as the bar's frame, which is 332 wide about ix + 175: 9 to 341.
    return in(x, y, ix + 9, iy + 256, ix + 341, iy + 312);
}

void swap_colours(int a, int b)
{
    // Colour a is copied out first because the next call overwrites it. A second swap of the same
    // pair restores both.
    const float r = col_rgb[a][0], g = col_rgb[a][1], bl = col_rgb[a][2];
    OGL_assigncolor(a, col_rgb[b][0], col_rgb[b][1], col_rgb[b][2]);
    OGL_assigncolor(b, r, g, bl);
}

void fields(int s)
{
    const float ix = set.interface_x, iy = set.interface_y;
    veh_struct& v = veh[0];
    const char* undo = mnw.text[PNL_TXT_NUDGE_OR_RESIZE];
    // The swap lasts for these three fields only; the one at the end must stay paired with it, or
    // everything drawn later gets the wrong colours.
    swap_colours(39, 43);
    if (BTN_flt_range_undo(ix + 59, iy + 284, &v.ins_size[s], 3, 2, 0.25f, 4, mnw.text[PNL_TXT_SIZE], undo))
        UNDO_CompleteCommand();
    if (BTN_flt_undo(ix + 124, iy + 284, &v.ins_x[s], 4, 0, 1, mnw.text[PNL_TXT_X], undo)) UNDO_CompleteCommand();
    if (BTN_flt_undo(ix + 184, iy + 284, &v.ins_y[s], 4, 0, 1, mnw.text[PNL_TXT_Y], undo)) UNDO_CompleteCommand();
    swap_colours(39, 43);
}

void library()
{
    const float ix = set.interface_x, iy = set.interface_y;
    if (BTN_big_name_list(995, ix + 20, iy + 133, &ins_list_loc, 0, listed - 1, g_cs_input) && listed > 0) {
        const int row = ins_list_loc;
        // A folder is entered only if its name is plain and the longer path stays under 500
        // characters. The tables keep the old folder's rows until the next frame lists the new
        // one.
        if (row >= 0 && row < listed && g_file_type[row] == 1 && FILE_plain_name(g_file[row].c_str()) &&
            ins_wrk_path.size() + g_file[row].size() + 1 < 500)
            ins_wrk_path += g_file[row] + "/";
    }
    const int row = ins_list_loc;
    // This runs each frame the box is unfolded, so an image row overrides a type set elsewhere
    // unless PANEL_library_follow has moved the row to it. A folder row leaves the type alone.
    if (row >= 0 && row < listed && g_file_type[row] != 1) {
        // The table's paths start below the bitmap folder, so that prefix is cut off before the
        // lookup.
        const size_t skip = strnlen(bmp_path, sizeof bmp_path);
        ins_type_glo = g_path[row].size() > skip ? type_of_key(path_key(g_path[row].substr(skip))) : 0;
    }
    const int T = HW_INS_TEX + preview_type();
    const box_rect p = preview_rect();
    // The share of the texture that the visible bitmap fills; a texture without a size gives 0
    // instead of a division by zero.
    const float s = ren.tex_dx_tot[T] > 0 ? preview_w() / ren.tex_dx_tot[T] : 0;
    const float t = ren.tex_dy_tot[T] > 0 ? preview_h() / ren.tex_dy_tot[T] : 0;
    // Clockwise on the screen: the others are culled.
    OGL_2dquad(T, 0, 1, (float)p.l, (float)p.b, 0, 0, (float)p.l, (float)p.t, 0, t, (float)p.r, (float)p.t, s, t,
               (float)p.r, (float)p.b, s, 0, 1, 5);
}

}  // namespace

// ---- the import ----

int PANEL_import_read()
{
    veh_struct& o = veh[1];
    const int ok = IO_acf(0, 1, 0);
    if (ok) {
        // The command opens only after a good read and before the first write to veh[0].
        UNDO_BeginCommand(mnw.text[PNL_TXT_UNDO_IMPORT]);
        veh_struct& v = veh[0];
        v.cockpit_type = o.cockpit_type;
        std::memcpy(v.ins_type, o.ins_type, sizeof v.ins_type);
        std::memcpy(v.ins_size, o.ins_size, sizeof v.ins_size);
        std::memcpy(v.ins_x, o.ins_x, sizeof v.ins_x);
        std::memcpy(v.ins_y, o.ins_y, sizeof v.ins_y);
        MACIBM_startwind(602, "from APPLICATION_handlemenu");
        UNDO_CompleteCommand();
    }
    // Also done after a failed read, so the spare slot keeps neither partial data nor the chosen
    // path.
    std::memset(&o, 0, sizeof o);
    return ok;
}

void PANEL_import_panel()
{
    if (dialog_opensave(998, 4, veh[1].name, veh[1].path)) PANEL_import_read();
}

// ---- the frame ----

int PANEL_box_region(float x, float y)
{
    hold_box();
    // The bar is tested first because it remains when the box is folded. The preview comes before
    // the frame because the two overlap and a press on it must start a new instrument.
    if (in_bar(x, y)) return 1;
    if (!set.show_editor) return 0;
    const box_rect p = preview_rect();
    if (in(x, y, (float)p.l, (float)p.b, (float)p.r, (float)p.t)) return 2;
    const float ix = set.interface_x, iy = set.interface_y;
    return in(x, y, ix - preview_w(), iy, ix + 332, iy + 266) ? 1 : 0;
}

void PANEL_library_follow()
{
    // A click on the panel is handled before the box's part of the frame, so the roots may not
    // have been set yet.
    set_roots();
    if (ins_type_glo < 0 || ins_type_glo >= INS_TYPES) return;
    std::string total = std::string(bmp_path) + ins_path[ins_type_glo];
    set_dir_chars(total);
    const size_t cut = total.rfind('/');
    if (cut == std::string::npos) return;
    const std::string folder = total.substr(0, cut + 1);
    if (!below_root(folder)) return;
    // This fills the shared tables even when no row matches; PANEL_editor_box lists ins_wrk_path
    // again before the rows are drawn.
    const int n = list_folder(folder);
    const std::string want = path_key(total);
    for (int i = 0; i < n; i++)
        if (path_key(g_path[i]) == want) {
            ins_list_loc = i;
            ins_wrk_path = folder;
            return;
        }
}

void PANEL_editor_box()
{
    set_roots();
    // The anchor follows the mouse at the distance stored on the click, and is clamped only
    // afterwards, so the stored distance survives a push against the window's edge.
    if (box_dragging && mnw.now_dragging) {
        set.interface_x = mnw.mx - (float)int_osx;
        set.interface_y = mnw.my - (float)int_osy;
    }
    if (!mnw.now_dragging || mnw.mouse_lifted) box_dragging = 0;
    hold_box();
    const float ix = set.interface_x, iy = set.interface_y;

    listed = list_folder(ins_wrk_path);

    // The bar first: the fields and buttons on it stay visible.
    BTN_frame1(11, ix + 175, iy + 284, 332, 0);
    if (mnw.mouse_clicked && in_bar(mnw.mx, mnw.my)) {
        int_osx = pnl_trunc(mnw.mx - ix);
        int_osy = pnl_trunc(mnw.my - iy);
        box_dragging = 1;
    }
    if (glo_ins_sel.size() == 1) {
        fields(*glo_ins_sel.begin());
    } else {
        if (BTN_action(ix + 150, iy + 287, 0, 1, mnw.text[PNL_TXT_RESET])) set_default_instruments();
        if (BTN_action(ix + 200, iy + 287, 0, 1, mnw.text[PNL_TXT_IMPORT])) PANEL_import_panel();
    }

    if (BTN_icon(ix + 306, iy + 287, 166, 143, 166, 166, 9, 10, 0, set.show_editor, "{ Minimize editor"))
        set.show_editor = !set.show_editor;
    if (BTN_icon(ix + 266, iy + 287, 477, 138, 477, 161, 9, 10, 0, set.show_panel, mnw.text[PNL_TXT_SHOW_PANEL]))
        set.show_panel = !set.show_panel;
    if (set.show_editor && ins_wrk_path.size() > ins_ref_path.size()) {
        if (BTN_icon(ix + 286, iy + 287, 477, 92, 477, 115, 9, 10, 0, 0, mnw.text[PNL_TXT_PARENT])) {
            BTN_icon(ix + 286, iy + 287, 477, 92, 477, 115, 9, 10, 0, 1, mnw.text[PNL_TXT_PARENT]);
            OGL_sbuf();
            // The rows drawn in this frame are still the old folder's; the next frame lists the
            // parent.
            parent_folder();
        }
    } else {
        // At the root or folded, the icon is drawn with one image for both states and its result
        // is dropped.
        BTN_icon(ix + 286, iy + 287, 477, 69, 477, 69, 9, 10, 0, 0, mnw.text[PNL_TXT_PARENT]);
    }

    if (!set.show_editor) return;
    BTN_frame2(18, ix - preview_w(), iy, preview_w() + 332, 266, "");
    library();
}
