// The lunar ephemeris: fundamental arguments, periodic sums, reductions.
#include "computation.h"

double ravoni_range_deg(double x) { return x; }
double ravoni_range_rad(double x) { return x; }
double ravoni_fundimental(const double*, double) { return 0.0; }
bool ravoni_computation_ecl(const my_time*, Ecliptic_Coordinates*, double*) { return false; }
bool ravoni_computation_mag(const my_time*, double*) { return false; }
