// Appending a module's menu items and connecting their "activate" handler.
#include "menu_items.h"

namespace vemar_kit {
namespace {

GtkWidget* append_item(GtkWidget* menu, GtkWidget* item, GCallback handler, gpointer user_data)
{
    gtk_menu_shell_append(GTK_MENU_SHELL(menu), item);
    g_signal_connect(item, "activate", handler, user_data);
    gtk_widget_show(item);
    return item;
}

}  // namespace

GtkWidget* append_menu_item(GtkWidget* menu, const char* label, GCallback handler, gpointer user_data)
{
    return append_item(menu, gtk_menu_item_new_with_label(label), handler, user_data);
}

GtkWidget* append_check_menu_item(GtkWidget* menu, const char* label, GCallback handler, gpointer user_data)
{
    return append_item(menu, gtk_check_menu_item_new_with_label(label), handler, user_data);
}

}  // namespace vemar_kit
