// Network aircraft between their packets: dead reckoning from the last velocities and
// rates a packet left in the slot.
#pragma once

void update_with_soft_net(int p);
// moves peer slot p (1-9) on by one frame with its velocity and its Euler-angle rates P,
// Q, R (deg/s) and rebuilds its quaternion; slot 0 is a fatal alert
