// The fence round the airport cells near the viewer. Apart from the light switch,
// which air-traffic control reaches: a program that asks for the lights does not take
// the drawing.
#include "scene/airport_fence.h"

#include <GL/gl.h>
#include <algorithm>
#include <cmath>

#include "render/terrain.h"
#include "shell/gl_state.h"
#include "shell/in_line.h"
#include "shell/shared_records.h"
#include "world/world_lists.h"

static bool wet(uint16_t use) { return use == 14 || use == 15; }

void plot_fence()
{
    OGL_setstate(0, 1, 3, 5, 8, 10);
    OGL_bind(216, 0);
    glDisable(GL_CULL_FACE);
    glBegin(GL_QUADS);
    // The neighbours and the far corners are read, so the cells stay one inside the grid
    // whatever the terrain window says.
    const int i1 = intlim(std::max(ren.ic_plot - 5, ren.i1_plot), 1, WORLD_GRID_I - 2);
    const int i2 = intlim(std::min(ren.ic_plot + 5, ren.i2_plot), 1, WORLD_GRID_I - 2);
    const int j1 = intlim(std::max(ren.jc_plot - 5, ren.j1_plot), 1, WORLD_GRID_J - 2);
    const int j2 = intlim(std::min(ren.jc_plot + 5, ren.j2_plot), 1, WORLD_GRID_J - 2);
    for (int i = i1; i <= i2; i++)
        for (int j = j1; j <= j2; j++) {
            if (!ter_inrange[i][j] || !is_apt[i][j]) continue;
            if (wet(landuse[i][j]) || wet(landuse[i][j + 1]) || wet(landuse[i + 1][j + 1]) || wet(landuse[i + 1][j]))
                continue;
            // Per side: the neighbour cell, then the edge's corners A and B.
            const int side[4][6] = {{i, j + 1, i, j + 1, i + 1, j + 1},
                                    {i + 1, j, i + 1, j + 1, i + 1, j},
                                    {i, j - 1, i + 1, j, i, j},
                                    {i - 1, j, i, j, i, j + 1}};
            for (const int* s : side) {
                if (is_apt[s[0]][s[1]]) continue;
                const float* A = planexyz[s[2]][s[3]];
                const float* B = planexyz[s[4]][s[5]];
                const float d = hypotf(A[0] - ren.view_xyz[0], A[2] - ren.view_xyz[2]);
                // The colour setter applies the global alpha itself.
                OGL_setcolorINDEX(0, fltlim(1.0f - 0.0004f * d, 0.0f, 1.0f));
                glTexCoord2f(0.0f, 0.0f);
                glVertex3f(A[0], A[1], A[2]);
                glTexCoord2f(0.0f, 1.0f);
                glVertex3f(A[0], A[1] + 4.0f, A[2]);
                glTexCoord2f(180.0f, 1.0f);
                glVertex3f(B[0], B[1] + 4.0f, B[2]);
                glTexCoord2f(180.0f, 0.0f);
                glVertex3f(B[0], B[1], B[2]);
            }
        }
    glEnd();
    glEnable(GL_CULL_FACE);
}
