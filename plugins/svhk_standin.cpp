/*
 * Gives the core something to link against for each registry function it may call: a definition of
 * the same function elsewhere without the weak attribute replaces the one here at link time, with
 * no change to the callers.
 */
#include "svhk_standin.h"

#define HKS_WEAK __attribute__((weak))

HKS_WEAK void HKS_take_focus_and_capture_from(int) {}
HKS_WEAK void HKS_release_camera_of(int) {}
HKS_WEAK void HKS_release_planes_of(int) {}
HKS_WEAK void HKS_forget_owner(int) {}
HKS_WEAK void HKS_reset_display() {}
HKS_WEAK void HKS_reset_camera() {}
HKS_WEAK void HKS_reset_menus() {}
HKS_WEAK void HKS_reset_planes() {}
HKS_WEAK void HKS_create_plugins_menu() {}
HKS_WEAK void HKS_release_camera_control(int) {}
HKS_WEAK int  HKS_dispatch_drawing_phase(int) { return 1; }
HKS_WEAK int  HKS_dispatch_mouse(int, int, int) { return 1; }
HKS_WEAK int  HKS_dispatch_key(int, int, int) { return 1; }
HKS_WEAK int  HKS_camera_dispatch(float*, float*, float*, float*, float*, float*, float*) { return 1; }
HKS_WEAK int  HKS_handle_menu_command(int) { return 1; }
HKS_WEAK int  HKS_menu_item_check_state(int, int, int*) { return 1; }
HKS_WEAK int  HKS_menu_item_enabled_state(int, int) { return 1; }
// Hands the count back unchanged, so 5 planes stay 5, where a fixed answer would alter the number.
HKS_WEAK int  HKS_planes_to_handle(int count, int) { return count; }
HKS_WEAK void HKS_replace_plane_model(int, char*, char*) {}
