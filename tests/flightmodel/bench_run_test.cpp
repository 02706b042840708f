// The headless flight bench on the default aircraft: the build report and the cycle
// dump in "Skyvale.out", a CSV trace of a fall the air brakes, of a rest on the gear and
// of a full-throttle ground roll, the scripted controls, the stability report for a scripted kick, and
// refusals of bad arguments.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct BenchRun : testing::Test {
    std::string dir;
    void SetUp() override
    {
        char tmpl[] = "/tmp/aerodeck-bench-run-XXXXXX";
        dir = mkdtemp(tmpl);
    }
    void TearDown() override
    {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    int run(const std::string& args)
    {
        const std::string cmd = "cd '" + dir + "' && AERODECK_AUTOANSWER=1 '" FLIGHT_BENCH "' " + args +
                                " > out.txt 2> err.txt";
        const int rc = std::system(cmd.c_str());
        return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    }
    std::string text(const std::string& name)
    {
        std::ifstream f(dir + "/" + name, std::ios::binary);
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    }
    void put(const std::string& name, const std::string& body) { std::ofstream(dir + "/" + name) << body; }
};

int count(const std::string& hay, const std::string& needle)
{
    int n = 0;
    for (size_t at = hay.find(needle); at != std::string::npos; at = hay.find(needle, at + 1)) n++;
    return n;
}

// Columns of the trace.
enum { T = 0, Y = 2, Z = 3, VY = 8, VZ = 9, V = 10, P = 15, Q = 16, R = 17, FN = 20, MASS = 25, THRUST = 27, DISC = 28, ENGN = 31, DRIVE_TRQ = 32, PROP_TRQ = 33,
       REDLINE = 34, COLUMNS = 35 };

// The rows below the header, each with every column a finite number.
std::vector<std::vector<double>> csv_rows(const std::string& path)
{
    std::ifstream csv(path);
    std::string line;
    std::vector<std::vector<double>> rows;
    std::getline(csv, line);
    while (std::getline(csv, line)) {
        std::vector<double> row;
        std::stringstream s(line);
        for (std::string cell; std::getline(s, cell, ',');) {
            char* end = nullptr;
            const double v = strtod(cell.c_str(), &end);
            EXPECT_TRUE(end && *end == '\0' && std::isfinite(v)) << "row " << rows.size() << ": " << cell;
            row.push_back(v);
        }
        EXPECT_EQ(row.size(), (size_t)COLUMNS) << "row " << rows.size();
        row.resize(COLUMNS);
        rows.push_back(row);
    }
    return rows;
}

}  // namespace

TEST_F(BenchRun, DefaultAircraftFallsAndDumps)
{
    put("kick.txt", "# a pitch kick half a second in\n0.5 kick_ptch 1\n");
    ASSERT_EQ(run("--frames 100 --period 0.02 --alt 1000 --speed 0 --dump-frame 3 --csv trace.csv "
                  "--script kick.txt"), 0) << text("err.txt");
    const std::string cyc = text("Skyvale.out");
    const std::string A5(3, (char)0xA5);
    EXPECT_EQ(count(cyc, A5 + "AIRCRAFT BUILD REPORT"), 1);
    EXPECT_NE(cyc.find("Larkspur 160.acf"), std::string::npos);
    EXPECT_EQ(count(cyc, "AT TIME COUNTER"), 1);
    EXPECT_NE(cyc.find(A5 + "AT TIME COUNTER      2"), std::string::npos);
    EXPECT_EQ(count(cyc, A5 + "GRAND TOTALS AT END OF FORCE AND MOMENT BUILD-UP"), 1);
    EXPECT_EQ(count(cyc, "OK I have offset the  pitch  by exactly 1 degree  up  (at "), 1);
    // The one dumped cycle holds the sections of the wing, the engine and its propeller;
    // nothing touches the ground 1000 m up.
    EXPECT_GE(count(cyc, A5 + "RUNNING AERODYNAMIC FORCE AND TOTAL MOMENT TOTALS"), 1);
    EXPECT_GE(count(cyc, " ELEMENT # 1"), 1);
    EXPECT_EQ(count(cyc, A5 + "ENGINE #1\n"), 1);
    EXPECT_GE(count(cyc, A5 + "RUNNING PROPULSIVE FORCE AND TOTAL MOMENT TOTALS"), 1);
    EXPECT_EQ(count(cyc, "GROUND-CONTACT"), 0);
    EXPECT_EQ(text("Error.out").find("not a number"), std::string::npos);

    const std::vector<std::vector<double>> rows = csv_rows(dir + "/trace.csv");
    ASSERT_EQ(rows.size(), 101u);           // the start and 100 frames
    EXPECT_EQ(text("trace.csv").substr(0, 16), "t_s,x_m,y_m,z_m,");
    const std::vector<double>& end = rows.back();
    EXPECT_NEAR(end[T], 2.0, 1e-3);
    for (size_t r = 1; r < rows.size(); r++) {
        EXPECT_LT(rows[r][Y], rows[r - 1][Y]) << "row " << r;   // it falls all the way
        EXPECT_NEAR(rows[r][MASS], rows[1][MASS], 1e-6) << "row " << r;
    }
    EXPECT_GT(rows[1][MASS], 500.0);        // the build's masses, not a stand-in's zero
    // The air now brakes the fall: above the vacuum fall, semi-implicit Euler over 200
    // sub-steps of 0.01 s (1000 - g dt^2 n (n + 1) / 2), yet at 16 m/s falling flat it
    // takes well under half the weight.
    const double g = 3.98601e14 / std::pow(6378145.0 + 1000.0, 2);
    const double vacuum = 1000.0 - g * 1e-4 * 200 * 201 / 2;
    EXPECT_GT(end[Y], vacuum + 0.2);
    EXPECT_LT(end[Y], vacuum + 5.0);
    EXPECT_LT(end[VY], -0.8 * g * 2.0);
    EXPECT_GT(end[FN], 0.0);                // pushed up from below
    EXPECT_LT(end[FN], 0.5 * end[MASS] * g);
}

