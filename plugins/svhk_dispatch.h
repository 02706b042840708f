// The registries of drawing, windows, keys, hot keys, menus, camera and planes, as the
// core and the host entry points reach them.
#pragma once

// ---- drawing, windows, keys and hot keys (svhk_display.cpp) ----
int  HKS_dispatch_drawing_phase(int phase);   // host phases 1-18; 0: skip the simulator's step
bool HKS_phase_can_refuse(int phase);         // a callback is registered whose answer that host phase returns
int  HKS_dispatch_mouse(int x, int y, int kind);   // 1 press, 2 drag, 3 release; 0: taken
int  HKS_dispatch_key(int message, int key, int key_data);   // 0: a plug-in took the key
void HKS_new_frame();                          // event 0: the next host phase 18 may send a drag
void HKS_take_focus_and_capture_from(int plugin);
void HKS_reset_display();

// ---- menus (svhk_menus.cpp) ----
void HKS_create_plugins_menu();
void HKS_reset_menus();
int  HKS_handle_menu_command(int command);
int  HKS_menu_item_check_state(int menu, int item, int* state);
int  HKS_menu_item_enabled_state(int menu, int item);

// ---- camera and planes (svhk_planes.cpp) ----
void HKS_release_camera_control(int forced);   // forced 0: a view change
void HKS_release_camera_of(int plugin);
void HKS_reset_camera();
int  HKS_camera_dispatch(float* x, float* y, float* z, float* pitch, float* heading, float* roll, float* zoom);
void HKS_release_planes_of(int plugin);
void HKS_reset_planes();
int  HKS_planes_to_handle(int count, int flag);
void HKS_replace_plane_model(int slot, char* file_name, char* path);

// A plug-in refused to start: what it registered goes, without a call.
void HKS_forget_owner(int plugin);
void HKS_forget_menus_of(int plugin);
void HKS_forget_camera_and_planes_of(int plugin);

// Held around every walk of a registry that calls plug-in code. Entries removed meanwhile
// are only marked; the outermost guard's end sweeps them, so no walk loses its place and
// no record is freed under the callback that removed it.
struct HKS_Walk {
    HKS_Walk();
    ~HKS_Walk();
    HKS_Walk(const HKS_Walk&) = delete;
    HKS_Walk& operator=(const HKS_Walk&) = delete;
};
bool HKS_walking();
void HKS_sweep_display();
void HKS_sweep_menus();

// Handles given to plug-ins: counted from one for the whole run, never reused, so a
// stale handle matches nothing.
void* HKS_new_token();
