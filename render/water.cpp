#include "render/water.h"

#include <GL/gl.h>

#include "shell/gl_state.h"
#include "shell/in_line.h"
#include "shell/program_kind.h"
#include "shell/shared_records.h"

float wat_rgb_use[3];
int   map_dimensions = 3;

static float phase = 0.0f;   // 0..1 through the 16 frames; lives for the whole run

void WATER_forget() { phase = 0.0f; }

void WATER_advance(float dt_s)
{
    phase += dt_s * 0.5f;
    // Wrapped so that 1.0 itself stays: it shows the last frame.
    for (int i = 0; phase < 0.0f && i < 64; i++) phase += 1.0f;
    for (int i = 0; phase > 1.0f && i < 64; i++) phase -= 1.0f;
    if (!(phase >= 0.0f && phase <= 1.0f)) phase = 0.0f;   // a NaN or a huge step from outside
}

// Nearest whole number, halves up, of a value already held to a small range.
static int nearest_up(float v) { return (int)(v + 0.5f); }

int water_tex()
{
    const float state = 3.0f * (0.1f * atm.set_wind_spd_kts[0] + 1.5f * atm.wave_amp);
    const int texset = nearest_up(fltlim(state, 0.0f, 6.0f));
    const int tphase = nearest_up(fltlim(phase * 15.0f, 0.0f, 15.0f));
    return 251 + 16 * intlim(texset, 0, 6) + intlim(tphase, 0, 15);
}

void turn_lite_on()
{
    glEnable(GL_LIGHT1);
    const GLfloat white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    glLightfv(GL_LIGHT1, GL_AMBIENT, white);
    glLightfv(GL_LIGHT1, GL_DIFFUSE, white);
    const GLfloat pos[4] = {ren.light_xyz[0], ren.light_xyz[1], ren.light_xyz[2], 1.0f};
    glLightfv(GL_LIGHT1, GL_POSITION, pos);
    float lan_lite_rat = 1.0f;   // the editor has no aircraft
    if constexpr (APP_KIND != PROG_TERRAMOLD) lan_lite_rat = fltlim(veh[0].lan_lite_power, 0.01f, 10.0f);
    if (!(lan_lite_rat >= 0.01f)) lan_lite_rat = 0.01f;   // a NaN from the aircraft file
    glLightf(GL_LIGHT1, GL_QUADRATIC_ATTENUATION, 0.01f / lan_lite_rat);
    for (int i = 0; i < 3; i++) wat_rgb_use[i] = ren.raw_wat_rgb[0][256][i];
}

void turn_lite_off()
{
    glDisable(GL_LIGHT1);
    for (int i = 0; i < 3; i++) wat_rgb_use[i] = ren.wat_rgb[i];
}

void set_water_land_color_state(int is_water, char is_clear, int tex, int fog, int deR, int deW)
{
    if (is_water) {
        OGL_setstate(fog, tex, 3, 4, deR, deW);
        if (map_dimensions == 2)
            OGL_setcolorRGBA(45.0f / 255.0f, 65.0f / 255.0f, 75.0f / 255.0f, 1.0f, 1);
        else
            OGL_setcolorRGBA(wat_rgb_use[0], wat_rgb_use[1], wat_rgb_use[2], 1.0f, 1);
        return;
    }
    OGL_setstate(fog, tex, 2, is_clear ? 5 : 4, deR, deW);
    OGL_setcolorRGBA(1.0f, 1.0f, 1.0f, 1.0f, 1);
}
