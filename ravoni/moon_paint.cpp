// The paint frame of the Moon, its texture's lifetime and the 3-D view.
#include "computation.h"
#include "ravoni.h"

void VemarMoonOfEarth::On_InitGL() { ravoni_load_texture(); }
void VemarMoonOfEarth::On_Exit() { ravoni_free_texture(); }
void VemarMoonOfEarth::On_Paint(my_time*, ViewMode, bool) {}
void VemarMoonOfEarth::paint_solar_view(my_time*, bool) {}
