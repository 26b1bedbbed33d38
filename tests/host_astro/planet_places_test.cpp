// The planets' places against published places, against a second theory
// (eraPlan94) and against VSOP87 evaluated directly; the interpolation
// between the host's nodes against the series; their magnitudes against
// the published test data of the formulae.
//
// The host takes its planets from VSOP87 (libnova's series), so the direct
// series (vsop87_places.h: libnova's own Earth, IAU 2006 precession, its own
// light time) checks the host's reduction and interpolation to an
// arcsecond; the published places from JPL's DE405 and from Meeus check
// the theory and the frame; eraPlan94, a separate fit, catches a planet
// swapped or a frame or light time gone wrong at its own accuracy.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <erfa.h>
#include <erfam.h>
#include <libnova/earth.h>

#include "astro_test_util.h"
#include "planet_places.h"
#include "plan94_places.h"
#include "vsop87_places.h"

namespace {

using RefPlace = vsop87::Place;

double separation_arcsec(double ra1, double dec1, double ra2, double dec2)
{
    return eraSeps(ra1 * ERFA_DD2R, dec1 * ERFA_DD2R, ra2 * ERFA_DD2R, dec2 * ERFA_DD2R) * ERFA_DR2AS;
}

// The instant (UT) of a Julian day of TT, with the leap seconds of its day.
double ut_of_tt(double jd_tt) { return jd_tt - (ref::tt_of_ut(jd_tt) - jd_tt); }

TEST(PlanetPlaces, PlaceOfDateAgreesWithVsop87)
{
    // Every 17.3 days from 1900 to 2100, so that precession (50" a year)
    // and a wrong epoch cannot hide, and every planet passes its
    // conjunctions and oppositions, where light time and the geocentric
    // reduction matter most; a jump of 17.3 days also works out new nodes
    // for every planet but the outermost.
    double worst[k_planet_count] = {}, worst_au[k_planet_count] = {};
    for (double jd = 2415020.5; jd < 2488070.5; jd += 17.3) {
        PlanetPlace places[k_planet_count];
        ASSERT_TRUE(planet_places_at(jd, places));
        for (int i = 0; i < k_planet_count; ++i) {
            const RefPlace r = vsop87::place(i, jd);
            const double err = separation_arcsec(places[i].ra_deg, places[i].dec_deg, r.ra_deg, r.dec_deg);
            const double err_au = std::fabs(places[i].earth_distance_au - r.distance_au);
            ASSERT_LT(err, vsop87::k_host_arcsec) << planet_name(planet_at(i)) << " at JD " << jd;
            // The distances: the two Earths' difference (some 5e-7 AU) and
            // the nodes' (1e-6 AU at most, for Neptune).
            ASSERT_LT(err_au, 2e-6) << planet_name(planet_at(i)) << " at JD " << jd;
            worst[i] = std::fmax(worst[i], err);
            worst_au[i] = std::fmax(worst_au[i], err_au);
        }
    }
    for (int i = 0; i < k_planet_count; ++i)
        std::printf("%-8s largest difference from VSOP87 %.3f\", %.1e AU\n", planet_name(planet_at(i)), worst[i],
                    worst_au[i]);
}

TEST(PlanetPlaces, PlaceOfDateAgreesWithPlan94WithinItsAccuracy)
{
    // The same dates against the second theory, within what ERFA documents
    // for eraPlan94.
    double worst[k_planet_count] = {};
    for (double jd = 2415020.5; jd < 2488070.5; jd += 17.3) {
        PlanetPlace places[k_planet_count];
        ASSERT_TRUE(planet_places_at(jd, places));
        for (int i = 0; i < k_planet_count; ++i) {
            const RefPlace r = plan94::place(i, jd);
            const double err = separation_arcsec(places[i].ra_deg, places[i].dec_deg, r.ra_deg, r.dec_deg);
            ASSERT_LT(err, plan94::bound_arcmin(i, r) * 60.0) << planet_name(planet_at(i)) << " at JD " << jd;
            // Twice eraPlan94's error in the radius, the Earth's 1000 km,
            // and VSOP87's own radii to 5000 km.
            ASSERT_NEAR(places[i].earth_distance_au, r.distance_au,
                        (2.0 * plan94::k_error_km[i] + 1000.0 + 5000.0) * 1000.0 / ERFA_DAU)
                << planet_name(planet_at(i)) << " at JD " << jd;
            worst[i] = std::fmax(worst[i], err);
        }
    }
    for (int i = 0; i < k_planet_count; ++i)
        std::printf("%-8s largest difference from eraPlan94 %.1f\"\n", planet_name(planet_at(i)), worst[i]);
}

// Astrometric places (ICRS, light time applied, no aberration) from JPL's
// DE405 as the U.S. Naval Observatory's NOVAS 3.1 computes them, at four
// instants of TT, as the Skyfield library's test suite records them
// (skyfield/tests/test_against_novas.py, test_<planet>_astrometric_0..3):
// right ascension in hours, declination in degrees. And one from JPL's
// Horizons (DE405), given in UT with the range at the light's departure
// (PyEphem's test data, ephem/tests/jpl/jupiter.txt, 2008-Apr-26 00:00 UT).
// VSOP87 holds to DE405 within an arcsecond on these dates; the host's
// direction of the arriving light is held to 1.5".
TEST(PlanetPlaces, DirectionAgreesWithPublishedDe405Places)
{
    struct Case {
        double jd_tt;
        int planet;
        double ra_h, dec_deg;
    } cases[] = {
        {2440423.345833333, 0, 7.905384000977572, 22.332364359841474},
        {2440423.345833333, 1, 4.966946050917652, 20.210417323471006},
        {2440423.345833333, 2, 16.0296606272219, -24.12731030858147},
        {2440423.345833333, 3, 12.104091505864655, 0.6513409058207986},
        {2440423.345833333, 4, 2.462774885242021, 12.045819985925936},
        {2440423.345833333, 5, 12.087167068351333, 0.20723926118363262},
        {2440423.345833333, 6, 15.637210587139663, -17.67999613660563},
        {2448031.5, 0, 2.4704717994133576, 11.250132844930501},
        {2448031.5, 1, 1.161811406279447, 5.32829157368082},
        {2448031.5, 2, 23.545034875459514, -4.882249043221036},
        {2448031.5, 3, 6.765154678701348, 23.17039770012201},
        {2448031.5, 4, 19.814248756112033, -20.93339019805076},
        {2448031.5, 5, 18.668551452013403, -23.437331340689155},
        {2448031.5, 6, 19.03623522579387, -21.792864018500975},
        {2451545.0, 0, 18.13892977357885, -24.420324941080732},
        {2451545.0, 1, 15.993350650200568, -18.451653207795232},
        {2451545.0, 2, 22.034936616343344, -13.180707411034978},
        {2451545.0, 3, 1.5913207023268698, 8.595887646396902},
        {2451545.0, 4, 2.584400980536592, 12.616288735770388},
        {2451545.0, 5, 21.16558686754142, -17.018831731314233},
        {2451545.0, 6, 20.362841834121518, -19.212425239376326},
        {2456164.5, 0, 9.295934662566733, 16.68579742896488},
        {2456164.5, 1, 7.175585125577371, 19.874130272238094},
        {2456164.5, 2, 13.894324196598355, -12.122808318928705},
        {2456164.5, 3, 4.822841055032964, 21.649994488649472},
        {2456164.5, 4, 13.628484577191722, -7.659435207931653},
        {2456164.5, 5, 0.48916431485643164, 2.3565095329111823},
        {2456164.5, 6, 22.252468120719442, -11.504657215501586},
    };
    double worst[k_planet_count] = {};
    for (const Case& c : cases) {
        PlanetPlace places[k_planet_count];
        ASSERT_TRUE(planet_places_at(ut_of_tt(c.jd_tt), places));
        double ra, dec;
        eraC2s(places[c.planet].j2000_direction, &ra, &dec);
        const double err = separation_arcsec(eraAnp(ra) * ERFA_DR2D, dec * ERFA_DR2D, c.ra_h * 15.0, c.dec_deg);
        EXPECT_LT(err, 1.5) << planet_name(planet_at(c.planet)) << " at JD " << c.jd_tt << " (TT)";
        worst[c.planet] = std::fmax(worst[c.planet], err);
    }
    PlanetPlace places[k_planet_count];
    ASSERT_TRUE(planet_places_at(2454582.5, places));
    double ra, dec;
    eraC2s(places[3].j2000_direction, &ra, &dec);
    const double horizons_ra_deg = (19.0 + 34.0 / 60.0 + 54.92 / 3600.0) * 15.0;
    const double horizons_dec_deg = -(21.0 + 39.0 / 60.0 + 51.1 / 3600.0);
    const double jupiter_err =
        separation_arcsec(eraAnp(ra) * ERFA_DR2D, dec * ERFA_DR2D, horizons_ra_deg, horizons_dec_deg);
    EXPECT_LT(jupiter_err, 1.5);
    EXPECT_NEAR(places[3].earth_distance_au, 4.86846766318949, 5e-6);
    std::printf("Jupiter on 2008 April 26: %.2f\", %.1e AU from Horizons\n", jupiter_err,
                places[3].earth_distance_au - 4.86846766318949);
    for (int i = 0; i < k_planet_count; ++i)
        std::printf("%-8s largest difference from DE405 %.2f\"\n", planet_name(planet_at(i)), worst[i]);
}

// Meeus, Astronomical Algorithms (2nd ed., 1998), example 33.a: Venus on
// 1992 December 20 at 0h TD, apparent right ascension 21h04m41.454s and
// declination -18 deg 53' 16.84" (true equator and equinox of date, from
// VSOP87 with the FK5 correction, the light time, the aberration and the
// IAU 1980 nutation). The host's direction has no aberration or nutation;
// the test adds them with ERFA (the Earth's barycentric velocity of
// eraEpv00, the IAU 2006/2000A bias-precession-nutation), and holds the
// result to 0.5" (Meeus's rounding, his aberration and nutation models
// against ERFA's).
TEST(PlanetPlaces, ApparentPlaceOfVenusMatchesMeeusExample33a)
{
    const double jd_tt = 2448976.5;
    PlanetPlace places[k_planet_count];
    ASSERT_TRUE(planet_places_at(ut_of_tt(jd_tt), places));
    double pvh[2][3], pvb[2][3];
    eraEpv00(jd_tt, 0.0, pvh, pvb);
    double v[3], aberrated[3], npb[3][3], apparent[3], ra, dec;
    eraSxp(ERFA_DAU / ERFA_DAYSEC / ERFA_CMPS, pvb[1], v);
    eraAb(places[1].j2000_direction, v, eraPm(pvh[0]), std::sqrt(1.0 - eraPm(v) * eraPm(v)), aberrated);
    eraPnm06a(jd_tt, 0.0, npb);
    eraRxp(npb, aberrated, apparent);
    eraC2s(apparent, &ra, &dec);
    const double meeus_ra_deg = (21.0 + 4.0 / 60.0 + 41.454 / 3600.0) * 15.0;
    const double meeus_dec_deg = -(18.0 + 53.0 / 60.0 + 16.84 / 3600.0);
    const double err = separation_arcsec(eraAnp(ra) * ERFA_DR2D, dec * ERFA_DR2D, meeus_ra_deg, meeus_dec_deg);
    EXPECT_LT(err, 0.5);
    std::printf("Venus on 1992 December 20: %.2f\" from Meeus's apparent place\n", err);
}

// The place between the nodes against the series at that instant, seen
// from the Earth (libnova's): under 0.1" on a table of instants taken in
// turn, so that the nodes kept from one carry into the next: a node of
// every planet (J2000.0 + 6400 days; every spacing divides 64 days) and
// either side of it, a day of steps as a running clock takes them, a jump
// to the far end of the dates served and back, and back again.
TEST(PlanetPlaces, InterpolatedPlaceAgreesWithTheSeries)
{
    std::vector<double> instants = {2451545.0 + 6400.0, 2451545.0 + 6400.0 - 1e-7, 2451545.0 + 6400.0 + 1e-7,
                                    2451545.0 + 6400.37, 2451545.0 + 6463.999999};
    for (double t = 2461000.0; t < 2461001.0; t += 0.0371)
        instants.push_back(t);
    for (double t : {625400.3, 3912400.7, 2461000.5, 625400.3, 2415020.5})
        instants.push_back(t);
    double worst[k_planet_count] = {};
    for (const double jd_tt : instants) {
        ln_helio_posn e;
        ln_get_earth_helio_coords(jd_tt, &e);
        double earth[3];
        vsop87::rect_of(e, earth);
        for (int i = 0; i < k_planet_count; ++i) {
            double interpolated[3], direct[3];
            planet_interpolated_j2000_ecliptic_au(planet_at(i), jd_tt, interpolated);
            ln_helio_posn h;
            vsop87::k_libnova[i](jd_tt, &h);
            vsop87::rect_of(h, direct);
            double a[3], b[3];
            eraPmp(interpolated, earth, a);
            eraPmp(direct, earth, b);
            const double err = eraSepp(a, b) * ERFA_DR2AS;
            EXPECT_LT(err, 0.1) << planet_name(planet_at(i)) << " at JD " << jd_tt << " (TT)";
            EXPECT_LT(std::fabs(eraPm(a) - eraPm(b)), 1e-6) << planet_name(planet_at(i)) << " at JD " << jd_tt << " (TT)";
            worst[i] = std::fmax(worst[i], err);
        }
    }
    for (int i = 0; i < k_planet_count; ++i)
        std::printf("%-8s interpolated at most %.4f\" from the series\n", planet_name(planet_at(i)), worst[i]);
}

TEST(PlanetPlaces, NoPlacesForAnInstantThatIsNoNumber)
{
    PlanetPlace places[k_planet_count];
    places[0].ra_deg = 123.0;
    EXPECT_FALSE(planet_places_at(NAN, places));
    EXPECT_EQ(places[0].ra_deg, 123.0);
    double xyz[3];
    EXPECT_FALSE(planet_heliocentric_j2000_ecliptic_au(Planet::Mars, INFINITY, xyz));
    PlanetPlace one;
    one.ra_deg = 123.0;
    EXPECT_FALSE(planet_place_at(Planet::Mars, NAN, &one));
    EXPECT_EQ(one.ra_deg, 123.0);
}

// The almanac takes one planet's place at a time: it is the one the seven
// together give, to the bit.
TEST(PlanetPlaces, OnePlanetsPlaceIsItsPlaceAmongAll)
{
    const double jd_ut = 2459921.645;  // 2022-12-08 03:29 UT
    PlanetPlace all[k_planet_count];
    ASSERT_TRUE(planet_places_at(jd_ut, all));
    for (int i = 0; i < k_planet_count; ++i) {
        PlanetPlace one;
        ASSERT_TRUE(planet_place_at(planet_at(i), jd_ut, &one));
        EXPECT_EQ(one.ra_deg, all[i].ra_deg) << planet_name(planet_at(i));
        EXPECT_EQ(one.dec_deg, all[i].dec_deg) << planet_name(planet_at(i));
        EXPECT_EQ(one.earth_distance_au, all[i].earth_distance_au) << planet_name(planet_at(i));
        EXPECT_EQ(one.vmag, all[i].vmag) << planet_name(planet_at(i));
    }
}

// Mallama and Hilton (2018), the test data published with the formulae
// (Ap_Mag_Output_V3.txt): solar and observer distances (AU), phase angle
// (degrees), sub-latitudes where the formula takes them, and the magnitude
// they give (three decimals).
TEST(PlanetMagnitudes, MatchThePublishedTestData)
{
    struct Case {
        Planet planet;
        MagnitudeCircumstances c;
        double vmag;
    } cases[] = {
        {Planet::Mercury, {0.310295423552, 1.32182643625754, 1.1677}, -2.477},
        {Planet::Mercury, {0.413629222334, 0.92644808718613, 90.1662}, 0.181},
        {Planet::Mercury, {0.448947624811, 0.56004973217883, 178.7284}, 7.167},
        {Planet::Venus, {0.722722540169, 1.71607489554051, 1.3232}, -3.917},
        {Planet::Venus, {0.721480714554, 0.37762511206278, 124.1348}, -4.916},
        {Planet::Venus, {0.726166592736, 0.28889582420642, 179.1845}, -3.090},
        {Planet::Jupiter, {5.446231815414, 6.44985867459088, 0.2446}, -1.667},
        {Planet::Jupiter, {4.957681473205, 3.95393078136013, 0.3431}, -2.934},
        {Planet::Jupiter, {5.227587855371, 5.23501920009381, 147.0989}, 0.790},
        {Planet::Uranus, {18.321003215845, 17.3229728525108, 0.0410, -20.29, -20.28}, 5.381},
        {Planet::Uranus, {20.096361095266, 21.0888470145276, 0.0568, 1.02, 0.97}, 6.025},
        {Planet::Uranus, {19.38003071775, 11.1884243801383, 161.7728, -71.16, 55.11}, 8.318},
    };
    for (const Case& k : cases)
        EXPECT_NEAR(planet_magnitude(k.planet, k.c), k.vmag, 0.0006) << planet_name(k.planet) << " " << k.c.phase_angle_deg;
}

// The magnitudes of whole places, against the ranges the same paper gives
// for each planet as seen from the Earth (its table of brightest and
// faintest), over two centuries: a phase angle or distance taken wrongly
// leaves them.
TEST(PlanetMagnitudes, StayWithinThePublishedRanges)
{
    const double brightest[k_planet_count] = {-2.48, -4.92, -2.94, -2.94, -0.55, 5.38, 7.67};
    const double faintest[k_planet_count] = {7.25, -2.98, 1.86, -1.66, 1.17, 6.03, 8.00};
    double seen_min[k_planet_count], seen_max[k_planet_count];
    for (int i = 0; i < k_planet_count; ++i) {
        seen_min[i] = 99.0;
        seen_max[i] = -99.0;
    }
    for (double jd = 2451545.0; jd < 2451545.0 + 36525.0 * 2; jd += 3.7) {
        PlanetPlace places[k_planet_count];
        ASSERT_TRUE(planet_places_at(jd, places));
        for (int i = 0; i < k_planet_count; ++i) {
            seen_min[i] = std::fmin(seen_min[i], places[i].vmag);
            seen_max[i] = std::fmax(seen_max[i], places[i].vmag);
        }
    }
    for (int i = 0; i < k_planet_count; ++i) {
        // Saturn's rings edge-on make it faintest; Mercury's extremes lie
        // at phase angles a 3.7-day step can miss: half a magnitude there.
        const double slack = i == 0 ? 0.6 : 0.15;
        EXPECT_GT(seen_min[i], brightest[i] - slack) << planet_name(planet_at(i));
        EXPECT_LT(seen_max[i], faintest[i] + slack) << planet_name(planet_at(i));
        EXPECT_LT(seen_min[i], brightest[i] + (i == 0 ? 1.5 : 0.3)) << planet_name(planet_at(i));
    }
}

}  // namespace
