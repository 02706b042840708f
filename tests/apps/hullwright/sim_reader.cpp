// The simulator's load of one aircraft file, for the editor's round trips: it prints the
// path the simulator kept (the default aircraft's when it refused the file), the
// aircraft's Vne, the position of its first panel slot (or of the slot given), the share
// of that slot's bitmap that the panel the load painted shows at that position, the
// slot's type, the first engine's power, the wings' semi-lengths and arms, the pitch it
// rests at on the ground, the weapon of station 0, and the body nodes asked for.
//   hw_sim_reader <application folder ending in '/'> <aircraft path below it, ':' separated>
//                 [slot] [<part> <station> <radial>]...
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "aircraft/acf.h"
#include "aircraft/ins_path.h"
#include "aircraft/plane_load.h"
#include "graphics2d/texture.h"
#include "shell/HL_TYPES.h"
#include "shell/constants.h"

// The opaque texels of the slot's bitmap that the painted panel (1024 wide, rows from the
// bottom) holds, within a few levels, centred on the slot.
static double art_painted(int slot)
{
    const int type = veh[0].ins_type[slot];
    if (type < 0 || type >= INS_TYPES || !cockpit_array[0]) return 0;
    std::string file = std::string(bmp_path) + ins_path[type];
    for (char& c : file)
        if (c == ':') c = '/';
    png_image pi{};
    pi.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&pi, file.c_str())) return 0;
    pi.format = PNG_FORMAT_RGBA;
    std::vector<unsigned char> art(PNG_IMAGE_SIZE(pi));
    if (!png_image_finish_read(&pi, nullptr, art.data(), 0, nullptr)) return 0;
    const int w = (int)pi.width, h = (int)pi.height;
    const int x0 = (int)veh[0].ins_x[slot] - w / 2, y0 = (int)veh[0].ins_y[slot] - h / 2;
    int opaque = 0, same = 0;
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            const unsigned char* a = &art[((size_t)(h - 1 - y) * w + x) * 4];
            if (a[3] != 255 || x0 + x < 0 || x0 + x >= 1024 || y0 + y < 0 || y0 + y >= 1024) continue;
            const unsigned char* p = &cockpit_array[0][((size_t)(y0 + y) * 1024 + (x0 + x)) * 4];
            opaque++;
            same += abs(p[0] - a[0]) <= 2 && abs(p[1] - a[1]) <= 2 && abs(p[2] - a[2]) <= 2;
        }
    return opaque ? (double)same / opaque : 0;
}

int main(int argc, char** argv)
{
    if (argc < 3) return 2;
    const int first_node = 3 + (argc - 3) % 3;   // a lone argument before the nodes is the slot
    if (first_node == 5) return 2;
    const int slot = first_node == 4 ? atoi(argv[3]) : 0;
    if (slot < 0 || slot >= 300) return 2;
    const char* app = argv[1];
    snprintf(app_path, sizeof app_path, "%s", app);
    snprintf(acf_path, sizeof acf_path, "%sAircraft:", app);
    snprintf(afl_path, sizeof afl_path, "%sAirfoils:", app);
    snprintf(wpn_path, sizeof wpn_path, "%sWeapons:", app);
    snprintf(bmp_path, sizeof bmp_path, "%sResources:bitmaps:", app);
    CON_set_defaults();
    CON_set_planet(0);
    snprintf(set.def_pln_path, sizeof set.def_pln_path, "%s", ACF_DEF_PLN_PATH);
    snprintf(set.def_pln_file, sizeof set.def_pln_file, "%s", ACF_DEF_PLN_FILE);
    snprintf(veh[0].path, sizeof veh[0].path, "%s%s", app, argv[2]);
    load_plane(0);
    printf("path %s\nVne_kts %.3f\nins %d x %.3f y %.3f\nins %d painted %.3f\nins %d type %d\n", veh[0].path,
           veh[0].Vne_kts, slot, veh[0].ins_x[slot], veh[0].ins_y[slot], slot, art_painted(slot), slot,
           veh[0].ins_type[slot]);
    printf("power_hp %.3f\nwing_semi %.5f %.5f\nwing_lat %.5f %.5f\n", veh[0].power_max / con.hptowatt,
           veh[0].semilen_SEG[8], veh[0].semilen_SEG[9], veh[0].Xarm[8], veh[0].Xarm[9]);
    printf("the_eqlbm %.3f\nwpn0 %s type %d\n", veh[0].the_eqlbm, veh[0].wpn_name[0], veh[0].wpn[0].type);
    for (int i = first_node; i + 2 < argc; i += 3) {
        const int p = atoi(argv[i]), s = atoi(argv[i + 1]), r = atoi(argv[i + 2]);
        if (p < 0 || p >= VEH_PARTS || s < 0 || s >= 20 || r < 0 || r >= 18) return 2;
        printf("node %d %d %d %.4f %.4f %.4f\n", p, s, r, veh[0].body_X[p][s][r], veh[0].body_Y[p][s][r],
               veh[0].body_Z[p][s][r]);
    }
    return 0;
}
