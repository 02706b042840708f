// The electrical bus of the user's aircraft, as the panel and the simulator read it.
#pragma once

struct flt_struct;
struct veh_struct;

float tot_volt_avail();
// bus ratio 0..1 of the user's aircraft: 0 while the electrical system has failed;
// otherwise the batteries when the battery switch is on, else the generators of running
// turbines; power counts as available above 0.1

bool inverter_working(const flt_struct& f, const veh_struct& v);
// an inverter switched on for one of the aircraft's engines (the first one's on an
// aircraft without engines) and not failed: the electric gyros and the autopilot need one
