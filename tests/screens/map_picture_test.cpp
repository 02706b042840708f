// The moving map over the shipped scenery round KSBD, drawn under Xvfb as the map
// window shows it: tabs 0, 2 and 4 at zoom 1 and 8, two traffic aircraft and a flown
// circuit with a gap. AERODECK_PICTURES=<folder> keeps the pictures for a person.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <cmath>
#include <cstdio>
#include <vector>

#include "graphics2d/draw2d.h"
#include "screens/map_plot.h"
#include "shell/HL_TYPES.h"
#include "shell/math_helpers.h"
#include "sim/traffic_setup.h"
#include "tests/graphics2d/picture_save.h"
#include "tests/screens/screens_fixture.h"

namespace {

class MapPicture : public Screens {};

constexpr float X1 = 12, Y1 = 12, X2 = 1012, Y2 = 756;

// A left-hand circuit of 4 by 2 km round the user's start, one snapshot every 20 m, with
// a stretch of missing snapshots on the downwind leg.
void record_circuit()
{
    memset(&pat, 0, sizeof pat);
    const double cx = flt[0].dob_x, cz = flt[0].dob_z;
    for (int c = 0; c < 600; c++) {
        if (c >= 300 && c < 330) continue;
        const double a = c * 2.0 * M_PI / 600.0;
        const double x = cx + 2500.0 * sin(a), z = cz - 1200.0 + 1200.0 * cos(a);
        double lat, lon, ele;
        xdob_latlonel_with_xyz(&lat, &lon, &ele, x, 600.0, z);
        pat.snap[c].lat_lon_ele[0] = lat;
        pat.snap[c].lat_lon_ele[1] = lon;
        pat.snap[c].lat_lon_ele[2] = ele;
        pat.snap[c].chr_dat[0] = 1;
    }
}

std::vector<unsigned char> draw(int tab, float zoom)
{
    set.mapW_tab = tab;
    mnw.win_x = mnw.win_y = 0;
    mnw.map_x1_pix = X1;
    mnw.map_y1_pix = Y1;
    mnw.map_x2_pix = X2;
    mnw.map_y2_pix = Y2;
    // Zoom 1 shows the region from its south-west corner; closer in, the user's aircraft
    // sits in the middle.
    mnw.map_zoom = 1.0f;
    plot_2d_map(0);   // the scale at zoom 1
    const float fit = mnw.map_pix_per_meter;
    if (zoom == 1.0f) {
        mnw.map_os_x = env.lo_x;
        mnw.map_os_z = env.hi_z;
    } else {
        const float ppm = fit * zoom;
        mnw.map_os_x = (float)flt[0].dob_x - (X2 - X1) / 2 / ppm;
        mnw.map_os_z = (float)flt[0].dob_z + (Y2 - Y1) / 2 / ppm;
    }
    mnw.map_zoom = zoom;
    OGL_viewport(2, 0, 0, 1, 1, 0, 0, 0, 0, -1, 1, 1);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    plot_2d_map(0);
    std::vector<unsigned char> px((size_t)mnw.x_res_now * mnw.y_res_now * 3);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, mnw.x_res_now, mnw.y_res_now, GL_RGB, GL_UNSIGNED_BYTE, px.data());
    char name[64];
    snprintf(name, sizeof name, "h15_map_tab%d_zoom%g", tab, zoom);
    PICT_save(name, mnw.x_res_now, mnw.y_res_now, px);
    return px;
}

}  // namespace

TEST_F(MapPicture, KsbdOnTheMapInThreeTabsNearAndFar)
{
    ASSERT_GE(apt_index("KSBD"), 0);
    ASSERT_EQ(mnw.xy_scale, 1.0f) << "the picture's pixels are the map's units";
    for (int p : {1, 2}) get_random_plane(p);
    set.numacf = 3;
    const float at[2][3] = {{3000, -2500, 70}, {-6000, 4000, 250}};
    for (int p : {1, 2}) {
        flt[p].dob_x = flt[0].dob_x + at[p - 1][0];
        flt[p].dob_z = flt[0].dob_z + at[p - 1][1];
        flt[p].psi = at[p - 1][2];
    }
    set.cus_acf_to_place = 2;
    record_circuit();
    // The pulsing colours at the top of their pulse, as the main loop sets them for a frame.
    OGL_assigncolor(72, 1.0f, 0.2f, 0.2f);
    OGL_assigncolor(73, 1.0f, 1.0f, 0.2f);

    const int w = mnw.x_res_now;
    auto rgb = [&](const std::vector<unsigned char>& px, float x, float y) {
        return &px[((size_t)std::lround(y) * w + (size_t)std::lround(x)) * 3];
    };
    for (int tab : {0, 1, 2, 4})
        for (float zoom : {1.0f, 8.0f}) {
            const std::vector<unsigned char> px = draw(tab, zoom);
            // The user's aircraft in its pulsing red, where the projection puts it.
            const float ux = ((float)flt[0].dob_x - mnw.map_os_x) * mnw.map_pix_per_meter + X1;
            const float uy = Y1 - ((float)flt[0].dob_z - mnw.map_os_z) * mnw.map_pix_per_meter;
            int red = 0;
            for (int dy = -6; dy <= 6; dy++)
                for (int dx = -6; dx <= 6; dx++) {
                    const unsigned char* p = rgb(px, ux + dx, uy + dy);
                    red += p[0] > 150 && p[1] < 90 && p[2] < 90;
                }
            EXPECT_GT(red, 10) << "tab " << tab << " zoom " << zoom;
            // Outside the map rectangle nothing is drawn.
            const unsigned char* out = rgb(px, X2 + 5, (Y1 + Y2) / 2);
            EXPECT_EQ(out[0] + out[1] + out[2], 0) << "tab " << tab << " zoom " << zoom;
        }
}
