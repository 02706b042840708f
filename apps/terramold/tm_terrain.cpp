// Sections: the class names; node pick; blocks (paint and rotate); the map action;
// the screen.
#include "apps/terramold/tm_terrain.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "apps/terramold/tm_grid.h"
#include "apps/terramold/tm_view.h"
#include "graphics2d/btn_editor.h"
#include "graphics2d/btn_frame.h"
#include "graphics2d/btn_value.h"
#include "graphics2d/font.h"
#include "graphics2d/texture.h"
#include "shell/HL_TYPES.h"
#include "shell/in_line.h"
#include "shell/math_helpers.h"
#include "shell/opensave.h"
#include "shell/text_helpers.h"
#include "shell/world_helpers.h"
#include "world/world_lists.h"

// ---- module state ----
static int tex_app_size = 1;          // the brush, cells a side: set by the buttons and tool 5
static float elev_ref;                // m: the elevation tool 3 took
static int i_ref, j_ref;              // tool 4's reference node...
static float lat_ref, lon_ref;        // ...and its position

int TM_brush() { return tex_app_size; }
void TM_set_brush(int cells) { tex_app_size = intlim(cells, 1, 10); }
void TM_forget_terrain()
{
    tex_app_size = 1;
    elev_ref = lat_ref = lon_ref = 0.0f;
    i_ref = j_ref = 0;
}

// ---- the class names ----

static const char* const class_names[97] = {
    "Mars_(yes_the_planet)", "General_Urban_from_USGS", "Low_Sparse_Grassland", "Coniferous_Forest",
    "Deciduous_Conifer_Forest", "Deciduous_Broadleaf_Forests", "Evergreen_Broadleaf_Forests",
    "Tall_Grasses_and_Shrubs", "Bare_Desert", "Upland_Tundra", "Irrigated_Grassland", "Semi_Desert", "Glacier_Ice",
    "Wooded_Wet_Swamp", "Inland_Water", "Sea_Water", "Shrub_Evergreen", "Shrub_Deciduous", "-unused-",
    "Evergreen_Forest_and_Fields", "Cool_Rain_Forest", "Conifer_Boreal_Forest", "Cool_Conifer_Forest",
    "Cool_Mixed_Forest", "Mixed_Forest", "Cool_Broadleaf_Forest", "Deciduous_Broadleaf_Forest", "Conifer_Forest",
    "Montane_Tropical_Forests", "Seasonal_Tropical_Forest", "Cool_Crops_and_Towns", "Crops_and_Town",
    "Dry_Tropical_Woods", "Tropical_Rainforest", "Tropical_Degraded_Forest", "Corn_and_Beans_Cropland",
    "Rice_Paddy_and_Field", "Hot_Irrigated_Cropland", "Cool_Irrigated_Cropland", "-unused-",
    "Cool_Grasses_and_Shrubs", "Hot_Mild_Grasses_and_Shrubs", "Cold_Grassland", "Savanna_Woods", "Mire_Bog_Fen",
    "Marsh_Wetland", "Mediterranean_Scrub", "Dry_Woody_Scrub", "-unused-", "-unused-", "Sand_Desert",
    "Semi_Desert_Shrubs", "Semi_Desert_Sage", "Barren_Tundra", "Cool_Southern_Hem_Forest", "Cool_Fields_and_Woods",
    "Forest_and_Field", "Cool_Forest_and_Field", "Fields_and_Woody_Savanna", "Succulent_and_Thorn_Scrub",
    "Small_Leaf_Mixed_Woods", "Deciduous_Mixed_Boreal_Forest", "Narrow_Conifers", "Wooded_Tundra", "Heath_Scrub",
    "-unused-", "-unused-", "-unused-", "-unused-", "Polar_and_Alpine_Desert", "-unused-", "-unused-", "Mangrove",
    "-unused-", "-unused-", "-unused-", "Crop_and_Water_Mixtures", "-unused-", "Southern_Hem_Mixed_Forest",
    "Wet_Sclerophylic_Forest", "Urban_Outlay", "Urban_Residential", "Urban_Commercial", "Urban_Industrial",
    "Airport_Premisis", "HITS_EFIS_land  (do not use)", "HITS_EFIS_water (do not use)", "-unused-", "-unused-",
    "Moist_Eucalyptus", "Rain_Green_Tropical_Forest", "Woody_Savanna", "Broadleaf_Crops", "Grass_Crops",
    "Crops_Grass_Shrubs", "Evergreen_Tree_Crop", "Deciduous_Tree_Crop",
};

