// The simulator's services to plug-ins through the hook record, in a started program
// under Xvfb: the mouse and the menu-bar strip, texture numbers, fonts and the sign
// option, the graphics state read back from OpenGL, the local frame against an
// independent Earth-centred rotation, key and button commands, menus, language,
// versions and the indexes a plug-in may get wrong.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>
#include "io/io_services.h"
#include "io/plugin_draw.h"
#include "io/plugin_host.h"
#include "shell/HL_TYPES.h"
#include "shell/gl_state.h"
#include "shell/math_helpers.h"
#include "tests/graphics2d/g2d_fixture.h"
#include "tests/graphics2d/gl_record.h"
#include "tests/shell/input_callbacks.h"

namespace {

// The button doubles append here in call order, each under the name of the routine called, so one
// comparison checks routine, command and sequence together.
std::vector<std::pair<const char*, int>> buttons;

// Runs on the drawing fixture, whose set-up comes first, and then fills the complete hook record.
// The two logs are globals and are emptied so that no test sees an earlier one's calls.
class PluginServices : public Drawn {
protected:
    SVHKHooks h{};
    void SetUp() override
    {
        Drawn::SetUp();
        SVP_fill_hooks(&h);
        buttons.clear();
        test_keys.clear();
    }
};

}  // namespace

// Recording doubles of the joystick button routines.
void JOY_press_one(int cmd) { buttons.push_back({"press_one", cmd}); }
void JOY_release_one(int cmd) { buttons.push_back({"release_one", cmd}); }
void JOY_press_always(int cmd) { buttons.push_back({"press_always", cmd}); }
void JOY_release_always(int cmd) { buttons.push_back({"release_always", cmd}); }

TEST_F(PluginServices, TheRecordCarriesItsVersionSizeAndEverySlot)
{
    EXPECT_EQ(h.version, 2);
    EXPECT_EQ(h.structSize, (int)sizeof(SVHKHooks));
    void* slots[51];
    // The record opens with two 4-byte integers, version and size, and the rest is read as a plain
    // array of 51 pointers. A new member in the record needs this count changed; the message
    // numbers slots from 1.
    memcpy(slots, (const char*)&h + 8, sizeof slots);
    for (int s = 0; s < 51; s++) EXPECT_NE(slots[s], nullptr) << "slot " << s + 1;
    EXPECT_EQ(h.SVHKDrawPlane_f, &SVDrawPlane);
}

TEST_F(PluginServices, TheMouseInTheMenuBarStripIsHeldToItsEdgeUnlessUnclamped)
{
    mnw.y_off = 8.0f;
    mnw.mx = 100.7f;
    mnw.win_dx = 1024.9f;
    mnw.win_dy = 768.2f;
    // Positions are cut towards zero, so -4.5 becomes -4 and not -5. With clamping, 770.6 is held
    // to 758, and 758 itself passes unchanged.
    struct { float my; int unclamped, want; } rows[] = {{770.6f, 0, 758}, {770.6f, 1, 770}, {300.9f, 0, 300},
                                                        {758.0f, 0, 758}, {-4.5f, 1, -4}};
    for (const auto& r : rows) {
        mnw.my = r.my;
        int x = 0, y = 0;
        h.SVHKGetMouseLocation_f(&x, &y, r.unclamped);
        EXPECT_EQ(x, 100);
        EXPECT_EQ(y, r.want) << r.my << " " << r.unclamped;
    }
    h.SVHKGetMouseLocation_f(nullptr, nullptr, 0);
    int w = 0, ht = 0;
    h.SVHKGetScreenSize_f(&w, &ht);
    EXPECT_EQ(w, 1024);
    EXPECT_EQ(ht, 768);
}

TEST_F(PluginServices, TextureNumbersAreFreeOnesFrom9142AndNotReserved)
{
    int a[2] = {}, b[2] = {};
    h.SVHKGenerateTextureIDs_f(a, 2);
    h.SVHKGenerateTextureIDs_f(b, 2);
    EXPECT_GE(a[0], 9142);
    EXPECT_GT(a[1], a[0]);
    // Asking twice gives the same numbers because nothing has been bound yet: a number counts as
    // taken once OpenGL has a texture under it, not when it is handed out.
    EXPECT_EQ(a[0], b[0]);
    EXPECT_EQ(a[1], b[1]);
    glBindTexture(GL_TEXTURE_2D, (GLuint)a[0]);   // now it exists: the next call passes it by
    h.SVHKGenerateTextureIDs_f(b, 1);
    EXPECT_NE(b[0], a[0]);
    glBindTexture(GL_TEXTURE_2D, 0);
    o_tex[0] = -1;
    // Only the ids 0 to 2 have a texture among these rows; those outside answer 0.
    struct { int id, want; } rows[] = {{0, 468}, {1, 424}, {2, 425}, {3, 0}, {-1, 0}};
    for (const auto& r : rows) EXPECT_EQ(h.SVHKGetTexture_f(r.id), r.want) << r.id;
}

