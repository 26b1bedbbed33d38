// Loading and releasing the Moon's surface texture.
#include "computation.h"
#include "ravoni.h"

char t_file[256];

void ravoni_load_texture() {}
void ravoni_free_texture() {}
