/* Draws over the flight view and can hide the scenery objects: a dark box with a line of
 * text in the 2-D overlay (phase 50, after), and an answer to the scenery objects' phase
 * (20, before) read each time from a data reference, so anyone can switch it:
 *   samples/overlay/objects   int: the phase-20 answer, 1 at start (0 hides the objects)
 *   samples/overlay/show      int: 1 at start, 0 draws neither box nor text
 * The box spans x 100-400 and y 150-300 (y up); the text starts at (120, 250). */
#include "SVHK.h"
#include <stdio.h>

static int objects_answer = 1;
static int show = 1;
static SVHKDataRef objects_ref;
static float text_colour[3] = {1.0f, 0.85f, 0.2f};
static char text[] = "OVERLAY SAMPLE";

static int  read_int(void* refcon) { return *(int*)refcon; }
static void write_int(void* refcon, int value) { *(int*)refcon = value; }

static int objects_phase(int phase, int before, void* refcon)
{
    return objects_ref ? SVHKGetDatai(objects_ref) : 1;
}

static int overlay_phase(int phase, int before, void* refcon)
{
    if (show) {
        SVHKDrawTranslucentDarkBox(100, 300, 400, 150);
        SVHKDrawString(text_colour, 120, 250, text, NULL, 0);
    }
    return 1;
}

static void publish(const char* name, int* variable)
{
    SVHKRegisterDataAccessor(name, SVHKType_Int, 1, read_int, write_int, NULL, NULL, NULL, NULL, NULL, NULL,
                             NULL, NULL, NULL, NULL, variable, variable);
}

int SVPluginStart(char* name, char* signature, char* description)
{
    publish("samples/overlay/objects", &objects_answer);
    publish("samples/overlay/show", &show);
    objects_ref = SVHKFindDataRef("samples/overlay/objects");
    SVHKRegisterDrawCallback(objects_phase, SVHKPhase_Objects, 1, NULL);
    SVHKRegisterDrawCallback(overlay_phase, SVHKPhase_Window, 0, NULL);
    snprintf(name, SVHK_TEXT_MAX, "%s", "Overlay");
    snprintf(signature, SVHK_TEXT_MAX, "%s", "quellmont.samples.overlay");
    snprintf(description, SVHK_TEXT_MAX, "%s", "A dark box with text over the view; can hide the objects.");
    return 1;
}

void SVPluginStop(void) {}
int  SVPluginEnable(void) { return 1; }
void SVPluginDisable(void) {}
void SVPluginReceiveMessage(int from, int message, intptr_t param) {}
