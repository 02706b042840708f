// Sections: the records; the screen.
#include "apps/terramold/obj_mode.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "apps/terramold/tm_files.h"
#include "apps/terramold/tm_modes.h"
#include "apps/terramold/tm_view.h"
#include "graphics2d/btn_editor.h"
#include "graphics2d/btn_frame.h"
#include "graphics2d/btn_value.h"
#include "graphics2d/font.h"
#include "screens/map_symbols.h"
#include "shell/HL_TYPES.h"
#include "shell/in_line.h"
#include "shell/opensave.h"
#include "shell/shared_records.h"
#include "shell/world_helpers.h"
#include "world/world_lists.h"

// Keeps the tile's placed objects, the list in buc[0][0], and runs the screen that edits them.
// handle_obs is the driver: it holds the selection to the list, draws the tool buttons, turns a
// press into a pick, draws the selected object's fields, and only then moves, deletes or places.
// The functions share set.ins_index, the selected index, and set.obj_mode, the tool: -2 deletes,
// -1 moves, 0 selects, a positive value is the kind to place. In xyzpsi, [0] is longitude, [2]
// latitude and [3] the height in feet, or the heading for type 8.
static std::vector<vec_ins_struct>& objects() { return buc[0][0].vec_ins; }

static bool selected_exists() { return set.ins_index >= 0 && set.ins_index < (int)objects().size(); }

// ---- the records ----

int OBJ_type(int k)
{
    // Both the object index and its model index are checked, so a nonzero result proves that
    // vec_mod[objects()[k].mod] may be read.
    if (k < 0 || k >= (int)objects().size()) return 0;
    const int m = objects()[k].mod;
    return m >= 0 && m < (int)vec_mod.size() ? vec_mod[m].mod_type : 0;
}

int OBJ_pick(float lat, float lon, int drawn_only)
{
    int best_k = -1;
    float best = 9999.0f;
    for (int k = 0; k < (int)objects().size(); k++) {
        const float* p = objects()[k].xyzpsi;
        if (drawn_only) {
            const float x = ret_x_pix(p[0], p[2]), y = ret_y_pix(p[2]);
            // Written as a negated "inside" test so that a NaN pixel position is skipped too.
            if (!(x >= mnw.map_x1_pix && x <= mnw.map_x2_pix && y >= mnw.map_y1_pix && y <= mnw.map_y2_pix)) continue;
        }
        const float d = sqrtf((lon - p[0]) * (lon - p[0]) + (lat - p[2]) * (lat - p[2]));
        if (d < best) best = d, best_k = k;
    }
    if (best_k >= 0) set.ins_index = best_k;
    return best_k;
}

int OBJ_place(int tool, float lat, float lon)
{
    const std::vector<vec_ins_struct>& v = objects();
    const float value = tool == 8 || v.empty() ? 0.0f : v.back().xyzpsi[3];
    char name[500];
    snprintf(name, sizeof name, "%d", tool);
    if (tool == 8) {
        snprintf(name, sizeof name, "un-selected");
        for (int k = (int)v.size() - 1; k >= 0; k--)
            if (OBJ_type(k) == 8) {
                snprintf(name, sizeof name, "%s", vec_mod[v[k].mod].path);
                break;
            }
    }
    // Taken before the build because v refers to the live list. It is also the index the new
    // object gets, provided the list grew by exactly one.
    const size_t n = v.size();
    if (TM_build_object(lon, lat, value, name, tool) < 0 || objects().size() != n + 1) return -1;
    set.ins_index = (int)n;
    return set.ins_index;
}

void OBJ_delete()
{
    // Later objects move down one, so the index then names the next object, or lies past the end
    // if the last was deleted.
    if (selected_exists()) objects().erase(objects().begin() + set.ins_index);
}

void OBJ_move(float lat, float lon)
{
    if (!selected_exists()) return;
    objects()[set.ins_index].xyzpsi[0] = lon;
    objects()[set.ins_index].xyzpsi[2] = lat;
}

float OBJ_height_shown()
{
    if (!selected_exists()) return 0;
    const float ft = objects()[set.ins_index].xyzpsi[3];
    return set.units == 625 ? ft : roundf(ft * con.fttomtrs);
}

