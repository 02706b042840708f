// Texture loading: the scratch buffers, the scale rules, the BMP reader, the upload with
// its edge fill, and the mipmap chain. The PNG reader is texture_png.cpp.
//
// Filter codes (filter_type): format, BMP alpha, minification
//   -107 RGB   none        linear            -108 RGB   none        mipmapped
//   -109 RGBA  colour key  linear            -110 RGBA  brightness  linear
//   -111 RGBA  colour key  mipmapped         -112 RGBA  brightness  mipmapped
//   -113 alpha only (prepared arrays)        mipmapped
// The colour key is pure magenta (255, 0, 255); brightness is (r + g + b) / 3.
#include "graphics2d/texture.h"

#include <GL/gl.h>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <strings.h>
#include <vector>

#include "graphics2d/panel_font.h"
#include "graphics2d/texture_private.h"
#include "shell/HL_TYPES.h"
#include "shell/alert.h"
#include "shell/file_io.h"
#include "shell/gl_state.h"
#include "shell/in_line.h"
#include "shell/mapped_file.h"
#include "shell/startup.h"

#ifndef GL_CLAMP_TO_EDGE
#define GL_CLAMP_TO_EDGE 0x812F
#endif
#ifndef GL_TEXTURE_MAX_ANISOTROPY_EXT
#define GL_TEXTURE_MAX_ANISOTROPY_EXT 0x84FE
#endif

// ---- the image buffers: live for the whole run ----

static unsigned char scratch_array_raw[SCRATCH_BYTES + 15];
static unsigned char scratch_array_temp_raw[SCRATCH_BYTES + 15];
static unsigned char cockpit_array_raw[9][SCRATCH_BYTES + 15];

unsigned char* scratch_array;
unsigned char* scratch_array_temp = scratch_array_temp_raw;
unsigned char* cockpit_array[9];

unsigned char* TEX_scratch_raw() { return scratch_array_raw; }

static unsigned char* align16(unsigned char* p)
{
    return reinterpret_cast<unsigned char*>((reinterpret_cast<uintptr_t>(p) + 15) & ~uintptr_t(15));
}

void TEX_align_buffers()
{
    scratch_array = align16(scratch_array_raw);
    for (int i = 0; i < 9; i++) cockpit_array[i] = align16(cockpit_array_raw[i]);
}

// ---- mapped files ----

bool TEX_map_file(const char* path, tex_file_struct* f)
{
    unsigned char* begin = nullptr;
    f->map = new XMappedFile(path, &begin);
    int c_use = 0, c_max = 0;
    // Bitmaps carry no header of ours: the check only asks that the file maps and is not empty.
    if (!MAP_check_file(16, f->map, begin, &c_use, &c_max, "NOT AERODECK")) {
        delete f->map;
        *f = {nullptr, nullptr, 0};
        return false;
    }
    f->data = begin;
    f->size = f->map->size();
    return true;
}

void TEX_unmap_file(tex_file_struct* f)
{
    delete f->map;
    *f = {nullptr, nullptr, 0};
}

// ---- the checks shared by the readers and the upload ----

static void fatal(const char* l1, const char* l2, const char* l3, const char* l4)
{
    MACIBM_alert(0, l1, l2, l3, l4, ALERT_FATAL);
}

void TEX_check_index(int index, const char* name)
{
    if (index < 0 || index >= REN_TEXTURES) fatal("Trying to bind too low or high a texture index!", name, "", "");
}

void TEX_check_type(int type, const char* name)
{
    if (type < TEX_PAINT_LL || type > TEX_UPLOAD) fatal("Trying to creata an invalid texture type!", name, "", "");
}

void TEX_check_size(int v, const char* name)
{
    if (v < 1 || v > 1024) fatal("Trying to create a texture either less than 1 or greater than 1024!", name, "", "");
}

void TEX_check_filter(int filter_type, const char* name)
{
    if (filter_type < -113 || filter_type > -107) fatal("Trying to bind an invalid filter type!", name, "", "");
}

void TEX_check_bytes(int bytes, const char* name)
{
    if (bytes < 1 || bytes > 4) fatal("Trying to bind too low or high a number of bytes!", name, "", "");
}

// ---- images that cannot be used ----

// The folders whose images come from users: aircraft, scenery and plug-ins. Everything
// else is the program's own art, which it cannot run without.
static bool users_image(const char* path)
{
    const std::string folders[3] = {acf_path, cus_path, std::string(app_path) + "Resources:plugins:"};
    for (std::string f : folders) {
        set_dir_chars(f);
        if (!f.empty() && strncasecmp(path, f.c_str(), f.size()) == 0) return true;
    }
    return false;
}

int TEX_refuse(const char* path, const char* l1, const char* l2)
{
    if (!users_image(path)) MACIBM_alert(0, l1, l2, "", path, ALERT_FATAL);
    char why[500];
    snprintf(why, sizeof why, "%s%s%s", l1, l2[0] ? " " : "", l2);
    MACIBM_alert(0, "This image cannot be used:", path, why, "A placeholder is drawn in its place.", ALERT_MESSAGE);
    return -1;
}

void TEX_set_extension(char* path, const char* ext)
{
    const size_t n = strlen(path);
    if (n > 4) memcpy(path + n - 4, ext, 4);
    set_dir_chars(path);
}