TEST_F(PluginServices, FontSizesComeFromTheTableAndUnknownFontsHaveNone)
{
    struct { int font, w, ht, digits; } rows[] = {{1, 7, 10, 0}, {4, 10, 10, 0}, {8, 6, 11, 1}, {17, 14, 11, 0},
                                                  {18, 0, 0, 0}, {-1, 0, 0, 0}};
    for (const auto& r : rows) {
        // Starting from 9 proves that an unknown font has zeros written, rather than its outputs
        // left alone.
        int w = 9, ht = 9, d = 9;
        h.SVHKGetFontDimensions_f(r.font, &w, &ht, &d);
        EXPECT_EQ(w, r.w) << r.font;
        EXPECT_EQ(ht, r.ht) << r.font;
        EXPECT_EQ(d, r.digits) << r.font;
    }
    h.SVHKGetFontDimensions_f(2, nullptr, nullptr, nullptr);
}

TEST_F(PluginServices, TheSignOptionActsOnlyInThePanelFonts)
{
    float white[3] = {1, 1, 1};
    // Returns the recorded OpenGL calls of one number, so two drawings can be compared without
    // reading pixels.
    auto drawn = [&](int font, int sign) {
        GLR_start();
        h.SVHKDrawNumber_f(white, 100, 100, 42.0, 3, 0, sign, font);
        return GLR_stop();
    };
    EXPECT_EQ(drawn(2, 1), drawn(2, 0));
    // Without this check, two empty recordings would also pass as equal above.
    EXPECT_FALSE(drawn(2, 0).empty());
    EXPECT_NE(drawn(8, 1), drawn(8, 0));   // the panel digits show the plus
    EXPECT_TRUE(drawn(18, 0).empty());
    EXPECT_TRUE(drawn(-1, 0).empty());
    GLR_start();
    char text[] = "PLUG";
    // An unknown font and a missing colour each make the call draw nothing.
    h.SVHKDrawString_f(white, 10, 10, text, nullptr, 18);
    h.SVHKDrawString_f(nullptr, 10, 10, text, nullptr, 1);
    EXPECT_TRUE(GLR_stop().empty());
    float rgb[3] = {0.25f, 0.5f, 0.75f};
    h.SVHKDrawString_f(rgb, 10, 10, text, nullptr, 1);
    // The caller's colour is copied into entry 98 of the colour table, so that entry changes with
    // each coloured text.
    EXPECT_EQ(col_rgb[98][0], 0.25f);
    EXPECT_EQ(col_rgb[98][2], 0.75f);
}

