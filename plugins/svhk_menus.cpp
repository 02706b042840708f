// Plug-in menus. The simulator owns the real menus; the library keeps per item the
// command the simulator gave it, the plug-in's constant, the check mark and whether it
// is enabled, and answers the simulator's menu hooks from them.
#include "include/SVHK.h"
#include "svhk_dispatch.h"
#include "svhk_registry.h"

#include <memory>
#include <vector>

namespace {

// Keeps a record for each menu the library creates in the simulator and answers the simulator's
// menu hooks from these records. The plug-in calls change the real menu through HKR_hooks and the
// record beside it, while check marks and enabled states are just stored until the simulator asks.
// A click comes in as a command number, is searched for in the items and ends in the owner's
// handler. Menus removed while a walk is running are marked dead and erased later, so a handler
// may destroy its own menu.
struct Item {
    int command;
    void* refcon;
    int check;     // 0 no mark, 1 unmarked, 2 marked
    int enabled;
};

// Ties the token given to plug-ins (id) to the simulator's number for the same menu (sim_menu).
// The plug-in calls search by id, the state hooks by sim_menu.
struct MenuRecord {
    void* id;
    int sim_menu;
    void* refcon;
    std::vector<Item> items;
    SVHKMenuHandler_f handler;
    int owner;
    bool dead;
};

// Held by pointer so that a record keeps its address when a new menu makes the vector grow.
std::vector<std::unique_ptr<MenuRecord>> menus;   // creation order
void* plugins_menu = nullptr;

MenuRecord* find_menu(void* id)
{
    if (!id)
        return nullptr;
    for (auto& m : menus)
        if (m->id == id && !m->dead)
            return m.get();
    return nullptr;
}

// Gives null for an unknown menu or an index outside the list. The pointer lasts until the menu's
// items are next added to or cleared.
Item* find_item(void* menu, int item)
{
    MenuRecord* m = find_menu(menu);
    if (!m || item < 0 || item >= (int)m->items.size())
        return nullptr;
    return &m->items[(size_t)item];
}

// Empties the titles but leaves the simulator's items in place. It goes by the length of items, so
// it has to run before that list is cleared, and HKR_hooks must be set.
void blank_items(const MenuRecord& m)
{
    for (size_t i = 0; i < m.items.size(); ++i)
        HKR_hooks->SVHKSetMenuTitle_f(m.sim_menu, (int)i, "", 0);
}

// Outside a walk this frees the record at once, so m must not be used afterwards.
void drop(MenuRecord& m)
{
    m.dead = true;
    if (!HKS_walking())
        HKS_sweep_menus();
}

} // namespace

void HKS_sweep_menus()
{
    std::erase_if(menus, [](const std::unique_ptr<MenuRecord>& m) { return m->dead; });
}

void HKS_create_plugins_menu()
{
    // The new record takes its owner from SVHKGetMyID, so the scope has to be open before the menu
    // is created.
    HKR_Scope scope(0);
    plugins_menu = SVHKCreateMenu("Plugins", nullptr, 0, nullptr, nullptr);
}

// Clears all menus and starts again with a new Plugins menu. With the full hooks table the
// simulator's menus are destroyed too; otherwise they stay behind with blank titles and no
// handler.
void HKS_reset_menus()
{
    if (HKR_hooks) {
        for (auto& m : menus) {
            if (m->dead)
                continue;
            blank_items(*m);
            m->handler = nullptr;
            if (HKR_hooks_full()) {
                HKR_hooks->SVHKDestroyMenu_f(m->sim_menu);
                m->dead = true;
            }
        }
    }
    // Without the full table the records are kept, so a click on a leftover item is still
    // recognised and answered with 0.
    if (HKR_hooks_full())
        menus.clear();
    HKS_create_plugins_menu();
}

void HKS_forget_menus_of(int plugin)
{
    for (auto& m : menus)
        if (m->owner == plugin && !m->dead) {
            blank_items(*m);
            if (HKR_hooks_full())
                HKR_hooks->SVHKDestroyMenu_f(m->sim_menu);
            m->dead = true;
        }
    if (!HKS_walking())
        HKS_sweep_menus();
}

// Returns 0 when the command belongs to one of these menus, even if the item is disabled or has no
// handler, and 1 when it is unknown here.
int HKS_handle_menu_command(int command)
{
    HKS_Walk walk;
    for (size_t i = 0; i < menus.size(); ++i) {
        MenuRecord* m = menus[i].get();
        if (m->dead)
            continue;
        for (const Item& it : m->items) {
            if (it.command != command)
                continue;
            if (!m->handler || !it.enabled)
                return 0;
            // Copied before the call, because the handler may clear the items or destroy the menu
            // it belongs to.
            const SVHKMenuHandler_f handler = m->handler;
            void* const menu_ref = m->refcon;
            void* const item_ref = it.refcon;
            const int owner = m->owner;
            HKR_Scope scope(owner);
            if (scope.ok)
                HKR_call(owner, "menu handler", [&] { handler(menu_ref, item_ref); });
            return 0;
        }
    }
    return 1;
}

