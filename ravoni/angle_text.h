// Display texts of one split angle for the information box.
//
// In: a Sexagesimal_Angle after sexagesimal_split (whole, minutes, seconds
// and its decimal value). Out: a new text, freed with g_free, such as
// "-12` 30' 5\"" in the degree form (degrees, minutes and seconds of arc) or
// "5h30m" in the hour form (hours, minutes and seconds of time). The units
// are looked up in the current text domain; numbers are magnitudes, and a
// strictly negative value gives one leading "-".
#ifndef RAVONI_ANGLE_TEXT_H
#define RAVONI_ANGLE_TEXT_H

#include <glib.h>

#include "vemar_angles.h"

enum ravoni_angle_form {
    RAVONI_ANGLE_DEGREES,  // declination, altitude, azimuth
    RAVONI_ANGLE_HOURS,    // right ascension in hours
};

gchar* ravoni_angle_text(const Sexagesimal_Angle* angle, ravoni_angle_form form);

#endif
