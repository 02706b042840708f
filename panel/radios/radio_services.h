// The radio instruments that have not landed yet. Weak stand-ins in radios_standin.cpp
// do the least of each (the panel heads draw nothing); the change that adds the real
// instrument deletes its stand-in and moves the declaration.
#pragma once

// ---- panel heads, run for the current slot by the panel pass ----
void update_FMS();
