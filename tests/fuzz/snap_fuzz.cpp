// Snapshots from outside: a "SNAP" packet as its receipt applies it to a peer's slot,
// and a ring of snapshots as a saved flight leaves it, played back. The first byte
// picks the path and the mover type, the next four the ratio or clock (a float), then
// the 224-byte snapshots; a ring starts at the slot given by two more bytes.
// fuzz-program: Skyvale
#include <cstdint>
#include <cstring>

#include "shell/HL_TYPES.h"
#include "shell/constants.h"
#include "sim/replay.h"
#include "sim/snapshot.h"
#include "tests/fuzz/fuzz_support.h"
#include "world/planet_nav.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FUZZ_setup();
    if (size < 7) return 0;
    static bool once = false;
    if (!once) {
        once = true;
        set_planet_specs(0);
    }
    env.lat_sou = 46.0f;
    env.lon_wes = 6.0f;
    const int pick = data[0];
    float f;
    memcpy(&f, data + 1, 4);
    const size_t start = (size_t)(data[5] | data[6] << 8) % PAT_SNAPS;
    data += 7;
    size -= 7;
    const size_t n = size / sizeof(snap_struct);
    if (pick & 1) {
        // the ring of a saved flight: every byte as the file held it
        memset(&pat, 0, sizeof pat);
        for (size_t k = 0; k < n && k < 64; k++) {
            snap_struct& s = pat.snap[(start + k) % PAT_SNAPS];
            memcpy(&s, data + k * sizeof(snap_struct), sizeof(snap_struct));
            // The user's aircraft would take the region with it, and a region load needs
            // the started simulator: slot 1 stands in for it. Every other index is kept.
            if (s.chr_dat[1] == 0) s.chr_dat[1] = 1;
        }
        flt[1].update_type = 0;
        mnw.prd_FM = 0.05f;
        mnw.inet_time = f;
        mnw.replay_mode = (pick >> 1) % 10;
        for (int frame = 0; frame < 3; frame++) update_with_replay();
        return 0;
    }
    // a packet: its receipt names the sender's local slot in byte 1
    snap_struct s[2];
    for (size_t k = 0; k < 2; k++) memcpy(&s[k], data + (k < n ? k : 0) * sizeof(snap_struct), n ? sizeof(snap_struct) : 0);
    if (!n) return 0;
    const int slot = 1 + (pick >> 1) % 9;
    flt[slot].update_type = (pick >> 5) % 4;
    s[0].chr_dat[1] = s[1].chr_dat[1] = (char)slot;
    snap_recall(s[0], s[1], f);
    return 0;
}
