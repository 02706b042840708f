// Stage 4 of a dome render: what part of the ground the view can hold, where the
// viewpoint stands over the terrain, and the box of terrain cells to draw.
#include <algorithm>
#include <cmath>

#include "flightmodel/ground_query.h"
#include "render/view.h"
#include "shell/in_line.h"
#include "shell/math_helpers.h"
#include "shell/shared_records.h"

// Turns the final view angles and the visibility into four ground corners, then into a box of
// terrain cells for the plot. WORLD_view_cone() must run after the camera step, since it reads
// ren.final_psi and ren.view_xyz, and it hands the surface height under the viewpoint back to the
// next placement. Point tests are a separate path: VIEW_ground_cone_box() widens the stored
// corners into a box and radius, which VIEW_in_ground_cone() then reads from ren.
static constexpr float d2r = 0.017453292519943295f;

// Of two candidates, the one reaching further (its sign with it).
static float further(float a, float b) { return fabsf(a) >= fabsf(b) ? a : b; }

static void ground_cone(float H, float k, float Fd)
{
    const float psi = ren.final_psi, vis = atm.vis_ground;
    const float half = Fd * 0.5f * d2r;
    const float L = fltlim(vis, 0.0f, H + 100.0f);
    const float psiL = (psi - Fd * 0.5f) * d2r, psiR = (psi + Fd * 0.5f) * d2r;
    // The side edges are longer than the visibility so that the far edge lies vis ahead at its
    // middle: with Fd = 90 and vis = 10000, X is about 14142.
    const float X = vis / cosf(half);
    // Two shapes share the work as the view tilts down: q shrinks the forward wedge while u grows
    // the rectangle under the viewpoint. Level or upward gives q = 1 and u = 0; 60 degrees down
    // gives about 0.71 and 0.75.
    const float q = sqrtf(cosf(fltlim(ren.final_the, -89.9f, 0.0f) * d2r));
    const float su = sinf(fltlim(-ren.final_the, 0.0f, 89.9f) * d2r), u = su * su;
    const float xr = (float)mnw.x_res_now, yr = (float)mnw.y_res_now;
    const float w = k * tanf(half) * L, h = w * yr / xr;
    const float p = psi * d2r, rx = cosf(p), rz = sinf(p), vx = sinf(p), vz = -cosf(p);

    // Corners run near left, far left, far right, near right, clockwise seen from above.
    // VIEW_in_ground_cone() depends on this order for its edge tests.
    const float edge[4][2] = {{q * sinf(psiL), -q * cosf(psiL)},
                              {q * X * sinf(psiL), -q * X * cosf(psiL)},
                              {q * X * sinf(psiR), -q * X * cosf(psiR)},
                              {q * sinf(psiR), -q * cosf(psiR)}};
    const float sw[4] = {-1, -1, 1, 1}, sh[4] = {-1, 1, 1, -1};
    const float R = dis_fog_avail ? vis + 1000.0f : vis / cosf(half) + 1000.0f;
    const float diag[4] = {-135, -45, 45, 135};
    float c[4][2];
    for (int n = 0; n < 4; n++) {
        const float down_x = u * (sw[n] * w * rx + sh[n] * h * vx), down_z = u * (sw[n] * w * rz + sh[n] * h * vz);
        const float d = (psi + diag[n]) * d2r;
        // Per axis the larger reach of wedge and rectangle is taken, then the corner is pushed
        // 1000 outwards along its diagonal. The limit R applies to the offset, so the viewpoint is
        // added last.
        c[n][0] = fltlim(further(edge[n][0], down_x) + 1000.0f * sinf(d), -R, R) + ren.view_xyz[0];
        c[n][1] = fltlim(further(edge[n][1], down_z) - 1000.0f * cosf(d), -R, R) + ren.view_xyz[2];
    }
    ren.x0_cone_ground = c[0][0], ren.z0_cone_ground = c[0][1];
    ren.x1_cone_ground = c[1][0], ren.z1_cone_ground = c[1][1];
    ren.x2_cone_ground = c[2][0], ren.z2_cone_ground = c[2][1];
    ren.x3_cone_ground = c[3][0], ren.z3_cone_ground = c[3][1];
}

