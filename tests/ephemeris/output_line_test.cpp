// ravoni-ephem's lines, written with std::to_chars, byte for byte against
// the C library's printf formats the tool used before: over the ephemeris'
// own results and over values chosen to be hard for the rounding (exact
// ties, negative zero, the widest and the smallest doubles).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "computation.h"
#include "output_line.h"

namespace {

constexpr double k_km_per_au = 149597870.0;

std::string printf_ephemeris_line(double jd, const Ecliptic_Coordinates& e, double au)
{
    std::vector<char> line(k_output_line_max);
    std::snprintf(line.data(), line.size(), "%.6f\t%.12f\t%d\t%d\t%d\t%.12f\t%d\t%d\t%d\t%.15e\t%.6f\n", jd,
                  e.longitude.value, e.longitude.whole, e.longitude.minutes, e.longitude.seconds, e.latitude.value,
                  e.latitude.whole, e.latitude.minutes, e.latitude.seconds, au, au * k_km_per_au);
    return line.data();
}

std::string printf_split_line(const Sexagesimal_Angle& a)
{
    std::vector<char> line(k_output_line_max);
    std::snprintf(line.data(), line.size(), "%.12f\t%d\t%d\t%d\n", a.value, a.whole, a.minutes, a.seconds);
    return line.data();
}

std::string ephemeris_line(double jd, const Ecliptic_Coordinates& e, double au)
{
    std::vector<char> line(k_output_line_max);
    return std::string(line.data(), format_ephemeris_line(line.data(), jd, e, au));
}

std::string split_line(const Sexagesimal_Angle& a)
{
    std::vector<char> line(k_output_line_max);
    return std::string(line.data(), format_split_line(line.data(), a));
}

TEST(OutputLine, EphemerisLinesMatchPrintfOverManyDates)
{
    // Whole and fractional days, 1/128 of a day (exact ties at six
    // decimals), -4000 to +8000, and the far dates that still have a
    // position.
    std::vector<double> days = {2451545.0, 2451545.0078125, 2451545.5, -0.0, 0.0, 1e9, -1e9, 1e12};
    std::mt19937_64 rng(2);
    std::uniform_real_distribution<double> any_day(260423.5, 4642999.5);
    for (int i = 0; i < 20000; ++i)
        days.push_back(i % 2 ? any_day(rng) : std::floor(any_day(rng)) + (i % 256) / 128.0);
    for (double jd : days) {
        const my_time t{jd, 0.0};
        Ecliptic_Coordinates ecl{};
        double au = 0.0;
        ASSERT_TRUE(ravoni_computation_ecl(&t, &ecl, &au));
        ASSERT_EQ(ephemeris_line(jd, ecl, au), printf_ephemeris_line(jd, ecl, au)) << jd;
    }
}

TEST(OutputLine, HardValuesMatchPrintfInEveryField)
{
    const double max = std::numeric_limits<double>::max();
    const double tiny = std::numeric_limits<double>::denorm_min();
    std::vector<double> values = {0.0, -0.0, 0.5, -0.5, 1.5, 2.5, 0.0078125, -0.0078125, 0x1p-13, 0x1p-41,
                                  1.0 / 3.0, 359.99999999999994, 1e-7, 5e-7, 4.9999999999999996e-7, 1e15,
                                  9.999999999999999e22, 1e300, max, -max, tiny, -tiny, 2.690177349313560e-03};
    std::mt19937_64 rng(3);
    std::uniform_real_distribution<double> mantissa(1.0, 10.0), decade(-20.0, 20.0);
    for (int i = 0; i < 20000; ++i)
        values.push_back((i % 2 ? -1.0 : 1.0) * mantissa(rng) * std::pow(10.0, std::floor(decade(rng))));
    const int32_t ints[] = {0, -1, 59, -59, 2147483647, -2147483647 - 1};
    for (size_t i = 0; i < values.size(); ++i) {
        const double v = values[i];
        Ecliptic_Coordinates e{};
        e.longitude = {ints[i % 6], ints[(i + 1) % 6], ints[(i + 2) % 6], v};
        e.latitude = {ints[(i + 3) % 6], ints[(i + 4) % 6], ints[(i + 5) % 6], -v};
        // The distance in km is the AU figure times the AU: keep it finite.
        const double au = std::fabs(v) < 1e300 ? v : v / 1e10;
        ASSERT_EQ(ephemeris_line(v, e, au), printf_ephemeris_line(v, e, au)) << v;
        ASSERT_EQ(split_line(e.longitude), printf_split_line(e.longitude)) << v;
    }
}

}  // namespace
