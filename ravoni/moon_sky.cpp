// The Moon in the horizontal and equatorial sky views, lit for its phase.
#include "computation.h"
#include "ravoni.h"

void VemarMoonOfEarth::paint_sky_view(my_time*, ViewMode, bool, float, double) {}
