#include "flightmodel/flight_reset.h"

#include "flightmodel/autopilot.h"
#include "flightmodel/force_buildup.h"
#include "flightmodel/force_phases.h"
#include "flightmodel/propulsion.h"

// Its own unit: the simulator's and the benches' flight starts share one list, and
// tests that stand in for a phase do not pull it in.
void FM_reset_for_flight()
{
    FM_reset_autopilot();
    FM_reset_gear();
    FM_reset_force_buildup();
    FM_reset_fuel_carry();
    FM_reset_lines();
    FM_reset_water();
}
