// One carried store drawn from its built body and its fins, textured with its own image.
#pragma once

void plot_weapon(int p, int en, int in_acf_matrix);
// store slot en (0-23) of aircraft p at the position and attitude its record holds;
// in_acf_matrix 1 when the model-view already holds the aircraft's own axes. The editor
// hangs the store on its mount in the aircraft frame and ignores in_acf_matrix. The
// caller sets the GL state and draws only stores whose type is not 0.

void lock_wpn_to_acf(int p, int w);
// puts store w (0-23) of aircraft p back on its mount at the aircraft's present position
// and attitude (after the aircraft was moved from outside, e.g. by a snapshot)
