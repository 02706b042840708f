/*
 * Builds a flat, untextured tile straight in the editor's global records and fakes the mouse state
 * the map tools read. The constructor fills env and the map area before view(), which takes the
 * scale and origin from them and projects the nodes. The mouse helpers read plotxyz, so a test
 * that moves nodes must project them again first. Because the records are global, constructing a
 * second TmGrid resets the tile of the first.
 */
#include "tests/apps/terramold/tm_grid_fixture.h"

#include <cstring>

#include "apps/terramold/tm_grid.h"
#include "apps/terramold/tm_terrain.h"
#include "shell/HL_TYPES.h"
#include "shell/constants.h"
#include "world/env_file.h"
#include "world/world_lists.h"

TmGrid::TmGrid(int lat, int lon, int planet)
{
    CON_set_defaults();
    CON_set_planet(planet);
    env.planet = planet;
    env.lat_sou = (float)lat;
    env.lon_wes = (float)lon;
    env.lo_x = (float)lon, env.hi_x = (float)lon + 1;
    env.lo_z = (float)lat, env.hi_z = (float)lat + 1;
    const int imax = TM_imax(), jmax = TM_jmax();
    for (int i = 0; i <= imax; i++)
        for (int j = 0; j <= jmax; j++) {
            planelat[i][j] = (float)lat + (float)j / jmax;
            planelon[i][j] = (float)lon + (float)i / imax;
            planexyz[i][j][1] = 0;
            landuse[i][j] = 15;
            // Corners in the order (i, j), (i, j+1), (i+1, j+1), (i+1, j): an unturned whole
            // picture per cell.
            const float st[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            memcpy(planest[i][j], st, sizeof st);
            tex_polys[i][j] = i_in[i][j] = j_in[i][j] = 0;
            ter_body_id[i][j] = 0;
        }
    mnw.win_x = mnw.win_y = 0;
    mnw.map_x1_pix = 256, mnw.map_y1_pix = 25, mnw.map_x2_pix = 1009, mnw.map_y2_pix = 701;
    mnw.menu_up = -1;
    set.map_tex_app = 0;
    set.mainW_tab = 0;
    TM_forget_terrain();
    view(1);
    lift();
}

void TmGrid::view(float zoom)
{
    mnw.map_zoom = zoom;
    // At zoom 1 this is 701 - 25 = 676 pixels for one degree of latitude.
    mnw.map_pix_per_meter = (mnw.map_y2_pix - mnw.map_y1_pix) * zoom;   // the tile's height fits
    mnw.map_os_x = env.lon_wes;
    mnw.map_os_z = env.lat_sou;
    TM_project_nodes();
}

void TmGrid::mouse_at_node(int i, int j)
{
    mnw.mx = plotxyz[i][j][0];
    mnw.my = plotxyz[i][j][1];
}

// Averages four nodes, so i and j must stay below TM_imax() and TM_jmax().
void TmGrid::mouse_in_cell(int i, int j)
{
    mnw.mx = 0.25f * (plotxyz[i][j][0] + plotxyz[i + 1][j][0] + plotxyz[i][j + 1][0] + plotxyz[i + 1][j + 1][0]);
    mnw.my = 0.25f * (plotxyz[i][j][1] + plotxyz[i + 1][j][1] + plotxyz[i][j + 1][1] + plotxyz[i + 1][j + 1][1]);
}

void TmGrid::press() { mnw.now_dragging = mnw.mouse_clicked = 1, mnw.delay_dragging = 0; }
void TmGrid::hold(bool long_enough) { mnw.now_dragging = 1, mnw.mouse_clicked = 0, mnw.delay_dragging = long_enough; }
void TmGrid::lift() { mnw.now_dragging = mnw.mouse_clicked = mnw.delay_dragging = 0; }
