// The moving map. Sections: scale and visible window; terrain; airports; navaids and
// obstacles; linear features and airways; fixes, ships and fire; radar; path; aircraft;
// distance scale.
#include "screens/map_plot.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "graphics2d/draw2d.h"
#include "graphics2d/font.h"
#include "io/plugin_host.h"
#include "render/radar_image.h"
#include "render/terrain.h"
#include "render/world_init.h"
#include "screens/map_airport.h"
#include "screens/map_symbols.h"
#include "shell/HL_TYPES.h"
#include "shell/gl_state.h"
#include "shell/math_helpers.h"
#include "world/region.h"
#include "world/world_lists.h"

// Set anew by project_grid: first and last cell in i and in j, then the number of vertices
// projected. The last cells are inclusive for the terrain, whose corners reach one vertex further.
map_window_struct map_window;
// Nonzero keeps project_grid from narrowing its ranges, so the whole grid is projected and drawn.
int map_whole_grid;

namespace {

enum { SCREEN_MAP = 19, SCREEN_CHART = 23 };

// Current only for the vertices of the latest map_window, including the one past its last row and
// column; elsewhere positions from earlier draws remain.
float plotxyz[WORLD_GRID_I][WORLD_GRID_J][3];   // window position of every grid vertex, z 0
int8_t cell_wet[WORLD_GRID_I + 1][WORLD_GRID_J + 1];

// A template on the settings type, so that if constexpr can drop the member access for settings
// that lack these fields. The two helpers after it work the same way.
template <class S> int tab_of(const S& s)
{
    // The result indexes the six-entry colour tables of plot_2d_map, so a tab outside 0 to 5
    // becomes 0.
    if constexpr (is_sim_set<S>) return s.mapW_tab < 0 || s.mapW_tab > 5 ? 0 : s.mapW_tab;
    else return 4;   // the editors' map shows the textured terrain
}

template <class S> int acf_count(const S& s)
{
    if constexpr (is_sim_set<S>) return std::clamp(SVPGetNumberPlanesToHandle(s.numacf, 0), 0, (int)ACF_SLOTS);
    else return 0;
}

template <class S> int acf_to_place(const S& s)
{
    // The -1 below equals no aircraft index, so no aircraft gets the placing colour then.
    if constexpr (is_sim_set<S>) return s.cus_acf_to_place;
    else return -1;
}

// A zoom the map can draw: the preferences, a peer or a plug-in may have left anything.
struct zoom_in_range {
    // Initialised before the constructor's body runs, so it holds the value as found, not the
    // replacement.
    float kept = mnw.map_zoom;
    zoom_in_range()
    {
        // Written as a negated comparison because NaN fails every comparison and is caught here
        // too; isfinite catches infinity.
        if (!(mnw.map_zoom > 0.0f) || !std::isfinite(mnw.map_zoom)) mnw.map_zoom = 1.0f;
    }
    // Puts the found zoom back when the draw ends, so the replacement never leaks into the stored
    // setting.
    ~zoom_in_range() { mnw.map_zoom = kept; }
};

// The subtraction is done in double before the narrowing to float. At 0.01 pixels per metre a
// point 5,000 m beyond map_os_x lands 50 right of the map's left edge.
float sx_of(double x) { return (float)((x - mnw.map_os_x) * mnw.map_pix_per_meter + mnw.map_x1_pix); }
// z grows down the map, hence the minus: at the same scale a z 5,000 m less than map_os_z lands 50
// above the bottom edge.
float sy_of(double z) { return (float)(mnw.map_y1_pix - (z - mnw.map_os_z) * mnw.map_pix_per_meter); }

void project_latlonel(double lat, double lon, double ele, float* sx, float* sy)
{
    double x, y, z;
    xdob_xyz_with_latlonel(&x, &y, &z, lat, lon, ele);
    *sx = sx_of(x);
    *sy = sy_of(z);
}

bool in_map(float x, float y)
{
    return x >= mnw.map_x1_pix && x <= mnw.map_x2_pix && y >= mnw.map_y1_pix && y <= mnw.map_y2_pix;
}

// A symbol at (x, y) reaching out at most reach pixels may show inside the map: the
// others are skipped, which the clip would have hidden whole anyway.
bool may_show(float x, float y, float reach)
{
    return x >= mnw.map_x1_pix - reach && x <= mnw.map_x2_pix + reach && y >= mnw.map_y1_pix - reach &&
           y <= mnw.map_y2_pix + reach;
}

// Label boxes, roses and the aircraft's range rings reach this far from their point.
constexpr float SYMBOL_REACH = 120.0f;

double height_above_sphere(double x, double y, double z)
{
    // The local origin lies on the sphere with the centre R below it, so y alone is no height far
    // out. With R = 6,371,000 m, a point 100,000 m away with y = 0 is about 785 m above the
    // sphere.
    const double R = con.planet_rad;
    return sqrt(x * x + (R + y) * (R + y) + z * z) - R;
}

// ---- scale and visible window ----

void set_scale()
{
    const float dx = env.hi_x - env.lo_x, dz = env.hi_z - env.lo_z;
    const float wx = dx > 0.0f ? dx : 1.0f, wz = dz > 0.0f ? dz : 1.0f;   // a region of no extent: 1 m
    // The tighter direction decides, so at zoom 1 the whole region fits. A region 100,000 m wide
    // and 200,000 m deep on a 500 by 500 map gives 0.005 and 0.0025; 0.0025 is taken, and zoom 4
    // makes it 0.01.
    const float fit = std::min((mnw.map_y2_pix - mnw.map_y1_pix) / wz, (mnw.map_x2_pix - mnw.map_x1_pix) / wx);
    mnw.map_pix_per_meter = mnw.map_zoom * fit;
}

// Projects the grid, stopping rows and columns once they leave the map; the height
// range (above the sphere, as the cells are coloured) comes from the same vertices.
void project_grid(int imax, int jmax, bool heights, float* lo_h, float* hi_h)
{
    int i1 = 0, j1 = 0, i2 = imax - 1, j2 = jmax - 1, n = 0;
    // Without heights these come back as 9998 and -9998; only tab 5 reads the range, and
    // plot_2d_map asks for heights on that tab.
    float lo = 9999.0f, hi = -9999.0f;
    const float ox = mnw.win_x, oy = mnw.win_y;
    // Both loops reread their upper bounds at each step, so lowering i2 or j2 inside ends the work
    // early. Raising j1 shortens the columns still to come.
    for (int i = 0; i <= i2 + 1; i++)
        for (int j = j1; j <= j2 + 1; j++) {
            const float* v = planexyz[i][j];
            const float x = sx_of(v[0]), y = sy_of(v[2]);
            // The stored position includes the window's offset, while the edge tests below use x
            // and y without it, in the same units as the map's edges.
            plotxyz[i][j][0] = x + ox;
            plotxyz[i][j][1] = y + oy;
            plotxyz[i][j][2] = 0.0f;
            n++;
            if (heights) {
                const float h = (float)height_above_sphere(v[0], v[1], v[2]);
                lo = std::min(lo, h);
                hi = std::max(hi, h);
            }
            if (map_whole_grid) continue;
            // Keeps a spare cell outside the edge: a vertex at i = 6 left of the map raises i1 to
            // 5, so cell 6, which may cross the edge, stays in. The bound only ever rises.
            if (x < mnw.map_x1_pix && i1 < i - 1) i1 = std::clamp(i - 1, 0, imax);
            if (y < mnw.map_y1_pix && j1 < j - 1) j1 = std::clamp(j - 1, 0, jmax);
            // The far side has a margin too: a vertex at i = 20 right of the map lowers i2 to 22,
            // and the loop still projects vertex 23, the far corner of cell 22. Later vertices
            // cannot push it out again.
            if (x > mnw.map_x2_pix && i + 2 < i2) i2 = std::clamp(i + 2, 0, imax);
            if (y > mnw.map_y2_pix && j + 2 < j2) j2 = std::clamp(j + 2, 0, jmax);
        }
    map_window = {i1, i2, j1, j2, n};
    *lo_h = lo - 1.0f;
    *hi_h = hi + 1.0f;
}

// ---- terrain ----

void set_map_light()
{
    // The fourth component 0 makes dir a direction rather than a place. glLightfv transforms it by
    // the modelview matrix current at the call, so the identity must be loaded before it.
    const GLfloat grey[4] = {0.5f, 0.5f, 0.5f, 1.0f}, dir[4] = {-0.55f, 0.55f, -0.55f, 0.0f};
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();   // the direction in the terrain's own axes, like its normals
    glLightfv(GL_LIGHT0, GL_AMBIENT, grey);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, grey);
    glLightfv(GL_LIGHT0, GL_POSITION, dir);
    glPopMatrix();
}

