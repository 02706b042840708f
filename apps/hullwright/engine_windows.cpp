// Sections: window 605.
#include "apps/hullwright/engine_windows.h"

#include "graphics2d/btn_frame.h"
#include "graphics2d/btn_value.h"
#include "shell/HL_TYPES.h"

static const char* ui(int n) { return mnw.text[n]; }

// ---- window 605 ----

static void systems_window()
{
    veh_struct& v = veh[0];
    float ay2, by2;
    BTN_subwin(0, 13, 10, 10, -1, 106, ui(461), nullptr, &ay2);
    BTN_subwin(0, 13, 10, ay2, -1, 146, ui(403), nullptr, &by2);
    BTN_subwin(0, 13, 10, by2, -1, -1, ui(373), nullptr, nullptr);

    BTN_flt(175, 365, &v.starter_rat, 3, 2, 0, ui(529));
    BTN_flt(175, 315, &v.battery_rat, 3, 2, 0, ui(530));
    BTN_bool(48, 225, &v.ff_hydraulic, ui(37), 0);
    BTN_bool(48, 195, &v.ff_stickshaker, ui(38), 0);
    BTN_flt(175, 155, &v.manual_reversion_rat, 3, 2, 0, ui(100));
    BTN_flt(165, 65, &v.max_press_diff, 4, 2, 0, ui(324));
}

void HW_engine_windows(int win)
{
    if (win == 605) systems_window();
}
