// The Moon's series at dynamical time: TT - UT at known dates, with the
// host's rule for the dates without UTC and beyond the last leap second.
#include <gtest/gtest.h>

#include <cmath>

#include "computation.h"
#include "time_scale.h"

namespace {

TEST(TimeScale, TtMinusUtAtKnownDates)
{
    // TAI - UTC from the published leap-second table, + 32.184 s. Before
    // 1960 and for a day that is not a number: the value of 1960-01-01
    // (1.4178180 s + (MJD 36934 - 37300) x 0.001296 s = 0.9433 s); after the
    // last leap second (2017): 37 s.
    struct Case {
        double jd_ut;
        double tt_minus_ut_s;
    };
    const Case cases[] = {
        {2433282.5, 33.127}, {625332.5, 33.127},   {std::nan(""), 33.127},  // 1950, -3000, NaN
        {2448724.5, 58.184},                                              // 1992-04-12
        {2451545.0, 64.184},                                              // 2000-01-01 12h
        {2457754.5, 69.184}, {2488069.5, 69.184}, {3912514.5, 69.184},    // 2017, 2100, 6000
    };
    for (const Case& c : cases)
        EXPECT_NEAR(ravoni_tt_minus_ut_seconds(c.jd_ut), c.tt_minus_ut_s, 1e-3) << c.jd_ut;
}

TEST(TimeScale, TheMoonIsTheSeriesAtTheDynamicalTime)
{
    // 69 s later on the Moon's orbit: 0.55"/s, some 38" in longitude.
    const my_time ut{2460310.5, 0.0};
    const my_time tt{2460310.5 + 69.184 / 86400.0, 0.0};
    Ecliptic_Coordinates at_ut{}, moon{}, series_at_tt{};
    double d_ut = 0.0, d = 0.0, d_tt = 0.0;
    ASSERT_TRUE(ravoni_computation_ecl(&ut, &at_ut, &d_ut));
    ASSERT_TRUE(ravoni_moon_at(&ut, &moon, &d));
    ASSERT_TRUE(ravoni_computation_ecl(&tt, &series_at_tt, &d_tt));
    EXPECT_NEAR(moon.longitude.value, series_at_tt.longitude.value, 1e-9);
    EXPECT_NEAR(moon.latitude.value, series_at_tt.latitude.value, 1e-9);
    EXPECT_NEAR(d, d_tt, 1e-15);
    EXPECT_GT(std::remainder(moon.longitude.value - at_ut.longitude.value, 360.0) * 3600.0, 25.0);

    const my_time nowhere{std::nan(""), 0.0};
    Ecliptic_Coordinates untouched{};
    untouched.longitude.value = 7.0;
    double dist = 3.0;
    EXPECT_FALSE(ravoni_moon_at(&nowhere, &untouched, &dist));
    EXPECT_EQ(untouched.longitude.value, 7.0);
    EXPECT_EQ(dist, 3.0);
}

}  // namespace