struct rgba_struct { float r, g, b, a; };

// A cell colour as the palette setters would send it, the simulator's night vision and
// global alpha included; these colours are no panel paint, so no panel dimming.
rgba_struct effects(float r, float g, float b)
{
    float a = 1.0f;
    OGL_sim_colour_effects(r, g, b, a);
    return {r, g, b, a};
}

rgba_struct palette(int index) { return effects(col_rgb[index][0], col_rgb[index][1], col_rgb[index][2]); }

rgba_struct sectional_colour(double h_m)
{
    struct band { float top_ft; int r, g, b; };
    static const band bands[] = {{1000, 212, 226, 175}, {2000, 188, 205, 154}, {3000, 239, 232, 174},
                                 {5000, 241, 222, 136}, {7000, 233, 198, 102}};
    int r = 223, g = 175, b = 72;   // 7,000 ft and higher
    // The bands rise and the first match wins: 800 m is over 2,000 ft (609.6 m) but under 3,000 ft
    // (914.4 m), so it gets 239, 232, 174.
    for (const band& k : bands)
        if (h_m < k.top_ft * con.fttomtrs) {
            r = k.r;
            g = k.g;
            b = k.b;
            break;
        }
    return effects(r / 255.0f, g / 255.0f, b / 255.0f);
}