// Returns 0 when it has an answer. The stored check is shifted down by one: 0, 1 and 2 are
// reported as -1, 0 and 1. A stored value outside that range counts as no answer.
int HKS_menu_item_check_state(int menu, int item, int* state)
{
    for (const auto& m : menus) {
        if (m->dead || m->sim_menu != menu || item < 0 || item >= (int)m->items.size())
            continue;
        const int check = m->items[(size_t)item].check;
        if (check < 0 || check > 2)
            continue;
        if (state)
            *state = check - 1;
        return 0;
    }
    return 1;
}

int HKS_menu_item_enabled_state(int menu, int item)
{
    for (const auto& m : menus) {
        if (m->dead || m->sim_menu != menu)
            continue;
        if (item < 0 || item >= (int)m->items.size())
            return 1;
        const int enabled = m->items[(size_t)item].enabled;
        if (m->owner < 0)
            return enabled;
        // A disabled plug-in's items read as disabled without touching the stored flag, so they
        // return to their own state once it is enabled again.
        return SVHKIsPluginEnabled(m->owner) ? enabled : 0;
    }
    return 1;
}

extern "C" {

SVHK_API SVHKMenuID SVHKFindPluginsMenu(void) { return plugins_menu; }

// A null parent means simulator menu 0. The handler may be null, as it is for the Plugins menu;
// clicks are then taken without effect.
SVHK_API SVHKMenuID SVHKCreateMenu(const char* name, SVHKMenuID parent, int parent_item, SVHKMenuHandler_f handler,
                                   void* refcon)
{
    if (!HKR_hooks)
        return nullptr;
    int parent_sim = 0;
    if (parent) {
        const MenuRecord* p = find_menu(parent);
        if (!p)
            return nullptr;   // a destroyed or made-up parent: no menu rather than one on the bar
        parent_sim = p->sim_menu;
    }
    const int sim_menu = HKR_hooks->SVHKCreateMenu_f(parent_sim, parent_item, name ? name : "");
    menus.push_back(std::make_unique<MenuRecord>(
        MenuRecord{HKS_new_token(), sim_menu, refcon, {}, handler, SVHKGetMyID(), false}));
    return menus.back()->id;
}

SVHK_API void SVHKClearAllMenuItems(SVHKMenuID menu)
{
    MenuRecord* m = find_menu(menu);
    if (!m || m->owner != HKR_current())
        return;
    blank_items(*m);
    m->items.clear();
}

SVHK_API void SVHKDestroyMenu(SVHKMenuID menu)
{
    MenuRecord* m = find_menu(menu);
    if (!m || m->owner != HKR_current())
        return;
    SVHKClearAllMenuItems(menu);
    if (HKR_hooks_full())
        HKR_hooks->SVHKDestroyMenu_f(m->sim_menu);
    // Keeps SVHKFindPluginsMenu from handing out the id of a menu that is gone.
    if (plugins_menu == menu)
        plugins_menu = nullptr;
    drop(*m);
}

// Returns the new item's index, or -1 for an unknown menu. The item starts with no check mark and
// enabled.
SVHK_API int SVHKAppendMenuItem(SVHKMenuID menu, const char* name, void* refcon, int force_plain)
{
    MenuRecord* m = find_menu(menu);
    if (!m)
        return -1;
    const int index = (int)m->items.size();
    const int command = HKR_hooks->SVHKAppendMenu_f(m->sim_menu, index, name ? name : "", force_plain);
    // Looked up again in case the menu went away during the call into the simulator.
    if ((m = find_menu(menu)))
        m->items.push_back({command, refcon, 0, 1});
    return index;
}

// A separator is an item like the others and uses up an index: after one name and one separator
// the next item has index 2.
SVHK_API void SVHKAppendMenuSeparator(SVHKMenuID menu) { SVHKAppendMenuItem(menu, "-", nullptr, 0); }

SVHK_API void SVHKSetMenuItemName(SVHKMenuID menu, int item, const char* name, int force_plain)
{
    const MenuRecord* m = find_menu(menu);
    if (m && find_item(menu, item))
        HKR_hooks->SVHKSetMenuTitle_f(m->sim_menu, item, name ? name : "", force_plain);
}

SVHK_API void SVHKCheckMenuItem(SVHKMenuID menu, int item, int state)
{
    if (Item* it = find_item(menu, item))
        it->check = state;
}

// Gives the value as stored, 0 to 2 in normal use, not the shifted one the simulator gets. Without
// such an item, state is left alone.
SVHK_API void SVHKCheckMenuItemState(SVHKMenuID menu, int item, int* state)
{
    if (const Item* it = find_item(menu, item); it && state)
        *state = it->check;
}

SVHK_API void SVHKEnableMenuItem(SVHKMenuID menu, int item, int enabled)
{
    if (Item* it = find_item(menu, item))
        it->enabled = enabled;
}

} // extern "C"
