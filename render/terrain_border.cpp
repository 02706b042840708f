// Terrain border textures. Sections: regional texture paths; the mask textures; the
// corner patterns and the land-bridge rule; the per-cell layer assignment.
#include "render/terrain_border.h"

#include <GL/gl.h>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "graphics2d/texture.h"
#include "render/terrain.h"
#include "render/world_init.h"
#include "shell/file_io.h"
#include "shell/in_line.h"
#include "shell/opensave.h"
#include "shell/program_kind.h"
#include "shell/shared_records.h"
#include "shell/text_helpers.h"
#include "world/tile_reader.h"
#include "world/world_lists.h"

uint16_t BORD_planetex[451][401][4];
uint16_t BORD_alphatex[451][401][4];

namespace {

constexpr bool EDITOR = APP_IS_TERRAMOLD;
constexpr char WORLD_BOX[] = "-90+90 -180+180";
constexpr int BOX_LEN = 15;
constexpr int NONE = 9999;

unsigned char targ_array[4194319];   // one mask while it is uploaded

bool fits(int n, size_t size) { return n >= 0 && (size_t)n < size; }

void fill_paths(const std::string& stem, char* base, char* c1, char* c2, char* c3, char* c4)
{
    char* out[5] = {base, c1, c2, c3, c4};
    static const char* const ends[5] = {".bmp", "_C1.bmp", "_C2.bmp", "_C3.bmp", "_C4.bmp"};
    for (int k = 0; k < 5; k++) snprintf(out[k], 500, "%s%s", stem.c_str(), ends[k]);
}

// The box of a terrain-folder entry: exactly "<s><dd><s><dd> <s><ddd><s><ddd>".
bool read_box(const std::string& name, int* south, int* north, int* west, int* east)
{
    if (name.size() != BOX_LEN) return false;
    static const char pattern[] = "sddsdd sdddsddd";
    for (int k = 0; k < BOX_LEN; k++) {
        const char c = name[k];
        const bool ok = pattern[k] == 's' ? (c == '+' || c == '-') : pattern[k] == 'd' ? (c >= '0' && c <= '9') : c == ' ';
        if (!ok) return false;
    }
    auto num = [&](int sign_at, int digits) {
        int v = 0;
        for (int k = 1; k <= digits; k++) v = v * 10 + (name[sign_at + k] - '0');
        return name[sign_at] == '+' ? v : -v;
    };
    *south = num(0, 2);
    *north = num(3, 2);
    *west = num(7, 3);
    *east = num(11, 3);
    return true;
}

// Whether the bitmap (its PNG or BMP variant) exists below the bitmap folder.
bool bitmap_exists(const std::string& rel_bmp)
{
    const std::string stem = rel_bmp.substr(0, rel_bmp.size() - 4);
    for (const char* ext : {".png", ".bmp"}) {
        std::string p = std::string(bmp_path) + stem + ext;
        set_dir_chars(p);
        std::error_code ec;
        if (std::filesystem::is_regular_file(FILE_find_path(p.c_str(), 0), ec)) return true;
    }
    return false;
}

}  // namespace

// ---- regional texture paths ----

int border_get_tex_paths(int t, char* base, char* c1, char* c2, char* c3, char* c4, float lat, float lon)
{
    if (t < 0 || t >= REN_LAND_TEXES) return 0;
    const std::string path = ren.tex_path[t];
    const size_t k = path.find(WORLD_BOX);
    if constexpr (EDITOR) {
        fill_paths(path, base, c1, c2, c3, c4);
        return 1;
    }
    if (k == std::string::npos) {   // a texture outside the boxes: taken as named
        fill_paths(path, base, c1, c2, c3, c4);
        return 1;
    }
    const std::string prefix = path.substr(0, k), rest = path.substr(k + BOX_LEN);
    if (!fits(snprintf(wrk_path, sizeof wrk_path, "%s%s", bmp_path, prefix.c_str()), sizeof wrk_path)) return 0;
    set_dir_chars(wrk_path);
    const int n = opensave_getitems(0);
    float best = 999.0f * 999.0f;
    std::string chosen = WORLD_BOX;   // the world box holds every texture
    for (int e = 0; e < n; e++) {
        int s, no, w, ea;
        if (g_file_type[e] != 1 || !read_box(g_file[e], &s, &no, &w, &ea)) continue;
        if (!(lat >= (float)s && lat <= (float)no && lon >= (float)w && lon <= (float)ea)) continue;
        const float area = (float)(ea - w) * (float)(no - s);
        if (!(area < best)) continue;
        // A regional set holds only the textures it changes.
        if (g_file[e] != WORLD_BOX && !bitmap_exists(prefix + g_file[e] + rest + ".bmp")) continue;
        best = area;
        chosen = g_file[e];
    }
    fill_paths(prefix + chosen + rest, base, c1, c2, c3, c4);
    return 1;
}