void TEX_clear_box_pad(int index, int dx, int dy, int full_width, int bytes)
{
    const size_t row = (size_t)full_width * bytes, used = (size_t)dx * bytes;
    const size_t rows = (size_t)intlim((int)ren.tex_dy_tot[index], dy, 1024);
    if (row > SCRATCH_BYTES / rows) return;   // no box get_scale gives
    if (used < row)
        for (int j = 0; j < dy; j++) memset(scratch_array + j * row + used, 0, row - used);
    memset(scratch_array + dy * row, 0, (rows - (size_t)dy) * row);
}

// ---- scale ----

static bool never_reduced(int index)
{
    return index == 178 || index == 216 || intrange(index, 228, 250) || intrange(index, 468, 476) ||
           index == PANEL_FONT_TEX || intrange(index, 495, 498) || intrange(index, 7942, 9141);
}

// A side times a scale, truncated; the tiny epsilon keeps a scale of exactly 1/side
// (rounded to float) from truncating to 0. A product that is no number or far out of
// any texture's range comes back as -1, never converted.
static int scaled_side(int v, float scale)
{
    const double d = (double)v * (double)scale + 1e-6;
    return d >= 0.0 && d < 1e6 ? (int)d : -1;
}

static bool size_ok(int v) { return v >= 1 && v <= 1024; }

static const char* const SIZE_TEXT = "Trying to create a texture either less than 1 or greater than 1024!";

static int power_box(int v)
{
    int b = 1;
    while (b < v && b < 1024) b *= 2;
    return b;
}

// The simulator's reductions of the uploaded families (types -100 and -101).
static float sim_scale(const char* path, int index, int dx, int dy)
{
    float scale = 1.0f;
    switch (mnw.tex_res) {
    case 4: break;
    case 3: scale /= 2; break;
    case 2: scale /= 4; break;
    case 1: scale /= 8; break;
    case 0: scale /= 16; break;
    default: break;
    }
    if (intrange(mnw.tex_res, 0, 4) && (index <= 177 || index == 386 || index == 387 || index >= 1000)) scale *= 0.5f;
    if (intrange(index, 203, 206) && scale < 1.0f) scale *= 2.0f;
    if (intrange(index, 428, 467)) scale *= 0.5f;
    if (never_reduced(index)) scale = 1.0f;
    if (scale < 1.0f / dx) scale = 1.0f / dx;
    if (scale < 1.0f / dy) scale = 1.0f / dy;
    if (scale > 1.0f) scale = 1.0f;
    // One context for the whole run: the limit is asked for once it can be had.
    static GLint max_size = 0;
    if (max_size <= 0) glGetIntegerv(GL_MAX_TEXTURE_SIZE, &max_size);
    if (max_size > 0)
        while (dx * scale > max_size || dy * scale > max_size) scale *= 0.5f;
    if (index < 49 || intrange(index, 7000, 7700)) {
        bool shape_ok = false;
        for (int m = 1; m <= 512; m *= 2)
            if (dx == dy * m) shape_ok = true;
        if (!shape_ok) {
            TEX_refuse(path, "Wrong size terrain texture!",
                       "Texture must be power of 2 high, and some integer multipe (including 1) of that wide. 1024 is the maximum dimension in either direction.");
            return 0.0f;
        }
    }
    return scale;
}

static int own_dx = 0, own_dy = 0;   // the last image placed, as its file holds it

void TEX_last_own_size(int* dx, int* dy)
{
    *dx = own_dx;
    *dy = own_dy;
}

float get_scale(const char* path, int index, int type, int* dx, int* dy, int* os_x, int* os_y, int* full_width)
{
    TEX_check_index(index, path);
    TEX_check_type(type, path);
    own_dx = *dx;
    own_dy = *dy;
    if (!size_ok(*dx) || !size_ok(*dy)) return TEX_refuse(path, SIZE_TEXT, ""), 0.0f;
    float scale = 1.0f;
    *full_width = 1024;
    const bool boxed = type == TEX_UPLOAD || type == TEX_LOAD_ONLY;
    if (boxed) {
        *full_width = *dx;
        if constexpr (APP_IS_SIM) scale = sim_scale(path, index, *dx, *dy);
        if (scale <= 0.0f) return 0.0f;
    }
    if constexpr (APP_IS_SIM) {
        if (type == TEX_PAINT_SLOT) {
            const int slot = index - 7942;
            if (slot < 0 || slot > 299) fatal("Bad instrument index!", "", "", path);
            // Instruments may be enlarged: the scale can exceed 1. The bitmap is centred on the slot.
            // The slot comes from an aircraft file: one that is no number, far off any
            // panel or scales the art past a texture paints nothing (not the art's fault).
            scale = veh[0].ins_size[slot];
            const double ox = (double)veh[0].ins_x[slot] - *dx * (double)scale * 0.5;
            const double oy = (double)veh[0].ins_y[slot] - *dy * (double)scale * 0.5;
            if (!(std::fabs(ox) < 1e6 && std::fabs(oy) < 1e6) || !size_ok(scaled_side(*dx, scale)) ||
                !size_ok(scaled_side(*dy, scale))) {
                xer << "Panel slot " << slot << " lies off the panel or has no usable size; nothing painted there: "
                    << path << "\n";
                xer.flush();
                return 0.0f;
            }
            *os_x = (int)ox;
            *os_y = (int)oy;
        }
    }
    if (boxed) *full_width = scaled_side(*full_width, scale);
    *dx = scaled_side(*dx, scale);
    *dy = scaled_side(*dy, scale);
    if (!size_ok(*full_width) || !size_ok(*dx) || !size_ok(*dy)) return TEX_refuse(path, SIZE_TEXT, ""), 0.0f;
    ren.tex_dx_vis[index] = ren.tex_dx_tot[index] = (float)*dx;
    ren.tex_dy_vis[index] = ren.tex_dy_tot[index] = (float)*dy;
    if (boxed) {
        *full_width = power_box(*dx);
        ren.tex_dx_tot[index] = (float)*full_width;
        ren.tex_dy_tot[index] = (float)power_box(*dy);
    }
    return scale;
}

