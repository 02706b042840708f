// One moment of the button commands, alone in its object file so a test may record it.
#include "io/joy_commands.h"

void JOY_release_one(int cmd) { JOY_command(JOY_ON_RELEASE, cmd); }
