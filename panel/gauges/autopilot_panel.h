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

// The four targets the selectors of both panels set.
enum otto_target_enum { OTTO_SPEED, OTTO_HDG, OTTO_ALT, OTTO_VVI };
struct otto_target_struct {
    float* var;
    float click, drag_per_s;   // the step of a click and of a second held
    float lo, hi, grid;        // the range, and the resolution the value snaps to at rest
    bool wraps;                // the heading: 0-360, both ends kept
};

otto_target_struct OTTO_target(int which, float mach_drag_per_s);
// which: an otto_target_enum, another value the vertical speed; the speed in Mach
// (nav.km_is_mach) drags at mach_drag_per_s, which differs between the panels

float OTTO_held(const otto_target_struct& t, float v);
// v held into the target's range; a NaN from a plug-in becomes the low end

void OTTO_snap_targets();
// each target onto its grid and into its range, as while the mouse button is up
