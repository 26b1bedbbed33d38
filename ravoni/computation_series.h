// The 120 periodic terms of the lunar series, summed by angle addition.
//
// In: the points (cos, sin) of the fundamental arguments D, M, M', F and the
// eccentricity factor E. Out: the longitude and latitude sums in millionths
// of a degree and the distance sum in metres, each summed row by row in
// table order, a row's term weighted by E^|m|. The sine and cosine of each
// row's argument d D + m M + m' M' + f F are products of the points of its
// multiples, so a call takes no sine of its own.
#ifndef RAVONI_COMPUTATION_SERIES_H
#define RAVONI_COMPUTATION_SERIES_H

#include <cmath>

// A point on the unit circle: the cosine and sine of one angle.
struct ravoni_unit_point {
    double cos, sin;
};

inline ravoni_unit_point ravoni_point_of(double angle_rad)
{
    return {std::cos(angle_rad), std::sin(angle_rad)};
}

// The point of a + b.
inline ravoni_unit_point ravoni_point_sum(ravoni_unit_point a, ravoni_unit_point b)
{
    return {a.cos * b.cos - a.sin * b.sin, a.sin * b.cos + a.cos * b.sin};
}

// The point of a - b.
inline ravoni_unit_point ravoni_point_difference(ravoni_unit_point a, ravoni_unit_point b)
{
    return {a.cos * b.cos + a.sin * b.sin, a.sin * b.cos - a.cos * b.sin};
}

struct ravoni_periodic_sums {
    double longitude_udeg = 0.0;
    double distance_m = 0.0;
    double latitude_udeg = 0.0;
};

ravoni_periodic_sums ravoni_series_sums(ravoni_unit_point d, ravoni_unit_point m, ravoni_unit_point mp,
                                        ravoni_unit_point f, double e);

#endif
