// The second phase of a region load: the worker queues airport buildings and navaid
// objects and, on Earth, places the fire and the ships; the main thread draws the planet.
#include <GL/gl.h>
#include <cmath>
#include "render/radar_image.h"
#include "render/world_init.h"
#include "shell/HL_TYPES.h"
#include "shell/gl_state.h"
#include "shell/math_helpers.h"
#include "shell/random.h"
#include "world/region.h"
#include "world/world_lists.h"

// Fills a newly loaded region and prepares the far view of the whole planet. MP_finish_planet
// walks the local airports and the navaids, turns their latitude and longitude into local metres
// and queues an object for each that qualifies; for Earth it then moves the fire and the ships,
// using the terrain grid and its wet flags. SP_finish_planet fills planet_xyz and reserves a
// display list, which SP_call_planet has compiled on its first use. The point grid must therefore
// be filled before the list is drawn, and the SP_ functions need a current OpenGL context.
static void local_of(double lat, double lon, double ele, float* x, float* y, float* z)
{
    double dx, dy, dz;
    xdob_xyz_with_latlonel(&dx, &dy, &dz, lat, lon, ele);
    *x = (float)dx;
    *y = (float)dy;
    *z = (float)dz;
}

static void queue_hangars(int a, double lat_s, double lat_n, double lon_w, double lon_e)
{
    const vec_apt_struct& apt = vec_apt[a];
    if (apt.rwy.empty()) return;
    const vec_rwy_struct& r = apt.rwy[0];
    // The row stands to the right of the runway and behind its stored point. A runway 30 wide and
    // 2000 long gives 126 to the side and 700 back; narrow ones get at least 80.
    const float side = fmaxf(r.width * 4.2f, 80.0f), back = r.len * 0.35f;
    float x, y, z;
    local_of(r.lat, r.lon, apt.h, &x, &y, &z);
    const float s = sinf(r.psi_true * con.degtorad), c = cosf(r.psi_true * con.degtorad);
    // Local x runs east and z south, so a heading of 0 gives the direction (0, -1), and right of
    // it is (1, 0).
    const float dx = s, dz = -c;   // along the runway
    const float rx = c, rz = s;    // to its right
    const float x0 = x + side * rx - back * dx, z0 = z + side * rz - back * dz;
    for (int k = 1; k <= 4; k++) {
        const float hx = x0 + k * 45.0f * dx, hz = z0 + k * 45.0f * dz;
        double lat, lon, ele;
        xdob_latlonel_with_xyz(&lat, &lon, &ele, hx, y, hz);
        // A hangar has to be at least 0.01 degree inside the region's edges; one that is not is
        // skipped without moving the others in the row.
        if (lat < lat_s + 0.01 || lat > lat_n - 0.01 || lon < lon_w + 0.01 || lon > lon_e - 0.01) continue;
        if (in_runway(a, -1, 0, hx, hz)) continue;
        MPSP_manage_obs_lis(hx, hz, 0.0f, 0.0f, "hangar", 94, 1);
    }
}

static void queue_navaid(const vec_nav_struct& n)
{
    const char* path = nullptr;
    int typ = 0;
    float psi = 0.0f;
    switch (n.type) {
    case 2: case 12: path = "NAVAID: NDB"; typ = 9; break;
    case 3: path = "NAVAID: VOR"; typ = 10; break;
    // ILS and LOC antennas are turned to the true heading of their beam. The other kinds keep a
    // heading of 0.
    case 4: path = "NAVAID: ILS"; typ = 11; psi = n.psi_true; break;
    case 5: path = "NAVAID: LOC"; typ = 11; psi = n.psi_true; break;
    case 6: path = "NAVAID: SLO"; typ = 12; break;
    case 7: case 8: case 9: path = "NAVAID: MAR"; typ = 13; break;
    default: return;
    }
    float x, y, z;
    local_of(n.lat, n.lon, n.h, &x, &y, &z);
    MPSP_manage_obs_lis(x, z, psi, 0.0f, path, typ, 1);
}

