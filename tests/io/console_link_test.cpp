// The console link over a pseudo-terminal: the port settings, the output groups as a
// console decodes them (by each code's own length), only changed groups, the input
// handed to the decoders, and a console that is missing, busy or unplugged mid-flight.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <termios.h>
#include <unistd.h>
#include <vector>

#include "io/console_link.h"
#include "shell/HL_TYPES.h"
#include "shell/alert.h"
#include "shell/platform/serial.h"

// Recording decoders.
void PFC_pass_start() {}
static std::vector<int> ones;
static std::vector<std::pair<int, int>> twos;
void PFC_1_channel(int b) { ones.push_back(b); }
void PFC_2_channel(int a, int b) { twos.emplace_back(a, b); }

static std::vector<std::string> alerts;
static void on_alert(const char* const lines[4], int, const char*, int) { alerts.emplace_back(lines[0]); }

namespace {

typedef std::vector<unsigned char> group;   // code byte and the data bytes that went

// The console's side: the data length each code carries.
int data_len(int code)
{
    if (code == 0x78 || code == 0xA8 || code == 0xAA || code == 0xA9) return 1;
    if ((code >= 0xC0 && code <= 0xC7) || (code >= 0xD0 && code <= 0xD5)) return 3;
    if ((code >= 0xA0 && code <= 0xA4) || (code >= 0xB0 && code <= 0xB7)) return 0;
    return -1;
}

class Console : public ::testing::Test {
protected:
    int master = -1;
    std::vector<unsigned char> raw;   // every byte the console received
    void SetUp() override
    {
        setenv("AERODECK_AUTOANSWER", "1", 1);
        ALERT_set_hook(on_alert);
        memset(&mnw, 0, sizeof mnw);
        memset(&set, 0, sizeof set);
        memset(&net, 0, sizeof net);
        memset(&nav, 0, sizeof nav);
        memset(&veh[0], 0, sizeof veh[0]);
        mnw.eq_cirrusII_fun = 1;
        mnw.puff20 = 1;
        set.avionics = 1;
        ones.clear();
        twos.clear();
        alerts.clear();
        HW_restart();
        master = new_pty();
        init_hardware_out();
        ASSERT_EQ(HW_port_open(), 1);
    }
    void TearDown() override
    {
        HW_restart();
        if (master >= 0) close(master);
        ALERT_set_hook(nullptr);
    }
    int new_pty()
    {
        const int m = posix_openpt(O_RDWR | O_NOCTTY);
        EXPECT_GE(m, 0);
        EXPECT_EQ(grantpt(m), 0);
        EXPECT_EQ(unlockpt(m), 0);
        fcntl(m, F_SETFL, fcntl(m, F_GETFL) | O_NONBLOCK);
        HW_set_port(0, ptsname(m));
        return m;
    }
    std::vector<group> pass()
    {
        update_hardware_out();
        unsigned char b[4096];
        std::vector<unsigned char> got;
        for (int n; (n = (int)read(master, b, sizeof b)) > 0;) got.insert(got.end(), b, b + n);
        raw.insert(raw.end(), got.begin(), got.end());
        std::vector<group> g;
        for (size_t i = 0; i < got.size();) {
            const int len = data_len(got[i]);
            EXPECT_GE(len, 0) << "byte " << i << " is no code: " << int(got[i]);
            if (len < 0 || i + 1 + len > got.size()) break;
            g.emplace_back(got.begin() + i, got.begin() + i + 1 + len);
            i += 1 + len;
        }
        return g;
    }
    void send(const std::vector<unsigned char>& b)
    {
        ASSERT_EQ(write(master, b.data(), b.size()), (ssize_t)b.size());
        usleep(2000);
    }
};

group G(std::initializer_list<int> b) { return group(b.begin(), b.end()); }

const group* find(const std::vector<group>& gs, int code, int nth = 0)
{
    for (const group& g : gs)
        if (g[0] == code && nth-- == 0) return &g;
    return nullptr;
}

}  // namespace

