// The tile reader: lookup, terrain nodes, fold repair, urban land use, custom textures,
// and the order of the whole read (runways, objects and linear features have their own
// files).
#include "world/tile_reader.h"

#include <cmath>
#include <cstring>
#include <string>

#include "render/ren_struct.h"
#include "shell/alert.h"
#include "shell/file_io.h"
#include "shell/in_line.h"
#include "shell/mapped_file.h"
#include "shell/math_helpers.h"
#include "shell/opensave.h"
#include "shell/shared_records.h"
#include "shell/text_helpers.h"
#include "shell/world_helpers.h"
#include "world/env_file.h"

// Loads one scenery tile into the region's shared grid arrays. read_a_quadrant finds the file
// through find_tile and open_tile and validates the nodes before it writes any of them. The later
// steps then change the same arrays in a fixed order: positions, fold repair, urban classes,
// runways, objects, lines and textures. One scan cursor passes through the steps that read the
// file, so each starts where the one before it stopped.
void (*TILE_obs_hook)(float, float, float, float, const char*, int) = nullptr;

void TILE_queue_object(float x_cent, float z_cent, float psi, float dh, const char* path, int typ)
{
    MPSP_manage_obs_lis(x_cent, z_cent, psi, dh, path, typ, 1);
    if (TILE_obs_hook) TILE_obs_hook(x_cent, z_cent, psi, dh, path, typ);
}

// ---- lookup ---------------------------------------------------------------------------------

// Maps path and checks its header against the versions in reading order.
static int open_tile(XMappedFile* map, const char* path, env_scan_struct* s)
{
    unsigned char* add = map->retry(path);
    if (!add) return 0;
    for (int v : env_versions) {
        char vs[8];
        snprintf(vs, sizeof vs, "%d", v);
        // Both offsets start at zero for each version, so a failed check leaves nothing behind for
        // the next; s is written only on a match.
        int c = 0, c_max = 0;
        if (MAP_check_file(ENV_FILE_TYPE, map, add, &c, &c_max, vs)) {
            *s = env_scan_struct{add, c, c_max, v};
            return 1;
        }
    }
    return 0;
}

// The packages of "Custom Scenery:" in byte order, then the planet's default folder.
static int find_tile(XMappedFile* map, const std::string& name, env_scan_struct* s, char* path)
{
    const char* planet_dir = env.planet == 1 ? "Mars nav data:" : "Earth nav data:";
    snprintf(wrk_path, sizeof wrk_path, "%s", cus_path);
    const int n = opensave_getitems(1);
    static std::string packages[OPENSAVE_MAX];   // the next listing would overwrite g_path
    for (int k = 0; k < n; k++) packages[k] = g_path[k];
    for (int k = 0; k < n; k++) {
        if (g_file_type[k] != 1) continue;
        if (!C_printf(path, 500, "%s%s%s", packages[k].c_str(), planet_dir, name.c_str())) continue;
        // A package whose tile is absent or fails the header check does not end the search; the
        // next one is tried, and the first that opens wins.
        if (open_tile(map, path, s)) {
            C_to_C(packages[k].c_str(), env.custom_scene_path);
            return 1;
        }
    }
    const std::string& dflt = env.planet == 1 ? mar_path : ear_path;
    if (!C_printf(path, 500, "%s%s", dflt.c_str(), name.c_str())) return 0;
    return open_tile(map, path, s);
}

// ---- terrain nodes ------------------------------------------------------------------------------

// Every node must lie within 0.001 degree of its tile: checked before the grid is touched,
// so a bad tile leaves the cleared grid whole.
static int nodes_in_tile(env_scan_struct s, const tile_ctx_struct& t, int count)
{
    const float lo_lat = (float)(t.lat - 0.001), hi_lat = (float)(t.lat + 1.001);
    const float lo_lon = (float)(t.lon - 0.001), hi_lon = (float)(t.lon + 1.001);
    for (int k = 0; k < count; k++) {
        // Each record is addressed from the start of the nodes, and s is a copy, so the caller's
        // cursor still stands at node 0 when read_nodes begins.
        int c = s.c + k * ENV_NODE_BYTES;
        float la, lo;
        code_to_lat_lon(BIN_MAP_int_scan(s.buf, &c, s.c_max), &la, &lo, (float)t.lat, (float)t.lon);
        // The negated form also refuses NaN. For a corner latitude of 47 the accepted range is
        // 46.999 to 48.001.
        if (!(la >= lo_lat && la <= hi_lat && lo >= lo_lon && lo <= hi_lon)) {
            xer << "Terrain lat/lon out of range! " << t.path << ": node " << k << " at " << la << " " << lo
                << "; the tile is skipped\n";
            return 0;
        }
    }
    return 1;
}

