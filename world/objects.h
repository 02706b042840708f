// The object list: every 3-D object the simulator draws from a model (scenery objects,
// network-announced objects, an aircraft's cockpit interior), each held once.
#pragma once

enum {
    OBJ_TYPE_FILE = 8,        // a scenery object file
    OBJ_TYPE_COCKPIT = 106,   // an aircraft's "_cockpit.obj"
    OBJ_BUILD_REGION = 10,    // placed by a scenery tile
    OBJ_BUILD_NET = 12,       // announced by a network peer
    OBJ_BUILD_COCKPIT = 13,   // an aircraft's cockpit interior
};

int build_obs(float x_cent, float z_cent, float psi, float dh, char* basic_path, int object_type, int build_type);
// the index of the object named basic_path in the object list, creating it the first
// time that name is seen; -1 when no object file can be read for it

void plot_build_obj(int M, int L, float x, float y, float z, float psi, float the, float phi, int nite, int DL_type);
// object M of the object list at local (x, y, z) m, heading, pitch and roll in degrees;
// level L, nite 1 the night lists, DL_type 0 compile, 1 draw placed, 2 draw the
// commands directly. An M outside the object list draws nothing.
