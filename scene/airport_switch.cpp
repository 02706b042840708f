// The airport light switch, which air-traffic control and the light pass share.
#include "scene/airport_switch.h"

#include "shell/shared_records.h"
#include "world/world_lists.h"

int runway_lites_on()
{
    if (ren.lite_rat_on > 0.0f) return 1;
    if (atm.vis_rep < 5.0f * con.nmtomtrs) return 1;
    // The closest airport may be stale after a reload, and one without runways has no
    // lights to switch.
    const int a = msc.loc_apt_wrl;
    if (atm.cld_type[0] == 5 && a >= 0 && a < (int)vec_apt.size() && !vec_apt[a].rwy.empty() &&
        atm.base_h_MSL[0] < vec_apt[a].h + 2000.0f * con.fttomtrs)
        return 1;
    return 0;
}
