// The EFIS moving maps (185-187, 371-373), the argus display (331) and the weather radar
// (333), their traffic and spoken traffic alert, and the six map layer buttons (192).
// Under the panel's frame rule the acting pass takes the clicks and runs the traffic
// alert; the drawing passes draw and leave the alert alone.
#pragma once

void update_EFIS_map();
// the map of the current slot: nothing without avionics and bus power or with the
// second display failed. It leaves the slot origin at the map's rose centre.

void update_EFIS_mode();
// the six layer buttons of the current slot: weather, traffic, airports, fixes, VORs and
// NDBs; a click turns a layer on from 0 and off from any other value

void MAP_traffic(float sitx1, float sity1, float sitx2, float sity2, float map_range, float pix_per_meter,
                 float psi_map);
// the other aircraft by traffic class with their height differences, then the first two
// ships, inside the map's open symbol batch; in the acting pass it raises the traffic
// alert and sounds it once at its start

int MAP_tcas_alert();
// 1 while the last traffic step found an aircraft within 100 ft and 1 nm
void MAP_tcas_reset();
// no alert: the next one sounds
