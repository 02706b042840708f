// The section coefficients and the element force of one element, plain and scalar, step
// by step: the reference the flight model's side-by-side lanes are checked against. It
// reads veh[0] and flt[0] as the model does and writes nothing.
#pragma once

struct ref_coeffs_struct {
    float cl, cd, cm;
    int stalled;   // the part's stall state the call leaves
};

ref_coeffs_struct REF_lookup(float alpha, int en, int RT, int Re, int el, int bld);
// airfoil slot [RT][Re] of part en at geometric angle alpha, degrees

ref_coeffs_struct REF_subsonic(float drag_div, float Mach, float modcl, float modcd, float modcm, int en, int el,
                               int bld);
ref_coeffs_struct REF_supersonic(float trat, float Mach, float modcl, float modcd, float modcm, int en, int el,
                                 int bld);
// the supersonic model leaves the stall state as it finds it

struct ref_force_struct {
    float lift, drag, momt;   // N, N, N*m
    float cl;                 // section lift coefficient before the turn through del_dir
    int stalled;
};

ref_force_struct REF_el_force(float modcl, float modcd, float modcm, int en, int el, int bld);
