// The seas painted into the Moon map's field. Each sea's shore is a
// polygon of great-circle edges through its published shore points,
// judged at a slightly warped map point so that the coast has bays and
// capes. Inside, the tone runs from the sea's shore albedo to its middle
// albedo with the depth inside all seas together (so that two seas that
// meet, like Imbrium and Procellarum, have no shore between them), under
// a mottle of lighter and darker flows. Fills the field's sea coverage.
#ifndef PICTURES_MOON_SEAS_H
#define PICTURES_MOON_SEAS_H

#include <vector>

#include "lunar_features.h"
#include "sphere_field.h"

void paint_seas(Field& f, const std::vector<Sea>& seas);

#endif
