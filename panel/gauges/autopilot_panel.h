// The autopilot panel: engage buttons with their lamps, mode annunciators, the speed,
// heading, altitude and vertical-speed selectors with their digital and drum displays,
// and the bank ring. It only sets the autopilot's targets and modes in nav; the mode
// buttons hand their command keys to the key handler so every input shares one set of
// mode rules.
#pragma once

void update_otto();
// the current slot's autopilot instrument (types 242-247, 251-273, 275-293, 399-402,
// 441-444, 494-497). Inert and undrawn without avionics power. Clicks, knob steps and
// the snapping of the targets to the panel's resolution happen in the acting pass only;
// a command with no key bound does nothing.
