/* Its enable answers 0, so it stays disabled and none of its callbacks runs. */
#include "SVHK.h"
#include <stdio.h>

static float loop(float since, float elapsed, int counter, void* refcon)
{
    SVHKDebugString("stays_off called\n");
    return -1.0f;
}
static int read_one(void* refcon) { return 1; }

int SVPluginStart(char* name, char* signature, char* description)
{
    snprintf(name, SVHK_TEXT_MAX, "%s", "Stays off");
    snprintf(signature, SVHK_TEXT_MAX, "%s", "quellmont.samples.stays_off");
    snprintf(description, SVHK_TEXT_MAX, "%s", "Answers 0 from its enable.");
    SVHKRegisterFlightLoopCallback(loop, -1.0f, NULL);
    SVHKRegisterDataAccessor("samples/stays_off/one", SVHKType_Int, 0, read_one, NULL, NULL, NULL,
                             NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);
    return 1;
}

int SVPluginEnable(void) { return 0; }

void SVPluginReceiveMessage(int from, int message, intptr_t param) { SVHKDebugString("stays_off called\n"); }
