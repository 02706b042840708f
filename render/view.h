// The camera of a dome render: placement by view type, view actions, look offsets, zoom,
// the final view angles and the projection window (view.cpp), and the view cone and
// terrain window (view_cone.cpp). Main thread; rates act per call with dome_dt.
//
// View types are the view menu's item codes 1500..1538 in ren.view_type_act; commands
// arrive in ren.view_menu_TYPE and ren.view_menu_ACTION (<= 0 none) and are consumed by
// the next call.
#pragma once
#include "render/world_frame.h"

void WORLD_view_per_frame();
// stage 1 of a dome render: followed object, network roles, view action, view selection,
// placement (unless a plug-in or peer owns the camera), look-at, then the orientation:
// cockpit offsets, zoom, final angles, sky cone box, projection window (mnw.x1_rat..)

void get_euler_from_eulers(float psi1, float psi2, float psi3, float* psi, float the1, float the2, float the3,
                           float* the, float phi1, float phi2, float phi3, float* phi);
// attitude 1 given relative to attitude 2, 2 relative to 3 (degrees): the resulting
// heading 0..360, pitch and roll in the world

void view_to_wrl(const float* xyz_lcl, float* xyz_wrl);
// a vector in view axes (x right, y up, z back) turned into world axes by the final angles

void body_to_wrl(float psi, float the, float phi, const float* xyz_body, float* xyz_wrl);
// the body-to-world rotation R(psi, the, phi) of a vector (x right, y up, z aft)

float VIEW_held_fov();
// degrees: ren.FOV held to 1..170 (60 when not finite), the field of view the projection,
// the view cone and the sky all use

float VIEW_held_angle(float deg);
// a preference's or plug-in's view angle (the window offsets, the dome reference) as the
// camera uses it: 0 when not finite, else held to -360..360 degrees
float VIEW_held_shift(float rat);
// a window shift of the preferences in half-widths: 0 when not finite, else -10..10

void WORLD_view_cone(float H);
// stage 4: view octant, ground cone corners, view latitude/longitude/elevation, the
// surface under the viewpoint and the plot box; H the dome render's effective height

void VIEW_ground_cone_box(float buffer);
// the ground cone's box widened by buffer and held to the region, with the cone's
// buffer and fog radius, for the layers that test points against the cone

bool VIEW_in_ground_cone(float x, float z);
// whether the point is in the ground cone as VIEW_ground_cone_box last widened it: in
// its box, on the inner side of its edges, and within the fog radius where fog ends the
// view (else inside the far edges)

void WORLD_reset_view();
// forgets the camera's module state (orbit distance and angles in use, replay snapshot)
void WORLD_drop_replay();
// leaves replay without bringing back the aircraft it was entered with (a new flight
// start): the held snapshot is forgotten; nothing when not replaying

enum { VIEW_FORWARD = 1500, VIEW_TOWER = 1515, VIEW_RUNWAY = 1516, VIEW_CHASE = 1518, VIEW_ORBIT = 1519,
       VIEW_ORBIT_PANEL = 1520, VIEW_STILL_SPOT = 1521, VIEW_LINEAR_SPOT = 1522, VIEW_HUD = 1524,
       VIEW_SCENERY = 1525, VIEW_WEAPON = 1538 };
