/* Records every drawing phase it is called for, before and after, in the order they come:
 *   samples/phases/order   int array: phase * 2 + before for each call, oldest first
 *   samples/phases/count   int: calls recorded; writing any value empties the record
 * It answers 1 to each, so it changes nothing of what is drawn. */
#include "SVHK.h"
#include <stdio.h>

#define PHASES_MAX 8192

static int order[PHASES_MAX];
static int count;

static int record(int phase, int before, void* refcon)
{
    if (count < PHASES_MAX)
        order[count++] = phase * 2 + (before ? 1 : 0);
    return 1;
}

static int read_order(void* refcon, int* values, int offset, int max)
{
    if (!values)
        return count;
    int n = 0;
    for (int i = offset; i >= 0 && i < count && n < max; ++i)
        values[n++] = order[i];
    return n;
}

static int  read_count(void* refcon) { return count; }
static void write_count(void* refcon, int value) { count = 0; }

int SVPluginStart(char* name, char* signature, char* description)
{
    SVHKRegisterDataAccessor("samples/phases/order", SVHKType_IntArray, 0, NULL, NULL, NULL, NULL, NULL, NULL,
                             read_order, NULL, NULL, NULL, NULL, NULL, NULL, NULL);
    SVHKRegisterDataAccessor("samples/phases/count", SVHKType_Int, 1, read_count, write_count, NULL, NULL, NULL,
                             NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);
    for (int phase = SVHKPhase_FirstScene; phase <= SVHKPhase_LastCockpit; phase += 5) {
        SVHKRegisterDrawCallback(record, phase, 1, NULL);
        SVHKRegisterDrawCallback(record, phase, 0, NULL);
    }
    snprintf(name, SVHK_TEXT_MAX, "%s", "Phases");
    snprintf(signature, SVHK_TEXT_MAX, "%s", "quellmont.samples.phases");
    snprintf(description, SVHK_TEXT_MAX, "%s", "Records the drawing phases it is called for.");
    return 1;
}

void SVPluginStop(void) {}
int  SVPluginEnable(void) { return 1; }
void SVPluginDisable(void) {}
void SVPluginReceiveMessage(int from, int message, intptr_t param) {}
