// The Moon's information box.
#include "ravoni.h"

void VemarMoonOfEarth_callback_menu_info(GtkMenuItem*, void*) {}