rgba_struct spectrum(float rat)
{
    // The spectrum colour is set as GL's current colour and read back from there. glGetFloatv is
    // not allowed between glBegin and glEnd, so cells must be coloured outside such a pair.
    OGL_spectrum_rgb(rat);
    GLfloat c[4];
    glGetFloatv(GL_CURRENT_COLOR, c);
    return {c[0], c[1], c[2], c[3]};
}

rgba_struct cell_colour(int tab, int i, int j, const map_window_struct& w, float lo_h, float hi_h)
{
    // Needs cell_wet filled for the whole window first, since the shore test looks at neighbours
    // on all sides.
    const bool wet = cell_wet[i][j];
    // The charts' water colour; on the enroute charts a darker band of it draws the shore.
    const float water[3] = {170 / 255.0f, 205 / 255.0f, 220 / 255.0f};
    if (tab == 0 || tab == 1) {
        if (!wet) return palette(51);
        // Stays true only while the cell and its eight neighbours are all wet; one dry neighbour
        // makes this a shore cell with the darker band.
        bool open = true;
        for (int di = -1; di <= 1 && open; di++)
            for (int dj = -1; dj <= 1 && open; dj++) {
                // Neighbours beyond the window are replaced by its edge cells, because cell_wet is
                // not refreshed outside it. A shore just outside the window therefore goes unseen.
                const int a = std::clamp(i + di, w.i1, w.i2 + 1), b = std::clamp(j + dj, w.j1, w.j2 + 1);
                open = cell_wet[a][b];
            }
        const float k = open ? 1.0f : 0.75f;
        return effects(k * water[0], k * water[1], k * water[2]);
    }
    if (tab == 3) {
        const float g = wet ? 0.1f : 0.7f;
        return effects(g, g, g);
    }
    if (wet) return tab == 2 ? effects(water[0], water[1], water[2]) : effects(0.5f, 0.5f, 0.5f);
    double x = 0, y = 0, z = 0;
    for (int k = 0; k < 4; k++) {
        // k from 0 to 3 visits (0,0), (0,1), (1,1) and (1,0), the cell's four corners.
        const float* v = planexyz[i + (k >= 2)][j + (k == 1 || k == 2)];
        x += v[0];
        y += v[1];
        z += v[2];
    }
    const double h = height_above_sphere(x / 4, y / 4, z / 4);
    if (tab == 2) return sectional_colour(h);
    const float range = hi_h - lo_h;
    // project_grid widens the range by 1 at each end, so level ground at 100 m comes as 99 to 101
    // and lands at 0.5, the middle of the spectrum.
    return spectrum(range > 0.0f ? std::clamp((float)((h - lo_h) / range), 0.0f, 1.0f) : 0.5f);
}

