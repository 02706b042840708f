// A small aircraft built in code in slot 0, in working units, with the caches the
// geometry needs: a two-element wing pair (8, 9) with its roots 0.5 m out, an upright
// one-element fin (18), a fuselage (44) of 20 stations from a pointed nose at z 0 to
// z 6 round y 1, a jet's nacelle (53) whose top line rises from station 6, a fairing
// (66) and a store in slot 3. Bodies have their first half-section at +x.
#pragma once

void GEO_fix_plane();

void GEO_fix_body(int part, int stations, int radials, float r0, float yc);
// an elliptic body of part: stations from z 0 to 6, radius r0 (1 + 0.1 s), a point at 0
