// The running force reports of the cycle dump: the aerodynamic, propulsive or gear
// totals and the total moments under a caption naming the stage just finished.
#include "flightmodel/cycle_dump.h"
#include "flightmodel/force_phases.h"
#include "shell/shared_records.h"

// The forces come from the caller, but L, M and N are read here from flt[0], which keeps one set
// for all sources, so the three reports print the same moments when called at the same point.
static void report(const char* title, const char* caption, float axil, float side, float nrml)
{
    const flt_struct& f = flt[0];
    CYC_banner();
    CYC_title(title);
    CYC_banner();
    cyc << caption << "\n";
    // Each row takes two calls: the first ends with the moment's label, and the second, with an
    // empty label, adds its value and the line break. Keep the pairs together, or a moment prints
    // under another's name.
    CYC_line("   f_axil=", axil, 10, 2, " N, pos aft,      L=");
    CYC_line("", f.L, 10, 2, " N-m, pos right.\n");
    CYC_line("   f_side=", side, 10, 2, " N, pos right,    M=");
    CYC_line("", f.M, 10, 2, " N-m, pos up.\n");
    CYC_line("   f_nrml=", nrml, 10, 2, " N, pos up,       N=");
    CYC_line("", f.N, 10, 2, " N-m, pos right.\n");
    CYC_banner();
    cyc << "\n";
}

void aero_forcerep(const char* from_str)
{
    const flt_struct& f = flt[0];
    report("RUNNING AERODYNAMIC FORCE AND TOTAL MOMENT TOTALS, AIRCRAFT AXIS SYSTEM", from_str, f.faxil_aero_acf,
           f.fside_aero_acf, f.fnrml_aero_acf);
}

void prop_forcerep(const char* from_str)
{
    const flt_struct& f = flt[0];
    report("RUNNING PROPULSIVE FORCE AND TOTAL MOMENT TOTALS, AIRCRAFT AXIS SYSTEM", from_str, f.faxil_prop_acf,
           f.fside_prop_acf, f.fnrml_prop_acf);
}

void gear_forcerep(const char* from_str)
{
    const flt_struct& f = flt[0];
    report("RUNNING GEAR FORCE AND TOTAL MOMENT TOTALS, AIRCRAFT AXIS SYSTEM", from_str, f.faxil_gear_acf,
           f.fside_gear_acf, f.fnrml_gear_acf);
}
