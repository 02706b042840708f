// The Data Input & Output screen's rules: selection limits, address cleaning, the
// master-or-display slot rule and the heard-from lines.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <cstring>
#include <string>
#include "io/data_screen.h"
#include "io/data_sets.h"
#include "shell/HL_TYPES.h"
#include "shell/shared_records.h"

namespace {

// Sums the flags rather than counting non-zero entries, so a flag holding anything other than 0 or
// 1 also upsets the totals the tests expect.
int count(const int32_t* sel)
{
    int n = 0;
    for (int s = 0; s < 200; s++) n += sel[s];
    return n;
}

TEST(DataScreen, ASixthGraphedSetUnselectsTheLowestAndShownSetsTrimOneAFrame)
{
    memset(mnw.Bgraf, 0, sizeof mnw.Bgraf);
    memset(mnw.Breal, 0, sizeof mnw.Breal);
    for (int s : {4, 9, 30, 31, 100}) mnw.Bgraf[s] = 1;
    DATW_trim_selections();
    EXPECT_EQ(count(mnw.Bgraf), 5) << "five stay";
    mnw.Bgraf[2] = 1;   // the sixth, below the others
    DATW_trim_selections();
    EXPECT_EQ(count(mnw.Bgraf), 5);
    EXPECT_EQ(mnw.Bgraf[2], 0);
    // Set 111 is above the rest, so this time the oldest low number, 4, goes and the newcomer
    // stays. Number decides, not the order of selection: set 2 was dropped at once although it was
    // the latest.
    mnw.Bgraf[111] = 1;
    DATW_trim_selections();
    EXPECT_EQ(mnw.Bgraf[4], 0);
    EXPECT_EQ(mnw.Bgraf[111], 1);

    // Twenty flags against a limit of 16: three calls leave 17, the fourth leaves 16 and the last
    // two remove nothing. The lowest go first, so 0 to 3 are cleared and 4 is the lowest left.
    for (int s = 0; s < 20; s++) mnw.Breal[s] = 1;   // a peer's burst
    for (int frame = 0; frame < 3; frame++) DATW_trim_selections();
    EXPECT_EQ(count(mnw.Breal), 17) << "one a frame";
    for (int frame = 0; frame < 3; frame++) DATW_trim_selections();
    EXPECT_EQ(count(mnw.Breal), 16);
    EXPECT_EQ(mnw.Breal[3], 0);
    EXPECT_EQ(mnw.Breal[4], 1);
}

TEST(DataScreen, AddressesKeepDigitsAndDotsOnly)
{
    struct { const char* typed; const char* shown; } cases[] = {
        {"10.0.0.x5", "10.0.0..5"}, {"192.168.1.20", "192.168.1.20"}, {"", ""}, {"a-b", "..."},
        {"1234567890123456789", "123456789012345"},
    };
    for (auto& c : cases) {
        char s[16] = {};
        strncpy(s, c.typed, 15);
        // Overwrites the terminator as well, so the cleaner gets 16 characters with no zero among
        // them and has to end the text itself: 19 typed digits come back as 15.
        if (strlen(c.typed) > 15) memcpy(s, c.typed, 16);
        DATW_clean_address(s);
        EXPECT_STREQ(s, c.shown) << c.typed;
    }
}

TEST(DataScreen, AMachineIsAMasterOfDisplaysOrADisplayOfAMaster)
{
    for (int s = 0; s <= 20; s++) net.use_ip[s] = 1;
    net.use_ip[14] = 1;
    // The slot is switched on before the call, because the handler works from the new state and
    // only clears what conflicts with it.
    DATW_slot_clicked(14);
    for (int s = 9; s <= 18; s++) EXPECT_EQ(net.use_ip[s], s == 14) << s;
    EXPECT_EQ(net.use_ip[19] + net.use_ip[20] + net.use_ip[0], 3) << "other roles untouched";
    net.use_ip[9] = 1;
    DATW_slot_clicked(9);
    EXPECT_EQ(net.use_ip[14], 0);
    EXPECT_EQ(net.use_ip[9], 1);
    net.use_ip[15] = net.use_ip[16] = 1;
    net.use_ip[18] = 1;
    DATW_slot_clicked(18);
    EXPECT_EQ(net.use_ip[15] + net.use_ip[16], 0);
}

TEST(DataScreen, APeerHeardWithinThirtySecondsHasAStatusLine)
{
    mnw.REAL_time = 1000.0f;
    net.con_ip_int[19] = inet_addr("10.0.0.7");
    // The clock stands at 1000, so 971 is 29 seconds old and shows, while 969 is 31 seconds old
    // and does not.
    struct { float heard; int shows; } cases[] = {{999.0f, 1}, {971.0f, 1}, {969.0f, 0}, {0.0f, 0}, {-9999.0f, 0}};
    char line[300];
    for (auto& c : cases) {
        net.con_time[19] = c.heard;
        EXPECT_EQ(DATW_status_line(19, 3, line, sizeof line), c.shows) << c.heard;
    }
    net.con_time[19] = 997.5f;
    ASSERT_TRUE(DATW_status_line(19, 3, line, sizeof line));
    EXPECT_EQ(std::string(line),
              "Got a transmission from someone talking to a motion platform from IP address 10.0.0.7   2.5 seconds ago.");
    // Called with 2 and 2, the status line reads the record of aircraft 3 and names it airplane 3.
    flt[3].last_time_rcvd = 995.0f;
    flt[3].ip_from_int = (int32_t)inet_addr("10.0.0.9");
    ASSERT_TRUE(DATW_status_line(2, 2, line, sizeof line));
    EXPECT_NE(std::string(line).find("multiplayer airplane 3 from IP address 10.0.0.9"), std::string::npos) << line;
}

} // namespace
