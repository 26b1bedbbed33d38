// The lunar series evaluated literally, as the theory states it: one sine or
// cosine per periodic term of its summed argument, each row weighted by
// E^|m| with the general power function, the sums taken row by row. The
// reference that the module's faster evaluation is held to.
//
// In: a Julian day (used as it is). Out: the same record and distance (AU)
// as ravoni_computation_ecl, with the module's own reductions and split.
#ifndef TESTS_EPHEMERIS_LITERAL_SERIES_H
#define TESTS_EPHEMERIS_LITERAL_SERIES_H

#include "vemar_angles.h"

void literal_lunar_series(double jd, Ecliptic_Coordinates* ecl, double* distance_au);

#endif