TEST_F(Console, ThePortIsRaw9600EightNoneOne)
{
    termios t;
    ASSERT_EQ(tcgetattr(master, &t), 0);   // a pseudo-terminal pair shares one setting
    EXPECT_EQ(cfgetospeed(&t), (speed_t)B9600);
    EXPECT_EQ(cfgetispeed(&t), (speed_t)B9600);
    EXPECT_EQ(t.c_cflag & CSIZE, (tcflag_t)CS8);
    EXPECT_EQ(t.c_cflag & (PARENB | CSTOPB), 0u);
    EXPECT_EQ(t.c_lflag & (ICANON | ECHO | ISIG), 0u);
    EXPECT_EQ(t.c_oflag & OPOST, 0u);
    EXPECT_EQ(t.c_cc[VMIN], 0);
    EXPECT_EQ(t.c_cc[VTIME], 0);
}

TEST_F(Console, DisplaysAndLightsAsTheConsoleReadsThem)
{
    nav.Nfreq[0] = 11170;
    nav.Nfreq[2] = 210;
    nav.NfreqSTDBY[2] = 1250;       // from 1,000 kHz: the last three digits
    nav.DME_01 = 1;
    nav.dme_dist_nm[1] = 12.34f;
    nav.transponder = 7700;
    set.tran_lite = 1;
    nav.MM_lit = 1;
    veh[0].gear_deploy[67] = 1.0f;
    veh[0].gear_deploy[68] = 0.5f;
    veh[0].gear_deploy[69] = 0.0f;
    const std::vector<group> g = pass();
    // The refresh first, then the regular output in its order.
    ASSERT_EQ(g.size(), 9u + 17u);
    EXPECT_EQ(g[0], G({0x78, 0xFA}));
    for (int i = 0; i < 8; i++) EXPECT_EQ(g[1 + i], G({0xB0 + i}));
    std::vector<int> order;
    for (size_t i = 9; i < g.size(); i++) order.push_back(g[i][0]);
    EXPECT_EQ(order, (std::vector<int>{0xA1, 0xB6, 0xC4, 0xC1, 0xC3, 0xC0, 0xC2, 0xC5, 0xC4, 0xD1, 0xD3, 0xD0, 0xD2,
                                       0xD5, 0xD4, 0xC7, 0xA9}));
    EXPECT_EQ(*find(g, 0xC1), G({0xC1, 0x11, 0x17, 0x04}));
    EXPECT_EQ(*find(g, 0xC5), G({0xC5, 0x21, 0x0F, 0xF0}));
    EXPECT_EQ(*find(g, 0xD5), G({0xD5, 0x25, 0x0F, 0xF0}));
    EXPECT_EQ(*find(g, 0xC4, 0), G({0xC4, 0x00, 0x02, 0x20}));
    EXPECT_EQ(*find(g, 0xC4, 1), G({0xC4, 0x12, 0x30, 0x02}));
    EXPECT_EQ(*find(g, 0xC7), G({0xC7, 0x77, 0x00, 0xE0}));
    EXPECT_EQ(*find(g, 0xA9), G({0xA9, 0x09}));   // 67 down, 68 in transit
    for (unsigned char b : raw) EXPECT_NE(b, 0xFF);
}

TEST_F(Console, OnlyChangedGroupsGoAndTheDirectorChangesItsGroupInPlace)
{
    pass();
    EXPECT_TRUE(pass().empty());
    nav.Nfreq[0] = 10900;
    EXPECT_EQ(pass(), (std::vector<group>{G({0xC1, 0x10, 0x90, 0x04})}));

    veh[0].has_SC_fd = 1;
    nav.mode_fdir = 1;               // director alone: 0xAA where 0xB6 was, nothing after moves
    EXPECT_EQ(pass(), (std::vector<group>{G({0xAA, 0x40})}));
    nav.mode_fdir = 2;               // with the servos: engaged
    nav.mode_hdng = 11;
    EXPECT_EQ(pass(), (std::vector<group>{G({0xA8, 0x50})}));

    // An outside owner's byte without 0x80: two groups, every later one sent again.
    net.extern_PFC_auto_mode_display = 1;
    net.PFC_auto_mode_display = 0x05;
    const std::vector<group> g = pass();
    ASSERT_EQ(g.size(), 17u);        // all but the marker group before it
    EXPECT_EQ(g[0], G({0xB6}));
    EXPECT_EQ(g[1], G({0xAA, 0x05}));
    EXPECT_EQ(g.back()[0], 0xA9);
    for (unsigned char b : raw) EXPECT_NE(b, 0xFF);
}

