#include "render/world_frame.h"
#include "shell/shared_records.h"
#include "shell/prefs.h"
#include "render/atmosphere.h"
#include <GL/gl.h>

// Stand-in until the world renderer lands: the defaults that others rely on and the
// general preference file; no textures, stars or drawing yet.
void init_world_rendering(int mode)
{
    if (mode != 0) return;
    atm.vis_frmult = 1.0f;
    handle_prefs(PREF_GENERAL, PREF_READ, gen_path);
}

// The local air of the standard day at the user's aircraft, until the world math lands.
void WORLD_math_per_frame()
{
    const double h = flt[0].dob_ele;
    float T, P, rho, a;
    find_standard_air(env.planet, (float)h, &T, &P, &rho, &a);
    con.lcl_T_cel = T;
    con.lcl_P_pas = P;
    con.lcl_r_met = rho;
    con.lcl_sig = con.sl_r_met > 0.0f ? rho / con.sl_r_met : 0.0f;
    con.lcl_a = a;
    const double r = con.planet_rad + h;
    if (r > 1.0) con.lcl_g = (float)(con.planet_mu / (r * r));
}

// Nothing is drawn yet but the cleared window.
void WORLD_scene_per_frame()
{
    glClearColor(0.35f, 0.55f, 0.8f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Stand-in until the map screens land: only the zoom step of the map screens, without
// the re-centring and the map scale.
void handle_pan_zoom(int key_code)
{
    const int w = mnw.top_win;
    if (w != 16 && w != 19 && w != 23) return;
    if (key_code == 31745 && mnw.map_zoom <= 5000) mnw.map_zoom *= 1.1f;
    if (key_code == 31746 && mnw.map_zoom >= 1) mnw.map_zoom /= 1.1f;
    if (mnw.map_zoom < 1) {
        mnw.map_zoom = 1;
        mnw.map_os_x = env.lo_x;
        mnw.map_os_z = env.hi_z;
    }
}
