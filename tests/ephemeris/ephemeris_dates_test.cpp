// The lunar ephemeris at known dates, over many dates, and for Julian days
// that have no position.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "computation.h"

namespace {

constexpr double k_km_per_au = 149597870.0;

struct angle_split {
    int whole, minutes, seconds;
};

struct known_date {
    double jd;
    double lon_deg, lat_deg, dist_km, dist_au;  // to the digits published
    angle_split lon, lat;
};

void expect_split(const Sexagesimal_Angle& a, const angle_split& want)
{
    EXPECT_EQ(a.whole, want.whole);
    EXPECT_EQ(a.minutes, want.minutes);
    EXPECT_EQ(a.seconds, want.seconds);
}

TEST(LunarEphemeris, ReproducesThePublishedDates)
{
    // Tolerances are half a unit of the last digit given.
    const known_date dates[] = {
        {2451545.0, 223.3187211, 5.1714677, 402444.80138, 0.002690177349, {223, 19, 7}, {5, 10, 17}},
        {2448724.5, 133.1626599, -3.2291295, 368409.70444, 0.002462666778, {133, 9, 46}, {-3, 13, 45}},
        {2460000.5, 38.6386246, 0.2479783, 381923.95703, 0.002553003977, {38, 38, 19}, {0, 14, 53}},
    };
    for (const known_date& d : dates) {
        SCOPED_TRACE(d.jd);
        my_time t{d.jd, 0.0};
        Ecliptic_Coordinates ecl{};
        double dist_au = 0.0;
        ASSERT_TRUE(ravoni_computation_ecl(&t, &ecl, &dist_au));
        EXPECT_NEAR(ecl.longitude.value, d.lon_deg, 0.5e-7);
        EXPECT_NEAR(ecl.latitude.value, d.lat_deg, 0.5e-7);
        EXPECT_NEAR(dist_au * k_km_per_au, d.dist_km, 0.5e-5);
        EXPECT_NEAR(dist_au, d.dist_au, 0.5e-12);
        expect_split(ecl.longitude, d.lon);
        expect_split(ecl.latitude, d.lat);
    }
}

TEST(LunarEphemeris, StaysInRangeOverManyDates)
{
    // Every 2.9 days over four millennia around 2000: the longitude in
    // [0, 360), the latitude within the inclination of the orbit plus its
    // perturbations, the distance between perigee and apogee extremes.
    for (double jd = 2451545.0 - 730000.0; jd < 2451545.0 + 730000.0; jd += 2.9) {
        my_time t{jd, 0.0};
        Ecliptic_Coordinates ecl{};
        double dist_au = 0.0;
        ASSERT_TRUE(ravoni_computation_ecl(&t, &ecl, &dist_au));
        ASSERT_GE(ecl.longitude.value, 0.0) << jd;
        ASSERT_LT(ecl.longitude.value, 360.0) << jd;
        ASSERT_LT(std::fabs(ecl.latitude.value), 5.4) << jd;
        ASSERT_GT(dist_au * k_km_per_au, 355000.0) << jd;
        ASSERT_LT(dist_au * k_km_per_au, 407500.0) << jd;
    }
}

TEST(LunarEphemeris, FarDatesStillGiveALongitudeInRange)
{
    // Hundreds of millennia out the theory means nothing, but the call
    // still succeeds and the reductions still hold.
    for (double jd : {-1e9, -3.7e7, 1e8, 2451545.0 + 36525.0 * 5000.0, 1e10}) {
        my_time t{jd, 0.0};
        Ecliptic_Coordinates ecl{};
        double dist_au = 0.0;
        ASSERT_TRUE(ravoni_computation_ecl(&t, &ecl, &dist_au)) << jd;
        EXPECT_GE(ecl.longitude.value, 0.0) << jd;
        EXPECT_LT(ecl.longitude.value, 360.0) << jd;
    }
}

TEST(LunarEphemeris, NonFiniteJulianDayFailsAndLeavesOutputsUntouched)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (double jd : {nan, inf, -inf}) {
        my_time t{jd, 0.0};
        Ecliptic_Coordinates ecl;
        std::memset(&ecl, 0x5a, sizeof ecl);
        Ecliptic_Coordinates before = ecl;
        double dist_au = 1234.5;
        EXPECT_FALSE(ravoni_computation_ecl(&t, &ecl, &dist_au)) << jd;
        EXPECT_EQ(std::memcmp(&ecl, &before, sizeof ecl), 0) << jd;
        EXPECT_EQ(dist_au, 1234.5) << jd;
    }
}

TEST(LunarEphemeris, MagnitudeIsNeverAvailable)
{
    my_time t{2451545.0, 0.0};
    double magnitude = -12.7;
    EXPECT_FALSE(ravoni_computation_mag(&t, &magnitude));
    EXPECT_EQ(magnitude, -12.7);
}

}  // namespace
