/* Broadcasts message 9000 when told to with message 9001, and counts what it hears. */
#include "SVHK.h"
#include <string.h>

static int heard;

static int read_heard(void* refcon) { return heard; }

int SVPluginStart(char* name, char* signature, char* description)
{
    strcpy(name, "Broadcaster");
    strcpy(signature, "quellmont.samples.broadcaster");
    strcpy(description, "Sends a message to every plug-in.");
    SVHKRegisterDataAccessor("samples/broadcaster/heard", SVHKType_Int, 0, read_heard, NULL, NULL, NULL,
                             NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);
    return 1;
}

void SVPluginReceiveMessage(int from, int message, intptr_t param)
{
    if (message == 9000)
        ++heard;
    if (message == 9001)
        SVHKSendMessageToPlugin(-1, 9000, 0);
}
