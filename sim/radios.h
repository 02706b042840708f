// Radio reception of the user's aircraft: markers, NAV, ADF, DME and GPS into the radio
// arrays of nav, steps of the in-flight update (sim/world_in_flight.h).
#pragma once

float pythag(float a, float b);
// sqrt(a^2 + b^2)

void radio_markers();
// ovr_OM, ovr_MM, ovr_IM of nav: over a marker square, in the air only
void radio_receive();
// clears the reception of NAV 1, NAV 2, ADF 1, ADF 2 and the DME radio, then each
// radio that has not failed takes its stations and, NAV 1 and 2, moves its needles
void handle_nav(int r);
void handle_adf(int r);
// one radio's reception (0, 1, 5 NAV-type; 2, 3 ADF) after the clearing
void radio_gps();
// the GPS destination, distance, direct course and deviation
void radio_bearings();
// station bearings and the ADF needles, with avionics power only
void radio_dme();
// distance, ground speed and time of every radio with a DME, powered or not
