// Sections: flaps; blown flaps; window 616.
#include "apps/hullwright/control_windows.h"

#include <cmath>

#include "apps/hullwright/hw_general.h"
#include "graphics2d/btn_frame.h"
#include "graphics2d/btn_list.h"
#include "graphics2d/btn_value.h"
#include "graphics2d/font.h"
#include "shell/HL_TYPES.h"
#include "shell/in_line.h"
#include "shell/text_helpers.h"

// The number is not range-checked, so a computed one must be limited first, as flaps() does before
// it asks for 150 + flap_type.
static const char* ui(int n) { return mnw.text[n]; }

// ---- flaps ----

// Lift, drag and moment of each flap type at a chord ratio of 0.35 and more.
static const float flap_full[6][3] = {
    {0.83f, 0.14f, -0.25f}, {1.23f, 0.08f, -0.38f}, {1.45f, 0.06f, -0.42f},
    {1.6f, 0.1f, -0.46f},   {1.9f, 0.14f, -0.5f},   {1.0f, 0.14f, -0.29f},
};

// Scales the type's full coefficients by the mean chord ratio over 0.35, held to 0..1. Chords of
// 0.25 and 0.17 average 0.21, a share of 0.6, so type 0 gets a lift of 0.83 x 0.6 = 0.498. The
// results overwrite whatever was entered by hand in the three fields.
void HW_flap_coefficients()
{
    veh_struct& v = veh[0];
    const float r = 0.5f * (v.flap_cratR + v.flap_cratT);
    const float k = fltlim(r / 0.35f, 0, 1);
    const float* c = flap_full[intlim(v.flap_type, 0, 5)];
    v.flap_cl = c[0] * k;
    v.flap_cd = c[1] * k;
    v.flap_cm = c[2] * k;
}

// ---- blown flaps ----

float HW_blown_area()
{
    const veh_struct& v = veh[0];
    float span = 0;
    for (int p = 8; p <= 27; p++) {
        if (!v.part_eq[p]) continue;
        // Keeps j within the ten elements read per part. With no elements the loop does not run,
        // so the division by els never meets 0.
        const int els = intlim(v.els[p], 0, 10);
        for (int j = 0; j < els; j++) {
            const bool blown = v.flap[p][j] || (v.blow_all_controls &&
                                                (v.ail1[p][j] || v.ail2[p][j] || v.elev[p][j] || v.rudd[p][j]));
            if (blown) span += v.semilen_SEG[p] / (float)els * con.fttomtrs;
        }
    }
    // The span of all blown elements is summed before it is squared, so doubling it gives four
    // times the area: 10 m gives 5 m^2, 20 m gives 20 m^2.
    return 0.05f * span * span;
}

float HW_blown_flap_speed()
{
    const veh_struct& v = veh[0];
    const float A = HW_blown_area();
    const float T = v.thrust_max * con.lbstontn * (float)v.num_engines * v.blown_flap_throt_red;
    // No blown element, or no thrust to blow with: nothing is added.
    if (!(A > 0) || !(T > 0)) return 0;
    // Solves thrust = density x area x speed^2 for the speed, with sea-level air at 1.225 kg/m^3.
    // For 61250 N over 5 m^2 that is the root of 10000, or 100 m/s, about 194 knots. An infinite
    // result is returned as 0.
    const float s = sqrtf(T / (1.225f * A)) * con.msctokts;
    return std::isfinite(s) ? s : 0;
}

// ---- window 616 ----

// The tip-chord column shows the row's help only.
static const char* help_of(const char* label)
{
    // One buffer serves all calls, so the result must be used before the next call; two calls in
    // one argument list would both show the later text. label_part is given no length, so the
    // label part must fit in 500 bytes.
    static char out[500];
    label_part(label, out, 0, 0);
    return out;
}

