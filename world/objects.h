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
