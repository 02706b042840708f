// The airport light switch. Main thread.
#pragma once

int runway_lites_on();
// 1 when the airport lighting is on: at night, in reported visibility under 5 nm, or
// under a first cloud layer of type 5 based less than 2,000 ft above the closest
// airport (msc.loc_apt_wrl); else 0. Reads only.