void OBJ_height_typed(float v)
{
    if (selected_exists()) objects()[set.ins_index].xyzpsi[3] = set.units == 625 ? v : v * con.mtrstoft;
}

int OBJ_replace_model(char* full_path)
{
    if (!selected_exists()) return 0;
    // A copy, not a reference: the build appends to the same list, which may move its storage.
    const vec_ins_struct old = objects()[set.ins_index];
    const size_t n = objects().size();
    if (TM_build_object(old.xyzpsi[0], old.xyzpsi[2], old.xyzpsi[3], full_path, 8) < 0 || objects().size() != n + 1)
        return 0;
    // The build left the new object at the end. It takes over the old one's slot and the extra
    // entry goes, so the selection and the other indices stay valid.
    objects()[set.ins_index] = objects().back();
    objects().pop_back();
    return 1;
}

// ---- the screen ----

static void custom_fields()
{
    // Needs a selected object of type 8; handle_obs tests that through OBJ_type, which also proves
    // the model index used below.
    vec_ins_struct& o = objects()[set.ins_index];
    BTN_frame1(9, 110, 100, 200, 0);
    BTN_flt_range(80, 175, &o.xyzpsi[3], 3, 0, 0, 360, mnw.text[28]);
    char full[500], rel[500] = "";
    snprintf(full, sizeof full, "%s", vec_mod[o.mod].path);
    rel_abs_custom_file_path(5, rel, full, 0);
    // an object not yet given a file, or one outside the package, shows its stored name
    OGL_string(40, 15, 97, rel[0] ? rel : full, 9999, 100);
    if (BTN_action(110, 80, 0, 0, mnw.text[29])) {
        char name[500], path[500];
        snprintf(name, sizeof name, "%s", rel);
        if (dialog_opensave(998, 5, name, path)) OBJ_replace_model(path);
    }
}

void handle_obs()
{
    const int count = (int)objects().size();
    set.ins_index = count ? intlim(set.ins_index, 0, count - 1) : 0;
    BTN_is_int(26, 580, &set.obj_mode, -2, mnw.text[18]);
    BTN_is_int(26, 540, &set.obj_mode, -1, mnw.text[19]);
    BTN_is_int(26, 500, &set.obj_mode, 0, mnw.text[20]);
    static const int kinds[5] = {2, 3, 5, 6, 8};
    for (int k = 0; k < 5; k++) {
        const float y = 420.0f - 40.0f * k;
        BTN_is_int(26, y, &set.obj_mode, kinds[k], mnw.text[21 + k]);
        plot_icon(10, y + 4, 39, kinds[k], 0);
    }

    const float lat = ret_lat(mnw.my), lon = ret_lon(mnw.mx, mnw.my);
    const bool in_map = TM_mouse_in_map(), press = mnw.mouse_clicked && in_map;
    const int tool = set.obj_mode;
    if (press) set.env_dirty = 1;
    // A delete takes only an object the user can see; select and move take the nearest.
    if (press && tool >= -1 && tool <= 0) OBJ_pick(lat, lon, 0);
    // The object is picked here but erased only after the fields are drawn. When the pick finds
    // nothing the old selection must not be deleted, hence the test on its result.
    const bool doomed = press && tool == -2 && OBJ_pick(lat, lon, 1) >= 0;

    if (selected_exists()) {
        const int t = OBJ_type(set.ins_index);
        if (t >= 1 && t <= 6) {
            float v = OBJ_height_shown();
            // Stored only when the field reports a change. Writing back each frame would lose
            // precision in metres: 100 ft shows as 30 m, which converts to about 98.4 ft.
            if (BTN_fltij(0.5f, 3, &v, set.units == 625 ? 4 : 3, 0, 0, mnw.text[set.units == 625 ? 26 : 27]))
                OBJ_height_typed(v);
        }
        if (t == 8) custom_fields();
    }
    if (tool == -1 && mnw.now_dragging && mnw.menu_up == -1 && in_map) OBJ_move(lat, lon);
    if (doomed) OBJ_delete();
    if (press && (tool == 2 || tool == 3 || tool == 5 || tool == 6 || tool == 8)) OBJ_place(tool, lat, lon);
}
