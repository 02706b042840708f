// The design rules an aircraft must pass before it can fly.
#include "aircraft/acf.h"

#include <cmath>
#include <cstdio>

#include "aircraft/acf_parts.h"
#include "shell/alert.h"
#include "shell/program_kind.h"
#include "shell/shared_records.h"
#include "shell/in_line.h"

acf_alert_fn ACF_alert_sink = __MACIBM_alert;

static acf_refusal_struct acf_refusals[ACF_SLOTS];

const acf_refusal_struct& ACF_refusal(int p)
{
    static const acf_refusal_struct none{};
    return p >= 0 && p < ACF_SLOTS ? acf_refusals[p] : none;
}

void ACF_note_refusal(int p, const char* why, int shown)
{
    if (p < 0 || p >= ACF_SLOTS) return;
    snprintf(acf_refusals[p].why, sizeof acf_refusals[p].why, "%s", why ? why : "");
    acf_refusals[p].shown = shown;
}

namespace {
struct acf_fault {
    const char* l1;
    const char* l2;
    const char* l3;
    int line;       // source line of the rule, for the fatal log
};
}

// a followed by b, cut to 499 characters
static void acf_join(char (&dst)[500], const char* a, const char* b)
{
    size_t n = 0;
    for (const char* s : {a, b})
        for (size_t i = 0; s[i] && i < 500 && n < sizeof dst - 1; i++) dst[n++] = s[i];
    dst[n] = 0;
}

#define ACF_FAIL(a, b, c) do { f = acf_fault{(a), (b), (c), __LINE__}; return false; } while (0)

static bool any_element(const veh_struct& v, int p, const int32_t (&on)[VEH_PARTS][VEH_ELS])
{
    for (int i = 8; i <= 27; i++) {
        if (!have_this_part(p, i, 6)) continue;
        const int els = intlim(v.els[i], 0, VEH_ELS);
        for (int e = 0; e < els; e++)
            if (on[i][e]) return true;
    }
    return false;
}

// Geometry past this distance from the reference point (feet, as the file holds it) is
// no aircraft: the shadow, the paint and the flight model would size themselves on it.
constexpr double ACF_MAX_REACH_FT = 1000.0 / 0.3048;

static bool within_reach(double x, double y, double z)
{
    return x * x + y * y + z * z <= ACF_MAX_REACH_FT * ACF_MAX_REACH_FT;   // false for a NaN
}

static bool within_reach(double d) { return within_reach(d, 0.0, 0.0); }

// Body grids as the drawing and the area sums read them: stations by radial points.
static void body_grid(int part, int* stations, int* radials)
{
    *stations = part == 44 ? 20 : part <= 60 ? 12 : 8;
    *radials = part <= 60 ? 18 : 10;
}

// The first present part whose position, size, angles, body points or gear leg is not a
// number or out of reach; -1 when there is none. The centre of gravity counts as part -2.
static int part_out_of_reach(const veh_struct& v, int p)
{
    if (!within_reach(0.0, v.cgY, v.cgZ)) return -2;
    for (int k = 0; k < VEH_PARTS; k++) {
        if (!have_this_part(p, k, 6)) continue;
        if (!within_reach(v.Xarm[k], v.Yarm[k], v.Zarm[k])) return k;
        if (k < VEH_FOIL_PARTS) {
            if (!within_reach(v.Croot[k]) || !within_reach(v.Ctip[k]) || !within_reach(v.semilen_SEG[k]))
                return k;
            for (float a : {v.sweep1[k], v.sweep2[k], v.dihed1[k], v.dihed2[k]})
                if (!std::isfinite(a)) return k;
        } else if (k <= 66) {
            int S, R;
            body_grid(k, &S, &R);
            for (int i = 0; i < S; i++)
                for (int j = 0; j < R; j++)
                    if (!within_reach((double)v.Xarm[k] + v.body_X[k][i][j], (double)v.Yarm[k] + v.body_Y[k][i][j],
                                      (double)v.Zarm[k] + v.body_Z[k][i][j]))
                        return k;
        } else {
            if (!within_reach(v.gear_leglen[k]) || !within_reach(v.tire_radius[k])) return k;
            for (float a : {v.gear_latE[k], v.gear_lonE[k], v.gear_latR[k], v.gear_lonR[k]})
                if (!std::isfinite(a)) return k;
        }
    }
    return -1;
}

