// The PNG reader: libpng over a mapped file, into the scratch buffer, bottom row first.
// libpng reports errors by a long jump; it lands in png_decode_with, which holds nothing
// that needs destroying, and the refusal is raised only after everything is freed.
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include "graphics2d/texture.h"
#include "graphics2d/texture_private.h"
#include "shell/alert.h"
#include "shell/in_line.h"

// The read cursor and the last error of one PNG read: one per read, so that reads on
// the read-ahead workers and on the main thread never share one.
struct png_reader_struct {
    const unsigned char* data;
    size_t size, pos;
    char message[500];      // libpng's last error, for the alert
};

static void png_buffered_read_func(png_structp png, png_bytep data, png_size_t length)
{
    png_reader_struct* r = static_cast<png_reader_struct*>(png_get_io_ptr(png));
    if (r->pos > r->size || length > r->size - r->pos) png_error(png, "PNG Read Error, overran end of buffer!");
    memcpy(data, r->data + r->pos, length);
    r->pos += length;
}

static void my_error(png_structp png, png_const_charp err)
{
    png_reader_struct* r = static_cast<png_reader_struct*>(png_get_error_ptr(png));
    snprintf(r->message, sizeof r->message, "%s", err ? err : "");
    longjmp(png_jmpbuf(png), 1);
}

static void my_warning(png_structp, png_const_charp) {}

struct png_plan_struct {
    int width, height;      // of the file
    int channels;           // what libpng delivers: 3 or 4
    unsigned char* dest;    // where the rows go
    size_t stride;          // bytes between rows there
    bool staged;            // dest is a staging image that copy_scaled or paint moves on
    float scale;
    int dx, dy, os_x, os_y; // scaled size and painting corner from get_scale
    bool raw;               // the file's own values: no gamma correction
    double file_gamma;      // the file's gAMA, 0 without one
    bool had_alpha;         // the file carries transparency
    bool clear_all;         // clear the whole scratch image, not just round the decoded rows
    bool cleared_around;    // the scratch image was cleared round the rows the decode writes
};

enum { PNG_TOO_BIG = -2, PNG_NO_STRUCT = -3 };

// Sizes the image of plan's width and height and picks where its rows go: the scratch
// image itself, or the staging image when it is painted, scaled or converted. 1, or -1
// when get_scale refused the size (it has said why).
static int place_rows(const char* path, int index, int type, int bytes, int* full_width, png_plan_struct* plan)
{
    plan->dx = plan->width;
    plan->dy = plan->height;
    plan->os_x = plan->os_y = 0;
    plan->scale = get_scale(path, index, type, &plan->dx, &plan->dy, &plan->os_x, &plan->os_y, full_width);
    if (plan->scale <= 0.0f) return -1;

    const bool painting = type == TEX_PAINT_SLOT || type == TEX_PAINT_LL;
    plan->staged = painting || plan->scale != 1.0f || bytes != plan->channels;
    const size_t row = (size_t)plan->width * plan->channels;   // what the decode writes of each row
    if (painting) {
        // The staging image holds nothing anyone else reads: only what paint reads beyond
        // the decoded rows must be 0.
        plan->dest = scratch_array_temp;
        plan->stride = (size_t)*full_width * plan->channels;
        const float iscale = 1.0f / plan->scale;
        const int last_row = intlim((int)((plan->dy - 1) * iscale), 0, 1023);
        const size_t reach = (size_t)(intlim((int)((plan->dx - 1) * iscale), 0, 1023) + 1) * plan->channels;
        for (int r = 0; r <= last_row; r++) {
            const size_t from = r < plan->height ? row : 0;
            if (reach > from) memset(plan->dest + r * plan->stride + from, 0, reach - from);
        }
    } else if (plan->staged) {
        // Rows of the file's own width: a scaled box can be narrower than the file. The
        // decode writes every byte the copy reads, so nothing is cleared first.
        plan->dest = scratch_array_temp;
        plan->stride = (size_t)plan->width * plan->channels;
    } else {
        // The whole buffer ends up 0 but for the decoded rows: those are written, not cleared.
        plan->dest = scratch_array;
        plan->stride = (size_t)*full_width * plan->channels;
        unsigned char* const raw = TEX_scratch_raw();
        unsigned char* const end = raw + SCRATCH_BYTES + 15;
        if (plan->clear_all) {
            memset(raw, 0, SCRATCH_BYTES + 15);
            return 1;
        }
        memset(raw, 0, (size_t)(scratch_array - raw));
        if (plan->stride > row)
            for (int r = 0; r < plan->height; r++) memset(plan->dest + r * plan->stride + row, 0, plan->stride - row);
        unsigned char* const after = plan->dest + (size_t)plan->height * plan->stride;
        memset(after, 0, (size_t)(end - after));
        plan->cleared_around = true;
    }
    return 1;
}

