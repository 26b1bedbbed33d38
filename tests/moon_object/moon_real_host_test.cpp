// The Moon's horizontal and equatorial coordinates through the host's real
// astronomy services, against an independent ERFA computation: eraMoon98's
// geocentric position carried to the mean equator and equinox of date
// (IAU 2006 precession with frame bias), mean sidereal time and ERFA's
// hour-angle to horizon transformation (geocentric, no refraction, azimuth
// from north through east). The Julian day is used as it is on both sides.
//
// Tolerance: the truncated lunar theory is good to some ten arcseconds;
// 30 arcseconds on the sky covers it and the small differences of frame.
#include <gtest/gtest.h>

#include <erfa.h>
#include <erfam.h>

#include <cmath>

#include "host_services.h"
#include "moon_harness.h"

namespace {

constexpr double k_tolerance_arcsec = 30.0;

struct MoonOfDate {
    double ra_deg, dec_deg, alt_deg, az_deg;
};

MoonOfDate erfa_moon(double jd, double lat_deg, double lon_deg)
{
    double pv[2][3], rbp[3][3], p[3], ra_rad, dec_rad;
    eraMoon98(jd, 0.0, pv);
    eraPmat06(jd, 0.0, rbp);
    eraRxp(rbp, pv[0], p);
    eraC2s(p, &ra_rad, &dec_rad);
    ra_rad = eraAnp(ra_rad);
    const double ha_rad = eraGmst06(jd, 0.0, jd, 0.0) + lon_deg * ERFA_DD2R - ra_rad;
    double az_rad, alt_rad;
    eraHd2ae(ha_rad, dec_rad, lat_deg * ERFA_DD2R, &az_rad, &alt_rad);
    return {ra_rad * ERFA_DR2D, dec_rad * ERFA_DR2D, alt_rad * ERFA_DR2D, eraAnp(az_rad) * ERFA_DR2D};
}

// Angle on the sky between two directions, arcseconds.
double separation_arcsec(double lon1_deg, double lat1_deg, double lon2_deg, double lat2_deg)
{
    return eraSeps(lon1_deg * ERFA_DD2R, lat1_deg * ERFA_DD2R, lon2_deg * ERFA_DD2R, lat2_deg * ERFA_DD2R) *
           ERFA_DR2AS;
}

TEST(MoonWithRealHost, EquatorialAndHorizontalAgreeWithErfa)
{
    HostServices host;
    host.observer_lat_deg = 48.2;
    host.observer_lon_deg = 16.4;
    MoonHarness harness(&host);
    for (double jd : {2448724.5, 2451545.0, 2455197.75, 2460476.5, 2469807.25}) {
        SCOPED_TRACE(jd);
        my_time time{jd, 0.0};
        const MoonOfDate want = erfa_moon(jd, host.observer_lat_deg, host.observer_lon_deg);

        Equator_Coordinates equ{};
        ASSERT_TRUE(harness.moon->Get_EC_Coordinates(&time, 0, COORD_EQUATORIAL, &equ));
        EXPECT_LT(separation_arcsec(equ.ra_h.value * 15.0, equ.dec_h.value, want.ra_deg, want.dec_deg),
                  k_tolerance_arcsec);
        EXPECT_LT(separation_arcsec(equ.ra_deg.value, equ.dec_deg.value, want.ra_deg, want.dec_deg),
                  k_tolerance_arcsec);

        Horizontal_Coordinates hor{};
        ASSERT_TRUE(harness.moon->Get_EC_Coordinates(&time, 0, COORD_HORIZONTAL, &hor));
        EXPECT_LT(separation_arcsec(hor.azimuth.value, hor.altitude.value, want.az_deg, want.alt_deg),
                  k_tolerance_arcsec);
        EXPECT_GE(hor.azimuth.value, 0.0);
        EXPECT_LT(hor.azimuth.value, 360.0);
    }
}

}  // namespace
