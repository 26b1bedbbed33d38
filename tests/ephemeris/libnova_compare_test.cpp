// The truncated series against libnova's full lunar theory over 1900-2100.
//
// libnova refers its longitude and latitude to the J2000 ecliptic; they are
// carried to the mean ecliptic and equinox of date (ERFA, IAU 2006) before
// the comparison. A mistyped coefficient of any sizeable row shows up as a
// periodic error well above the truncation error measured here.
#include <gtest/gtest.h>

#include <cmath>

#include <erfa.h>
#include <erfam.h>
#include <libnova/lunar.h>

#include "computation.h"

namespace {

constexpr double k_km_per_au = 149597870.0;

struct full_theory_of_date {
    double lon_rad, lat_rad, dist_km;
};

full_theory_of_date full_theory(double jd)
{
    ln_lnlat_posn j2000;
    ln_get_lunar_ecl_coords(jd, &j2000, 0.0);
    ln_rect_posn xyz;
    ln_get_lunar_geo_posn(jd, &xyz, 0.0);
    double ra, dec;
    eraEceq06(2451545.0, 0.0, j2000.lng * ERFA_DD2R, j2000.lat * ERFA_DD2R, &ra, &dec);
    full_theory_of_date out;
    eraEqec06(jd, 0.0, ra, dec, &out.lon_rad, &out.lat_rad);
    out.dist_km = std::sqrt(xyz.X * xyz.X + xyz.Y * xyz.Y + xyz.Z * xyz.Z);
    return out;
}

TEST(LunarEphemerisAgainstFullTheory, AgreesOverTwoCenturies)
{
    // Measured over 20000 dates in 1900-2100: largest differences 15.0"
    // (longitude), 5.3" (latitude), 12.6 km; root mean squares 2.85", 1.31",
    // 2.95 km. The limits leave about a quarter of margin.
    const double max_lon_as = 20.0, max_lat_as = 7.0, max_dist_km = 16.0;
    const double rms_lon_as = 3.6, rms_lat_as = 1.7, rms_dist_km = 3.7;
    const int n = 2000;
    double sum_lon = 0.0, sum_lat = 0.0, sum_dist = 0.0;
    for (int i = 0; i < n; ++i) {
        const double jd = 2415020.5 + i * (73049.0 / n) + 0.123;
        my_time t{jd, 0.0};
        Ecliptic_Coordinates ecl{};
        double dist_au = 0.0;
        ASSERT_TRUE(ravoni_computation_ecl(&t, &ecl, &dist_au));
        const full_theory_of_date ref = full_theory(jd);
        const double d_lon = eraAnpm(ref.lon_rad - ecl.longitude.value * ERFA_DD2R) * ERFA_DR2AS;
        const double d_lat = (ref.lat_rad * ERFA_DR2D - ecl.latitude.value) * 3600.0;
        const double d_dist = ref.dist_km - dist_au * k_km_per_au;
        ASSERT_LT(std::fabs(d_lon), max_lon_as) << jd;
        ASSERT_LT(std::fabs(d_lat), max_lat_as) << jd;
        ASSERT_LT(std::fabs(d_dist), max_dist_km) << jd;
        sum_lon += d_lon * d_lon;
        sum_lat += d_lat * d_lat;
        sum_dist += d_dist * d_dist;
    }
    EXPECT_LT(std::sqrt(sum_lon / n), rms_lon_as);
    EXPECT_LT(std::sqrt(sum_lat / n), rms_lat_as);
    EXPECT_LT(std::sqrt(sum_dist / n), rms_dist_km);
}

}  // namespace
