// env: the world environment of the loaded region. Written by the world loader;
// the shell clears it at start-up.
#pragma once
#include <cstdint>

struct env_struct {
    int32_t planet;                 // 0 Earth, 1 Mars
    float   lat_sou, lon_wes;       // degrees: south-west corner of the loaded region
    float   lo_x, hi_x, lo_z, hi_z; // m, local frame: region bounds x 1.01
    char    custom_scene_path[500]; // active custom scenery package, "" none
    float   mag_var;                // degrees: added to a true heading or course to give a magnetic one

    // ships: boat 0 the carrier, 1 the frigate; the ship mover and the region shift move them
    float   boat_psi[6], boat_the[6], boat_phi[6];  // degrees: heading, pitch, roll
    float   boat_x[6], boat_y[6], boat_z[6];        // m, local frame: ship origins
    float   boat_vpsi[6], boat_vthe[6], boat_vphi[6];  // deg/s: rates of heading, pitch, roll

    // the surface under the user's aircraft: the renderer resets these before each dome,
    // the scene drawing and the flight start set them, the flight model reads them
    int32_t surf_tex;               // surface code: texture id of what lies under the aircraft (49 terrain)
    float   roughness;              // roughness of the runway under the aircraft, 0 elsewhere
    int32_t rwy_wrl_over;           // index of the runway under the aircraft, -999 none
    float   obj_y_top;              // m: height of the runway or object top under the aircraft
    int32_t over_carr, over_frig, over_obs;  // over the carrier deck, the frigate deck, a runway or object top
    // the plane the last ground query used (a point and its normal); the network writes
    // it in network-terrain mode. Read it straight after one's own query.
    float   terrain_ctr[3], terrain_nrm[3];

    // lines: end 0 at the user's aircraft, end 1 the far end (local frame, m); the
    // physics step places the ends, the force build-up pulls on them
    float   tow_line[2][3];         // tow or winch line
    float   tow_line_alph, tow_line_beta;  // degrees: the tow rope's angles seen from the aircraft (force build-up)
    float   jet_line[2][3];         // slung-load line: 0 the carry point, 1 the load
    float   jet_vel[3];             // m/s, velocity of the slung load
};
