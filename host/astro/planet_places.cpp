// The planets on VSOP87 (interpolated, planet_series.h) and the Earth of
// eraEpv00, with light time; their magnitudes after Mallama and Hilton
// (2018). The orbits of the 3-D view on ERFA's eraPlan94.
#include "planet_places.h"

#include <algorithm>
#include <cmath>

#include <erfa.h>
#include <erfam.h>

#include "astro_bodies.h"
#include "astro_frames.h"
#include "astro_time.h"
#include "host_text.h"

namespace {

struct PlanetFacts {
    const char* name;
    int erfa_index;  // eraPlan94's planet number
    double radius_km;
    double period_days;
};

// Equatorial radii (IAU WGCCRE 2015) and sidereal periods.
constexpr PlanetFacts k_planets[k_planet_count] = {
    {N_("Mercury"), 1, 2440.53, 87.969},  {N_("Venus"), 2, 6051.8, 224.701},  {N_("Mars"), 4, 3396.19, 686.980},
    {N_("Jupiter"), 5, 71492.0, 4332.59}, {N_("Saturn"), 6, 60268.0, 10759.22}, {N_("Uranus"), 7, 25559.0, 30688.5},
    {N_("Neptune"), 8, 24764.0, 60182.0},
};

// North poles of Saturn and Uranus, J2000 mean equator (IAU WGCCRE 2015).
constexpr double k_saturn_pole_ra_deg = 40.589, k_saturn_pole_dec_deg = 83.537;
constexpr double k_uranus_pole_ra_deg = 257.311, k_uranus_pole_dec_deg = -15.175;

constexpr double k_light_au_per_day = ERFA_CMPS * ERFA_DAYSEC / ERFA_DAU;
constexpr int k_light_time_rounds = 3;

// Heliocentric, J2000 mean equator, AU, at TT: eraPlan94, for the orbits.
void plan94_j2000_equator_au(Planet p, double jd_tt, double out[3])
{
    double pv[2][3];
    eraPlan94(jd_tt, 0.0, k_planets[static_cast<int>(p)].erfa_index, pv);
    eraCp(pv[0], out);
}

// ERFA's vector functions take non-const arrays.
double deg_between(double a[3], double b[3]) { return eraSepp(a, b) * ERFA_DR2D; }

// Latitude (degrees) on a body with that pole of a direction from it.
double sub_latitude_deg(double pole_ra_deg, double pole_dec_deg, double from_body[3])
{
    double pole[3];
    eraS2c(pole_ra_deg * ERFA_DD2R, pole_dec_deg * ERFA_DD2R, pole);
    return 90.0 - deg_between(pole, from_body);
}

void to_j2000_ecliptic(double equator[3], double out[3])
{
    double m[3][3];
    frame_from_icrs(Frame::MeanEcliptic, k_j2000_jd, m);
    eraRxp(m, equator, out);
}

void j2000_ecliptic_to_icrs(double ecliptic[3], double out[3])
{
    double m[3][3];
    frame_from_icrs(Frame::MeanEcliptic, k_j2000_jd, m);
    eraTrxp(m, ecliptic, out);
}

// Where the planet was when the light now arriving at the Earth (at
// earth_ecl) left it, from where it is now (now_ecl): heliocentric, J2000
// mean ecliptic, AU.
void place_at_light(Planet p, double jd_tt, const double now_ecl[3], double earth_ecl[3], double at_light[3])
{
    for (int c = 0; c < 3; ++c)
        at_light[c] = now_ecl[c];
    double geo[3];
    for (int i = 0; i < k_light_time_rounds; ++i) {
        eraPmp(at_light, earth_ecl, geo);
        planet_interpolated_j2000_ecliptic_au(p, jd_tt - eraPm(geo) / k_light_au_per_day, at_light);
    }
}

MagnitudeCircumstances circumstances(Planet p, double jd_tt, double helio_icrs[3], double geo_icrs[3])
{
    double to_sun[3], to_earth[3];
    eraSxp(-1.0, helio_icrs, to_sun);
    eraSxp(-1.0, geo_icrs, to_earth);
    MagnitudeCircumstances c{eraPm(helio_icrs), eraPm(geo_icrs), deg_between(to_sun, to_earth)};
    c.year = julian_epoch_of(jd_tt);
    if (p == Planet::Saturn || p == Planet::Uranus) {
        const bool saturn = p == Planet::Saturn;
        const double ra = saturn ? k_saturn_pole_ra_deg : k_uranus_pole_ra_deg;
        const double dec = saturn ? k_saturn_pole_dec_deg : k_uranus_pole_dec_deg;
        c.sun_sub_lat_deg = sub_latitude_deg(ra, dec, to_sun);
        c.earth_sub_lat_deg = sub_latitude_deg(ra, dec, to_earth);
    }
    return c;
}

void fill_place(Planet p, double jd_ut, double jd_tt, double earth_ecl[3], PlanetPlace* out)
{
    planet_interpolated_j2000_ecliptic_au(p, jd_tt, out->helio_j2000_ecliptic_au);
    double at_light[3], geo_ecl[3], helio_icrs[3], geo_icrs[3];
    place_at_light(p, jd_tt, out->helio_j2000_ecliptic_au, earth_ecl, at_light);
    eraPmp(at_light, earth_ecl, geo_ecl);
    j2000_ecliptic_to_icrs(at_light, helio_icrs);
    j2000_ecliptic_to_icrs(geo_ecl, geo_icrs);

    double of_date[3], m[3][3];
    eraPn(geo_icrs, &out->earth_distance_au, out->j2000_direction);
    frame_from_icrs(Frame::MeanEquator, jd_ut, m);
    eraRxp(m, out->j2000_direction, of_date);
    vector_to_direction(of_date, &out->ra_deg, &out->dec_deg);
    out->sun_distance_au = eraPm(at_light);

    const MagnitudeCircumstances c = circumstances(p, jd_tt, helio_icrs, geo_icrs);
    out->phase_angle_deg = c.phase_angle_deg;
    out->vmag = planet_magnitude(p, c);
    out->diameter_arcsec = 2.0 * std::atan(planet_radius_km(p) / (out->earth_distance_au * ERFA_DAU / 1000.0)) *
                           ERFA_DR2AS;
}

// The polynomial a[0] + a[1] x + ... + a[n-1] x^(n-1).
template <size_t n>
double poly(const double (&a)[n], double x)
{
    double sum = 0.0;
    for (size_t i = n; i-- > 0;)
        sum = sum * x + a[i];
    return sum;
}

// Mallama and Hilton (2018): the magnitude at unit distances (their
// equations by number) plus 5 log10(r delta).
double unit_distance_magnitude(Planet p, const MagnitudeCircumstances& c)
{
    const double a = c.phase_angle_deg;
    switch (p) {
    case Planet::Mercury: {  // eq. 2
        static const double k[] = {-0.613, 6.3280e-02, -1.6336e-03, 3.3644e-05, -3.4265e-07, 1.6893e-09, -3.0334e-12};
        return poly(k, a);
    }
    case Planet::Venus: {  // eqs. 3 and 4
        static const double near[] = {-4.384, -1.044e-03, 3.687e-04, -2.814e-06, 8.938e-09};
        static const double far[] = {236.05828, -2.81914, 8.39034e-03};
        return a < 163.7 ? poly(near, a) : poly(far, a);
    }
    case Planet::Mars: {  // eqs. 6 and 7
        static const double near[] = {-1.601, 2.267e-02, -1.302e-04};
        static const double far[] = {-0.367, -0.02573, 0.0003445};
        return a <= 50.0 ? poly(near, a) : poly(far, a);
    }
    case Planet::Jupiter: {  // eqs. 8 and 9
        static const double near[] = {-9.395, -3.7e-04, 6.16e-04};
        static const double far[] = {1.0, -1.507, -0.363, -0.062, 2.809, -1.876};
        return a <= 12.0 ? poly(near, a) : -9.428 - 2.5 * std::log10(poly(far, a / 180.0));
    }
    case Planet::Saturn: {  // eq. 10 (globe and rings), else eq. 12 (globe)
        const double product = c.sun_sub_lat_deg * c.earth_sub_lat_deg;
        const double tilt_deg = product > 0.0 ? std::sqrt(product) : 0.0;
        if (a <= 6.5 && tilt_deg <= 27.0) {
            const double s = std::sin(tilt_deg * ERFA_DD2R);
            return -8.914 - 1.825 * s + 0.026 * a - 0.378 * s * std::exp(-2.25 * a);
        }
        static const double globe[] = {-8.94, 2.446e-4, 2.672e-4, -1.506e-6, 4.767e-9};
        return poly(globe, a);
    }
    case Planet::Uranus: {  // eq. 14 (and 15 past 3.1 degrees)
        const double lat = (std::fabs(c.sun_sub_lat_deg) + std::fabs(c.earth_sub_lat_deg)) / 2.0;
        double m = -7.110 - 0.00084 * lat;
        if (a > 3.1)
            m += 6.587e-3 * a + 1.045e-4 * a * a;
        return m;
    }
    case Planet::Neptune: {  // eq. 16 (and 17 past 1.9 degrees)
        double m = std::clamp(-6.89 - 0.0054 * (c.year - 1980.0), -7.00, -6.89);
        if (a > 1.9)
            m += 7.944e-3 * a + 9.617e-5 * a * a;
        return m;
    }
    }
    return 0.0;
}

}  // namespace

