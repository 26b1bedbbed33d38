// The planets from Mercury to Neptune: where they stand, how bright and how
// large they look.
//
// In: an instant (Julian day, UT; the series run at TT). Out, a record a
// planet, Mercury first:
//   helio_j2000_ecliptic_au  heliocentric and geometric, AU, mean ecliptic
//                            and equinox of J2000.0 (the frame of the
//                            Earth's place in the 3-D view)
//   j2000_direction          geocentric unit vector, ICRS (the J2000 mean
//                            equator within 0.02"), of the light arriving
//                            now (light time applied)
//   ra_deg, dec_deg          the same direction on the mean equator and
//                            equinox of the date, degrees
//   earth_distance_au        from the Earth's centre when the light left
//   sun_distance_au          from the Sun then
//   phase_angle_deg          Sun - planet - Earth
//   vmag                     visual magnitude
//   diameter_arcsec          apparent equatorial diameter
//
// Positions: the planets from VSOP87 (planet_series.h: libnova's full
// series, interpolated between nodes to within 0.03"), the Earth from
// ERFA's eraEpv00, both heliocentric on the J2000 mean ecliptic; the light
// time iterated on the interpolated places; the geocentric vector carried
// to the ICRS and precessed to the date with ERFA's long-term model
// (astro_frames.h). The place is geocentric, without aberration or
// nutation, as the stars' mean places of date are; the observer's parallax
// (at most 0.5' for Venus at its closest) is left out. Against the series
// evaluated directly (libnova's Earth, IAU 2006 precession) the places of
// 1900-2100 agree within 0.25" (Venus: the two Earths); against JPL's
// DE405 within VSOP87's own accuracy, 0.03" (Mercury) to 1.1" (Neptune).
//
// The magnitudes are the V-band formulae of A. Mallama and J. L. Hilton,
// "Computing apparent planetary magnitudes for The Astronomical Almanac",
// Astronomy and Computing 25 (2018) 10-24 (arXiv:1808.01973): their
// geocentric equations for each planet, Saturn with its rings (from the
// Sun's and the Earth's saturnicentric latitudes), Uranus with the mean of
// its sub-solar and sub-Earth latitudes, Neptune with its secular
// brightening; Mars without the small corrections for its rotation and
// season.
#ifndef HOST_ASTRO_PLANET_PLACES_H
#define HOST_ASTRO_PLANET_PLACES_H

#include "planet_series.h"

struct PlanetPlace {
    double helio_j2000_ecliptic_au[3] = {0.0, 0.0, 0.0};
    double j2000_direction[3] = {1.0, 0.0, 0.0};
    double ra_deg = 0.0;
    double dec_deg = 0.0;
    double earth_distance_au = 0.0;
    double sun_distance_au = 0.0;
    double phase_angle_deg = 0.0;
    double vmag = 0.0;
    double diameter_arcsec = 0.0;
};

// The planet of index i (0 Mercury to 6 Neptune).
inline Planet planet_at(int i) { return static_cast<Planet>(i); }
// Its English name, as the host's catalogues translate it ("Venus").
const char* planet_name(Planet p);
// Its equatorial radius, km.
double planet_radius_km(Planet p);
// Its sidereal period, days.
double planet_period_days(Planet p);

// All seven, Mercury first; false (out untouched) for a Julian day that is
// not finite.
bool planet_places_at(double jd_ut, PlanetPlace out[k_planet_count]);
// One of them, the same as its element of planet_places_at.
bool planet_place_at(Planet p, double jd_ut, PlanetPlace* out);

// The heliocentric place alone (AU, J2000 mean ecliptic) at an instant, for
// the orbits of the 3-D view; false for a Julian day that is not finite.
// A drawing approximation: ERFA's eraPlan94 (Simon et al. 1994: at most
// 1.5' seen from the Sun, some 0.01 AU for Uranus), cheap enough (0.4
// microseconds) for an orbit of hundreds of points a planet, which VSOP87
// or its nodes over a whole revolution would make tens of milliseconds.
// The planet's own dot is its VSOP87 place.
bool planet_heliocentric_j2000_ecliptic_au(Planet p, double jd_ut, double xyz_au[3]);

// Mallama and Hilton's magnitude from the distances (AU) and the phase angle
// (degrees). sub_lat_deg: Saturn, the saturnicentric latitudes of the Sun
// and the Earth (the rings' tilt); Uranus, its planetographic sub-solar and
// sub-Earth latitudes; ignored for the others. year: the Julian epoch, for
// Neptune.
struct MagnitudeCircumstances {
    double sun_distance_au, earth_distance_au, phase_angle_deg;
    double sun_sub_lat_deg = 0.0, earth_sub_lat_deg = 0.0;
    double year = 2000.0;
};
double planet_magnitude(Planet p, const MagnitudeCircumstances& c);

#endif
