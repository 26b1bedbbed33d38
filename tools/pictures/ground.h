// The ground under the observer: a meadow texture that wraps in both
// directions (it is repeated around the azimuth circle), opaque RGB.
#ifndef PICTURES_GROUND_H
#define PICTURES_GROUND_H

#include "raster.h"

Raster draw_ground(int width, int height);

#endif
