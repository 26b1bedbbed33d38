// The Moon module's computation unit: the lunar ephemeris (truncated lunar
// theory, mean ecliptic and equinox of date, Julian day taken as it is) and
// the loading of the Moon's surface texture.
#ifndef RAVONI_COMPUTATION_H
#define RAVONI_COMPUTATION_H

#include <cstdint>

#include "vemar_angles.h"
#include "vemar_types.h"

// Periodic terms: multiples of D, M, M', F, then the longitude coefficient
// (1e-6 degree) and the distance coefficient (metres).
extern const int32_t ravoni_data_lr[60][6];
// Periodic terms: multiples of D, M, M', F, then the latitude coefficient
// (1e-6 degree).
extern const int32_t ravoni_data_b[60][5];

// Geocentric ecliptic longitude [0, 360) and latitude (degrees, split) of the
// Moon at time->julian_day, and the Earth-Moon distance in AU. False, with
// both outputs untouched, for a Julian day that is not finite.
bool ravoni_computation_ecl(const my_time* time, Ecliptic_Coordinates* ecl, double* distance_au);
// No magnitude is available: returns false and leaves *magnitude untouched.
bool ravoni_computation_mag(const my_time* time, double* magnitude);
// c[0] + c[1] t + c[2] t^2 + c[3] t^3 + c[4] t^4, reduced into [0, 360).
double ravoni_fundimental(const double* c, double t);
// Reduction into [0, 360) degrees and [0, 6.283185307178) radians.
double ravoni_range_deg(double x);
double ravoni_range_rad(double x);

// Moon texture from <data_dir>data/moon.png into p_ravoni_info.texture
// (0 when it cannot be loaded); needs the GL context current.
void ravoni_load_texture();
// Deletes the texture when it is non-zero and sets it to 0.
void ravoni_free_texture();

#endif