// The bench flew on through the ground after a crash, spinning at over 1,000 deg/s.
// Dropped from 100 m it strikes at some 40 m/s: the run stops on that frame.
TEST_F(BenchRun, ACrashEndsTheRun)
{
    EXPECT_EQ(run("--frames 1000 --alt 100 --speed 0 --csv trace.csv"), 3);
    EXPECT_NE(text("err.txt").find("flight_bench: crashed at "), std::string::npos) << text("err.txt");
    EXPECT_NE(text("err.txt").find("faster than the gear can take"), std::string::npos) << text("err.txt");
    const std::vector<std::vector<double>> rows = csv_rows(dir + "/trace.csv");
    ASSERT_GT(rows.size(), 100u);
    ASSERT_LT(rows.size(), 1001u);
    EXPECT_LT(rows.back()[VY], -15.0);
    EXPECT_GT(rows.back()[Y], -1.0);
    for (const std::vector<double>& r : rows) EXPECT_LT(fabs(r[P]), 1000.0) << r[T];
}

// On Mars from MAR1's elevation: our Mars aircraft, trimmed nose-down, rolls at full
// throttle and lifts itself off within 100 s; the default aircraft never leaves the
// ground in that air.
TEST_F(BenchRun, OnMarsTheMarsAircraftTakesOff)
{
    put("go.txt", "0 brake 0\n0 throttle 1\n0 elev_trim -0.3\n");
    const std::string mars = "--planet 1 --elevation -8500 --alt 0 --speed 0 --frames 5000 --script go.txt ";
    ASSERT_EQ(run(mars + "--acf 'Aircraft:Mars Planes:Sandpiper M1:Sandpiper M1.acf' --csv mars.csv"), 0)
        << text("err.txt");
    const std::vector<std::vector<double>> rows = csv_rows(dir + "/mars.csv");
    ASSERT_EQ(rows.size(), 5001u);
    EXPECT_GT(rows.back()[Y], rows.front()[Y] + 10.0);
    EXPECT_GT(rows.back()[V], 25.0);
    ASSERT_EQ(run(mars + "--csv earth.csv"), 0) << text("err.txt");
    const std::vector<std::vector<double>> earth = csv_rows(dir + "/earth.csv");
    ASSERT_EQ(earth.size(), 5001u);
    EXPECT_LT(earth.back()[Y], earth.front()[Y] + 0.5);
}

// Altitude 0 puts the aircraft on its gear on the flat ground, where it stays.
TEST_F(BenchRun, AtAltitudeZeroItRestsOnItsGear)
{
    ASSERT_EQ(run("--frames 150 --alt 0 --speed 0 --csv rest.csv"), 0) << text("err.txt");
    const std::vector<std::vector<double>> rows = csv_rows(dir + "/rest.csv");
    ASSERT_EQ(rows.size(), 151u);
    const std::vector<double>& end = rows.back();
    EXPECT_NEAR(end[Y], rows[0][Y], 0.1);
    EXPECT_NEAR(end[VY], 0.0, 1e-3);
    EXPECT_NEAR(end[FN], end[MASS] * 9.8, 0.01 * end[MASS] * 9.8);   // the gear carries the weight
}

