// The force accumulators: every force source of the flight model hands its force to one
// of these, which add it to the aircraft's totals by source (gear, prop, aero) and add
// its moment about the reference point to L, M, N. Body axes x right, y up, z aft;
// positions in m from the reference point; forces in N, moments in N*m (L right wing
// down, M nose up, N nose right). Each takes the force, then the two arm coordinates its
// axis needs, in x, y, z order. None checks or clamps: indices are the caller's.
// Inline: they run for every element, disc, body and gear leg twice a frame.
#pragma once
#include <cmath>
#include "shell/lanes.h"
#include "shell/shared_records.h"

// ---- gear, floats and water (slot w) ----
inline void addFagear(int w, float faxil, float X, float Y)
{
    flt[w].faxil_gear_acf += faxil;
    flt[w].M += faxil * Y;
    flt[w].N += faxil * X;
}
inline void addFsgear(int w, float fside, float Y, float Z)
{
    flt[w].fside_gear_acf += fside;
    flt[w].L += fside * Y;
    flt[w].N -= fside * Z;
}
inline void addFngear(int w, float fnrml, float X, float Z)
{
    flt[w].fnrml_gear_acf += fnrml;
    flt[w].L -= fnrml * X;
    flt[w].M -= fnrml * Z;
}

// ---- engines, propellers, rockets and lines (slot w) ----
inline void addFaprop(int w, float faxil, float X, float Y)
{
    flt[w].faxil_prop_acf += faxil;
    flt[w].M += faxil * Y;
    flt[w].N += faxil * X;
}
inline void addFsprop(int w, float fside, float Y, float Z)
{
    flt[w].fside_prop_acf += fside;
    flt[w].L += fside * Y;
    flt[w].N -= fside * Z;
}
inline void addFnprop(int w, float fnrml, float X, float Z)
{
    flt[w].fnrml_prop_acf += fnrml;
    flt[w].L -= fnrml * X;
    flt[w].M -= fnrml * Z;
}

// ---- moments only, into the caller's own sums (the rotor model) ----
inline void addFaprop_MOMENT_ONLY(float faxil, float X, float Y, float* M, float* N)
{
    *M += faxil * Y;
    *N += faxil * X;
}
inline void addFsprop_MOMENT_ONLY(float fside, float Y, float Z, float* L, float* N)
{
    *L += fside * Y;
    *N -= fside * Z;
}
inline void addFnprop_MOMENT_ONLY(float fnrml, float X, float Z, float* L, float* M)
{
    *L -= fnrml * X;
    *M -= fnrml * Z;
}

// ---- aerodynamic forces (always slot 0) ----
// Path-frame components in: faxil along the relative wind (drag positive aft), fnrml
// perpendicular to it (lift positive up), fside sideways. They are turned into body
// axes with the aircraft's alpha and beta caches (not the element's). The two turns are
// kept in exactly this form: the normal part carries no cos(beta) and the side part is
// formed from the path components, so this is not a pure composition of two rotations.
// en, el: part and element whose force_XYZ records the path components; a negative
// index records nothing (bodies, gear drag, speed brakes, chutes, carried stores).
inline void addFaero(float faxil_path, float fside_path, float fnrml_path, float X, float Y, float Z,
                     int en, int el)
{
    flt_struct& f = flt[0];
    if (en >= 0 && el >= 0) {
        f.force_XYZ[en][el][0] = fside_path;
        f.force_XYZ[en][el][1] = fnrml_path;
        f.force_XYZ[en][el][2] = faxil_path;
    }
    const float faxil_alph = faxil_path * f.cos_alph - fnrml_path * f.sin_alph;
    const float fnrml_alph = faxil_path * f.sin_alph + fnrml_path * f.cos_alph;
    const float faxil_beta = faxil_alph * f.cos_beta - fside_path * f.sin_beta;
    const float fside_beta = faxil_path * f.sin_beta + fside_path * f.cos_beta;
    const float fnrml_beta = fnrml_alph;
    f.fside_aero_acf += fside_beta;
    f.L += fside_beta * Y - fnrml_beta * X;
    f.fnrml_aero_acf += fnrml_beta;
    f.M += faxil_beta * Y - fnrml_beta * Z;
    f.faxil_aero_acf += faxil_beta;
    f.N += faxil_beta * X - fside_beta * Z;
}

