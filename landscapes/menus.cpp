// The landscape's menu items and its About box: the About item in the
// plug-in's own menu and in pop-up menus, the "Landscapes" check item in the
// host's display menu, and the one "activate" handler they share.
#include <glib/gi18n.h>

#include "landscapes.h"

const char landscapes_command_about[] = "About";
const char landscapes_command_show[] = "landscapes_show";

namespace {

// Appends `item` to `menu`, connects its "activate" to the handler with
// `command` as user data, and shows it.
void append_item(GtkWidget* menu, GtkWidget* item, const char* command)
{
    gtk_menu_shell_append(GTK_MENU_SHELL(menu), item);
    g_signal_connect(item, "activate", G_CALLBACK(VemarToolLandscapes_callback_menu), const_cast<char*>(command));
    gtk_widget_show(item);
}

void append_about_item(GtkWidget* menu)
{
    append_item(menu, gtk_menu_item_new_with_label(_("About Tool PlugIn - Landscapes")), landscapes_command_about);
}

// Modal About box, transient for the host's main window.
void show_about_box()
{
    // The text is an argument of "%s", never a format: a translation may
    // hold a '%'.
    GtkWidget* dialog = gtk_message_dialog_new(nullptr, GTK_DIALOG_DESTROY_WITH_PARENT, GTK_MESSAGE_INFO,
                                               GTK_BUTTONS_OK, "%s", _("About Tool PlugIn - Landscapes"));
    window_elements_t* window = p_instance->host->main_window_info;
    gtk_window_set_transient_for(GTK_WINDOW(dialog), window ? window->main_window : nullptr);
    gtk_dialog_run(GTK_DIALOG(dialog));
    gtk_widget_destroy(dialog);
}

}  // namespace

void VemarToolLandscapes::Add_PopUp_Menu(long, GtkWidget* menu) { append_about_item(menu); }

void callback_init_ui(window_elements_t* elements, void* user_data)
{
    append_about_item(static_cast<GtkWidget*>(user_data));
    landscapes_show_item = gtk_check_menu_item_new_with_label(_("Landscapes"));
    append_item(elements->display_menu, landscapes_show_item, landscapes_command_show);
    landscapes_config_load();
}

void VemarToolLandscapes_callback_menu(GtkMenuItem*, char* user_data)
{
    p_instance->gettext_set();
    if (user_data == landscapes_command_about) {
        show_about_box();
    } else if (user_data == landscapes_command_show) {
        // The check item flips itself on every activation; the flag follows.
        landscapes_show = !landscapes_show;
        p_instance->host->Request_Redraw();
    }
}
