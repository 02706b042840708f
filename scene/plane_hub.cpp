// Kept apart from the part drawing so a caller of the hub frame does not link the parts.
#include "scene/plane_hub.h"

#include <GL/gl.h>
#include <cmath>
#include "shell/shared_records.h"

// the blade count when it is a whole number from 1 up; 0 otherwise (a negative or huge
// count from a file would loop without end)
int PART_blade_count(float num_blades)
{
    if (!(num_blades >= 1.0f && num_blades <= 100.0f) || num_blades != floorf(num_blades)) return 0;
    return (int)num_blades;
}

void PART_hub_frame(int p, int en)
{
    const veh_struct& v = veh[p];
    const flt_struct& f = flt[p];
    glTranslatef(v.Xarm[en], v.Yarm[en], v.Zarm[en]);
    // the vectoring pivot sits off the hub: turn into the nacelle's frame, shift, turn back
    glRotatef(-f.vert_nace_cant_vector[en], -1.0f, 0.0f, 0.0f);
    glRotatef(-v.side_cant_init[en], 0.0f, 1.0f, 0.0f);
    glTranslatef(0.0f, v.vectarmY, v.vectarmZ);
    glRotatef(v.side_cant_init[en], 0.0f, 1.0f, 0.0f);
    glRotatef(f.vert_nace_cant_vector[en], -1.0f, 0.0f, 0.0f);
    glRotatef(-f.vert_disc_cant_cyclic[en], -1.0f, 0.0f, 0.0f);
    glRotatef(-f.side_disc_cant_cyclic[en], 0.0f, 1.0f, 0.0f);
    glRotatef(f.tire_rotation[en], 0.0f, 0.0f, 1.0f);
}
