// Horizontal coordinates of a direction for an observer on the Earth.
//
// In: the instant (Julian day, UT), the direction's right ascension and
// declination of the mean equator and equinox of that date (degrees), the
// observer's geodetic latitude and east longitude (degrees). Out: the
// geocentric altitude (degrees, no refraction) and azimuth (degrees, in
// [0, 360), measured from north, 0°, through east, 90°).
//
// The hour angle is taken from Greenwich mean sidereal time (IAU 2006),
// which belongs to the mean equinox; nutation is not applied.
#ifndef HOST_ASTRO_HORIZONTAL_H
#define HOST_ASTRO_HORIZONTAL_H

void equator_of_date_to_horizontal(double jd_ut, double ra_deg, double dec_deg, double lat_deg, double lon_deg,
                                   double* alt_deg, double* az_deg);

#endif
