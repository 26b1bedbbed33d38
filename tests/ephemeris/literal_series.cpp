// The literal evaluation of the truncated lunar series.
#include "literal_series.h"

#include <cmath>
#include <cstdlib>

#include "computation.h"

namespace {

constexpr double k_pi = 3.141592653589;
constexpr double k_km_per_au = 149597870.0;

constexpr double k_mean_longitude[5] = {218.3164591, 481267.88134236, -0.0013268, 1.85583502e-06, -1.53494298e-08};
constexpr double k_mean_elongation[5] = {297.8502042, 445267.1115168, -0.00163, 1.83194472e-06, -8.84447e-09};
constexpr double k_sun_mean_anomaly[5] = {357.5291092, 35999.0502909, -0.0001536, 4.08329931e-08, 0.0};
constexpr double k_moon_mean_anomaly[5] = {134.9634114, 477198.8676313, 0.008997, 1.43474081e-05, -6.79717238e-08};
constexpr double k_argument_of_latitude[5] = {93.2720993, 483202.0175273, -0.0034029, -2.83607487e-07,
                                              1.15833246e-09};

double rad(double deg) { return (deg / 180.0) * k_pi; }

}  // namespace

void literal_lunar_series(double jd, Ecliptic_Coordinates* ecl, double* distance_au)
{
    const double t = (jd - 2451545.0) / 36525.0;
    const double a1 = rad(ravoni_range_deg(119.75 + 131.849 * t));
    const double a2 = rad(ravoni_range_deg(53.09 + 479264.29 * t));
    const double a3 = rad(ravoni_range_deg(313.45 + 481266.484 * t));
    const double lp = rad(ravoni_fundimental(k_mean_longitude, t));
    const double d = rad(ravoni_fundimental(k_mean_elongation, t));
    const double m = rad(ravoni_fundimental(k_sun_mean_anomaly, t));
    const double mp = rad(ravoni_fundimental(k_moon_mean_anomaly, t));
    const double f = rad(ravoni_fundimental(k_argument_of_latitude, t));
    const double e = (1.0 - 0.002516 * t) - 0.0000074 * t * t;

    double sl = 0.0, sr = 0.0, sb = 0.0;
    for (int i = 0; i < 60; ++i) {
        const int32_t* lr = ravoni_data_lr[i];
        const double alpha = lr[0] * d + lr[1] * m + lr[2] * mp + lr[3] * f;
        const double w = std::pow(e, std::abs(lr[1]));
        sl += w * lr[4] * std::sin(alpha);
        sr += w * lr[5] * std::cos(alpha);
        const int32_t* b = ravoni_data_b[i];
        sb += std::pow(e, std::abs(b[1])) * b[4] * std::sin(b[0] * d + b[1] * m + b[2] * mp + b[3] * f);
    }
    sl += 3958.0 * std::sin(a1) + 1962.0 * std::sin(lp - f) + 318.0 * std::sin(a2);
    sb += -2235.0 * std::sin(lp) + 382.0 * std::sin(a3) + 175.0 * std::sin(a1 - f) + 175.0 * std::sin(a1 + f) +
          127.0 * std::sin(lp - mp) - 115.0 * std::sin(lp + mp);

    const double lambda = ravoni_range_rad(lp + rad(sl / 1000000.0));
    ecl->longitude.value = (lambda * 180.0) / k_pi;
    ecl->latitude.value = sb / 1000000.0;
    sexagesimal_split(&ecl->longitude);
    sexagesimal_split(&ecl->latitude);
    *distance_au = (385000.56 + sr / 1000.0) / k_km_per_au;
}
