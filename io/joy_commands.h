// The joystick button commands 0-117: what each does when its button goes down, while
// it is held, when it goes up and while it is up. The joystick pass, the serial
// console's buttons and the plug-in button service drive the same four entries.
#pragma once

void JOY_press_one(int cmd);
// button command cmd went down on this pass; cmd outside 1-117 does nothing
void JOY_release_one(int cmd);
// it went up on this pass
void JOY_press_always(int cmd);
// it is down on this pass (the first included)
void JOY_release_always(int cmd);
// it is up on this pass: runs for every button assigned cmd, so 113 and 114 act once a
// pass per such button

enum { JOY_CMDS = 118, JOY_ON_PRESS = 0, JOY_ON_HOLD = 1, JOY_ON_RELEASE = 2, JOY_ON_UP = 3 };
void JOY_command(int moment, int cmd);
// the command table itself, moment JOY_ON_*: each entry above is one moment of it, in a
// file of its own so a test can stand a recorder in for any one entry
