// The propulsion models of the user's aircraft (slot 0), run by the engine phase of the
// force build-up once per sub-step in this order: per engine the engine model, then its
// jet or rocket thrust; then the drive train, which integrates the disc speeds and
// evaluates every disc by blade elements. Each uses the previous sub-step's outputs of
// the ones after it. All run inside a sub-step (prd_FM is the sub-step period).
#pragma once

// ---- engine model ----
void init_engine_specs(int e);
// engine e (below num_engines): fuel supply and burn, effective air density, manifold
// pressure, temperatures, spool-up, shaft torque, N1/N2, fuel flow, oil and the
// battery load. Fuel leaves its source at ENGN_FF_kgs x prd_FM per call, never below 0:
// the fullest drop tank still carried first (its store's mass falls with it), then the
// tank selector's tank

void FM_reset_fuel_carry();
// forgets the burns left over from the last flight's tanks and stores; the flight
// start calls it

float fuelburn_kgpersec(float amount, int e);
// fuel flow, kg/s, of engine e making amount: power in W for propeller engines, thrust
// in N for jets and rockets; a negative amount burns only in reverse

// ---- jets and rockets ----
void do_a_jet(int e);
// thrust of jet e from its N1, with the lift-fan, blown-flap and pre-rotator shares
// (adding their power to lift_fan_total_power and pre_rot_total_power), wash speed,
// EPR and reverse; applied along the engine's vectored axis

void apply_point_thrust(int e);
// a jet's or rocket's POINT_thrust along its disc axis: into its force record and the
// force sums at its point

float get_rocket_thrust(int e);
// N: throttle x the maximum thrust at the local density x burning (0 or 1)

// ---- drive train and discs ----
void do_all_props();
// couples engines to discs (linked shaft or own clutch, lift fans, pre-rotators),
// integrates every disc's speed, applies the drive reaction, then do_a_prop per disc

float get_clutch_trq(int e, float shaft_rsc);
// torque engine e passes to its shaft turning at shaft_rsc (engine side); integrates
// ENGN_tacrad and moves clutch_rat of set. A failed prop shaft passes none

void do_a_prop(int e);
// blade-element forces of disc e at four azimuths: thrust, drag torque, washes (disc and
// rings), flapping and gyroscopic moments, coning, efficiency, side wash, blade strike

// ---- thrust devices, electrics and mass ----
float gen_avail(int e);
// generator availability of engine e, 0..1

void inc_mass_mi(float x, float y, float z, float m);
// adds point mass m (kg; negative removes) at body position (x, y, z) to m_total, the
// inertias and the moments under the previous sub-step's load factors
