// How far a point stands clear of a runway's or taxiway's strip, from where it lies in
// the runway's own frame: the strip is a runway's 75 m either side of its centre line
// (30 m past the edge of a wider one) and 60 m past its pads, a taxiway's 20 m beside
// and past its edges, a helipad's 10 m.
#pragma once
#include <algorithm>
#include <cmath>

// along: metres from the centre along the runway; cross: beside it; half_len: half the
// paved length with its pads; half_w: half the width. Negative inside the strip.
inline double STRIP_clearance(double along, double cross, double half_len, double half_w, const char* designator)
{
    const bool taxiway = designator[0] == 'x', helipad = designator[0] == 'H';
    const double side = taxiway ? half_w + 20.0 : helipad ? half_w + 10.0 : std::max(75.0, half_w + 30.0);
    const double end = half_len + (taxiway ? 20.0 : helipad ? 10.0 : 60.0);
    return std::max(std::fabs(cross) - side, std::fabs(along) - end);
}
