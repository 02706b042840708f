// Stand-in until the map screens land: only the zoom step of the map screens, without
// the re-centring and the map scale. Weak; delete it with the real definition. Kept
// apart from the frame so that programs reaching it through the 2-D widgets do not
// pull in the simulator's dome render.
#include "render/world_frame.h"
#include "shell/shared_records.h"

__attribute__((weak)) void handle_pan_zoom(int key_code)
{
    const int w = mnw.top_win;
    if (w != 16 && w != 19 && w != 23) return;
    if (key_code == 31745 && mnw.map_zoom <= 5000) mnw.map_zoom *= 1.1f;
    if (key_code == 31746 && mnw.map_zoom >= 1) mnw.map_zoom /= 1.1f;
    if (mnw.map_zoom < 1) {
        mnw.map_zoom = 1;
        mnw.map_os_x = env.lo_x;
        mnw.map_os_z = env.hi_z;
    }
}
