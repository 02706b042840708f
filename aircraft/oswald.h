// Span (Oswald) efficiency of a wing planform from a built-in table over aspect ratio,
// washout, sweep and taper.
#pragma once

float ret_e(float aspec, float washo, float sweep, float taper);
// washo: root minus tip incidence, deg; sweep: quarter-chord sweep, deg, positive aft;
// taper: tip over root chord. Multilinear inside the table (aspect ratio 1-60, washout
// 0-5, sweep -40..70, taper 0-1), held at the edge values outside it, 0.505 to 1.
