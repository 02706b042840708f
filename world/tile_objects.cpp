// The placed objects of a tile, queued for building after the last tile of the region.
#include <cstring>

#include "shell/math_helpers.h"
#include "shell/random.h"
#include "shell/shared_records.h"
#include "shell/world_helpers.h"
#include "world/tile_reader.h"

// Turns the tile's object records into queued objects. Each ENV_next_object call moves the scan s
// on by a record, and rec also counts the skipped ones, so messages give the position in the file.
// Records that pass the filters get a local position, and their type picks the rest.
void TILE_read_objects(env_scan_struct* s, const tile_ctx_struct& t)
{
    env_obj_struct o;
    for (int rec = 0; ENV_next_object(s, &o); rec++) {
        if (o.type == 1 || o.type == 4) continue;   // retired kinds: payload only
        // The test is negated so that a NaN position fails too.
        if (!(o.lat >= t.lat && o.lat <= t.lat + 1 && o.lon >= t.lon && o.lon <= t.lon + 1)) {
            xer << "Found an object outside of the ENV file! " << t.path << ": object " << rec << " at " << o.lat
                << " " << o.lon << " skipped\n";
            continue;
        }
        if (o.type != 2 && o.type != 3 && o.type != 5 && o.type != 6 && o.type != 8) {
            xer << "Bad object type! " << t.path << ": object " << rec << " of type " << o.type << " skipped\n";
            continue;
        }
        char full[500] = "";
        if (o.type == 8) {
            if (o.name_ok && ENV_plain_rel_name(o.name)) rel_abs_custom_file_path(5, o.name, full, 1);
            if (!full[0]) {
                xer << "Scenery tile " << t.path << ": object " << rec << " name refused ("
                    << (o.name_ok ? o.name : "no end") << ")\n";
                continue;
            }
        }
        double x, y, z;
        xdob_xyz_with_latlonel(&x, &y, &z, o.lat, o.lon, 0);
        const float h = o.val * con.fttomtrs;
        switch (o.type) {
        case 2:
            // The limit is in feet, before conversion. At 300 and above, a draw of 20000 gives
            // 80000 / 32768 = 2, so typ 92.
            if (o.val < 300) TILE_queue_object((float)x, (float)z, 0, h, "block", 2);
            else TILE_queue_object((float)x, (float)z, 0, h, "block", 90 + (RAND_next() * 4) / 32768);
            break;
        case 3: TILE_queue_object((float)x, (float)z, 0, h, "radio tower", 3); break;
        case 5: TILE_queue_object((float)x, (float)z, 0, h, "cooling tower", 5); break;
        case 6: TILE_queue_object((float)x, (float)z, 0, h, "stacks", 6); break;
        // For this type val is a heading, turned by z_north_os into the local frame, and the
        // height offset is 0.
        case 8: TILE_queue_object((float)x, (float)z, o.val + z_north_os(o.lat, o.lon), 0, full, 8); break;
        }
    }
}