// The rules in their fixed order; false with the first broken rule in f.
// Counts are clamped here too: the editor changes them between reads.
static bool acf_rules(const veh_struct& v, int p, acf_fault& f)
{
    const int n_eng = intlim(v.num_engines, 0, VEH_ENGINES);
    const int n_tp = intlim(v.num_thrustpoints, 0, VEH_ENGINES);

    bool has_tail_char = false;
    for (int i = 0; i < (int)sizeof v.tailnum && v.tailnum[i]; i++)
        if (v.tailnum[i] != ' ') has_tail_char = true;
    if (!has_tail_char)
        ACF_FAIL("This plane has no tail number!", "You must have a tail number!",
                 "This is needed for ATC, logbooks, etc.");

    // Each thrust point's own propeller decides its pitch rule.
    for (int i = 0; i < n_tp; i++) {
        if (!en_is_prop(p, i)) continue;
        const int t = v.prop_type[i];
        const float range = v.max_pitch[i] - v.min_pitch[i];
        if ((t == 1 || t == 2 || t == 3 || t == 4 || t == 7 || t == 8) && range < 0.01f)
            ACF_FAIL("This design is either a helicopter or a plane with a variable-pitch prop.",
                     "The problem is, you have entered the same coarse and fine pitch!",
                     "This will make prop or rotor control impossible!");
        if (t == 0 && range > 0.01f)
            ACF_FAIL("This design has a fixed-pitch prop, but you entered different fine and coarse pitches in the props screen!",
                     "Duh-OH!", "");
    }

    if (v.Vne_kts == 0.0f)
        ACF_FAIL("You entered a Vne of zero!",
                 "You need to change this or the plane will over-stress just sitting there!", "");
    if (v.m_empty < 0.01f)
        ACF_FAIL("You have entered an empty weight of zero!", "This defies the immutable laws of physics!",
                 "Please do not defy the immutable laws of physics!");
    if (v.m_max < 0.01f)
        ACF_FAIL("You have entered a maximum weight of zero!", "This defies the immutable laws of physics!",
                 "Please do not defy the immutable laws of physics!");
    if (v.m_empty > v.m_max)
        ACF_FAIL("You have selected an empty weight that is greater than the maximum weight for this airplane!",
                 "I know some planes cannot carry much, but this is out of control!", "");

    for (int i = 0; i < n_eng; i++) {
        const int t = v.engn_type[i];
        const bool jet = t == 4 || t == 5;
        const bool turns_disc = t == 0 || t == 1 || t == 2 || t == 8 || t == 3;
        if (jet && v.face_jet < 0.001f)
            ACF_FAIL("Do not enter zero as a compressor area for a jet engine!",
                     "You are asking for thrust from zero area!",
                     "I hate it when my users try to break the laws of physics!");
        if (v.rev_thrust_EQ && v.throt_max_REV < 0.005f)
            ACF_FAIL("This aircraft has reverse-thrust capability as decided in the ENGINES screen.",
                     "But there is a problem: The max THROTTLE available for reverse thrust as decided in the ENGINES screen is ZERO PERCENT! OOPS!",
                     "We won't get much reverse thrust when the maximum allowable throttle while in reverse is zero percent!");
        if (v.throt_max_FWD < 0.005f)
            ACF_FAIL("Problem: The max THROTTLE available as decided in Hullwright is ZERO PERCENT! OOPS!",
                     "Fix this in the ENGINES screen in Hullwright.",
                     "If you are trying to make a glider, enter a number of engines of zero.");
        if (v.rev_thrust_EQ && v.throt_max_REV > v.throt_max_FWD + 0.005f)
            ACF_FAIL("This aircraft has reverse-thrust capability as decided in the ENGINES screen.",
                     "But there is a problem: The max THROTTLE available for reverse thrust as decided in the ENGINES screen is GREATER THAN THE FORWARD THROTTLE! OOPS!",
                     "We can't over-torque the engine like that in reverse! Fix this in the ENGINES screen.");
        if ((t == 0 || t == 1) && v.MP_max < 0.01f)
            ACF_FAIL("You have entered a maximum manifold pressure in the ENGINES screen of 0!",
                     "It is not possible for a reciprocating engine to operate at full power with zero manifold pressure!",
                     "Enter a correct maximum manifold pressure in the ENGINES screen... probably 29.92 for normally-aspirated engines.");
        if (turns_disc) {
            if ((v.RSC_idlespeed_ENGN < 1.0f && t != 3) || v.RSC_redline_ENGN < 1.0f ||
                v.RSC_mingreen_ENGN < 1.0f || v.RSC_maxgreen_ENGN < 1.0f)
                ACF_FAIL("You have entered zero for some of the engine RPM parameters in the ENGINES screen!",
                         "Do not tell me the props turn at zero rpm in flight!", "");
            if (v.RSC_idlespeed_ENGN > v.RSC_redline_ENGN)
                ACF_FAIL("You entered an idle rpm greater then the maximum engine rpm in the ENGINES screen!",
                         "That is not possible.", "You must fix this.");
            if (v.power_max < 0.01f)
                ACF_FAIL("You requested a reciprocating or turbine engine in the ENGINES screen, but have entered an engine power of zero!",
                         "This is not good. To fly a glider, enter a number of engines of ZERO. To fly a jet, enter that as the engine type.",
                         "");
        }
        if (jet && v.thrust_max < 0.01f)
            ACF_FAIL("You requested a jet engine in the ENGINES screen, but have entered an engine thrust of zero!",
                     "This is not good. To fly a glider, enter a number of engines of ZERO. To fly a prop plane, enter that as the engine type.",
                     "");
        if ((t == 6 || t == 7) && (v.rock_max_sl < 0.01f || v.rock_max_opt < 0.01f || v.rock_max_vac < 0.01f))
            ACF_FAIL("You requested a rocket engine in the ENGINES screen, but have entered an engine thrust of zero!",
                     "This is not good. To fly a glider, enter a number of engines of ZERO.", "");
    }

    const bool has_ail1 = any_element(v, p, v.ail1), has_ail2 = any_element(v, p, v.ail2);
    const bool has_spo1 = any_element(v, p, v.spo1), has_spo2 = any_element(v, p, v.spo2);
    if (has_ail1 && v.ail1_vmax < 0.01f)
        ACF_FAIL("This aircraft has an 'Aileron-1' set of ailerons. This is no problem. BUT you have entered an 'Aileron-1 Cutout Speed' of ZERO!",
                 "This means that the ailerons will be INACTIVE at any speed above ZERO knots! In other words, aileron-set 1 will NEVER function!",
                 "Enter a reasonable number (SPECIAL CONTROLS screen) for the maximum speed the ailerons will operate, enter 999 if they ALWAYS function.");
    if (has_ail2 && v.ail2_vmax < 0.01f)
        ACF_FAIL("This aircraft has an 'Aileron-2' set of ailerons. This is no problem. BUT you have entered an 'Aileron-2 Cutout Speed' of ZERO!",
                 "This means that the ailerons will be INACTIVE at any speed above ZERO knots! In other words, aileron-set 2 will NEVER function!",
                 "Enter a reasonable number (SPECIAL CONTROLS screen) for the maximum speed the ailerons will operate, enter 999 if they ALWAYS function.");
    if (has_spo1 && v.spo1_vmax < 0.01f)
        ACF_FAIL("This aircraft has spoilers. This is no problem. BUT you have entered a Spoiler Cutout Speed of ZERO!",
                 "This means that the spoilers will be INACTIVE at any speed above ZERO knots! In other words, the spoilers will NEVER function!",
                 "Enter a reasonable number (SPECIAL CONTROLS screen) for the maximum speed the spoilers will operate, enter 999 if they ALWAYS function.");
    if (has_spo2 && v.spo2_vmax < 0.01f)
        ACF_FAIL("This aircraft has spoilers. This is no problem. BUT you have entered a Spoiler Cutout Speed of ZERO!",
                 "This means that the spoilers will be INACTIVE at any speed above ZERO knots! In other words, the spoilers will NEVER function!",
                 "Enter a reasonable number (SPECIAL CONTROLS screen) for the maximum speed the spoilers will operate, enter 999 if they ALWAYS function.");

    for (int i = 8; i <= 27; i++) {
        if (!have_this_part(p, i, 6)) continue;
        const int els = intlim(v.els[i], 0, VEH_ELS);
        for (int e = 0; e < els; e++)
            if (v.flap[i][e] && (v.ail1[i][e] || v.ail2[i][e]))
                ACF_FAIL("You have entered both a flap and aileron for the same section of the wing!",
                         "Any given section of the wing may have flaps, or ailerons, but not both!",
                         "Make sure no element of any surface has both flaps and ailerons on it.");
    }

    const int detents = intlim(v.flap_detents, 0, 7);
    if (v.flapEQ && detents > 0 && v.flap_dn[detents] == 0.0f)
        ACF_FAIL("You have entered a maximum flap deflection of zero! This is illegal!",
                 "If you have no flaps (which is just fine) then make sure you have no flap DETENTS as well!!",
                 "Fix this in the controls screen of Hullwright");

    for (int g = 67; g <= 72; g++)
        if (have_this_part(p, g, 6) && v.tire_radius[g] < 0.001f)
            ACF_FAIL("You have entered some landing gear with tire radii of zero!", "This does not seem to make sense.",
                     "Enter landing gear of type NONE for the wheels/skids that you are not using.");

    if (v.h_eqlbm < 0.01f)
        ACF_FAIL("Your landing gear is tucked up too close to the CG.", "Or maybe your CG is too low.",
                 "At any rate, the CG of the airplane is underground here.");

    for (int i = 8; i <= 43; i++)
        if (have_this_part(p, i, 6) && v.Croot[i] < 0.01f)
            ACF_FAIL("This aircraft has a zero root chord for a flying surface!",
                     "You cannot have an infinetly thin wing! IMPOSSIBLE!",
                     "If you enter a SPAN for any flying surface then you must also have a root CHORD!");

    if (v.has_HOOPS_HUD && v.HUD_del_x < 1.0f)
        ACF_FAIL("You have specified in the Panel screen that you have a HOOPS HUD.",
                 "But you have specified a HUD SIZE of ZERO inthat same screen!", "BAD! BAD!");

    if (v.m_fuel_tot > 0.0f) {
        float sum = 0.0f;
        for (int t = 0; t < intlim(v.num_tanks, 0, VEH_TANKS); t++) sum += v.tank_rat[t];
        if (sum < 0.995f || sum > 1.005f)
            ACF_FAIL("Look at the WEIGHT AND BALANCE window. Then look at the RATIO of fuel in each fuel tank.",
                     "Those numbers indicate the fraction of your total fuel in each tank. Those ratios must all add up to 1.00... right now they do not!",
                     "Your fuel must be 100% distributed across the fuel tanks!");
    }

    const int far_part = part_out_of_reach(v, p);
    if (far_part != -1) {
        static thread_local char which[64];
        if (far_part == -2) snprintf(which, sizeof which, "It is the centre of gravity.");
        else snprintf(which, sizeof which, "It is part %d (%s).", far_part,
                      far_part < 8 ? "a propeller" : far_part < VEH_FOIL_PARTS ? "a flying surface"
                      : far_part <= 66 ? "a body" : "a landing gear");
        ACF_FAIL("This aircraft has geometry that is not a number, or lies more than 1,000 meters (3,281 feet) from its reference point!",
                 which, "No aircraft is that big: fix its position and size in Hullwright.");
    }
    return true;
}

