// Math helpers: region tests, the local frame of the loaded region, quaternions and a
// few display helpers. The clamps and wraps are in shell/in_line.h, the random values
// in shell/random.h.
//
// The local frame of the loaded region: origin on the planet sphere (con.planet_rad)
// under the region's centre, x east, y up, z south (north is -z), metres. Attitudes are
// quaternions of four floats, scalar first; Euler angles in degrees, heading psi, then
// pitch the, then roll phi.
#pragma once
#include <cmath>

// Extent of the loaded region per planet (0 Earth, 1 Mars), degrees: the region spans
// lat_secs x lon_secs from its south-west corner (env.lat_sou, env.lon_wes); its centre
// lies lat_secs_os, lon_secs_os from that corner.
inline constexpr int   lat_secs[2] = {2, 5};
inline constexpr int   lon_secs[2] = {3, 6};
inline constexpr float lat_secs_os[2] = {1.0f, 2.5f};
inline constexpr float lon_secs_os[2] = {1.5f, 3.0f};
inline constexpr int   regn_imax[2] = {450, 384};  // terrain-grid extents: nodes 0..imax by 0..jmax
inline constexpr int   regn_jmax[2] = {400, 320};
inline constexpr float max_vis_ter_mtrs[2] = {46300.0f, 111120.0f};  // largest terrain visibility, m

int ret_xz_inreg(float x, float z);
// 1 when (x, z) lies within env.lo_x..hi_x and env.lo_z..hi_z, edges included

int ret_latlon_inreg(float lat, float lon);
// 1 when (lat, lon) lies within the whole loaded region, edges included

inline int inside_cw_reg(float x1, float z1, float x2, float z2, float x, float z, float dis)
{
    const float dx = x2 - x1, dz = z2 - z1;
    if (dx == 0.0f && dz == 0.0f) return 0;
    if (fabsf(dz) > fabsf(dx)) {
        const float x_line = x1 + dx / dz * (z - z1);
        return dz > 0.0f ? x - dis < x_line : x + dis > x_line;
    }
    const float z_line = z1 + dz / dx * (x - x1);
    return dx > 0.0f ? z + dis > z_line : z - dis < z_line;
}
// inline: the ground search makes several per query. 1 when (x, z) lies on the inner (right-hand, seen from above, north up) side of the
// directed edge (x1, z1) -> (x2, z2) of a clockwise region widened outward by dis
// (along x for steep edges, along z for shallow ones); on the widened edge: 0. An edge
// of zero length gives 0.

void xdob_xyz_with_latlonel(double* x, double* y, double* z, double lat, double lon, double ele);
// latitude and longitude (degrees) and elevation (m above the sphere) to the local frame
void xdob_latlonel_with_xyz(double* lat, double* lon, double* ele, double x, double y, double z);
// the inverse, for points within 90 degrees of longitude of the region; lon in -180..180
void xyz_with_latlonel(float* x, float* y, float* z, double lat, double lon, double ele);
void latlonel_with_xyz(float* lat, float* lon, float* ele, double x, double y, double z);
// the same in double, the results stored as float

float z_north_os(float lat, float lon);
// degrees between true north at (lat, lon) and the local frame's north (-z)

void init_quaternion(float psi, float the, float phi, float* q);
// the unit quaternion of heading psi, then pitch the, then roll phi (degrees)

void mul_quat(const float* a, const float* b, float* out);
// out = a (x) b, the Hamilton product; out may be a or b

void quat_to_euler(float* q, float* psi, float* the, float* phi);
// normalises q in place (a zero quaternion becomes the identity), then its angles:
// psi 0..360, the and phi -180..180

void rot_quat(const float* q, float x, float y, float z, float* x_out, float* y_out, float* z_out);
// rotates the local-frame vector (x, y, z) by q: with an attitude, body axes to local

inline int check_nan(float val)
// 1 for a NaN, an infinity, or a value at or beyond +-1e10; inline: the state check
// runs it on a few hundred values every sub-step
{
    return !(fabsf(val) < 1e10f);   // one test: a NaN compares false, an infinity is beyond
}

int dec_needed(float x);
// decimals to show for x: 0 above 9999.9, 1 above 999.9, 2 above 99.9, 3 above 9.9, else 4

void sec_to_hrs_min(float sec, int* hrs, int* min);
// whole hours and the minutes left over, truncated toward zero

float pulse(float offset);
// a blinking level 0..1 with a period of pi/2 s of totl_time, phase-shifted by offset;
// always 1 in the aircraft editor

float rx3d(float x, float z, float ang);
// the x of the point (x, z) turned ang degrees about the vertical axis: x cos - z sin
float rz3d(float x, float z, float ang);
// its z: x sin + z cos