TEST_F(PluginServices, TheGraphicsStateReadsBackFromOpenGL)
{
    struct { int test, blend; } alpha[] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
    for (const auto& a : alpha) {
        // The arguments are fog, number of texture units, lighting, alpha test, blending, depth
        // test and depth writing. The four rows show that alpha test and blending switch
        // independently.
        h.SVHKSetGraphicsState_f(0, 0, 0, a.test, a.blend, 1, 1);
        EXPECT_EQ(glIsEnabled(GL_ALPHA_TEST), a.test ? GL_TRUE : GL_FALSE) << a.test << a.blend;
        EXPECT_EQ(glIsEnabled(GL_BLEND), a.blend ? GL_TRUE : GL_FALSE) << a.test << a.blend;
        EXPECT_EQ(glIsEnabled(GL_DEPTH_TEST), GL_TRUE);
    }
    h.SVHKSetGraphicsState_f(1, 0, 1, 0, 0, 0, 0);
    EXPECT_EQ(glIsEnabled(GL_FOG), GL_TRUE);
    EXPECT_EQ(glIsEnabled(GL_LIGHTING), GL_TRUE);
    EXPECT_EQ(glIsEnabled(GL_LIGHT0), GL_TRUE);
    EXPECT_EQ(glIsEnabled(GL_DEPTH_TEST), GL_FALSE);
    // Starts as true, so the expected false has to come from OpenGL.
    GLboolean mask = GL_TRUE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &mask);
    EXPECT_EQ(mask, GL_FALSE);

    ASSERT_GE(ren.num_tex_units, 2) << "the software driver offers several units";
    ASSERT_TRUE(p_glActiveTextureARB);
    // Texturing is enabled per unit, so the query has to select the unit first. Unit 0 is selected
    // again afterwards, since later calls act on whichever unit is active.
    auto unit_on = [](int u) {
        p_glActiveTextureARB(GL_TEXTURE0_ARB + u);
        const GLboolean on = glIsEnabled(GL_TEXTURE_2D);
        p_glActiveTextureARB(GL_TEXTURE0_ARB);
        return on == GL_TRUE;
    };
    h.SVHKSetGraphicsState_f(0, 2, 0, 0, 0, 0, 1);
    EXPECT_TRUE(unit_on(0));
    EXPECT_TRUE(unit_on(1));
    EXPECT_FALSE(unit_on(2));
    EXPECT_EQ(num_texes, 2);
    // Asking for no units must also switch off those the previous call enabled.
    h.SVHKSetGraphicsState_f(0, 0, 0, 0, 0, 0, 1);
    EXPECT_FALSE(unit_on(0));
    EXPECT_FALSE(unit_on(1));
    EXPECT_EQ(num_texes, 0);
    // Counts out of range are brought into it: 99 ends at 4 or fewer, and -3 at 0.
    h.SVHKSetGraphicsState_f(0, 99, 0, 0, 0, 0, 1);   // more units than there can be
    EXPECT_LE(num_texes, 4);
    h.SVHKSetGraphicsState_f(0, -3, 0, 0, 0, 0, 1);
    EXPECT_EQ(num_texes, 0);
    // There is nothing to compare after these two; the calls have to return without touching a
    // unit that does not exist.
    h.SVHKBindTexture2d_f(468, 7);   // no such unit: nothing
    h.SVHKBindTexture2d_f(468, -1);
}

TEST_F(PluginServices, TheLocalFrameMatchesAnEarthCentredRotation)
{
    env.planet = 0;
    con.planet_rad = 6378145.0f;
    // The region spans 2 degrees of latitude and 3 of longitude from its south-west corner, which
    // puts the local origin at 34 north, 116.5 west.
    env.lat_sou = 33.0f;
    env.lon_wes = -118.0f;
    const double R = con.planet_rad, d2r = M_PI / 180.0;
    const double p0 = 34.0 * d2r, l0 = -116.5 * d2r;   // the region's centre
    // East, up and south at the centre, in Earth-centred axes.
    const double up[3] = {cos(p0) * cos(l0), cos(p0) * sin(l0), sin(p0)};
    const double east[3] = {-sin(l0), cos(l0), 0.0};
    const double south[3] = {sin(p0) * cos(l0), sin(p0) * sin(l0), -cos(p0)};
    struct { double x, y, z; } pts[] = {{0, 0, 0}, {25000, 300, -40000}, {-90000, 1500, 60000}, {5, 12000, 7}};
    for (const auto& p : pts) {
        double e[3];
        // The expected point starts on the sphere's surface at the centre and adds the local
        // offsets along their axes: x east, y up, z south. North is therefore negative z.
        for (int k = 0; k < 3; k++) e[k] = R * up[k] + p.x * east[k] + p.y * up[k] + p.z * south[k];
        const double dist = sqrt(e[0] * e[0] + e[1] * e[1] + e[2] * e[2]);
        double lat, lon, alt;
        h.SVHKLocalToWorld_f(p.x, p.y, p.z, &lat, &lon, &alt);
        EXPECT_NEAR(lat, asin(e[2] / dist) / d2r, 1e-9) << p.x;
        EXPECT_NEAR(lon, atan2(e[1], e[0]) / d2r, 1e-9) << p.x;
        // Altitude is the distance from the Earth's centre less the radius, so a point far out on
        // the flat local plane with small y lies higher than y says.
        EXPECT_NEAR(alt, dist - R, 1e-6) << p.x;
        // and back through the forward conversion, unrounded
        double x, y, z;
        xdob_xyz_with_latlonel(&x, &y, &z, lat, lon, alt);
        EXPECT_NEAR(x, p.x, 1e-6);
        EXPECT_NEAR(y, p.y, 1e-6);
        EXPECT_NEAR(z, p.z, 1e-6);
        double fx, fy, fz;
        h.SVHKWorldToLocal_f(lat, lon, alt, &fx, &fy, &fz);
        // The service rounds its results to single precision although it hands out doubles, so the
        // exact comparison casts the unrounded value the same way.
        EXPECT_EQ(fx, (double)(float)x);
        EXPECT_EQ(fz, (double)(float)z);
    }
    double lat, lon, alt;
    // A point on the surface one degree north has dropped below the local plane: y is about -971 m
    // and z about -111.3 km.
    h.SVHKLocalToWorld_f(0.0, R * (cos(d2r) - 1.0), -R * sin(d2r), &lat, &lon, &alt);   // 1 degree north
    EXPECT_NEAR(lat, 35.0, 1e-9);
    EXPECT_NEAR(lon, -116.5, 1e-9);
    EXPECT_NEAR(alt, 0.0, 1e-6);
}