// One quad per cell, lit by its corners' normals; sent a column at a time as arrays,
// which draws what one quad at a time would.
void shaded_terrain(int tab, const map_window_struct& w, float lo_h, float hi_h)
{
    // Room for one column of cells at four vertices each. The arrays are refilled for every i,
    // which works because glDrawArrays has read client memory by the time it returns.
    static float pos[WORLD_GRID_J * 4][2], nrm[WORLD_GRID_J * 4][3];
    static rgba_struct col[WORLD_GRID_J * 4];
    // A separate pass before any colouring, as cell_colour also reads the flags of cells the
    // drawing loop has not reached. It goes one past the last cell to match the clamp there.
    for (int i = w.i1; i <= w.i2 + 1; i++)
        for (int j = w.j1; j <= w.j2 + 1; j++) cell_wet[i][j] = (int8_t)poly_is_wet(i, j);
    OGL_setstate(1, 0, 2, 4, 9, 11);
    set_map_light();
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glVertexPointer(2, GL_FLOAT, 0, pos);
    glNormalPointer(GL_FLOAT, 0, nrm);
    glColorPointer(4, GL_FLOAT, 0, col);
    static const int corner[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (int i = w.i1; i <= w.i2; i++) {
        int n = 0;
        for (int j = w.j1; j <= w.j2; j++) {
            // One colour goes to all four corners, so the hue is even within a cell and only the
            // normals shade across it.
            const rgba_struct c = cell_colour(tab, i, j, w, lo_h, hi_h);
            for (const auto& k : corner) {
                const float* p = plotxyz[i + k[0]][j + k[1]];
                const float* q = planenrml[i + k[0]][j + k[1]];
                pos[n][0] = p[0];
                pos[n][1] = p[1];
                nrm[n][0] = q[0];
                nrm[n][1] = q[1];
                nrm[n][2] = q[2];
                col[n++] = c;
            }
        }
        if (n) glDrawArrays(GL_QUADS, 0, n);
    }
    // Arrays left enabled would also be read by later array draws, with pointers that belong to
    // this function.
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    OGL_setstate(1, 0, 3, 4, 9, 11);
}

void textured_terrain(const map_window_struct& w, int do_borders)
{
    // The map lends its own cell window to ren for one terrain call and then puts the former range
    // back for whatever else draws with it.
    const int keep[4] = {ren.i1_plot, ren.i2_plot, ren.j1_plot, ren.j2_plot};
    ren.i1_plot = w.i1;
    ren.i2_plot = w.i2;
    ren.j1_plot = w.j1;
    ren.j2_plot = w.j2;
    set_map_light();
    terrain_grid_2d_3d(plotxyz, 2, 1, do_borders);
    ren.i1_plot = keep[0];
    ren.i2_plot = keep[1];
    ren.j1_plot = keep[2];
    ren.j2_plot = keep[3];
}

// ---- airports ----

void airports(int aptcol)
{
    // apt_lcl_max is the last index, not a count, so -1 makes the loop run no times. The limit
    // keeps it inside the local list.
    const int top = std::min(apt_lcl_max, (int)REGION_APTS - 1);
    for (int k = 0; k <= top; k++) {
        const int a = apt_lcl_to_wrl[k];
        // The first runway stands for the airport's place below, so an airport without runways has
        // to be skipped.
        if (a < 0 || a >= (int)vec_apt.size() || vec_apt[a].rwy.empty()) continue;
        const vec_apt_struct& ap = vec_apt[a];
        float x, y;
        project_latlonel(ap.rwy[0].lat, ap.rwy[0].lon, ap.h, &x, &y);
        // The runways reach some kilometres from the first one's middle, the name further.
        if (!may_show(x, y, SYMBOL_REACH + 10000.0f * mnw.map_pix_per_meter + 3.0f * (float)ap.apt_name.size())) continue;
        plot_build_apt(x, y, ap.atc_twr ? 66 : aptcol, a, 1, 1);
    }

    // The charted airport's extended centre lines, for lining up a final.
    const int c = msc.plt_apt_wrl;
    if ((mnw.top_win != SCREEN_MAP && mnw.top_win != SCREEN_CHART) || c < 0 || c >= (int)vec_apt.size()) return;
    const vec_apt_struct& ap = vec_apt[c];
    // Half the line's length, 10 nautical miles each way from the runway's middle: at 0.01 pixels
    // per metre about 185 pixels.
    const float half = 10.0f * con.nmtomtrs * mnw.map_pix_per_meter;
    for (const vec_rwy_struct& r : ap.rwy) {
        if (r.num_str[0] == 'x') continue;
        float x, y;
        project_latlonel(r.lat, r.lon, ap.h, &x, &y);
        // After the turn by z_north_os the angle counts from straight up the map, hence sine for x
        // and cosine for y: 90 degrees gives dx = half and dy = 0, a level line.
        const float a = (r.psi_true + z_north_os(r.lat, r.lon)) * (float)M_PI / 180.0f;
        const float dx = half * sinf(a), dy = half * cosf(a);
        OGL_line(aptcol, 0.5f, x - dx, y - dy, x + dx, y + dy);
    }
}

// ---- navaids and obstacles ----

// Label rank, highest first: where two labels would overlap the VOR's stands.
static int nav_rank(int type) { return type == 3 ? 0 : type == 12 ? 1 : type == 2 ? 2 : 3; }

void navaids(int navcol)
{
    const bool chart = mnw.top_win == SCREEN_CHART;
    // A full pass over vec_nav for each rank makes the higher ranks claim label room first. Rank 3
    // takes in every other type, of which the test below lets through 4 to 9 on the chart alone.
    for (int rank = 0; rank <= 3; rank++)
        for (int k = 0; k < (int)vec_nav.size(); k++) {
            const vec_nav_struct& n = vec_nav[k];
            if (!n.inreg || nav_rank(n.type) != rank) continue;
            const bool shown = n.type == 2 || n.type == 3 || n.type == 12 || (chart && n.type >= 4 && n.type <= 9);
            if (!shown) continue;
            float x, y;
            project_latlonel(n.lat, n.lon, n.h, &x, &y);
            // Types 4 and 5 grow with zoom, so their reach must too: at zoom 3 it is 120 + 180 =
            // 300 pixels. Without this they would vanish while partly on the map.
            const float feather = (n.type == 4 || n.type == 5) ? 60.0f * mnw.map_zoom : 0.0f;
            if (may_show(x, y, SYMBOL_REACH + feather)) plot_nav(x, y, navcol, n.type, k);
        }
}

void obstacles(const map_window_struct& w, int obscol)
{
    for (int i = w.i1; i < w.i2; i++)
        for (int j = w.j1; j < w.j2; j++)
            for (const vec_ins_struct& o : buc[i][j].vec_ins) {
                if (o.mod < 0 || o.mod >= (int)vec_mod.size()) continue;
                const int t = vec_mod[o.mod].mod_type;
                // Types 2 and 3 are both drawn with symbol 3.
                if (t != 2 && t != 3) continue;
                const float x = sx_of(o.xyzpsi[0]), y = sy_of(o.xyzpsi[2]);
                if (in_map(x, y)) plot_icon(x, y, obscol, 3, 0);
            }
}

// ---- linear features and airways ----

void linear_features(const map_window_struct& w)
{
    // Lines firm up with zoom: 0.5 at zoom 1 and below, 0.75 at 2.5, fully opaque from 4 on.
    const float alpha = std::clamp(0.5f + (mnw.map_zoom - 1.0f) / 6.0f, 0.5f, 1.0f);
    const float ox = mnw.win_x, oy = mnw.win_y;
    OGL_setstate(1, 0, 3, 5, 9, 11);
    using list = std::vector<vec_lin_struct> buc_struct::*;
    // Pointers to members let one loop draw all six lists of a bucket, each in its own colour.
    static const struct { list l; int col; } classes[] = {
        {&buc_struct::vec_roads, 45}, {&buc_struct::vec_trail, 56}, {&buc_struct::vec_rails, 68},
        {&buc_struct::vec_power, 65}, {&buc_struct::vec_taxis, 60}, {&buc_struct::vec_river, 55}};
    for (const auto& k : classes) {
        OGL_setcolorINDEX(k.col, alpha);
        for (int i = w.i1; i < w.i2; i++)
            for (int j = w.j1; j < w.j2; j++) {
                const std::vector<vec_lin_struct>& pts = buc[i][j].*k.l;
                if (pts.empty()) continue;
                glBegin(GL_LINE_STRIP);
                for (size_t p = 0; p < pts.size(); p++) {
                    const float* d = pts[p].data;
                    // A point carries two positions, in data 0 to 2 and 3 to 5; the line runs
                    // midway between them. Their heights, 1 and 4, play no part on a flat map.
                    glVertex2f(sx_of((d[0] + d[3]) * 0.5) + ox, sy_of((d[2] + d[5]) * 0.5) + oy);
                    // A strip's last point carries -999; the list's end closes one that lacks it.
                    if (d[8] == -999.0f && p + 1 < pts.size()) {
                        // Starts the next strip at once so the following vertices stay inside a
                        // glBegin. On the list's last point this is skipped, as the glEnd after
                        // the loop closes the strip.
                        glEnd();
                        glBegin(GL_LINE_STRIP);
                    }
                }
                glEnd();
            }
    }
}

void airways(int lohi)
{
    for (const vec_awy_struct& a : vec_awy) {
        if (!a.inreg || a.lohi != lohi) continue;
        float x[2], y[2];
        for (int e = 0; e < 2; e++) {
            project_latlonel(a.lat[e], a.lon[e], 0.0, &x[e], &y[e]);
            x[e] = truncf(x[e]);
            y[e] = truncf(y[e]);
        }
        // Both ends beyond one side of the map: neither line nor name shows.
        const float r = SYMBOL_REACH + 3.0f * (float)a.awy_name.size();
        // Both ends must lie beyond the same side. An airway whose ends lie beyond different sides
        // may still cross the map, so it is drawn and left to the clip.
        if ((x[0] < mnw.map_x1_pix - r && x[1] < mnw.map_x1_pix - r) || (x[0] > mnw.map_x2_pix + r && x[1] > mnw.map_x2_pix + r) ||
            (y[0] < mnw.map_y1_pix - r && y[1] < mnw.map_y1_pix - r) || (y[0] > mnw.map_y2_pix + r && y[1] > mnw.map_y2_pix + r))
            continue;
        OGL_line(66, 0.2f, x[0], y[0], x[1], y[1]);
        if (mnw.map_zoom <= 2.0f) continue;
        // wd is half the name's width at 6 units a character: five letters give 15, so the text
        // starts 15 left of the midpoint and its box is 32 wide.
        const float mx = (x[0] + x[1]) / 2, my = (y[0] + y[1]) / 2, wd = 3.0f * (float)a.awy_name.size();
        OGL_fillrect(66, 0.3f, mx - wd - 1, my - 4, 2 * wd + 2, 9);
        OGL_string(45, mx - wd, my - 3, a.awy_name.c_str(), 9999, 100);
    }
}

// ---- fixes, ships and fire ----

void fixes(int navcol)
{
    for (const vec_fix_struct& f : vec_fix) {
        if (!f.inreg) continue;
        float x, y;
        project_latlonel(f.lat, f.lon, 0.0, &x, &y);
        x = truncf(x);
        y = truncf(y);
        if (!may_show(x, y, SYMBOL_REACH)) continue;
        // fix_name is a fixed-size field that may fill up without a closing zero, so it is copied
        // into a buffer one byte longer and ended there.
        char name[sizeof f.fix_name + 1];
        memcpy(name, f.fix_name, sizeof f.fix_name);
        name[sizeof f.fix_name] = 0;
        plot_icon(x, y, navcol, 97, 0);
        OGL_string(navcol, x - 14, y - 13, name, 9999, 100);
    }
}

void ships_and_fire()
{
    // Each pair ties a slot of env.boat_x and env.boat_z to its symbol; slot 2 is not drawn.
    static const struct { int slot, type; } ships[] = {{0, 101}, {1, 100}, {3, 102}, {4, 103}};
    for (const auto& s : ships)
        if (ret_xz_inreg(env.boat_x[s.slot], env.boat_z[s.slot]))
            plot_icon(sx_of(env.boat_x[s.slot]), sy_of(env.boat_z[s.slot]), 45, s.type, 0);
    // A fire burns only where it can: not frozen, not in the rain.
    if (scn.fire_avail && con.sl_T_cel > 0.0f && !(atm.rain_set > 0.0f))
        plot_icon(sx_of(scn.firexyz[0][0]), sy_of(scn.firexyz[0][2]), 45, 104, 0);
}

// ---- radar ----

void radar()
{
    // After the map's rectangle come the region's corners: bottom left, top left, top right,
    // bottom right. hi_z is the bottom because sy_of falls as z grows.
    radar_tex_plot(mnw.map_x1_pix, mnw.map_y1_pix, mnw.map_x2_pix, mnw.map_y2_pix, sx_of(env.lo_x), sy_of(env.hi_z),
                   sx_of(env.lo_x), sy_of(env.lo_z), sx_of(env.hi_x), sy_of(env.lo_z), sx_of(env.hi_x), sy_of(env.hi_z),
                   0.5f);
}

// ---- path ----

void flight_path()
{
    OGL_setstate(1, 0, 3, 4, 9, 11);
    glLineWidth(2.0f);
    // plot_path runs inside this strip and may end it and begin another at a gap; it always leaves
    // one open, which the glEnd after the loop closes.
    glBegin(GL_LINE_STRIP);
    for (int c = 0; c < PAT_SNAPS; c++) {
        const double* p = pat.snap[c].lat_lon_ele;
        float x = 0.0f, y = 0.0f;
        // An empty snapshot keeps (0, 0), which never reaches the screen because plot_path adds no
        // vertex for it. The call is still needed to break the line there.
        if (pat.snap[c].chr_dat[0]) project_latlonel(p[0], p[1], p[2], &x, &y);
        plot_path(c, x, y);
    }
    glEnd();
    glLineWidth(1.0f);
}

// ---- aircraft ----

void aircraft()
{
    const int n = acf_count(set), placing = acf_to_place(set);
    for (int p = 0; p < n; p++) {
        // Index 0 is tested first, so that aircraft keeps colour 72 even while it is the one being
        // placed.
        const int col = p == 0 ? 72 : p == placing ? 73 : 54;
        plot_icon(sx_of(flt[p].dob_x), sy_of(flt[p].dob_z), col, 99, p);
    }
}

// ---- distance scale ----

void distance_scale()
{
    const float x1 = mnw.map_x1_pix, y1 = mnw.map_y1_pix, x2 = mnw.map_x2_pix, y2 = mnw.map_y2_pix;
    OGL_line(68, 1.0f, x1 + 5, y1 + 5, x2, y1 + 5);
    OGL_line(68, 1.0f, x1 + 5, y1 + 5, x1 + 5, y2);
    // Fewer miles between ticks as the map zooms in: 10 at zoom 1, 3 at zoom 3, 1 from zoom 10 on.
    // The lower limit matters, since a step of 0 would never end the loops below.
    const int step = std::clamp((int)(10.0f / mnw.map_zoom), 1, 10);
    const float px_per_nm = con.nmtomtrs * mnw.map_pix_per_meter;
    // Ticks past the map's far edges would only be clipped away.
    for (int d = step; d < 180; d += step) {
        const float x = x1 + d * px_per_nm;
        // The number starts 6 left of its tick, so a tick up to 6 past the edge can still have
        // part of its number on the map. The upward scale allows 3 likewise.
        if (x > x2 + 6) break;
        OGL_line(68, 1.0f, x, y1 + 5, x, y1 + 10);
        OGL_number(68, x - 6, y1 + 12, (float)d, 3, 0, 101);
    }
    for (int d = step; d < 120; d += step) {
        const float y = y1 + d * px_per_nm;
        if (y > y2 + 3) break;
        OGL_line(68, 1.0f, x1 + 5, y, x1 + 10, y);
        OGL_number(68, x1 + 12, y - 3, (float)d, 3, 0, 101);
    }
}

}  // namespace

