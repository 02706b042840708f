// The editors' widgets: identifier cells, the one-byte check box, undo-aware number
// fields and the grid placement, clicked through the frame's mouse state.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "graphics2d/btn_editor.h"
#include "graphics2d/btn_record.h"
#include "shell/shared_records.h"
#include "tests/graphics2d/g2d_fixture.h"

namespace {

std::vector<std::string> begun;
void note_begin(const char* name) { begun.push_back(name); }

class BtnEditor : public Drawn {
protected:
    void SetUp() override
    {
        Drawn::SetUp();
        mnw.win_x = mnw.win_y = 0;
        mnw.menu_up = -1;
        begun.clear();
        BTN_set_undo_begin(note_begin);
    }
    void TearDown() override
    {
        BTN_set_undo_begin(nullptr);
        mnw.mouse_clicked = 0;
        Drawn::TearDown();
    }
    static void click(float x, float y)
    {
        mnw.mx = x;
        mnw.my = y;
        mnw.mouse_clicked = 1;
    }
};

}  // namespace

TEST_F(BtnEditor, CharacterCellsStepThroughTheIdentifierSymbols)
{
    struct { char in; float my; char out; } cases[] = {
        {'-', 95, ' '}, {' ', 110, '-'}, {'A', 110, '9'}, {'q', 95, 'R'}, {'.', 95, '1'}, {'9', 95, 'A'}, {'Z', 95, '-'},
    };
    for (const auto& c : cases) {
        char s[3] = {'X', c.in, 'Y'};   // no terminator: the widget needs none
        click(115, c.my);               // the middle cell spans 110..120
        BTN_chars(100, 100, s, 3, "Tail|");
        EXPECT_EQ(s[1], c.out) << "'" << c.in << "' at " << c.my;
        EXPECT_EQ(s[0], 'X');
        EXPECT_EQ(s[2], 'Y');
    }
    char s[1] = {'A'};
    click(105, 140);   // above the cells' box: nothing
    BTN_chars(100, 100, s, 1, "");
    EXPECT_EQ(s[0], 'A');
}

TEST_F(BtnEditor, UndoFieldsStepTheirCellsAndBeginTheCommandFirst)
{
    float v = 0;
    mnw.mouse_clicked = 0;
    const float steps[3] = {10, 1, 0.1f};
    for (int k = 0; k < 3; k++) {
        v = 0;
        click(100 + 10 * k + 5, 110);
        EXPECT_EQ(BTN_flt_undo(100, 100, &v, 3, 1, 0, "Length|ft", "length"), 1);
        EXPECT_FLOAT_EQ(v, steps[k]) << "cell " << k;
    }
    EXPECT_EQ(begun, (std::vector<std::string>{"length", "length", "length"}));

    // Out of range values come in on the first frame drawn, with no command.
    struct { float in; int sign; float out; } pulls[] = {{150, 0, 99.9f}, {-5, 0, 0}, {-150, 1, -99.9f}};
    mnw.mouse_clicked = 0;
    begun.clear();
    for (const auto& p : pulls) {
        v = p.in;
        EXPECT_EQ(BTN_flt_undo(100, 100, &v, 3, 1, p.sign, "", "length"), 0);
        EXPECT_FLOAT_EQ(v, p.out) << p.in;
    }
    EXPECT_TRUE(begun.empty());

    // A click at the limit changes nothing but is still a command for the caller to complete.
    v = 99.9f;
    click(105, 110);
    EXPECT_EQ(BTN_flt_undo(100, 100, &v, 3, 1, 0, "", "length"), 1);
    EXPECT_FLOAT_EQ(v, 99.9f);
    EXPECT_EQ(begun.size(), 1u);
    // Without a name no command is begun.
    click(105, 95);
    EXPECT_EQ(BTN_flt_range_undo(100, 100, &v, 3, 1, 0, 99.9f, "", nullptr), 1);
    EXPECT_FLOAT_EQ(v, 89.9f);
    EXPECT_EQ(begun.size(), 1u);
}

TEST_F(BtnEditor, TheByteCheckBoxTakesAnyNonZeroAsTicked)
{
    char flag = 2;
    click(100, 104);
    EXPECT_EQ(BTN_xchr(100, 100, &flag, "Lit|"), 1);
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(BTN_xchr(100, 100, &flag, "Lit|"), 1);
    EXPECT_EQ(flag, 1);
}

