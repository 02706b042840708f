// The default panel as the load paints it: the shroud under a see-through windshield,
// and each instrument's base image at its slot, read back from the painted panel image.
#include <gtest/gtest.h>

#include <png.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "aircraft/acf.h"
#include "aircraft/ins_path.h"
#include "aircraft/plane_load.h"
#include "graphics2d/texture.h"
#include "shell/HL_TYPES.h"
#include "shell/constants.h"
#include "shell/text_helpers.h"
#include "tests/graphics2d/g2d_fixture.h"

namespace fs = std::filesystem;

namespace {

struct rgba_image {
    int w = 0, h = 0;
    std::vector<unsigned char> px;   // rows from the top, as stored
    const unsigned char* at(int x, int y_up) const { return &px[((size_t)(h - 1 - y_up) * w + x) * 4]; }
};

rgba_image read_png(const fs::path& f)
{
    rgba_image im;
    png_image pi{};
    pi.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&pi, f.c_str())) return im;
    pi.format = PNG_FORMAT_RGBA;
    im.w = (int)pi.width, im.h = (int)pi.height;
    im.px.resize(PNG_IMAGE_SIZE(pi));
    if (!png_image_finish_read(&pi, nullptr, im.px.data(), 0, nullptr)) im.w = im.h = 0;
    return im;
}

fs::path file_of(std::string p)
{
    for (char& c : p)
        if (c == ':') c = '/';
    return fs::path(SV_APP_DIR) / "Resources" / "bitmaps" / p;
}

struct PanelArt : Drawn {
    void SetUp() override
    {
        Drawn::SetUp();
        const std::string acf = "Aircraft/Rizuz Izize/Larkspur 160/Larkspur 160.acf";
        fs::copy(fs::path(SV_APP_DIR) / "Airfoils", fs::path(folder.app) / "Airfoils", fs::copy_options::recursive);
        fs::create_directories(fs::path(folder.app + acf).parent_path());
        fs::copy_file(fs::path(SV_APP_DIR) / acf, folder.app + acf);
        mnw.tex_res = 4;
        C_to_C((std::string(app_path) + ACF_DEF_PLN_PATH).c_str(), veh[0].path);
        load_plane(0);
    }
};

}  // namespace

// The default aircraft brings no panel of its own: the default panel of its cockpit type
// is painted with every instrument's base image, centred on its slot.
TEST_F(PanelArt, BaseImagesLieAtTheirSlotsInThePaintedPanel)
{
    const veh_struct& v = veh[0];
    ASSERT_FALSE(ren.view_bmp_avail[0]) << "the default aircraft has no panel image of its own";
    const unsigned char* panel = cockpit_array[0];   // 1024 x 1024 RGBA, rows bottom first
    ASSERT_NE(panel, nullptr);
    // the windshield is see-through, the shroud is not
    EXPECT_EQ(panel[((size_t)700 * 1024 + 512) * 4 + 3], 0) << "windshield";
    EXPECT_EQ(panel[((size_t)20 * 1024 + 512) * 4 + 3], 255) << "shroud";

    int checked = 0;
    for (int i = 0; i < VEH_PANEL_SLOTS; i++) {
        const int type = v.ins_type[i];
        if (type != 80 && type != 94 && type != 122 && type != 223) continue;   // a few across the panel
        const rgba_image base = read_png(file_of(ins_path[type]));
        ASSERT_GT(base.w, 0) << ins_path[type];
        const int x0 = (int)v.ins_x[i] - base.w / 2, y0 = (int)v.ins_y[i] - base.h / 2;
        int worst = 0;
        for (int y = 0; y < base.h; y++)
            for (int x = 0; x < base.w; x++) {
                const unsigned char* b = base.at(x, y);
                if (b[3] != 255) continue;   // edges blend with the shroud
                const unsigned char* p = &panel[((size_t)(y0 + y) * 1024 + (x0 + x)) * 4];
                for (int k = 0; k < 3; k++) worst = std::max(worst, std::abs(p[k] - b[k]));
            }
        EXPECT_LE(worst, 2) << "type " << type << " at slot " << i;
        checked++;
    }
    EXPECT_EQ(checked, 4);
}
