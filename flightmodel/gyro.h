// The two gyro systems of the user's aircraft: 0 driven by suction, 1 electric. Each
// keeps a rotor speed (gyro_spin of flt[0]) and its own indicated pitch, roll and
// magnetic heading (the_ind, phi_ind, psi_ind_mag), which the attitude and heading
// instruments draw and the autopilot flies on.
#pragma once

void manage_gyro(int gyro_sys);
// one update of system gyro_sys (0 or 1; anything else does nothing) over prd_FM of
// mnw: the physics step calls it for 0 and then 1 in each sub-step, after setting
// gyro_force and dg_drift. A rotor at half speed or more shows the true local attitude
// at once; a slower one lags and tilts toward error angles drawn in the first frame of
// each flight (first_miss_cycle of mnw). A failed attitude indicator (slot 2) or
// directional gyro (slot 5), and system 1's attitude without a working inverter, keep
// their reading; the indicated pitch is always held within -55..55.

void FM_reset_gyros();
// clears the error angles; part of the flight start's reset (FM_reset_autopilot)
