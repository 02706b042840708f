/* Draws the airports itself: answers 0 to the airport phase (10, before), so the simulator
 * leaves its runways and taxiways undrawn and the terrain shows where they would be. */
#include "SVHK.h"
#include <stdio.h>

static int no_airports(int phase, int before, void* refcon) { return 0; }

int SVPluginStart(char* name, char* signature, char* description)
{
    SVHKRegisterDrawCallback(no_airports, SVHKPhase_Airports, 1, NULL);
    snprintf(name, SVHK_TEXT_MAX, "%s", "No airports");
    snprintf(signature, SVHK_TEXT_MAX, "%s", "quellmont.samples.no_airports");
    snprintf(description, SVHK_TEXT_MAX, "%s", "Keeps the airports from being drawn.");
    return 1;
}

void SVPluginStop(void) {}
int  SVPluginEnable(void) { return 1; }
void SVPluginDisable(void) {}
void SVPluginReceiveMessage(int from, int message, intptr_t param) {}
