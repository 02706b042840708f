/* Hot keys, each toggling a shared int:
 *   F1 without modifiers   "samples/shared_toggle"
 *   Alt with F1            "samples/alt_toggle"
 *   F10                    "samples/f10_toggle" */
#include "SVHK.h"
#include <stdio.h>

static SVHKDataRef toggle, alt_toggle, f10_toggle;

static void flip(void* refcon)
{
    SVHKDataRef ref = *(SVHKDataRef*)refcon;
    if (ref)
        SVHKSetDatai(ref, !SVHKGetDatai(ref));
}

static SVHKDataRef shared(const char* name)
{
    SVHKShareData(name, SVHKType_Int, NULL, NULL);
    return SVHKFindDataRef(name);
}

int SVPluginStart(char* name, char* signature, char* description)
{
    toggle = shared("samples/shared_toggle");
    alt_toggle = shared("samples/alt_toggle");
    f10_toggle = shared("samples/f10_toggle");
    SVHKRegisterHotKey(112, SVHKKey_Down, "Toggle the sample switch", flip, &toggle);
    SVHKRegisterHotKey(112, SVHKKey_Down | SVHKKey_Alt, "Toggle the Alt switch", flip, &alt_toggle);
    SVHKRegisterHotKey(121, SVHKKey_Down, "Toggle the F10 switch", flip, &f10_toggle);
    snprintf(name, SVHK_TEXT_MAX, "%s", "Hot key");
    snprintf(signature, SVHK_TEXT_MAX, "%s", "quellmont.samples.hotkey");
    snprintf(description, SVHK_TEXT_MAX, "%s", "F1, Alt-F1 and F10 toggle shared ints.");
    return 1;
}

void SVPluginStop(void) {}
int  SVPluginEnable(void) { return 1; }
void SVPluginDisable(void) {}
void SVPluginReceiveMessage(int from, int message, intptr_t param) {}
