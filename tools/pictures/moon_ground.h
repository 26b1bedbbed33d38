// The Moon map's ground: the highlands' bright, mottled albedo with a fine
// grain (painted first, everywhere), and the table's patches, ovals of
// lighter or darker ground (swirls, dark ash, lighter ejecta) added over
// the seas and highlands alike.
#ifndef PICTURES_MOON_GROUND_H
#define PICTURES_MOON_GROUND_H

#include <vector>

#include "lunar_features.h"
#include "sphere_field.h"

void paint_highlands(Field& f);
void paint_patches(Field& f, const std::vector<Patch>& patches);

#endif
