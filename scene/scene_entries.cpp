// The three scene entries of each dome render and the aircraft pass, plus the
// once-per-frame scene pass. Compiled per program: only the simulator draws a scene.
#include "scene/scene.h"

#include <GL/gl.h>
#include <cmath>
#include "graphics2d/draw2d.h"
#include "io/plugin_host.h"
#include "scene/airports.h"
#include "scene/roads.h"
#include "scene/scene_layers.h"
#include "scene/ships.h"
#include "scene/trailing.h"
#include "shell/HL_TYPES.h"
#include "shell/gl_state.h"
#include "shell/in_line.h"
#include "world/objects.h"

static constexpr float SQR_NM = 1852.0f * 1852.0f;   // m^2: one nautical mile squared
static constexpr float max_vis_ter_mtrs0 = 46300.0f;    // m: the farthest terrain drawn
static constexpr float sqr_max_dis_lite = max_vis_ter_mtrs0 * max_vis_ter_mtrs0;

int SCN_store_drawn(int p, int w)
{
    if (!intrange(p, 0, ACF_SLOTS - 1) || !intrange(w, 0, 23)) return 0;
    const wpn_struct& s = veh[p].wpn[w];
    if (s.type == 0) return 0;
    return !s.free_flyer || s.action_mode == 0 || s.action_mode == 1;
}

void SCN_update_per_frame()
{
    // The layers that set surfaces or move vessels join here as they land, so that they
    // advance once a frame whatever the number of dome renders or where the camera looks.
    APT_update_per_frame();
    ROAD_surface_under_user();   // roads draw first, so a runway over a road wins as drawn
    SCN_airport_surface();
    OBJ_hard_tops_near_user();   // objects stand on the airports: a roof wins
    SHIP_update_per_frame();     // ships draw last, so a deck wins as drawn
    TRAIL_refuel_update();       // fuel flows whether the tanker is in view or not
}

// ---- covering the terrain ----

template <class S> static void cover_terrain_for(const S& s)
{
    if constexpr (is_sim_set<S>) {
        if (!ren.ground_is_vis) {
            // Nothing of ours to draw, but the plug-ins' phases come every render, in order.
            for (int phase : {6, 7, 4, 5, 8, 9})
                if (phase != 6 || s.drawvectors) SVPDoDrawingHook(phase);
            return;
        }
        ren.car_size = 0;
        scn.sqr_max_dis_moving = ren.lite_rat_on > 0.3f ? sqr_max_dis_lite : SQR_NM;
        scn.sqr_max_dis_parked = SQR_NM;
        const bool vectors = s.drawvectors || s.drawtlines;
        if (vectors) plot_vectors1();
        else SVPDoDrawingHook(7);   // the linear features' closing phase comes with none drawn
        plot_airports();
        if (vectors) plot_vectors2();
        if (SVPDoDrawingHook(8)) {
            plot_cus_spec();
            plot_explosions();
            if (scn.fire_avail && con.sl_T_cel > 0.0f && atm.rain_set == 0.0f && s.drawfires) plot_fires();
            manage_ships();
            plot_cars();
            if (s.drawobjects && con.sl_T_cel >= 15.0f && con.sl_T_cel <= 25.0f && atm.vis_rep * con.mtrstonm > 5.0f)
                SCN_plot_balloons();
        }
        SVPDoDrawingHook(9);
    }
}

void APPLICATION_cover_terrain() { cover_terrain_for(set); }

// ---- the aircraft pass ----

