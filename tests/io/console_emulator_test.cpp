// The console link and its decoders against an independent console (console_emulator.py)
// on a pseudo-terminal: it builds its messages from the console's byte tables and reads
// the displays back on its own, so both directions are checked end to end.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <fcntl.h>
#include <unistd.h>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "io/console_link.h"
#include "shell/HL_TYPES.h"
#include "shell/alert.h"
#include "tests/shell/input_callbacks.h"

namespace {

// The emulator as a child process, one command line in, one answer line out.
class PyConsole {
    // -1 until the fork, so the destructor signals and reaps only a child that was really started.
    pid_t pid = -1;
    FILE* to = nullptr;
    FILE* from = nullptr;

public:
    std::string port;
    PyConsole()
    {
        int in[2], out[2];
        // Element 0 of a pipe is read and element 1 written: `in` carries commands to the child's
        // standard input, `out` its answers back.
        if (pipe(in) != 0 || pipe(out) != 0) abort();
        pid = fork();
        if (pid == 0) {
            dup2(in[0], 0);
            dup2(out[1], 1);
            close(in[1]);
            close(out[0]);
            const std::string script = std::string(SV_SOURCE_DIR) + "/tests/io/console_emulator.py";
            execlp("python3", "python3", "-S", script.c_str(), (char*)nullptr);   // the standard library alone
            // Reached only when python3 could not be run. _exit skips the exit handlers and stdio
            // buffers copied from the test program; the parent then reads end of file, so port
            // stays empty and SetUp stops the test.
            _exit(127);
        }
        // The parent must drop the child's ends: holding out[1] open would keep fgets waiting
        // after the child has died, instead of returning end of file.
        close(in[0]);
        close(out[1]);
        to = fdopen(in[1], "w");
        from = fdopen(out[0], "r");
        // Blocks until the emulator prints its first line, "port " and the device path, or ends.
        // The 5 is the length of "port ".
        const std::string first = line();
        port = first.rfind("port ", 0) == 0 ? first.substr(5) : "";
    }
    ~PyConsole()
    {
        if (to) fclose(to);
        if (from) fclose(from);
        if (pid > 0) {
            // waitpid would block on a child still running, so the signal goes first; the wait
            // then leaves no zombie behind after each test.
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }
    // Returns "" at end of file as well as for an empty line. The newline is dropped so that
    // answers compare and parse cleanly.
    std::string line()
    {
        static char buf[65536];
        if (!fgets(buf, sizeof buf, from)) return "";
        std::string s = buf;
        if (!s.empty() && s.back() == '\n') s.pop_back();
        return s;
    }
    std::string cmd(const std::string& c)
    {
        fprintf(to, "%s\n", c.c_str());
        // A stream on a pipe is block buffered: unflushed, the command would stay here while
        // line() waits for its answer. Commands and answers pair up one to one, so a command
        // without an answer line would hang the test.
        fflush(to);
        return line();
    }
};

// The parts of a "read" answer.
struct seen_struct {
    std::string groups;   // " c1111704 b6 ..." with a blank before each group
    std::string shown;    // " NAV1=111.70 ..." with a blank before each entry
    // ff and bad stay -1 when the answer could not be parsed, so a check for 0 fails then too.
    int ff = -1, bad = -1, count = 0;
    // The blanks on both sides make it a whole-word match: "aa4" is not found in " aa40 ". parse()
    // adds the closing blank that lets the last entry match.
    bool has(const char* g) const { return groups.find(std::string(" ") + g + " ") != std::string::npos; }
    bool shows(const char* kv) const { return shown.find(std::string(" ") + kv + " ") != std::string::npos; }
};

seen_struct parse(const std::string& a)
{
    seen_struct s;
    const size_t sh = a.find(" ; shown"), ff = a.find(" ; ff "), bad = a.find(" ; bad ");
    if (a.rfind("groups", 0) != 0 || sh == std::string::npos || ff == std::string::npos || bad == std::string::npos)
        return s;
    // The offsets are the lengths of the markers: 6 for "groups", 8 for " ; shown", 6 for " ; ff "
    // and 7 for " ; bad ". Changing a marker means changing its offset.
    s.groups = a.substr(6, sh - 6) + " ";
    s.shown = a.substr(sh + 8, ff - sh - 8) + " ";
    s.ff = atoi(a.c_str() + ff + 6);
    s.bad = atoi(a.c_str() + bad + 7);
    // There is one blank more than there are groups: " b6 aa05 " has three blanks and counts 2,
    // the lone " " of an empty answer counts 0.
    for (char c : s.groups) s.count += c == ' ';
    s.count--;
    return s;
}

class Emulated : public ::testing::Test {
protected:
    // googletest builds a new fixture for each test, so each one talks to its own emulator process
    // and port.
    PyConsole emu;
    void SetUp() override
    {
        ASSERT_FALSE(emu.port.empty()) << "the emulator did not start";
        setenv("AERODECK_AUTOANSWER", "1", 1);
        memset(&mnw, 0, sizeof mnw);
        memset(&set, 0, sizeof set);
        memset(&net, 0, sizeof net);
        memset(&nav, 0, sizeof nav);
        memset(&flt[0], 0, sizeof flt[0]);
        memset(&veh[0], 0, sizeof veh[0]);
        for (int k = 0; k < MNW_KEYS; k++) mnw.key[k] = (char)(33 + k);
        for (int a = 0; a < 3; a++) mnw.joy_power_rat[a] = 1.0f;
        mnw.eq_cirrusII_fun = 1;   // throttle 1 and mixture 1 on the levers
        // Displays go out and the trim switch steps only on passes with this set.
        mnw.puff20 = 1;
        mnw.totl_time = 100.0f;
        set.avionics = 1;
        veh[0].num_engines = 1;
        veh[0].throt_max_FWD = 1.0f;
        veh[0].elev_trim_speedrat = 1.0f;
        test_keys.clear();
        HW_restart();
        HW_set_port(0, emu.port.c_str());
        init_hardware_out();
        ASSERT_EQ(HW_port_open(), 1);
        // The first pass's refresh and full output, and the test button up.
        pass();
        emu.cmd("msg ap_test_up");
        pass();
    }
    // Runs before emu is destroyed, so the link is reset while the emulator still holds the other
    // end.
    void TearDown() override { HW_restart(); }
    // One update sends output before it takes input: a value the test sets shows in this pass's
    // answer, one changed by an emulator message only in the next.
    seen_struct pass()
    {
        usleep(5000);   // what the emulator wrote has crossed the pair, also on a loaded machine
        update_hardware_out();
        return parse(emu.cmd("read 0.01"));   // what the pass wrote is there already
    }
};

TEST_F(Emulated, ARawPortShowsTheRadiosLightsAndGear)
{
    // Terminal settings belong to the device, not to a descriptor, so a second open sees what the
    // link set.
    const int fd = open(emu.port.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(fd, 0);
    termios t;
    ASSERT_EQ(tcgetattr(fd, &t), 0);
    EXPECT_EQ(cfgetospeed(&t), (speed_t)B9600);
    EXPECT_EQ(t.c_cflag & CSIZE, (tcflag_t)CS8);
    EXPECT_EQ(t.c_cflag & (PARENB | CSTOPB), 0u);
    EXPECT_EQ(t.c_lflag & (ICANON | ECHO | ISIG), 0u);
    // With both at zero a read returns at once with whatever is waiting, so an idle console cannot
    // stall a frame.
    EXPECT_EQ(t.c_cc[VMIN], 0);
    EXPECT_EQ(t.c_cc[VTIME], 0);
    close(fd);

    nav.Nfreq[0] = 11170;
    nav.Nfreq[2] = 210;
    nav.DME_01 = 1;
    nav.dme_dist_nm[1] = 12.34f;
    nav.transponder = 7700;
    set.tran_lite = 1;
    nav.OM_lit = 1;
    // 1 is down and 0.5 in transit; the third leg stays 0, which gives GEAR=10,01,00.
    veh[0].gear_deploy[67] = 1.0f;
    veh[0].gear_deploy[68] = 0.5f;
    const seen_struct s = pass();
    EXPECT_TRUE(s.has("c1111704")) << s.groups;
    EXPECT_TRUE(s.has("c5210ff0")) << s.groups;
    EXPECT_TRUE(s.has("c4123002")) << s.groups;
    EXPECT_TRUE(s.has("c77700e0")) << s.groups;
    for (const char* kv : {"NAV1=111.70", "ADF=210", "DME=12.3", "XPDR=7700", "XPDR_REPLY=1", "MARKER=outer",
                           "GEAR=10,01,00", "AP=off", "DME_MODE=frequency"})
        EXPECT_TRUE(s.shows(kv)) << kv << " in" << s.shown;
    EXPECT_EQ(s.ff, 0);
    EXPECT_EQ(s.bad, 0);

    // Only what changed goes: the director's group takes the place of the empty one.
    EXPECT_EQ(pass().count, 0);
    veh[0].has_SC_fd = 1;
    nav.mode_fdir = 1;
    seen_struct d = pass();
    EXPECT_EQ(d.groups, " aa40 ");
    EXPECT_TRUE(d.shows("AP=director"));
    nav.mode_fdir = 2;
    d = pass();
    EXPECT_EQ(d.groups, " a840 ");
    EXPECT_TRUE(d.shows("AP=engaged"));

    // An outside owner's byte without 0x80: two groups, every later one again.
    net.extern_PFC_auto_mode_display = 1;
    net.PFC_auto_mode_display = 0x05;
    d = pass();
    // Groups are compared by position. Of the 17 regular ones the unchanged marker group is held
    // back, and the mode group becomes two, shifting all after it: 17 - 1 + 1.
    EXPECT_EQ(d.count, 17);
    EXPECT_EQ(d.groups.substr(0, 9), " b6 aa05 ");
    EXPECT_EQ(d.ff, 0);

    // Avionics off: nothing, and the refresh 5 s after power comes back.
    set.avionics = 0;
    // Changed while the power is off, to show that the new value is sent once it returns.
    nav.Nfreq[0] = 10800;
    EXPECT_EQ(pass().count, 0);
    set.avionics = 1;
    d = pass();
    EXPECT_TRUE(d.shows("NAV1=108.00"));
    mnw.totl_time = 105.0f;
    d = pass();
    EXPECT_TRUE(d.has("78fa")) << d.groups;
}

TEST_F(Emulated, TheRadioStackTunesAndTheDisplayFollows)
{
    nav.Nfreq[0] = 10800;
    nav.NfreqSTDBY[0] = 11170;
    emu.cmd("msg nav1_mhz_up");
    // Both messages wait for the same pass and act in order: standby 11170 becomes 11270, then
    // changes places with 10800.
    emu.cmd("msg nav1_swap");
    pass();
    EXPECT_EQ(nav.Nfreq[0], 11270);
    EXPECT_EQ(nav.NfreqSTDBY[0], 10800);
    const seen_struct s = pass();   // the output of a pass goes before its input
    EXPECT_TRUE(s.shows("NAV1=112.70")) << s.shown;
    EXPECT_TRUE(s.shows("NAV1_STBY=108.00")) << s.shown;

    nav.NfreqSTDBY[2] = 990;
    emu.cmd("msg adf_20_up");
    pass();
    // 990 + 20 = 1010 wraps at 1000 to 10.
    EXPECT_EQ(nav.NfreqSTDBY[2], 10);
    nav.NfreqSTDBY[2] = 5;
    emu.cmd("msg adf_1_down 2");
    pass();
    EXPECT_EQ(nav.NfreqSTDBY[2], 3);
    EXPECT_TRUE(pass().shows("ADF_STBY=003")) << "leading zeros shown";

    struct { float from; const char* msg; float to; } heading[] = {
        {359.0f, "hdg_up_3", 2.0f}, {360.0f, "hdg_up", 1.0f}, {0.0f, "hdg_down", 359.0f},
        {359.5f, "hdg_up", 0.5f}, {359.0f, "hdg_up", 360.0f},
    };
    // A heading wraps only beyond 360: 359 + 3 gives 2, but 359 + 1 stays 360 rather than 0.
    for (auto& c : heading) {
        nav.hdg_hold_mag = c.from;
        emu.cmd(std::string("msg ") + c.msg);
        pass();
        EXPECT_NEAR(nav.hdg_hold_mag, c.to, 1e-4f) << c.from << " " << c.msg;
    }
    struct { float from; const char* msg; float to; } altitude[] = {{3550.0f, "alt_sel_up", 3700.0f},
                                                                    {-150.0f, "alt_sel_down", -300.0f}};
    // The results are whole hundreds even from a dial between them, and mirror each other about
    // zero.
    for (auto& c : altitude) {
        nav.alt_hold_ft_dial = c.from;
        emu.cmd(std::string("msg ") + c.msg);
        pass();
        EXPECT_FLOAT_EQ(nav.alt_hold_ft_dial, c.to) << c.from;
    }
}

TEST_F(Emulated, EveryWaitingByteIsDecodedAndTheTrimStepsAtMostItsLimit)
{
    // 250 bytes waiting: 125 heading steps, none lost to a wrap at 200.
    nav.hdg_hold_mag = 100.0f;
    emu.cmd("msg hdg_up 125");
    pass();
    EXPECT_FLOAT_EQ(nav.hdg_hold_mag, 225.0f);

    // The trim switch held up: a step per byte on a 20-per-second pass, 199 at most.
    struct { int bytes; int steps; } cases[] = {{1, 1}, {3, 3}, {1000, 199}};
    for (auto& c : cases) {
        // Trim adds up over the cases, so each is measured from its own start.
        const float before = flt[0].elev_trim;
        emu.cmd("switch trim_up_on " + std::to_string(c.bytes));
        pass();
        // A step is 0.0005, so 199 make 0.0995; the tolerance is far below one step and a single
        // lost one shows.
        EXPECT_NEAR(flt[0].elev_trim - before, 0.0005f * (float)c.steps, 2e-5f) << c.bytes << " bytes";
    }
    emu.cmd("switch trim_up_off");
    pass();
    const float held = flt[0].elev_trim;
    // While the switch is held any byte steps the trim, even 00, so this byte proves the release
    // was taken.
    emu.cmd("raw 00");
    pass();
    EXPECT_EQ(flt[0].elev_trim, held) << "released";
}

TEST_F(Emulated, LeversAndToeBrakesScaleFromTheirCalibration)
{
    mnw.PFC_thro_min[0] = 20.0f;
    mnw.PFC_thro_max[0] = 230.0f;
    // Levers run backwards: (230 - 125) / 210 = 0.5. 225 would give 0.024 but must read 0, as the
    // idle end has a dead band.
    struct { int raw; float v; } lever[] = {{230, 0.0f}, {20, 1.0f}, {125, 0.5f}, {225, 0.0f}};
    for (auto& c : lever) {
        emu.cmd("lever 0 " + std::to_string(c.raw));
        pass();
        EXPECT_NEAR(flt[0].CONT_thro_ref[0], c.v, 1e-4f) << c.raw;
    }
    mnw.eq_pfc_pedals = 1;
    // Toe brakes ignore the lever calibration: (128 - 64) / 128 = 0.5, and 128 is released.
    struct { int raw; float v; } toe[] = {{0, 1.0f}, {128, 0.0f}, {64, 0.5f}};
    for (auto& c : toe) {
        emu.cmd("toe left " + std::to_string(c.raw));
        emu.cmd("toe right " + std::to_string(c.raw));
        pass();
        EXPECT_NEAR(flt[0].l_brake_add, c.v, 0.01f) << c.raw;
        EXPECT_NEAR(flt[0].r_brake_add, c.v, 0.01f) << c.raw;
    }
}

TEST_F(Emulated, AutopilotKeysReportToAnOutsideOwnerAndTheCentreConsoleSwitches)
{
    net.extern_PFC_auto_mode_display = 1;
    net.last_PFC_auto_button_input = 412;
    emu.cmd("msg ap_director");
    pass();
    // The last two digits are the button, 01, and the hundreds move on with the press, from 4 to
    // 5.
    EXPECT_EQ(net.last_PFC_auto_button_input, 501);
    EXPECT_EQ(nav.mode_fdir, 0) << "the owner acts, not the panel";

    net.extern_PFC_auto_mode_display = 0;
    mnw.eq_pfc_center_con = 1;
    // The same bytes, 9c0c, report button 23 at first and 15 once the arm switch is on.
    struct { const char* before; int code; } cases[] = {{nullptr, 23}, {"9c01", 15}};
    for (auto& c : cases) {
        pass();
        if (c.before) {
            emu.cmd(std::string("raw ") + c.before);   // the arm switch on first
            pass();
        }
        // Set again for each case, because the message changes them; the yaw damper toggles, so it
        // is compared with its state just before.
        nav.mode_thro = 10;
        set.ice_all = 1;
        const int yaw = set.yaw_damper_on;
        emu.cmd("raw 9c0c");
        pass();
        EXPECT_EQ(net.last_PFC_auto_button_input % 100, c.code);
        EXPECT_EQ(nav.mode_thro, 9);
        EXPECT_EQ(set.yaw_damper_on, !yaw);
        EXPECT_EQ(set.ice_all, 0);
    }
}

} // namespace
