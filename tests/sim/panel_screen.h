// The window as the last frame left it, the recorded panel quads' window places and the
// slots that hold them: what the glass-panel tests read their displays from.
#pragma once
#include <GL/gl.h>

#include <cmath>
#include <string>
#include <vector>

#include "panel/gauges/panel_cache.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "tests/graphics2d/gl_record.h"

struct screen_struct {
    int w = 0, h = 0;
    std::vector<unsigned char> rgb;
    const unsigned char* at(int x, int y) const
    // the pixel's RGB, y upward; black outside the window
    {
        static const unsigned char none[3] = {0, 0, 0};
        return x < 0 || y < 0 || x >= w || y >= h ? none : &rgb[((size_t)y * w + x) * 3];
    }
    int lum(int x, int y) const { return at(x, y)[0] + at(x, y)[1] + at(x, y)[2]; }
};

inline screen_struct read_screen()
// the back buffer, where the frame was drawn
{
    screen_struct s;
    s.w = mnw.x_res_now, s.h = mnw.y_res_now;
    s.rgb.resize((size_t)s.w * s.h * 3);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, s.w, s.h, GL_RGB, GL_UNSIGNED_BYTE, s.rgb.data());
    return s;
}

// Window pixels of a panel point the frame's quads give.
inline int px(float x) { return (int)floorf((mnw.x_off + x) * mnw.xy_scale); }
inline int py(float y) { return (int)floorf(y * mnw.xy_scale); }

inline std::vector<glr_quad> quads_of(const std::vector<std::string>& calls, int tex)
// the quads of one texture in the record
{
    std::vector<glr_quad> out;
    for (const glr_quad& q : GLR_quads(calls))
        if (q.tex == tex) out.push_back(q);
    return out;
}

inline int slot_of(int type, int nth = 0)
// the user's aircraft's nth panel slot of this type; -1 when it has none
{
    for (int i = 0; i < VEH_PANEL_SLOTS; i++)
        if (veh[0].ins_type[i] == type && nth-- == 0) return i;
    return -1;
}

inline glr_text recorded_frame()
// one frame of the program, its calls recorded with every slot's drawing (none kept)
{
    PCACHE_enabled = 0;
    GLR_start_text();
    APPLICATION_update();
    return GLR_stop_text();
}