const char* planet_name(Planet p) { return k_planets[static_cast<int>(p)].name; }
double planet_radius_km(Planet p) { return k_planets[static_cast<int>(p)].radius_km; }
double planet_period_days(Planet p) { return k_planets[static_cast<int>(p)].period_days; }

double planet_magnitude(Planet p, const MagnitudeCircumstances& c)
{
    return unit_distance_magnitude(p, c) + 5.0 * std::log10(c.sun_distance_au * c.earth_distance_au);
}

bool planet_places_at(double jd_ut, PlanetPlace out[k_planet_count])
{
    if (!std::isfinite(jd_ut))
        return false;
    const double jd_tt = vemar_kit::jd_ut_to_tt(jd_ut);
    double earth_ecl[3];
    earth_heliocentric_j2000_ecliptic_au(jd_ut, earth_ecl);
    for (int i = 0; i < k_planet_count; ++i)
        fill_place(planet_at(i), jd_ut, jd_tt, earth_ecl, &out[i]);
    return true;
}

bool planet_place_at(Planet p, double jd_ut, PlanetPlace* out)
{
    if (!std::isfinite(jd_ut))
        return false;
    double earth_ecl[3];
    earth_heliocentric_j2000_ecliptic_au(jd_ut, earth_ecl);
    fill_place(p, jd_ut, vemar_kit::jd_ut_to_tt(jd_ut), earth_ecl, out);
    return true;
}

bool planet_heliocentric_j2000_ecliptic_au(Planet p, double jd_ut, double xyz_au[3])
{
    if (!std::isfinite(jd_ut))
        return false;
    double equator[3];
    plan94_j2000_equator_au(p, vemar_kit::jd_ut_to_tt(jd_ut), equator);
    to_j2000_ecliptic(equator, xyz_au);
    return true;
}
