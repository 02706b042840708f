// Aircraft-frame vectors into world axes.
#include "scene/plane_scene.h"

#include "shell/shared_records.h"

void veh_to_wrl(float x_lcl, float y_lcl, float z_lcl, float* x_psi, float* y_psi, float* z_psi, int w)
{
    const flt_struct& f = flt[w];
    // roll, then pitch, then heading: the reverse of the order the placement undoes them
    const float x_phi = y_lcl * f.sin_phi + x_lcl * f.cos_phi;
    const float y_phi = y_lcl * f.cos_phi - x_lcl * f.sin_phi;
    const float z_phi = z_lcl;
    const float y_the = y_phi * f.cos_the - z_phi * f.sin_the;
    const float z_the = y_phi * f.sin_the + z_phi * f.cos_the;
    *x_psi = x_phi * f.cos_psi - z_the * f.sin_psi;
    *y_psi = y_the;
    *z_psi = x_phi * f.sin_psi + z_the * f.cos_psi;
}