// A hangar turned 30 degrees: set down over its ridge, heading along it, the aircraft
// rests 6.5 m up, on the roof; beside the hangar it falls to the ground. (Roofs were once found only where
// the object was drawn.)
TEST_F(BenchRun, AHangarRoofCarriesTheAircraft)
{
    ASSERT_EQ(run("--frames 150 --alt 0 --speed 0 --csv rest.csv"), 0) << text("err.txt");
    const double y0 = csv_rows(dir + "/rest.csv")[0][Y];
    struct { const char* where; double y; } cases[] = {{"0,0,30", y0 + 6.5}, {"60,0,30", y0}};
    for (const auto& c : cases) {
        ASSERT_EQ(run(std::string("--frames 400 --alt 12 --speed 0 --heading 30 --hangar ") + c.where + " --csv h.csv"), 0)
            << text("err.txt");
        const std::vector<std::vector<double>> rows = csv_rows(dir + "/h.csv");
        EXPECT_NEAR(rows.back()[Y], c.y, 0.15) << c.where;
        EXPECT_NEAR(rows.back()[VY], 0.0, 0.05) << c.where;
    }
    EXPECT_EQ(run("--frames 2 --hangar 1,2"), 2);
}

// Full throttle from rest on the gear, the parking brake let off: the flight start leaves the engine running and
// its clutch in, and the engine automation sets the fixed propeller's pitch, so the disc
// spins up until the propeller absorbs what the engine gives, below the engine's redline,
// and the aircraft rolls ahead, still on its wheels.
TEST_F(BenchRun, FullThrottleOnTheGroundRunsTheEngineAndRolls)
{
    put("full.txt", "0 brake 0\n0 throttle 1\n");
    ASSERT_EQ(run("--frames 300 --alt 0 --speed 0 --script full.txt --csv roll.csv"), 0) << text("err.txt");
    const std::vector<std::vector<double>> rows = csv_rows(dir + "/roll.csv");
    ASSERT_EQ(rows.size(), 301u);
    const std::vector<double>& end = rows.back();
    // Settled: the engine's torque at the disc and the propeller's absorbed torque agree
    // within 2 %, and the engine runs below its redline. A fixed-pitch propeller unloads as
    // the aircraft gathers speed, so the disc still creeps up, but only by a few percent.
    EXPECT_GE(end[DISC], rows[rows.size() - 51][DISC]);
    EXPECT_NEAR(end[DISC], rows[rows.size() - 51][DISC], 0.03 * end[DISC]);
    EXPECT_GT(end[PROP_TRQ], 0.0);
    EXPECT_NEAR(end[DRIVE_TRQ], end[PROP_TRQ], 0.02 * end[PROP_TRQ]);
    EXPECT_GT(end[ENGN], 0.5 * end[REDLINE]) << "running, not idling";
    EXPECT_LT(end[ENGN], end[REDLINE]);
    EXPECT_GT(end[THRUST], 2000.0);
    EXPECT_LT(end[THRUST], 3990.0);
    for (size_t r = 150; r < rows.size(); r += 50) {   // from 3 s on: speeding up ahead (north, -z)
        EXPECT_LT(rows[r][VZ], rows[r - 50][VZ]) << "row " << r;
        EXPECT_GT(rows[r][V], rows[r - 50][V]) << "row " << r;
    }
    EXPECT_LT(end[Z], rows[0][Z] - 10.0);
    EXPECT_GT(end[V], 4.0);
    EXPECT_NEAR(end[Y], rows[0][Y], 0.2);   // rolling, not flying
    EXPECT_EQ(text("Error.out").find("not a number"), std::string::npos);
}

// The script's yoke and pedals go through the control mixing: each one turns the
// aircraft about its own axis, in its own sense, within a second at 50 m/s.
TEST_F(BenchRun, ScriptedControlsTurnTheAircraft)
{
    const struct { const char* control; int axis; } cases[] = {{"ptch", Q}, {"roll", P}, {"hdng", R}};
    for (const auto& c : cases)
        for (const float sense : {1.0f, -1.0f}) {
            put("c.txt", "0 " + std::string(c.control) + " " + std::to_string(0.5f * sense) + "\n");
            ASSERT_EQ(run("--frames 50 --alt 1000 --speed 50 --script c.txt --csv c.csv"), 0) << text("err.txt");
            const std::vector<std::vector<double>> rows = csv_rows(dir + "/c.csv");
            ASSERT_EQ(rows.size(), 51u);
            EXPECT_GT(sense * rows.back()[c.axis], 5.0) << c.control << " " << sense;
        }
}