// ---- BMP ----

static uint32_t le32(const tex_file_struct& f, size_t at)
{
    if (at + 4 > f.size) return 0;
    const unsigned char* p = f.data + at;
    return p[0] | (p[1] << 8) | (p[2] << 16) | ((uint32_t)p[3] << 24);
}

static uint32_t le16(const tex_file_struct& f, size_t at)
{
    if (at + 2 > f.size) return 0;
    return f.data[at] | (f.data[at + 1] << 8);
}

static bool is_magenta(const unsigned char* px) { return px[0] == 255 && px[1] == 0 && px[2] == 255; }

static void bmp_alpha(int filter_type, int dx, int dy, int full_width)
{
    const bool key = filter_type == -109 || filter_type == -111;
    const bool bright = filter_type == -110 || filter_type == -112;
    if (!key && !bright) return;
    for (int j = 0; j < dy; j++) {
        unsigned char* px = scratch_array + (size_t)j * full_width * 4;
        if (key)
            for (int i = 0; i < dx; i++, px += 4) px[3] = is_magenta(px) ? 0 : 255;
        else
            for (int i = 0; i < dx; i++, px += 4) px[3] = (unsigned char)((px[0] + px[1] + px[2]) / 3);
    }
}

// The pixels of a BMP held in f: 1 read, -1 refused (the message given).
static int bmp_pixels(const tex_file_struct& f, const char* path, int index, int type, int bytes, int filter_type,
                      int* full_width)
{
    const uint32_t magic = le16(f, 0);
    const uint32_t data_at = le32(f, 10);
    const uint32_t info_size = le32(f, 14);
    const int width = (int32_t)le32(f, 18);
    const int height = (int32_t)le32(f, 22);
    const uint32_t depth = le16(f, 28);
    const uint32_t compression = le32(f, 30);

    // An information header shorter than 40 bytes lays its fields out differently.
    if (magic != 0x4D42 || info_size < 40) return TEX_refuse(path, "Trying to read a texture bitmap that is not a bitmap", "");
    if (width > 1024) return TEX_refuse(path, "Bitmap too wide! (max is 1024)", "");
    if (height > 1024) return TEX_refuse(path, "Bitmap too tall! (max is 1024)", "");
    if (depth != 24) return TEX_refuse(path, "Wrong bitmap color depth for texture!", "We need 24-bit color.");
    if (compression != 0) return TEX_refuse(path, "Bitmap is compressed!", "");

    int dx = width, dy = height, os_x = 0, os_y = 0;
    const float scale = get_scale(path, index, type, &dx, &dy, &os_x, &os_y, full_width);
    if (scale <= 0.0f) return -1;
    const float iscale = 1.0f / scale;

    // Pixels start where the file says (after a longer V4 or V5 header too), and the
    // file must hold every row before any is read.
    const size_t row_len = ((size_t)width * 3 + 3) & ~(size_t)3;
    const size_t start = data_at >= 54 ? data_at : 54;
    if (start > f.size || (f.size - start) / row_len < (size_t)height)
        return TEX_refuse(path, "Bad bitmap: the file ends before its last row of pixels!", "");

    const bool painting = type == TEX_PAINT_SLOT || type == TEX_PAINT_LL;
    if (type == TEX_UPLOAD || type == TEX_LOAD_ONLY) TEX_clear_box_pad(index, dx, dy, *full_width, bytes);
    const bool keyed = painting && bytes == 4;   // painting skips the colour key and leaves the destination as it was
    // The source column of each destination column, worked out once for every row.
    static int src_col[1024];
    for (int i = 0; i < dx; i++) src_col[i] = intlim((int)(i * iscale), 0, width - 1);
    // Outside its row a pixel is dropped, never wrapped onto the next row.
    const int i_lo = std::max(0, -os_x), i_hi = std::min(dx, *full_width - os_x);
    for (int j = 0; j < dy; j++) {
        const int src_row = intlim((int)(j * iscale), 0, height - 1);
        const int dst_row = os_y + j;
        if (dst_row < 0 || dst_row > 1023) continue;
        const unsigned char* src = f.data + start + src_row * row_len;
        // The row's first pixel (at i = 0) in the buffer, and never a pixel past its end.
        const long long row_at = (long long)dst_row * *full_width + os_x;
        const int hi = (int)std::min<long long>(i_hi, (long long)(SCRATCH_BYTES / bytes) - row_at);
        for (int i = i_lo; i < hi; i++) {
            const unsigned char* p = src + (size_t)src_col[i] * 3;
            if (keyed && p[0] == 255 && p[1] == 0 && p[2] == 255) continue;
            unsigned char* q = scratch_array + (size_t)(row_at + i) * bytes;
            if (bytes == 1) {
                q[0] = 255;
                continue;
            }
            q[0] = win_gamma[p[2]];
            q[1] = win_gamma[p[1]];
            if (bytes >= 3) q[2] = win_gamma[p[0]];
            if (bytes == 4) q[3] = 255;
        }
    }
    if (intrange(index, 424, 467)) filter_type = -109;   // aircraft textures always key on magenta
    if (bytes == 4) bmp_alpha(filter_type, dx, dy, *full_width);
    return 1;
}