// ---- mask textures ----

void border_make_texture(int tex, int width, int w, int h, int qx, int qy, const char* name)
{
    const int x0 = qx * w, y0 = qy * h;
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            targ_array[(size_t)y * w + x] = scratch_array[((size_t)(y0 + y) * width + (x0 + x)) * 4 + 3];
    ren.tex_dx_tot[tex] = (float)w;
    ren.tex_dy_tot[tex] = (float)h;
    OGL_load_tex(name, tex, 0, -111, GL_ALPHA, targ_array);
    OGL_mini_me(name, tex, -111, GL_ALPHA, targ_array);
}

namespace {

// Corners of each pattern as flags A, B, C, D (index 0 unused).
constexpr bool PATTERN[15][4] = {
    {0, 0, 0, 0}, {1, 0, 0, 1}, {1, 1, 0, 0}, {0, 1, 1, 0}, {0, 0, 1, 1}, {0, 0, 1, 0}, {0, 0, 0, 1}, {1, 0, 0, 0},
    {0, 1, 0, 0}, {1, 1, 0, 1}, {1, 1, 1, 0}, {0, 1, 1, 1}, {1, 0, 1, 1}, {0, 1, 0, 1}, {1, 0, 1, 0}};

// A mask drawn from its pattern's corners: the corner flags blended across the cell.
void computed_mask(int tex, int index, const char* name)
{
    constexpr int S = 32;
    const bool* f = PATTERN[index];
    for (int y = 0; y < S; y++)
        for (int x = 0; x < S; x++) {
            const float s = (x + 0.5f) / S, t = (y + 0.5f) / S;
            // A (0, 0), B (0, 1), C (1, 1), D (1, 0)
            const float v = f[0] * (1 - s) * (1 - t) + f[1] * (1 - s) * t + f[2] * s * t + f[3] * s * (1 - t);
            targ_array[(size_t)y * S + x] = (unsigned char)(255.0f * fltlim(v, 0.0f, 1.0f) + 0.5f);
        }
    ren.tex_dx_tot[tex] = ren.tex_dy_tot[tex] = (float)S;
    OGL_load_tex(name, tex, 0, -111, GL_ALPHA, targ_array);
    OGL_mini_me(name, tex, -111, GL_ALPHA, targ_array);
}

}  // namespace

