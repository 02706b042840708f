// The legacy panel loop, run instead of the panel's slots for an aircraft with older
// custom panel artwork (old_cus_layers), until it lands. The weak stand-in in
// legacy_standin.cpp draws nothing; the change that adds the loop deletes it and moves
// the declaration into the module's header.
#pragma once

void OLD_ins_loop();
// the whole legacy panel of aircraft 0, under the panel's frame rule
