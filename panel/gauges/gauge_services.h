// The instrument functions of the panel that have not landed yet, and what the key
// commands call of the panel's controls. Weak stand-ins in gauges_standin.cpp draw
// nothing; the change that adds the real instrument
// deletes its stand-in and moves the declaration into its module's header. Each runs
// the instrument of the current slot (ins_index, ins_type, ins_size and the origin set
// by the panel pass) under its frame rule (panel/gauges/panel_pass.h).
#pragma once

// ---- knobs, levers, flaps, trims and rockets ----
#include "panel/gauges/knobs.h"
#include "panel/gauges/levers.h"
#include "panel/gauges/trims.h"

// ---- engine gauges, airspeed and digital engine instruments ----
#include "panel/gauges/eng_gauges.h"   // update_eng_asi, update_mini_eng

// ---- autopilot panel ----
#include "panel/gauges/autopilot_panel.h"

// ---- clocks, flight and systems gauges ----
#include "panel/gauges/clocks.h"
#include "panel/gauges/flight_gauges.h"
#include "panel/gauges/vario_energy.h"

// ---- fuel, temperature, cabin and water gauges, annunciators ----
#include "panel/gauges/annunciators.h"
#include "panel/gauges/fuel_cabin_gauges.h"

// ---- tapes and drums ----
#include "panel/gauges/tapes.h"

// ---- flight instruments, HSI, VOR and RMI/ADF ----
#include "panel/gauges/flight_ins.h"   // horizons, altimeters, turn and slip, DG, VVI, compass
#include "panel/gauges/hsi.h"
#include "panel/gauges/vor_rmi.h"
