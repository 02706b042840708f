#include "panel/glass/map_symbols.h"

#include <GL/gl.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "aircraft/ins_path.h"
#include "panel/gauges/panel_pass.h"
#include "panel/gauges/panel_prims.h"
#include "shell/HL_TYPES.h"
#include "shell/alert.h"
#include "shell/in_line.h"
#include "shell/math_helpers.h"
#include "shell/text_helpers.h"
#include "world/world_lists.h"

namespace {

constexpr int ARGUS = 331;
constexpr float SHEET = 1.0f / 512.0f;

int glyph_cell(char c)
{
    if (c >= '0' && c <= '9') return 1 + (c - '0');
    if (c >= 'A' && c <= 'Z') return 11 + (c - 'A');
    static const char marks[] = "%()-_+=|:<.>,/`*";
    if (c == 0) return 0;
    const char* m = strchr(marks, c);
    return m ? 37 + (int)(m - marks) : 0;
}

// The open batch: s, t, x, y of each vertex. One draw of hundreds of small quads costs
// the software renderer far less than as many immediate vertices.
std::vector<float> batch;

void quad(float x1, float y1, float x2, float y2, float sl, float tl, float su, float tu, float sr, float tr, float sd,
          float td)
// corners lower-left, upper-left, upper-right, lower-right with their texture points
{
    batch.insert(batch.end(), {sl, tl, x1, y1, su, tu, x1, y2, sr, tr, x2, y2, sd, td, x2, y1});
}

// The sheet cell of a code, or false for one the layout does not know.
bool map_cell(int ico_typ, int& col, int& row)
{
    switch (ico_typ) {
    case MAP_APT: col = 1, row = 8; return true;
    case MAP_NDB: col = 0, row = 5; return true;
    case MAP_VOR: col = 1, row = 6; return true;
    case MAP_FIX: col = 3, row = 5; return true;
    case MAP_TFC_ABOVE: col = 0, row = 2; return true;
    case MAP_TFC_CLOSE_ABOVE: col = 1, row = 2; return true;
    case MAP_TFC_BELOW: col = 2, row = 2; return true;
    case MAP_TFC_CLOSE_BELOW: col = 3, row = 2; return true;
    case MAP_SHIP: col = 0, row = 7; return true;
    default: return false;
    }
}

bool argus_cell(int ico_typ, int& k)
{
    switch (ico_typ) {
    case MAP_TFC_ABOVE: k = 0; return true;
    case MAP_APT: k = 2; return true;
    case MAP_VOR: k = 3; return true;
    case MAP_NDB: k = 4; return true;
    case MAP_FIX: k = 9; return true;
    default: return false;
    }
}

// The record's name for the object, or nullptr when n lies outside its list.
const char* name_of(int ico_typ, int n)
{
    const size_t i = n < 0 ? (size_t)-1 : (size_t)n;
    switch (ico_typ) {
    case MAP_APT: return i < vec_apt.size() ? vec_apt[i].apt_id : nullptr;
    case MAP_NDB:
    case MAP_VOR: return i < vec_nav.size() ? vec_nav[i].nav_id : nullptr;
    case MAP_FIX: return i < vec_fix.size() ? vec_fix[i].fix_name : nullptr;
    default: return "";
    }
}

// The record's name, at most five characters and terminated, whatever the record holds.
void copy_label(char (&label)[16], const char* name)
{
    int k = 0;
    for (; k < 5 && name[k]; k++) label[k] = name[k];
    label[k] = 0;
}

}  // namespace

void MAP_batch_begin() { batch.clear(); }

void MAP_batch_end()
{
    if (!batch.empty()) {
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glTexCoordPointer(2, GL_FLOAT, 4 * sizeof(float), batch.data());
        glVertexPointer(2, GL_FLOAT, 4 * sizeof(float), batch.data() + 2);
        glDrawArrays(GL_QUADS, 0, (GLsizei)(batch.size() / 4));
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        glDisableClientState(GL_VERTEX_ARRAY);
    }
    batch.clear();
}

void HS_plot_ico(int ico_typ, int n, float dx_mtr, float dz_mtr, float mapx1, float mapy1, float mapx2, float mapy2,
                 float map_ran, float pix_per_meter, float psi_map)
{
    const bool argus = ins_type == ARGUS;
    int col = 0, row = 0, k = 0;
    if (!(argus ? argus_cell(ico_typ, k) : map_cell(ico_typ, col, row))) {
        MACIBM_alert(0, "Bad nav type for map!", "", "", ins_row(ins_type), ALERT_FATAL);
        return;
    }
    if (pan_acting) return;
    const float x = pix_per_meter * rx3d(dx_mtr, dz_mtr, -psi_map);
    if (!(x >= mapx1 && x <= mapx2)) return;
    const float y = -pix_per_meter * rz3d(dx_mtr, dz_mtr, -psi_map);
    if (!(y >= mapy1 && y <= mapy2)) return;
    const char* name = name_of(ico_typ, n);
    if (!name) return;

    const float X = intround(x + mnw.win_x), Y = intround(y + mnw.win_y);
    char label[16] = "";
    if (argus) {
        if (ico_typ != MAP_TFC_ABOVE) copy_label(label, name);
        const float H = ren.tex_dy_tot[PAN_layer_tex(3, ins_index)];
        const float s1 = (212.0f + 12.0f * (float)k) * SHEET, s2 = s1 + 12.0f * SHEET;
        const float t2 = H > 0.0f ? 24.0f / H : 0.0f;
        quad(X - 6.0f, Y - 12.0f, X + 6.0f, Y + 12.0f, s1, 0.0f, s1, t2, s2, t2, s2, 0.0f);
    } else {
        if (ico_typ >= MAP_TFC_ABOVE && ico_typ <= MAP_TFC_CLOSE_BELOW) int_to_str((int)((float)n * 0.01f), label, 0);
        else if ((ico_typ == MAP_APT) || (ico_typ == MAP_FIX && map_ran < 40.0f) ||
                 ((ico_typ == MAP_NDB || ico_typ == MAP_VOR) && map_ran < 80.0f))
            copy_label(label, name);
        const float s1 = (392.0f + 16.0f * (float)col) * SHEET, s2 = s1 + 16.0f * SHEET;
        const float t1 = (144.0f + 16.0f * (float)row) * SHEET, t2 = t1 + 16.0f * SHEET;
        quad(X - 8.0f, Y - 8.0f, X + 8.0f, Y + 8.0f, s1, t1, s1, t2, s2, t2, s2, t1);
    }
    const float L = (float)strlen(label);
    if (L >= 1.0f) HS_plot_str(X - 2.0f * L, Y - 11.0f, label, 0.0f);
}

void HS_plot_str(float x, float y, const char* input, float row)
{
    if (pan_acting || !input) return;
    const bool argus = ins_type == ARGUS;
    const float A = 0.890625f + 0.01171875f * row, B = A + 0.01171875f;
    for (const char* p = input; *p; p++, x += 4.0f) {
        const float c = (float)glyph_cell(*p), t1 = c / 128.0f, t2 = (c + 1.0f) / 128.0f;
        if (argus) quad(x, y, x + 4.0f, y + 12.0f, t1, 0.0f, t1, 0.375f, t2, 0.375f, t2, 0.0f);
        else quad(x, y, x + 4.0f, y + 6.0f, B, t1, A, t1, A, t2, B, t2);
    }
}
