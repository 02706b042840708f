// The records that cross the plug-in boundary by address. Plain C layouts of fixed-width
// members only: the plug-in manager library compiles this header too and links nothing
// of the simulator.
#pragma once
#include <cstddef>
#include <cstdint>

// What a plug-in asks an aircraft to look like when it has the simulator draw it.
// structSize says how many leading bytes the plug-in filled; the rest keep the defaults.
struct SVHKPlaneDrawState_t {
    int32_t structSize;         // bytes filled by the caller, 44 for the whole record
    float   gearPosition;       // 0 up .. 1 down
    float   flapRatio;          // 0..1
    float   spoilerRatio;       // 0..1
    float   speedBrakeRatio;    // 0..1
    float   slatRatio;          // 0..1
    float   wingSweep;          // 0..1
    float   thrust;             // 0..1, every engine
    float   yolkPitch;          // -1..1
    float   yolkHeading;        // -1..1
    float   yolkRoll;           // -1..1
};
static_assert(sizeof(SVHKPlaneDrawState_t) == 44, "the draw state is 44 bytes on every platform");
static_assert(offsetof(SVHKPlaneDrawState_t, gearPosition) == 4 && offsetof(SVHKPlaneDrawState_t, yolkRoll) == 40,
              "the draw state's fields sit where plug-ins built against it put them");
