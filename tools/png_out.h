// PNG output for the data generators: 8 bits a channel, rows written top first, each
// filled by the caller, through "<path>.tmp" renamed over the target once complete.
#pragma once
#include <png.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

inline bool PNG_write_file(const std::string& path, int w, int h, bool alpha, bool gamma_2_2,
                           const std::function<void(int row, unsigned char* bytes)>& fill_row)
{
    const std::string tmp = path + ".tmp";
    FILE* f = fopen(tmp.c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    std::vector<unsigned char> row((size_t)w * (alpha ? 4 : 3));
    if (!png || !info || setjmp(png_jmpbuf(png))) {   // libpng's error jump stays inside this function
        png_destroy_write_struct(&png, &info);
        fclose(f);
        remove(tmp.c_str());
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, w, h, 8, alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (gamma_2_2) png_set_gAMA(png, info, 1.0 / 2.2);
    png_write_info(png, info);
    for (int r = 0; r < h; r++) {
        fill_row(r, row.data());
        png_write_row(png, row.data());
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    const bool ok = fclose(f) == 0;
    return ok && rename(tmp.c_str(), path.c_str()) == 0;
}
