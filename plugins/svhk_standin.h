// Registries of drawing, windows, keys, hot keys, menus, camera and planes that the core
// reaches. Until they exist these weak definitions answer neutrally.
#pragma once

void HKS_take_focus_and_capture_from(int plugin);
void HKS_release_camera_of(int plugin);
void HKS_release_planes_of(int plugin);
void HKS_forget_owner(int plugin);   // a plug-in refused to start: drop what it registered
void HKS_reset_display();
void HKS_reset_camera();
void HKS_reset_menus();
void HKS_reset_planes();
void HKS_create_plugins_menu();
void HKS_release_camera_control(int forced);
int  HKS_dispatch_drawing_phase(int phase);
int  HKS_dispatch_mouse(int x, int y, int kind);
int  HKS_dispatch_key(int message, int key, int key_data);
int  HKS_camera_dispatch(float* x, float* y, float* z, float* pitch, float* heading, float* roll, float* zoom);
int  HKS_handle_menu_command(int command);
int  HKS_menu_item_check_state(int menu, int item, int* state);
int  HKS_menu_item_enabled_state(int menu, int item);
int  HKS_planes_to_handle(int count, int flag);
void HKS_replace_plane_model(int slot, char* file_name, char* path);
