// The editor's design windows under test: a started program with the shipped aircraft,
// airfoils and weapons, an aircraft read as the open dialog reads it, one frame drawn
// with its widgets recorded, and the screen kept as a picture.
#pragma once
#include <GL/gl.h>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "aircraft/acf.h"
#include "apps/hullwright/hw_commands.h"
#include "apps/hullwright/hw_files.h"
#include "apps/hullwright/hw_frame.h"
#include "graphics2d/btn_record.h"
#include "graphics2d/draw2d.h"
#include "shell/HL_TYPES.h"
#include "tests/graphics2d/g2d_fixture.h"
#include "tests/graphics2d/picture_save.h"

inline const char* const HW_LARKSPUR = "Aircraft/Rizuz Izize/Larkspur 160/Larkspur 160.acf";

class HwWindow : public Drawn {
protected:
    void SetUp() override
    {
        Drawn::SetUp();
        for (const char* sub : {"Aircraft", "Airfoils", "Weapons"}) folder.share(sub);
        mnw.menu_up = -1;
        mnw.prd_FM = 1.0f / 30.0f;
    }
    // the aircraft at rel below the application folder into slot 0
    void open(const std::string& rel)
    {
        snprintf(veh[0].path, sizeof veh[0].path, "%s%s", app_path, rel.c_str());
        snprintf(veh[0].name, sizeof veh[0].name, "%s", std::filesystem::path(rel).filename().c_str());
        read_acf(1, 0);
        ASSERT_TRUE(HW_read_acf_ok()) << rel;
    }
    // one frame with the widget record on, the mouse at window point (x, y): clicked in
    // this frame, or lifted (which ends a drag that press began)
    static void frame(float x = -100, float y = -100, int click = 0, int lifted = 0)
    {
        mnw.mx = x;
        mnw.my = y;
        mnw.mouse_clicked = click;
        mnw.mouse_lifted = lifted;
        if (lifted) mnw.now_dragging = 0;
        BTN_rec_start();
        OGL_plot_background();
        HW_frame();
        BTN_rec_stop();
        mnw.mouse_clicked = mnw.mouse_lifted = 0;
    }
    // the button pressed at (x, y) and held down for the frames after it, as for a drag
    static void press(float x, float y)
    {
        mnw.now_dragging = 1;
        frame(x, y, 1);
    }
    // The thrust point count stepped down by two on its units digit in the engine window,
    // then up again as the designer would: the parts given are off while it is low.
    static void thrust_points_down_and_up(std::initializer_list<int> off)
    {
        HW_menu(604);
        set.engnW_tab = 1;
        frame();
        btn_rec_struct count{};
        ASSERT_TRUE(BTN_rec_find(mnw.text[52], &count));
        const int was = veh[0].num_thrustpoints;
        auto step = [&](bool up) {
            press(count.x1 - mnw.win_x + 5, count.y1 - mnw.win_y + (up ? 26.0f : 10.0f));
            frame(-100, -100, 0, 1);
        };
        step(false), step(false);
        ASSERT_EQ(veh[0].num_thrustpoints, was - 2);
        for (int p : off) EXPECT_EQ(veh[0].part_eq[p], 0) << p << " off with its point";
        step(true), step(true);
        ASSERT_EQ(veh[0].num_thrustpoints, was);
    }
    // the record's bytes, as the file holds them
    static std::string image() { return std::string(reinterpret_cast<const char*>(&veh[0].is_APL), VEH_IMAGE_BYTES); }
    // The record's bytes kept in one buffer for a whole case, to tell whether a drawing
    // wrote into it: a fresh copy of the 600 KB for each drawing cost more than the drawing
    // (each a new mapping under the sanitiser).
    class KeptImage {
    public:
        void keep() { memcpy(bytes.data(), &veh[0].is_APL, VEH_IMAGE_BYTES); }
        bool changed() const { return memcmp(bytes.data(), &veh[0].is_APL, VEH_IMAGE_BYTES) != 0; }

    private:
        std::vector<char> bytes = std::vector<char>(VEH_IMAGE_BYTES);
    };
    // every shipped aircraft, below the application folder
    std::vector<std::string> shipped() const
    {
        std::vector<std::string> all;
        for (const auto& e : std::filesystem::recursive_directory_iterator(folder.app + "Aircraft"))
            if (e.path().extension() == ".acf") all.push_back(std::filesystem::relative(e.path(), folder.app).string());
        return all;
    }
};

// the screen as drawn, kept under its name when pictures are asked for
inline void HW_keep_picture(const char* name)
{
    std::vector<unsigned char> px((size_t)mnw.x_res_now * mnw.y_res_now * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, mnw.x_res_now, mnw.y_res_now, GL_RGB, GL_UNSIGNED_BYTE, px.data());
    PICT_save(name, mnw.x_res_now, mnw.y_res_now, px);
}
