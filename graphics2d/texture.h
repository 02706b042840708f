// Texture loading and upload through the shared scratch buffer: PNG first, 24-bit BMP
// as the fall-back, scaled by the texture-resolution rules, boxed to powers of two and
// uploaded under fixed texture numbers 0..9141. Main thread only: one image at a time.
#pragma once

enum { SCRATCH_BYTES = 1024 * 1024 * 4 };

// Load types (the type argument).
enum {
    TEX_UPLOAD     = -100,  // scaled, boxed to powers of two, uploaded as the texture
    TEX_LOAD_ONLY  = -101,  // the same without the upload
    TEX_FULL_SIZE  = -102,  // full size, rows 1024 pixels apart, RGBA, no upload
    TEX_PAINT_SLOT = -103,  // painted onto the scratch image at panel slot index - 7942
    TEX_PAINT_LL   = -104   // painted onto the scratch image at its lower-left corner
};

// The image buffers live for the whole run; every load overwrites what the last left.
extern unsigned char* scratch_array;        // 16-byte aligned, 1024 x 1024 x 4; rows bottom first
extern unsigned char* scratch_array_temp;   // the staging twin (PNG decoding when scaled or painted)
extern unsigned char* cockpit_array[9];     // the nine cockpit images, 16-byte aligned

void TEX_align_buffers();
// points scratch_array and cockpit_array at the first 16-byte boundary of their storage

int OGL_texbmp(int type, int index, int filter_type, const char* hard_path);
// loads the named bitmap as texture index (type and filter codes -107..-113 above and in
// texture.cpp). The name is relative to the bitmap folder with ':' separators, or a full
// path beginning with the application folder; its four-character extension is replaced
// (".png" tried, then ".bmp"). 1 when a file was read, 0 when neither exists (no message).
// A broken or unusable file of a user's aircraft, scenery or plug-in (below the aircraft,
// custom scenery or plug-in folders) gives one message naming the file and loads a
// visible placeholder (a red and white checker) in its place: 1. A broken file of the
// program's own art is a fatal alert.

struct tex_ahead_struct { int type, index, filter_type; const char* hard_path; };   // the arguments of one OGL_texbmp

void TEX_read_ahead(const tex_ahead_struct* loads, int n);
// starts decoding the PNG files of these loads on worker threads, so that the OGL_texbmp
// calls for them that follow, in any order, find their pixels decoded; what the loads
// do is unchanged. Ends any earlier read-ahead first. Main thread.

void TEX_end_read_ahead();
// waits for the workers and drops every decode no load took; harmless without a read-ahead

int load_png_into_scratch(char* path, int index, int type, int bytes, int* full_width);
// the PNG variant of path into the scratch buffer, bytes 1, 3 or 4 per pixel; rewrites
// path (extension, separators). 1 read, 0 no such file, -1 a broken file refused (the
// message given; fatal for the program's own art); sets *full_width to the row length.

int load_bmp_into_scratch(char* path, int index, int type, int bytes, int filter_type, int* full_width);
// the same for the BMP variant, through the gamma table win_gamma, with the BMP alpha
// rules of filter_type

float get_scale(const char* path, int index, int type, int* dx, int* dy, int* os_x, int* os_y, int* full_width);
// the scale of an image of *dx x *dy about to be loaded; returns it with the scaled size in
// *dx, *dy, the painting corner in *os_x, *os_y, the row length in *full_width, and the
// four size fields of ren for index set. path is only used in messages. 0 when the image
// cannot be placed: a size outside 1..1024 before or after scaling (refused as a broken
// file), a terrain texture of the wrong shape, or a panel slot whose corner is no number
// or far off the panel or whose scale gives no usable size (logged; nothing painted).

void TEX_last_own_size(int* dx, int* dy);
// the size the last image placed by get_scale has in its file, before any scaling

void OGL_load_tex(const char* path, int index, int reduction, int filter_type, int rgb_type, unsigned char* array);
// uploads array as mip level reduction of texture index, sized by tex_dx_tot/tex_dy_tot of
// ren (powers of two); rgb_type GL_ALPHA, GL_RGB or GL_RGBA. Fills the colour of
// transparent RGBA pixels from their neighbours in place first (not for 480, 180..190).
int TEX_uploads(int index);
// how many uploads OGL_load_tex has made into texture index this run (every mip level
// counts): a texture drawn from another compares it to see that one has not changed

bool TEX_shown_box(int index, int* box);
// the texels of texture index that can show (alpha above 0) and those next to them, as
// u0, v0, u1, v1 in texels (u1, v1 one past the last), from its last upload; false when
// it has none or never loaded

bool TEX_background_box(float* box);
// the part of the background texture (480) its alpha test can keep, as s0, t0, s1, t1 in
// 0..1, from its last upload; false when every texel is transparent

int TEX_background_pieces(float (*box)[4], int max);
// the boxes (s0, t0, s1, t1 in 0..1) that hold every texel of the background texture its
// alpha test can keep, from its last upload, at most max of them; 0 when there are more
// (or the texture has no alpha): the one box of TEX_background_box then

bool TEX_background_opaque_band(float* band);
// the band t0 = band[0] .. t1 = band[1] (0..1) of the background texture in which its
// linear filter reads only wholly opaque texels, across the texture's whole width, from
// its last upload; false when it has no such band

void OGL_mini_me(const char* path, int index, int filter_type, int rgb_type, unsigned char* array);
// builds and uploads mip levels 1 and up from level 0 in array, overwriting array

// A user's artwork as its file holds it (the editor's touch-up).
struct tex_artwork_struct {
    char   path[500];   // the file read, separators converted
    int    dx, dy;      // its size in pixels
    int    png;         // 1 a PNG, 0 a BMP
    double gamma;       // the PNG's gAMA, 0 without one
};

int TEX_read_artwork(const char* hard_path, tex_artwork_struct* art);
// the PNG variant of hard_path (named as for OGL_texbmp), else its BMP variant, into the
// scratch buffer as it is stored: no gamma table, no scaling, RGB rows packed, bottom
// first. 1 read, 0 neither file exists, -1 refused with a message naming the file (not
// readable, not 24-bit RGB, over 1024 pixels, or a transparent PNG)

int TEX_write_artwork(const tex_artwork_struct& art);
// writes the scratch buffer's art.dx x art.dy RGB image back over art.path in the file's
// own kind (a PNG keeps its gAMA), through a temporary file and a rename. 1 written

int OGL_make_bmp(const char* path, int dx, int dy);
// writes the dx x dy RGB image of the scratch buffer (rows packed, bottom first) as a
// 24-bit BMP at path (no separator conversion), through a temporary file and a rename;
// swaps red and blue in the scratch buffer on the way. 1 written, 0 failed (nothing left).
