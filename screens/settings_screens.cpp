// The planet's environment (screen 22) and the sound settings (screen 10): switches and
// numbers edited in place in the shared records while the screen draws.
#include <cmath>

#include "graphics2d/btn_frame.h"
#include "graphics2d/btn_value.h"
#include "graphics2d/font.h"
#include "screens/screens.h"
#include "shell/HL_TYPES.h"
#include "world/planet_nav.h"

// ---- environment ----

// A number field that holds what it shows to its own range only when a click changes
// it: a value set elsewhere (Mars' -60 deg C in an unsigned field) stays stored until
// then. `scale` is the field's unit in stored units.
static void held_field(float x, float y, float* value, float scale, int dig, int dec, const char* label)
{
    float shown = *value / scale;
    if (BTN_flt(x, y, &shown, dig, dec, 0, label)) *value = shown * scale;
}

void manage_env()
{
    BTN_fillwin(1, 19);
    BTN_subwin(0, 13, -1, -1, -1, -1, "", nullptr, nullptr);

    // G = mu / R^2 needs a radius: a typed 0 (or a NaN from elsewhere) is held at 1 km.
    if (!(con.planet_rad >= 1000.0f)) con.planet_rad = 1000.0f;
    con.lcl_g = con.planet_mu / (con.planet_rad * con.planet_rad);

    if (BTN_action(300, 365, 0, 0, "Set to Earth Standard")) set_planet_specs(0);
    if (BTN_action(300, 315, 0, 0, "Set to Mars Standard")) set_planet_specs(1);

    // Overwritten at the start of every frame: an entry here lasts only its own frame.
    BTN_flt(250, 265, &con.lcl_g, 8, 4, 0, "G|(m/s, controlled by planet mu and radius)");

    held_field(100, 365, &con.planet_mu, 1.0e14f, 6, 5, "planet mu|(x10^14)");
    held_field(100, 315, &con.planet_rad, 1000.0f, 6, 0, "planet radius|(km)");
    held_field(100, 265, &con.planet_mu_air, 1.0f, 8, 7, "viscosity of air");
    held_field(100, 215, &con.planet_rho_water, 1.0f, 4, 0, "density of water|(kg/mmm)");
    held_field(100, 165, &con.sl_T_cel, 1.0f, 4, 0, "temperature at sea level|(deg C)");
    held_field(100, 115, &con.sl_P_pas, 1.0f, 8, 0, "pressure at sea level|(pascals)");
    held_field(100, 65, &con.sl_r_met, 1.0f, 8, 4, "density of air at sea level|(kg/mmm)");
}

// ---- sound ----

void manage_snd()
{
    BTN_fillwin(1, 19);
    BTN_subwin(0, 15, -1, -1, -1, 140, "", nullptr, nullptr);

    BTN_bool(26, 265, &mnw.sound_on, mnw.text[191], 0);
    BTN_bool(46, 245, &mnw.headset_on, mnw.text[192], 0);   // under the sound switch
    BTN_bool(26, 225, &set.warn_bb, mnw.text[193], 0);
    BTN_bool(26, 205, &mnw.radio_chatter_on, mnw.text[194], 0);
    BTN_bool(26, 185, &mnw.voice_on, mnw.text[195], 0);
    BTN_bool(26, 165, &set.text_out, mnw.text[196], 0);

    // The sound code multiplies by it: a value from an old preferences file is held too.
    if (!(mnw.vol_rat >= 0.01f)) mnw.vol_rat = 0.01f;
    if (mnw.vol_rat > 1.0f) mnw.vol_rat = 1.0f;
    BTN_slide_scale(320, 243, 160, 46, 0.01f, 1.0f, &mnw.vol_rat, 1, mnw.text[628], "");

    if (mnw.voice_avail) {
        OGL_string(42, 20, 130, mnw.text[284], 515, 100);
    } else {
        OGL_string(42, 20, 130, mnw.text[285], 515, 100);
        OGL_string(42, 20, 110, mnw.text[287], 515, 100);
    }
}
