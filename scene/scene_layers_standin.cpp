// Stand-ins for the content layers until their modules land: they draw nothing. Each is
// weak; delete it in the change that adds its real definition.
#include <GL/gl.h>

#include "graphics2d/draw3d.h"
#include "io/plugin_host.h"
#include "render/terrain.h"
#include "shell/gl_ext.h"
#include "scene/scene_layers.h"
#include "shell/shared_records.h"
#include "world/objects.h"
#include "world/world_lists.h"

#define SV_STANDIN __attribute__((weak))

// The empty layers still issue their drawing phases, so plug-ins see the same sequence.
SV_STANDIN void plot_vectors1()
{
    SVPDoDrawingHook(6);
    SVPDoDrawingHook(7);
}
SV_STANDIN void plot_vectors2() {}
// The least of the object layer: the placed objects of every in-range cell of the plot
// box (the autogen comes with its own module). At night the lit textures on unit 1 add
// to the day ones.
SV_STANDIN void plot_cus_spec()
{
    const int use_lites = ren.lite_rat_on > 0;
    OGL_poly_offset(1);
    if (use_lites && p_glActiveTextureARB) {
        p_glActiveTextureARB(GL_TEXTURE0_ARB + 1);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_ADD);
        p_glActiveTextureARB(GL_TEXTURE0_ARB);
    }
    glShadeModel(GL_FLAT);
    const int i1 = ren.i1_plot < 0 ? 0 : ren.i1_plot, j1 = ren.j1_plot < 0 ? 0 : ren.j1_plot;
    const int i2 = ren.i2_plot > WORLD_GRID_I - 1 ? WORLD_GRID_I - 1 : ren.i2_plot;
    const int j2 = ren.j2_plot > WORLD_GRID_J - 1 ? WORLD_GRID_J - 1 : ren.j2_plot;
    for (int i = i1; i <= i2; i++)
        for (int j = j1; j <= j2; j++) {
            if (!ter_inrange[i][j]) continue;
            for (const vec_ins_struct& ins : buc[i][j].vec_ins)
                plot_build_obj(ins.mod, 0, ins.xyzpsi[0], ins.xyzpsi[1], ins.xyzpsi[2], ins.xyzpsi[3], 0, 0, use_lites, 1);
        }
    if (use_lites && p_glActiveTextureARB) {
        p_glActiveTextureARB(GL_TEXTURE0_ARB + 1);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        p_glActiveTextureARB(GL_TEXTURE0_ARB);
    }
    glShadeModel(GL_SMOOTH);
    OGL_poly_offset(0);
}
SV_STANDIN void plot_fires() {}
SV_STANDIN void manage_ships() {}
SV_STANDIN void plot_cars() {}
SV_STANDIN void SCN_plot_balloons() {}
SV_STANDIN void plot_plane_2D(float, float, float, float) {}
SV_STANDIN void plot_vis_wash() {}
SV_STANDIN void spawn_vis_wash(float, float, float, float, float, float, float, float, float, int) {}
SV_STANDIN void plot_flight_path_3d() {}
SV_STANDIN void SCN_plot_tow_lines() {}
SV_STANDIN void SCN_plot_slung_load() {}
SV_STANDIN void SCN_plot_chute() {}
SV_STANDIN void SCN_refuel() {}
SV_STANDIN void HUD_HOOPS_plot() {}