static void chords_and_deflections(veh_struct& v)
{
    struct row { float y; float *R, *T; int label; };
    const row rows[] = {
        {665, &v.ail1_cratR, &v.ail1_cratT, 126}, {615, &v.ail2_cratR, &v.ail2_cratT, 127},
        {565, &v.elev_cratR, &v.elev_cratT, 128}, {515, &v.rudd_cratR, &v.rudd_cratT, 129},
        {465, &v.spo1_cratR, &v.spo1_cratT, 130}, {415, &v.spo2_cratR, &v.spo2_cratT, 401},
        {365, &v.yawb_cratR, &v.yawb_cratT, 131}, {315, &v.sbrk_cratR, &v.sbrk_cratT, 132},
    };
    for (const row& r : rows) {
        BTN_flt_range(120, r.y, r.R, 3, 2, 0, 0.5f, ui(r.label));
        BTN_flt_range(170, r.y, r.T, 3, 2, 0, 0.5f, help_of(ui(r.label)));
    }
    // Where a surface has two deflections, the second field carries the full label and the first
    // only its help. Surfaces with a single deflection show the full label.
    BTN_flt(240, 665, &v.ail1_up, 3, 1, 0, help_of(ui(137)));
    BTN_flt(285, 665, &v.ail1_dn, 3, 1, 0, ui(137));
    BTN_flt(240, 615, &v.ail2_up, 3, 1, 0, help_of(ui(138)));
    BTN_flt(285, 615, &v.ail2_dn, 3, 1, 0, ui(138));
    BTN_flt(240, 565, &v.elev_up, 3, 1, 0, help_of(ui(139)));
    BTN_flt(285, 565, &v.elev_dn, 3, 1, 0, ui(139));
    BTN_flt(240, 515, &v.rudd_lr, 3, 1, 0, ui(133));
    BTN_flt(240, 465, &v.spo1_up, 3, 1, 0, ui(134));
    BTN_flt(395, 465, &v.roll_to_eng_spo1, 3, 2, 0, "roll input to engage|(ratio)");
    BTN_flt(240, 415, &v.spo2_up, 3, 1, 0, ui(419));
    BTN_flt(395, 415, &v.roll_to_eng_spo2, 3, 2, 0, "roll input to engage|(ratio)");
    BTN_flt(240, 365, &v.yawb_ud, 3, 1, 0, ui(135));
    BTN_flt(240, 315, &v.sbrk_up, 3, 1, 0, ui(136));
}

static const char* const takeoff_trim_label =
    "takeoff trim { This is the fraction of the total trim travel available that the trim will go to when the "
    "'takeoff trim' joystick button is hit, if you have a joystick button assigned to set to takeoff trim.";

static void trim(veh_struct& v)
{
    BTN_flt_range(120, 215, &v.hstb_trim_up, 3, 1, 0, 90, ui(140));
    BTN_flt_range(170, 215, &v.hstb_trim_dn, 3, 1, 0, 90, ui(141));
    // One caption is spread over the pair: the left field has the name, and the right one starts
    // with the bar and so adds only the unit. Both directions are entered as positive shares from
    // 0 to 1.
    BTN_flt_range(120, 165, &v.min_trim_elev, 3, 2, 0, 1, "elevator trim up then down");
    BTN_flt_range(170, 165, &v.max_trim_elev, 3, 2, 0, 1, "|(ratio to full deflection of the elevator)");
    BTN_flt_range(120, 115, &v.min_trim_ailn, 3, 2, 0, 1, "aileron trim left then right");
    BTN_flt_range(170, 115, &v.max_trim_ailn, 3, 2, 0, 1, "|(ratio to full deflection of the ailerons)");
    BTN_flt_range(120, 65, &v.min_trim_rudd, 3, 2, 0, 1, "rudder trim left then right");
    BTN_flt_range(170, 65, &v.max_trim_rudd, 3, 2, 0, 1, "|(ratio to full deflection of the rudder)");
    BTN_flt_range(430, 215, &v.takeoff_trim, 3, 2, -1, 1, takeoff_trim_label);
    BTN_flt_range(420, 165, &v.elev_trim_speedrat, 4, 2, 0.01f, 99.99f, "trim speed ratio");
    BTN_flt_range(420, 115, &v.ailn_trim_speedrat, 4, 2, 0.01f, 99.99f, "trim speed ratio");
    BTN_flt_range(420, 65, &v.rudd_trim_speedrat, 4, 2, 0.01f, 99.99f, "trim speed ratio");
    BTN_textlist(200, 265, &v.con_smooth, ui(144), ui(148));
}