// png_decode's work inside libpng's jump target, which holds nothing that needs destroying.
template <class Place>
static int png_decode_with(png_structp png, png_infop info, png_reader_struct* rd, int channels,
                           png_plan_struct* plan, const Place& place)
{
    png_bytep rows[1024];
    if (setjmp(png_jmpbuf(png))) return 0;

    png_set_read_fn(png, rd, png_buffered_read_func);
    png_set_sig_bytes(png, 8);
    rd->pos = 8;
    png_read_info(png, info);
    png_uint_32 w = 0, h = 0;
    int depth = 0, ctype = 0, interlace = 0, compression = 0, filter = 0;
    png_get_IHDR(png, info, &w, &h, &depth, &ctype, &interlace, &compression, &filter);
    if (w < 1 || w > 1024 || h < 1 || h > 1024) return PNG_TOO_BIG;

    // Files without gAMA are taken as written for a display gamma of 1.8.
    double file_gamma = 1.0 / 1.8;
    double g = 0;
    if (png_get_gAMA(png, info, &g) && g > 0) file_gamma = plan->file_gamma = g;
    if (!plan->raw) png_set_gamma(png, 2.2, file_gamma);

    if (ctype == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (ctype == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
    const bool trns = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    if (trns) png_set_tRNS_to_alpha(png);
    if (depth == 16) png_set_strip_16(png);
    if (depth < 8) png_set_packing(png);
    if (ctype == PNG_COLOR_TYPE_GRAY || ctype == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    // Exactly the channels asked for, whatever the file's kind.
    const bool has_alpha = (ctype & PNG_COLOR_MASK_ALPHA) != 0 || trns;
    plan->had_alpha = has_alpha;
    if (channels == 4 && !has_alpha) png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    if (channels == 3 && has_alpha) png_set_strip_alpha(png);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_channels(png, info) != channels || png_get_rowbytes(png, info) != (size_t)w * channels)
        png_error(png, "The PNG's pixels do not come out as 8-bit RGB or RGBA.");

    plan->width = (int)w;
    plan->height = (int)h;
    plan->channels = channels;
    const int placed = place(plan);
    if (placed <= 0) return placed;
    // libpng delivers the top row first; the buffer holds the bottom row first.
    for (png_uint_32 i = 0; i < h; i++) rows[i] = plan->dest + (h - 1 - i) * plan->stride;
    png_read_image(png, rows);
    return 1;
}

// Reads the header, asks libpng for exactly `channels` 8-bit channels (3 or 4), lets
// place choose where the rows go (from the plan's width, height and channels; a result
// of 0 or less ends the read with it) and decodes the image, bottom row first. 1 done;
// 0 after a libpng error (the reader's message holds it); PNG_TOO_BIG for a side
// outside 1..1024; PNG_NO_STRUCT when libpng has no memory for its records.
template <class Place>
static int png_decode(png_reader_struct* rd, int channels, png_plan_struct* plan, const Place& place)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, rd, my_error, my_warning);
    if (!png) return PNG_NO_STRUCT;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return PNG_NO_STRUCT;
    }
    const int result = png_decode_with(png, info, rd, channels, plan, place);
    png_destroy_read_struct(&png, &info, nullptr);
    return result;
}