TEST_F(Console, AvionicsOffSendsOnlyTheRefreshAndPowerBackRefreshesFiveSecondsLater)
{
    set.avionics = 0;
    std::vector<group> g = pass();
    ASSERT_EQ(g.size(), 9u);
    EXPECT_EQ(g[0], G({0x78, 0xFA}));
    EXPECT_TRUE(pass().empty());
    mnw.totl_time = 10.2f;
    set.avionics = 1;
    g = pass();
    EXPECT_EQ(g.size(), 17u);        // the regular output whole
    EXPECT_EQ(g[0][0], 0xA0);
    mnw.totl_time = 14.9f;
    EXPECT_TRUE(pass().empty());
    mnw.totl_time = 15.0f;
    g = pass();
    ASSERT_EQ(g.size(), 9u + 9u);    // the refresh overwrote the first nine groups remembered
    EXPECT_EQ(g[0], G({0x78, 0xFA}));
    mnw.puff20 = 0;                  // off the 20-per-second tick nothing goes
    nav.Nfreq[0] = 11000;
    EXPECT_TRUE(pass().empty());
}

TEST_F(Console, EveryByteWaitingReachesTheDecodersAloneAndPaired)
{
    pass();
    std::vector<unsigned char> b(250);
    for (int i = 0; i < 250; i++) b[i] = (unsigned char)(i * 7 + 0x85);
    send(b);
    pass();
    ASSERT_EQ(ones.size(), 250u);    // no wrap at 200
    ASSERT_EQ(twos.size(), 249u);
    EXPECT_EQ(ones[249], b[249]);
    EXPECT_EQ(twos[10], std::make_pair(int(b[10]), int(b[11])));

    // A burst beyond 4 KiB: the rest waits for the next pass; the pair split across the
    // passes is not decoded.
    ones.clear();
    twos.clear();
    send(std::vector<unsigned char>(4000, 0x81));
    send(std::vector<unsigned char>(1000, 0x82));
    pass();
    EXPECT_LE(ones.size(), 4096u);
    EXPECT_GE(ones.size(), 4000u);
    size_t passes = 1;
    for (; passes < 6 && ones.size() < 5000u; passes++) {
        usleep(2000);
        pass();
    }
    EXPECT_EQ(ones.size(), 5000u);
    EXPECT_EQ(twos.size(), 5000u - passes);
}

TEST_F(Console, NoConsoleConfiguredMeansNoReadsOrWrites)
{
    mnw.eq_cirrusII_fun = 0;
    send({0x81, 0x82});
    EXPECT_TRUE(pass().empty());
    EXPECT_TRUE(ones.empty());
}

// The fault pinned: every console failure once ended the program.
TEST_F(Console, MissingBusyOrPlainFilePortsGiveOneAlertAndTheFlightGoesOn)
{
    HW_restart();
    char busy_why[200];
    const int other = PLAT_serial_open(ptsname(master), busy_why);   // another holder
    ASSERT_GE(other, 0) << busy_why;
    const std::string plain = testing::TempDir() + "console_plain_file";
    FILE* f = fopen(plain.c_str(), "w");
    ASSERT_TRUE(f);
    fclose(f);
    struct { const char* path; const char* words; } cases[] = {
        {"/dev/no-such-console", "can't open"},
        {nullptr, "in use"},
        {plain.c_str(), "not a serial device"},
    };
    mnw.top_win = 8;                 // tried from the equipment screen: the user stays there
    for (auto& c : cases) {
        HW_restart();
        alerts.clear();
        HW_set_port(0, c.path ? c.path : ptsname(master));
        init_hardware_out();
        init_hardware_out();         // the screen's once-a-second try: silent
        EXPECT_EQ(HW_port_open(), 0);
        ASSERT_EQ(alerts.size(), 1u) << c.words;
        EXPECT_EQ(ALERT_last_close_to(), 8) << c.words;
        EXPECT_NE(alerts[0].find(c.words), std::string::npos) << alerts[0];
        EXPECT_TRUE(pass().empty());
    }
    PLAT_serial_close(other);
    unlink(plain.c_str());
}

