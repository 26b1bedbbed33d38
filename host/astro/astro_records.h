// Filling the angle records that the coordinate services hand back.
//
// In: decimal degrees (right ascension also in hours). Out: each group's
// value set and split into whole, minutes and seconds with
// sexagesimal_split, so that no group is left with stale integers.
#ifndef HOST_ASTRO_RECORDS_H
#define HOST_ASTRO_RECORDS_H

#include "vemar_angles.h"

void set_angle(Sexagesimal_Angle* angle, double value);
void fill_ecliptic(Ecliptic_Coordinates* out, double lon_deg, double lat_deg);
void fill_horizontal(Horizontal_Coordinates* out, double alt_deg, double az_deg);
// ra_deg in [0, 360); writes ra_deg, dec_deg, ra_h (= ra_deg / 15, hours)
// and dec_h (= dec_deg).
void fill_equator(Equator_Coordinates* out, double ra_deg, double dec_deg);

#endif
