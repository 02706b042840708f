// VOR heads and ADF/RMI indicators. They test no power: the receivers' values in nav are
// shown as they stand.
#include "panel/gauges/vor_rmi.h"

#include "panel/gauges/electrics.h"
#include "panel/gauges/gauge_services.h"
#include "panel/gauges/ins_specs.h"
#include "panel/gauges/panel_pass.h"
#include "panel/gauges/panel_prims.h"
#include "shell/HL_TYPES.h"
#include "shell/in_line.h"
#include "shell/shared_records.h"

float vis_def[5] = {0, 0, 0, 0, 0};

namespace {

// The acting pass that last stepped each needle: a second indicator of the same radio in
// that pass leaves it, so the lag does not run faster with more indicators.
unsigned stepped_in[5] = {0, 0, 0, 0, 0};
// Needed beside stepped_in, whose starting 0 could equal pan_frame in a first pass numbered 0 and
// make a needle look already stepped.
bool stepped_ever[5] = {false, false, false, false, false};

void step_needle(int r)
{
    // Drawing passes leave the angle alone, so they show what the acting pass worked out.
    if (!pan_acting) return;
    if (stepped_ever[r] && stepped_in[r] == pan_frame) return;
    stepped_ever[r] = true;
    stepped_in[r] = pan_frame;
    vis_def[r] = RMI_needle_step(vis_def[r], nav.rel_bearing[r], pan_dt);
}

}  // namespace

float RMI_needle_step(float v, float bearing, float dt)
{
    // The wrap picks the shorter way round: from 350 to a bearing of 10 the difference is -340,
    // which becomes 20, and a dt of 0.05 moves the needle 1 degree to 351. Beyond 45 degrees the
    // swing is a steady 45 degrees a second; inside that it slows as the gap closes.
    const float d = fltlim(fltwrap(bearing - v, -180.0f, 180.0f), -45.0f, 45.0f);
    return fltwrap(v + dt * d, 0.0f, 360.0f);
}

void update_VOR(int w)
{
    w = intlim(w, 0, 1);
    const int type = ins_type;
    // These types show deviation by turning a needle about a pivot; the others slide a bar across
    // the face.
    const bool wiper = type == 482 || type == 483 || type == 544 || type == 545;
    const int ntf = nav.ntf[w];
    const bool gs = nav.type[w] == 4;
    if (!wiper) {
        if (ntf == 1) plot_ins_overlay(20, 0, 0, 2, 6, 0, 0, 2);
        if (ntf == 2) plot_ins_overlay(20, 0, 0, 3, 6, 0, 0, 2);
        if (ntf == 0) plot_ins_overlay(9, 1, 0, 5, 6, 0, 0, 2);
        if (!gs) plot_ins_overlay(-20, 1, 0, 4, 6, 0, 0, 2);
        // Twelve pixels a dot: a deviation of 2 dots shifts the bar 24 pixels. The other bar is
        // the same idea turned by 90 degrees, with its sign reversed.
        plot_ins_overlay(12.0f * nav.hdef_dot[w], 0, 0, 0, 6, 0, 1, 2);
        plot_ins_overlay(0, -12.0f * nav.vdef_dot[w], 90, 1, 6, 0, 1, 2);
    } else {
        const float x_ntf = (type == 544 || type == 545) ? 17.0f : 0.0f;
        if (ntf == 1) plot_ins_overlay(x_ntf, 0, 0, 2, 6, 0, 0, 2);
        if (ntf == 2) plot_ins_overlay(x_ntf, 0, 0, 3, 6, 0, 0, 2);
        if (ntf == 0) plot_ins_overlay(x_ntf, 0, 0, 5, 6, 0, 0, 2);
        if (!gs) plot_ins_overlay(20, 0, 0, 4, 6, 0, 0, 2);
        // Fifteen degrees a dot about the pivot that cus_dat_1 and cus_dat_2 hold for the type, so
        // 2 dots turn the needle to -30.
        plot_ins_overlay(cus_dat_1[type], cus_dat_2[type], -15.0f * nav.hdef_dot[w], 1, 6, 0, 1, 2);
        // The second needle rests at -90 and 1 dot brings it to -75; types 544 and 545 go without
        // it.
        if (type == 482 || type == 483)
            plot_ins_overlay(cus_dat_3[type], cus_dat_4[type], 15.0f * nav.vdef_dot[w] - 90.0f, 0, 6, 0, 1, 2);
    }
    // Turned against the setting, so that an OBS of 90 brings the card's 90 to the top.
    plot_ins_overlay(0, 0, -nav.OBS_mag[w], 0, 1, 0, 1, 1);
    plot_ins_overlay(0, 0, 0, 0, 1, 0, 0, 3);
    // The code passed on follows the instrument type and not w, so a caller must pair the two
    // itself.
    if (type == 131 || type == 482 || type == 544) update_rhe(-47, -55, 42);
    if (type == 132 || type == 483 || type == 545) update_rhe(-47, -55, 43);
}

