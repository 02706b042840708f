// scn: the scene content that belongs to no one aircraft: the visible-math level and
// force scale, the fire site, the wakes, the drawing distances, the wash particle rings
// of the user's engines and the balloons. Fixed pools, so flying allocates nothing.
#pragma once
#include <cstdint>

enum {
    SCN_FIRES   = 10,
    SCN_WAKES   = 6,    // 0 carrier, 1 frigate, 2 the user's aircraft on water; 3-5 unused
    SCN_WAKE_PTS = 30,
    SCN_RINGS   = 8,    // one wash ring per engine of the user's aircraft
    SCN_RING_PTS = 1000,
    SCN_BALLOONS = 4
};

struct scn_struct {
    int32_t vis_math_level;         // 0..5: how much of the flight model's working is drawn; the menu steps it, plug-ins write it
    float   vis_scale;              // m per N: drawn force-line length; slot 0's load sets it, plug-ins write it

    // the fire site: the region loader places it, the fires spread it, water puffs put fires out
    int32_t fire_avail;                             // nonzero: the region has a fire site
    int32_t fire_on[SCN_FIRES];
    float   firexyz[SCN_FIRES][3];                  // local m; fire 0 is the site

    // boat wakes, written and read by the wake drawing only
    float   cp[SCN_WAKES][SCN_WAKE_PTS][3][7];      // x, z, drift x, drift z, half-width sin/cos psi, age
    int32_t connect[SCN_WAKES][SCN_WAKE_PTS];       // nonzero: ribbon from point e to e + 1 drawn
    int32_t e_base[SCN_WAKES];                      // each wake's newest point
    float   xlast[SCN_WAKES], zlast[SCN_WAKES];     // local m where the newest point was dropped

    // drawing distances, set by every terrain-cover pass that finds the ground visible
    float   sqr_max_dis_moving;     // m^2: vehicles
    float   sqr_max_dis_parked;     // m^2: parked things, always 1852^2

    // wash particle rings: the wash drawing writes them, every flight start clears cont_inited
    int32_t     cont_index[SCN_RINGS];                      // next write slot of each ring
    signed char cont_inited[SCN_RINGS][SCN_RING_PTS];       // nonzero: live
    float   cont_age[SCN_RINGS][SCN_RING_PTS];              // s
    float   cont_agemax[SCN_RINGS][SCN_RING_PTS];           // s
    float   cont_xyz[SCN_RINGS][SCN_RING_PTS][3];           // local m
    float   cont_vxyz[SCN_RINGS][SCN_RING_PTS][3];          // m/s, world axes
    float   cont_sizeinc[SCN_RINGS][SCN_RING_PTS];          // m/s of half-size growth
    float   cont_size[SCN_RINGS][SCN_RING_PTS];             // m, half-size of the frame
    float   cont_rot_rate[SCN_RINGS][SCN_RING_PTS];         // rad/s
    float   cont_phirad[SCN_RINGS][SCN_RING_PTS];           // rad, 0..2 pi
    float   cont_sinpsi[SCN_RINGS][SCN_RING_PTS], cont_cospsi[SCN_RINGS][SCN_RING_PTS];
    float   cont_sinthe[SCN_RINGS][SCN_RING_PTS], cont_costhe[SCN_RINGS][SCN_RING_PTS];
    float   cont_xyz_vertex[SCN_RINGS][SCN_RING_PTS][4][3]; // local m, the frame's corners

    // hot-air balloons, written and read by the balloon drawing only
    float   balloon_x[SCN_BALLOONS], balloon_y[SCN_BALLOONS], balloon_z[SCN_BALLOONS];  // local m; x = z = 0: not placed
    int32_t balloon_i[SCN_BALLOONS], balloon_j[SCN_BALLOONS];  // cached terrain cell of each balloon
};
