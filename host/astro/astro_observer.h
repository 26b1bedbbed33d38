// Where the observer stands, as seen from the Earth's centre, and what that
// does to the direction of a body at a finite distance (its parallax).
//
// In: the instant (Julian day, UT), the observer's geodetic latitude and
// east longitude (degrees) and height above the WGS84 ellipsoid (metres).
// The Earth's rotation is Greenwich mean sidereal time (IAU 2006), as in
// astro_horizontal.h; polar motion and nutation are left out (under 0.1"
// of parallax).
// Out: the observer's geocentric position in AU in a frame of
// astro_frames.h, and a geocentric vector (AU, that frame) turned into the
// topocentric one.
#ifndef HOST_ASTRO_OBSERVER_H
#define HOST_ASTRO_OBSERVER_H

#include "astro_frames.h"

struct ObserverPlace {
    double lat_deg;   // geodetic, north positive
    double lon_deg;   // east positive
    double height_m;  // above the WGS84 ellipsoid
};

// The observer's geocentric position, AU, in `frame` of `epoch_jd`.
void observer_geocentric_au(double jd_ut, const ObserverPlace& place, Frame frame, double epoch_jd, double out[3]);

// `geo_au` (geocentric, AU, in `frame` of `epoch_jd`) less the observer's
// position: the body as the observer sees it. in and out may alias.
void geocentric_to_topocentric(double jd_ut, const ObserverPlace& place, Frame frame, double epoch_jd,
                               const double geo_au[3], double topo_au[3]);

#endif