static void place_fire(int mode)
{
    const int imax = regn_imax[0], jmax = regn_jmax[0];
    scn.fire_avail = 0;
    // In these modes a fire that already burns inside the region, 20 grid points or more from its
    // edge, is kept. fminf and fmaxf are used so that it does not matter which corner has the
    // larger coordinate.
    if (mode >= 2 && mode <= 5) {
        const float xa = planexyz[20][20][0], xb = planexyz[imax - 20][jmax - 20][0];
        const float za = planexyz[20][20][2], zb = planexyz[imax - 20][jmax - 20][2];
        for (const auto& f : scn.firexyz)
            if (f[0] >= fminf(xa, xb) && f[0] <= fmaxf(xa, xb) && f[2] >= fminf(za, zb) && f[2] <= fmaxf(za, zb)) {
                scn.fire_avail = 1;
                return;
            }
    }
    float best = 0.0f;
    for (int i = 20; i <= imax - 20; i += 10)
        for (int j = 20; j <= jmax - 20; j += 10) {
            if (poly_is_wet(i, j)) continue;
            const float steep = sqrtf(planenrml[i][j][0] * planenrml[i][j][0] + planenrml[i][j][2] * planenrml[i][j][2]);
            // The draw is made only for a point steeper than the best so far, and about one in ten
            // is accepted. The fire therefore ends on a steep slope but not always the steepest,
            // and level ground never qualifies.
            if (!(steep > best) || !((float)RAND_next() / (float)SV_RAND_MAX < 0.1f)) continue;
            best = steep;
            scn.fire_avail = 1;
            // The ten fires start at the same point; their height is not set here.
            for (int k = 0; k < 10; k++) {
                scn.firexyz[k][0] = planexyz[i][j][0];
                scn.firexyz[k][2] = planexyz[i][j][2];
                scn.fire_on[k] = 1;
            }
        }
}

static void place_ships()
{
    const int imax = regn_imax[0], jmax = regn_jmax[0];
    for (int b = 0; b < 6; b++) {
        // A ship already inside the region stays where it is.
        if (ret_xz_inreg(env.boat_x[b], env.boat_z[b])) continue;
        for (int i = 50; i <= imax - 50; i += 5)
            for (int j = 50; j <= jmax - 50; j += 5) {
                if (!poly_is_wet(i, j)) continue;
                int dry = 0;
                // Counts the dry points among 121 samples, 11 by 11, around the vertex. Between 1
                // and 20 dry ones means open water with a shore near by. The border of 50 in the
                // outer loops keeps these samples inside the grid.
                for (int di = -10; di <= 10; di += 2)
                    for (int dj = -10; dj <= 10; dj += 2) dry += !poly_is_wet(i + di, j + dj);
                if (dry < 1 || dry > 20) continue;
                float p[3];
                for (int c = 0; c < 3; c++) p[c] = 0.5f * (planexyz[i][j][c] + planexyz[i + 1][j + 1][c]);
                bool clear = true;
                for (int o : {0, 1, 3, 4}) {
                    const float dx = p[0] - env.boat_x[o], dz = p[2] - env.boat_z[o];
                    // The squared limit equals 10 km. The distance is measured to ships 0, 1, 3
                    // and 4.
                    if (!(dx * dx + dz * dz > 1.0e8f)) clear = false;
                }
                if (!clear) continue;
                double lat, lon, ele;
                xdob_latlonel_with_xyz(&lat, &lon, &ele, p[0], p[1], p[2]);
                if (!(ele > -100.0 && ele < 100.0)) continue;
                // The scan goes on after a match, so the ship ends up at the last spot that passes
                // the tests.
                env.boat_x[b] = p[0];
                env.boat_y[b] = p[1];
                env.boat_z[b] = p[2];
            }
    }
}

int MP_finish_planet(int mode)
{
    const int pl = env.planet == 1 ? 1 : 0;
    const double lat_s = env.lat_sou, lat_n = env.lat_sou + lat_secs[pl];
    const double lon_w = env.lon_wes, lon_e = env.lon_wes + lon_secs[pl];
    // apt_lcl_max is the last valid index, not a count, hence the <=.
    for (int k = 0; k <= apt_lcl_max; k++) {
        const int a = apt_lcl_to_wrl[k];
        if (a < 0 || a >= (int)vec_apt.size()) continue;
        const vec_apt_struct& apt = vec_apt[a];
        if (apt.def_bld) queue_hangars(a, lat_s, lat_n, lon_w, lon_e);
        // A tower position within 0.01 degree of 0, 0 in both coordinates is taken as not given.
        if (apt.twr_vis && !(fabsf(apt.twr_lat) <= 0.01f && fabsf(apt.twr_lon) <= 0.01f) &&
            ret_latlon_inreg(apt.twr_lat, apt.twr_lon)) {
            float x, y, z;
            local_of(apt.twr_lat, apt.twr_lon, apt.h, &x, &y, &z);
            MPSP_manage_obs_lis(x, z, 0.0f, apt.twr_hgt, apt.apt_name.c_str(), 1, 1);
        }
    }
    // Earth's list opens with the six carrier navaids, which sail with their ships.
    for (size_t n = pl == 0 ? 6 : 0; n < vec_nav.size(); n++) {
        const vec_nav_struct& v = vec_nav[n];
        if (v.inreg && v.lat > lat_s && v.lat < lat_n && v.lon > lon_w && v.lon < lon_e) queue_navaid(v);
    }
    // Fire and ships belong to Earth alone, so the other planet is finished here.
    if (pl == 1) return 1;
    place_fire(mode);
    place_ships();
    return 1;
}

