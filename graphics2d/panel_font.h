// The panel fonts: the bitmap fonts of the legacy instrument panel and of the plug-in
// text callbacks, numbered 100, 101, 103 and 109 to 118. Each font is a fixed set of
// glyph rectangles on a 512 x 512 sheet, addressed in pixels / 512:
//   100, 101   our panel font sheet "panel_fonts.png" (texture PANEL_FONT_TEX): the
//              interface atlas keeps its own layout where these two would overlap it;
//   103        the Korean glyph sheet (469);
//   109..115, 118   the legacy nearest sheet (470, lit 471);
//   116, 117   the legacy linear sheet (472, lit 473).
// A sheet's row t is its t-th stored row and maps to the bottom edge of a glyph's quad.
#pragma once

enum {
    PANEL_FONT_TEX = 482   // texture of the panel font sheet, loaded at start-up beside the atlas
};

int near_tex();
// 471 while the cockpit lights are on and the texture resolution is 2 or more, else 470
int lin_tex();
// the same test: 473 or 472

int OLD_font_texture(int charset);
// the texture holding the sheet of a panel font, -1 for a font id without one

int OLD_glyph_rect(int charset, int n, float* s_pix, float* t_pix, float* ds_pix, float* dt_pix);
// the sheet rectangle of character n (for 103: a two-byte code, the cell index) of a
// panel font, in sheet pixels, before any scaling. 1 when the font's table or cell map
// lists n, 0 when n falls back to the font's default rectangle (written all the same),
// -1 for a font id without specs (nothing written). No GL, no alert: the glyph routine
// below and the sheet generator both take their metrics from here.

int OLD_OGL_char(float x, float y, int n, int charset);
// inside an open GL_QUADS batch, with the state, colour and the font's texture on unit 0
// already set: the quad of character n with its lower-left corner at window position
// (x, y) (fonts 116 and 117 nudge it 1 pixel left and right). Quads grow by ins_size
// above 1. Returns the advance: 6 for font 101, else the (scaled) glyph width,
// truncated. A font id without specs is the fatal alert. Changes no GL state.

void OLD_OGL_string(int color, float x, float y, const char* input, float dx, int charset);
// draws the zero-terminated input at (x, y) relative to the window origin (snapped to
// whole pixels, 2 lower) in palette colour color, in one quad batch (none for an empty
// text). dx below 9999
// wraps at words and lets line feeds break lines, 10 pixels a line in every font;
// otherwise line feeds are dropped. Font 103 reads byte pairs and stops at a terminator
// in either byte.
