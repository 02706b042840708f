/*
 * Each entry point fills the window, then hands its screen number to one shared routine, which
 * draws any frames that screen needs and runs its field groups.
 */
#include "screens/atm_apt_tim.h"

#include "graphics2d/btn_frame.h"
#include "screens/atm_apt_tim_private.h"
#include "screens/screens.h"
#include "shell/shared_records.h"

void util_atm_apt_tim(int wind)
{
    const bool weather = wind == 4 || wind == 9;
    if (weather) {
        BTN_subwin(0, 13, 10, 10, 325, 310, "", nullptr, nullptr);
        BTN_subwin(0, 13, 10, 330, 325, 100, "", nullptr, nullptr);
        // The weather screen keeps its tabs above this column.
        BTN_subwin(wind == 4 ? 34 : 0, 13, 10, 440, 325, -1, "", nullptr, nullptr);
    }
    if (wind == 9) {
        BTN_subwin(0, 13, 345, 10, -1, 110, "", nullptr, nullptr);
        BTN_subwin(0, 13, 345, 130, -1, -1, "", nullptr, nullptr);
    }
    if (wind == 5 || wind == 9) ATM_time_group(wind);
    if (weather) ATM_weather_group();
    // A nonzero result means a button has already opened the flying view, so on 9 the aircraft
    // group must not run after it.
    if ((wind == 2 || wind == 9) && ATM_airport_group(wind)) return;
    if (wind == 9) ATM_aircraft_group();
}

void manage_apt()
{
    BTN_fillwin(1, 19);
    util_atm_apt_tim(2);
}

void manage_tim()
{
    BTN_fillwin(1, 19);
    // The shared routine draws frames only for 4 and 9, so the two titled boxes of screen 5 are
    // drawn here, ahead of its fields.
    BTN_subwin(0, 13, 10, 10, -1, 110, mnw.text[405], nullptr, nullptr);
    BTN_subwin(0, 13, 10, 130, -1, -1, mnw.text[404], nullptr, nullptr);
    util_atm_apt_tim(5);
}

void manage_qfl()
{
    BTN_fillwin(1, 19);
    util_atm_apt_tim(9);
}
