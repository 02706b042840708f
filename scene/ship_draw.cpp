// Ship management's render pass: per dome render the wakes, then every structure that
// lies in the ground cone, drawn on its origin and attitude. It reads the state the frame
// pass wrote and writes only the cone fields of ren. Compiled per program: the settings
// record says whether ships are shown.
#include "scene/ships.h"

#include <GL/gl.h>
#include <cmath>
#include "render/view.h"
#include "scene/scene_layers.h"
#include "shell/HL_TYPES.h"
#include "shell/math_helpers.h"

static bool slot_finite(int b)
{
    return std::isfinite(env.boat_x[b]) && std::isfinite(env.boat_y[b]) && std::isfinite(env.boat_z[b]) &&
           std::isfinite(env.boat_psi[b]) && std::isfinite(env.boat_the[b]) && std::isfinite(env.boat_phi[b]);
}

static void draw_ship(int b)
{
    glPushMatrix();
    glTranslatef(env.boat_x[b], env.boat_y[b], env.boat_z[b]);
    glRotatef(-env.boat_psi[b], 0.0f, 1.0f, 0.0f);
    glRotatef(-env.boat_the[b], -1.0f, 0.0f, 0.0f);
    glRotatef(-env.boat_phi[b], 0.0f, 0.0f, 1.0f);
    if (b == SHIP_CARR) draw_a_carr(env.boat_x[b], env.boat_z[b]);
    else draw_a_frig(env.boat_x[b], env.boat_z[b]);
    glPopMatrix();
}

static void draw_rig(int b)
{
    glPushMatrix();
    glTranslatef(env.boat_x[b], env.boat_y[b], env.boat_z[b]);
    if (b == SHIP_OPLA) draw_a_opla(env.boat_x[b], env.boat_y[b], env.boat_z[b]);
    else draw_a_orig(env.boat_x[b], env.boat_y[b], env.boat_z[b]);
    glPopMatrix();
}

template <class S> static void manage_for(const S& s)
{
    if constexpr (is_sim_set<S>) {
        const flt_struct& f = flt[0];
        SHIP_wake_draw(2, (float)f.dob_x, f.terrain_y_cg, (float)f.dob_z, f.V_msc > 1.0f ? f.V_msc : 1.0f);
        if (!s.drawboats) return;
        if (slot_finite(0)) SHIP_wake_draw(0, env.boat_x[0], env.boat_y[0], env.boat_z[0], 15.0f);
        if (slot_finite(1)) SHIP_wake_draw(1, env.boat_x[1], env.boat_y[1], env.boat_z[1], 10.0f);
        VIEW_ground_cone_box(500.0f);
        for (int b : {SHIP_CARR, SHIP_FRIG}) {
            if (slot_finite(b) && VIEW_in_ground_cone(env.boat_x[b], env.boat_z[b])) draw_ship(b);
        }
        for (int b : {SHIP_OPLA, SHIP_ORIG})
            if (slot_finite(b) && VIEW_in_ground_cone(env.boat_x[b], env.boat_z[b])) draw_rig(b);
    }
}

void manage_ships() { manage_for(set); }
