// Writing ravoni-ephem's result lines to standard output.
//
// Ephemeris line, tab-separated: jd lon lon_whole lon_minutes lon_seconds
// lat lat_whole lat_minutes lat_seconds dist_au dist_km (angles in degrees,
// distance in AU and km). Split line: value whole minutes seconds.
#ifndef TOOLS_RAVONI_EPHEM_OUTPUT_LINE_H
#define TOOLS_RAVONI_EPHEM_OUTPUT_LINE_H

#include "vemar_angles.h"

void print_ephemeris_line(double jd, const Ecliptic_Coordinates& ecl, double dist_au);
void print_split_line(const Sexagesimal_Angle& angle);

#endif
