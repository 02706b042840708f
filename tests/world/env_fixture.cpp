/*
 * Builds the tiles the codec tests work on, at two levels. One function fills a tile record and
 * then passes its nodes and most of its line points through the codec's own code functions, so
 * that writing and reading can be compared exactly. The other emits raw node bytes without using
 * the writer, for tests that need hand-made files.
 */
#include "tests/world/env_fixture.h"

#include <cstdio>
#include <cmath>

env_tile_struct ENVT_sample_tile(int planet, int lat, int lon)
{
    env_tile_struct t;
    ENV_flat_tile(&t, planet, lat, lon);
    const int p = planet == 1, ni = file_imax[p] + 1;
    for (int j = 0; j <= file_jmax[p]; j++)
        for (int i = 0; i < ni; i++) {
            env_node_struct& n = t.nodes[(size_t)j * ni + i];
            // Whole metres survive the writer's truncation.
            n.ele = (float)(100 + 7 * i + (j % 13) * 11);
            n.landuse = (uint16_t)(1 + (i + j) % 40);
            n.body_id = (int8_t)(i % 3);
            if (i >= 10 && i < 13 && j >= 20 && j < 23) {   // texture 1 over 3 x 3 cells
                n.landuse = 1001;
                // The body id has to be 0 here because a textured node's code uses those digits
                // for tex_polys, i_in and j_in. Cell (11, 21) gets 1 and 1, so its corners run
                // from 1/3 to 2/3.
                n.tex_polys = 2, n.i_in = (int8_t)(i - 10), n.j_in = (int8_t)(j - 20), n.body_id = 0;
                const float u = 1.0f / 3, s0 = n.i_in * u, t0 = n.j_in * u;
                const float st[4][2] = {{s0, t0}, {s0, t0 + u}, {s0 + u, t0 + u}, {s0 + u, t0}};
                memcpy(n.st, st, sizeof st);
            }
        }
    env_obj_struct o{};
    o.type = 3, o.lat = lat + 0.25f, o.lon = lon + 0.5f, o.val = 420;
    t.obs.push_back(o);
    o = env_obj_struct{};
    o.type = 8, o.lat = lat + 0.75f, o.lon = lon + 0.125f, o.val = 45;
    snprintf(o.name, sizeof o.name, "%s", "hangars:big hangar");
    t.obs.push_back(o);
    for (int g = 0; g < ENV_GROUPS; g++)
        for (int k = 0; k < 3; k++) {
            env_pt_struct pt;
            pt.lat = lat + 0.1f + 0.2f * k + 0.01f * g;
            pt.lon = lon + 0.3f + 0.1f * k;
            pt.chain_end = k == 2;
            if (g != ENV_GROUP_TAXI) {   // on the code grid, so a read gives it back exactly
                code_to_lat_lon(lat_lon_to_code(pt.lat, pt.lon, (float)lat, (float)lon), &pt.lat, &pt.lon,
                                (float)lat, (float)lon);
            }
            t.lin[g].push_back(pt);
        }
    t.tex = {"ground:dirt", "fields:green"};
    for (env_node_struct& n : t.nodes) {
        // the body id's digits set the corners too: hold what a reader makes of them
        int polys, i_in, j_in;
        int8_t body;
        uint16_t lu;
        // The code is worked out from the old corners before they are overwritten. Body id 2, for
        // example, shrinks them to a width of 1/3.
        code_to_state(&lu, n.st, &polys, &i_in, &j_in, &body, state_to_code(n));
        code_to_lat_lon(lat_lon_to_code(n.lat, n.lon, (float)lat, (float)lon), &n.lat, &n.lon, (float)lat,
                        (float)lon);
    }
    return t;
}

void envt_bytes::nodes(int planet, int ele_m, int32_t terrain)
{
    const int p = planet == 1;
    for (int j = 0; j <= file_jmax[p]; j++)
        for (int i = 0; i <= file_imax[p]; i++) {
            // Rounding puts nodes on whole steps: with 64 intervals, row 32 is 4999.5 and becomes
            // 5000.
            const int a = (int)std::lround(j * 9999.0 / file_jmax[p]);
            const int b = (int)std::lround(i * 9999.0 / file_imax[p]);
            node(a * 10000 + b, ele_m, terrain);
        }
}
