// 2-D drawing primitives in interface units of the 1024 x 768 area, y upward, relative
// to the current window origin (win_x, win_y of mnw). Colours are palette indexes 0..98,
// alphas 0..1. Each shape opens and closes its own primitive; main thread only.
#pragma once

extern float col_rgb[99][3];        // the palette; written only through OGL_assigncolor

void OGL_assigncolor(int index, float r, float g, float b);
// stores the colour in palette entry index (0..98)

void OGL_viewport(int dims, float rat_x1, float rat_y1, float rat_x2, float rat_y2,
                  float pix_x1, float pix_y1, float pix_x2, float pix_y2,
                  float near_clip, float far_clip, float zoom);
// dims 2: 2-D interface drawing over the whole screen (the other arguments are ignored
// but zoom); 3: perspective view into the interface-unit box pix_*, its edges rat_* in
// one horizontal measure. Leaves the model-view matrix selected and at identity.

void OGL_scissors(float x, float y, float dx, float dy);
// clips all further drawing to that window-relative rectangle; does not nest
void OGL_scissors_end();
void OGL_scissors_bound(int x, int y, int w, int h);
// clips to the window pixels x, y, w, h (scissor on) until OGL_scissors_unbound; an
// OGL_scissors meanwhile clips to its rectangle within them, and its end returns to them
void OGL_scissors_unbound();
// the scissor off, no bound

void OGL_line(int color, float alpha, float x1, float y1, float x2, float y2);
void OGL_fillrect(int color, float alpha, float x, float y, float dx, float dy);
// always blended
void OGL_framerect(int color, float alpha, float x, float y, float dx, float dy);
// outline through the pixel centres: OGL_framerect(c, 1, 0, 0, 10, 10) covers pixels 0 and 10
void OGL_framecircle(int color, float x, float y, float r);
// opaque outline of 73 points, from the top turning clockwise
void OGL_grayrect(float x1, float y1, float x2, float y2, float rat);
// the backing box of text: palette entry 15 at alpha rat between the two corners

void OGL_2dquad(int tex, int col, float alp,
                float x1, float y1, float s1, float t1, float x2, float y2, float s2, float t2,
                float x3, float y3, float s3, float t3, float x4, float y4, float s4, float t4,
                int num_tex, int alB, int deR = 9);
// one quad; tex above 0 is bound on unit 0 first (0 or less: the caller has bound it);
// num_tex texture units (0 untextured), alB the blending code of OGL_setstate, deR its
// depth-test code (depth writes off)
void OGL_2dquads(int tex, int col, float alp, const float* v, int quads, int num_tex, int alB, int deR = 9);
// quads quads of one texture and colour, as that many OGL_2dquad calls draw them but in
// one draw: v holds x, y, s, t of each corner in OGL_2dquad's order, 16 floats a quad

extern int OGL_backdrop_in_pieces;
// 1 (the default): the backdrop's alpha-tested quad is drawn in the scissored pieces that
// hold its visible texels; 0: in the one box round them, the reference tests compare with

void OGL_plot_background();
void OGL_backdrop_leave_out(int row_lo, int row_hi);
// OGL_plot_background leaves the window rows row_lo .. row_hi - 1 (a band at the top or
// bottom edge that another picture covers) out from then on; 0, 0 draws every row again
// the backdrop of the screen: border fill (entry 30) and the background texture 480;
// in the simulator while flying it also eases the panel scroll look_up of mnw

bool OGL_background_cover(int* row_lo, int* row_hi);
// the window rows row_lo .. row_hi - 1, across the whole width, that OGL_plot_background
// would cover with opaque texels if it drew now (its scroll anywhere between look_up and
// where it eases to), so that what is drawn there before it never shows; false when none.
// Holds only with the backdrop's alpha test (no global alpha). Moves nothing.

void OGL_sbuf();
// ends the frame: colour white, swap the window's buffers

void OGL_spectrum_rgb(float rat);
// sets the colour to point rat (0..1) of the ramp black-red-orange-yellow-green-blue-violet

void OGL_screenshot();
// the simulator's screenshot: the lowest 1024 x 1024 pixels of the frame buffer as the
// next free "screenshot_<n>.bmp" in the application folder; a failed write is shown on
// the message line (verbal_string of mnw)

void OGL_screenshot_forget();
// the next screenshot counts from 0 again: for a new start in the same process
