// Young craters and their rays on the Moon map: a bright floor and a halo
// of ejecta, then streaks along great circles from the crater, each made
// of patchy filaments that widen and fade with distance. The table names
// the long rays (Tycho's reach 2,000 km); extra ones at seeded random
// bearings fill the splash. Small rayed craters are scattered besides.
#ifndef PICTURES_MOON_RAYS_H
#define PICTURES_MOON_RAYS_H

#include <vector>

#include "lunar_features.h"
#include "sphere_field.h"

void paint_rayed_craters(Field& f, const std::vector<RayedCrater>& craters);
void paint_small_ray_systems(Field& f);

#endif
