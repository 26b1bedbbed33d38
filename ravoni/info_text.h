// What the Moon's information box says.
//
// In: the Moon's distance from the Earth's centre (AU), its diameter (km),
// the distances Sun-Moon and Sun-Earth (AU), its horizontal position and its
// equatorial position (the ra_h and dec_h groups). Out: the visual diameter
// (degrees), the phase angle (degrees, 0 at full moon, 180 at new moon) and
// the box's text in the current text domain, a new text freed with g_free.
#ifndef RAVONI_INFO_TEXT_H
#define RAVONI_INFO_TEXT_H

#include <glib.h>

#include "vemar_angles.h"

// Angle subtended by a sphere of diameter_km at distance_au, degrees.
double ravoni_visual_diameter_deg(double diameter_km, double distance_au);

// Angle at the Moon between the directions to the Sun and to the Earth, by
// the law of cosines. The cosine is clamped into [-1, 1] (rounding pushes it
// out when the three bodies are in line); a cosine that is not a number
// (a zero distance) counts as 1.
double ravoni_phase_angle_deg(double sun_moon_au, double earth_moon_au, double sun_earth_au);

// The whole text: the translated format (the identifier when a translation
// does not take the same arguments) filled with "N/A", the visual diameter in
// minutes of arc, the phase angle and its unit, the distance in km, then
// azimuth, altitude, right ascension (hour form) and declination.
gchar* ravoni_info_text(double visual_diameter_deg, double phase_angle_deg, double distance_au,
                        const Horizontal_Coordinates* hor, const Equator_Coordinates* equ);

#endif
