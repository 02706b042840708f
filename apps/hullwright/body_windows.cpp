// Sections: window 620; the body windows.
#include "apps/hullwright/body_windows.h"

#include "apps/hullwright/control_windows.h"
#include "apps/hullwright/hw_general.h"
#include "graphics2d/btn_frame.h"
#include "graphics2d/btn_value.h"
#include "shell/HL_TYPES.h"
#include "shell/in_line.h"

// The number is not range-checked, so callers may pass only numbers that mnw.text has.
static const char* ui(int n) { return mnw.text[n]; }

// ---- window 620 ----

float HW_jato_fuel()
{
    // Consumption is per hour and the burn time is in seconds, hence the 3600. A thrust of 1000 lb
    // for 15 s at a consumption of 12 burns 1000 x 15 x 12 / 3600 = 50 lb.
    const veh_struct& v = veh[0];
    return v.jato_thrust * v.jato_dur * v.jato_sfc / 3600.0f;
}

// In a label the name stands before the bar and the unit after it, and the brace opens the help.
// The leading bar here leaves the name empty, so these words stand where a unit would.
static const char* const disp_rat_label =
    "|displacement adjust ratio { This is the fraction of the total weight of the aircraft that the bouyancy of "
    "the craft can scale across. For example, if the bouyancy control can take you from 80% to 120% of the weight "
    "of the craft, then enter 0.20 here.";

static const char* const own_radii_label =
    "|use your own radii of gyration { If you check this, then Skyvale will use your radii of gyration (for "
    "everything except fuel) for it's flight model. Otherwise, it will predict the radius of gyration itself. In "
    "either case, the radius of gyration of the fuel load is continuously updated during flight, based on the tank "
    "locations to the left. See the file 'Skyvale.out' after flying the plane with this option turned OFF to see "
    "what radii of gyration Skyvale guesses for your aircraft.";

// Tank t's share and position; tanks 2 and 3 share their position labels.
static void tank_rows(veh_struct& v, int t, float y_rat, float y_z)
{
    const int z = t == 0 ? 203 : 206, x = t == 0 ? 204 : 207, y = t == 0 ? 205 : 208;
    BTN_flt_range(480, y_rat, &v.tank_rat[t], 4, 3, 0, 1, ui(317));
    BTN_flt(660, y_z, &v.tank_Z[t], 5, 2, 1, xyz_name(ui(z), 'z'));
    BTN_flt(660, y_z - 50, &v.tank_X[t], 5, 2, 1, xyz_name(ui(x), 'x'));
    BTN_flt(660, y_z - 100, &v.tank_Y[t], 5, 2, 1, xyz_name(ui(y), 'y'));
}