// The source column of each of the n destination columns, at most `top`: worked out
// once for every row.
static const int* column_map(float iscale, int n, int top)
{
    static int src_col[1024];
    for (int i = 0; i < n; i++) src_col[i] = intlim((int)(i * iscale), 0, top);
    return src_col;
}

// Painting: blends the staged image onto the scratch image at the painting corner.
static void paint(const png_plan_struct& p, int bytes, int full_width)
{
    const float iscale = 1.0f / p.scale;
    // Off the image a pixel is dropped, never piled onto its edge.
    const int i_lo = std::max(0, -p.os_x), i_hi = std::min(p.dx, 1024 - p.os_x);
    const int* src_col = column_map(iscale, i_hi, 1023);
    for (int j = 0; j < p.dy; j++) {
        const int dst_row = p.os_y + j;
        if (dst_row < 0 || dst_row > 1023) continue;
        const int src_row = intlim((int)(j * iscale), 0, 1023);
        const unsigned char* srow = p.dest + src_row * p.stride;
        unsigned char* drow = scratch_array + (size_t)dst_row * full_width * bytes;
        for (int i = i_lo; i < i_hi; i++) {
            const unsigned char* s = srow + (size_t)src_col[i] * p.channels;
            unsigned char* d = drow + (size_t)(p.os_x + i) * bytes;
            if (p.channels == 3 || bytes < 3) {
                memcpy(d, s, bytes < 3 ? bytes : 3);
                continue;
            }
            const float a = s[3] / 255.0f;
            if (a <= 0.0f) continue;
            for (int k = 0; k < 3; k++) d[k] = (unsigned char)(s[k] * a + d[k] * (1.0f - a));
            if (bytes == 4) d[3] = (unsigned char)(s[3] + d[3] > 255 ? 255 : s[3] + d[3]);
        }
    }
}

// Scaling (nearest pixel) and one-byte loads: from the staging buffer into the box.
static void copy_scaled(const png_plan_struct& p, int bytes, int full_width)
{
    const float iscale = 1.0f / p.scale;
    const int* src_col = column_map(iscale, p.dx, p.width - 1);
    for (int j = 0; j < p.dy; j++) {
        const int src_row = intlim((int)(j * iscale), 0, p.height - 1);
        const unsigned char* srow = p.dest + src_row * p.stride;
        unsigned char* d = scratch_array + (size_t)j * full_width * bytes;
        if (bytes == 1)
            for (int i = 0; i < p.dx; i++) d[i] = srow[(size_t)src_col[i] * p.channels + 3];
        else if (bytes == 3)
            for (int i = 0; i < p.dx; i++) memcpy(d + (size_t)i * 3, srow + (size_t)src_col[i] * p.channels, 3);
        else
            for (int i = 0; i < p.dx; i++) memcpy(d + (size_t)i * 4, srow + (size_t)src_col[i] * p.channels, 4);
    }
}

