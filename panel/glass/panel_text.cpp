#include "panel/glass/panel_text.h"

#include <GL/gl.h>

#include "graphics2d/im_draw.h"
#include "panel/gauges/panel_pass.h"
#include "panel/gauges/panel_prims.h"
#include "shell/HL_TYPES.h"
#include "shell/in_line.h"

int TEXT_cell(char c)
{
    if (c >= '0' && c <= '9') return 1 + (c - '0');
    if (c >= 'A' && c <= 'Z') return 11 + (c - 'A');
    if (c >= 'a' && c <= 'z') return 11 + (c - 'a');
    static const char marks[] = "%()-_+=|:<.>,/`*";
    for (int k = 0; marks[k]; k++)
        if (marks[k] == c) return 37 + k;
    return 0;
}

static float tex_frac(float a, float tot) { return tot > 0.0f ? a / tot : 0.0f; }

void TEXT_plot_string(float x, float y, const char* input, float row)
{
    if (pan_acting) return;
    float px = (float)intround(x * ins_size + mnw.win_x);
    const float py = (float)intround(y * ins_size + mnw.win_y);
    const int en = PAN_layer_tex(ins_type == 188 ? 3 : 4, ins_index);
    const float dx = ren.tex_dx_vis[en] * inv_num_TEXT, dy = 12.0f;
    const float ds = tex_frac(dx, ren.tex_dx_tot[en]);
    const float t1 = tex_frac(12.0f * row, ren.tex_dy_tot[en]);
    const float t2 = tex_frac(12.0f * (row + 1.0f), ren.tex_dy_tot[en]);
    const float w = dx * ins_size, h = dy * ins_size;
    PAN_state_and_bind(en, ins_type == 0 ? 0 : 44);
    IM_begin_quads();
    for (const char* c = input; *c; c++) {
        const float s1 = (float)TEXT_cell(*c) * ds, s2 = s1 + ds;
        IM_texcoord2f(s1, t1); IM_vertex2f(px, py);
        IM_texcoord2f(s1, t2); IM_vertex2f(px, py + h);
        IM_texcoord2f(s2, t2); IM_vertex2f(px + w, py + h);
        IM_texcoord2f(s2, t1); IM_vertex2f(px + w, py);
        px += w;
    }
    IM_end();
}
