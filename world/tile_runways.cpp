// Runways levelled into the terrain of a tile, the airport mask, and heliports raised on
// buildings. Nothing of this is stored in the tile: it comes from the airport list.
#include <algorithm>
#include <cmath>

#include "flightmodel/ground_query.h"
#include "screens/runway_outline.h"
#include "shell/in_line.h"
#include "shell/math_helpers.h"
#include "shell/shared_records.h"
#include "world/apt_file.h"
#include "world/tile_reader.h"

// Fits the terrain of a tile to the runways of the region's local airports. TILE_level_runways
// picks the runways centred in or just beside the tile and compares the airport's height with the
// ground there. A heliport high above the ground is queued as an object; for the others
// level_runway finds the cells under the strip and level_node moves their corners. The grid
// positions, is_apt and the land use are changed in place, so runways handled earlier affect later
// ones.
static void local_xz(float lat, float lon, float ele, float* x, float* z)
{
    double dx, dy, dz;
    xdob_xyz_with_latlonel(&dx, &dy, &dz, lat, lon, ele);
    *x = (float)dx, *z = (float)dz;
}

// One node to the airport's elevation; a node already levelled lower by another runway
// keeps its own height.
static void level_node(int i, int j, float h, int cell_marked)
{
    double lat, lon, ele;
    // Going through latitude and longitude keeps the node over the same spot; setting y alone
    // would ignore the planet's curve.
    xdob_latlonel_with_xyz(&lat, &lon, &ele, planexyz[i][j][0], planexyz[i][j][1], planexyz[i][j][2]);
    // With h 100, a node at 90 stays at 90 in a marked cell but rises to 100 in an unmarked one; a
    // node at 120 drops to 100 in both.
    const double e = (cell_marked && ele < h) ? ele : h;
    double x, y, z;
    xdob_xyz_with_latlonel(&x, &y, &z, lat, lon, e);
    planexyz[i][j][0] = (float)x, planexyz[i][j][1] = (float)y, planexyz[i][j][2] = (float)z;
}

static void level_runway(const tile_ctx_struct& t, int apt, int r, int ci, int cj)
{
    const int p = env.planet == 1;
    vec_apt_struct& a = vec_apt[apt];
    const vec_rwy_struct& rw = a.rwy[r];
    float clat[4], clon[4], cele[4];
    plot_build_rwy(apt, r, clat, clon, cele, 0);
    float xA, zA, xB, zB;
    local_xz((clat[0] + clat[1]) * 0.5f, (clon[0] + clon[1]) * 0.5f, a.h, &xA, &zA);
    local_xz((clat[2] + clat[3]) * 0.5f, (clon[2] + clon[3]) * 0.5f, a.h, &xB, &zB);

    // Search radius in cells around the runway's centre: a length of 3000 gives 7, a short helipad
    // 1.
    const int N = std::max(1, (int)(rw.len / 400));
    int ilo = intlim(ci - N, t.i0, t.i0 + file_imax[p] - 1), ihi = intlim(ci + N, t.i0, t.i0 + file_imax[p] - 1);
    int jlo = intlim(cj - N, t.j0, t.j0 + file_jmax[p] - 1), jhi = intlim(cj + N, t.j0, t.j0 + file_jmax[p] - 1);
    // One more cell west and south, possibly in the neighbouring tile, whose corners may lie on
    // the shared edge.
    if (ilo > 0) ilo--;
    if (jlo > 0) jlo--;
    float dx = xB - xA, dz = zB - zA;
    // Keeps the divisors below at least 1 m in size with their sign: -0.2 becomes -1.
    if (fabsf(dx) <= 1) dx = dx < 0 ? -1.0f : 1.0f;
    if (fabsf(dz) <= 1) dz = dz < 0 ? -1.0f : 1.0f;
    const float hw = rw.width * 0.5f;
    const bool mask = a.apt_type == 1 || a.apt_type == 17;
    for (int i = ilo; i <= ihi; i++)
        for (int j = jlo; j <= jhi; j++) {
            const float west = std::min(planexyz[i][j][0], planexyz[i][j + 1][0]);
            const float east = std::max(planexyz[i + 1][j][0], planexyz[i + 1][j + 1][0]);
            const float north = std::min(planexyz[i][j + 1][2], planexyz[i + 1][j + 1][2]);
            const float south = std::max(planexyz[i][j][2], planexyz[i + 1][j][2]);
            // Fractions of the centre line, 0 at A and 1 at B, where it crosses the cell's box
            // widened by half the runway width. With xA 0, dx 1000, hw 20, west 300 and east 800
            // they are 0.28 and 0.82.
            const float tw = (west - hw - xA) / dx, te = (east + hw - xA) / dx;
            const float tn = (north - hw - zA) / dz, ts = (south + hw - zA) / dz;
            const float x_lo = std::min(tw, te), x_hi = std::max(tw, te);
            const float z_lo = std::min(tn, ts), z_hi = std::max(tn, ts);
            // The x and z stretches must overlap each other as well as 0..1, or the line passes
            // the box by.
            if (!(x_lo < 1 && x_hi > 0 && z_lo < 1 && z_hi > 0 && std::max(x_lo, z_lo) < std::min(x_hi, z_hi)))
                continue;
            // is_apt is read before it is set below; marked first, the cell would keep its low
            // corners instead of raising them.
            for (int di = 0; di <= 1; di++)
                for (int dj = 0; dj <= 1; dj++) level_node(i + di, j + dj, a.h, is_apt[i][j]);
            if (!mask) continue;
            is_apt[i][j] = 1;
            for (int di = 0; di <= 1; di++)
                for (int dj = 0; dj <= 1; dj++) {
                    uint16_t& u = landuse[i + di][j + dj];
                    if (u >= 80 && u <= 83) u = 84;
                }
        }
}

