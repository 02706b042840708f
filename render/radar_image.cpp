/*
 * Sorts the storm field into five colour levels and draws the result as a clipped quad.
 * radar_tex_update fills the shared scratch buffer and uploads it under one texture number, which
 * radar_tex_plot then draws, so an update has to come first. The storm shift job must have been
 * waited for before an update reads the field.
 */
#include "render/radar_image.h"

#include <GL/gl.h>
#include <cassert>

#include "graphics2d/draw2d.h"
#include "graphics2d/texture.h"
#include "render/storm_field.h"
#include "shell/gl_state.h"
#include "shell/shared_records.h"

enum { RADAR_TEX = 477 };

static unsigned char rad_col[5][3];
static int rad_col_built;   // the ramp is read once: later palette changes do not reach it

void radar_tex_update()
{
    assert(!wxr_in_job && "the storm field belongs to the shift job until it is waited for");
    if (!rad_col_built) {
        for (int k = 0; k < 5; k++)
            for (int c = 0; c < 3; c++) rad_col[k][c] = (unsigned char)(col_rgb[75 + k][c] * 255.0f);
        rad_col_built = 1;
    }
    // With both settings at 1 a field value of 0.5 gives 2.495, level 2; with both at 0.5 it gives
    // level 1.
    const float scale = (atm.rain_set + atm.tstm_set) * 0.5f * 4.99f;
    unsigned char* px = scratch_array;
    for (int i = 0; i < 256; i++)
        for (int j = 0; j < 256; j++) {
            const float f = scale * raw_wxr[i][j];
            // Capped before the cast, since converting a float too large for int is undefined.
            int level = f > 0.0f ? (int)(f < 4.0f ? f : 4.0f) : 0;   // NaN and negatives: 0
            if (level > 4) level = 4;
            // i picks the column and j the row: raw_wxr[1][2] lands in texel 513, byte 2052.
            unsigned char* p = px + ((size_t)j * 256 + (size_t)i) * 4;
            p[0] = rad_col[level][0];
            p[1] = rad_col[level][1];
            p[2] = rad_col[level][2];
            p[3] = level == 0 ? 0 : 255;
        }
    ren.tex_dx_tot[RADAR_TEX] = 256.0f;
    ren.tex_dy_tot[RADAR_TEX] = 256.0f;
    ren.tex_vram[RADAR_TEX] = 262144;
    OGL_setstate(1, 1, 3, 4, 9, 11);
    OGL_setcolorINDEX(45, 1.0f);
    OGL_bind(RADAR_TEX, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 256, 256, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    // Only mipmap level 0 is uploaded, so GL's default mipmapping filter would leave the texture
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
}

void radar_tex_plot(float x1, float y1, float x2, float y2, float qx1, float qy1, float qx2, float qy2,
                    float qx3, float qy3, float qx4, float qy4, float alpha)
{
    // A negative scissor size is a GL error that leaves the old clip: nothing to draw.
    if (!(x2 > x1) || !(y2 > y1)) return;
    OGL_scissors(x1, y1, x2 - x1, y2 - y1);
    OGL_2dquad(RADAR_TEX, 44, alpha, qx1, qy1, 0.0f, 0.0f, qx2, qy2, 0.0f, 1.0f, qx3, qy3, 1.0f, 1.0f,
               qx4, qy4, 1.0f, 0.0f, 1, 5);
    OGL_scissors_end();
}
