// The phases of the force build-up, in the order set_vel_flight runs them. Each adds
// its forces through the accumulators (flightmodel/force_accum.h) for slot 0, adds its
// own section to the cycle dump while cyc_out of mnw is set, and may use the previous
// sub-step's outputs of the phases after it. All act on slot 0 only and run inside a
// sub-step, so prd_FM of mnw is the sub-step's period.
#pragma once
#include "flightmodel/ground_query.h"   // find_local_y, the ground height query

void update_prop_forces();
// engines, propellers and rotors, rockets, manoeuvring rockets, JATO and puffers; sums
// lift_fan_total_power and pre_rot_total_power of flt[0] (cleared before it runs)

void update_electrics();
// batteries against generators

void update_line_forces();
// tow or winch line, then the slung load

void update_wing_forces(float alpha_use, float beta_use);
// wing elements with the predicted angles (degrees), the downwash update and the
// prop-wash centroids

void update_body_forces();
// fuselage, nacelles, fairings and misc bodies

void update_drag_forces();
// gear drag, fuselage speed brakes and the drag chute

void update_gear_forces();
// tyre steering, gear and skid contact, brakes; sets onground_any and onground_all

void FM_reset_gear();
// forgets the contacts, flat-tyre wheel angles and held brake torques of the last
// flight; the flight start calls it

void update_water_forces();
// water contact, water rudder and anchor, water scooping and dumping

void FM_reset_water();
// drops the anchor where the aircraft now is, so a new flight that starts afloat with
// its brake set is not hauled toward the last flight's anchor; the flight start calls it

void update_launch_forces();
// arresting wire and catapult

void FM_reset_lines();
// forgets the winch's run-up, the sling's last length, the catapult's last offset and the
// tow wake's phases; the flight start calls it

void update_mass_mi();
// m_total and Jxx/Jyy/Jzz_total of flt[0] (carried stores, fuel and lost engines at
// their arms), with the moments of offset masses under the previous sub-step's load
// factors; a released store leaves only its pylon's added mass

void update_car_launch();
// a carried launch overrides the accelerations while the aircraft rides on slot 1

void update_tow_wake();
// bumps from the tow aircraft's wake

float ret_ge_hgt_rat(int en);
// ground-effect height ratio of part en of the user's aircraft: above 0 in reach of
// ground effect and above the ground, 0 otherwise

void aero_forcerep(const char* from_str);
void prop_forcerep(const char* from_str);
void gear_forcerep(const char* from_str);
// cycle-dump lines of the aerodynamic, propulsive or gear totals with a caption; they
// write whatever cyc_out says, so callers test it