// A click that changed the field: a click at a limit changes nothing.
static bool stepped(int acted, float before, const float* now) { return acted && before != *now; }

static void flaps(veh_struct& v)
{
    // The type picks the text, 150 to 155, so a value from outside 0..5 must be limited before the
    // next line uses it.
    v.flap_type = intlim(v.flap_type, 0, 5);
    OGL_string(42, 512, 565, ui(150 + v.flap_type), 180, 100);
    bool recompute = false;
    float was = v.flap_cratR;
    // The field goes to stepped() as a pointer because C++ does not fix the order in which
    // arguments are evaluated. Passed by value, it could be read before the click had changed it,
    // and the change would be missed.
    recompute |= stepped(BTN_flt_range(780, 615, &v.flap_cratR, 3, 2, 0, 0.5f, ui(156)), was, &v.flap_cratR);
    was = v.flap_cratT;
    recompute |= stepped(BTN_flt_range(830, 615, &v.flap_cratT, 3, 2, 0, 0.5f, ui(536)), was, &v.flap_cratT);
    BTN_flt(770, 565, &v.flap_cl, 4, 3, 0, ui(157));
    BTN_flt(770, 515, &v.flap_cd, 4, 3, 0, ui(158));
    BTN_flt(770, 465, &v.flap_cm, 4, 3, 1, ui(159));
    // A count from the file indexes the detent angles: held to them first.
    v.flap_detents = intlim(v.flap_detents, 0, 7);
    BTN_int_range(580, 415, &v.flap_detents, 1, 0, 7, ui(165));
    BTN_flt_range(675, 415, &v.flap_deftime, 3, 1, 0.1f, 99.9f, ui(160));
    BTN_flt(660, 265, &v.blown_flap_min_engag, 3, 2, 0, ui(161));
    BTN_flt_range(570, 215, &v.blown_flap_throt_red, 3, 2, 0, 1, ui(162));
    BTN_flt(750, 215, &v.blown_flap_add_speed, 3, 0, 0, ui(163));
    BTN_bool(670, 165, &v.blow_all_controls, ui(328), 0);
    BTN_flt(680, 65, &v.slat_inc, 2, 0, 0, ui(164));
    if (BTN_textlist(620, 615, &v.flap_type, ui(145), ui(149))) recompute = true;
    // The detents stand 45 apart: their unit after the last, the name in the help.
    for (int i = 0; i <= v.flap_detents; i++) {
        char label[500];
        label_part(ui(537), label, 0, i == v.flap_detents);
        // Each detent's lower limit is the one before it plus 1, so the angles rise: after a
        // detent at 10 the next starts from 11. The first may go down to -30. There is one more
        // angle than flap_detents, eight at most.
        BTN_flt_range(510.0f + 45.0f * (float)i, 365, &v.flap_dn[i], 3, 1, i == 0 ? -30.0f : v.flap_dn[i - 1] + 1,
                      90, label);
    }
    // Runs only after a new type or a changed chord, so that coefficients entered by hand survive
    // other frames. It stands after the type list so that the newly picked type is the one used;
    // the fields above show the result on the next call.
    if (recompute) HW_flap_coefficients();
}

void HW_control_window()
{
    veh_struct& v = veh[0];
    float ax2, by2, cy2;
    BTN_subwin(0, 13, 10, 10, 465, -1, ui(418), &ax2, nullptr);
    BTN_subwin(0, 13, ax2, 10, -1, 100, ui(422), nullptr, &by2);
    BTN_subwin(0, 13, ax2, by2, -1, 190, ui(421), nullptr, &cy2);
    BTN_subwin(0, 13, ax2, cy2, -1, -1, ui(420), nullptr, nullptr);
    BTN_frame2(15, 498, 450, 203, 136, "");

    chords_and_deflections(v);
    trim(v);
    flaps(v);

    // Worked out after the widgets, so it takes in this frame's changes to the throttle ratio and
    // the blow-all box. It also replaces anything entered in the added-speed field, which
    // therefore only displays the result.
    v.blown_flap_add_speed = HW_blown_flap_speed();
    if (!(HW_blown_area() > 0)) OGL_string(39, 830, 220, ui(650), 110, 100);
}
