// The Moon's text domain, its menu items and the About box.
#include "ravoni.h"

void VemarMoonOfEarth::gettext_set() {}
void VemarMoonOfEarth::Add_PopUp_Menu(long, GtkWidget*) {}
void callback_init_ui(window_elements_t*, void*) {}
void VemarMoonOfEarth_callback_menu(GtkMenuItem*, char*) {}
