// Sky colour: dark at night, brightening through twilight, blue by day.
#include <gtest/gtest.h>

#include <cmath>

#include "sky_colour.h"

namespace {

double brightness(double alt)
{
    const SkyRgb c = sky_colour_for_sun_altitude(alt);
    return (c.r + c.g + c.b) / 3.0;
}

TEST(SkyColour, FollowsTheSunAltitude)
{
    EXPECT_LT(brightness(-40.0), 0.03);
    EXPECT_DOUBLE_EQ(brightness(-40.0), brightness(-18.0));
    double previous = brightness(-18.0);
    for (double alt = -17.0; alt <= 8.0; alt += 1.0) {
        EXPECT_GT(brightness(alt), previous) << alt;
        previous = brightness(alt);
    }
    const SkyRgb day = sky_colour_for_sun_altitude(45.0);
    EXPECT_GT(day.b, day.r);
    EXPECT_GT(brightness(45.0), 0.5);
    EXPECT_DOUBLE_EQ(brightness(NAN), brightness(-90.0));
}

}  // namespace