// A point pulled 0.1 degree inside the loaded region and into its box.
static void inside_region(double x, double y, double z, double* ox, double* oz)
{
    const int pl = env.planet == 1 ? 1 : 0;
    double lat, lon, ele, oy;
    xdob_latlonel_with_xyz(&lat, &lon, &ele, x, y, z);
    // With lat_sou = 45 and lat_secs = 3 the latitude is held to 45.1..47.9. The second limit, on
    // x and z, is still needed because the loaded box is given in world axes, not in degrees.
    lat = fltlim((float)lat, env.lat_sou + 0.1f, env.lat_sou + lat_secs[pl] - 0.1f);
    lon = fltlim((float)lon, env.lon_wes + 0.1f, env.lon_wes + lon_secs[pl] - 0.1f);
    xdob_xyz_with_latlonel(ox, &oy, oz, lat, lon, ele);
    *ox = fltlim((float)*ox, env.lo_x, env.hi_x);
    *oz = fltlim((float)*oz, env.lo_z, env.hi_z);
}

void WORLD_view_cone(float H)
{
    const int pl = env.planet == 1 ? 1 : 0;
    const float xr = (float)(mnw.x_res_now > 0 ? mnw.x_res_now : 1);
    const float yr = (float)(mnw.y_res_now > 0 ? mnw.y_res_now : 1);
    // Diagonal over width of the screen. Widening the angle by it lets one cone serve at any roll,
    // which ground_cone() does not read: 1600 by 900 gives 1.147, so a field of view of 60 becomes
    // about 68.8.
    const float k = sqrtf(xr * xr + yr * yr) / xr;
    const float fov = VIEW_held_fov();
    const float Fd = fltlim(fov * k, 0.0f, 179.0f);   // below 180: the cone's tan and cos stay finite

    const float psi = ren.final_psi;
    // Octants count clockwise from north, 1..8, each 45 degrees wide with its lower edge included:
    // heading 100 is octant 3.
    ren.view_oct = psi < 45 ? 1 : psi < 90 ? 2 : psi < 135 ? 3 : psi < 180 ? 4 : psi < 225 ? 5 : psi < 270 ? 6
                 : psi < 315 ? 7 : 8;
    ground_cone(H, k, Fd);

    const float* v = ren.view_xyz;
    double lat, lon, ele;
    xdob_latlonel_with_xyz(&lat, &lon, &ele, v[0], v[1], v[2]);
    ren.view_lat = (float)lat;
    ren.view_lon = (float)lon;
    ren.view_ele = (float)ele;

    const float lo_x = fltmin4(ren.x0_cone_ground, ren.x1_cone_ground, ren.x2_cone_ground, ren.x3_cone_ground);
    const float hi_x = fltmax4(ren.x0_cone_ground, ren.x1_cone_ground, ren.x2_cone_ground, ren.x3_cone_ground);
    const float lo_z = fltmin4(ren.z0_cone_ground, ren.z1_cone_ground, ren.z2_cone_ground, ren.z3_cone_ground);
    const float hi_z = fltmax4(ren.z0_cone_ground, ren.z1_cone_ground, ren.z2_cone_ground, ren.z3_cone_ground);
    double cx, cz, ax, az, bx, bz;
    inside_region(v[0], v[1], v[2], &cx, &cz);
    inside_region(lo_x, v[1], hi_z, &ax, &az);   // south-west corner
    inside_region(hi_x, v[1], lo_z, &bx, &bz);   // north-east corner

    // The camera's queries must not leave the aircraft's surface plane changed.
    float ctr[3], nrm[3];
    for (int a = 0; a < 3; a++) ctr[a] = env.terrain_ctr[a], nrm[a] = env.terrain_nrm[a];
    float svx, svy, svz;
    // This query supplies the height that place() uses as its floor, and the viewpoint's cell. The
    // next two are made only for the cells of the box corners, and their heights are dropped.
    ren.local_y_vp = find_local_y((float)cx, (float)cz, &svx, &svy, &svz, &ren.ic_plot, &ren.jc_plot, 1);
    find_local_y((float)ax, (float)az, &svx, &svy, &svz, &ren.i1_plot, &ren.j1_plot, 0);
    find_local_y((float)bx, (float)bz, &svx, &svy, &svz, &ren.i2_plot, &ren.j2_plot, 0);
    for (int a = 0; a < 3; a++) env.terrain_ctr[a] = ctr[a], env.terrain_nrm[a] = nrm[a];

    const int t = ren.view_type_act;
    // An orbit wider than the planet can carry the camera far below the terrain's level, so the
    // floor is moved down by the whole orbit distance.
    if ((t == 1519 || t == 1520 || t == 1538) && ren.circ_dist > con.planet_rad) ren.local_y_vp = -ren.circ_dist;

    const int imax = regn_imax[pl] - 1, jmax = regn_jmax[pl] - 1;
    // Taking the viewpoint's cell into the minimum and maximum keeps it in the box: a corner cell
    // of 40 with the viewpoint in 38 starts the box at 38. The limits keep the indices valid for
    // the region's arrays.
    ren.i1_plot = intlim(std::min(ren.i1_plot, ren.ic_plot), 0, imax);
    ren.i2_plot = intlim(std::max(ren.i2_plot, ren.ic_plot), 0, imax);
    ren.j1_plot = intlim(std::min(ren.j1_plot, ren.jc_plot), 0, jmax);
    ren.j2_plot = intlim(std::max(ren.j2_plot, ren.jc_plot), 0, jmax);
}

