// Reading the observer's latitude and longitude from the settings store.
#include "observer_place.h"

#include "settings.h"

void observer_from_settings(HostSettings& settings, double* lat_deg, double* lon_deg)
{
    *lat_deg = settings.get_number(OBSERVER_LATITUDE_KEY, *lat_deg, -90.0, 90.0);
    *lon_deg = settings.get_number(OBSERVER_LONGITUDE_KEY, *lon_deg, -180.0, 180.0);
}
