#include "apps/terramold/tm_grid.h"

#include <cmath>

#include "apps/terramold/tm_view.h"
#include "shell/HL_TYPES.h"
#include "shell/math_helpers.h"
#include "world/env_file.h"
#include "world/world_lists.h"

float planelat[TM_GRID_I][TM_GRID_J];
float planelon[TM_GRID_I][TM_GRID_J];
int tex_polys[TM_GRID_I][TM_GRID_J];
int i_in[TM_GRID_I][TM_GRID_J];
int j_in[TM_GRID_I][TM_GRID_J];
float plotxyz[TM_GRID_I][401][3];

int TM_imax() { return file_imax[env.planet == 1 ? 1 : 0]; }
int TM_jmax() { return file_jmax[env.planet == 1 ? 1 : 0]; }

int TM_cell_under(float x, float y, int* ci, int* cj)
{
    int found = 0;
    const int imax = TM_imax(), jmax = TM_jmax();
    for (int i = 0; i < imax; i++)
        for (int j = 0; j < jmax; j++) {
            const float* a = plotxyz[i][j];
            const float* b = plotxyz[i][j + 1];
            const float* c = plotxyz[i + 1][j + 1];
            const float* d = plotxyz[i + 1][j];
            if (inside_cw_reg(a[0], -a[1], b[0], -b[1], x, -y, 0) && inside_cw_reg(b[0], -b[1], c[0], -c[1], x, -y, 0) &&
                inside_cw_reg(c[0], -c[1], d[0], -d[1], x, -y, 0) && inside_cw_reg(d[0], -d[1], a[0], -a[1], x, -y, 0)) {
                *ci = i;
                *cj = j;
                found = 1;
            }
        }
    return found;
}

void TM_project_nodes()
{
    const int imax = TM_imax(), jmax = TM_jmax();
    for (int i = 0; i <= imax; i++)
        for (int j = 0; j <= jmax; j++) {
            plotxyz[i][j][0] = ret_x_pix(planelon[i][j], planelat[i][j]) + mnw.win_x;
            plotxyz[i][j][1] = ret_y_pix(planelat[i][j]) + mnw.win_y;
            plotxyz[i][j][2] = 0.0f;
        }
}

void TM_sync_frame()
{
    const float m_per_deg = 111120.0f;
    const int imax = TM_imax(), jmax = TM_jmax();
    for (int i = 0; i <= imax; i++)
        for (int j = 0; j <= jmax; j++) {
            const float lat = planelat[i][j];
            planexyz[i][j][0] = (planelon[i][j] - env.lon_wes) * m_per_deg * cosf(lat * 0.017453292f);
            planexyz[i][j][2] = (env.lat_sou - lat) * m_per_deg;   // z south, as the shading expects
        }
}
