// The force and moment build-up of the user's aircraft: one call per physics sub-step.
#pragma once

void set_vel_flight();
// For slot 0, with prd_FM of mnw already the sub-step's period: clears the totals, runs
// every force phase in its fixed order, turns the totals into load factors and
// accelerations, adds gravity and buoyancy, and advances the body rates and the world
// velocity by one sub-step (position and attitude are the physics step's). Writes the
// cycle dump while cyc_out of mnw is set and the stability report once after a kick.
// Only the physics step calls it.


void FM_reset_force_buildup();
// forgets the previous sub-step's alpha, beta and body rates the prediction starts
// from, as at program start; the flight start calls it
