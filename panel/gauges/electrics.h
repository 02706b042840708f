// The electrical bus of the user's aircraft, as the panel and the simulator read it.
#pragma once

float tot_volt_avail();
// bus ratio 0..1 of the user's aircraft: 0 while the electrical system has failed;
// otherwise the batteries when the battery switch is on, else the generators of running
// turbines; power counts as available above 0.1
