// Fuzz target: the lunar ephemeris for any Julian day.
//
// Every input double is a Julian day. A day that is not finite must give
// false with both outputs untouched; every finite day gives true. Within a
// broad range of dates the results must be finite, the longitude in
// [0, 360) and the split consistent with the values; within ten thousand
// years of 2000 they must also lie where the Moon can be.
#include <cmath>

#include "computation.h"
#include "fuzz_check.h"

namespace {

constexpr double k_sentinel = -12345.678;

void check_split(const Sexagesimal_Angle& a, double jd)
{
    FUZZ_CHECK(std::abs(a.minutes) <= 59 && std::abs(a.seconds) <= 59, "jd %.17g: split %d %d %d of %.17g", jd,
               a.whole, a.minutes, a.seconds, a.value);
    // Far from 2000 the weights E^|m| grow without bound and the latitude
    // leaves the range an int32 holds; the split then shows zeros.
    if (std::fabs(a.value) >= 2147483646.0)
        return;
    // Compared below one degree, where the sums are exact to far better
    // than the tolerance: summed whole, a value of 1e8 degrees would round
    // by more than the tolerance's margin.
    const double whole_deg = std::trunc(std::fabs(a.value));
    const double fraction_deg = std::fabs(a.value) - whole_deg;
    const double back = (std::abs(a.whole) - whole_deg) + std::abs(a.minutes) / 60.0 + std::abs(a.seconds) / 3600.0;
    FUZZ_CHECK(std::fabs(back - fraction_deg) <= 0.5 / 3600.0 + 1e-9, "jd %.17g: split %d %d %d of %.17g", jd,
               a.whole, a.minutes, a.seconds, a.value);
}

void check_day(double jd)
{
    my_time time{jd, 0.0};
    Ecliptic_Coordinates ecl;
    ecl.longitude = {1, 2, 3, k_sentinel};
    ecl.latitude = {4, 5, 6, k_sentinel};
    double dist = k_sentinel;
    const bool ok = ravoni_computation_ecl(&time, &ecl, &dist);
    FUZZ_CHECK(same_bits(time.julian_day, jd), "the time record was changed");
    if (!std::isfinite(jd)) {
        FUZZ_CHECK(!ok, "jd %.17g: not finite, yet reported success", jd);
        FUZZ_CHECK(ecl.longitude.value == k_sentinel && ecl.latitude.value == k_sentinel && dist == k_sentinel &&
                       ecl.longitude.whole == 1 && ecl.latitude.seconds == 6,
                   "jd %.17g: outputs written on failure", jd);
        return;
    }
    FUZZ_CHECK(ok, "jd %.17g: finite, yet reported failure", jd);
    // Up to some 2.7e10 centuries every power of T stays far from overflow.
    if (std::fabs(jd) > 1e15)
        return;
    const double lon = ecl.longitude.value, lat = ecl.latitude.value;
    FUZZ_CHECK(std::isfinite(lon) && std::isfinite(lat) && std::isfinite(dist), "jd %.17g: %.17g %.17g %.17g", jd,
               lon, lat, dist);
    FUZZ_CHECK(lon >= 0.0 && lon < 360.0, "jd %.17g: longitude %.17g", jd, lon);
    check_split(ecl.longitude, jd);
    check_split(ecl.latitude, jd);
    if (std::fabs(jd - 2451545.0) <= 100 * 36525.0) {
        FUZZ_CHECK(std::fabs(lat) < 10.0, "jd %.17g: latitude %.17g", jd, lat);
        const double km = dist * 149597870.0;
        FUZZ_CHECK(km > 300000.0 && km < 450000.0, "jd %.17g: distance %.17g km", jd, km);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    for (double jd : fuzz_doubles(data, size))
        check_day(jd);
    return 0;
}
