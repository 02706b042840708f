// What the panel's stand-in instruments do until their real ones land: each reports its
// call to a hook that tests set, and hit-tests its slot's art so that "show hot spots"
// frames the slot. They draw nothing else and act on nothing.
#pragma once
#include <initializer_list>

struct pan_call_struct {
    const char* fn;   // the instrument function
    int n;            // arguments given
    double arg[7];
    int slot, type;   // ins_index and ins_type at the call
};

extern void (*pan_standin_hook)(const pan_call_struct& call);   // nullptr: no one listens

void PAN_standin_call(const char* fn, std::initializer_list<double> args);
template <class... A> void PAN_standin(const char* fn, A... args) { PAN_standin_call(fn, {(double)args...}); }
// reports the call, then hit-tests the current slot as a square as high as its highest
// layer (strips run across, so the height is one frame's), 48 pixels while it has no art
void PAN_standin_unslotted(const char* fn);
// reports a call that covers no one slot (the legacy loop)
