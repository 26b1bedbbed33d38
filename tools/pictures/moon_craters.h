// Craters on the Moon map as the full Moon shows them: the table's named
// craters (a floor of their own albedo, such as Plato's and Grimaldi's
// dark lava, and a brighter rim), and a crater population over the whole
// sphere: few large craters with faint rims and floors a little lighter or
// darker than the ground, and many small bright ones, a pixel or two
// wide, crowded on the highlands and sparse on the seas.
#ifndef PICTURES_MOON_CRATERS_H
#define PICTURES_MOON_CRATERS_H

#include <vector>

#include "lunar_features.h"
#include "sphere_field.h"

void paint_named_craters(Field& f, const std::vector<Crater>& craters);
void paint_crater_population(Field& f);

#endif
