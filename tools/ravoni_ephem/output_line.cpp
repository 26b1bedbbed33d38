// The two output line formats of ravoni-ephem.
#include "output_line.h"

#include <cstdio>

namespace {

constexpr double k_km_per_au = 149597870.0;

}  // namespace

void print_ephemeris_line(double jd, const Ecliptic_Coordinates& ecl, double dist_au)
{
    const Sexagesimal_Angle& lon = ecl.longitude;
    const Sexagesimal_Angle& lat = ecl.latitude;
    std::printf("%.6f\t%.12f\t%d\t%d\t%d\t%.12f\t%d\t%d\t%d\t%.15e\t%.6f\n", jd, lon.value, lon.whole, lon.minutes,
                lon.seconds, lat.value, lat.whole, lat.minutes, lat.seconds, dist_au, dist_au * k_km_per_au);
}

void print_split_line(const Sexagesimal_Angle& angle)
{
    std::printf("%.12f\t%d\t%d\t%d\n", angle.value, angle.whole, angle.minutes, angle.seconds);
}
