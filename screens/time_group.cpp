// The time group: local time on a slider, the day of the year (months of 30 days), the
// clock offset and the computer's clock; the zulu time follows from the longitude.
#include <cmath>

#include "graphics2d/btn_frame.h"
#include "graphics2d/btn_value.h"
#include "graphics2d/font.h"
#include "screens/atm_apt_tim_private.h"
#include "screens/readouts.h"
#include "shell/in_line.h"
#include "shell/shared_records.h"

// The zone is the longitude in whole hours, halves away from zero; the offset field
// holds -24..24 hours, so one or two whole days bring the sum back into the day.
static void zulu_from_local()
{
    const double lon = std::isfinite(flt[0].dob_lon) ? flt[0].dob_lon : 0.0;
    const float zone = (float)std::round(lon / 15.0);
    mnw.zulu_time = fltwrap(mnw.locl_time + 3600.0f * mnw.sys_offset_hours - 3600.0f * zone, 0.0f, 86400.0f);
}

void ATM_time_group(int wind)
{
    const bool date = wind != 9;
    const float ox = date ? 0.0f : 370.0f, oy = date ? 0.0f : -120.0f;
    mnw.locl_time = std::isfinite(mnw.locl_time) ? fltlim(mnw.locl_time, 0.0f, 86400.0f) : 0.0f;

    BTN_frame1(9, 105 + ox, 158 + oy, 150, 0);
    BTN_slide_scale(36 + ox, 200 + oy, 500, 15, 0, 86400, &mnw.locl_time, 1, "", "");
    for (int h = 0; h <= 24; h += 2)
        OGL_number(39, 286 + (float)(h - 12) * 500.0f / 24.0f - 6 + ox, 188 + oy, (float)h, 2, 0, 101);

    if (date) {
        float fdate = (float)intlim(mnw.locl_date_jan1, 0, 359);
        BTN_slide_scale(36, 80, 500, 15, 0, 359, &fdate, 1, "", "");
        mnw.locl_date_jan1 = (int)fltlim(fdate, 0.0f, 359.0f);
        for (int m = 0; m <= 12; m++)
            OGL_string(39, 286 + (float)(m - 6) * 500.0f / 12.0f - 12, 68, mnw.text[710 + m], 9999, 101);
        BTN_frame1(9, 105, 38, 150, 0);
        char day[500];
        RDO_date(mnw.locl_date_jan1, day);
        OGL_string(40, 40, 35, day, 9999, 100);
    }

    BTN_flt_range(330 + ox, 155 + oy, &mnw.sys_offset_hours, 2, 0, -24, 24, mnw.text[629]);
    BTN_bool(430 + ox, 155 + oy, &mnw.use_sys_time, mnw.text[95], 0);
    if (date) BTN_bool(430, 35, &mnw.use_sys_time, mnw.text[169], 0);

    zulu_from_local();
    // Drawn last, so they show this frame's values.
    char t[500];
    RDO_clock(215, mnw.locl_time, t);
    OGL_string(40, 40 + ox, 155 + oy, t, 9999, 100);
    RDO_clock(216, mnw.zulu_time, t);
    OGL_string(40, 120 + ox, 155 + oy, t, 9999, 100);
}
