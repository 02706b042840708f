// Screen movies: takes, frame timing and the file an independent reader (ffprobe) sees.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "render/world_frame.h"
#include "shell/HL_TYPES.h"
#include "shell/frame.h"
#include "shell/movie.h"
#include "shell/platform/platform.h"
#include "shell/startup.h"
#include "tests/shell/app_fixture.h"

// Drives the movie recorder through whole takes on a clock the tests move by hand, then has
// ffprobe, a separate program, describe the file that was written. The fixture prepares an
// application folder, installs the clock and starts the program. Each step of record() then
// advances the clock and runs one event pass, so a take's length follows from the number of passes
// and not from real time. Settings and recording state are shared with the program through the
// global mnw.
static double fake_now;
static double fake_clock() { return fake_now; }

static std::string run(const std::string& cmd)
{
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return out;
    char buf[512];
    while (fgets(buf, sizeof buf, p)) out += buf;
    pclose(p);
    return out;
}

class Movie : public ::testing::Test {
protected:
    AppFolder folder;
    void SetUp() override
    {
        fake_now = 50.0;
        PLAT_set_clock(fake_clock);
        MACIBM_init();
        MACIBM_event_proc();
        init_world_rendering(0);   // the program's own movie defaults: 320 x 240 at 20 per second
    }
    void TearDown() override { PLAT_set_clock(nullptr); }
    // seconds of frames at 60 per second
    static void record(double seconds)
    {
        // Adding 0.5 rounds to the nearest frame, so a product just under a whole number loses
        // none: 2.0 gives 120 passes, 0.5 gives 30.
        for (int i = 0; i < (int)(seconds * 60 + 0.5); i++) {
            fake_now += 1.0 / 60.0;
            MACIBM_event_proc();
        }
    }
    std::string probe(const std::string& file)
    {
        // -count_frames makes ffprobe decode the track, so nb_read_frames is a real count. The
        // single quotes keep a file name with spaces one argument.
        return run("ffprobe -v error -count_frames -select_streams v:0 -show_entries "
                   "stream=codec_name,time_base,width,height,nb_read_frames -of default=nw=1 '" + folder.app + file + "'");
    }
};

TEST_F(Movie, TwoSecondTakeIsAJpegTrackAt600UnitsPerSecond)
{
    ASSERT_EQ(mnw.has_QT_movie, 1);
    MOV_toggle();
    ASSERT_EQ(mnw.movie_in_prog, 1);
    EXPECT_EQ(std::string(mnw.movie_actual_path), folder.app + "untitled take-1.smo");
    record(2.0);
    MOV_toggle();
    EXPECT_EQ(mnw.movie_in_prog, 0);

    const std::string p = probe("untitled take-1.smo");
    EXPECT_NE(p.find("codec_name=mjpeg"), std::string::npos) << p;
    EXPECT_NE(p.find("time_base=1/600"), std::string::npos) << p;
    EXPECT_NE(p.find("width=320"), std::string::npos) << p;
    EXPECT_NE(p.find("height=240"), std::string::npos) << p;
    // 120 frames at 60 per second: every third one is added, 40 in all
    const size_t at = p.find("nb_read_frames=");
    ASSERT_NE(at, std::string::npos) << p;
    // 15 is the length of "nb_read_frames=", so atoi starts at the first digit.
    EXPECT_EQ(atoi(p.c_str() + at + 15), 40) << p;

    MOV_toggle();
    EXPECT_EQ(std::string(mnw.movie_actual_path), folder.app + "untitled take-2.smo");
    record(0.5);
    MOV_toggle();
    EXPECT_NE(probe("untitled take-2.smo").find("codec_name=mjpeg"), std::string::npos);
}

TEST_F(Movie, TakesNeverOverwriteAndCapitalEndingsAreCut)
{
    folder.write("app/Flight take-1.smo", "an earlier take");
    // snprintf returns the length it wanted to write, so a result below the buffer size proves the
    // path was not cut.
    EXPECT_LT(snprintf(mnw.movie_entered_path, sizeof mnw.movie_entered_path, "%sFlight.SMO", app_path), (int)sizeof mnw.movie_entered_path);
    mnw.movie_framerate = 0;   // held at 10
    mnw.movie_dx = 5000;       // held to the window
    MOV_startrecord();
    EXPECT_EQ(std::string(mnw.movie_actual_path), folder.app + "Flight take-2.smo");
    EXPECT_EQ(mnw.movie_framerate, 10);
    record(0.5);
    MOV_stoprecord();
    EXPECT_EQ(folder.read("app/Flight take-1.smo"), "an earlier take");
    const std::string p = probe("Flight take-2.smo");
    EXPECT_NE(p.find("width=1024"), std::string::npos) << p;
}

TEST_F(Movie, MisuseIsAPlainMessageAndAnUnwritableFolderLosesNothing)
{
    MOV_stoprecord();   // nothing open: a message, no crash
    EXPECT_EQ(mnw.movie_in_prog, 0);

    EXPECT_LT(snprintf(mnw.movie_entered_path, sizeof mnw.movie_entered_path, "%sno such folder/x.smo", app_path), (int)sizeof mnw.movie_entered_path);
    MOV_startrecord();
    // The folder in the path does not exist, so no file can be opened and no take begins.
    EXPECT_EQ(mnw.movie_in_prog, 0);
    record(0.1);   // frames go on without a movie
    MACIBM_finishup(1);
}
