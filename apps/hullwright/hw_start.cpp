#include "apps/hullwright/hw_start.h"

#include <cstring>

#include "aircraft/ins_path.h"
#include "aircraft/weapon_file.h"
#include "apps/hullwright/hw_files.h"
#include "apps/hullwright/hw_instruments.h"
#include "apps/hullwright/hw_later.h"
#include "graphics2d/btn_editor.h"
#include "graphics2d/texture.h"
#include "shell/HL_TYPES.h"
#include "shell/mem_zero.h"
#include "shell/prefs.h"
#include "shell/startup.h"
#include "shell/text_helpers.h"

void HW_start_up()
{
    MEM_zero(&set, sizeof set);
    MACIBM_init();
    BTN_set_undo_begin(UNDO_BeginCommand);
    ren.zoom_act = 1;
    set.fuse_zoom = 1;
    set.fuse_osx = set.fuse_osy = 0;
    set.interface_x = 512;
    set.interface_y = 384;
    set.show_panel = set.show_editor = 1;
    handle_prefs(PREF_GENERAL, PREF_READ, gen_path);
    set.has_t_pln_fuse_top = set.has_t_pln_fuse_lft = set.has_t_pln_totl_any = 0;
    set.wpn_mod = 0;
    OGL_texbmp(TEX_UPLOAD, 225, -110, "world:lites:lights.bmp");
    HW_check_ins_paths(ins_path, INS_TYPES);
    HW_scan_ins_bitmaps();
    HW_load_ins_textures();
    C_to_C(app_path, wrk_path);
    read_acf(0, 0);
    if (set.weapn_name[0]) IO_wpn(0, 0, HW_BUILD_WPN, set.weapn_name, set.weapn_path, 0);
}
