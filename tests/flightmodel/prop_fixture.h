// Small aircraft with engines and discs built in code for the propulsion tests: slot 0
// in working units (SI, rad/s), with the derived disc fields (element areas, ring and
// disc areas, masses and inertias) set directly, as the aircraft build would.
#pragma once

void PF_airfoil(int part);
// our own fixture section on part's four airfoil slots: lift slope 0.1 per degree up to
// a 14-degree stall, then a flat plate; drag 0.01 + 0.0002 alpha^2 before the stall

void PF_disc(int e, float radius_m, int els, float chord_m, float blades, float pitch_deg, float twist_deg);
// thrust point e: an unswept blade of els elements, twist from root to tip (washout
// positive), disc and ring areas, blade mass 4 kg/m per blade and its inertia; the
// blade's finite-wing reductions by the aircraft build, its wash multipliers at 1 and
// its ground-effect factors at 1

void PF_piston();      // one 160 hp carburetted piston engine on a 1.9 m fixed-pitch propeller
void PF_turboprop();   // one 750 hp free turbine on a governed 2.6 m three-blade propeller
void PF_jet(int afterburner);   // one 50 kN jet; with an afterburner of 25 kN
void PF_rocket();      // one rocket: 20 kN at sea level, 24 kN at 10 km, 26 kN in vacuum
void PF_helicopter();  // a 1,100 kg helicopter: 300 kW fixed-shaft turbine, linked 10.2 m
                       // main rotor with collective and a tail rotor

void PF_running(int e);
// engine e running: ignition, full mixture, fuel in tank 0 selected, battery and generator
// on, clutch in, oil up, at its redline (disc at the redline over the gear ratio), the
// ground 5 m below

void PF_store(int s, int type, float added_kg, float total_kg, float fuel_kg, const float station_m[3], const float own_m[3]);
// station s (0-23) named and holding a store of weapon type (23 a drop tank) as the
// aircraft load leaves it: SI units, full, carried (action mode 0), free flyer unless
// type is 1-4; station_m the station's attachment, own_m the store's own from its
// centre of gravity

void PF_step(int n);
// n sub-steps of the engine phase (update_prop_forces), with the totals and moments
// cleared before each, and the wing phase after it (no wings: it finds the discs' wash
// multipliers for the next sub-step), as the build-up does
