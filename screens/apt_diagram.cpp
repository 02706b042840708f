#include "screens/apt_diagram.h"

#include <cmath>

#include "screens/map_airport.h"
#include "screens/runway_outline.h"
#include "shell/math_helpers.h"
#include "shell/shared_records.h"
#include "world/world_lists.h"

namespace {
// The region reference and the map's view are shared with the flight and the map
// window: whatever way the diagram ends, they go back.
struct borrowed_map_view {
    float lat_sou = env.lat_sou, lon_wes = env.lon_wes;
    float zoom = mnw.map_zoom, os_x = mnw.map_os_x, os_z = mnw.map_os_z, ppm = mnw.map_pix_per_meter;
    float x1_pix = mnw.map_x1_pix, y1_pix = mnw.map_y1_pix;
    ~borrowed_map_view()
    {
        env.lat_sou = lat_sou;
        env.lon_wes = lon_wes;
        mnw.map_zoom = zoom;
        mnw.map_os_x = os_x;
        mnw.map_os_z = os_z;
        mnw.map_pix_per_meter = ppm;
        mnw.map_x1_pix = x1_pix;
        mnw.map_y1_pix = y1_pix;
    }
};
}

void util_any_apt_plot(int apt_wrl, float x1, float y1, float x2, float y2)
{
    borrowed_map_view keep;
    if (apt_wrl < 0 || apt_wrl >= (int)vec_apt.size()) return;
    const vec_apt_struct& a = vec_apt[apt_wrl];
    if (a.rwy.empty()) return;

    // Local coordinates about the airport, not about the loaded region.
    env.lat_sou = std::round(a.rwy[0].lat);
    env.lon_wes = std::round(a.rwy[0].lon);

    float xmin = 1e10f, xmax = -1e10f, zmin = 1e10f, zmax = -1e10f;
    for (int r = 0; r < (int)a.rwy.size(); r++) {
        float lat[4], lon[4], ele[4];
        plot_build_rwy(apt_wrl, r, lat, lon, ele, 0);
        for (int c = 0; c < 4; c++) {
            double x, y, z;
            xdob_xyz_with_latlonel(&x, &y, &z, lat[c], lon[c], a.h);
            xmin = fminf(xmin, (float)x);
            xmax = fmaxf(xmax, (float)x);
            zmin = fminf(zmin, (float)z);
            zmax = fmaxf(zmax, (float)z);
        }
    }

    mnw.map_zoom = 100.0f;
    mnw.map_x1_pix = (x1 + x2) / 2;
    mnw.map_y1_pix = (y1 + y2) / 2;
    mnw.map_os_x = (xmin + xmax) / 2;
    mnw.map_os_z = (zmin + zmax) / 2;
    // A runway of no length or no width leaves one direction without a scale: it takes
    // the other's; with neither, one unit per metre.
    const float dx = xmax - xmin, dz = zmax - zmin;
    const float sx = dx > 0.0f ? (x2 - x1) / dx : -1.0f, sz = dz > 0.0f ? (y2 - y1) / dz : -1.0f;
    float ppm = 1.0f;
    if (sx > 0.0f && sz > 0.0f) ppm = 0.9f * fminf(sx, sz);
    else if (sx > 0.0f) ppm = 0.9f * sx;
    else if (sz > 0.0f) ppm = 0.9f * sz;
    mnw.map_pix_per_meter = ppm;

    plot_build_apt(0, 0, 42, apt_wrl, 1, 0);
}