void VIEW_ground_cone_box(float buffer)
{
    // The buffer, radius and box are shared state, so a layer must call this with its own buffer
    // before its tests, and again if another layer has called it since. Only x and z are set;
    // height plays no part.
    ren.cone_buffer_ground = buffer;
    ren.cone_dissqr_ground = (atm.vis_ground + buffer) * (atm.vis_ground + buffer);
    const float x[4] = {ren.x0_cone_ground, ren.x1_cone_ground, ren.x2_cone_ground, ren.x3_cone_ground};
    const float z[4] = {ren.z0_cone_ground, ren.z1_cone_ground, ren.z2_cone_ground, ren.z3_cone_ground};
    ren.xyz_lo_cone_ground[0] = fltlim(fltmin4(x[0], x[1], x[2], x[3]) - buffer, env.lo_x, env.hi_x);
    ren.xyz_hi_cone_ground[0] = fltlim(fltmax4(x[0], x[1], x[2], x[3]) + buffer, env.lo_x, env.hi_x);
    ren.xyz_lo_cone_ground[2] = fltlim(fltmin4(z[0], z[1], z[2], z[3]) - buffer, env.lo_z, env.hi_z);
    ren.xyz_hi_cone_ground[2] = fltlim(fltmax4(z[0], z[1], z[2], z[3]) + buffer, env.lo_z, env.hi_z);
}

bool VIEW_in_ground_cone(float x, float z)
{
    const float b = ren.cone_buffer_ground;
    const float x0 = ren.x0_cone_ground, z0 = ren.z0_cone_ground, x1 = ren.x1_cone_ground, z1 = ren.z1_cone_ground;
    const float x2 = ren.x2_cone_ground, z2 = ren.z2_cone_ground, x3 = ren.x3_cone_ground, z3 = ren.z3_cone_ground;
    if (x < ren.xyz_lo_cone_ground[0] || x > ren.xyz_hi_cone_ground[0] || z < ren.xyz_lo_cone_ground[2] ||
        z > ren.xyz_hi_cone_ground[2])
        return false;
    // The cheap box test above has already thrown out distant points. These are the left and right
    // edges, 0 to 1 and 2 to 3, each widened by the buffer.
    if (!inside_cw_reg(x0, z0, x1, z1, x, z, b) || !inside_cw_reg(x2, z2, x3, z3, x, z, b)) return false;
    // Without fog the far and near edges close the shape. With fog the radius below replaces them
    // both, compared as squares to spare a root for every point.
    if (!dis_fog_avail) return inside_cw_reg(x1, z1, x2, z2, x, z, b) && inside_cw_reg(x3, z3, x0, z0, x, z, b);
    const float dx = x - ren.view_xyz[0], dz = z - ren.view_xyz[2];
    return dx * dx + dz * dz <= ren.cone_dissqr_ground;
}
