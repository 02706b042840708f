// The shared panel of the airport (2), weather (4), time (5) and quick-flight (9)
// screens: the time and date, the weather of the flight, the start airport with its
// diagram, and the user's aircraft with a turning preview. Immediate mode: every field
// writes straight into the shared records while it draws. Main thread only.
#pragma once

void util_atm_apt_tim(int wind);
// the groups of screen wind: 2 the airport; 4 the weather; 5 the time and date; 9 the
// weather, the time without the date, the airport and the aircraft. The airport's
// Select and Cancel open the flying view and end the group there; the aircraft's Open
// runs the file dialog. Any other wind draws nothing.
