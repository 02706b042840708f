#include "tests/sim/sim_fixture.h"

#include <cstring>
#include <filesystem>
#include "io/net.h"
#include "shell/HL_TYPES.h"
#include "shell/prefs.h"
#include "shell/platform/platform.h"
#include "shell/text_helpers.h"
#include "shell/frame.h"
#include "tests/shell/pushed_input.h"

namespace fs = std::filesystem;

SimFolder::SimFolder()
{
    share("Aircraft");
    share("Airfoils");
}

std::vector<std::string> SIM_sent_labels(int slot)
{
    std::vector<std::string> out;
    for (const net_sent_struct& s : net_sent)
        if (slot < 0 || s.slot == slot) out.push_back(s.label);
    return out;
}

void SIM_net_slot(int slot, const char* address)
{
    net.use_ip[slot] = 1;
    snprintf(net.their_ip_str[slot], sizeof net.their_ip_str[slot], "%s", address);
}

void SIM_write_general_prefs(const SimFolder& f, void (*fill)())
{
    snprintf(app_path, sizeof app_path, "%s", f.app.c_str());
    C_printf(gen_path, sizeof gen_path, "%sResources:Preferences:Aerodeck 7 Skyvale.prf", app_path);
    fill();
    handle_prefs(PREF_GENERAL, PREF_WRITE, gen_path);
}

static void click_at(float x1, float y1, float x2, float y2)
{
    TEST_filter_real_input();
    const float mx = (x1 + x2) / 2, my = (y1 + y2) / 2;
    PLAT_push_click(1, (int)(mx + mnw.x_off), (int)(mnw.y_res_now - my));
    PLAT_push_click(0, (int)(mx + mnw.x_off), (int)(mnw.y_res_now - my));
    MACIBM_event_proc();
}

// The menu named name whose parent is parent (-1 the bar), opened by a click on its
// title or entry; -1 when it is not there or does not open.
static int open_menu(int parent, const char* name)
{
    for (int m = 0; m < MNW_MENUS - 1; m++) {
        if (mnw.menu_prnt[m] != parent || m == parent || strcmp(mnw.menu_name[m], name) != 0) continue;
        if (mnw.menu_up != m) click_at(mnw.menux1[m], mnw.menuy1[m], mnw.menux2[m], mnw.menuy2[m]);
        return mnw.menu_up == m ? m : -1;
    }
    return -1;
}

static bool pick_item(int m, const char* item)
{
    if (m < 0) return false;
    for (int i = 0; i < MNW_ITEMS; i++)
        if (strcmp(mnw.item_name[m][i], item) == 0) {
            click_at(mnw.itemx1[m][i], mnw.itemy1[m][i], mnw.itemx2[m][i], mnw.itemy2[m][i]);
            return true;
        }
    return false;
}

bool SIM_pick_menu(const char* bar, const char* item)
{
    MACIBM_event_proc();   // a frame lays the bar out
    return pick_item(open_menu(-1, bar), item);
}

bool SIM_pick_submenu(const char* bar, const char* sub, const char* item)
{
    MACIBM_event_proc();
    const int m = open_menu(-1, bar);
    return m >= 0 && pick_item(open_menu(m, sub), item);
}