const char* TM_class_name(int cls) { return cls >= 0 && cls < 97 ? class_names[cls] : ""; }

// ---- node pick ----

int TM_pick_node(float lat, float lon, int inner, int* pi, int* pj)
{
    const int imax = TM_imax(), jmax = TM_jmax();
    const int lo = inner ? 1 : 0, hi_i = inner ? imax - 1 : imax, hi_j = inner ? jmax - 1 : jmax;
    float best = 9999.0f;
    int found = 0;
    for (int i = lo; i <= hi_i; i++)
        for (int j = lo; j <= hi_j; j++) {
            const float d = fabsf(lon - planelon[i][j]) + fabsf(lat - planelat[i][j]);
            if (d < best) {
                best = d;
                *pi = i;
                *pj = j;
                found = 1;
            }
        }
    return found;
}

// ---- blocks ----

// The writer's reading of a cell's corners (4 the unrotated layout painting makes).
static int orientation_of(const float st[4][2])
{
    if (st[3][0] - st[0][0] > 0.05f) return 4;
    if (st[0][0] - st[1][0] > 0.05f) return 3;
    if (st[0][0] - st[3][0] > 0.05f) return 2;
    return 1;
}

// The corners of orientation o for block position (I, J) of a block n + 1 cells a side,
// d the size of one cell in texture units.
static void layout(int o, float d, int n, int I, int J, float st[4][2])
{
    float c[4][2];
    switch (o) {
    case 4:
        c[0][0] = d * I, c[0][1] = d * J, c[1][0] = d * I, c[1][1] = d * (J + 1);
        c[2][0] = d * (I + 1), c[2][1] = d * (J + 1), c[3][0] = d * (I + 1), c[3][1] = d * J;
        break;
    case 3:
        c[0][0] = d * (n - J + 1), c[0][1] = d * I, c[1][0] = d * (n - J), c[1][1] = d * I;
        c[2][0] = d * (n - J), c[2][1] = d * (I + 1), c[3][0] = d * (n - J + 1), c[3][1] = d * (I + 1);
        break;
    case 2:
        c[0][0] = d * (n - I + 1), c[0][1] = d * (n - J + 1), c[1][0] = d * (n - I + 1), c[1][1] = d * (n - J);
        c[2][0] = d * (n - I), c[2][1] = d * (n - J), c[3][0] = d * (n - I), c[3][1] = d * (n - J + 1);
        break;
    default:
        c[0][0] = d * J, c[0][1] = d * (n - I + 1), c[1][0] = d * (J + 1), c[1][1] = d * (n - I + 1);
        c[2][0] = d * (J + 1), c[2][1] = d * (n - I), c[3][0] = d * J, c[3][1] = d * (n - I);
        break;
    }
    memcpy(st, c, sizeof c);
}

static void treat_cell(int tool, int ii, int jj, int di, int dj, bool press)
{
    const int size = tex_app_size;
    const bool cls = tool == 6 ? set.map_tex_app < 0 : landuse[ii][jj] < 97;
    i_in[ii][jj] = cls ? 0 : di;
    j_in[ii][jj] = cls ? 0 : dj;
    if (tool == 6) {
        const float s0 = cls ? 0.0f : (float)di / size, t0 = cls ? 0.0f : (float)dj / size;
        const float s1 = cls ? 1.0f : (float)(di + 1) / size, t1 = cls ? 1.0f : (float)(dj + 1) / size;
        tex_polys[ii][jj] = cls ? 0 : size - 1;
        landuse[ii][jj] = (uint16_t)(cls ? set.map_tex_app + 97 : 1000 + set.map_tex_app);
        const float st[4][2] = {{s0, t0}, {s0, t1}, {s1, t1}, {s1, t0}};
        memcpy(planest[ii][jj], st, sizeof st);
        set.show_tex = landuse[ii][jj] == 14 || landuse[ii][jj] == 15 ? 0 : 1;
        return;
    }
    if (!press) return;
    static const int next[5] = {4, 4, 1, 2, 3};   // 4 -> 3 -> 2 -> 1 -> 4
    const int o = next[orientation_of(planest[ii][jj])];
    layout(o, 1.0f / size, tex_polys[ii][jj], i_in[ii][jj], j_in[ii][jj], planest[ii][jj]);
}

