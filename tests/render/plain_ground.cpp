// The ground of the picture tests that judge the sky, the camera or the overlay: the
// plot box's cells as untextured quads of one colour, lit and fogged, in place of the
// textured terrain and its in-range mask.
#include <GL/gl.h>

#include "render/terrain.h"
#include "shell/HL_TYPES.h"
#include "shell/gl_state.h"

void TERRAIN_set_inrange(int) {}

void terrain_grid_2d_3d(float xyz[][401][3], int dimensions, int, int)
{
    if (dimensions != 3) return;
    OGL_setstate(0, 0, 2, 4, 8, 10);
    glColor3f(0.35f, 0.45f, 0.25f);
    glNormal3f(0, 1, 0);
    glBegin(GL_QUADS);   // clockwise seen from above, as the terrain is wound
    for (int i = ren.i1_plot; i <= ren.i2_plot; i++)
        for (int j = ren.j1_plot; j <= ren.j2_plot; j++) {
            glVertex3fv(xyz[i][j]);
            glVertex3fv(xyz[i][j + 1]);
            glVertex3fv(xyz[i + 1][j + 1]);
            glVertex3fv(xyz[i + 1][j]);
        }
    glEnd();
}
