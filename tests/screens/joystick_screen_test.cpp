// The joystick and equipment screen (14) under Xvfb at 1024 x 768: a virtual controller
// moved and pressed through SDL, the widgets clicked by label or by their place.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <GL/gl.h>

#include "graphics2d/btn_record.h"
#include "graphics2d/draw2d.h"
#include "io/console_link.h"
#include "io/joystick.h"
#include "render/ren_struct.h"
#include "screens/screens.h"
#include "shell/HL_TYPES.h"
#include "shell/alert.h"
#include "shell/frame.h"
#include "shell/platform/joystick.h"
#include "shell/startup.h"
#include "shell/window.h"
#include "sim/rel_struct.h"
#include "tests/graphics2d/btn_test_input.h"
#include "tests/graphics2d/picture_save.h"
#include "tests/render/unseen_world.h"
#include "tests/shell/app_fixture.h"
#include "tests/sim/shared_start.h"
#include "tests/shell/test_callbacks.h"

namespace {

// Globals outlive a case, so open() clears both flags before the case's own frames run.
bool grab_picture, force_puff1;
float fixed_prd;   // the interface period each frame, when set
std::vector<unsigned char> picture;

// Runs as the shell's update hook and draws only while screen 14 is on top, so an alert or another
// window leaves the recorder and the picture alone. The order matters: the recorder must run
// before manage_joy() draws the widgets, the forced period and tick must be in place before it
// reads them, and the pixels are read after it.
void frame_of_screen()
{
    if (mnw.top_win != 14) return;
    OGL_plot_background();
    BTN_rec_start();
    if (fixed_prd > 0.0f) mnw.prd_UI = fixed_prd;
    if (force_puff1) mnw.puff1 = 1;
    manage_joy();
    if (grab_picture) {
        picture.assign((size_t)mnw.x_res_now * mnw.y_res_now * 3, 0);
        // Rows are packed without padding, because brightness() indexes the picture as y * width +
        // x with three bytes a pixel.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, mnw.x_res_now, mnw.y_res_now, GL_RGB, GL_UNSIGNED_BYTE, picture.data());
    }
}

// The choice boxes drop their list in the last menu slot; pick() looks there for the item
// positions.
constexpr int popup = MNW_MENUS - 1;

std::vector<std::vector<std::string>> alerts;
// Takes the place of the alert window while hooked and keeps the four lines of each alert. A null
// line becomes an empty string, as a std::string cannot be built from null.
void keep_alert(const char* const lines[4], int, const char*, int)
{
    alerts.push_back({});
    for (int i = 0; i < 4; i++) alerts.back().push_back(lines[i] ? lines[i] : "");
}

// The cases share one start of the shell in a whole run.
class JoyScreen : public ::testing::Test {
protected:
    const UnseenWorld unseen_world;   // the screens draw no world
    // -1 means no controller is attached; TearDown() removes one only when this is 0 or more.
    int stick = -1;
    // Brings the shell up with screen 14 on the given tab. The tab and the controller are set
    // before the window opens, so what the screen does on opening already sees them.
    void open(int tab, bool with_stick = true)
    {
        SIM_shared_shell_start();
        set.joyW_tab = tab;
        if (with_stick) {
            // The cases move axes 0 to 2 and press button 37, which must stay within the counts
            // given here.
            stick = PLAT_joy_virtual_add(3, 40, 0);
            ASSERT_GE(stick, 0);
        }
        MACIBM_startwind(14, "test");
        test_update_hook = frame_of_screen;
        TIN_settle();
        grab_picture = force_puff1 = false;
        fixed_prd = 0.0f;
        // A hung case is ended by SIGALRM after 120 seconds; TearDown() cancels the alarm.
        alarm(120);
        TIN_frames(2);
        ASSERT_EQ(mnw.top_win, 14);
        // The cases click and sample at fixed places counted from a 768 high window, so another
        // height would make them miss.
        ASSERT_EQ(mnw.win_dy, 768.0f);
    }
    void TearDown() override
    {
        test_update_hook = nullptr;
        HW_restart();
        if (stick >= 0) PLAT_joy_virtual_remove(stick);
        BTN_rec_stop();
        alarm(0);
    }
    // Finds the widget by its label in the recorded frame and clicks its middle, so a frame must
    // have drawn the widget before this is called.
    static void click(const char* label)
    {
        btn_rec_struct r{};
        ASSERT_TRUE(BTN_rec_find(label, &r)) << label;
        TIN_click_at(TIN_cx(r), TIN_cy(r));
    }
    // drops the choice box at (x, y) and picks item v of its list
    static void pick(float x, float y, int v)
    {
        TIN_click_at(x + 10, y + 3);
        ASSERT_EQ(mnw.menu_up, popup);
        // The item corners are read after the list has dropped; the small offsets put the click
        // inside the item rather than on its edge.
        const float ix = mnw.itemx1[popup][v] + 4, iy = mnw.itemy1[popup][v] + 6;
        TIN_click_at(ix, iy);
        TIN_frames(1);
    }
    // Scales to the 16-bit range of SDL axes: 0.3 becomes 9830, which the screen's raw data shows
    // as 30 percent. The frame that follows lets the screen read it.
    void move_axis(int i, float r)   // r -1..1
    {
        PLAT_joy_virtual_axis(stick, i, (int)lroundf(r * 32767.0f));
        TIN_frames(1);
    }
    void press(int b, int down)
    {
        PLAT_joy_virtual_button(stick, b, down);
        TIN_frames(1);
    }
    static std::string command(int n) { return std::string("|") + mnw.text[1000 + n]; }
    // Sum of the three colour channels, 0 to 765, from the last grabbed picture. glReadPixels
    // starts at the bottom row, so y counts upward as the window's does.
    static int brightness(float x, float y)
    {
        const size_t i = ((size_t)lroundf(y) * mnw.x_res_now + (size_t)lroundf(x)) * 3;
        return picture[i] + picture[i + 1] + picture[i + 2];
    }
    // Taking the maximum of a small patch lets a thin mark be found even when rounding puts it a
    // pixel or two off.
    static int brightest(float x, float y)   // over the 5 x 5 pixels around
    {
        int b = 0;
        for (int dy = -2; dy <= 2; dy++)
            for (int dx = -2; dx <= 2; dx++) b = std::max(b, brightness(x + dx, y + dy));
        return b;
    }
    // Axis rows go down the screen 40 apart: row 0 is at 635, row 4 at 475.
    static float row_y(int i) { return 768.0f - 133.0f - 40.0f * i; }
};

TEST_F(JoyScreen, ANewRoleEmptiesTheAxisTravelAndMovingItWidensIt)
{
    open(0);
    move_axis(0, 0.5f);
    ASSERT_LT(mnw.lo_raw_dat[0], mnw.hi_raw_dat[0]) << "travel seen before the role";
    pick(50, row_y(0), 1);
    EXPECT_EQ(mnw.joy_AXIS_use[0], 1);
    // The emptied travel takes in the axis's present position at once, so both ends are the same
    // value. The two moves below then widen it to the full -100 to 100.
    EXPECT_EQ(mnw.lo_raw_dat[0], mnw.hi_raw_dat[0]) << "emptied: no travel until the axis moves";
    move_axis(0, -1.0f);
    move_axis(0, 1.0f);
    EXPECT_NEAR(mnw.lo_raw_dat[0], -100.0f, 0.1f);
    EXPECT_NEAR(mnw.hi_raw_dat[0], 100.0f, 0.1f);
}

TEST_F(JoyScreen, PedalRolesSetTheBrakeFlags)
{
    open(0);
    struct Case { int role; int nobrk, wibrk; };
    // Role 3 alone reports pedals without brakes, roles 6 and 7 pedals with brakes, and role 0
    // neither.
    const Case cases[] = {{3, 1, 0}, {6, 0, 1}, {7, 0, 1}, {0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.role);
        pick(50, row_y(4), c.role);
        if (c.role != 3) mnw.joy_AXIS_use[2] = 3;   // rudder on another axis: the toe brakes still win
        // The line above has just put a rudder on axis 2; it must go again, or the last case would
        // still report pedals without brakes.
        if (c.role == 0) mnw.joy_AXIS_use[2] = 0;
        TIN_frames(1);
        EXPECT_EQ(mnw.joy_AXIS_use[4], c.role);
        EXPECT_EQ(mnw.eq_ped_nobrk, c.nobrk);
        EXPECT_EQ(mnw.eq_ped_wibrk, c.wibrk);
    }
}

TEST_F(JoyScreen, CalibrateEmptiesEveryAxisAndSaysHowToMoveThem)
{
    open(0);
    move_axis(1, 0.3f);
    // The list is shared by the cases, so alerts kept by an earlier one would upset the count.
    alerts.clear();
    ALERT_set_hook(keep_alert);
    click(mnw.text[589]);
    ALERT_set_hook(nullptr);
    ASSERT_EQ(alerts.size(), 1u);
    for (int k = 0; k < 4; k++) EXPECT_EQ(alerts[0][k], mnw.text[590 + k]);
    EXPECT_EQ(mnw.top_win, 14) << "the alert reopens the screen";
    // Emptied, then the pass of the same frame sees each axis where it rests.
    for (int i = 0; i < MNW_AXES; i++) EXPECT_EQ(mnw.lo_raw_dat[i], mnw.hi_raw_dat[i]) << i;
    // Axis 1 was left at 0.3, so both ends of its travel are 30, not 0.
    EXPECT_NEAR(mnw.lo_raw_dat[1], 30.0f, 0.1f);
}

TEST_F(JoyScreen, APressedButtonSelectsItsCellAndAClickedCommandIsStoredForIt)
{
    open(0);
    mnw.joy_BUTN_use[37] = 116;   // trigger failure
    rel.fail_key_hit = 0;
    press(37, 1);
    press(37, 0);
    // The press moves the selection to the button's cell; the command clicked below goes to
    // whichever cell is selected.
    EXPECT_EQ(button_sel, 37);
    EXPECT_EQ(rel.fail_key_hit, 0) << "no command runs while assigning";

    btn_rec_struct r{};
    ASSERT_TRUE(BTN_rec_find(command(117).c_str(), &r));
    EXPECT_NEAR(r.x1, 912.0f, 12.0f);
    EXPECT_NEAR(TIN_cy(r), 354.0f, 10.0f);
    click(command(117).c_str());
    EXPECT_EQ(mnw.joy_BUTN_use[37], 117);

    TIN_click_at(350, 768 - 100);   // cell 0
    EXPECT_EQ(button_sel, 0);
    click(command(1).c_str());
    EXPECT_EQ(mnw.joy_BUTN_use[0], 1);
    for (int n = 0; n < 118; n++) {
        ASSERT_TRUE(BTN_rec_find(command(n).c_str(), &r)) << n;
        EXPECT_TRUE(r.x1 >= 0 && r.x2 <= 1024 && r.y1 >= 0 && r.y2 <= 768) << n;
    }
    grab_picture = true;
    TIN_frames(1);
    PICT_save("joystick_screen_axes", mnw.x_res_now, mnw.y_res_now, picture);
}

// Types 1 and 11 hide the calibrate button but keep the command list, while type 12 leaves the
// button in place. Picking from one equipment list on tab 2 then sets the other to 0.
TEST_F(JoyScreen, AConsoleTakesTheAxesAndOneListClearsTheOther)
{
    open(0);
    btn_rec_struct r{};
    for (int type : {1, 11}) {
        mnw.eq_cirrusII_fun = type;
        TIN_frames(1);
        EXPECT_FALSE(BTN_rec_find(mnw.text[589], &r)) << type;
        EXPECT_TRUE(BTN_rec_find(command(117).c_str(), &r)) << type;
    }
    mnw.eq_cirrusII_fun = 12;   // radio stack only: the stick stays
    TIN_frames(1);
    EXPECT_TRUE(BTN_rec_find(mnw.text[589], &r));

    set.joyW_tab = 2;
    mnw.eq_cirrusII_fun = 4;
    TIN_frames(1);
    ASSERT_TRUE(BTN_rec_find(mnw.text[158], &r));
    // The 3 taken off cancels the 3 that pick() adds, so the click falls level with the middle of
    // the label.
    pick(150, TIN_cy(r) - 3, 2);
    EXPECT_EQ(mnw.eq_cirrusII_app, 2);
    EXPECT_EQ(mnw.eq_cirrusII_fun, 0);
}

TEST_F(JoyScreen, BadPreferencesShowAndStoreNone)
{
    open(0);
    button_sel = 200;
    mnw.joy_AXIS_use[0] = 40;
    mnw.joy_AXIS_use[1] = -1;
    mnw.joy_BUTN_use[5] = 500;
    mnw.eq_cirrusII_fun = 13;
    mnw.eq_cirrusII_app = -2;
    net.ser_com = 7;
    // One frame of the axes tab must correct all of these, the equipment and port choices of the
    // other tab included.
    TIN_frames(1);
    EXPECT_EQ(button_sel, 0);
    EXPECT_EQ(mnw.joy_AXIS_use[0], 0);
    EXPECT_EQ(mnw.joy_AXIS_use[1], 0);
    EXPECT_EQ(mnw.joy_BUTN_use[5], 0);
    EXPECT_EQ(mnw.eq_cirrusII_fun, 0);
    EXPECT_EQ(mnw.eq_cirrusII_app, 0);
    EXPECT_EQ(net.ser_com, 0);
    PLAT_joy_virtual_remove(stick);   // unplugged while the tab is open
    // Keeps TearDown() from removing the same controller again.
    stick = -1;
    TIN_frames(3);
    EXPECT_EQ(mnw.top_win, 14);
}

// ---- tab 1 ----

TEST_F(JoyScreen, TheDampingSliderShowsOneMinusTheStoredValue)
{
    open(1);
    mnw.damp_rat[0] = 0.2f;
    TIN_frames(1);
    EXPECT_FLOAT_EQ(mnw.damp_rat[0], 0.2f) << "turned back after the slider draws";
    btn_rec_struct r{};
    ASSERT_TRUE(BTN_rec_find(mnw.text[163], &r));
    // 0.3 along a track that starts at 330 and is 160 wide, x = 378. The slider shows one minus
    // the value, so 0.7 is stored.
    const float x = 330.0f + 0.3f * 160.0f, y = TIN_cy(r);
    TIN_down(x, y);
    TIN_frames(2);
    TIN_up(x, y);
    TIN_frames(1);
    EXPECT_NEAR(mnw.damp_rat[0], 0.7f, 0.01f);

    mnw.damp_rat[1] = 3.0f;
    mnw.damp_rat[2] = NAN;
    TIN_frames(1);
    EXPECT_EQ(mnw.damp_rat[1], 1.0f) << "held to fully damped";
    EXPECT_EQ(mnw.damp_rat[2], 0.0f);
}

TEST_F(JoyScreen, TheNullZoneRisesToTheStickAndDecaysWhenItRests)
{
    open(1);
    // The full travel is set by hand, so an axis at 1 counts as full deflection without being
    // swept first.
    for (int i = 0; i < MNW_AXES; i++) {
        mnw.lo_raw_dat[i] = -100.0f;
        mnw.hi_raw_dat[i] = 100.0f;
    }
    mnw.has_joy = 1;   // the stick moved earlier in the run
    mnw.joy_AXIS_use[1] = 1;   // pitch
    mnw.joy_power_rat[0] = 1.0f;   // the gentlest curve: |x|^1.5
    for (float& z : mnw.joy_null_rat) z = 0.0f;
    fixed_prd = 1.0f / 60.0f;
    // The inverse of the curve: the stick goes to about 0.543, and 0.543 to the power 1.5 is 0.4.
    move_axis(1, powf(0.4f, 1.0f / 1.5f));
    EXPECT_NEAR(mnw.joy_null_rat[0], 0.4f, 0.002f) << "within the frame the stick moved";
    TIN_frames(5);
    EXPECT_NEAR(mnw.joy_null_rat[0], 0.4f, 0.002f) << "held there while the stick is held";

    move_axis(1, 0.0f);
    TIN_frames(59);
    // move_axis() ran one frame and the loop 59 more. Each frame multiplies the zone by 1 - 1/60,
    // so 60 of them leave about 0.146 of the 0.4.
    EXPECT_NEAR(mnw.joy_null_rat[0], 0.4f * powf(1.0f - 1.0f / 60.0f, 60.0f), 0.002f);

    mnw.joy_AXIS_use[0] = 2;   // roll
    mnw.joy_AXIS_use[2] = 4;   // throttle
    mnw.joy_power_rat[1] = 1.0f;
    move_axis(0, 0.5f);
    move_axis(2, 0.2f);
    // Set before the last move, because the single frame that move_axis() runs is the one to be
    // kept.
    grab_picture = true;
    move_axis(1, 0.9f);
    grab_picture = false;
    PICT_save("joystick_screen_response", mnw.x_res_now, mnw.y_res_now, picture);

    // The stick's mark in full colour 42 at (126 + 50 roll, 334 - 50 pitch); the null
    // zone's opposite corner only in its faint fill. The throttle's bar first after the
    // right brake, filled to 0.6 of its 100.
    const float roll = powf(0.5f, 1.5f), pitch = powf(0.9f, 1.5f);
    // Roll is about 0.354 and pitch 0.854, so the mark is near (144, 291) and the opposite corner
    // near (108, 377).
    EXPECT_GT(brightest(126 + 50 * roll, 334 - 50 * pitch), 450);
    EXPECT_LT(brightest(126 - 50 * roll, 334 + 50 * pitch), 450);
    // An axis at 0.2 is 0.6 of the way from -100 to 100, so the bar that starts at 284 is filled
    // up to 344: 314 is inside the fill and 364 above it.
    const int filled = brightness(226, 284 + 30), above = brightness(226, 284 + 80), empty = brightness(256, 314);
    EXPECT_GT(filled, above + 60);
    EXPECT_LT(std::abs(above - empty), 20) << "the next bar, engine 1's throttle, is empty";

    fixed_prd = 5.0f;   // a stall: the zone starts again from the stick, never negative
    TIN_frames(1);
    // With a period of 5 the plain decay factor would be 1 - 5 = -4, which would turn the zone
    // negative.
    EXPECT_GE(mnw.joy_null_rat[0], 0.0f);
    EXPECT_LE(mnw.joy_null_rat[0], 1.0f);
}

TEST_F(JoyScreen, OpeningOnTheResponseTabEmptiesTheConsoleCalibrationAndClosingEndsAutoCoordination)
{
    // Ordinary values first, so the limits checked below can only come from the opening of the
    // screen. The minimum lies above the maximum there, which marks a range with no reading yet.
    for (int i = 0; i < MNW_THRO_CHANS; i++) mnw.PFC_thro_min[i] = mnw.PFC_thro_max[i] = 0.5f;
    open(1);
    for (int i = 0; i < MNW_THRO_CHANS; i++) {
        EXPECT_FLOAT_EQ(mnw.PFC_thro_min[i], 9999.9f);
        EXPECT_FLOAT_EQ(mnw.PFC_thro_max[i], -9999.9f);
    }
    click(mnw.text[162]);
    EXPECT_EQ(set.auto_coord_helos, 1);
    mnw.joy_AXIS_use[5] = 3;
    // Opening window 0 closes this screen, and the closing is where the rudder role on axis 5
    // switches the setting off.
    MACIBM_startwind(0, "test");
    EXPECT_EQ(set.auto_coord_helos, 0) << "the rudder axis coordinates by hand";
}

// ---- tab 2 ----

TEST_F(JoyScreen, TheCheckBoxesStoreIntoTheirFields)
{
    open(2);
    struct Case { int text; int32_t* field; };
    const Case cases[] = {
        {150, &mnw.eq_FLcollec},   {151, &mnw.eq_FLradios},       {152, &mnw.eq_FLthroquad},
        {153, &mnw.eq_VRFseat},    {155, &mnw.eq_rcjoy},          {156, &mnw.eq_eDimensional},
        {160, &mnw.eq_pfc_pedals}, {161, &mnw.eq_pfc_cirrus},     {620, &mnw.eq_pfc_center_con},
        {612, &mnw.eq_pfc_brake_tog},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        *c.field = 0;
        click(mnw.text[c.text]);
        EXPECT_EQ(*c.field, 1);
    }
    // Each value lies outside its range and is held to the nearest end: 0 to 1, 9 to 4 and 400 to
    // 180.
    ren.elum_dx = 0;
    ren.elum_renders = 9;
    ren.elum_ref_psi = 400.0f;
    TIN_frames(1);
    EXPECT_EQ(ren.elum_dx, 1);
    EXPECT_EQ(ren.elum_renders, 4);
    EXPECT_EQ(ren.elum_ref_psi, 180.0f);
    grab_picture = true;
    TIN_frames(1);
    PICT_save("joystick_screen_equipment", mnw.x_res_now, mnw.y_res_now, picture);
}

// The port is shut and opened again on the once-a-second pass, so a new port takes
// effect within a second; without a console it is never touched.
TEST_F(JoyScreen, TheSecondTickReopensThePortOnlyWithAConsole)
{
    // A pseudo-terminal serves as a serial port that can be opened; its other side has to be
    // granted and unlocked before anyone can open it.
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    open(2, false);
    HW_restart();
    // net.ser_com picks between these two: port 0 cannot be opened, port 1 can.
    HW_set_port(0, "/nonexistent/tty");
    HW_set_port(1, ptsname(master));
    alerts.clear();
    ALERT_set_hook(keep_alert);

    mnw.eq_cirrusII_fun = mnw.eq_cirrusII_app = 0;
    net.ser_com = 1;
    // Makes every frame a once-a-second pass, so three frames try the port three times without
    // waiting.
    force_puff1 = true;
    TIN_frames(3);
    EXPECT_EQ(HW_port_open(), 0) << "no console: no open";

    mnw.eq_cirrusII_fun = 1;
    net.ser_com = 0;
    TIN_frames(3);
    EXPECT_EQ(HW_port_open(), 0);
    EXPECT_EQ(alerts.size(), 1u) << "one alert for the missing port, then silence";
    // The console's alert closes to the flight; the user comes back to pick the other port.
    MACIBM_startwind(14, "test");
    TIN_frames(3);
    // Coming back to the screen with the same missing port must not raise the alert again.
    EXPECT_EQ(alerts.size(), 1u);

    net.ser_com = 1;
    TIN_frames(1);
    EXPECT_EQ(HW_port_open(), 1) << "the other port, within the tick";
    // The hook would set the tick again on its next frame, so the flag is cleared before the tick
    // itself.
    force_puff1 = false;
    mnw.puff1 = 0;
    ALERT_set_hook(nullptr);
    HW_restart();
    close(master);
}

}  // namespace
