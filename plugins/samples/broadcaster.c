/* Broadcasts message 9000 when told to with message 9001, and counts what it hears. */
#include "SVHK.h"
#include <stdio.h>

/* The message handler raises one static count, and the int accessor registered at start lets other
   plug-ins read it by name. */
static int heard;

static int read_heard(void* refcon) { return heard; }

int SVPluginStart(char* name, char* signature, char* description)
{
    snprintf(name, SVHK_TEXT_MAX, "%s", "Broadcaster");
    snprintf(signature, SVHK_TEXT_MAX, "%s", "quellmont.samples.broadcaster");
    snprintf(description, SVHK_TEXT_MAX, "%s", "Sends a message to every plug-in.");
    /* Writable is 0 and only the int reader is given, so the count can't be set through this
       reference; the reader ignores its refcon, hence the NULLs. */
    SVHKRegisterDataAccessor("samples/broadcaster/heard", SVHKType_Int, 0, read_heard, NULL, NULL, NULL,
                             NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);
    return 1;
}

void SVPluginReceiveMessage(int from, int message, intptr_t param)
{
    if (message == 9000)
        ++heard;
    /* Only 9001 sends, while 9000 just counts, so hearing a broadcast never starts another one. */
    if (message == 9001)
        SVHKSendMessageToPlugin(-1, 9000, 0);
}