TEST_F(PluginServices, KeyCommandsPressTheUsersKeysAndButtonListsEndAtZero)
{
    // Gives each key a printable character from 33 to 122, so that the expected list can tell
    // which key was pressed.
    for (int k = 0; k < MNW_KEYS; k++) mnw.key[k] = (char)(33 + k % 90);
    // These commands have no key behind them and must press nothing.
    for (int c : {8, 19, 94, -1, 1000}) h.SVHKCommandKeyStroke_f(c);
    EXPECT_TRUE(test_keys.empty());
    h.SVHKCommandKeyStroke_f(93);
    h.SVHKCommandKeyStroke_f(27);
    h.SVHKCommandKeyStroke_f(6);
    // Commands 27 and 6 use the key one place higher, 28 and 7, while 93 is a case of its own and
    // uses key 6.
    const std::vector<std::pair<int, int>> want = {{0, mnw.key[6]}, {0, mnw.key[28]}, {0, mnw.key[7]}};
    EXPECT_EQ(test_keys, want);

    // Commands are translated one by one: 1 becomes 2, 93 becomes 85 and 40 becomes 54. The
    // unknown 94 and -3 are skipped without ending the list; the 0 ends it, so 5 is not reached.
    const int list[] = {1, 94, -3, 93, 40, 0, 5};
    // The second argument chooses press or release, the third the "one" or "always" routine; the
    // four calls cover each pairing.
    h.SVHKCommandButtonPress_f(list, 0, 0);
    h.SVHKCommandButtonPress_f(list, 0, 1);
    h.SVHKCommandButtonPress_f(list, 1, 0);
    h.SVHKCommandButtonPress_f(list, 1, 1);
    h.SVHKCommandButtonPress_f(nullptr, 0, 0);
    // Copied into strings so that the names are compared by their text and not by pointer.
    std::vector<std::pair<std::string, int>> got;
    for (const auto& b : buttons) got.push_back({b.first, b.second});
    const std::vector<std::pair<std::string, int>> pressed = {
        {"press_one", 2}, {"press_one", 85}, {"press_one", 54}, {"press_always", 2}, {"press_always", 85},
        {"press_always", 54}, {"release_one", 2}, {"release_one", 85}, {"release_one", 54},
        {"release_always", 2}, {"release_always", 85}, {"release_always", 54}};
    EXPECT_EQ(got, pressed);
}