// addFaero's turns and moments for four elements side by side, each lane its element's
// own arithmetic; the caller records the path components and adds the lanes in order
// (FA_add_aero_lane), so the totals come out as from four addFaero calls.
struct aero_lanes_struct { f4 fside_beta, fnrml_beta, faxil_beta, L, M, N; };
inline aero_lanes_struct FA_turn_aero_lanes(f4 faxil_path, f4 fside_path, f4 fnrml_path, f4 X, f4 Y, f4 Z)
{
    const flt_struct& f = flt[0];
    const f4 faxil_alph = faxil_path * f.cos_alph - fnrml_path * f.sin_alph;
    const f4 fnrml_alph = faxil_path * f.sin_alph + fnrml_path * f.cos_alph;
    const f4 faxil_beta = faxil_alph * f.cos_beta - fside_path * f.sin_beta;
    const f4 fside_beta = faxil_path * f.sin_beta + fside_path * f.cos_beta;
    const f4 fnrml_beta = fnrml_alph;
    return {fside_beta, fnrml_beta, faxil_beta, fside_beta * Y - fnrml_beta * X, faxil_beta * Y - fnrml_beta * Z,
            faxil_beta * X - fside_beta * Z};
}
inline void FA_add_aero_lane(const aero_lanes_struct& a, int k)
{
    flt_struct& f = flt[0];
    f.fside_aero_acf += a.fside_beta[k];
    f.L += a.L[k];
    f.fnrml_aero_acf += a.fnrml_beta[k];
    f.M += a.M[k];
    f.faxil_aero_acf += a.faxil_beta[k];
    f.N += a.N[k];
}

// A released store with its own angles and totals: the moments from the turned
// components as addFaero forms them, the force totals from the path components unturned.
inline void addFaero_BOMB(float sin_alph, float cos_alph, float sin_beta, float cos_beta,
                          float faxil_path, float X, float fside_path, float Y, float fnrml_path, float Z,
                          float* faxil_aero, float* L, float* fside_aero, float* M, float* fnrml_aero, float* N)
{
    const float faxil_alph = faxil_path * cos_alph - fnrml_path * sin_alph;
    const float fnrml_alph = faxil_path * sin_alph + fnrml_path * cos_alph;
    const float faxil_beta = faxil_alph * cos_beta - fside_path * sin_beta;
    const float fside_beta = faxil_path * sin_beta + fside_path * cos_beta;
    const float fnrml_beta = fnrml_alph;
    *faxil_aero += faxil_path;
    *fside_aero += fside_path;
    *fnrml_aero += fnrml_path;
    *L += fside_beta * Y - fnrml_beta * X;
    *M += faxil_beta * Y - fnrml_beta * Z;
    *N += faxil_beta * X - fside_beta * Z;
}

// ---- frame turns ----
void boat_to_wrl(float x_lcl, float y_lcl, float z_lcl, float* x, float* y, float* z, int w);
// turns a vector of ship w's body frame into the local frame with the ship's attitude
// (boat_psi, boat_the, boat_phi of env): roll, then pitch, then heading. Turns only;
// the caller adds the ship's position. w 0-5.

inline void disc_to_veh(float xi, float yi, float zi, float* xo, float* yo, float* zo, int p, int en)
// a vector of rotor disc en (0-7) of aircraft p into the aircraft's body frame, through
// the disc's cyclic cants (side, then vertical)
{
    const float s = flt[p].side_disc_cant_cyclic[en] * con.degtorad;
    const float v = flt[p].vert_disc_cant_cyclic[en] * con.degtorad;
    const float cs = cosf(s), ss = sinf(s), cv = cosf(v), sv = sinf(v);
    const float xs = xi * cs - zi * ss;
    const float zs = xi * ss + zi * cs;
    *xo = xs;
    *yo = yi * cv - zs * sv;
    *zo = yi * sv + zs * cv;
}
