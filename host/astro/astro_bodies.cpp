// The Earth and the Sun from eraEpv00, carried into the host's frames.
#include "astro_bodies.h"

#include <cmath>

#include <erfa.h>

#include "astro_frames.h"
#include "astro_time.h"

namespace {

// Heliocentric Earth, AU, ICRS-aligned. eraEpv00 flags dates outside
// 1900-2100 as less accurate but still answers; that is good enough here.
void earth_heliocentric_icrs_au(double jd_ut, double out[3])
{
    double pvh[2][3], pvb[2][3];
    eraEpv00(jd_ut_to_tt(jd_ut), 0.0, pvh, pvb);
    out[0] = pvh[0][0];
    out[1] = pvh[0][1];
    out[2] = pvh[0][2];
}

}  // namespace

bool earth_heliocentric_j2000_ecliptic_au(double jd_ut, double xyz_au[3])
{
    if (!std::isfinite(jd_ut))
        return false;
    double icrs[3], m[3][3];
    earth_heliocentric_icrs_au(jd_ut, icrs);
    frame_from_icrs(Frame::MeanEcliptic, J2000_JD, m);
    eraRxp(m, icrs, xyz_au);
    return true;
}

bool sun_equator_of_date_deg(double jd_ut, double* ra_deg, double* dec_deg)
{
    if (!std::isfinite(jd_ut))
        return false;
    double earth[3], m[3][3], sun_icrs[3], sun_date[3];
    earth_heliocentric_icrs_au(jd_ut, earth);
    eraSxp(-1.0, earth, sun_icrs);
    frame_from_icrs(Frame::MeanEquator, jd_ut, m);
    eraRxp(m, sun_icrs, sun_date);
    vector_to_direction(sun_date, ra_deg, dec_deg);
    return true;
}
