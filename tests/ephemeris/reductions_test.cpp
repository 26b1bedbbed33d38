// The constant-time reductions against the plain add/subtract loop they
// replace: identical bits wherever the loop finishes, a non-finite result
// (and no hang) for a non-finite argument.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "computation.h"

namespace {

constexpr double k_turn_rad = 6.283185307178;

double loop_reduce(double x, double turn)
{
    while (x < 0.0)
        x += turn;
    while (x >= turn)
        x -= turn;
    return x;
}

uint64_t bits(double x)
{
    uint64_t b;
    std::memcpy(&b, &x, sizeof b);
    return b;
}

// Random magnitudes spread evenly over the decades from 1e-20 to `top`,
// both signs, plus values on and next to whole turns.
std::vector<double> wide_values(double turn, double top)
{
    std::mt19937_64 rng(20240601);
    std::uniform_real_distribution<double> decade(-20.0, std::log10(top));
    std::vector<double> v;
    for (int i = 0; i < 3000; ++i) {
        const double x = std::pow(10.0, decade(rng));
        v.push_back(x);
        v.push_back(-x);
    }
    for (double k : {0.0, 1.0, 2.0, 3.0, 17.0, 1000.0, 123457.0}) {
        for (double s : {1.0, -1.0}) {
            const double on = s * k * turn;
            v.push_back(on);
            v.push_back(std::nextafter(on, 1e300));
            v.push_back(std::nextafter(on, -1e300));
        }
    }
    v.push_back(-0.0);
    v.push_back(-1e-300);
    v.push_back(-std::numeric_limits<double>::denorm_min());
    return v;
}

TEST(Reductions, DegreesMatchTheLoopBitForBit)
{
    for (double x : wide_values(360.0, 1e9)) {
        const double got = ravoni_range_deg(x);
        ASSERT_EQ(bits(got), bits(loop_reduce(x, 360.0))) << std::hexfloat << x;
        ASSERT_TRUE(got >= 0.0 && got < 360.0) << std::hexfloat << x;
    }
}

TEST(Reductions, DegreesBeyondTheLoopsReachAreTheExactRemainder)
{
    // Too many turns to run the loop: the loop's subtractions would all be
    // exact, so its result is the floating remainder (plus one rounded turn
    // for a negative value).
    std::mt19937_64 rng(360);
    std::uniform_real_distribution<double> decade(9.0, 18.0);
    for (int i = 0; i < 20000; ++i) {
        const double x = (i % 2 ? -1.0 : 1.0) * std::pow(10.0, decade(rng));
        double want = std::fmod(x, 360.0);
        if (want < 0.0 || (x < 0.0 && want == 0.0))
            want += 360.0;
        if (want >= 360.0)
            want -= 360.0;
        ASSERT_EQ(bits(ravoni_range_deg(x)), bits(want)) << std::hexfloat << x;
    }
}

TEST(Reductions, RadiansMatchTheLoopOverTheTurnsTheyAreUsedFor)
{
    for (double x : wide_values(k_turn_rad, 60.0 * k_turn_rad)) {
        if (std::fabs(x) > 60.0 * k_turn_rad)
            continue;
        ASSERT_EQ(bits(ravoni_range_rad(x)), bits(loop_reduce(x, k_turn_rad))) << std::hexfloat << x;
    }
}

TEST(Reductions, RadiansFarOutLandInRangeAtTheSameAngle)
{
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> decade(2.0, 6.0);
    for (int i = 0; i < 2000; ++i) {
        const double x = (i % 2 ? -1.0 : 1.0) * std::pow(10.0, decade(rng));
        const double r = ravoni_range_rad(x);
        ASSERT_TRUE(r >= 0.0 && r < k_turn_rad) << x;
        // The loop's own rounding grows with the number of turns; the result
        // must be the remainder by the module's turn (not by 2 pi), computed
        // here in extended precision.
        const long double turns = std::floor(static_cast<long double>(x) / k_turn_rad);
        const long double exact = x - turns * static_cast<long double>(k_turn_rad);
        double off = std::fabs(r - static_cast<double>(exact));
        off = std::fmin(off, k_turn_rad - off);
        EXPECT_LT(off, 1e-12) << x;
    }
    for (double x : {1e12, -1e15, 1e300, -1e300})
        EXPECT_TRUE(ravoni_range_rad(x) >= 0.0 && ravoni_range_rad(x) < k_turn_rad) << x;
}

TEST(Reductions, NonFiniteGivesNonFinite)
{
    const double inf = std::numeric_limits<double>::infinity();
    for (double x : {inf, -inf, std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_TRUE(std::isnan(ravoni_range_deg(x))) << x;
        EXPECT_TRUE(std::isnan(ravoni_range_rad(x))) << x;
    }
    const double c[5] = {218.3164591, 481267.88134236, -0.0013268, 1.85583502e-06, -1.53494298e-08};
    EXPECT_FALSE(std::isfinite(ravoni_fundimental(c, inf)));
}

TEST(Reductions, FundamentalArgumentsMillenniaOutMatchTheLoop)
{
    // The five fundamental arguments' coefficients, at every 0.37 century
    // within 100 centuries of J2000.
    const double args[5][5] = {
        {218.3164591, 481267.88134236, -0.0013268, 1.85583502e-06, -1.53494298e-08},
        {297.8502042, 445267.1115168, -0.00163, 1.83194472e-06, -8.84447e-09},
        {357.5291092, 35999.0502909, -0.0001536, 4.08329931e-08, 0},
        {134.9634114, 477198.8676313, 0.008997, 1.43474081e-05, -6.79717238e-08},
        {93.2720993, 483202.0175273, -0.0034029, -2.83607487e-07, 1.15833246e-09},
    };
    for (const double* c : args) {
        for (double t = -100.0; t <= 100.0; t += 0.37) {
            const double sum = c[0] + c[1] * t + c[2] * (t * t) + c[3] * (t * t * t) + c[4] * (t * t * t * t);
            const double got = ravoni_fundimental(c, t);
            ASSERT_EQ(bits(got), bits(loop_reduce(sum, 360.0))) << t;
            ASSERT_TRUE(got >= 0.0 && got < 360.0) << t;
        }
    }
}

}  // namespace
