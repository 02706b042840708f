/* Holds the multiplayer planes: slot 2 flies the "Albatross J4", the simulator moves
 * three aircraft itself, and the plug-in draws slots 1 and 2 at phase 25 beside the
 * user's aircraft.
 *   samples/planes/drawn  int: aircraft drawn through the library */
#include "SVHK.h"
#include <stdio.h>
#include <string.h>

static char model[SVHK_PATH_MAX];
static int drawn;
static int held;

static int draw_planes(int phase, int before, void* refcon)
{
    SVHKCameraPosition_t c;
    SVHKReadCameraPosition(&c);
    for (int slot = 1; slot <= 2; ++slot) {
        SVHKDrawAircraft(slot, c.x + 30.0f * (float)slot, c.y, c.z - 80.0f, 0.0f, 0.0f, 0.0f, 1, NULL);
        ++drawn;
    }
    return 1;
}

/* The model loads once the simulator has told the library its aircraft count: try again
 * each second until slot 2 has it. */
static float keep_model(float since, float elapsed, int counter, void* refcon)
{
    char name[SVHK_PATH_MAX], path[SVHK_PATH_MAX];
    name[0] = path[0] = 0;
    SVHKGetNthAircraftModel(2, name, path);
    if (held && strcmp(name, "Albatross J4.acf") != 0)
        SVHKSetAircraftModel(2, model);
    return 1.0f;
}

static int read_drawn(void* refcon) { return drawn; }

int SVPluginStart(char* name, char* signature, char* description)
{
    char system[SVHK_PATH_MAX];
    SVHKGetSystemPath(system);
    snprintf(model, sizeof model, "%.400sAircraft/Heavy Metal/Albatross J4/Albatross J4.acf", system);
    SVHKRegisterDataAccessor("samples/planes/drawn", SVHKType_Int, 0, read_drawn, NULL, NULL, NULL, NULL, NULL,
                             NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);
    snprintf(name, SVHK_TEXT_MAX, "%s", "Planes");
    snprintf(signature, SVHK_TEXT_MAX, "%s", "quellmont.samples.planes");
    snprintf(description, SVHK_TEXT_MAX, "%s", "Holds the multiplayer planes and draws two.");
    return 1;
}

void SVPluginStop(void) {}

int SVPluginEnable(void)
{
    held = SVHKAcquirePlanes(NULL, NULL, NULL);
    if (held) {
        SVHKSetActiveAircraftCount(3);
        SVHKSetAircraftModel(2, model);
        SVHKRegisterDrawCallback(draw_planes, SVHKPhase_Airplanes, 0, NULL);
        SVHKRegisterFlightLoopCallback(keep_model, 1.0f, NULL);
    }
    return 1;
}

void SVPluginDisable(void)
{
    SVHKUnregisterDrawCallback(draw_planes, SVHKPhase_Airplanes, 0, NULL);
    SVHKUnregisterFlightLoopCallback(keep_model, NULL);
    SVHKReleasePlanes();
    held = 0;
}

void SVPluginReceiveMessage(int from, int message, intptr_t param) {}
