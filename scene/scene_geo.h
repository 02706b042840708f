// Geometry that the simulator compiles into display lists at start-up.
#pragma once

void build_a_carr();
void build_a_frig();
void build_a_opla();
void build_a_orig();
// emit the carrier, the frigate and the two offshore structures into the open list

void init_a_car_geo(int model);
// emits road-vehicle or boat model 0-11 into the open list