// Paused, the flight's clock stands still: the retries go by the wall clock.
TEST_F(Console, AConsoleUnpluggedMidFlightIsRetriedAndResumes)
{
    EXPECT_FALSE(pass().empty());
    close(master);                   // unplugged
    master = -1;
    nav.Nfreq[0] = 11000;
    mnw.top_win = 3;
    mnw.paused = 1;
    update_hardware_out();
    EXPECT_EQ(HW_port_open(), 0);
    EXPECT_EQ(alerts.size(), 1u);
    EXPECT_EQ(ALERT_last_close_to(), 3);   // the flight's screen stays open
    master = new_pty();              // back, perhaps under another name
    mnw.REAL_time = 4.0f;
    EXPECT_TRUE(pass().empty());
    mnw.REAL_time = 5.0f;
    const std::vector<group> g = pass();
    EXPECT_EQ(HW_port_open(), 1);
    ASSERT_EQ(g.size(), 9u + 17u);   // refresh and every display again
    EXPECT_EQ(*find(g, 0xC1), G({0xC1, 0x11, 0x00, 0x04}));
    EXPECT_EQ(alerts.size(), 1u);
}

// With nothing to send, a console that vanishes is noticed by its reads.
TEST_F(Console, AConsoleThatVanishesMidReadIsNoticedByTheRead)
{
    pass();
    mnw.puff20 = 0;                  // no output pass this frame
    send({0x81});
    close(master);
    master = -1;
    update_hardware_out();
    update_hardware_out();
    EXPECT_EQ(HW_port_open(), 0);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_NE(alerts[0].find("stopped answering"), std::string::npos) << alerts[0];
}

// The devices behind the ports come from the preferences folder's ports file: a line
// per port, and lines that name no absolute device keep the default.
TEST_F(Console, ThePortsFileOfThePreferencesNamesTheDevices)
{
    HW_restart();
    const std::string saved_app = app_path;
    char dir[] = "/tmp/consoleappXXXXXX";
    ASSERT_TRUE(mkdtemp(dir));
    const std::string prefs = std::string(dir) + "/Resources/Preferences/";
    ASSERT_EQ(system(("mkdir -p '" + prefs + "'").c_str()), 0);
    const std::string long_path = "/" + std::string(600, 'x');
    {
        FILE* f = fopen((prefs + HW_PORTS_FILE).c_str(), "w");
        ASSERT_TRUE(f);
        fprintf(f, "# the console's ports\r\n");
        fprintf(f, "COM1 dev/relative\r\n");       // not absolute: the default stays
        fprintf(f, "COM1\r\n");                    // no device
        fprintf(f, "COM3 /dev/ttyS9\n");           // no such port
        fprintf(f, "COM1 %s\n", long_path.c_str());   // does not fit
        fprintf(f, "  COM2\t%s   # the pseudo-terminal\r\n", ptsname(master));
        fclose(f);
    }
    snprintf(app_path, sizeof app_path, "%s/", dir);
    net.ser_com = 1;
    init_hardware_out();
    EXPECT_STREQ(HW_port_path(0), "/dev/ttyS0");
    EXPECT_STREQ(HW_port_path(1), ptsname(master));
    EXPECT_EQ(HW_port_open(), 1);
    EXPECT_FALSE(pass().empty()) << "the console on COM2 gets its displays";

    // No ports file: the defaults, and the missing device is one plain alert.
    HW_restart();
    alerts.clear();
    ASSERT_EQ(unlink((prefs + HW_PORTS_FILE).c_str()), 0);
    init_hardware_out();
    EXPECT_STREQ(HW_port_path(1), "/dev/ttyS1");
    if (access("/dev/ttyS1", F_OK) != 0) {
        EXPECT_EQ(HW_port_open(), 0);
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_NE(alerts[0].find("/dev/ttyS1"), std::string::npos) << alerts[0];
    }
    HW_restart();
    snprintf(app_path, sizeof app_path, "%s", saved_app.c_str());
    EXPECT_EQ(system(("rm -rf '" + std::string(dir) + "'").c_str()), 0);
}
