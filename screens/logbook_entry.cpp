/*
 * Starts the logbook entry of a new flight: it picks the slot, stamps date, aircraft and airport,
 * zeroes the landings and hours, and saves the logbook if it moved on to another entry.
 */
#include "screens/screens.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include "shell/HL_TYPES.h"
#include "shell/alert.h"
#include "shell/in_line.h"
#include "world/world_lists.h"

// Null means the system clock.
static time_t (*host_clock)();

void logbook_set_clock(time_t (*clock)()) { host_clock = clock; }

void logbook_entry()
{
    const time_t now = host_clock ? host_clock() : time(nullptr);
    struct tm local {};
    localtime_r(&now, &local);

    const int i0 = msc.log_index;
    // A start after three minutes or less of flying overwrites that entry.
    const bool opens = i0 < 0 || i0 >= MSC_LOG_ENTRIES || msc.log_flit_time[i0] > 0.05f;
    // An index of -1 opens entry 0; a full logbook reuses its last one. After logbook_clear entry
    // 0 has no hours, so it is filled without a save.
    if (opens) msc.log_index = intlim(i0 + 1, 0, MSC_LOG_ENTRIES - 1);
    const int i = msc.log_index;
    if (i >= MSC_LOG_ENTRIES - 1) logbook_too_many_alert(147, "Too many logbook entries! (Skyvale allows 5000.)");

    // 9 March 2024 becomes 240309, which manage_log splits again by division.
    msc.log_date[i] = (local.tm_year + 1900 - 2000) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
    snprintf(msc.log_tail[i], sizeof msc.log_tail[i], "%.6s", veh[0].tailnum);
    char acft[sizeof veh[0].name];
    snprintf(acft, sizeof acft, "%s", veh[0].name);
    const size_t n = strlen(acft);
    // Cut before the copy to 39 characters, which could otherwise leave part of the extension;
    // four characters or fewer give an empty name.
    acft[n > 4 ? n - 4 : 0] = 0;   // the extension
    snprintf(msc.log_acft[i], sizeof msc.log_acft[i], "%.39s", acft);
    const int a = msc.loc_apt_wrl;
    // An index outside the list gives empty identifiers, written to the file as "-".
    const char* id = a >= 0 && a < (int)vec_apt.size() ? vec_apt[a].apt_id : "";
    snprintf(msc.log_depa[i], sizeof msc.log_depa[i], "%.4s", id);
    snprintf(msc.log_dest[i], sizeof msc.log_dest[i], "%.4s", id);
    msc.log_numb_land[i] = 0;
    msc.log_flit_time[i] = msc.log_nigt_time[i] = msc.log_inst_time[i] = msc.log_xcnt_time[i] = 0.0f;

    // The flight that ended is on disk before this one goes on.
    if (opens) logbook_save();
}