void plot_2d_map(int do_borders)
{
    // In the other programs this branch is discarded at compile time, so they need only the
    // declaration of MAP_plot_editor, not its definition.
    if constexpr (APP_KIND == PROG_TERRAMOLD) {
        MAP_plot_editor(do_borders);
    } else {
        // Must come before z is read and before set_scale, which both use the zoom; it lasts to
        // the end of this branch.
        zoom_in_range zoom;
        const int tab = tab_of(set);
        const float z = mnw.map_zoom;
        const bool textured = tab == 4;
        const bool navs = tab == 0 || tab == 1 || (tab == 2 && z > 1.5f);
        const bool lines = tab == 2 || tab == 4;
        const bool obs = z > 4.0f && (tab == 2 || tab == 4 || tab == 5);

        // The map is flat and lit by its own light: none of the scene's ground overlays.
        ren.shadow_build_tex = ren.shadow_final_tex = 0;
        ren.plot_lan_litemap = ren.plot_sun_reflect = ren.sha_or_lit_or_sun = 0;

        // The order matters: sx_of and sy_of need the scale, project_grid uses them to find the
        // window, and the terrain, obstacles and lines loop over that window. What is drawn later
        // covers what came before.
        set_scale();
        const int pl = env.planet == 1 ? 1 : 0;
        float lo_h = 0.0f, hi_h = 0.0f;
        project_grid(regn_imax[pl], regn_jmax[pl], tab == 5, &lo_h, &hi_h);
        const map_window_struct w = map_window;

        OGL_scissors(mnw.map_x1_pix, mnw.map_y1_pix, mnw.map_x2_pix - mnw.map_x1_pix, mnw.map_y2_pix - mnw.map_y1_pix);
        if (textured) textured_terrain(w, do_borders);
        else shaded_terrain(tab, w, lo_h, hi_h);

        static const int aptcols[6] = {61, 61, 62, 63, 45, 68}, navcols[6] = {68, 68, 61, 63, 57, 68},
                         obscols[6] = {68, 68, 66, 63, 51, 68};
        // Airports and navaids share one round of label placing, and the airports come first, so
        // their names are offered room before any navaid's.
        MAP_labels_begin();
        airports(aptcols[tab]);
        if (navs) navaids(navcols[tab]);
        MAP_labels_end();
        if (obs) obstacles(w, obscols[tab]);
        if (lines) linear_features(w);
        // Tab 0 shows the airways with lohi 1, tab 1 those with lohi 2.
        if (tab == 0 || tab == 1) airways(tab + 1);
        if (navs && z > 5.0f) fixes(navcols[tab]);
        ships_and_fire();
        if (tab == 3 && atm.rain_set > 0.0f) {
            radar();
            // Sets the map's clip again after the radar image, so the path, aircraft and scale
            // stay inside the map whatever clip radar_tex_plot leaves.
            OGL_scissors(mnw.map_x1_pix, mnw.map_y1_pix, mnw.map_x2_pix - mnw.map_x1_pix, mnw.map_y2_pix - mnw.map_y1_pix);
        }
        if constexpr (APP_IS_SIM) {
            flight_path();
            aircraft();
        }
        distance_scale();
        OGL_scissors_end();
    }
}

// Call only between glBegin(GL_LINE_STRIP) and glEnd, with c rising, since each call continues the
// strip of the one before.
void plot_path(int c, float x, float y)
{
    if (c < 0 || c >= PAT_SNAPS) return;
    // The snapshots form a ring, so the one before index 0 is the last.
    const int p = c == 0 ? PAT_SNAPS - 1 : c - 1;
    const bool vp = pat.snap[p].chr_dat[0] != 0, vc = pat.snap[c].chr_dat[0] != 0;
    // A vertex needs this snapshot and the one before it filled. With 3 to 6 filled among empty
    // ones, 3 restarts the strip, 4 to 6 add vertices and 7 restarts it again, so separate
    // stretches are never joined.
    if (vp && vc) {
        OGL_setcolorINDEX(c % 3 == 0 ? 19 : 17, 1.0f);
        glVertex2f(mnw.win_x + x, mnw.win_y + y);
    } else if (vp != vc) {
        glEnd();
        glBegin(GL_LINE_STRIP);
    }
}