void TILE_level_runways(const tile_ctx_struct& t)
{
    // A runway centred up to 0.05 degree south or west, in the neighbouring row or column, can
    // still reach into this tile.
    const float lat_lo = (float)t.lat - (t.lat_sec > 0 ? 0.05f : 0.0f);
    const float lon_lo = (float)t.lon - (t.lon_sec > 0 ? 0.05f : 0.0f);
    const float lat_hi = (float)t.lat + 1, lon_hi = (float)t.lon + 1;
    // apt_lcl_max is the last index in use, not a count.
    for (int k = 0; k <= apt_lcl_max && k < TILE_APTS; k++) {
        const int apt = apt_lcl_to_wrl[k];
        if (apt < 0 || apt >= (int)vec_apt.size()) continue;
        int ci = 0, cj = 0;
        for (int r = 0; r < (int)vec_apt[apt].rwy.size(); r++) {
            vec_apt_struct& a = vec_apt[apt];
            const vec_rwy_struct& rw = a.rwy[r];
            if (APT_runway_fault(rw)) continue;   // the strip builder leaves it out too
            if (!(rw.lat > lat_lo && rw.lat < lat_hi && rw.lon > lon_lo && rw.lon < lon_hi)) continue;
            double x, y, z;
            xdob_xyz_with_latlonel(&x, &y, &z, rw.lat, rw.lon, a.h);
            float vx, vy, vz;
            // Besides the ground height this yields the cell (ci, cj) around which level_runway
            // searches.
            const float ground = find_local_y((float)x, (float)z, &vx, &vy, &vz, &ci, &cj, 0);
            // Type 20 is accepted again because an earlier read may have set it. With y 60 over
            // ground 30 the object gets height 30, and the terrain below is left alone.
            if ((a.apt_type == 17 || a.apt_type == 20) && (float)y > ground + 25) {
                a.apt_type = 20;
                TILE_queue_object((float)x, (float)z, 0, (float)y - ground, "HELIPAD SO GIVE EXACT HEIGHT!", 105);
                continue;
            }
            level_runway(t, apt, r, ci, cj);
        }
    }
}
