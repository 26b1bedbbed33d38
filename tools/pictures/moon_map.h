// The Moon's surface as a cylindrical (equirectangular) map: north at the
// top, selenographic longitude 0 (the centre of the near side) in the
// middle column, east to the right, longitude -180..180 across the width
// and latitude 90..-90 down the height. Its grey is the albedo that the
// full Moon shows: bright highlands crowded with small bright craters,
// seas of varied dark tones, the young craters' rays.
#ifndef PICTURES_MOON_MAP_H
#define PICTURES_MOON_MAP_H

#include "lunar_features.h"
#include "raster.h"

Raster draw_moon_map(const LunarTable& table, int width, int height);

#endif
