// What the joystick pass calls of the button commands and the serial console, which
// have not landed yet. Weak stand-ins in io_services_standin.cpp do nothing; the
// change that adds a real definition deletes its stand-in and moves the declaration
// into its module's header.
#pragma once

void JOY_press_one(int cmd);
// button command cmd (0-117): the button went down on this pass
void JOY_release_one(int cmd);
// it went up on this pass
void JOY_press_always(int cmd);
// it is down on this pass
void JOY_release_always(int cmd);
// it is up on this pass

void update_hardware_out();
// one pass of the serial cockpit console; may set button states 0-8 (n_button_pressed)
