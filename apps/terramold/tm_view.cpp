#include "apps/terramold/tm_view.h"

#include <cmath>

#include "shell/HL_TYPES.h"
#include "shell/in_line.h"
#include "shell/window.h"

static float cos_deg(float deg) { return cosf(deg * 0.017453292519943295f); }

void setup_for_mode(int mode)
{
    set.mainW_tab = intlim(mode, 0, 4);
    const int m = set.mainW_tab;
    mnw.map_x1_pix = m == 3 || m == 4 ? 336.0f : 256.0f;
    mnw.map_y1_pix = m == 3 ? 231.0f : 25.0f;
    mnw.map_x2_pix = (float)mnw.x_res_now - 15.0f;
    mnw.map_y2_pix = (float)mnw.y_res_now - 67.0f;
    MACIBM_startwind(0, "APPLICATION_handlemenu");
}

// A view with no scale yet (before the first map draw) maps everything to its corner.
static float scale() { return mnw.map_pix_per_meter > 0.0f ? mnw.map_pix_per_meter : 1.0f; }

float ret_lat(float y) { return (y - mnw.map_y1_pix) / scale() + mnw.map_os_z; }

float ret_lon(float x, float y)
{
    const float c = cos_deg(ret_lat(y));
    return (x - mnw.map_x1_pix) / (scale() * (fabsf(c) > 1e-6f ? c : 1e-6f)) + mnw.map_os_x;
}

int TM_mouse_in_map()
{
    return mnw.mx >= mnw.map_x1_pix && mnw.mx <= mnw.map_x2_pix && mnw.my >= mnw.map_y1_pix &&
           mnw.my <= mnw.map_y2_pix;
}

float ret_y_pix(float lat) { return (lat - mnw.map_os_z) * scale() + mnw.map_y1_pix; }

float ret_x_pix(float lon, float lat) { return cos_deg(lat) * (lon - mnw.map_os_x) * scale() + mnw.map_x1_pix; }

float sign(float x) { return x < 0.0f ? -1.0f : 1.0f; }

tm_dms_struct TM_dms(float deg)
{
    tm_dms_struct d;
    d.deg = (int)deg;
    d.min = (int)((deg - (float)d.deg) * 60.0f);
    d.sec = intround((deg - (float)d.deg - (float)d.min / 60.0f) * 3600.0f);
    return d;
}

tm_quad_struct TM_overlay_quad(float vis_dx, float vis_dy)
{
    tm_quad_struct q;
    if (set.mainW_tab == 3) {
        const float h = mnw.map_y2_pix - mnw.map_y1_pix;
        q.x1 = mnw.map_x1_pix;
        q.y1 = mnw.map_y1_pix;
        q.y2 = mnw.map_y2_pix;
        q.x2 = q.x1 + (vis_dy > 0.0f ? h * vis_dx / vis_dy : h);
        return q;
    }
    q.x1 = ret_x_pix(env.lon_wes, env.lat_sou);
    q.x2 = ret_x_pix(env.lon_wes + 1.0f, env.lat_sou);
    q.y1 = ret_y_pix(env.lat_sou);
    q.y2 = ret_y_pix(env.lat_sou + 1.0f);
    return q;
}
