/* F1, pressed without modifiers, toggles the shared int "samples/shared_toggle". */
#include "SVHK.h"
#include <stdio.h>

static SVHKDataRef toggle;

static void flip(void* refcon)
{
    if (toggle)
        SVHKSetDatai(toggle, !SVHKGetDatai(toggle));
}

int SVPluginStart(char* name, char* signature, char* description)
{
    SVHKShareData("samples/shared_toggle", SVHKType_Int, NULL, NULL);
    toggle = SVHKFindDataRef("samples/shared_toggle");
    SVHKRegisterHotKey(112, SVHKKey_Down, "Toggle the sample switch", flip, NULL);
    snprintf(name, SVHK_TEXT_MAX, "%s", "Hot key");
    snprintf(signature, SVHK_TEXT_MAX, "%s", "quellmont.samples.hotkey");
    snprintf(description, SVHK_TEXT_MAX, "%s", "F1 toggles a shared int.");
    return 1;
}

void SVPluginStop(void) {}
int  SVPluginEnable(void) { return 1; }
void SVPluginDisable(void) {}
void SVPluginReceiveMessage(int from, int message, intptr_t param) {}