void HW_weight_window()
{
    veh_struct& v = veh[0];
    float ay2, by2, cx2, ey2;
    // Each frame hands back its far edge for the next to start from: ay2 and by2 stack the left
    // column upwards, cx2 and dx2 start the columns beside it. The fields below have fixed
    // positions, so resizing a frame does not move them.
    BTN_subwin(0, 13, 10, 10, 400, 150, ui(429), nullptr, &ay2);
    BTN_subwin(0, 13, 10, ay2, 400, 290, ui(428), nullptr, &by2);
    BTN_subwin(0, 13, 10, by2, 400, -1, ui(427), &cx2, nullptr);
    float dx2;
    BTN_subwin(0, 13, cx2, 10, 340, -1, ui(430), &dx2, nullptr);
    BTN_subwin(0, 13, dx2, 10, -1, 250, "Radii of Gyration", nullptr, &ey2);
    BTN_subwin(0, 13, dx2, ey2, -1, -1, ui(431), nullptr, nullptr);

    // The limits stand on either side of the centre of gravity.
    if (v.cgZ_fwd > v.cgZ) v.cgZ_fwd = v.cgZ;
    // Both limits are corrected before the fields are drawn: with cgZ at 10, a forward limit of 12
    // and an aft limit of 9 both become 10. If a click moves cgZ past a limit, the next call puts
    // the limit right.
    if (v.cgZ_aft < v.cgZ) v.cgZ_aft = v.cgZ;
    float jato = HW_jato_fuel();

    BTN_flt(90, 565, &v.cgZ_fwd, 5, 2, 1, xyz_name(ui(192), 'z'));
    BTN_flt(160, 565, &v.cgZ, 5, 2, 1, xyz_name(ui(599), 'z'));
    BTN_flt(230, 565, &v.cgZ_aft, 5, 2, 1, xyz_name(ui(193), 'z'));
    BTN_flt(100, 515, &v.cgY, 5, 2, 1, xyz_name(ui(194), 'y'));
    BTN_flt_range(100, 415, &v.m_empty, 9, 1, 0.1f, 100000000.0f, ui(195));
    BTN_flt(100, 365, &v.m_fuel_tot, 9, 1, 0, ui(196));
    // This field works on a local copy, so a click here never reaches the record. The figure
    // follows from the thrust, duration and consumption of the rocket assist.
    BTN_flt(100, 315, &jato, 9, 1, 0, ui(197));
    BTN_flt(100, 265, &v.m_jettison, 9, 1, 0, ui(198));
    BTN_flt_range(100, 215, &v.m_max, 9, 1, 0.1f, 100000000.0f, ui(199));
    BTN_flt(100, 115, &v.m_displaced, 9, 1, 0, ui(200));
    BTN_flt(300, 115, &v.disp_rat, 3, 2, 0, disp_rat_label);
    BTN_flt(140, 65, &v.m_displaced_y, 5, 2, 0, xyz_name(ui(503), 'y'));

    // One kind of load or none.
    if (BTN_bool(260, 285, &v.jett_is_slung, ui(201), 0)) v.jett_is_water = v.jett_is_acf = 0;
    if (BTN_bool(260, 265, &v.jett_is_water, ui(343), 0)) v.jett_is_slung = v.jett_is_acf = 0;
    if (BTN_bool(260, 245, &v.jett_is_acf, ui(646), 0)) v.jett_is_water = v.jett_is_slung = 0;

    // A count from the file indexes the tanks: held to them first.
    v.num_tanks = intlim(v.num_tanks, 0, 3);
    BTN_int_range(480, 565, &v.num_tanks, 1, 0, 3, ui(202));
    // The count is tested after its own field, so a tank added by a click gets its rows in the
    // same frame.
    if (v.num_tanks > 0) tank_rows(v, 0, 515, 565);
    if (v.num_tanks > 1) tank_rows(v, 1, 340, 390);
    if (v.num_tanks > 2) tank_rows(v, 2, 165, 215);

    if (v.jett_is_slung || v.jett_is_acf) {
        // jett_xyz is stored in the order x, y, z, while the fields run z, x, y like the tank
        // rows.
        BTN_flt(890, 565, &v.jett_xyz[2], 5, 2, 1, xyz_name(ui(209), 'z'));
        BTN_flt(890, 515, &v.jett_xyz[0], 5, 2, 1, xyz_name(ui(210), 'x'));
        BTN_flt(890, 465, &v.jett_xyz[1], 5, 2, 1, xyz_name(ui(211), 'y'));
    }
    if (v.jett_is_slung) BTN_flt(890, 365, &v.jett_len, 5, 2, 1, ui(344));

    BTN_bool(785, 215, &v.manual_rad_gyr, own_radii_label, 0);
    // Unticking the box hides the three radii but leaves their values in the record.
    if (v.manual_rad_gyr) {
        BTN_flt(890, 165, &v.Jxx_unitmass, 5, 2, 1, "radius of gyration in pitch|(ft)");
        BTN_flt(890, 115, &v.Jyy_unitmass, 5, 2, 1, "radius of gyration in yaw|(ft)");
        BTN_flt(890, 65, &v.Jzz_unitmass, 5, 2, 1, "radius of gyration in roll|(ft)");
    }
}

// ---- the body windows ----

void HW_body_windows(int win)
{
    if (win == 616) HW_control_window();
    if (win == 620) HW_weight_window();
}