static int window_lo(int c, int top) { return std::max(0, std::min(c - 2, top)); }
static int window_hi(int c, int top) { return std::max(0, std::min(c + 2, top)); }

static void block_action(int tool, float mx, float my, bool press)
{
    if (set.map_tex_app < -97 || set.map_tex_app > 499) return;   // a row the list does not have
    const int off = tool == 6 ? 0 : -1;
    const int imax = TM_imax(), jmax = TM_jmax();
    const int i1 = window_lo(set.map_i_elev, imax + off), i2 = window_hi(set.map_i_elev, imax + off);
    const int j1 = window_lo(set.map_j_elev, jmax + off), j2 = window_hi(set.map_j_elev, jmax + off);
    const float far = 533.0f;
    for (int i = i1; i <= i2; i++)
        for (int j = j1; j <= j2; j++) {
            const float ax = plotxyz[i][j][0], ay = -plotxyz[i][j][1];
            float bx = ax, by = ay - far, cx = ax + far, cy = ay - far, dx = ax + far, dy = ay;
            if (j < jmax) bx = plotxyz[i][j + 1][0], by = -plotxyz[i][j + 1][1];
            if (i < imax && j < jmax) cx = plotxyz[i + 1][j + 1][0], cy = -plotxyz[i + 1][j + 1][1];
            if (i < imax) dx = plotxyz[i + 1][j][0], dy = -plotxyz[i + 1][j][1];
            const float x = mx, y = -my;
            if (!(inside_cw_reg(ax, ay, bx, by, x, y, 0) && inside_cw_reg(bx, by, cx, cy, x, y, 0) &&
                  inside_cw_reg(cx, cy, dx, dy, x, y, 0) && inside_cw_reg(dx, dy, ax, ay, x, y, 0)))
                continue;
            const int ie = std::min(i + tex_app_size, imax + off), je = std::min(j + tex_app_size, jmax + off);
            for (int ii = i; ii < ie; ii++)
                for (int jj = j; jj < je; jj++) treat_cell(tool, ii, jj, ii - i, jj - j, press);
        }
}

// ---- the map action ----

static bool in_map_area(float mx, float my)
{
    return mx >= mnw.map_x1_pix && mx <= mnw.map_x2_pix && my >= mnw.map_y1_pix && my <= mnw.map_y2_pix;
}

void TM_map_action(float mx, float my)
{
    if (!mnw.now_dragging || mnw.menu_up != -1 || !in_map_area(mx, my)) return;
    set.env_dirty = 1;
    const int tool = intlim(set.map_mode, 0, 6);
    const float lat = ret_lat(my), lon = ret_lon(mx, my);
    const bool press = mnw.mouse_clicked && !mnw.delay_dragging;
    const int imax = TM_imax(), jmax = TM_jmax();
    if (tool == 3 || tool == 4 || press) {
        int i = 0, j = 0;
        if (TM_pick_node(lat, lon, tool == 4, &i, &j)) set.map_i_elev = i, set.map_j_elev = j;
    }
    const int i = intlim(set.map_i_elev, 0, imax), j = intlim(set.map_j_elev, 0, jmax);
    switch (tool) {
    case 1:
        planelat[i][j] = lat;
        planelon[i][j] = lon;
        if (i == 0) planelon[i][j] = env.lon_wes;
        if (i == imax) planelon[i][j] = env.lon_wes + 1.0f;
        if (j == 0) planelat[i][j] = env.lat_sou;
        if (j == jmax) planelat[i][j] = env.lat_sou + 1.0f;
        break;
    case 3:
        if (!mnw.delay_dragging) elev_ref = planexyz[i][j][1];
        else planexyz[i][j][1] = elev_ref;
        break;
    case 4:
        if (!mnw.delay_dragging) {
            i_ref = i, j_ref = j, lat_ref = planelat[i][j], lon_ref = planelon[i][j];
        } else {
            planelat[i][j] = lat_ref + (float)(j - j_ref) / (float)jmax;
            planelon[i][j] = lon_ref + (float)(i - i_ref) / (float)imax;
        }
        break;
    case 5: case 6:
        block_action(tool, mx + mnw.win_x, my + mnw.win_y, press);
        break;
    default: break;   // tools 0 and 2: the screen's field edits the selected node
    }
}

