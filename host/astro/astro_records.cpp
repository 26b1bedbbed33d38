// Value-and-split setters for the angle records.
#include "astro_records.h"

void set_angle(Sexagesimal_Angle* angle, double value)
{
    angle->value = value;
    sexagesimal_split(angle);
}

void fill_ecliptic(Ecliptic_Coordinates* out, double lon_deg, double lat_deg)
{
    set_angle(&out->longitude, lon_deg);
    set_angle(&out->latitude, lat_deg);
}

void fill_horizontal(Horizontal_Coordinates* out, double alt_deg, double az_deg)
{
    set_angle(&out->altitude, alt_deg);
    set_angle(&out->azimuth, az_deg);
}

void fill_equator(Equator_Coordinates* out, double ra_deg, double dec_deg)
{
    set_angle(&out->ra_deg, ra_deg);
    set_angle(&out->dec_deg, dec_deg);
    set_angle(&out->ra_h, ra_deg / 15.0);
    set_angle(&out->dec_h, dec_deg);
}