template <class S> static void planes_ext_for(const S& s)
{
    if constexpr (is_sim_set<S>) {
        if (SVPDoDrawingHook(10)) {
            const int first = ren.view_is_external ? 0 : 1;   // in the cockpit the own aircraft has its own pass
            const int n = intlim(SVPGetNumberPlanesToHandle(s.numacf, 0), 0, ACF_SLOTS);
            OGL_setstate(0, 1, 2, 4, 8, 10);
            for (int p = first; p < n; p++)
                for (int w = 0; w < 24; w++)
                    if (SCN_store_drawn(p, w)) plot_weapon(p, w, 0);
            for (int p = first; p < n; p++) {
                const float x = (float)flt[p].dob_x, y = (float)flt[p].dob_y, z = (float)flt[p].dob_z;
                const float* lo = ren.xyz_lo_cone_sky;
                const float* hi = ren.xyz_hi_cone_sky;
                if (x + 100.0f < lo[0] || x - 100.0f > hi[0] || y + 100.0f < lo[1] || y - 100.0f > hi[1] ||
                    z + 100.0f < lo[2] || z - 100.0f > hi[2])
                    continue;
                const float dx = x - ren.view_xyz[0], dy = y - ren.view_xyz[1], dz = z - ren.view_xyz[2];
                const float dis = sqrtf(dx * dx + dy * dy + dz * dz);
                const float size = sqrtf(veh[p].size_x * veh[p].size_x + veh[p].size_z * veh[p].size_z);
                const int geo_vis = dis * 0.01f < ren.zoom_act * size ? 1 : 0;
                plot_plane_3D(p, geo_vis);
            }
        }
        SVPDoDrawingHook(11);
    }
}

void plot_planes_ext() { planes_ext_for(set); }

// ---- filling the sky ----

// power on the avionics bus: the battery, else the generators of turbines
template <class S> static bool avionics_powered(const S& s)
{
    if (!s.avionics || flt[0].fail_stat[44] == FLT_FAILED) return false;
    float bus = 0.0f;
    const int engines = intlim(veh[0].num_engines, 1, VEH_ENGINES);
    for (int c = 0; c < engines; c++) {
        const int t = veh[0].engn_type[c];
        if (s.battery) bus += flt[0].ENGN_bat_volt[c];
        else if (s.generator[c] && (t == 2 || t == 4 || t == 5 || t == 8)) bus += flt[0].ENGN_N1_[c] / 15.0f;
    }
    return fltlim(bus, 0.0f, 1.0f) > 0.1f;
}

template <class S> static void fill_sky_for(const S& s)
{
    if constexpr (is_sim_set<S>) {
        plot_planes_ext();
        plot_weapons();
        if (ren.ground_is_vis) plot_fence();
        if (scn.vis_math_level == 5) plot_vis_wash();
        if (ren.show_path) plot_flight_path_3d();
        SCN_plot_tow_lines();
        SCN_plot_slung_load();
        if (veh[0].chute_area > 0.0f && s.chute_on) SCN_plot_chute();
        if (veh[0].has_refuel && veh[1].has_refuel) SCN_refuel();
        if (veh[0].has_HOOPS_HUD &&
            (ren.view_type_act == 1524 || (ren.view_type_act == 1500 && s.HUD_on && avionics_powered(s))))
            HUD_HOOPS_plot();
    }
}

void APPLICATION_fill_sky() { fill_sky_for(set); }

// ---- the cockpit pass ----

template <class S> static void fill_screen_for(const S&)
{
    if constexpr (is_sim_set<S>) {
        const veh_struct& v = veh[0];
        const int vt = ren.view_type_act;
        const bool sideways = fabsf(ren.off_lat_deg) > 0.01f || fabsf(ren.off_lat_rat) > 0.01f;
        const bool own = (vt == 1500 && v.draw_geo_frnt_views) || (intrange(vt, 1505, 1513) && v.draw_geo_side_views) ||
                         (!ren.view_is_external && sideways && v.draw_geo_side_views);
        if (!own) return;
        glDepthMask(GL_TRUE);
        glClear(GL_DEPTH_BUFFER_BIT);   // the own aircraft is never hidden by the scene
        OGL_viewport(3, mnw.x1_rat, mnw.y1_rat, mnw.x2_rat, mnw.y2_rat, mnw.x1_pix, mnw.y1_pix, mnw.x2_pix, mnw.y2_pix,
                     0.1f, 200.0f, ren.zoom_act);
        glRotatef(ren.cock_the, -1.0f, 0.0f, 0.0f);
        glRotatef(ren.cock_psi, 0.0f, 1.0f, 0.0f);
        glTranslatef(-v.pe_xyz[0], -v.pe_xyz[1], -v.pe_xyz[2]);
        plot_plane_3D(0, 2);
        OGL_setstate(0, 1, 2, 4, 8, 10);
        for (int w = 0; w < 24; w++)
            if (SCN_store_drawn(0, w)) plot_weapon(0, w, 1);
    }
}

void APPLICATION_fill_screen() { fill_screen_for(set); }
