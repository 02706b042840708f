// What the joystick pass calls of the button commands and the serial console, which
// have not landed yet. Weak stand-ins in io_services_standin.cpp do nothing; the
// change that adds a real definition deletes its stand-in and moves the declaration
// into its module's header.
#pragma once
#include <vector>

#include "io/console_link.h"
#include "io/joy_commands.h"

#include "io/data_sets.h"   // in_out_dat, part_rep, motion_platform

// ---- the recording of the stand-ins' calls (until their modules land): tests read it ----
struct io_call_struct {
    const char* name;               // the function called
    int   a, b, c;                  // its whole-number arguments in order, 0 past them
    float f, g;                     // its float arguments in order, 0 past them
};
extern std::vector<io_call_struct> io_calls;
// every call of a recording stand-in, oldest first (and sound's requests, where a test
// installs tests/io/sound_recorder.cpp); the caller clears it
