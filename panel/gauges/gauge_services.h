// What the key commands call of the panel's controls that have not landed yet. Weak
// stand-ins in gauges_standin.cpp act as the panel will; the change that adds the real
// control deletes its stand-in and moves the declaration into its module's header.
#pragma once

void update_trims(int code, int held);
// steps one trim of the user's aircraft: 24 / 26 elevator up / down, 29 / 31 rudder down
// / up, 32 / 34 aileron down / up, 27 / 28 rotor up / down; 0.05 x prd_FM while held,
// else 0.0005, times the aircraft's trim speed ratio for the axis
