// The fuel-flow limit of an engine, as the gauges scale it and the snapshot packs it.
#pragma once

float ret_ff_max_kgs(int en);
// the maximum fuel flow of engine en (0-7) of the user's aircraft, kg/s, whatever
// aircraft the caller deals with: rockets SFC x rocket thrust, jets SFC x thrust (three
// times with an afterburner), the others SFC x power; any other kind (or an engine
// index out of range) 0.001; never below 0.001, which the snapshot codec divides by