TEST_F(PluginServices, PluginMenusTakeFreeSlotsAndRefuseWhatWouldClash)
{
    const int bar = h.SVHKCreateMenu_f(0, 5, "Plug-ins");
    ASSERT_EQ(bar, 1220);
    EXPECT_EQ(mnw.menu_prnt[bar], -1);   // on the bar; the item is ignored
    // An item's code is the negative of menu * 100 + item + 2: menu 1220 with item 0 gives
    // -122002, item 1 gives -122003.
    EXPECT_EQ(h.SVHKAppendMenu_f(1220, 0, "First", 0), -122002);
    EXPECT_EQ(mnw.item_code[1220][0], -122002);
    EXPECT_EQ(h.SVHKAppendMenu_f(1220, 1, std::string(60, 'x').c_str(), 1), -122003);
    // Names are cut to 39 characters plus the terminator.
    EXPECT_EQ(strlen(mnw.item_name[1220][1]), 39u);
    // Items stop at 99 because the code has room for a hundred per menu: item 100 of menu 1220
    // would get -122102, the code of item 0 in menu 1221. A refusal answers 0.
    for (int item : {100, 150, 300, -1}) EXPECT_EQ(h.SVHKAppendMenu_f(1220, item, "Far", 0), 0) << item;
    EXPECT_EQ(mnw.item_name[1220][100][0], 0);
    EXPECT_EQ(h.SVHKAppendMenu_f(1520, 0, "None", 0), 0);
    h.SVHKSetMenuTitle_f(1220, 0, "Renamed", 0);
    EXPECT_STREQ(mnw.item_name[1220][0], "Renamed");
    // Renaming must leave the code alone, since picks are recognised by it.
    EXPECT_EQ(mnw.item_code[1220][0], -122002);

    const int sub = h.SVHKCreateMenu_f(1220, 0, std::string(80, 'y').c_str());
    EXPECT_EQ(sub, 1221);
    EXPECT_EQ(mnw.menu_prnt[sub], 1220);
    EXPECT_EQ(strlen(mnw.menu_name[sub]), 39u);
    // A submenu needs an existing parent and an item within its range; otherwise the answer is -1.
    EXPECT_EQ(h.SVHKCreateMenu_f(1200, 0, "Under nothing"), -1);
    EXPECT_EQ(h.SVHKCreateMenu_f(1220, 300, "Past the items"), -1);
    h.SVHKDestroyMenu_f(1220);
    // A destroyed menu's slot is free again, and the lowest free one is taken first.
    EXPECT_EQ(h.SVHKCreateMenu_f(0, 0, "Again"), 1220);
    h.SVHKDestroyMenu_f(5);   // not a plug-in's menu
    EXPECT_NE(mnw.menu_name[5][0], 0);
    // Occupies the remaining slots except the last, so the next request can succeed only by taking
    // that one.
    for (int m = 1220; m < MNW_MENUS - 1; m++)
        if (!mnw.menu_name[m][0]) snprintf(mnw.menu_name[m], MNW_NAME, "taken");
    EXPECT_EQ(h.SVHKCreateMenu_f(0, 0, "One more"), -1);
    EXPECT_EQ(mnw.menu_name[MNW_MENUS - 1][0], 0);   // the choice box's list is never lent out
}

TEST_F(PluginServices, LanguageVersionsPathsAndTheLog)
{
    // Languages 0 to 5 are reported one higher; values on either side become 0.
    struct { int lang, want; } rows[] = {{-1, 0}, {0, 1}, {1, 2}, {5, 6}, {6, 0}, {42, 0}};
    for (const auto& r : rows) {
        mnw.lang = r.lang;
        EXPECT_EQ(h.SVHKGetLanguage_f(), r.want) << r.lang;
    }
    int v = 0, host = 0;
    h.SVHKGetVersions_f(&v, &host);
    EXPECT_EQ(v, 741);
    EXPECT_EQ(host, 1);
    char path[500];
    h.SVHKGetSystemPath_f(path);
    EXPECT_STREQ(path, app_path);
    h.SVHKGetPrefsPath_f(path);
    EXPECT_STREQ(path, gen_path);
    h.SVHKDebugString_f("plug-in says hello\n");
    h.SVHKDebugString_f(nullptr);
    EXPECT_NE(folder.read("Error.out").find("plug-in says hello\n"), std::string::npos);
    h.SVHKSpeakString_f("Gear down");
    EXPECT_STREQ(mnw.verbal_string, "Gear down");
    mnw.REAL_time = 12.5f;
    EXPECT_EQ(h.SVHKGetElapsedTime_f(), 12.5f);
}

TEST_F(PluginServices, AircraftSlotsOutsideTheFlightAreIgnored)
{
    snprintf(veh[3].path, 500, "Aircraft:three.acf");
    snprintf(veh[3].name, 500, "three.acf");
    char path[500] = "kept", name[500] = "kept";
    // 10 lies past the aircraft slots and -1 before them; neither may write the names or load
    // anything.
    for (int slot : {10, -1}) {
        h.SVHKGetPlaneName_f(slot, path, name);
        h.SVHKLoadPlane_f(slot, "Aircraft:x.acf", "x.acf");
    }
    EXPECT_STREQ(path, "kept");
    h.SVHKGetPlaneName_f(3, path, name);
    EXPECT_STREQ(path, "Aircraft:three.acf");
    EXPECT_STREQ(name, "three.acf");
    set.numacf = 4;
    EXPECT_EQ(h.SVHKCountPlanes_f(), 4);
}