TEST_F(BenchRun, RefusesBadArguments)
{
    put("bad.txt", "0.0 warp 9\n");
    EXPECT_EQ(run("--frames 2 --script bad.txt"), 2);
    EXPECT_NE(text("err.txt").find("unknown control warp"), std::string::npos);
    put("short.txt", "1.0 ptch\n");
    EXPECT_EQ(run("--frames 2 --script short.txt"), 2);
    EXPECT_EQ(run("--frames 2 --period 0.5"), 2);
    EXPECT_EQ(run("--frames"), 2);
}

// The start on the gear is on a paved runway: a full-throttle roll there keeps its
// wheels on smooth ground and goes further in 13 s than on open terrain (--surface 0),
// whose bumps lift the aircraft and whose rolling friction is four times the runway's
// (by 15 s it nears its lift-off speed and the nose rises of itself).
TEST_F(BenchRun, StartsOnAPavedRunwayUnlessToldOtherwise)
{
    put("full.txt", "0 brake 0\n0 throttle 1\n");
    double roll[2], bob[2];
    const char* surfaces[2] = {"", "--surface 0 "};
    for (int k = 0; k < 2; k++) {
        ASSERT_EQ(run(std::string("--frames 650 --alt 0 --speed 0 ") + surfaces[k] + "--script full.txt --csv r.csv"), 0)
            << text("err.txt");
        const std::vector<std::vector<double>> rows = csv_rows(dir + "/r.csv");
        ASSERT_EQ(rows.size(), 651u);
        roll[k] = rows[0][Z] - rows.back()[Z];
        double lo = 1e9, hi = -1e9;
        for (size_t r = 50; r < rows.size(); r++) lo = std::min(lo, rows[r][Y]), hi = std::max(hi, rows[r][Y]);
        bob[k] = hi - lo;
    }
    printf("13 s of full throttle: %.0f m on the runway, bobbing %.3f m; %.0f m on terrain, bobbing %.3f m\n", roll[0],
           bob[0], roll[1], bob[1]);
    EXPECT_GT(roll[0], roll[1] + 20.0);
    EXPECT_LT(bob[0], 0.05);
    EXPECT_GT(bob[1], 2.0 * bob[0]);
}

// --mass sets the mass in all, between the empty and the maximum mass; outside them, or
// not a number, it is refused with the limits, and so is a surface code no surface has.
TEST_F(BenchRun, MassAndSurfaceOptions)
{
    ASSERT_EQ(run("--frames 5 --mass 1000 --surface 164 --csv m.csv"), 0) << text("err.txt");
    EXPECT_NEAR(csv_rows(dir + "/m.csv").back()[MASS], 1000.0, 0.5);
    ASSERT_EQ(run("--frames 5 --mass 800 --csv m.csv"), 0) << text("err.txt");   // less fuel than the load's
    EXPECT_NEAR(csv_rows(dir + "/m.csv").back()[MASS], 800.0, 0.5);
    for (const char* bad : {"--mass 500", "--mass 5000", "--mass nan", "--mass heavy"}) {
        EXPECT_EQ(run(std::string("--frames 2 ") + bad), 2) << bad;
        EXPECT_NE(text("err.txt").find("--mass"), std::string::npos) << bad;
    }
    EXPECT_NE(text("err.txt").find("--mass wants a number"), std::string::npos);
    EXPECT_EQ(run("--frames 2 --mass 5000"), 2);
    EXPECT_NE(text("err.txt").find("within the empty 767.0 kg and the maximum 1111.0 kg"), std::string::npos);
    for (const char* bad : {"--surface 99", "--surface -1", "--surface 2.5", "--surface grass"})
        EXPECT_EQ(run(std::string("--frames 2 ") + bad), 2) << bad;
    EXPECT_NE(text("err.txt").find("--surface wants a whole number"), std::string::npos);
    EXPECT_EQ(run("--frames 2 --surface 99"), 2);
    EXPECT_NE(text("err.txt").find("no surface has the code 99"), std::string::npos);
}
