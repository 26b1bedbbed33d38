// The module's ephemeris, which builds the periodic terms by angle
// addition, against the literal evaluation of the series: over 120,000
// instants from the year -4000 to +8000 every integer of the split is the
// same, the angles agree within 1e-12 degrees and the distance within
// 1e-9 km.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "computation.h"
#include "literal_series.h"

namespace {

constexpr double k_km_per_au = 149597870.0;
constexpr double k_jd_year_minus_4000 = 260423.5;  // -4000 January 1 (Julian calendar)
constexpr double k_jd_year_8000 = 4642999.5;       // 8000 January 1 (Gregorian calendar)
constexpr int k_instants = 120000;

struct worst_case {
    double angle_deg = 0.0, distance_km = 0.0;
};

TEST(SeriesReference, AngleAdditionMatchesTheLiteralSeries)
{
    // Evenly spread days, each at a random time of day, so that every phase
    // of every argument and every kind of split is met.
    std::mt19937_64 rng(17);
    std::uniform_real_distribution<double> time_of_day(0.0, 1.0);
    const double step = (k_jd_year_8000 - k_jd_year_minus_4000) / k_instants;
    worst_case worst;
    int split_mismatches = 0;
    for (int i = 0; i < k_instants; ++i) {
        const double jd = k_jd_year_minus_4000 + std::floor(i * step) + time_of_day(rng);
        const my_time t{jd, 0.0};
        Ecliptic_Coordinates fast{}, literal{};
        double fast_au = 0.0, literal_au = 0.0;
        ASSERT_TRUE(ravoni_computation_ecl(&t, &fast, &fast_au));
        literal_lunar_series(jd, &literal, &literal_au);

        const double lon_diff = std::fabs(fast.longitude.value - literal.longitude.value);
        const double lat_diff = std::fabs(fast.latitude.value - literal.latitude.value);
        const double km_diff = std::fabs(fast_au - literal_au) * k_km_per_au;
        worst.angle_deg = std::max({worst.angle_deg, lon_diff, lat_diff});
        worst.distance_km = std::max(worst.distance_km, km_diff);
        ASSERT_LE(lon_diff, 1e-12) << "jd " << jd;
        ASSERT_LE(lat_diff, 1e-12) << "jd " << jd;
        ASSERT_LE(km_diff, 1e-9) << "jd " << jd;
        const Sexagesimal_Angle* f[2] = {&fast.longitude, &fast.latitude};
        const Sexagesimal_Angle* l[2] = {&literal.longitude, &literal.latitude};
        for (int k = 0; k < 2; ++k) {
            const bool same = f[k]->whole == l[k]->whole && f[k]->minutes == l[k]->minutes &&
                              f[k]->seconds == l[k]->seconds;
            if (!same && ++split_mismatches <= 5)
                ADD_FAILURE() << "jd " << jd << (k ? " latitude" : " longitude") << " splits to " << f[k]->whole
                              << " " << f[k]->minutes << " " << f[k]->seconds << ", literally " << l[k]->whole
                              << " " << l[k]->minutes << " " << l[k]->seconds;
        }
    }
    EXPECT_EQ(split_mismatches, 0);
    RecordProperty("worst_angle_deg", std::to_string(worst.angle_deg));
    RecordProperty("worst_distance_km", std::to_string(worst.distance_km));
    std::printf("largest differences: %.3g degrees, %.3g km\n", worst.angle_deg, worst.distance_km);
}

}  // namespace
