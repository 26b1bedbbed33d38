// Whether an instant the user typed lies within the dates the planetarium
// serves (vemar_constants.h: -3000-01-01 to 6000-01-01 UTC).
//
// In: a Julian day (UT). Out: an empty text when it is served, else a
// message naming the range, for the option's or the dialog's own message.
#ifndef HOST_ASTRO_SERVED_DATES_H
#define HOST_ASTRO_SERVED_DATES_H

#include <string>

std::string served_dates_problem(double jd_ut);

#endif
