/*
 * Puts the global aircraft, flight and navigation records into a powered cruise with the autopilot
 * mode registers at 9, and defines the application callbacks, of which only the key handler acts,
 * appending to a log that AP_setup empties.
 */
#include "tests/flightmodel/ap_fixture.h"

#include "aircraft/acf.h"
#include "flightmodel/autopilot.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "tests/flightmodel/fm_fixture.h"

std::vector<std::pair<int, int>> ap_keys;

void APPLICATION_update() {}
void APPLICATION_handlekey(int kind, int code) { ap_keys.emplace_back(kind, code); }
void APPLICATION_handlemenu(int) {}
int WinMain(void*, void*, char*, int) { return 0; }

void AP_setup()
{
    FM_setup(3000.0);
    FM_reset_autopilot();
    ap_keys.clear();
    veh_struct& v = veh[0];
    v.num_engines = 1;
    v.throt_max_FWD = 1.0f;
    v.est_Vs_msc = 25.0f;
    ACF_autoset(0);                 // the default autopilot tuning, as after a load
    // Written after ACF_autoset so that these values stand whatever the tuning stored.
    v.manual_reversion_rat = 0.0f;
    v.min_trim_elev = v.max_trim_elev = v.min_trim_ailn = v.max_trim_ailn = v.min_trim_rudd = v.max_trim_rudd = 1.0f;
    v.nw_steerdeg1 = 30.0f;
    set.inverter[0] = 1;
    set.battery = 1;
    rel.hyd_rat = 1.0f;
    flt_struct& f = flt[0];
    f.ENGN_bat_volt[0] = 1.0f;
    f.v_ind_kts = 120.0f;
    f.V_msc = 70.0f;
    // The 3,000 m given to FM_setup, in feet: 3000 x 3.2808 = 9,843. The two heights must change
    // together.
    f.h_ind_ft = 9843.0f;
    f.onground_any = f.onground_all = 0;
    for (int s = 0; s < 2; s++) {
        f.psi_ind_mag[s] = 90.0f;
        f.gyro_spin[s] = 1.0f;
    }
    nav.mode_thro = nav.mode_hdng = nav.mode_alt_ = nav.mode_hnav = nav.mode_vnav = 9;
    nav.mode_fdir = 2;
    mnw.key[1] = 'r';
    mnw.key[9] = 'z';
}
