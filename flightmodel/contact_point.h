// Contact-point forces: one point of an aircraft that may touch the surface (a wheel of
// a gear leg or a point of the airframe), its spring, damper and friction forces, and
// for wheels the tyre's spin, wear and state.
#pragma once

int handle_contact_point(int w, int en, float x_glo_ctr, float vx_glo_ctr, float x_veh, float vx_veh, float fco_roll,
                         float y_glo_ctr, float vy_glo_ctr, float y_veh, float vy_veh, float fco_stat, float spr_con,
                         float* tire_steer, float z_glo_ctr, float vz_glo_ctr, float z_veh, float vz_veh,
                         float fco_kine, float spr_dmp);
// Slot w (0, the user's aircraft; thumps play only for it), part en (67-72 a tyre, any
// other an airframe point); per axis the aircraft's world position and velocity, the
// point's body position and own body velocity (the aircraft's rotation is added here),
// then one of the coefficients (rolling, static, kinetic) and the spring (N/m), the steer
// angle (deg; written for castoring legs) and the damper (N per m/s). Queries the ground
// under the point with the aircraft's cached cell, adds the forces to the gear totals
// and returns 1 in contact (or for a nose wheel held by the catapult), else 0. Tyre
// state (spin, rotation, wear and burst, skid, strut figures) is kept for parts 67-72.

void CP_tire_clear(int w, int en);
// Tyre part en (67-72) of slot w whose point find_local_y_clear is known to answer clear
// from the cached cell, with no catapult holding it: the tyre state handle_contact_point
// leaves then (it returns 0 and adds no force), without the query or the point's motion.

struct hard_contacts_struct {
    float airframe_mps;   // the fastest any point but a wheel (the airframe's, a blade tip) met its surface
    float leg_N[6];       // each gear leg's heaviest load, N, as its strut was asked to carry it
    float strut_cap_N;    // the most a strut pushes with: a leg asked for more bottomed out
};

hard_contacts_struct CP_take_hard_contacts();
// the hardest contacts of the user's aircraft since the last call, which clears them

void CP_blade_strike(float x_veh, float y_veh, float z_veh);
// a blade tip of the user's aircraft is in the ground at this body point (m): its speed
// over the surface beneath counts among the hardest contacts as an airframe point's
