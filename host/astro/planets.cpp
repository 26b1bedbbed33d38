// The planets object: the Earth's heliocentric position for the plug-ins.
#include "planets.h"

#include "astro_bodies.h"

HostPlanets::HostPlanets()
{
    plugin_menu = nullptr;
    planets = nullptr;
    host = nullptr;
    paths = nullptr;
    host_module = nullptr;
    host_module_name = "planets";
}

bool HostPlanets::Get_SC_Coordinates(my_time* time, long index, Coordinates system, void* out)
{
    if (!time || !out || index != vemar_planets_earth_index || system != COORD_RECTANGULAR)
        return false;
    return earth_heliocentric_j2000_ecliptic_au(time->julian_day, static_cast<double*>(out));
}
