#include "screens/screens.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include "shell/HL_TYPES.h"
#include "shell/alert.h"
#include "shell/in_line.h"
#include "world/world_lists.h"

void logbook_entry()
{
    const time_t now = time(nullptr);
    struct tm local {};
    localtime_r(&now, &local);

    const int i0 = msc.log_index;
    // A start after three minutes or less of flying overwrites that entry.
    if (i0 < 0 || i0 >= MSC_LOG_ENTRIES || msc.log_flit_time[i0] > 0.05f)
        msc.log_index = intlim(i0 + 1, 0, MSC_LOG_ENTRIES - 1);
    const int i = msc.log_index;
    if (i >= MSC_LOG_ENTRIES - 1)
        MACIBM_alert(0, "Too many logbook entries! (Skyvale allows 5000.)",
                     "Throw away your logbook file in your logbook folder!",
                     "Or, if you want to keep a record of your flights, rename it to the dates it was in use or "
                     "something like that.",
                     "That way, you can keep your old logbook saved and Skyvale will start a new one, just like "
                     "pilots save old logbooks.",
                     ALERT_MESSAGE);

    msc.log_date[i] = (local.tm_year + 1900 - 2000) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
    snprintf(msc.log_tail[i], sizeof msc.log_tail[i], "%.6s", veh[0].tailnum);
    char acft[sizeof veh[0].name];
    snprintf(acft, sizeof acft, "%s", veh[0].name);
    const size_t n = strlen(acft);
    acft[n > 4 ? n - 4 : 0] = 0;   // the extension
    snprintf(msc.log_acft[i], sizeof msc.log_acft[i], "%.39s", acft);
    const int a = msc.loc_apt_wrl;
    const char* id = a >= 0 && a < (int)vec_apt.size() ? vec_apt[a].apt_id : "";
    snprintf(msc.log_depa[i], sizeof msc.log_depa[i], "%.4s", id);
    snprintf(msc.log_dest[i], sizeof msc.log_dest[i], "%.4s", id);
    msc.log_numb_land[i] = 0;
    msc.log_flit_time[i] = msc.log_nigt_time[i] = msc.log_inst_time[i] = msc.log_xcnt_time[i] = 0.0f;
}