TEST_F(PluginServices, TheDarkBoxHalvesWhatIsUnderItAndTextCarriesItsColour)
{
    glClearColor(0.8f, 0.6f, 0.4f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    const px_struct under = pixel(150, 125);
    h.SVHKDrawTranslucentDarkBox_f(100, 150, 200, 100);   // left, top, right, bottom
    // The second sample lies 10 pixels right of the box's edge at 200 and must be unchanged. Under
    // the box, red falls from about 204 to 102; the margin of 3 absorbs rounding.
    const px_struct in = pixel(150, 125), out = pixel(210, 125);
    EXPECT_NEAR(in.r, under.r / 2, 3);
    EXPECT_NEAR(in.g, under.g / 2, 3);
    EXPECT_NEAR(in.b, under.b / 2, 3);
    EXPECT_EQ(out.r, under.r);

    clear_black();
    float green[3] = {0.0f, 1.0f, 0.0f};
    char text[] = "HHHH";
    for (int font : {0, 8}) {
        // Each font gets its own height, 300 for font 0 and 620 for font 8, so the texts do not
        // overlap and the scan below follows the same offset.
        h.SVHKDrawString_f(green, 300, 300 + 40 * font, text, nullptr, font);
        int lit = 0, other = 0;
        for (int y = 290 + 40 * font; y < 315 + 40 * font; y++)
            for (int x = 295; x < 340; x++) {
                const px_struct p = pixel(x, y);
                if (p.r == 0 && p.g == 0 && p.b == 0) continue;
                // Red or blue above 3 means a wrong hue, however dark the pixel; a dim pure green
                // is an edge and counts as neither.
                if (p.r > 3 || p.b > 3) other++;        // the glyphs' edges blend, in the one hue
                else if (p.g >= 200) lit++;
            }
        EXPECT_GT(lit, 8) << "font " << font;
        EXPECT_EQ(other, 0) << "font " << font;
    }
}

// Every panel font of the text service draws glyphs from its sheet, never solid cells:
// along the middle of "0000" each zero crosses the row twice, a block once at most.
TEST_F(PluginServices, ThePanelFontsDrawGlyphsNotBlocks)
{
    float white[3] = {1.0f, 1.0f, 1.0f};
    for (int font = 5; font <= 16; font++) {
        clear_black();
        h.SVHKDrawString_f(white, 300, 300, "0000", nullptr, font);
        int most = 0;
        for (int y = 290; y < 315; y++) {
            int runs = 0;
            bool was = false;
            for (int x = 290; x < 340; x++) {
                const px_struct p = pixel(x, y);
                // The threshold on the summed channels keeps faint blended edges from joining two
                // strokes into one run.
                const bool lit = p.r + p.g + p.b > 150;
                // Counts a run at its first lit pixel, on the change from dark to lit.
                runs += lit && !was;
                was = lit;
            }
            most = std::max(most, runs);
        }
        // Four zeros with two strokes each give 8 runs in a row through their middle, while solid
        // cells could give 4 at most.
        EXPECT_GE(most, 8) << "font " << font;
    }
    // The two-byte font: four cells side by side, 13 wide at a pitch of 14, cross a row
    // four times as blocks; its glyphs' strokes cross it more often.
    clear_black();
    // Each character is a pair of bytes, 1 followed by 1 to 4; none is zero, so the C string is
    // not cut short.
    h.SVHKDrawString_f(white, 300, 300, "\x01\x01\x01\x02\x01\x03\x01\x04", nullptr, 17);
    int most = 0;
    for (int y = 285; y < 320; y++) {
        int runs = 0;
        bool was = false;
        for (int x = 290; x < 370; x++) {
            const px_struct p = pixel(x, y);
            const bool lit = p.r + p.g + p.b > 150;
            runs += lit && !was;
            was = lit;
        }
        // Keeps the busiest row, because rows through the top or bottom of a glyph may cross fewer
        // strokes.
        most = std::max(most, runs);
    }
    EXPECT_GE(most, 6) << "font 17";
}
