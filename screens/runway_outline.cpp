/*
 * Turns a runway's centre, heading, size and blast pads into four ground corners and their screen
 * positions. Offsets along and across the runway are rotated by its heading, either on a flat
 * patch in degrees (the world editor) or in the local metric frame. Both paths leave screen
 * positions that feed the shared label accumulators and, on request, the caller's open vertex
 * batch.
 */
#include "screens/runway_outline.h"

#include <GL/gl.h>
#include <cassert>
#include <cmath>

#include "apps/terramold/apt_mode.h"
#include "apps/terramold/tm_view.h"
#include "shell/math_helpers.h"
#include "shell/program_kind.h"
#include "shell/shared_records.h"
#include "world/world_lists.h"

float rwy_lbl_ymin = 0.0f;
float rwy_lbl_xsum = 0.0f;
int   rwy_lbl_vrts = 0;

// The world editor's map is in degrees: the corners step off the centre on a flat patch.
static void editor_corners(const vec_apt_struct& a, const vec_rwy_struct& r, const float off[4][2], float* corner_lat,
                           float* corner_lon, float* corner_ele, float* sx, float* sy)
{
    // With heading 0, a positive along offset gives negative north, which puts end 0 south of the
    // centre.
    const float s = sinf(r.psi_true * con.degtorad), c = cosf(r.psi_true * con.degtorad);
    const float m_per_deg = 111120.0f, coslat = cosf(r.lat * con.degtorad);
    for (int k = 0; k < 4; k++) {
        const float east = off[k][0] * c - off[k][1] * s, north = -(off[k][0] * s + off[k][1] * c);
        corner_lat[k] = r.lat + north / m_per_deg;
        // A degree of longitude shrinks with the cosine of latitude; the 0.01 floor keeps the
        // division finite at the poles.
        corner_lon[k] = r.lon + east / (m_per_deg * (coslat > 0.01f ? coslat : 0.01f));
        corner_ele[k] = a.h;
        sx[k] = ret_x_pix(corner_lon[k], corner_lat[k]);
        sy[k] = ret_y_pix(corner_lat[k]);
    }
}

void plot_build_rwy(int apt_wrl, int rwy_wrl, float* corner_lat, float* corner_lon, float* corner_ele,
                    int plot_runways)
{
    // These checks vanish in a build with NDEBUG, so callers must pass valid indexes themselves.
    assert(apt_wrl >= 0 && apt_wrl < (int)vec_apt.size() && "the airport must be in the list");
    const vec_apt_struct& a = vec_apt[apt_wrl];
    assert(rwy_wrl >= 0 && rwy_wrl < (int)a.rwy.size() && "the runway must be one of the airport's");
    const vec_rwy_struct& r = a.rwy[rwy_wrl];

    // One number packs both pads in feet: the whole part is end 0's, the first four decimals end
    // 1's. 200.03 means 200 ft and about 300 ft.
    const double blas = std::trunc(r.blast);
    const double blasR = (r.blast - blas) * 10000.0;
    // The world editor keeps the file's feet in len and width; the simulator converts them.
    const float unit = APP_KIND == PROG_TERRAMOLD ? con.fttomtrs : 1.0f;
    const float s_width = r.width * unit * 0.5f;
    const float s_len1 = r.len * unit * 0.5f + (float)blas * con.fttomtrs;
    const float s_len2 = r.len * unit * 0.5f + (float)blasR * con.fttomtrs;

    // (across, along): along points from the centre back toward end 0.
    const float off[4][2] = {{-s_width, s_len1}, {s_width, s_len1}, {-s_width, -s_len2}, {s_width, -s_len2}};
    float sx[4], sy[4];
    if constexpr (APP_KIND == PROG_TERRAMOLD) {
        editor_corners(a, r, off, corner_lat, corner_lon, corner_ele, sx, sy);
        if (plot_runways) APT_offer_runway(apt_wrl, rwy_wrl, sx, sy);
    } else {
        double dx, dy, dz;
        xdob_xyz_with_latlonel(&dx, &dy, &dz, r.lat, r.lon, a.h);
        const float x0 = (float)dx, y0 = (float)dy, z0 = (float)dz;
        // Headings in the strip are against the grid's north, not true north.
        const float psi_corrected = z_north_os(r.lat, r.lon) + r.psi_true;
        const float s = sinf(psi_corrected * con.degtorad), c = cosf(psi_corrected * con.degtorad);
        for (int k = 0; k < 4; k++) {
            const float a_ = off[k][0], b_ = off[k][1];
            // Z grows southward, the opposite of the editor's north, so the same rotation appears
            // here without the minus sign.
            const float X = x0 + a_ * c - b_ * s, Z = z0 + a_ * s + b_ * c;
            double lat, lon, ele;
            xdob_latlonel_with_xyz(&lat, &lon, &ele, X, y0, Z);
            corner_lat[k] = (float)lat;
            corner_lon[k] = (float)lon;
            corner_ele[k] = (float)ele;
            sx[k] = (X - mnw.map_os_x) * mnw.map_pix_per_meter + mnw.map_x1_pix;
            sy[k] = mnw.map_y1_pix - (Z - mnw.map_os_z) * mnw.map_pix_per_meter;
        }
    }
    // This runs even when nothing is drawn, so a call made just for the corners also changes the
    // label sums. The positions exclude the window origin, which is added only to the vertices.
    for (int k = 0; k < 4; k++) {
        if (sy[k] < rwy_lbl_ymin) rwy_lbl_ymin = sy[k];
        rwy_lbl_xsum += sx[k];
        rwy_lbl_vrts++;
    }
    if (plot_runways) {
        // This order walks round the outline; 0, 1, 2, 3 would cross over itself and draw a bow
        // tie.
        static const int order[4] = {2, 3, 1, 0};
        for (int k : order) glVertex2f(mnw.win_x + sx[k], mnw.win_y + sy[k]);
    }
}