int ACF_check(int p, int fatal)
{
    if (p < 0 || p >= ACF_SLOTS) return 0;
    const veh_struct& v = veh[p];
    if (p == 0) {
        // The autopilot reads the gyro system that the panel's own instruments show.
        nav.otto_ah_vac_ele = nav.otto_dg_vac_ele = 1;
        for (int t : v.ins_type) {
            if (t == 90) nav.otto_ah_vac_ele = 0;
            if (t == 109 || t == 479 || t == 528) nav.otto_dg_vac_ele = 0;
        }
    }
    acf_fault f{};
    if (acf_rules(v, p, f)) return 1;

    char line4[500] = "";
    if constexpr (APP_IS_SIM)
        acf_join(line4, "Fix this problem in Hullwright. The plane in question is: ", v.path);
    else if constexpr (APP_KIND == PROG_HULLWRIGHT)
        acf_join(line4, "I CAN READ AND WRITE THE FILE, but you must fix this before you can fly this aircraft in Skyvale! ",
                 v.path);

    // The simulator refuses the aircraft instead of ending: its caller loads the
    // default aircraft, and only a failing default is fatal (fatal set).
    if (APP_IS_SIM && !fatal && p != 0) {
        ACF_note_refusal(p, f.l1, 0);
        xer << "Aircraft refused in slot " << p << ": " << f.l1 << " " << f.l2 << " " << line4 << "\n";
        xer.flush();
        return 0;
    }
    ACF_note_refusal(p, f.l1, 1);
    ACF_alert_sink(0, f.l1, f.l2, f.l3, line4, fatal ? ALERT_FATAL : ALERT_MESSAGE, __FILE__, f.line);
    return 0;
}
