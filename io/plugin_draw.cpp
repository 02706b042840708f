// The plane-drawing service of the plug-in glue.
#include "io/plugin_draw.h"

#include <GL/gl.h>
#include <cstring>
#include "flightmodel/def_angles.h"
#include "scene/scene_layers.h"
#include "shell/HL_TYPES.h"
#include "shell/in_line.h"

static const SVHKPlaneDrawState_t default_state = {44, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.3f, 0.0f, 0.0f, 0.0f};

// What the draw borrows, kept aside for the one call. Static: the flight state and the
// definition's image are far too big for the stack. The deflection update writes more of
// the definition than the service sets (gear geometry, doors, sweep), so the whole
// stored image goes aside, not just the fields swapped in.
static flt_struct    flt_kept;
static unsigned char veh_kept[VEH_IMAGE_BYTES];

void SVDrawPlane(int plane, float x, float y, float z, float pitch, float roll, float yaw, int full,
                 SVHKPlaneDrawState_t* state)
{
    if (!intrange(plane, 0, ACF_SLOTS - 1) || plane >= intlim(set.numacf, 1, ACF_SLOTS)) return;
    const int p = plane;

    SVHKPlaneDrawState_t s = default_state;
    if (state) {
        // A size below 0 or beyond the record is the plug-in's mistake: take what is sure.
        const int n = intlim(state->structSize, 0, (int)sizeof s);
        memcpy(&s, state, (size_t)n);
    }

    flt_struct& f = flt[p];
    veh_struct& v = veh[p];
    flt_kept = f;
    memcpy(veh_kept, (const void*)&v, sizeof veh_kept);

    f.dat_x = x;
    f.dat_y = y;
    f.dat_z = z;
    f.dob_x = x;
    f.dob_y = y;
    f.dob_z = z;
    f.the = pitch;
    f.phi = roll;
    f.psi = yaw;
    for (int g = 67; g <= 72; g++) v.gear_deploy[g] = s.gearPosition;   // all six gears, as the multiplayer references
    f.flap_rat = s.flapRatio;
    v.spo1_up = s.spoilerRatio;
    f.sbrk_rat = s.speedBrakeRatio;
    f.slat_rat = s.slatRatio;
    f.swdi_rat = s.wingSweep;
    f.FC_ptch = s.yolkPitch;
    f.FC_hdng = s.yolkHeading;
    f.FC_roll = s.yolkRoll;
    for (int e = 0; e < VEH_ENGINES; e++) {
        f.CONT_thro_ref[e] = s.thrust;
        f.POINT_tac_rad[e] = 20.0f;   // above the blades' limit: propellers show as discs
    }
    f.nav_lite = f.bea_lite = f.str_lite = f.lan_lite = f.tax_lite = 1;
    update_def_angles(p);

    if (full) {
        plot_plane_3D(p, 2);
    } else {
        // undo the placement the far drawing applies: its lights land round the origin
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glRotatef(roll, 0.0f, 0.0f, 1.0f);
        glRotatef(pitch, -1.0f, 0.0f, 0.0f);
        glRotatef(yaw, 0.0f, 1.0f, 0.0f);
        glTranslatef(-x, -y, -z);
        plot_plane_3D(p, 0);
        glMatrixMode(GL_MODELVIEW);
        glPopMatrix();
    }

    memcpy((void*)&v, veh_kept, sizeof veh_kept);
    f = flt_kept;
}
