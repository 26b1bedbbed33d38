// The host's astronomy services: coordinate conversions, precession and the
// Sun's place, from ERFA.
//
// Frames (see astro_frames.h): every rectangular vector is geocentric or
// heliocentric in AU in the mean ecliptic and equinox of J2000.0. The
// Julian days the plug-ins pass are UT; the Earth's rotation takes them as
// UT1, the Sun and the Earth as UT + (TT − UT) (astro_time.h).
//
// Convert_Coordinates, from 4 (ecliptic):
//   to 0: longitude/latitude of the mean ecliptic and equinox of the date
//         `jd`, at distance `dist_au` -> x, y, z in AU, J2000 ecliptic;
//   to 1: longitude/latitude of the date -> geocentric altitude and azimuth
//         for the observer at `jd`, no refraction; azimuth from north (0°)
//         through east (90°), in [0, 360);
//   to 2: J2000 ecliptic longitude/latitude -> J2000 right ascension and
//         declination, all four groups (ra_h in hours) filled and split.
// Every service returns false, leaving its output untouched, for a null
// record, a value that is not finite, or a system it does not handle.
#include <cmath>

#include "astro_bodies.h"
#include "astro_frames.h"
#include "astro_horizontal.h"
#include "astro_records.h"
#include "host_services.h"

namespace {

bool finite_direction(const Sexagesimal_Angle& a, const Sexagesimal_Angle& b)
{
    return std::isfinite(a.value) && std::isfinite(b.value);
}

void ecliptic_to_rectangular(double jd, const Ecliptic_Coordinates& ecl, double dist_au, double out[3])
{
    double v[3];
    direction_to_vector(ecl.longitude.value, ecl.latitude.value, v);
    for (double& c : v)
        c *= dist_au;
    frame_transform(Frame::MeanEcliptic, jd, Frame::MeanEcliptic, J2000_JD, v, out);
}

void ecliptic_to_horizontal(double jd, const Ecliptic_Coordinates& ecl, double lat_deg, double lon_deg,
                            Horizontal_Coordinates* out)
{
    double v[3], equ[3], ra_deg, dec_deg, alt_deg, az_deg;
    direction_to_vector(ecl.longitude.value, ecl.latitude.value, v);
    frame_transform(Frame::MeanEcliptic, jd, Frame::MeanEquator, jd, v, equ);
    vector_to_direction(equ, &ra_deg, &dec_deg);
    equator_of_date_to_horizontal(jd, ra_deg, dec_deg, lat_deg, lon_deg, &alt_deg, &az_deg);
    fill_horizontal(out, alt_deg, az_deg);
}

void ecliptic_to_equator_j2000(const Ecliptic_Coordinates& ecl, Equator_Coordinates* out)
{
    double v[3], equ[3], ra_deg, dec_deg;
    direction_to_vector(ecl.longitude.value, ecl.latitude.value, v);
    frame_transform(Frame::MeanEcliptic, J2000_JD, Frame::MeanEquator, J2000_JD, v, equ);
    vector_to_direction(equ, &ra_deg, &dec_deg);
    fill_equator(out, ra_deg, dec_deg);
}

}  // namespace

bool HostServices::Convert_Coordinates(double jd, Coordinates from, Coordinates to, const void* src, void* dst,
                                       double dist_au)
{
    if (from != COORD_ECLIPTIC || !src || !dst || !std::isfinite(jd))
        return false;
    const auto& ecl = *static_cast<const Ecliptic_Coordinates*>(src);
    if (!finite_direction(ecl.longitude, ecl.latitude))
        return false;
    switch (to) {
    case COORD_RECTANGULAR:
        if (!std::isfinite(dist_au))
            return false;
        ecliptic_to_rectangular(jd, ecl, dist_au, static_cast<double*>(dst));
        return true;
    case COORD_HORIZONTAL:
        ecliptic_to_horizontal(jd, ecl, observer_lat_deg, observer_lon_deg, static_cast<Horizontal_Coordinates*>(dst));
        return true;
    case COORD_EQUATORIAL:
        ecliptic_to_equator_j2000(ecl, static_cast<Equator_Coordinates*>(dst));
        return true;
    default:
        return false;
    }
}

// The vector is in the J2000 ecliptic frame (as all of the host's vectors
// are); the result is referred to the ecliptic and equinox of `epoch`. `jd`,
// the instant of the vector, does not enter a purely geometric conversion.
bool HostServices::Rectangular_To_Ecliptic(double jd, double x, double y, double z, Ecliptic_Coordinates* out,
                                           double epoch)
{
    (void)jd;
    const double v[3] = {x, y, z};
    if (!out || !std::isfinite(epoch) || !std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z) ||
        (x == 0.0 && y == 0.0 && z == 0.0))
        return false;
    double w[3], lon_deg, lat_deg;
    frame_transform(Frame::MeanEcliptic, J2000_JD, Frame::MeanEcliptic, epoch, v, w);
    vector_to_direction(w, &lon_deg, &lat_deg);
    fill_ecliptic(out, lon_deg, lat_deg);
    return true;
}

bool HostServices::Precess_Ecliptic(Ecliptic_Coordinates* coords, double from_jd, double to_jd)
{
    if (!coords || !std::isfinite(from_jd) || !std::isfinite(to_jd) ||
        !finite_direction(coords->longitude, coords->latitude))
        return false;
    double v[3], lon_deg, lat_deg;
    direction_to_vector(coords->longitude.value, coords->latitude.value, v);
    frame_transform(Frame::MeanEcliptic, from_jd, Frame::MeanEcliptic, to_jd, v, v);
    vector_to_direction(v, &lon_deg, &lat_deg);
    fill_ecliptic(coords, lon_deg, lat_deg);
    return true;
}

bool HostServices::Precess_Equator(Equator_Coordinates* coords, double from_jd, double to_jd)
{
    if (!coords || !std::isfinite(from_jd) || !std::isfinite(to_jd) ||
        !finite_direction(coords->ra_deg, coords->dec_deg))
        return false;
    double v[3], ra_deg, dec_deg;
    direction_to_vector(coords->ra_deg.value, coords->dec_deg.value, v);
    frame_transform(Frame::MeanEquator, from_jd, Frame::MeanEquator, to_jd, v, v);
    vector_to_direction(v, &ra_deg, &dec_deg);
    fill_equator(coords, ra_deg, dec_deg);
    return true;
}

// Geocentric altitude (no refraction) and azimuth (from north through
// east) of the Sun for the observer at `time`.
bool HostServices::Get_Sun_Altitude(const my_time* time, sun_position_t* out, int flags)
{
    (void)flags;
    double ra_deg, dec_deg;
    if (!time || !out || !sun_equator_of_date_deg(time->julian_day, &ra_deg, &dec_deg))
        return false;
    equator_of_date_to_horizontal(time->julian_day, ra_deg, dec_deg, observer_lat_deg, observer_lon_deg,
                                  &out->altitude_deg, &out->azimuth_deg);
    return true;
}
