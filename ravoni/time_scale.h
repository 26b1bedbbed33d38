// The Moon's series at its own time scale.
//
// The host hands the module instants in UT (my_time::julian_day); the
// series is written in dynamical time (TT), which runs TT - UT ahead (69 s
// in 2024: the Moon moves 37" in that time). In: the host's instant. Out:
// the Moon's geocentric ecliptic place of date and distance (AU) at the
// dynamical time of that instant.
//
// TT - UT follows the host's own rule, so that the Moon and the host's
// Earth and Sun share one instant: TAI - UTC from ERFA's leap-second table
// + 32.184 s; before 1960 (no UTC) the 1960 value, after the table's last
// leap second that one.
#ifndef RAVONI_TIME_SCALE_H
#define RAVONI_TIME_SCALE_H

#include "vemar_angles.h"
#include "vemar_types.h"

double ravoni_tt_minus_ut_seconds(double jd_ut);
// ravoni_computation_ecl at julian_day + (TT - UT); false as it is false.
bool ravoni_moon_at(const my_time* time_ut, Ecliptic_Coordinates* ecl, double* distance_au);

#endif
