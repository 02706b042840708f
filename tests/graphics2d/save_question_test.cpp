// The editors' save question as it shows: its whole sentence, with the name between
// blanks in every language.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <string>
#include <vector>

#include "graphics2d/btn_frame.h"
#include "graphics2d/draw2d.h"
#include "graphics2d/font.h"
#include "shell/HL_TYPES.h"
#include "shell/language.h"
#include "shell/nuke_alert.h"
#include "shell/window.h"
#include "tests/graphics2d/g2d_fixture.h"

namespace {

const char* const NAME = "Larkspur 160.acf";

// The band of the question's window that holds its sentence.
std::vector<unsigned char> sentence_band()
{
    const int x = (int)mnw.win_x + 10, y = (int)mnw.win_y + 105, w = 280, h = 40;
    std::vector<unsigned char> px((size_t)w * h * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, w, h, GL_RGB, GL_UNSIGNED_BYTE, px.data());
    return px;
}

std::vector<unsigned char> shown;
void read_question()
{
    shown = sentence_band();
    MACIBM_startwind(0, "test: seen");   // the question ends without an answer
}

class SaveQuestion : public Drawn {};

}  // namespace

TEST_F(SaveQuestion, ShowsTheWholeSentence)
{
    char text[500];
    NUKE_question_text(NAME, text);
    EXPECT_EQ(std::string(text), "Save the changes to Larkspur 160.acf before going on?");

    NUKE_set_frame_hook(read_question);
    MACIBM_nuke_alert(NAME, 1);
    NUKE_set_frame_hook(nullptr);
    ASSERT_FALSE(shown.empty());
    // The same window with the sentence as it should read, at the question's place.
    MACIBM_startwind(997, "test: expected");
    OGL_plot_background();
    BTN_fillwin(1, 19);
    OGL_string(39, 20, 125, "Save the changes to Larkspur 160.acf before going on?", mnw.win_dx - 40, 100);
    const std::vector<unsigned char> expected = sentence_band();
    MACIBM_startwind(0, "test: done");
    EXPECT_TRUE(shown == expected) << "the drawn sentence differs from the whole sentence";

    for (int lang = 0; lang < LANG_COUNT; lang++) {
        mnw.lang = lang;
        MACIBM_setupforlang(0);
        NUKE_question_text("NAME", text);
        EXPECT_NE(std::string(text).find(" NAME "), std::string::npos) << "language " << lang << ": " << text;
    }
    mnw.lang = 0;
    MACIBM_setupforlang(0);
}
