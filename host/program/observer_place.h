// The observer's place, from the settings store.
//
// Keys "observer_latitude" (degrees, -90 to 90, north positive) and
// "observer_longitude" (degrees, -180 to 180, east positive), stored as
// plain decimal text ("51.4769"). A missing key keeps the value passed in
// (the host's default, Greenwich); a stored text that is no such number is
// reported by the store and the value passed in is kept.
#ifndef HOST_PROGRAM_OBSERVER_PLACE_H
#define HOST_PROGRAM_OBSERVER_PLACE_H

class HostSettings;

constexpr const char* OBSERVER_LATITUDE_KEY = "observer_latitude";
constexpr const char* OBSERVER_LONGITUDE_KEY = "observer_longitude";

void observer_from_settings(HostSettings& settings, double* lat_deg, double* lon_deg);

#endif
