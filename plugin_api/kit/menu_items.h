// Menu items of a module: a plain or a check item with `label` appended to
// the menu shell `menu`, its "activate" signal connected to `handler` with
// `user_data`, and shown.
//
// In: the menu shell, the (already translated) label, the handler and its
// user data; a module's one handler tells its items apart by the user data.
// Out: the new item, owned by the menu.
// See docs/plugin-guide.md.
#ifndef VEMAR_KIT_MENU_ITEMS_H
#define VEMAR_KIT_MENU_ITEMS_H

#include <gtk/gtk.h>

namespace vemar_kit {

GtkWidget* append_menu_item(GtkWidget* menu, const char* label, GCallback handler, gpointer user_data);
GtkWidget* append_check_menu_item(GtkWidget* menu, const char* label, GCallback handler, gpointer user_data);

}  // namespace vemar_kit

#endif