int load_bmp_into_scratch(char* path, int index, int type, int bytes, int filter_type, int* full_width)
{
    TEX_check_index(index, path);
    TEX_check_type(type, path);
    TEX_check_bytes(bytes, path);
    TEX_check_filter(filter_type, path);
    TEX_set_extension(path, ".bmp");

    tex_file_struct f;
    if (!TEX_map_file(path, &f)) return 0;
    const int r = bmp_pixels(f, path, index, type, bytes, filter_type, full_width);
    TEX_unmap_file(&f);
    return r;
}

// The placeholder of a refused image: a 32 x 32 checker of red and white, 8 pixels
// to a square, loaded the way the image would have been.
static int placeholder(const char* path, int index, int type, int bytes, int filter_type, int* full_width)
{
    enum { SIDE = 32, DATA_AT = 54 };
    static unsigned char bmp[DATA_AT + SIDE * SIDE * 3];
    if (!bmp[0]) {
        auto put32 = [](unsigned char* at, uint32_t v) {
            for (int k = 0; k < 4; k++) at[k] = (unsigned char)(v >> (8 * k));
        };
        bmp[0] = 'B';
        bmp[1] = 'M';
        put32(bmp + 2, sizeof bmp);
        put32(bmp + 10, DATA_AT);
        put32(bmp + 14, 40);
        put32(bmp + 18, SIDE);
        put32(bmp + 22, SIDE);
        bmp[26] = 1;
        bmp[28] = 24;
        for (int j = 0; j < SIDE; j++)
            for (int i = 0; i < SIDE; i++) {
                unsigned char* px = bmp + DATA_AT + (j * SIDE + i) * 3;   // blue, green, red
                const bool red = ((i / 8) + (j / 8)) % 2 == 0;
                px[0] = px[1] = red ? 0 : 255;
                px[2] = 255;
            }
    }
    const tex_file_struct f{nullptr, bmp, sizeof bmp};
    return bmp_pixels(f, path, index, type, bytes, filter_type, full_width) > 0 ? 1 : 0;
}

// ---- upload ----

static bool repeat_wrap(int i)
{
    return intrange(i, 0, 48) || intrange(i, 50, 175) || intrange(i, 196, 198) || intrange(i, 203, 206) ||
           intrange(i, 208, 211) || i == 216 || i == 217 || i == 219 || i == 220 || i == 223 ||
           intrange(i, 251, 363) || intrange(i, 364, 376) || i == 378 || intrange(i, 380, 385) ||
           intrange(i, 400, 410) || intrange(i, 421, 423) || i == 477 || intrange(i, 500, 999);
}

static bool mipmapped(int filter_type)
{
    return filter_type == -108 || filter_type == -111 || filter_type == -112 || filter_type == -113;
}

static void check_power_of_two(float v, const char* path)
{
    int iv = (int)v;
    float fv = v;
    while (iv > 1) {
        iv /= 2;
        fv /= 2;
    }
    if (fv < iv - 0.0001f || fv > iv + 0.0001f)
        fatal("OGL_load_tex: Trying to read a texture that is not a power of 2!", path, "", "");
}

static int bytes_of(int rgb_type)
{
    switch (rgb_type) {
    case GL_ALPHA: return 1;
    case GL_RGB: return 3;
    case GL_RGBA: return 4;
    default: return 0;
    }
}

// What one RGBA row's alpha holds: the first and last pixel above 0 (-1 when none),
// whether any pixel is wholly transparent, whether every one is wholly opaque, and
// which 32-pixel cells hold a pixel above 0 (bit k: pixels 32k .. 32k + 31).
struct row_alpha_struct {
    int first, last;
    bool clear, solid;
    uint32_t cells;
};

// Sixteen bytes (four pixels) at a time: with every colour byte set, only an alpha byte
// of 0 can make a zero byte.
typedef unsigned char bytes16 __attribute__((vector_size(16)));

static row_alpha_struct row_alpha(const unsigned char* row, int dx)
{
    constexpr uint64_t ALPHA = 0xFF000000FF000000ull;
    const bytes16 colour = {255, 255, 255, 0, 255, 255, 255, 0, 255, 255, 255, 0, 255, 255, 255, 0};
    row_alpha_struct r{-1, -1, false, true, 0};
    int last_cell = -1;
    for (int c = 0; c * 32 < dx; c++) {
        const int lo = c * 32, hi = std::min(dx, lo + 32);
        bool some = false;
        if (hi - lo == 32) {
            bytes16 any = {}, all = ~any, zero = {};
            for (int k = 0; k < 8; k++) {
                bytes16 w;
                memcpy(&w, row + (size_t)(lo + 4 * k) * 4, 16);
                any |= w;
                all &= w;
                zero |= (bytes16)((w | colour) == 0);
            }
            uint64_t a[2], b[2], z[2];
            memcpy(a, &any, 16);
            memcpy(b, &all, 16);
            memcpy(z, &zero, 16);
            some = ((a[0] | a[1]) & ALPHA) != 0;
            r.clear |= (z[0] | z[1]) != 0;
            r.solid &= (b[0] & b[1] & ALPHA) == ALPHA;
        } else {
            for (int i = lo; i < hi; i++) {
                const unsigned char a = row[(size_t)i * 4 + 3];
                some |= a != 0;
                r.clear |= a == 0;
                r.solid &= a == 255;
            }
        }
        if (!some) continue;
        r.cells |= 1u << c;
        if (r.first < 0) {
            r.first = lo;
            while (row[(size_t)r.first * 4 + 3] == 0) r.first++;
        }
        last_cell = c;
    }
    if (last_cell >= 0) {
        r.last = std::min(dx, last_cell * 32 + 32) - 1;
        while (row[(size_t)r.last * 4 + 3] == 0) r.last--;
    }
    return r;
}

