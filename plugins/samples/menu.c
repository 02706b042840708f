/* A menu "Sample" under "Plugins" with an item whose check mark each pick turns over and
 * a disabled item:
 *   samples/menu/picks  int: picks that reached the handler */
#include "SVHK.h"
#include <stdio.h>

static SVHKMenuID menu;
static int picks;

static void picked(void* menu_ref, void* item_ref)
{
    int state = 0;
    ++picks;
    SVHKCheckMenuItemState(menu, (int)(intptr_t)item_ref, &state);
    SVHKCheckMenuItem(menu, (int)(intptr_t)item_ref, state == 2 ? 1 : 2);
}

static int read_picks(void* refcon) { return picks; }

int SVPluginStart(char* name, char* signature, char* description)
{
    SVHKMenuID plugins = SVHKFindPluginsMenu();
    const int at = SVHKAppendMenuItem(plugins, "Sample", NULL, 1);
    menu = SVHKCreateMenu("Sample", plugins, at, picked, NULL);
    SVHKAppendMenuItem(menu, "Checked", (void*)0, 1);
    SVHKCheckMenuItem(menu, 0, 1);
    SVHKAppendMenuItem(menu, "Disabled", (void*)1, 1);
    SVHKEnableMenuItem(menu, 1, 0);
    SVHKRegisterDataAccessor("samples/menu/picks", SVHKType_Int, 0, read_picks, NULL, NULL, NULL, NULL, NULL, NULL,
                             NULL, NULL, NULL, NULL, NULL, NULL, NULL);
    snprintf(name, SVHK_TEXT_MAX, "%s", "Menu");
    snprintf(signature, SVHK_TEXT_MAX, "%s", "quellmont.samples.menu");
    snprintf(description, SVHK_TEXT_MAX, "%s", "A menu with a check mark and a disabled item.");
    return 1;
}

void SVPluginStop(void) {}
int  SVPluginEnable(void) { return 1; }
void SVPluginDisable(void) {}
void SVPluginReceiveMessage(int from, int message, intptr_t param) {}
