// The glass instruments that the panel pass calls and that have not landed yet. Weak
// stand-ins in glass_standin.cpp draw nothing; the change that adds the real instrument
// deletes its stand-in and moves the declaration into its module's header. Each runs
// the instrument of the current slot under the panel's frame rule.
#pragma once

void update_EFIS_map();
void update_EFIS_mode();