// Transparent pixels take the mean colour of the opaque ones within two pixels, so that
// filtering at their edge does not bleed in the colour they happened to hold. Alpha
// stays 0, so a filled pixel never feeds another: the pass can run in place. Sums of
// five across each row, then five rows down, in a ring of five rows. A row with no
// pixel above 0 adds nothing, and outside a row's pixels above 0, widened by two, its
// sums are 0: only rows with pixels, and only the columns they reach, are summed.
typedef int32_t sums4 __attribute__((vector_size(16)));   // red, green, blue, pixels

static void edge_fill(unsigned char* a, int dx, int dy)
{
    static sums4 ring[5][1024];
    static row_alpha_struct rows[1024];
    bool any = false;
    for (int j = 0; j < dy; j++) {
        rows[j] = row_alpha(a + (size_t)j * dx * 4, dx);
        any |= rows[j].clear;
    }
    if (!any) return;
    auto has_pixels = [&](int k) { return k >= 0 && k < dy && rows[k].first >= 0; };
    // The columns in reach of rows j - n .. j + n: lo > hi when none.
    auto reach = [&](int j, int n, int* lo, int* hi) {
        *lo = dx;
        *hi = -1;
        for (int k = j - n; k <= j + n; k++)
            if (has_pixels(k)) {
                *lo = std::min(*lo, std::max(0, rows[k].first - 2));
                *hi = std::max(*hi, std::min(dx - 1, rows[k].last + 2));
            }
    };
    auto needed = [&](int r) {
        for (int k = r - 2; k <= r + 2; k++)
            if (k >= 0 && k < dy && rows[k].clear) return true;
        return false;
    };
    // A row's sums over columns i-2..i+2 (cut at the edges), slid along it: each pixel
    // enters once and leaves once. Every row within two of a row
    // that reads these sums is within four of this one: its columns are those in reach.
    auto row_sums = [&](int j) {
        if (!has_pixels(j) || !needed(j)) return;
        int lo = 0, hi = 0;
        reach(j, 4, &lo, &hi);
        const unsigned char* row = a + (size_t)j * dx * 4;
        sums4 sum = {0, 0, 0, 0};
        auto take = [&](int i, int32_t sign) {
            const unsigned char* p = row + (size_t)i * 4;
            const sums4 v = {p[0], p[1], p[2], 1};
            sum += v * (p[3] != 0 ? sign : 0);
        };
        // Columns left of lo hold no pixel above 0: the sums start from nothing there.
        for (int i = lo; i < lo + 2 && i < dx; i++) take(i, 1);
        sums4* out = ring[j % 5];
        for (int i = lo; i <= hi; i++) {
            if (i + 2 < dx) take(i + 2, 1);
            if (i - 3 >= lo) take(i - 3, -1);
            out[i] = sum;
        }
    };
    for (int j = 0; j < 2 && j < dy; j++) row_sums(j);
    for (int j = 0; j < dy; j++) {
        if (j + 2 < dy) row_sums(j + 2);
        if (!rows[j].clear) continue;
        int i_lo = 0, i_hi = 0;
        reach(j, 2, &i_lo, &i_hi);
        unsigned char* row = a + (size_t)j * dx * 4;
        const sums4* near[5];
        int n = 0;
        for (int r = j - 2; r <= j + 2; r++)
            if (has_pixels(r)) near[n++] = ring[r % 5];
        for (int i = i_lo; i <= i_hi; i++) {
            unsigned char* px = row + i * 4;
            if (px[3] != 0) continue;
            sums4 sum = {0, 0, 0, 0};
            for (int k = 0; k < n; k++) sum += near[k][i];
            if (sum[3] == 0) continue;
            px[0] = (unsigned char)(sum[0] / sum[3]);
            px[1] = (unsigned char)(sum[1] / sum[3]);
            px[2] = (unsigned char)(sum[2] / sum[3]);
        }
    }
}

// The texels of the background texture the alpha test can keep (alpha above 0), grown by
// one texel for the linear filter: outside it the whole backdrop quad is discarded.
static int bg_box[4] = {0, 0, 1024, 1024};   // u0, v0, u1, v1 in texels, u1 and v1 past the end
static int bg_size[2] = {1024, 1024};
// The longest run of rows whose every texel is wholly opaque: rows v0 .. v1 - 1.
static int bg_opaque[2] = {0, 0};

// The backdrop's pieces: boxes of whole cells holding every texel whose filter can reach
// a texel with alpha, row runs of cells, a run repeated in the next cell rows grown down.
constexpr int BG_CELL = 32, BG_PIECES = 64;
static_assert(BG_CELL == 32, "row_alpha's cells are the pieces' cells");
static int bg_pieces[BG_PIECES][4];   // u0, v0, u1, v1 in texels
static int bg_piece_count = 0;        // 0: too many pieces, the box alone

