// The counter altimeter's face: where its drum windows and setting knobs lie about the
// instrument centre (units x ins_size), read by the instrument and by the art generator
// that prints the face, so the drums roll inside their windows and the knobs work where
// they are drawn.
#pragma once

struct old_drum_window {
    float x, y;   // the leftmost drum's centre
    int drums;
};
// the altitude in tens, its fixed units drum, the setting in millibar and in inHg x 100
constexpr old_drum_window OLD_ALT_COUNTER = {-17, 19, 4}, OLD_ALT_UNITS = {11, 19, 1},
                          OLD_ALT_MBAR = {-36, -24, 4}, OLD_ALT_INHG = {5, -24, 4};
constexpr old_drum_window OLD_ALT_NEEDLE_BARO = {-12, -26, 4};   // the needle altimeters' one window

constexpr float OLD_ALT_KNOB_LEFT_X = -47, OLD_ALT_KNOB_RIGHT_X = 50, OLD_ALT_KNOB_Y = -55;
constexpr float OLD_ALT_KNOB_HALF = 10;   // half the side of a knob's hot box
