/* A camera circling the user's aircraft 50 m out, once every 20 s, 10 m above it, looking
 * at it. It takes the camera when enabled, for as long as the shared int
 * "samples/camera/how_long" says (1 until the view changes, else until disabled; 2 when
 * unset), and publishes where it last put it:
 *   samples/camera/position  float array: x, y, z, pitch, heading, roll, zoom */
#include "SVHK.h"
#include <math.h>
#include <stdio.h>

static SVHKDataRef how_long;
static SVHKDataRef at[3];     /* the user's aircraft, where the simulator publishes it */
static float centre[3];
static int have_centre;
static float last[7];

static float value_of(SVHKDataRef ref)
{
    return SVHKGetDataRefTypes(ref) & SVHKType_Double ? (float)SVHKGetDatad(ref) : SVHKGetDataf(ref);
}

static int circle(SVHKCameraPosition_t* p, int losing, void* refcon)
{
    if (!p) {
        have_centre = 0;
        return 0;
    }
    if (at[0] && at[1] && at[2]) {
        for (int i = 0; i < 3; ++i)
            centre[i] = value_of(at[i]);
    } else if (!have_centre) {
        /* No published position: the view the simulator had when the camera was taken,
         * which is at the aircraft, stays the centre. */
        centre[0] = p->x, centre[1] = p->y, centre[2] = p->z;
    }
    have_centre = 1;
    const float a = SVHKGetElapsedTime() * 2.0f * 3.14159265f / 20.0f;
    const float cx = centre[0], cy = centre[1], cz = centre[2];
    p->x = cx + 50.0f * sinf(a);
    p->z = cz + 50.0f * cosf(a);
    p->y = cy + 10.0f;
    p->heading = -a * 180.0f / 3.14159265f;   /* x east, z south: this faces the centre */
    p->pitch = -11.3f;
    p->roll = 0.0f;
    p->zoom = 1.0f;
    last[0] = p->x, last[1] = p->y, last[2] = p->z, last[3] = p->pitch, last[4] = p->heading;
    last[5] = p->roll, last[6] = p->zoom;
    return 1;
}

static int read_position(void* refcon, float* values, int offset, int max)
{
    int n = 0;
    if (!values)
        return 7;
    for (int i = offset; i >= 0 && i < 7 && n < max; ++i)
        values[n++] = last[i];
    return n;
}

int SVPluginStart(char* name, char* signature, char* description)
{
    SVHKShareData("samples/camera/how_long", SVHKType_Int, NULL, NULL);
    how_long = SVHKFindDataRef("samples/camera/how_long");
    at[0] = SVHKFindDataRef("sim/flightmodel/position/local_x");
    at[1] = SVHKFindDataRef("sim/flightmodel/position/local_y");
    at[2] = SVHKFindDataRef("sim/flightmodel/position/local_z");
    SVHKRegisterDataAccessor("samples/camera/position", SVHKType_FloatArray, 0, NULL, NULL, NULL, NULL, NULL, NULL,
                             NULL, NULL, read_position, NULL, NULL, NULL, NULL, NULL);
    snprintf(name, SVHK_TEXT_MAX, "%s", "Camera");
    snprintf(signature, SVHK_TEXT_MAX, "%s", "quellmont.samples.camera");
    snprintf(description, SVHK_TEXT_MAX, "%s", "Circles the user's aircraft.");
    return 1;
}

void SVPluginStop(void) {}

int SVPluginEnable(void)
{
    const int h = how_long ? SVHKGetDatai(how_long) : 0;
    SVHKControlCamera(h ? h : SVHKCamera_Forever, circle, NULL);
    return 1;
}

void SVPluginDisable(void)
{
    SVHKDontControlCamera();
    have_centre = 0;
}
void SVPluginReceiveMessage(int from, int message, intptr_t param) {}
