/* Draws the cockpit itself: answers 0 to the panel phase (40, before), so the simulator
 * leaves its backdrop undrawn and the world shows through where the backdrop would be. */
#include "SVHK.h"
#include <stdio.h>

static int no_backdrop(int phase, int before, void* refcon) { return 0; }

int SVPluginStart(char* name, char* signature, char* description)
{
    SVHKRegisterDrawCallback(no_backdrop, SVHKPhase_Panel, 1, NULL);
    snprintf(name, SVHK_TEXT_MAX, "%s", "No backdrop");
    snprintf(signature, SVHK_TEXT_MAX, "%s", "quellmont.samples.no_backdrop");
    snprintf(description, SVHK_TEXT_MAX, "%s", "Keeps the cockpit backdrop from being drawn.");
    return 1;
}

void SVPluginStop(void) {}
int  SVPluginEnable(void) { return 1; }
void SVPluginDisable(void) {}
void SVPluginReceiveMessage(int from, int message, intptr_t param) {}
