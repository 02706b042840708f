// The BMP writer and the simulator's screenshot.
#include <GL/gl.h>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "graphics2d/draw2d.h"
#include "graphics2d/texture.h"
#include "shell/shared_records.h"

static bool put16(std::ostream& o, uint32_t v)
{
    const unsigned char b[2] = {(unsigned char)v, (unsigned char)(v >> 8)};
    return (bool)o.write(reinterpret_cast<const char*>(b), 2);
}

static bool put32(std::ostream& o, uint32_t v)
{
    const unsigned char b[4] = {(unsigned char)v, (unsigned char)(v >> 8), (unsigned char)(v >> 16),
                                (unsigned char)(v >> 24)};
    return (bool)o.write(reinterpret_cast<const char*>(b), 4);
}

int OGL_make_bmp(const char* path, int dx, int dy)
{
    if (dx < 1 || dx > 1024 || dy < 1 || dy > 1024) return 0;   // more than the scratch buffer holds
    char tmp[520];
    if (snprintf(tmp, sizeof tmp, "%s.tmp", path) >= (int)sizeof tmp) return 0;

    const uint32_t row_len = ((uint32_t)dx * 3 + 3) & ~3u;
    // Our own stream, not the shared one: a screenshot may be taken while a save is open.
    std::ofstream out(tmp, std::ios::out | std::ios::trunc | std::ios::binary);
    bool good = out.good();

    // Field by field, little-endian.
    good = good && put16(out, 0x4D42) && put32(out, 54 + dy * row_len) && put16(out, 0) && put16(out, 0) &&
           put32(out, 54) && put32(out, 40) && put32(out, (uint32_t)dx) && put32(out, (uint32_t)dy) &&
           put16(out, 1) && put16(out, 24) && put32(out, 0) && put32(out, 0) && put32(out, 0) && put32(out, 0) &&
           put32(out, 0) && put32(out, 0);

    // The file's order is blue, green, red: swapped in the scratch buffer itself.
    for (int i = 0; i < dx * dy; i++) {
        unsigned char* px = scratch_array + i * 3;
        const unsigned char r = px[0];
        px[0] = px[2];
        px[2] = r;
    }
    static const char fill[3] = {0, 0, 0};
    for (int j = 0; j < dy && good; j++) {
        good = (bool)out.write(reinterpret_cast<const char*>(scratch_array) + (size_t)j * dx * 3, dx * 3);
        if (good && row_len > (uint32_t)dx * 3) good = (bool)out.write(fill, row_len - dx * 3);
    }
    out.close();
    good = good && !out.fail();
    std::error_code ec;
    if (good) std::filesystem::rename(tmp, path, ec);
    if (!good || ec) {
        std::filesystem::remove(tmp, ec);
        return 0;
    }
    return 1;
}

// The counter of this run; each screenshot takes the next number whose file is free.
static int shot = -1;

void OGL_screenshot_forget() { shot = -1; }

void OGL_screenshot()
{
    char name[600];
    do {
        shot++;
        snprintf(name, sizeof name, "%sscreenshot_%d.bmp", app_path, shot);
    } while (std::filesystem::exists(name));

    const int h = mnw.y_res_now < 0 ? 0 : (mnw.y_res_now > 1024 ? 1024 : mnw.y_res_now);
    if (h < 1) return;
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, 1024, h, GL_RGB, GL_UNSIGNED_BYTE, scratch_array);
    if (!OGL_make_bmp(name, 1024, h)) {
        snprintf(mnw.verbal_string, sizeof mnw.verbal_string, "Could not write the screenshot screenshot_%d.bmp.",
                 shot);
        mnw.verbal_timeout = mnw.totl_time + 6.0f + 0.125f * strlen(mnw.verbal_string);
    }
}
