// The simulator's movie screen: the recorder's settings.
#include <cstring>

#include "graphics2d/btn_frame.h"
#include "graphics2d/btn_list.h"
#include "graphics2d/btn_value.h"
#include "graphics2d/font.h"
#include "shell/movie.h"
#include "shell/shared_records.h"

void manage_mov()
{
    BTN_fillwin(1, 19);
    BTN_subwin(0, 15, -1, -1, -1, 296, "", nullptr, nullptr);

    BTN_flt_range(150, 415, &mnw.movie_framerate, 2, 0, 10, 99, mnw.text[527]);
    BTN_int_range(130, 365, &mnw.movie_dx, 4, 160, 1024, mnw.text[528]);
    BTN_int_range(197, 365, &mnw.movie_dy, 4, 160, 1024, mnw.text[529]);

    char name[500], path[500];
    memcpy(name, mnw.movie_entered_name, sizeof name);
    memcpy(path, mnw.movie_entered_path, sizeof path);
    if (BTN_select_file(35, 321, mnw.movie_entered_name, mnw.movie_entered_path, 0, 999, mnw.text[599]) &&
        (strcmp(name, mnw.movie_entered_name) != 0 || strcmp(path, mnw.movie_entered_path) != 0))
        mnw.movie_take = 0;   // a new file: its takes start again at 1

    if (mnw.has_QT_movie) {
        OGL_string(42, 20, 285, mnw.text[723], 600, 100);
    } else {
        OGL_string(42, 20, 285, mnw.text[724], 600, 100);
        OGL_string(42, 20, 255, mnw.text[725], 600, 100);
        OGL_string(42, 20, 245, mnw.text[726], 600, 100);
    }
    static const int lines[5][2] = {{727, 225}, {728, 195}, {729, 165}, {730, 125}, {731, 75}};
    for (const auto& l : lines) OGL_string(42, 20, (float)l[1], mnw.text[l[0]], 600, 100);
}
