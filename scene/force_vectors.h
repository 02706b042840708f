// The force display of the user's aircraft: thrust, blade airflow and the lift, drag and
// side force of every wing element as coloured lines, by scn.vis_math_level.
#pragma once

void draw_force(float x, float y, float z, float fx, float fy, float fz, int en, int el, signed char is_velocity);
// one vector of slot 0 at (x, y, z) in the current frame. en 0-7 (thrust point or blade):
// one line of the vector scaled by scn.vis_scale, grey with a dot when is_velocity, else
// green; en 8-72 (a wing-like part): the force split into lift, drag and side lines in
// element el's airflow frame. The caller sets a line state; out-of-range en or el draws
// nothing.

void plot_force_vectors(int p);
// the whole display for slot p inside its placement: only slot 0 shows forces, and
// nothing at level 0. Sets the plain lines state.
