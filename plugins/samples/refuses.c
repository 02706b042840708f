/* Refuses to run; what it registered while starting goes with it. */
#include "SVHK.h"
#include <string.h>

static float never(float since, float elapsed, int counter, void* refcon) { return -1.0f; }

int SVPluginStart(char* name, char* signature, char* description)
{
    strcpy(name, "Refuses");
    strcpy(signature, "quellmont.samples.refuses");
    strcpy(description, "Answers 0 from its start.");
    SVHKRegisterFlightLoopCallback(never, -1.0f, NULL);
    SVHKShareData("samples/shared_int", SVHKType_Int, NULL, NULL);
    return 0;
}