int load_png_into_scratch(char* path, int index, int type, int bytes, int* full_width)
{
    TEX_check_index(index, path);
    TEX_check_type(type, path);
    TEX_check_bytes(bytes, path);
    if (bytes == 2) MACIBM_alert(0, "Trying to bind too low or high a number of bytes!", path, "", "", ALERT_FATAL);
    TEX_set_extension(path, ".png");
    const int channels = bytes == 3 ? 3 : 4;   // one-byte loads keep the alpha
    const bool painting = type == TEX_PAINT_SLOT || type == TEX_PAINT_LL;
    auto place = [&](png_plan_struct* plan) { return place_rows(path, index, type, bytes, full_width, plan); };

    png_plan_struct plan{};
    std::vector<unsigned char> ahead;
    int ok = 0;
    if (TEX_take_read_ahead(path, channels, &plan.width, &plan.height, &ahead)) {
        // The rows as the decode would have written them.
        plan.channels = channels;
        ok = place(&plan);
        const size_t row = (size_t)plan.width * channels;
        if (ok > 0 && plan.staged && !painting) {
            plan.dest = ahead.data();
            plan.stride = row;
        } else if (ok > 0) {
            for (int r = 0; r < plan.height; r++) memcpy(plan.dest + r * plan.stride, ahead.data() + r * row, row);
        }
    } else {
        tex_file_struct file{};
        if (!TEX_map_file(path, &file) || file.size < 8) {
            TEX_unmap_file(&file);
            return 0;
        }
        if (png_sig_cmp(file.data, 0, 8) != 0) {
            TEX_unmap_file(&file);
            return TEX_refuse(path, "PING-FILE ERROR!", "is_png=!png_sig_cmp(png_io_buf,0,8)");
        }
        png_reader_struct rd{file.data, file.size, 0, ""};
        ok = png_decode(&rd, channels, &plan, place);
        if (ok == 0 && plan.cleared_around) {
            // A decode that broke off left rows unwritten: again over a cleared image, so
            // the buffer holds what the broken file gives, as if cleared first.
            plan = png_plan_struct{};
            plan.clear_all = true;
            rd = png_reader_struct{file.data, file.size, 0, ""};
            ok = png_decode(&rd, channels, &plan, place);
        }
        TEX_unmap_file(&file);
        if (ok == PNG_NO_STRUCT) MACIBM_alert(0, "PING-FILE ERROR!", "!png_ptr", "", "", ALERT_FATAL);
        if (ok == 0) return TEX_refuse(path, "PNG error!", rd.message);
        if (ok == PNG_TOO_BIG) return TEX_refuse(path, "Trying to create a texture either less than 1 or greater than 1024!", "");
    }
    if (ok < 0) return -1;

    if (painting) {
        paint(plan, bytes, *full_width);
    } else if (plan.staged) {
        copy_scaled(plan, bytes, *full_width);
        if (type != TEX_FULL_SIZE) TEX_clear_box_pad(index, plan.dx, plan.dy, *full_width, bytes);
    }
    return 1;
}

bool TEX_png_decode_packed(const char* path, int channels, int* width, int* height, std::vector<unsigned char>* pixels)
{
    tex_file_struct file{};
    if (!TEX_map_file(path, &file) || file.size < 8 || png_sig_cmp(file.data, 0, 8) != 0) {
        TEX_unmap_file(&file);
        return false;
    }
    png_reader_struct rd{file.data, file.size, 0, ""};
    png_plan_struct plan{};
    auto place = [&](png_plan_struct* p) {
        p->stride = (size_t)p->width * channels;
        pixels->resize(p->stride * (size_t)p->height);
        p->dest = pixels->data();
        return 1;
    };
    const int ok = png_decode(&rd, channels, &plan, place);
    TEX_unmap_file(&file);
    *width = plan.width;
    *height = plan.height;
    return ok == 1;
}

int TEX_png_decode_raw(const char* path, int* width, int* height, double* file_gamma, bool* had_alpha, char* why,
                       size_t why_size)
{
    tex_file_struct file{};
    if (!TEX_map_file(path, &file) || file.size < 8) {
        TEX_unmap_file(&file);
        return 0;
    }
    png_reader_struct rd{file.data, file.size, 0, ""};
    png_plan_struct plan{};
    plan.raw = true;
    auto place = [&](png_plan_struct* p) {
        p->stride = (size_t)p->width * 3;
        p->dest = scratch_array;
        return 1;
    };
    const int ok = png_sig_cmp(file.data, 0, 8) == 0 ? png_decode(&rd, 3, &plan, place) : 0;
    TEX_unmap_file(&file);
    *width = plan.width;
    *height = plan.height;
    *file_gamma = plan.file_gamma;
    *had_alpha = plan.had_alpha;
    if (ok == 1) return 1;
    snprintf(why, why_size, "%s", ok == PNG_TOO_BIG ? "it is larger than 1024 x 1024" : rd.message[0] ? rd.message : "it is no PNG");
    return -1;
}
