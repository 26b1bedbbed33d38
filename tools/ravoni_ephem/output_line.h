// Writing ravoni-ephem's result lines to standard output.
//
// Ephemeris line, tab-separated: jd lon lon_whole lon_minutes lon_seconds
// lat lat_whole lat_minutes lat_seconds dist_au dist_km (angles in degrees,
// distance in AU and km). Split line: value whole minutes seconds.
//
// The numbers are written with std::to_chars, the same bytes as the C
// library's "%.6f\t%.12f\t%d\t%d\t%d\t%.12f\t%d\t%d\t%d\t%.15e\t%.6f\n" and
// "%.12f\t%d\t%d\t%d\n" in the C locale, at a fraction of printf's cost.
#ifndef TOOLS_RAVONI_EPHEM_OUTPUT_LINE_H
#define TOOLS_RAVONI_EPHEM_OUTPUT_LINE_H

#include <cstddef>

#include "vemar_angles.h"

// Room for the longest line of either kind: eleven fields of the widest
// finite double.
constexpr size_t k_output_line_max = 4096;

// Format one line into out (k_output_line_max bytes); the result is its
// length, newline included, with no terminating NUL.
size_t format_ephemeris_line(char* out, double jd, const Ecliptic_Coordinates& ecl, double dist_au);
size_t format_split_line(char* out, const Sexagesimal_Angle& angle);

void print_ephemeris_line(double jd, const Ecliptic_Coordinates& ecl, double dist_au);
void print_split_line(const Sexagesimal_Angle& angle);

#endif