TEST_F(BtnEditor, GridFieldsEndOnTheirColumnLine)
{
    struct { float i, j; int dig; float x, y; } cases[] = {{0, 0, 4, 35, 25}, {2, 13.5f, 6, 165, 700}};
    mnw.mouse_clicked = 0;
    for (const auto& c : cases) {
        BTN_rec_start();
        float v = 0;
        BTN_fltij(c.i, c.j, &v, c.dig, 0, 0, "Grid|");
        btn_rec_struct r;
        ASSERT_EQ(BTN_rec_find("Grid", &r), 1);
        EXPECT_EQ(r.x1, c.x);
        EXPECT_EQ(r.y1 + 18, c.y);
        EXPECT_EQ(r.x2, 75 * (c.i + 1));
        BTN_rec_stop();
    }
}

TEST_F(BtnEditor, RepeatedLabelsAreFoundInDrawingOrder)
{
    BTN_rec_start();
    float a = 0, b = 0;
    mnw.mouse_clicked = 0;
    BTN_flt_undo(100, 100, &a, 3, 0, 0, "Arm|ft", nullptr);
    BTN_flt_undo(300, 100, &b, 3, 0, 0, "Arm|ft", nullptr);
    btn_rec_struct r;
    ASSERT_EQ(BTN_rec_find_nth("Arm", 0, &r), 1);
    EXPECT_EQ(r.x1, 100);
    ASSERT_EQ(BTN_rec_find_nth("ft", 1, &r), 1);
    EXPECT_EQ(r.x1, 300);
    EXPECT_EQ(BTN_rec_find_nth("Arm", 2, &r), 0);
    BTN_rec_stop();
}

namespace {

// How far the window's pixels at the icon centred on (x, y) stray from the atlas cell
// centred on (sc, tc), both 18 x 20, the cell blended over black.
int icon_error(const std::vector<unsigned char>& atlas, int x, int y, int sc, int tc)
{
    int worst = 0;
    for (int j = -10; j < 10; j++)
        for (int i = -9; i < 9; i++) {
            const unsigned char* a = &atlas[((size_t)(tc + j) * 512 + (sc + i)) * 4];
            unsigned char p[4];
            glReadPixels(x + i, y + j, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
            for (int c = 0; c < 3; c++) worst = std::max(worst, std::abs(p[c] - a[c] * a[3] / 255));
        }
    return worst;
}

}  // namespace

TEST_F(BtnEditor, TheToolIconShowsItsOnAndOffPicturesAndTakesAClickWithNoMenuOpen)
{
    int aw = 0, ah = 0;
    const std::vector<unsigned char> atlas = texture_rgba(468, 0, &aw, &ah);
    ASSERT_EQ(aw, 512);
    for (int on : {0, 1}) {
        clear_black();
        mnw.mx = mnw.my = 500;
        EXPECT_EQ(BTN_icon(100, 200, 477, 92, 477, 115, 9, 10, 0, on, "{ Up"), 0);
        EXPECT_LE(icon_error(atlas, 100, 200, 477, on ? 115 : 92), 3) << on;
        EXPECT_GT(icon_error(atlas, 100, 200, 477, on ? 92 : 115), 20) << on;
    }
    click(105, 205);
    EXPECT_EQ(BTN_icon(100, 200, 477, 92, 477, 115, 9, 10, 0, 0, "{ Up"), 1);
    click(111, 205);
    EXPECT_EQ(BTN_icon(100, 200, 477, 92, 477, 115, 9, 10, 0, 0, "{ Up"), 0) << "outside";
    click(105, 205);
    mnw.menu_up = 3;
    EXPECT_EQ(BTN_icon(100, 200, 477, 92, 477, 115, 9, 10, 0, 0, "{ Up"), 0) << "a menu is open";
    mnw.menu_up = -1;
    mnw.mouse_clicked = 0;
    EXPECT_EQ(BTN_icon(100, 200, 477, 92, 477, 115, 9, 10, 0, 0, "{ Up"), 0) << "no click";
}
