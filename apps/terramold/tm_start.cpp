#include "apps/terramold/tm_start.h"

#include <cstdio>

#include "apps/terramold/tm_files.h"
#include "apps/terramold/tm_grid.h"
#include "apps/terramold/tm_terrain.h"
#include "apps/terramold/tm_view.h"
#include "render/world_init.h"
#include "shell/HL_TYPES.h"
#include "shell/startup.h"
#include "world/planet_nav.h"

void TM_start_up()
{
    MACIBM_init();
    TM_forget_tile();
    TM_forget_terrain();
    env.planet = 0;
    env.lat_sou = 33.0f;
    env.lon_wes = -119.0f;
    set.units = 625;
    set.mainW_tab = 0;
    set.map_mode = 1;
    set.vec_mode = 7;
    set.obj_mode = 0;
    set.show_polynum = set.show_texname = set.show_tex = 1;
    set.tex_list_os = -97;
    for (auto& t : set.texpath) snprintf(t, sizeof t, "Untitled");
    atm.wave_amp = 999;
    atm.wave_speed = 5;
    atm.wave_dir = 45;
    init_world_rendering(0);   // the shell's defaults, then the preferences over everything
    set.apt_dirty = set.nav_dirty = set.env_dirty = set.has_overlay = 0;
    set.map_tex_app = set.map_tex_app < -97 || set.map_tex_app > 499 ? -49 : set.map_tex_app;
    set_planet_specs(env.planet);
    set.map_i_elev = TM_imax() / 2;
    set.map_j_elev = TM_jmax() / 2;
    setup_for_mode(set.mainW_tab);   // the map area, before the tile's view is set from it
    read_planet_nav();
    init_world_rendering(2);
    setup_for_mode(set.mainW_tab);
}
