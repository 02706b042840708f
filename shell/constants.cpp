#include "shell/constants.h"

#include <bit>
#include <cstdint>
#include "shell/shared_records.h"

void CON_set_defaults()
{
    // Single precision throughout, in this order: later factors are built from the
    // stored floats of earlier ones, so the values match the files and tables made with them.
    con.pi = 3.1415927f;
    con.pim2 = 6.2831855f;
    con.pid2 = 1.5707964f;
    con.R = 287.0f;
    con.c = 299792458.0f;
    con.g = std::bit_cast<float>(UINT32_C(0x411CC5C0));   // 9.798279
    con.lb_per_gallon_gas = 6.25f;

    con.lbstokgs = 0.4535925f;
    con.kgstolbs = 1.0f / con.lbstokgs;
    con.fttomtrs = 0.3048f;
    con.mtrstoft = 1.0f / con.fttomtrs;
    con.hptowatt = 745.7f;
    con.watttohp = 1.0f / con.hptowatt;
    con.dgrtodgk = 5.0f / 9.0f;
    con.dgktodgr = 1.0f / con.dgrtodgk;
    con.radtodeg = 180.0f / con.pi;
    con.degtorad = 1.0f / con.radtodeg;
    con.ktstofps = 1.6878098f;
    con.fpstokts = 1.0f / con.ktstofps;
    con.ktstomsc = con.ktstofps * con.fttomtrs;
    con.msctokts = 1.0f / con.ktstomsc;
    con.rpmtorsc = con.degtorad * 6.0f;
    con.rsctorpm = 1.0f / con.rpmtorsc;
    con.fpmtomsc = con.fttomtrs / 60.0f;
    con.msctofpm = 1.0f / con.fpmtomsc;
    con.nmtomtrs = (float)(con.fttomtrs * 6076.1155);   // in double: exactly 1852
    con.mtrstonm = 1.0f / con.nmtomtrs;
    con.sftosmtr = con.fttomtrs * con.fttomtrs;
    con.smtrtosf = 1.0f / con.sftosmtr;
    con.lbstontn = con.lbstokgs * con.g;
    con.ntntolbs = 1.0f / con.lbstontn;
    con.ftlbtonm = con.lbstontn * con.fttomtrs;
    con.nmtoftlb = 1.0f / con.ftlbtonm;
    con.endtomed = con.g * con.lbstokgs / (con.fttomtrs * con.fttomtrs * con.fttomtrs * con.fttomtrs);
    con.medtoend = 1.0f / con.endtomed;
    con.enptomep = con.lbstontn / con.sftosmtr;
    con.meptoenp = 1.0f / con.enptomep;
    con.enItomtI = con.sftosmtr * con.lbstokgs;
    con.mtltoenl = 1.0f / con.enItomtI;
    con.nm_to_sm = 1.1507795f;
    con.sm_to_nm = 1.0f / con.nm_to_sm;
    con.pasto_hg = 0.00029528743f;
    con.hg_topas = 1.0f / con.pasto_hg;
    con.milto_hg = 0.029528745f;
    con.hg_tomil = 1.0f / con.milto_hg;
    con.lbhtokgs = con.lbstokgs / 3600.0f;
    con.kgstolbh = 1.0f / con.lbhtokgs;
}

void CON_set_planet(int planet)
{
    const bool mars = planet == 1;
    con.planet_mu = mars ? 4.2845e13f : 3.986012e14f;
    con.planet_rad = mars ? 3396200.0f : 6378145.0f;
    con.planet_mu_air = 1.7894e-5f;
    con.planet_rho_water = 1000.0f;
    con.sl_T_cel = mars ? -60.0f : 15.0f;
    con.sl_P_pas = mars ? 920.0f : 101325.0f;
    con.sl_r_met = mars ? 0.01505f : 1.225f;
    con.planet_deg_mtrs = con.planet_rad * con.nmtomtrs * 60.0f / 6378145.0f;
}
