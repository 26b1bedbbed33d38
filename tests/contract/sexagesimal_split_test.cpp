// sexagesimal_split: decimal degrees (or hours) to signed whole, minutes and
// rounded seconds, with the sign on the first non-zero integer.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <random>

#include "vemar_angles.h"

namespace {

struct split_case {
    double value;
    int whole, minutes, seconds;
};

Sexagesimal_Angle split(double v)
{
    Sexagesimal_Angle a{7, 7, 7, v};
    sexagesimal_split(&a);
    return a;
}

TEST(SexagesimalSplit, TableOfCases)
{
    const double inf = std::numeric_limits<double>::infinity();
    const split_case cases[] = {
        {0.0, 0, 0, 0},
        {12.5, 12, 30, 0},
        {10.25, 10, 15, 0},
        {-0.5, 0, -30, 0},              // sign to the minutes
        {-0.001, 0, 0, -4},             // 3.6" round up, sign to the seconds
        {-0.0001, 0, 0, 0},             // 0.36" round down, no sign left
        {-45.508333333, -45, 30, 30},
        {0.0083333333, 0, 0, 30},       // 29.99999988" round up
        {0.03125, 0, 1, 53},            // exactly 1'52.5": a half rounds up
        {-0.03125, 0, -1, 53},          // the same magnitude, sign to the minutes
        {-10.03125, -10, 1, 53},
        {-10.99999999, -11, 0, 0},      // carry through seconds and minutes
        {-0.999999999, -1, 0, 0},
        {359.9999999, 360, 0, 0},       // no wrap after the carry
        {23.99999999, 24, 0, 0},
        {1.0000001, 1, 0, 0},
        {-3.2291295, -3, 13, 45},
        {-0.0, 0, 0, 0},
        {-59.75 / 3600.0, 0, -1, 0},    // carry into a negative minute
        {-(59.0 + 59.75 / 60.0) / 60.0, -1, 0, 0},
        {2147483646.0, 2147483646, 0, 0},
        // Nothing an int32 can hold: zeros rather than an undefined conversion.
        {2147483647.0, 0, 0, 0},
        {-1e300, 0, 0, 0},
        {inf, 0, 0, 0},
        {-inf, 0, 0, 0},
        {std::numeric_limits<double>::quiet_NaN(), 0, 0, 0},
    };
    for (const split_case& c : cases) {
        SCOPED_TRACE(c.value);
        const Sexagesimal_Angle a = split(c.value);
        EXPECT_EQ(a.whole, c.whole);
        EXPECT_EQ(a.minutes, c.minutes);
        EXPECT_EQ(a.seconds, c.seconds);
        // The value itself is left as it was, sign of zero and NaN included.
        EXPECT_EQ(std::signbit(a.value), std::signbit(c.value));
        EXPECT_TRUE(a.value == c.value || (std::isnan(a.value) && std::isnan(c.value)));
    }
}

TEST(SexagesimalSplit, InvariantsOverManyValues)
{
    std::mt19937_64 rng(1296000);
    std::uniform_real_distribution<double> dist(-400.0, 400.0);
    for (int i = 0; i < 200000; ++i) {
        const double v = dist(rng);
        const Sexagesimal_Angle a = split(v);
        const int w = std::abs(a.whole), m = std::abs(a.minutes), s = std::abs(a.seconds);
        ASSERT_LT(m, 60) << v;
        ASSERT_LT(s, 60) << v;
        // Within half a second of the value's magnitude.
        ASSERT_LE(std::fabs(w * 3600.0 + m * 60.0 + s - std::fabs(v) * 3600.0), 0.5 + 1e-9) << v;
        // Exactly the first non-zero integer carries the sign of a negative value.
        const int negatives = (a.whole < 0) + (a.minutes < 0) + (a.seconds < 0);
        if (v >= 0 || w + m + s == 0) {
            ASSERT_EQ(negatives, 0) << v;
        } else {
            ASSERT_EQ(negatives, 1) << v;
            const int first = w != 0 ? a.whole : m != 0 ? a.minutes : a.seconds;
            ASSERT_LT(first, 0) << v;
        }
    }
}

}  // namespace