// seen[b] bit a: cell (a, b) holds a texel within one texel of one with alpha.
static void note_pieces(const uint32_t* seen, int dx, int dy)
{
    bg_piece_count = 0;
    const int ci = (dx + BG_CELL - 1) / BG_CELL, cj = (dy + BG_CELL - 1) / BG_CELL;
    int n = 0, row_first = 0;   // the pieces of the cell row above start at row_first
    for (int b = 0; b < cj; b++) {
        int runs[BG_PIECES][2], nr = 0;
        for (int a = 0; a < ci; a++) {
            if (!(seen[b] >> a & 1u)) continue;
            if (nr > 0 && runs[nr - 1][1] == a) runs[nr - 1][1] = a + 1;
            else if (nr < BG_PIECES) runs[nr][0] = a, runs[nr][1] = a + 1, nr++;
            else return;
        }
        const int v0 = b * BG_CELL, v1 = std::min(dy, v0 + BG_CELL);
        bool same = nr == n - row_first && nr > 0;
        for (int r = 0; same && r < nr; r++)
            same = bg_pieces[row_first + r][0] == runs[r][0] * BG_CELL && bg_pieces[row_first + r][3] == v0 &&
                   bg_pieces[row_first + r][2] == std::min(dx, runs[r][1] * BG_CELL);
        if (same) {
            for (int r = 0; r < nr; r++) bg_pieces[row_first + r][3] = v1;
            continue;
        }
        if (n + nr > BG_PIECES) return;
        row_first = n;
        for (int r = 0; r < nr; r++, n++) {
            bg_pieces[n][0] = runs[r][0] * BG_CELL;
            bg_pieces[n][1] = v0;
            bg_pieces[n][2] = std::min(dx, runs[r][1] * BG_CELL);
            bg_pieces[n][3] = v1;
        }
    }
    bg_piece_count = n;
}

static void note_background(const unsigned char* array, int dx, int dy, int rgb_type)
{
    bg_size[0] = dx;
    bg_size[1] = dy;
    if (rgb_type != GL_RGBA) {   // no alpha: every texel shows
        bg_box[0] = bg_box[1] = 0;
        bg_box[2] = dx;
        bg_box[3] = dy;
        bg_opaque[0] = 0;
        bg_opaque[1] = dy;
        bg_piece_count = 0;
        return;
    }
    // One pass over the rows: the opaque run, the box and the cells the filter reaches.
    const int ci = (dx + BG_CELL - 1) / BG_CELL, cj = (dy + BG_CELL - 1) / BG_CELL;
    const uint32_t all_cells = ci >= 32 ? ~0u : (1u << ci) - 1;
    static uint32_t seen[1024 / BG_CELL];
    std::fill(seen, seen + cj, 0u);
    bg_opaque[0] = bg_opaque[1] = 0;
    int run = 0;
    int u0 = dx, v0 = dy, u1 = -1, v1 = -1;
    for (int v = 0; v < dy; v++) {
        const unsigned char* row = array + (size_t)v * dx * 4;
        const row_alpha_struct ra = row_alpha(row, dx);
        run = ra.solid ? run + 1 : 0;
        if (run > bg_opaque[1] - bg_opaque[0]) {
            bg_opaque[0] = v + 1 - run;
            bg_opaque[1] = v + 1;
        }
        if (ra.first < 0) continue;
        u0 = std::min(u0, ra.first);
        u1 = std::max(u1, ra.last);
        v0 = std::min(v0, v);
        v1 = v;
        // A cell is reached from its own texels and from the texel either side of it.
        uint32_t reached = ra.cells;
        for (int a = 0; a < ci; a++) {
            if (a > 0 && (ra.cells >> (a - 1) & 1u) && row[((size_t)a * BG_CELL - 1) * 4 + 3] != 0) reached |= 1u << a;
            if ((a + 1) * BG_CELL < dx && (ra.cells >> (a + 1) & 1u) && row[(size_t)(a + 1) * BG_CELL * 4 + 3] != 0)
                reached |= 1u << a;
        }
        for (int b = (v - 1) / BG_CELL; b <= (v + 1) / BG_CELL; b++)
            if (b < cj) seen[b] |= reached & all_cells;
    }
    note_pieces(seen, dx, dy);
    if (u1 < 0) {   // all transparent
        bg_box[0] = bg_box[1] = bg_box[2] = bg_box[3] = 0;
        return;
    }
    bg_box[0] = intlim(u0 - 1, 0, dx);
    bg_box[1] = intlim(v0 - 1, 0, dy);
    bg_box[2] = intlim(u1 + 2, 0, dx);
    bg_box[3] = intlim(v1 + 2, 0, dy);
}

bool TEX_background_box(float* box)
{
    if (bg_box[2] <= bg_box[0] || bg_box[3] <= bg_box[1]) return false;
    box[0] = (float)bg_box[0] / (float)bg_size[0];
    box[1] = (float)bg_box[1] / (float)bg_size[1];
    box[2] = (float)bg_box[2] / (float)bg_size[0];
    box[3] = (float)bg_box[3] / (float)bg_size[1];
    return true;
}

