// The standard atmosphere against the published tables, its ends, and the day's scaling.
#include <gtest/gtest.h>

#include <cmath>
#include "render/atmosphere.h"
#include "shell/constants.h"
#include "shell/shared_records.h"

class Atmosphere : public ::testing::Test {
protected:
    void SetUp() override
    {
        CON_set_defaults();
        CON_set_planet(0);
        env.planet = 0;
    }
};

// US standard atmosphere, density at 0 to 50,000 ft (slug/ft^3 x 515.379) and temperature.
TEST_F(Atmosphere, EarthAgainstThePublishedTable)
{
    struct row { float h_ft, rho_slug; };
    const row rows[] = {{0, 0.0023769f},     {10000, 0.0017556f}, {20000, 0.0012673f},
                        {30000, 0.00089068f}, {40000, 0.00058727f}, {50000, 0.00036391f}};
    for (const row& r : rows)
        EXPECT_NEAR(find_standard_rho(0, r.h_ft * 0.3048f) / (r.rho_slug * 515.379f), 1.0f, 1e-3) << r.h_ft;
    EXPECT_NEAR(find_temp_cel(0.0f), 15.0f, 0.1f);
    EXPECT_NEAR(find_temp_cel(1000.0f), 8.5f, 0.1f);
    EXPECT_NEAR(find_temp_cel(11019.0f), -56.5f, 0.1f);
    EXPECT_NEAR(find_temp_cel(20000.0f), -56.5f, 0.1f);
}

// Between points the density is the straight line; an elevation on a point, beyond the
// ends or NaN takes the documented value.
TEST_F(Atmosphere, DensityLinesAndEnds)
{
    const float sl = find_standard_rho(0, 0.0f), at10k = find_standard_rho(0, 3048.0f);
    EXPECT_NEAR(sl, 0.0023769f * 515.379f, 1e-5f);
    EXPECT_FLOAT_EQ(sl, 1.225f);   // the standard every density ratio divides by
    EXPECT_NEAR(at10k, 0.001756f * 515.379f, 1e-5f);
    EXPECT_NEAR(find_standard_rho(0, 1524.0f), 0.5f * (sl + at10k), 1e-6f);
    EXPECT_NEAR(find_standard_rho(0, 2286.0f), 0.25f * sl + 0.75f * at10k, 1e-6f);
    EXPECT_EQ(find_standard_rho(0, -100.0f), sl);
    EXPECT_EQ(find_standard_rho(0, NAN), sl);
    EXPECT_EQ(find_standard_rho(0, 395000.0f * 0.3048f), 0.0f);
    EXPECT_EQ(find_standard_rho(0, 1e7f), 0.0f);
    EXPECT_GT(find_standard_rho(0, 300000.0f * 0.3048f), 0.0f);
    EXPECT_FLOAT_EQ(find_standard_rho(1, -30000.0f), 0.074f);
    EXPECT_FLOAT_EQ(find_standard_rho(1, 0.0f), 0.01505f);
    EXPECT_NEAR(find_standard_rho(1, 2500.0f), 0.5f * (0.01505f + 0.009861f), 1e-7f);
    EXPECT_EQ(find_standard_rho(1, 60000.0f), 0.0f);
    EXPECT_EQ(find_standard_rho(7, 0.0f), sl);   // any other planet is Earth
}

// The profile moves with the set sea-level temperature and runs on below sea level.
TEST_F(Atmosphere, TemperatureProfile)
{
    struct row { int planet; float sl_T, h, want; };
    const row rows[] = {
        {0, 15.0f, 0.0f, 15.0f},       {0, 25.0f, 0.0f, 25.0f},        {0, 25.0f, 11019.0f, -46.5f},
        {0, 15.0f, -1000.0f, 21.49f},  {0, 15.0f, 100000.0f, -92.5f},  {0, 20.0f, 100000.0f, -87.5f},
        {0, 15.0f, 36000.0f, -30.05f}, {1, -60.15f, 50000.0f, -131.15f}, {1, -50.15f, 50000.0f, -121.15f},
        {1, -60.15f, -3000.0f, -60.15f}, {1, -60.15f, 22500.0f, -95.65f},
    };
    for (const row& r : rows) {
        env.planet = r.planet;
        con.sl_T_cel = r.sl_T;
        EXPECT_NEAR(find_temp_cel(r.h), r.want, 0.01f) << r.planet << " " << r.sl_T << " " << r.h;
    }
}

TEST_F(Atmosphere, DaysDensityRatio)
{
    EXPECT_FLOAT_EQ(find_current_rho_rat(), 1.0f);
    con.sl_T_cel = 30.0f;
    EXPECT_NEAR(find_current_rho_rat(), 0.9505f, 1e-4f);
    con.sl_T_cel = 15.0f;
    con.sl_P_pas = 50662.5f;
    EXPECT_FLOAT_EQ(find_current_rho_rat(), 0.5f);
    env.planet = 1;
    con.sl_P_pas = 920.0f;
    con.sl_T_cel = -60.0f;
    EXPECT_FLOAT_EQ(find_current_rho_rat(), 1.0f);
}

// The flight model's air: gas law and speed of sound over the table's temperature.
TEST_F(Atmosphere, LocalAirOfTheDay)
{
    float T, P, rho, a;
    find_local_air(0, 0.0f, &T, &P, &rho, &a);
    EXPECT_NEAR(T, 15.0f, 1e-4f);
    EXPECT_NEAR(rho, 1.225f, 1e-3f);
    EXPECT_NEAR(P / 101325.0f, 1.0f, 1e-3f);
    EXPECT_NEAR(a, 340.2f, 0.1f);
    con.sl_T_cel = 30.0f;
    find_local_air(0, 3048.0f, &T, &P, &rho, &a);
    EXPECT_NEAR(rho, find_standard_rho(0, 3048.0f) * 0.95050f, 1e-4f);
    EXPECT_NEAR(T, 30.0f - 71.5f * 3048.0f / 11019.0f, 1e-3f);
    EXPECT_NEAR(P, (T + 273.15f) * rho * 287.0f, 1.0f);
    EXPECT_EQ(env.planet, 0);   // the planet asked for is not the world's
}
