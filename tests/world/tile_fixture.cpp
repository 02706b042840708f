/*
 * Sets up the global region state that the tile reader works on, so tests can read tiles without
 * the simulator's own loading. Building a TileFolder selects the planet and corner, clears the
 * grid and hooks object queuing into the queued list. Tests then write tiles with put, read them
 * singly or through read_region, and inspect the grid and queued. All of this state is global, so
 * a newly built fixture resets it for the whole process.
 */
#include "tests/world/tile_fixture.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "render/ren_struct.h"
#include "shell/constants.h"
#include "shell/math_helpers.h"
#include "shell/shared_records.h"
#include "shell/world_helpers.h"
#include "world/tile_reader.h"

namespace fs = std::filesystem;

std::vector<queued_struct> queued;

static void capture(float x, float z, float psi, float dh, const char* path, int typ)
{
    // The package path is stored with each object because the reader changes env.custom_scene_path
    // from tile to tile.
    queued.push_back({x, z, psi, dh, path, env.custom_scene_path, typ});
}

TileFolder::TileFolder(int planet, float lat_sou, float lon_wes)
{
    fs::create_directories(root + "/Custom Scenery");
    snprintf(cus_path, sizeof cus_path, "%s/Custom Scenery/", root.c_str());
    env.planet = planet;
    CON_set_planet(planet);
    // Must precede clear_region, which computes the node positions from this corner.
    env.lat_sou = lat_sou, env.lon_wes = lon_wes;
    ren.ground_is_vis = 1;
    clear_region();
    queued.clear();
    TILE_obs_hook = capture;
}

void TileFolder::clear_region()
{
    const int p = env.planet == 1;
    // Inverted limits, so the first node sets all four.
    env.lo_x = env.lo_z = 1e10f, env.hi_x = env.hi_z = -1e10f;
    for (int i = 0; i <= regn_imax[p]; i++)
        for (int j = 0; j <= regn_jmax[p]; j++) {
            double x, y, z;
            xdob_xyz_with_latlonel(&x, &y, &z, env.lat_sou + (double)j * lat_secs[p] / regn_jmax[p],
                                   env.lon_wes + (double)i * lon_secs[p] / regn_imax[p], 0);
            planexyz[i][j][0] = (float)x, planexyz[i][j][1] = (float)y, planexyz[i][j][2] = (float)z;
            env.lo_x = std::min(env.lo_x, (float)x), env.hi_x = std::max(env.hi_x, (float)x);
            env.lo_z = std::min(env.lo_z, (float)z), env.hi_z = std::max(env.hi_z, (float)z);
            landuse[i][j] = 15;
            const float st[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            memcpy(planest[i][j], st, sizeof st);
            is_apt[i][j] = ter_body_id[i][j] = tex_use_is_other_quadrant[i][j] = 0;
            for (int g = 0; g < ENV_GROUPS; g++) TILE_cell_list(i, j, g).clear();
            TILE_cell_cars(i, j).clear();
        }
    TILE_forget_lines();   // as region clearing does
    for (auto& s : cus_tex_path) s.clear();
    apt_lcl_max = -1;
}

void TileFolder::put(const std::vector<unsigned char>& bytes, int lat, int lon, std::string base) const
{
    if (base.empty()) base = env.planet == 1 ? mar_path : ear_path;
    std::string name;
    return_latlon_str_ENV(lat, lon, &name);
    std::replace(name.begin(), name.end(), '\\', '/');
    const fs::path p = base + name;
    fs::create_directories(p.parent_path());
    // Opening a linked file for writing would change the file it points to.
    fs::remove(p);   // replaced: it may be linked to the build's folder
    std::ofstream f(p, std::ios::binary);
    f.write((const char*)bytes.data(), (std::streamsize)bytes.size());
}

// Takes its own copy because the encoder is given a pointer it may write through.
void TileFolder::put(env_tile_struct t, std::string base) const
{
    std::vector<unsigned char> b;
    ENV_encode_tile(&t, &b);
    put(b, t.lat, t.lon, base);
}

float node_ele(int i, int j)
{
    double lat, lon, ele;
    xdob_latlonel_with_xyz(&lat, &lon, &ele, planexyz[i][j][0], planexyz[i][j][1], planexyz[i][j][2]);
    return (float)ele;
}

env_tile_struct flat_tile(int lat, int lon, float ele, uint16_t lu)
{
    env_tile_struct t;
    ENV_flat_tile(&t, env.planet, lat, lon);
    for (auto& n : t.nodes) n.ele = ele, n.landuse = lu;
    return t;
}

void read_region(int full)
{
    const int p = env.planet == 1;
    // South to north, then west to east, so a shared edge keeps the values of the tile read last.
    // With full at 0 and the ground hidden, nothing is read.
    for (int r = 0; r < lat_secs[p]; r++)
        for (int c = 0; c < lon_secs[p]; c++)
            read_a_quadrant((int)env.lat_sou + r, r, (int)env.lon_wes + c, c, full);
}

