// Atmospheric refraction: how much the air raises a body above its
// geometric altitude.
//
// In: the geometric (true, airless) altitude in degrees. Out: the apparent
// altitude in degrees, for a standard atmosphere of 1010 hPa and 10 °C.
// Saemundsson's formula, R = 1.02' / tan(h + 10.3 / (h + 5.11)), holds down
// to the horizon (0.57° there); it is offset by 0.0019' so that R is 0 at
// the zenith. It peaks at 44.6' near h = -1.9°; below that the raise fades
// linearly to nothing at -5° (where the formula itself breaks down), so the
// apparent altitude still grows with the true one everywhere.
#ifndef HOST_ASTRO_REFRACTION_H
#define HOST_ASTRO_REFRACTION_H

// The raise in degrees (0 and above) for a geometric altitude in degrees.
double refraction_raise_deg(double true_alt_deg);
// The apparent altitude: true_alt_deg plus its raise, at most 90°.
double apparent_altitude_deg(double true_alt_deg);

#endif
