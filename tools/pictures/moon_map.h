// The Moon's surface as a cylindrical (equirectangular) map: north at the
// top, selenographic longitude 0 (the centre of the near side) in the
// middle column, east to the right, longitude -180..180 across the width
// and latitude 90..-90 down the height. Grey albedo: bright highlands, the
// large seas dark, craters with rims, the bright craters with rays.
#ifndef PICTURES_MOON_MAP_H
#define PICTURES_MOON_MAP_H

#include <vector>

#include "lunar_features.h"
#include "raster.h"

Raster draw_moon_map(const std::vector<LunarFeature>& features, int width, int height);

#endif
