/* Refuses to run; what it registered while starting goes with it. */
#include "SVHK.h"
#include <stdio.h>

static float never(float since, float elapsed, int counter, void* refcon) { return -1.0f; }

int SVPluginStart(char* name, char* signature, char* description)
{
    snprintf(name, SVHK_TEXT_MAX, "%s", "Refuses");
    snprintf(signature, SVHK_TEXT_MAX, "%s", "quellmont.samples.refuses");
    snprintf(description, SVHK_TEXT_MAX, "%s", "Answers 0 from its start.");
    SVHKRegisterFlightLoopCallback(never, -1.0f, NULL);
    SVHKShareData("samples/shared_int", SVHKType_Int, NULL, NULL);
    return 0;
}
