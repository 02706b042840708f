// Everything that moves on an airframe during a cycle: gear and doors, thrust-vector
// cant and thrust-point positions, throttle rate and burners, variable geometry,
// element incidence, flaps, slats, speed brakes, every control-surface deflection and
// rotor pitch, then the attitude and geometry sines and cosines.
#pragma once

void update_def_angles(int p);
// advances slot p (0-9, any update type) by one frame period (prd_FM of mnw) toward
// its requests; the per-aircraft cycle calls it once a frame after the slot's mover
// and before the user's full flight model, flight starts and aircraft posing call it
// too. Touches only slot p; the bus-power test is always the user's aircraft's, and
// the cycle dump is written for p 0 only. A non-number control input or request from
// outside counts as neutral (inputs) or as "stay" (requests).
