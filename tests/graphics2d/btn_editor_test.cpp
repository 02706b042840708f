// The editors' widgets: identifier cells, the one-byte check box, undo-aware number
// fields and the grid placement, clicked through the frame's mouse state.
#include <gtest/gtest.h>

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
