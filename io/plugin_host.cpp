#include "io/plugin_host.h"
#include "shell/trace.h"

void SVPInitializePlugins(const char*) {}
void SVPShutdownPlugins() { SHELL_trace("SVPShutdownPlugins"); }
int  SVPGetNumberPlanesToHandle(int count, int) { return count; }
int  SVPMenuItemEnabled(int, int) { return 1; }
int  SVPCheckMenu(int, int, int*) { return 1; }
int  SVPKeyPressHook(long, long, long) { return 1; }
int  SVPMouseClickHook(int, int, int) { return 1; }
int  SVPHandleMenu(int) { return 1; }