void border_make_masks(int t, const char* c1, const char* c2, const char* c3, const char* c4)
{
    if (t < 0 || t >= REN_LAND_TEXES) return;
    struct group_struct { const char* path; int first_index; bool halves; };
    const group_struct groups[4] = {{c3, 1, false}, {c2, 5, false}, {c1, 9, false}, {c4, 13, true}};
    static const int quarters[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (const group_struct& g : groups) {
        const int first = 6999 + 14 * t + g.first_index;
        ren.tex_dx_tot[first] = ren.tex_dy_tot[first] = 0.0f;
        const int got = OGL_texbmp(TEX_LOAD_ONLY, first, -110, g.path);
        const int width = (int)ren.tex_dx_tot[first], height = (int)ren.tex_dy_tot[first];
        const int pieces = g.halves ? 2 : 4;
        // Below 16 pixels in its file a quarter holds too little of a shape to blend
        // with; the texture resolution may shrink a good bitmap further, which is its choice.
        int own_w = 0, own_h = 0;
        TEX_last_own_size(&own_w, &own_h);
        if (!got || own_w < 16 || own_h < 16) {
            xer << "Terrain border bitmap " << g.path << (got ? " is smaller than 16 x 16" : " is missing")
                << ": its masks are drawn from the corners.\n";
            xer.flush();
            for (int k = 0; k < pieces; k++) computed_mask(first + k, g.first_index + k, g.path);
            continue;
        }
        if (width < 2 || height < 2) {   // scaled below a texel a piece
            for (int k = 0; k < pieces; k++) computed_mask(first + k, g.first_index + k, g.path);
            continue;
        }
        const int w = (int)(width * 0.5f), h = g.halves ? height : (int)(height * 0.5f);
        for (int k = 0; k < pieces; k++) {
            const int qx = g.halves ? k : quarters[k][0], qy = g.halves ? 0 : quarters[k][1];
            border_make_texture(first + k, width, w, h, qx, qy, g.path);
        }
    }
}

// ---- corner patterns ----

int border_which_index(int a, int b, int c, int d, int tex)
{
    const bool f[4] = {a == tex, b == tex, c == tex, d == tex};
    for (int k = 1; k <= 14; k++)
        if (f[0] == PATTERN[k][0] && f[1] == PATTERN[k][1] && f[2] == PATTERN[k][2] && f[3] == PATTERN[k][3])
            return k;
    return 0;
}

bool border_is_land_bridge(int i, int j, int index)
{
    if (index != 13 && index != 14) return false;
    const int body = ter_body_id[i][j];
    if (index == 13 && (body == 2 || body == 6)) return true;
    if (index == 14 && (body == 1 || body == 5)) return true;
    if (body != 0 && body != 4) return false;
    const int p = env.planet == 1 ? 1 : 0;
    const int imax = EDITOR ? 150 : regn_imax[p], jmax = EDITOR ? 200 : regn_jmax[p];
    int wet = 0;
    for (int di = -1; di <= 1; di++)
        for (int dj = -1; dj <= 1; dj++) {
            const int lu = landuse[intlim(i + di, 0, imax)][intlim(j + dj, 0, jmax)];
            if (lu == 14 || lu == 15) wet++;
        }
    return wet * 2 > 9;   // above half: five or more of the nine
}

// ---- per-cell layers ----

namespace {

int smallest_above(const int* c, int floor_tex)
{
    int best = NONE;
    for (int k = 0; k < 4; k++)
        if (c[k] > floor_tex && c[k] < best) best = c[k];
    return best;
}

void close_gaps(uint16_t* e)
{
    if (e[1] == NONE) {
        e[1] = e[2];
        e[2] = e[3];
        e[3] = NONE;
    }
    if (e[2] == NONE) {
        e[2] = e[3];
        e[3] = NONE;
    }
}

void assign_cell(int i, int j)
{
    const int A = PLOT_planetex[i][j], B = PLOT_planetex[i][j + 1], C = PLOT_planetex[i + 1][j + 1],
              D = PLOT_planetex[i + 1][j];
    if (A == B && B == C && C == D) return;
    if (landuse[i][j] >= 97 || landuse[i][j + 1] >= 97 || landuse[i + 1][j + 1] >= 97 || landuse[i + 1][j] >= 97)
        return;   // custom textures keep their own single texture
    const int c[4] = {A, B, C, D};
    PLOT_planetex[i][j] = 7000;
    for (int k = 0; k < 4; k++) BORD_planetex[i][j][k] = BORD_alphatex[i][j][k] = NONE;
    const int lowest = smallest_above(c, -1);
    int second = smallest_above(c, lowest);
    int third = second < NONE ? smallest_above(c, second) : NONE;
    int fourth = third < NONE ? smallest_above(c, third) : NONE;
    int idx2 = second < NONE ? border_which_index(A, B, C, D, second) : 0;
    int idx3 = third < NONE ? border_which_index(A, B, C, D, third) : 0;
    int idx4 = fourth < NONE ? border_which_index(A, B, C, D, fourth) : 0;
    // A diagonal that is no land bridge: the texture fills two single corners instead.
    if (idx2 > 12 && !border_is_land_bridge(i, j, idx2)) {
        fourth = third;
        idx4 = idx3;
        third = second;
        idx3 = idx2 == 13 ? 6 : 5;
        idx2 = idx2 == 13 ? 8 : 7;
    }
    if (idx3 > 12 && !border_is_land_bridge(i, j, idx3)) {
        fourth = third;
        idx4 = idx3 == 13 ? 6 : 5;
        idx3 = idx3 == 13 ? 8 : 7;
    }
    const int body = ter_body_id[i][j];
    if (A == lowest && C == lowest && B != lowest && D != lowest && body != 0 && body != 1 && body != 5) idx2 = 13;
    if (B == lowest && D == lowest && A != lowest && C != lowest && body != 0 && body != 2 && body != 6) idx2 = 14;
    BORD_planetex[i][j][0] = BORD_alphatex[i][j][0] = (uint16_t)lowest;
    const int tex[3] = {second, third, fourth}, idx[3] = {idx2, idx3, idx4};
    for (int k = 0; k < 3; k++) {
        const int tx = tex[k];
        // Water is only ever a base; an index 0 has no mask.
        if (tx >= NONE || tx < 0 || tx >= REN_LAND_TEXES || ren.tex_is_water[tx] || idx[k] < 1) continue;
        BORD_planetex[i][j][k + 1] = (uint16_t)tx;
        BORD_alphatex[i][j][k + 1] = (uint16_t)(6999 + 14 * tx + idx[k]);
    }
    close_gaps(BORD_alphatex[i][j]);
    close_gaps(BORD_planetex[i][j]);
    if (BORD_planetex[i][j][1] == NONE) PLOT_planetex[i][j] = (uint16_t)lowest;
    static const float corner_st[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    memcpy(planest[i][j], corner_st, sizeof corner_st);
}

}  // namespace

void border_assign_cells()
{
    const int p = env.planet == 1 ? 1 : 0;
    const int imax = EDITOR ? 150 : regn_imax[p], jmax = EDITOR ? 200 : regn_jmax[p];
    // PLOT_planetex holds node textures until a cell's result replaces its node (i, j):
    // west to east and south to north, every cell that has that node as a corner comes first.
    for (int i = 0; i < imax; i++)
        for (int j = 0; j < jmax; j++) assign_cell(i, j);
}
