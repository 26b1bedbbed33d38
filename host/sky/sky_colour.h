// The colour of the sky for a Sun altitude.
//
// In: the Sun's geocentric altitude, degrees. Out: RGB in [0, 1]: near
// black below -18 (night), deepening blues through astronomical, nautical
// and civil twilight, a light blue once the Sun is a few degrees up.
#ifndef HOST_SKY_COLOUR_H
#define HOST_SKY_COLOUR_H

struct SkyRgb {
    float r, g, b;
};

SkyRgb sky_colour_for_sun_altitude(double sun_alt_deg);

#endif