int TEX_background_pieces(float (*box)[4], int max)
{
    if (bg_piece_count > max) return 0;
    for (int k = 0; k < bg_piece_count; k++) {
        box[k][0] = (float)bg_pieces[k][0] / (float)bg_size[0];
        box[k][1] = (float)bg_pieces[k][1] / (float)bg_size[1];
        box[k][2] = (float)bg_pieces[k][2] / (float)bg_size[0];
        box[k][3] = (float)bg_pieces[k][3] / (float)bg_size[1];
    }
    return bg_piece_count;
}

bool TEX_background_opaque_band(float* band)
{
    // Between the centres of the run's first and last rows the linear filter reads only
    // the run's own rows; at an edge of the texture clamped to its edge texels (or read
    // unfiltered) the run reaches the edge.
    if (bg_opaque[1] - bg_opaque[0] < 2) return false;
    const bool edge_clamped = tex_clamp_avail || !(mnw.xy_scale > 1.01f);
    band[0] = bg_opaque[0] == 0 && edge_clamped ? 0.0f : ((float)bg_opaque[0] + 0.5f) / (float)bg_size[1];
    band[1] = bg_opaque[1] == bg_size[1] && edge_clamped ? 1.0f : ((float)bg_opaque[1] - 0.5f) / (float)bg_size[1];
    return true;
}

static int uploads[REN_TEXTURES];
int TEX_uploads(int index) { return index >= 0 && index < REN_TEXTURES ? uploads[index] : 0; }

// Per texture, the texels with alpha and the one round them the linear filter reads:
// u0, v0, u1, v1 (u1, v1 past the last), from its last level-0 upload; u1 0 when none.
static int16_t shown[REN_TEXTURES][4];

static void note_shown(int index, const unsigned char* array, int dx, int dy, int bytes)
{
    int16_t* b = shown[index];
    if (bytes != 4) {
        b[0] = b[1] = 0, b[2] = (int16_t)dx, b[3] = (int16_t)dy;
        return;
    }
    int u0 = dx, v0 = dy, u1 = -1, v1 = -1;
    for (int v = 0; v < dy; v++) {
        const row_alpha_struct ra = row_alpha(array + (size_t)v * dx * 4, dx);
        if (ra.first < 0) continue;
        u0 = std::min(u0, ra.first), u1 = std::max(u1, ra.last);
        v0 = std::min(v0, v), v1 = v;
    }
    if (u1 < 0) {
        b[0] = b[1] = b[2] = b[3] = 0;
        return;
    }
    b[0] = (int16_t)intlim(u0 - 1, 0, dx), b[1] = (int16_t)intlim(v0 - 1, 0, dy);
    b[2] = (int16_t)intlim(u1 + 2, 0, dx), b[3] = (int16_t)intlim(v1 + 2, 0, dy);
}

bool TEX_shown_box(int index, int* box)
{
    if (index < 0 || index >= REN_TEXTURES || uploads[index] == 0) return false;
    for (int k = 0; k < 4; k++) box[k] = shown[index][k];
    return box[2] > box[0] && box[3] > box[1];
}

void OGL_load_tex(const char* path, int index, int reduction, int filter_type, int rgb_type, unsigned char* array)
{
    TEX_check_index(index, path);
    check_power_of_two(ren.tex_dx_tot[index], path);
    check_power_of_two(ren.tex_dy_tot[index], path);
    const int dx = (int)ren.tex_dx_tot[index], dy = (int)ren.tex_dy_tot[index];
    const int bytes = bytes_of(rgb_type);
    TEX_check_filter(filter_type, path);
    if (!bytes) fatal("Trying to bind an invalid RGB type!", path, "", "");
    TEX_check_bytes(bytes, path);
    TEX_check_size(dx, path);
    TEX_check_size(dy, path);

    if (reduction == 0) note_shown(index, array, dx, dy, bytes);
    if (bytes == 4 && index != 480 && !intrange(index, 180, 190)) edge_fill(array, dx, dy);
    if (index == 480 && reduction == 0) note_background(array, dx, dy, rgb_type);

    if (reduction == 0) ren.tex_vram[index] = dx * dy * bytes;
    else ren.tex_vram[index] += dx * dy * bytes;

    OGL_setstate(1, 1, 3, 4, 9, 11);
    OGL_bind(index, 0);
    glTexImage2D(GL_TEXTURE_2D, reduction, rgb_type, dx, dy, 0, rgb_type, GL_UNSIGNED_BYTE, array);
    uploads[index]++;

    const GLint wrap = repeat_wrap(index) ? GL_REPEAT : (tex_clamp_avail ? GL_CLAMP_TO_EDGE : GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    if (ren.max_iso > 0.0f) {
        const bool iso = intrange(index, 50, 176) || intrange(index, 364, 376);
        glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, iso ? ren.max_iso : 1.0f);
    }
    GLint min_f = GL_LINEAR, mag_f = GL_LINEAR;
    if (index == 468 || index == 470 || index == 471 || index == PANEL_FONT_TEX) {
        min_f = mag_f = GL_NEAREST;
    } else if (index == 480) {
        min_f = mag_f = mnw.xy_scale > 1.01f ? GL_LINEAR : GL_NEAREST;
    } else if (mipmapped(filter_type)) {
        min_f = GL_LINEAR_MIPMAP_LINEAR;
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min_f);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag_f);
}

