/*
 * Draws one airport in a form chosen by zoom: one symbol below 15, from 15 on its runways as quads
 * in a single glBegin batch. The shared runway label accumulators are seeded at the reference
 * point first, plot_build_rwy then moves them runway by runway, and the name is placed last from
 * their average and lowest y, if the map has room for it.
 */
#include "screens/map_airport.h"

#include <GL/gl.h>
#include <cmath>

#include "apps/terramold/apt_mode.h"

#include "graphics2d/font.h"
#include "screens/map_symbols.h"
#include "screens/runway_outline.h"
#include "shell/gl_state.h"
#include "shell/program_kind.h"
#include "shell/shared_records.h"
#include "world/world_lists.h"

void plot_build_apt(float x, float y, int color, int apt_wrl, int plot_runways, int plot_name)
{
    rwy_lbl_ymin = y - 12;
    rwy_lbl_xsum = x;
    // Counting the reference point as one vertex keeps the label's average from dividing by zero
    // when no runway adds corners.
    rwy_lbl_vrts = 1;
    if (apt_wrl < 0 || apt_wrl >= (int)vec_apt.size()) return;
    const vec_apt_struct& a = vec_apt[apt_wrl];

    // The world editor's airport mode grabs and shows the tower and the starts.
    const bool handles = APP_KIND == PROG_TERRAMOLD && plot_runways && mnw.map_zoom >= 15.0f;
    if constexpr (APP_KIND == PROG_TERRAMOLD)
        if (handles) APT_offer_handles(apt_wrl, sqrtf(mnw.map_zoom));
    if (plot_runways && mnw.map_zoom < 15.0f) {
        plot_icon(x, y, color, 98, 0);
    } else {
        if (plot_runways) {
            OGL_setstate(1, 0, 3, 4, 9, 11);
            OGL_setcolorINDEX(color, 1);
            glBegin(GL_QUADS);
        }
        // Without drawing the corners still move the label under the runways.
        float lat[4], lon[4], ele[4];
        for (int r = 0; r < (int)a.rwy.size(); r++) plot_build_rwy(apt_wrl, r, lat, lon, ele, plot_runways);
        if (plot_runways) glEnd();
    }
    if constexpr (APP_KIND == PROG_TERRAMOLD)
        if (handles) APT_draw_handles(apt_wrl, sqrtf(mnw.map_zoom));
    if (plot_name && mnw.map_zoom > 4.0f) {
        const float len = (float)a.apt_name.size();
        // Half of 3 units per character: a 10-letter name is 30 wide and starts 15 left of the
        // mean x.
        const float lx = rwy_lbl_xsum / (float)rwy_lbl_vrts - 1.5f * len, ly = rwy_lbl_ymin - 10;
        if (MAP_label_room(lx, ly - 2, lx + 3.0f * len, ly + 9))
            OGL_string(color, lx, ly, a.apt_name.c_str(), 3.0f * len, 100);
    }
}
