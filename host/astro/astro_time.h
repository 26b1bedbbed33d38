// Time scales for the host's astronomy.
//
// In: a Julian day in UT, as the plug-ins and the clock pass it (taken as
// UT1 = UTC for the Earth's rotation). Out: TT − UT in seconds and the Julian
// day in TT, which drives the Sun's and the Earth's positions.
//
// TT − UT is taken as TAI − UTC (ERFA's leap-second table) + 32.184 s. UTC
// did not exist before 1960: earlier dates use the 1960 value, so the Sun's
// place for far past dates is off by its motion during the true ΔT (about
// 2.5 arcminutes per hour of ΔT). Future dates keep the last leap second.
#ifndef HOST_ASTRO_TIME_H
#define HOST_ASTRO_TIME_H

double tt_minus_ut_seconds(double jd_ut);
double jd_ut_to_tt(double jd_ut);
// Julian epoch (years, e.g. 2000.0) of a Julian day.
double julian_epoch_of(double jd);

#endif
