// Linked into a test program, every sound request is recorded in io_calls before it is
// served, as {call, slot, 0, 0, frq, vol}: the world update, the crash, the radios and the
// cockpit cues are tested through what they asked of sound.
#include "io/io_services.h"
#include "io/sound.h"

namespace {

void record(const sound_request_struct& r) { io_calls.push_back({r.call, r.snd, 0, 0, r.frq, r.vol}); }

[[maybe_unused]] const bool installed = (SOUND_set_recorder(record), true);

}  // namespace