int SP_finish_planet()
{
    // One point per whole degree: i is longitude + 180 and j latitude + 90, so [180][90] is 0, 0.
    // Columns 0 and 360 are the same meridian, stored twice so that the strips can close.
    for (int i = 0; i <= 360; i++)
        for (int j = 0; j <= 180; j++)
            local_of(j - 90.0, i - 180.0, 0.0, &planet_xyz[i][j][0], &planet_xyz[i][j][1], &planet_xyz[i][j][2]);
    OGL_setstate(0, 1, 2, 4, 8, 10);
    OGL_setcolorINDEX(45, 1.0f);
    // The old list is deleted before a new one is reserved, so repeated region loads do not pile
    // up lists.
    if (ren.DL_planet_real) glDeleteLists((GLuint)ren.DL_planet_real, 1);
    ren.DL_planet_real = (int32_t)glGenLists(1);
    // Drawn only from high up: most flights never compile its 130,000 vertices.
    ren.DL_planet_real_due = ren.DL_planet_real;
    radar_tex_update();
    return 1;
}

void SP_compile_planet()
{
    if (ren.DL_planet_real <= 0 || ren.DL_planet_real_due != ren.DL_planet_real) return;
    // The mark is cleared before compiling, so the list is built once until SP_finish_planet
    // reserves another.
    ren.DL_planet_real_due = 0;
    glNewList((GLuint)ren.DL_planet_real, GL_COMPILE);
    for (int half = 0; half < 2; half++) {
        // Straight into the list: a bind through the cache would be left out whenever the
        // cache already held the texture, and compiling executes nothing to cache.
        glBindTexture(GL_TEXTURE_2D, (GLuint)(386 + half));
        for (int j = 0; j < 180; j++) {
            glBegin(GL_QUAD_STRIP);
            // Both halves include column 180, which ends the first texture at s = 1 and starts the
            // second at s = 0.
            for (int i = 180 * half; i <= 180 * (half + 1); i++) {
                const float* p = planet_xyz[i][j];
                // Column 360 coincides with column 0, so its eastern neighbour is column 1; i + 1
                // would run past the array.
                const float* pe = planet_xyz[i == 360 ? 1 : i + 1][j];
                const float* pn = planet_xyz[i][j + 1];
                const float a[3] = {pe[0] - p[0], pe[1] - p[1], pe[2] - p[2]};
                const float b[3] = {pn[0] - p[0], pn[1] - p[1], pn[2] - p[2]};
                float n[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
                const float len = sqrtf(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
                // Near a pole the points of a row fall together and the cross product can vanish,
                // so a fixed normal avoids a division by zero.
                if (len > 0.0f) {
                    n[0] /= len;
                    n[1] /= len;
                    n[2] /= len;
                } else {
                    n[0] = n[2] = 0.0f;
                    n[1] = 1.0f;
                }
                glNormal3fv(n);
                const float s = (float)i / 180.0f - (float)half;
                glTexCoord2f(s, (float)j / 180.0f);
                glVertex3fv(p);
                glTexCoord2f(s, (float)(j + 1) / 180.0f);
                glVertex3fv(pn);
            }
            glEnd();
        }
    }
    glEndList();
}

void SP_call_planet()
{
    if (ren.DL_planet_real <= 0) return;
    // Compiling happens here on first use, so this must not be called while another display list
    // is being recorded: OpenGL does not allow glNewList inside one.
    SP_compile_planet();
    glCallList((GLuint)ren.DL_planet_real);
}