// The type, and for some types a selector in nav, first decides which needles and which card are
// in use. The card is then slaved and drawn, the needles are stepped before they are drawn, and
// the selector buttons come last, so a press changes the needles from the next call on.
void update_RMI_ADF()
{
    const int type = ins_type;
    bool vor1 = false, vor2 = false, adf1 = false, adf2 = false, gps = false;
    int card = 0;
    switch (type) {
    case 133: adf1 = true; card = 2; break;
    case 136: adf2 = true; card = 3; break;
    case 139: adf1 = adf2 = true; card = 2; break;
    case 142: case 143: case 144: adf1 = true; break;
    case 145: case 146: case 147: adf2 = true; break;
    case 148: case 149: case 150: adf1 = adf2 = true; break;
    case 151: case 152: case 153: vor1 = vor2 = true; break;
    case 154: case 155: case 156:
        // Each side shows one radio: a selector of 1 gives the ADF, any other value the VOR.
        adf1 = nav.RMI_L_adf == 1;
        vor1 = !adf1;
        adf2 = nav.RMI_R_adf == 1;
        vor2 = !adf2;
        break;
    case 550: case 551: case 552:
        // anything but NAV 2 or the GPS counts as NAV 1
        vor2 = nav.RMIsel == 1;
        gps = nav.RMIsel == 2;
        vor1 = !vor2 && !gps;
        break;
    default: break;
    }
    const bool slaved = (type >= 142 && type <= 156) || (type >= 550 && type <= 552);

    // Without a working inverter the card is not written and stays at its last heading. The slaved
    // types all leave card at 0, the entry set here.
    if (slaved && pan_acting && inverter_working(flt[0], veh[0])) nav.card_psi_mag[0] = flt[0].psi_ind_mag[1];
    plot_ins_overlay(0, 0, -nav.card_psi_mag[card], 0, 1, 0, 1, 1);

    if (pan_acting) {
        if (nav.type[0] == 0) nav.rel_bearing[0] = -90.0f;
        if (nav.type[1] == 0) nav.rel_bearing[1] = 90.0f;
        // A NAV needle steps only while its receiver's type is 3 and otherwise holds its last
        // angle; the ADF and GPS needles have no such test.
        if (vor1 && nav.type[0] == 3) step_needle(0);
        if (vor2 && nav.type[1] == 3) step_needle(1);
        if (adf1) step_needle(2);
        if (adf2) step_needle(3);
        if (gps) step_needle(4);
    }
    if (vor1) plot_ins_overlay(0, 0, vis_def[0], 0, 2, 0, 1, 2);
    if (adf1) plot_ins_overlay(0, 0, vis_def[2], 0, 2, 0, 1, 2);
    if (vor2) plot_ins_overlay(0, 0, vis_def[1], 1, 2, 0, 1, 2);
    if (adf2) plot_ins_overlay(0, 0, vis_def[3], 1, 2, 0, 1, 2);
    if (gps) plot_ins_overlay(0, 0, vis_def[4], 0, 2, 0, 1, 2);
    plot_ins_overlay(0, 0, 0, 0, 1, 0, 0, 3);

    if (type >= 154 && type <= 156) {
        if (but_bool(-55, -58, 14, 0) && pan_acting) nav.RMI_L_adf = nav.RMI_L_adf == 0 ? 1 : 0;
        // The left selector uses frames 0 and 1 of the four and the right one 2 and 3. Being drawn
        // after the button test, it shows a press made in this call.
        plot_ins_overlay(-55, -58, 0, nav.RMI_L_adf == 1 ? 1 : 0, 4, 0, 0, 4);
        if (but_bool(55, -58, 14, 0) && pan_acting) nav.RMI_R_adf = nav.RMI_R_adf == 0 ? 1 : 0;
        plot_ins_overlay(55, -58, 0, 2 + (nav.RMI_R_adf == 1 ? 1 : 0), 4, 0, 0, 4);
    }
}