void TILE_trig_start(tile_trig_struct* tr)
{
    const int p = env.planet == 1;
    const double d2r = 0.017453292519943278;   // the frame's own constant
    // The frame touches the planet at this latitude and at lam0; TILE_node_xyz measures positions
    // from that point.
    const double phi0 = ((double)env.lat_sou + lat_secs_os[p]) * d2r;
    tr->R = con.planet_rad;
    tr->sin_phi0 = sin(phi0);
    tr->cos_phi0 = cos(phi0);
    tr->lam0 = ((double)env.lon_wes + lon_secs_os[p]) * d2r;
    tr->lat = NAN;
    for (float& l : tr->lon) l = NAN;
}

// Places the node on a sphere of radius R + ele, subtracts the frame's origin on the surface, then
// turns the result by phi0 so that y points up and z south. A node at the origin with ele 100
// comes out as (0, 100, 0).
void TILE_node_xyz(tile_trig_struct* tr, int column, float lat, float lon, float ele, double* x, double* y,
                   double* z)
{
    const double d2r = 0.017453292519943278;
    // A held value is reused only for the same bits (NaN never matches).
    if (!(lat == tr->lat) || std::signbit(lat) != std::signbit(tr->lat)) {
        const double phi = (double)lat * d2r;
        tr->sin_phi = sin(phi);
        tr->cos_phi = cos(phi);
        tr->lat = lat;
    }
    // The column only chooses a cache slot. A clamped one still gives the right position, because
    // the longitude held there is compared before it is reused.
    const int c = intlim(column, 0, ENV_MAX_COLUMNS - 1);
    // The signs are compared as well because 0.0 == -0.0 is true while their sines differ in sign,
    // which would break the bit-for-bit match.
    if (!(lon == tr->lon[c]) || std::signbit(lon) != std::signbit(tr->lon[c])) {
        // The difference is wrapped into -180..180 degrees so that a region across the date line
        // stays in one piece: longitude -179.5 against an origin at 179 gives -358.5, then 1.5.
        double dlam = (double)lon * d2r - tr->lam0;
        if (dlam < -M_PI) dlam += 2.0 * M_PI;
        if (dlam > M_PI) dlam -= 2.0 * M_PI;
        tr->sin_dlam[c] = sin(dlam);
        tr->cos_dlam[c] = cos(dlam);
        tr->lon[c] = lon;
    }
    const double R = tr->R, r = R + (double)ele;
    const double xe = tr->sin_dlam[c] * tr->cos_phi * r;
    const double ye = tr->cos_dlam[c] * tr->cos_phi * r - R * tr->cos_phi0;
    const double ze = R * tr->sin_phi0 - tr->sin_phi * r;
    *x = xe;
    *y = ye * tr->cos_phi0 - ze * tr->sin_phi0;
    *z = ye * tr->sin_phi0 + ze * tr->cos_phi0;
}

static void read_nodes(env_scan_struct* s, const tile_ctx_struct& t, int imax, int jmax)
{
    env_node_struct n;
    tile_trig_struct tr;
    TILE_trig_start(&tr);
    // The file holds rows from south to north, each from west to east. The loops must keep this
    // order because ENV_read_node takes the next record, whichever cell it is stored in.
    for (int j = t.j0; j <= t.j0 + jmax; j++)
        for (int i = t.i0; i <= t.i0 + imax; i++) {
            // The present coordinates go in first, so any that ENV_read_node does not set keep
            // their value when copied back.
            memcpy(n.st, planest[i][j], sizeof n.st);
            ENV_read_node(s, (float)t.lat, (float)t.lon, &n);
            memcpy(planest[i][j], n.st, sizeof n.st);
            landuse[i][j] = n.landuse;
            tex_use_is_other_quadrant[i][j] = 0;   // a shared edge node holds this tile's own code again
            ter_body_id[i][j] = n.landuse >= 1000 ? 0 : n.body_id;
            double x, y, z;
            TILE_node_xyz(&tr, i - t.i0, n.lat, n.lon, n.ele, &x, &y, &z);
            planexyz[i][j][0] = (float)x, planexyz[i][j][1] = (float)y, planexyz[i][j][2] = (float)z;
        }
}