// ---- the screen ----

void TM_brush_follow(float x, float y)
{
    int ci = 0, cj = 0;
    if (TM_cell_under(x, y, &ci, &cj)) tex_app_size = intlim(tex_polys[ci][cj] + 1, 1, 10);
}

float TM_field_elevation()
{
    const int i = intlim(set.map_i_elev, 0, TM_imax()), j = intlim(set.map_j_elev, 0, TM_jmax());
    // whole feet: the conversion there and back would otherwise show 999.99
    return set.units == 626 ? planexyz[i][j][1] : roundf(planexyz[i][j][1] * con.mtrstoft);
}

void TM_set_field_elevation(float v)
{
    const int i = intlim(set.map_i_elev, 0, TM_imax()), j = intlim(set.map_j_elev, 0, TM_jmax());
    planexyz[i][j][1] = set.units == 626 ? v : v * con.fttomtrs;
}

static void node_field()
{
    const int i = intlim(set.map_i_elev, 0, TM_imax()), j = intlim(set.map_j_elev, 0, TM_jmax());
    if (set.map_mode == 0) {
        float body = (float)(uint8_t)ter_body_id[i][j];
        if (BTN_fltij(1.8f, 10.9f, &body, 1, 0, 0, mnw.text[69])) ter_body_id[i][j] = (int8_t)(int)body;
    } else if (set.map_mode == 2) {
        float v = TM_field_elevation();
        if (BTN_fltij(1.8f, 10.9f, &v, 5, 0, 1, mnw.text[set.units == 626 ? 16 : 17])) TM_set_field_elevation(v);
    }
}

static void texture_list()
{
    BTN_frame2(16, 42, 48, 178, 384, "");
    BTN_vert_slider(236, 48, 432, -97, 499, &set.tex_list_os);
    set.tex_list_os = intlim(set.tex_list_os, -97, 499);
    for (int k = set.tex_list_os; k <= 499 && k - set.tex_list_os <= 18; k++) {
        const float y = 416.0f - 20.0f * (float)(k - set.tex_list_os);
        if (k >= 0 && mnw.mouse_clicked && mnw.menu_up == -1 && mnw.mx >= 52 && mnw.mx <= 220 && mnw.my >= y - 5 &&
            mnw.my <= y + 10) {
            char name[500] = "", path[500] = "";
            if (dialog_opensave(998, 18, name, path)) {
                char rel[500];
                rel_abs_custom_file_path(18, rel, path, 0);
                snprintf(set.texpath[k], sizeof set.texpath[k], "%.149s", rel);
                OGL_texbmp(TEX_UPLOAD, 1000 + k, -111, path);
                set.map_tex_app = k;
            }
        }
        BTN_is_int(26, y, &set.map_tex_app, k, mnw.text[68]);
        char row[500];
        if (k < 0) C_to_C(class_names[k + 97], row);
        else snprintf(row, sizeof row, "%d:%s", k, set.texpath[k]);
        OGL_string(40, 52, y, row, 9999, 100);
    }
}

void handle_env()
{
    static const float tool_y[7] = {590, 570, 550, 520, 500, 470, 450};
    for (int t = 0; t < 7; t++) BTN_is_int(26, tool_y[t], &set.map_mode, t, mnw.text[9 + t]);
    for (int n = 1; n <= 10; n++) {
        char label[16];
        snprintf(label, sizeof label, "%dx%d", n, n);
        const float x = n < 10 ? 26.0f + 40.0f * (n - 1) : 392.0f;
        if (BTN_action(x, 10, tex_app_size == n, 0, label)) tex_app_size = n;
    }
    node_field();
    texture_list();
    const float mx = mnw.mx, my = mnw.my;
    if (set.map_mode == 5 && in_map_area(mx, my)) TM_brush_follow(mx + mnw.win_x, my + mnw.win_y);
    TM_map_action(mx, my);
}
