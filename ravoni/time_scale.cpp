// TT - UT from ERFA's leap-second table, and the series at TT.
#include "time_scale.h"

#include <cmath>

#include <erfa.h>

#include "computation.h"

namespace {

constexpr double k_tt_minus_tai_s = 32.184;
constexpr double k_seconds_per_day = 86400.0;

}  // namespace

double ravoni_tt_minus_ut_seconds(double jd_ut)
{
    int year = 1960, month = 1, day = 1;
    double day_fraction = 0.0;
    int y, m, d;
    double f;
    if (std::isfinite(jd_ut) && eraJd2cal(jd_ut, 0.0, &y, &m, &d, &f) == 0 && y >= 1960) {
        year = y;
        month = m;
        day = d;
        day_fraction = f;
    }
    double tai_minus_utc_s = 0.0;
    // Status 1 (past the table's horizon) still gives the last value.
    if (eraDat(year, month, day, day_fraction, &tai_minus_utc_s) < 0)
        tai_minus_utc_s = 0.0;
    return tai_minus_utc_s + k_tt_minus_tai_s;
}

bool ravoni_moon_at(const my_time* time_ut, Ecliptic_Coordinates* ecl, double* distance_au)
{
    // Only the Julian day of the host's record is ours to read.
    const my_time tt{time_ut->julian_day + ravoni_tt_minus_ut_seconds(time_ut->julian_day) / k_seconds_per_day, 0.0};
    return ravoni_computation_ecl(&tt, ecl, distance_au);
}
