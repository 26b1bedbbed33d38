// The Moon's chains of coordinate services end to end: the module's
// ephemeris, then the host's conversions in the order the Moon calls them,
// against ERFA's own lunar theory (eraMoon98) carried to the mean equator
// and equinox of date with IAU 2006 precession, and ERFA's horizontal
// transformation. Both theories are evaluated at the same Julian day, as
// the Moon passes its time to the ephemeris unchanged.
#include <gtest/gtest.h>

#include <cmath>

#include "astro_test_util.h"
#include "computation.h"
#include "host_services.h"
#include "planets.h"

namespace {

constexpr double J2000 = 2451545.0;
// The ephemeris's truncated theory (60 + 60 terms) is good to about 10" in
// longitude and 4" in latitude; against eraMoon98 it stays within 2" on
// these dates, while a frame or precession slip shows as arcminutes.
constexpr double THEORY_ERROR_ARCSEC = 10.0;

struct MoonChain {
    HostServices host;
    HostPlanets planets;

    // Geocentric J2000 ecliptic vector: ephemeris, then 4 -> 0.
    bool geocentric(double jd, double out[3])
    {
        my_time t{jd, 0.0};
        Ecliptic_Coordinates ecl{};
        double dist_au;
        return ravoni_computation_ecl(&t, &ecl, &dist_au) &&
               host.Convert_Coordinates(jd, COORD_ECLIPTIC, COORD_RECTANGULAR, &ecl, out, dist_au);
    }

    // Equatorial view: rectangular -> ecliptic (J2000) -> 4 -> 2 -> the
    // Moon's degrees from ra_h -> Precess_Equator J2000 -> date.
    bool equatorial(double jd, Equator_Coordinates* out)
    {
        double v[3];
        Ecliptic_Coordinates ecl{};
        Equator_Coordinates q{};
        if (!geocentric(jd, v) || !host.Rectangular_To_Ecliptic(jd, v[0], v[1], v[2], &ecl, J2000) ||
            !host.Convert_Coordinates(jd, COORD_ECLIPTIC, COORD_EQUATORIAL, &ecl, &q, 0.0))
            return false;
        *out = Equator_Coordinates{};
        out->ra_deg.value = q.ra_h.value / 12 * 180;
        out->dec_deg.value = q.dec_h.value;
        return host.Precess_Equator(out, J2000, jd);
    }

    // Horizontal view: rectangular -> ecliptic (J2000) -> Precess_Ecliptic
    // J2000 -> date -> 4 -> 1.
    bool horizontal(double jd, Horizontal_Coordinates* out)
    {
        double v[3];
        Ecliptic_Coordinates ecl{};
        return geocentric(jd, v) && host.Rectangular_To_Ecliptic(jd, v[0], v[1], v[2], &ecl, J2000) &&
               host.Precess_Ecliptic(&ecl, J2000, jd) &&
               host.Convert_Coordinates(jd, COORD_ECLIPTIC, COORD_HORIZONTAL, &ecl, out, 0.0);
    }
};

void moon_of_date_reference(double jd, double* ra, double* dec, double* dist_au)
{
    double pv[2][3], m[3][3], w[3];
    eraMoon98(jd, 0.0, pv);
    ref::equator_matrix(jd, m);
    ref::to_frame(m, pv[0], w);
    ref::c2s_deg(w, ra, dec);
    *dist_au = eraPm(pv[0]);
}

const double DATES[] = {2451545.0, 2453000.3, 2455197.5, 2458849.75, 2460310.5, 2460676.1, 2462502.9};

TEST(MoonChain, EquatorialPositionMatchesErfa)
{
    MoonChain chain;
    for (double jd : DATES) {
        Equator_Coordinates q{};
        ASSERT_TRUE(chain.equatorial(jd, &q)) << jd;
        double ra, dec, dist;
        moon_of_date_reference(jd, &ra, &dec, &dist);
        EXPECT_LT(ref::separation_arcsec(q.ra_deg.value, q.dec_deg.value, ra, dec), THEORY_ERROR_ARCSEC)
            << "jd " << jd;
        EXPECT_NEAR(q.ra_h.value * 15.0, q.ra_deg.value, 1e-12);
    }
}

TEST(MoonChain, HorizontalPositionMatchesErfaHorizon)
{
    MoonChain chain;
    struct Observer { double lat, lon; };
    for (Observer o : {Observer{51.4769, 0.0}, Observer{-33.9, 18.4}, Observer{64.1, -21.9}}) {
        chain.host.observer_lat_deg = o.lat;
        chain.host.observer_lon_deg = o.lon;
        for (double jd : DATES) {
            Horizontal_Coordinates h{};
            ASSERT_TRUE(chain.horizontal(jd, &h)) << jd;
            double ra, dec, dist, alt, az;
            moon_of_date_reference(jd, &ra, &dec, &dist);
            ref::horizontal(jd, ra, dec, o.lat, o.lon, &alt, &az);
            EXPECT_LT(ref::separation_arcsec(h.azimuth.value, h.altitude.value, az, alt), THEORY_ERROR_ARCSEC)
                << "jd " << jd << " lat " << o.lat;
        }
    }
}

TEST(MoonChain, GeocentricVectorIsJ2000Ecliptic)
{
    // Ephemeris of date through 4 -> 0 gives the vector that eraMoon98's
    // GCRS one becomes in the J2000 ecliptic frame: direction within the
    // theories' error, distance within 50 km.
    MoonChain chain;
    for (double jd : DATES) {
        double moon[3];
        ASSERT_TRUE(chain.geocentric(jd, moon));
        double pv[2][3], m[3][3], expected[3], lon, lat, lon_ref, lat_ref;
        eraMoon98(jd, 0.0, pv);
        ref::ecliptic_matrix(J2000, m);
        ref::to_frame(m, pv[0], expected);
        ref::c2s_deg(moon, &lon, &lat);
        ref::c2s_deg(expected, &lon_ref, &lat_ref);
        EXPECT_LT(ref::separation_arcsec(lon, lat, lon_ref, lat_ref), THEORY_ERROR_ARCSEC) << jd;
        EXPECT_NEAR(eraPm(moon), eraPm(expected), 50.0 / 149597870.7) << jd;
    }
}

}  // namespace
