// Stand-ins for the editor's modules that have not landed: they do nothing. Each is
// weak; delete it in the change that adds its real definition.
#include "apps/hullwright/hw_later.h"

#define SV_STANDIN __attribute__((weak))

SV_STANDIN void UNDO_PurgeUndo() {}
SV_STANDIN void UNDO_Undo() {}
SV_STANDIN void UNDO_Redo() {}
SV_STANDIN void UNDO_BeginCommand(const char*) {}
SV_STANDIN void UNDO_CompleteCommand() {}
SV_STANDIN void BODY_update() {}
SV_STANDIN void smoothit_main(int, int, int) {}
SV_STANDIN void PANEL_editor_box() {}
SV_STANDIN int PANEL_box_region(float, float) { return 0; }
SV_STANDIN void HW_wing_windows(int) {}
SV_STANDIN void HW_body_windows(int) {}
SV_STANDIN void HW_gear_window() {}
SV_STANDIN void HW_expert_windows(int) {}
SV_STANDIN void HW_weapon_builder() {}
