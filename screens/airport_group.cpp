// The airport group: every airport of the loaded lists with its search fields, the
// chosen one's name and runway diagram, and the buttons that start there or go back.
#include "graphics2d/btn_frame.h"
#include "graphics2d/btn_list.h"
#include "graphics2d/btn_value.h"
#include "graphics2d/font.h"
#include "screens/apt_diagram.h"
#include "screens/atm_apt_tim_private.h"
#include "shell/shared_records.h"
#include "shell/window.h"
#include "shell/winproc.h"
#include "world/world_lists.h"

int ATM_airport_group(int wind)
{
    const float ox = wind == 9 ? 336.0f : 0.0f, oy = wind == 9 ? 428.0f : 0.0f;
    const int n = (int)vec_apt.size();
    // A reloaded list can leave the choice pointing past its end.
    if (msc.loc_apt_wrl < 0 || msc.loc_apt_wrl >= n) msc.loc_apt_wrl = 0;
    BTN_big_name_list(994, 20 + ox, 180 + oy, &msc.loc_apt_wrl, 0, n - 1, g_cs_input);

    if (BTN_action(43 + ox, 28 + oy, 0, 1, mnw.text[582])) {
        MACIBM_startwind(0, "cancel airport");
        return 1;
    }
    if (BTN_action(247 + ox, 28 + oy, 0, 1, mnw.text[246]) && n > 0) {
        MACIBM_startwind(0, "select airport");   // the screen change starts the flight there
        return 1;
    }

    BTN_frame2(15, 331 + ox, 10 + oy, 290, 290, "");
    if (n > 0) {
        OGL_string(42, 341 + ox, 285 + oy, vec_apt[msc.loc_apt_wrl].apt_name.c_str(), 275, 100);
        util_any_apt_plot(msc.loc_apt_wrl, 331 + ox, 10 + oy, 621 + ox, 300 + oy);
    }
    return 0;
}