// The next mip level (dx x dy) from the level of pdx x pdy in array, B bytes a pixel: the
// truncated mean of each 2 x 2 block. Once a side is 1 pixel the block is clamped to the
// previous level. Each new pixel is written at or before the first pixel of its own
// block, so the level can be built over the start of the array.
template <int B>
static void halve(unsigned char* array, int pdx, int pdy, int dx, int dy)
{
    for (int j = 0; j < dy; j++) {
        const int j0 = 2 * j, j1 = 2 * j + 1 < pdy ? 2 * j + 1 : pdy - 1;
        const unsigned char* r0 = array + (size_t)j0 * pdx * B;
        const unsigned char* r1 = array + (size_t)j1 * pdx * B;
        unsigned char* to = array + (size_t)j * dx * B;
        for (int i = 0; i < dx; i++) {
            const int i0 = 2 * i * B, i1 = (2 * i + 1 < pdx ? 2 * i + 1 : pdx - 1) * B;
            unsigned char out[B];
            for (int k = 0; k < B; k++) out[k] = (unsigned char)((r0[i0 + k] + r0[i1 + k] + r1[i0 + k] + r1[i1 + k]) / 4);
            memcpy(to + (size_t)i * B, out, B);
        }
    }
}

void OGL_mini_me(const char* path, int index, int filter_type, int rgb_type, unsigned char* array)
{
    TEX_check_index(index, path);
    const float keep_dx = ren.tex_dx_tot[index], keep_dy = ren.tex_dy_tot[index];
    int dx = (int)keep_dx, dy = (int)keep_dy;
    TEX_check_filter(filter_type, path);
    const int bytes = bytes_of(rgb_type);
    if (!bytes) fatal("Trying to bind an invalid RGB type!", path, "", "");
    TEX_check_size(dx, path);
    TEX_check_size(dy, path);

    int level = 0;
    while (dx > 1 || dy > 1) {
        level++;
        const int pdx = dx, pdy = dy;
        dx = intlim(dx / 2, 1, 1024);
        dy = intlim(dy / 2, 1, 1024);
        if (bytes == 1) halve<1>(array, pdx, pdy, dx, dy);
        else if (bytes == 3) halve<3>(array, pdx, pdy, dx, dy);
        else halve<4>(array, pdx, pdy, dx, dy);
        ren.tex_dx_tot[index] = (float)dx;
        ren.tex_dy_tot[index] = (float)dy;
        OGL_load_tex(path, index, level, filter_type, rgb_type, array);
    }
    ren.tex_dx_tot[index] = keep_dx;
    ren.tex_dy_tot[index] = keep_dy;
}

// ---- the entry point ----

// A ".." step anywhere below the application folder could leave it.
static bool leaves_folder(const char* rel)
{
    const char* p = rel;
    while (*p) {
        const char* e = p;
        while (*e && *e != ':' && *e != '/' && *e != '\\') e++;
        if (e - p == 2 && p[0] == '.' && p[1] == '.') return true;
        p = *e ? e + 1 : e;
    }
    return false;
}

static int progress_every()
{
    switch (APP_KIND) {
    case PROG_SKYVALE: return 8;
    case PROG_HULLWRIGHT: return 5;
    case PROG_TERRAMOLD: return 4;
    default: return 1;
    }
}

// The name below the application folder.
static const char* relative_name(const char* hard_path)
{
    const size_t app_n = strlen(app_path);
    return app_n > 0 && strncmp(hard_path, app_path, app_n) == 0 ? hard_path + app_n : hard_path;
}

bool TEX_full_path(const char* hard_path, char* path, size_t path_size)
{
    const char* rel = relative_name(hard_path);
    const int n = rel != hard_path ? snprintf(path, path_size, "%s", hard_path)
                                   : snprintf(path, path_size, "%s%s", bmp_path, hard_path);
    return n >= 0 && n < (int)path_size && !leaves_folder(rel);
}

int TEX_bytes_per_pixel(int type, int filter_type)
{
    if (filter_type == -113) return 1;
    if (type == TEX_FULL_SIZE || type == TEX_PAINT_SLOT || type == TEX_PAINT_LL || intrange(filter_type, -112, -109))
        return 4;
    return 3;
}

int OGL_texbmp(int type, int index, int filter_type, const char* hard_path)
{
    if (!scratch_array) TEX_align_buffers();   // a load before the drawing start-up still has its buffer
    const char* rel = relative_name(hard_path);
    char path[500];
    if (!TEX_full_path(hard_path, path, sizeof path)) {
        xer << "Bitmap name refused (too long, or it leaves the application folder): " << rel << "\n";
        xer.flush();
        return 0;
    }

    if (type == TEX_UPLOAD && index % progress_every() == 0) {
        char text[500];
        snprintf(text, sizeof text, "Loading bitmap %s.", rel);
        MACIBM_showprogress(text);
    }

    const int bytes = TEX_bytes_per_pixel(type, filter_type);
    const int rgb_type = bytes == 1 ? GL_ALPHA : (bytes == 4 ? GL_RGBA : GL_RGB);

    int full_width = 0;
    int found = load_png_into_scratch(path, index, type, bytes, &full_width);
    if (!found) found = load_bmp_into_scratch(path, index, type, bytes, filter_type, &full_width);
    if (found < 0) found = placeholder(path, index, type, bytes, filter_type, &full_width);

    if (found && type == TEX_UPLOAD) {
        OGL_load_tex(path, index, 0, filter_type, rgb_type, scratch_array);
        if (mipmapped(filter_type)) OGL_mini_me(path, index, filter_type, rgb_type, scratch_array);
    }
    return found;
}