void TILE_repair_folds(const tile_ctx_struct& t)
{
    const int p = env.planet == 1;
    const int i1 = t.i0 + file_imax[p], j1 = t.j0 + file_jmax[p];
    enum { MAX_STEPS = 1000 };   // a pathological tile cannot hold the load up
    // Edge nodes, which neighbouring tiles share, are not moved. Repairs happen in place, so the
    // west and south neighbours used here have already had their turn.
    for (int j = t.j0 + 1; j <= j1 - 2; j++)
        for (int i = t.i0 + 1; i <= i1 - 2; i++) {
            float* P = planexyz[i][j];
            const float *W = planexyz[i - 1][j], *S = planexyz[i][j - 1];
            const float *E = planexyz[i + 1][j], *N = planexyz[i][j + 1];
            // Both loops draw on one budget, so a node moves at most 1000 steps. The first loop
            // pushes it north-east, away from its west and south neighbours, the second
            // south-west, away from the other two; its height stays.
            int steps = 0;
            while (steps < MAX_STEPS && inside_cw_reg(W[0], W[2], S[0], S[2], P[0], P[2], 10) && P[0] < S[0] &&
                   P[2] > W[2]) {
                P[0] += 10, P[2] -= 10, steps++;
            }
            while (steps < MAX_STEPS && inside_cw_reg(E[0], E[2], N[0], N[2], P[0], P[2], 10) && P[0] > N[0] &&
                   P[2] < E[2]) {
                P[0] -= 10, P[2] += 10, steps++;
            }
        }
}

void TILE_urban_refine(const tile_ctx_struct& t)
{
    const int p = env.planet == 1;
    const int i1 = t.i0 + file_imax[p], j1 = t.j0 + file_jmax[p];
    for (int j = t.j0; j <= j1; j++)
        for (int i = t.i0; i <= i1; i++)
            if (landuse[i][j] == 1) landuse[i][j] = 80;
    // This needs the pass above to be finished: a neighbour still holding 1 would count as not
    // urban and keep the node from becoming 81.
    for (int j = t.j0; j <= j1; j++)
        for (int i = t.i0; i <= i1; i++) {
            if (landuse[i][j] != 80) continue;
            int all = 1;
            for (int di = -2; di <= 2 && all; di += 2)
                for (int dj = -2; dj <= 2 && all; dj += 2) {
                    // Samples are clamped to the region, not the tile, so nodes of a neighbouring
                    // tile count with whatever they hold at this moment.
                    const int u = landuse[intlim(i + di, 0, regn_imax[p])][intlim(j + dj, 0, regn_jmax[p])];
                    if (u < 80) all = 0;
                }
            uint16_t u = all ? 81 : 80;
            // Region indices drive the patterns, so they run on across tile borders, and the later
            // test wins. Node (11, 21) becomes 82; node (40, 80) passes both tests and becomes 83.
            if (i % 10 < 4 && j % 10 < 4) u = 82;
            if (i % 8 < 2 && j % 8 < 2) u = 83;
            landuse[i][j] = u;
        }
}

// ---- custom textures -------------------------------------------------------------------------------

