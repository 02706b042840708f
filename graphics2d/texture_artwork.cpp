// A user's artwork read and written as its file holds it, for the editor's touch-up: no
// gamma table, no scaling, and written back over the file that was read. libpng's error
// jump lands in png_write_with, which holds nothing that needs destroying.
#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "graphics2d/texture.h"
#include "graphics2d/texture_private.h"
#include "shell/shared_records.h"

// The pixels of a 24-bit uncompressed BMP stored bottom row first, as they are.
static int bmp_raw(const char* path, tex_artwork_struct* art, char* why, size_t why_size)
{
    tex_file_struct f{};
    if (!TEX_map_file(path, &f)) return 0;
    // Reads an n-byte little-endian number. Bytes past the end of the file count as 0, so the
    // header fields below can be read before the size is checked.
    auto le = [&](size_t at, int n) {
        uint32_t v = 0;
        for (int k = n - 1; k >= 0; k--) v = v << 8 | (at + k < f.size ? f.data[at + k] : 0);
        return v;
    };
    const int width = (int32_t)le(18, 4), height = (int32_t)le(22, 4);
    // File rows are padded to a multiple of 4 bytes: a width of 5 gives 15 bytes, stored as 16.
    const size_t row_len = ((size_t)(width > 0 ? width : 0) * 3 + 3) & ~(size_t)3;
    const size_t start = le(10, 4) >= 54 ? le(10, 4) : 54;
    const char* bad = nullptr;
    // The order of the tests matters: the width is known to be positive before row_len divides,
    // and start to lie within the file before the subtraction, which would otherwise wrap. Five
    // pixels by ten rows need 160 bytes; with 159 the division gives 9 and the file is refused.
    if (f.size < 54 || le(0, 2) != 0x4D42 || le(14, 4) < 40) bad = "it is no bitmap";
    else if (le(28, 2) != 24 || le(30, 4) != 0) bad = "it is not an uncompressed 24-bit bitmap";
    else if (width < 1 || width > 1024 || height < 1 || height > 1024) bad = "it is not 1 to 1024 pixels each way, bottom row first";
    else if (start > f.size || (f.size - start) / row_len < (size_t)height) bad = "the file ends before its last row";
    if (!bad) {
        // The padding is dropped and blue, green, red becomes red, green, blue. Both sides hold
        // the bottom row first, so no rows are flipped.
        for (int j = 0; j < height; j++)
            for (int i = 0; i < width; i++) {
                const unsigned char* s = f.data + start + j * row_len + (size_t)i * 3;
                unsigned char* d = scratch_array + ((size_t)j * width + i) * 3;
                d[0] = s[2];
                d[1] = s[1];
                d[2] = s[0];
            }
        art->dx = width;
        art->dy = height;
    }
    TEX_unmap_file(&f);
    if (bad) snprintf(why, why_size, "%s", bad);
    return bad ? -1 : 1;
}

int TEX_read_artwork(const char* hard_path, tex_artwork_struct* art)
{
    if (!scratch_array) TEX_align_buffers();
    *art = tex_artwork_struct{};
    char path[500];
    if (!TEX_full_path(hard_path, path, sizeof path)) {
        xer << "Bitmap name refused (too long, or it leaves the application folder): " << hard_path << "\n";
        return -1;
    }
    char why[500] = "";
    TEX_set_extension(path, ".png");
    bool alpha = false;
    int got = TEX_png_decode_raw(path, &art->dx, &art->dy, &art->gamma, &alpha, why, sizeof why);
    // Also 1 for a refused PNG (-1), which ends the search: the BMP is tried only when no PNG
    // could be opened.
    art->png = got != 0;
    if (got == 1 && alpha) {
        snprintf(why, sizeof why, "%s", "it is transparent, and touching up would lose that");
        got = -1;
    }
    if (got == 0) {
        TEX_set_extension(path, ".bmp");
        got = bmp_raw(path, art, why, sizeof why);
    }
    if (got < 0) xer << "The artwork " << path << " is left alone: " << why << ".\n";
    // Filled in only on success. After a refusal the path stays empty, and TEX_write_artwork turns
    // such a record away.
    if (got == 1) snprintf(art->path, sizeof art->path, "%s", path);
    return got;
}

// png_write's work inside libpng's jump target.
static bool png_write_with(png_structp png, png_infop info, FILE* out, const tex_artwork_struct& art)
{
    // Has room for the 1024 rows that TEX_write_artwork allows at most.
    png_bytep rows[1024];
    // An error in any libpng call below comes back here, and write_png then frees the records and
    // closes the file.
    if (setjmp(png_jmpbuf(png))) return false;
    png_init_io(png, out);
    png_set_IHDR(png, info, (png_uint_32)art.dx, (png_uint_32)art.dy, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (art.gamma > 0) png_set_gAMA(png, info, art.gamma);   // read back as it was written
    png_write_info(png, info);
    // PNG wants the top row first: with dy 4, row 0 points at buffer row 3.
    for (int j = 0; j < art.dy; j++) rows[j] = scratch_array + (size_t)(art.dy - 1 - j) * art.dx * 3;
    png_write_image(png, rows);
    png_write_end(png, info);
    return true;
}

// Must not return, as libpng relies on its error handler to leave by a jump.
static void png_write_error(png_structp png, png_const_charp) { longjmp(png_jmpbuf(png), 1); }
static void png_write_warning(png_structp, png_const_charp) {}

static bool write_png(const char* path, const tex_artwork_struct& art)
{
    FILE* out = fopen(path, "wb");
    if (!out) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, png_write_error, png_write_warning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    const bool good = info && png_write_with(png, info, out, art);
    png_destroy_write_struct(&png, info ? &info : nullptr);
    // The file is closed even after a failed write, and a failing close counts as failure because
    // buffered bytes may only reach the disk then.
    return fclose(out) == 0 && good;
}

int TEX_write_artwork(const tex_artwork_struct& art)
{
    if (!art.path[0] || art.dx < 1 || art.dx > 1024 || art.dy < 1 || art.dy > 1024) return 0;
    if (!art.png) return OGL_make_bmp(art.path, art.dx, art.dy);
    char tmp[520];
    if (snprintf(tmp, sizeof tmp, "%s.tmp", art.path) >= (int)sizeof tmp) return 0;
    std::error_code ec;
    const bool good = write_png(tmp, art);
    // The artwork is replaced only once the temporary file is complete, so a failed write leaves
    // it as it was.
    if (good) std::filesystem::rename(tmp, art.path, ec);
    if (good && !ec) return 1;
    std::filesystem::remove(tmp, ec);
    return 0;
}
