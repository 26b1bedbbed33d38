// Numbers the host and the modules must agree on.
// See docs/plugin-guide.md.
#ifndef VEMAR_CONSTANTS_H
#define VEMAR_CONSTANTS_H

// The planets object's index of the Earth (its Get_SC_Coordinates gives
// the Earth's heliocentric position for it).
constexpr long vemar_planets_earth_index = 3;

// Kilometres per astronomical unit.
constexpr double vemar_km_per_au = 149597870.0;

// The dates for which the Moon's series and the host's Earth give meaningful
// positions, Julian days (UT), both ends included: from -3000-01-01T00:00Z to
// 6000-01-01T00:00Z (proleptic Gregorian calendar). Over this span the
// series stays within 1' of the full lunar theory and the Earth within
// 2e-4 AU of a full planetary theory; beyond it both drift without bound
// (the mean elements are polynomials in time). Tools and the host refuse
// instants outside it; the ephemeris itself answers any finite day.
constexpr double vemar_first_julian_day = 625332.5;
constexpr double vemar_last_julian_day = 3912514.5;
constexpr const char* vemar_served_dates_text =
    "-3000-01-01 to 6000-01-01 UTC (jd:625332.5 to jd:3912514.5)";

inline bool vemar_julian_day_served(double jd)
{
    return jd >= vemar_first_julian_day && jd <= vemar_last_julian_day;
}

#endif