static void read_textures(env_scan_struct* s, const tile_ctx_struct& t)
{
    const int p = env.planet == 1;
    const int i1 = t.i0 + file_imax[p], j1 = t.j0 + file_jmax[p];
    int full_told = 0;
    char name[ENV_NAME_LEN];
    int ok = 0;
    // tex advances for refused and unnamed entries too, since a cell's code is 1000 plus the
    // position in this table.
    for (int tex = 0; tex < ENV_MAX_TEX && ENV_next_texture(s, name, &ok); tex++) {
        if (!ok || (name[0] && !ENV_plain_rel_name(name))) {
            xer << "Scenery tile " << t.path << ": texture name " << tex << " refused (" << (ok ? name : "no end")
                << ")\n";
            continue;
        }
        // Cells using such an entry keep their code here and are set to 0 by the last loop.
        if (!name[0] || strcmp(name, "Untitled") == 0) continue;
        char full[500];
        rel_abs_custom_file_path(18, name, full, 1);
        if (!full[0]) {
            xer << "Scenery tile " << t.path << ": texture name " << tex << " refused (" << name << ")\n";
            continue;
        }
        int slot = -1;
        // The whole table is searched for the same path before a free slot is taken, so tiles that
        // use one texture share its slot.
        for (int k = TILE_TEX_SLOTS - 1; k >= 0 && slot < 0; k--)
            if (cus_tex_path[k] == full) slot = k;
        for (int k = 0; k < TILE_TEX_SLOTS && slot < 0; k++)
            if (cus_tex_path[k].empty()) {
                slot = k;
                cus_tex_path[k] = full;
            }
        if (slot < 0 && !full_told) {
            xer << "Scenery tile " << t.path << ": all " << TILE_TEX_SLOTS << " region texture slots are taken; "
                << full << " and later textures show as land use 0\n";
            full_told = 1;
        }
        const uint16_t from = (uint16_t)(1000 + tex), to = slot < 0 ? 0 : (uint16_t)(1000 + slot);
        // Every node the tile wrote, its east and north edges too: the edges shared with a
        // tile not read after it keep this tile's codes.
        for (int i = t.i0; i <= i1; i++)
            for (int j = t.j0; j <= j1; j++)
                if (!tex_use_is_other_quadrant[i][j] && landuse[i][j] == from) {
                    // The mark keeps a translated code from being translated again. If texture 2
                    // goes to slot 7, 1002 becomes 1007, which must not match when texture 7 has
                    // its turn.
                    tex_use_is_other_quadrant[i][j] = 1;
                    landuse[i][j] = to;
                }
    }
    // a cell naming a texture the tile does not hold would show another tile's slot
    for (int i = t.i0; i <= i1; i++)
        for (int j = t.j0; j <= j1; j++)
            if (!tex_use_is_other_quadrant[i][j] && landuse[i][j] >= 1000) landuse[i][j] = 0;
}

// ---- the read ------------------------------------------------------------------------------------

void read_a_quadrant(int lat, int lat_sec, int lon, int lon_sec, int full)
{
    const int p = env.planet == 1;
    // The range is tested before wrapping because the region's own bounds may run past 180.
    if (!(lon >= (int)env.lon_wes && lon <= (int)(lon_secs[p] + env.lon_wes - 1) && lat >= (int)env.lat_sou &&
          lat <= (int)(lat_secs[p] + env.lat_sou - 1))) {
        MACIBM_alert(0, "Trying to read a lat/lon file that is out of range of the lat_sou/lon_wes region!", "", "",
                     "", ALERT_FATAL);
        return;
    }
    // Wrapping gives -179..180, so -180 becomes 180 and 181 becomes -179.
    lat = intlim(lat, -90, 90);
    while (lon < -179) lon += 360;
    while (lon > 180) lon -= 360;
    // Cleared before the early returns, so a tile not found in a package does not leave the
    // previous tile's folder here.
    env.custom_scene_path[0] = 0;
    if (!ren.ground_is_vis && !full) return;

    std::string name;
    return_latlon_str_ENV(lat, lon, &name);
    char path[500] = "";
    // s.buf points into this mapping, so it has to live until the last step has read from s.
    XMappedFile map("", nullptr);
    env_scan_struct s{};
    if (!find_tile(&map, name, &s, path)) return;

    // Tiles start file_imax nodes apart but hold file_imax + 1, so the last column of one is the
    // first of the next and the later read overwrites it.
    tile_ctx_struct t{lat, lon, lat_sec, lon_sec, lon_sec * file_imax[p], lat_sec * file_jmax[p], path};
    if (t.i0 + file_imax[p] >= WORLD_GRID_I || t.j0 + file_jmax[p] >= WORLD_GRID_J) return;
    const int count = (file_imax[p] + 1) * (file_jmax[p] + 1);
    // Must come before nodes_in_tile, which reads node records by offset.
    if (!ENV_nodes_fit(s, p)) {
        xer << "Scenery tile " << path << ": " << (s.c_max - s.c) << " bytes of nodes, " << count * ENV_NODE_BYTES
            << " needed; the tile is skipped\n";
        return;
    }
    if (!nodes_in_tile(s, t, count)) return;

    // From here on the grid is changed. Urban classes come before the runways because level_runway
    // turns only 80..83 into 84 and would miss a raw code 1.
    read_nodes(&s, t, file_imax[p], file_jmax[p]);
    TILE_repair_folds(t);
    if (p == 0) TILE_urban_refine(t);
    TILE_level_runways(t);
    TILE_read_objects(&s, t);
    TILE_read_lines(&s, t);
    read_textures(&s, t);
}
