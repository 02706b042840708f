// The simulator's side of the plug-in manager. Every call gives its neutral answer
// while the manager library is not loaded.
#pragma once

void SVPInitializePlugins(const char* app_folder);
void SVPShutdownPlugins();
int  SVPGetNumberPlanesToHandle(int count, int flag);
// the number of aircraft the simulator moves itself; count unchanged without plug-ins
int  SVPMenuItemEnabled(int menu, int item);
// nonzero when the item may be picked
int  SVPCheckMenu(int menu, int item, int* state);
// nonzero when the item's check mark is left to the simulator
int  SVPKeyPressHook(long msg, long vkey, long flags);
// offers a key message to the plug-ins; 0 when one consumed it, 1 otherwise
int  SVPMouseClickHook(int x, int y, int down);
// offers a press (down 1) or release (0) at the interface position; 0 when consumed
int  SVPHandleMenu(int item_code);
// 0 when a plug-in menu handled the pick, nonzero when the simulator handles it
int  SVPDoDrawingHook(int phase);
// drawing-hook phase 1..18 of a dome render: 0 when a plug-in asks the simulator not to
// draw that phase's layer; 1 while no plug-in manager is loaded or a screen is open
int  SVPCameraHook(float* x, float* y, float* z, float* the, float* psi, float* phi, float* zoom);
// 0 when a plug-in drives the camera (it has written the seven values), else nonzero
