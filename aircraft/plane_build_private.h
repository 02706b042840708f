// Shared inside the aircraft build only (plane_*.cpp): the report's number format and
// the steps that PLN_build_masses runs from the other build files, in its order.
#pragma once
#include <ostream>
#include "aircraft/acf.h"
#include "shell/in_line.h"

std::ostream& PLN_num(float v, int w, int prec);
// cyc in fixed notation with width w and precision prec; returns cyc

inline int PLN_els_of(const veh_struct& v, int k) { return intlim(v.els[k], 1, VEH_ELS); }
// the elements of part k, held to 1..VEH_ELS

const char* PLN_part_name(int part);
// the part's display name: entry 820 + part of the language text table

void PLN_disc_rings(int p, int disc);
// ring areas of the blade elements of one existing disc and its disc area (report: p 0)

void PLN_downwash(int p);
// the downwash map of surfaces 8-27 (every slot); for p 0 the strengths and the report

void PLN_slats_and_stall(int p);
// slat effects of parts 8-27 and the stall-speed estimate

void PLN_centroid(int p);
// the average chord and, for p 0, the centroid and static-margin report
