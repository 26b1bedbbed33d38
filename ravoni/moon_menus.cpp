// The Moon's text domain, its menu items and the About box.
#include <libintl.h>

#include "message_box.h"
#include "ravoni.h"

namespace {

const char k_text_domain[] = "ravoni";

// Command text of both About items: the handler compares its user data with
// the address of this array, not with the text.
const char k_command_about[] = "About";

GtkWidget* append_item(GtkWidget* menu, const char* label, GCallback handler, gpointer user_data)
{
    GtkWidget* item = gtk_menu_item_new_with_label(label);
    gtk_menu_shell_append(GTK_MENU_SHELL(menu), item);
    g_signal_connect_data(item, "activate", handler, user_data, NULL, static_cast<GConnectFlags>(0));
    gtk_widget_show(item);
    return item;
}

}  // namespace

void VemarMoonOfEarth::gettext_set()
{
    GString* locale_dir = g_string_new(NULL);
    g_string_printf(locale_dir, "%slocale", paths->data_dir);
    bindtextdomain(k_text_domain, locale_dir->str);
    g_string_free(locale_dir, TRUE);
    bind_textdomain_codeset(k_text_domain, "UTF-8");
    textdomain(k_text_domain);
}

void VemarMoonOfEarth::Add_PopUp_Menu(long index, GtkWidget* menu)
{
    append_item(menu, gettext("Info..."), G_CALLBACK(VemarMoonOfEarth_callback_menu_info),
                GINT_TO_POINTER(static_cast<gint>(index)));
    append_item(menu, gettext("About PlugIn - Ravoni"), G_CALLBACK(VemarMoonOfEarth_callback_menu),
                const_cast<char*>(k_command_about));
}

void callback_init_ui(window_elements_t*, void* user_data)
{
    append_item(static_cast<GtkWidget*>(user_data), gettext("About PlugIn - Ravoni"),
                G_CALLBACK(VemarMoonOfEarth_callback_menu), const_cast<char*>(k_command_about));
}

void VemarMoonOfEarth_callback_menu(GtkMenuItem*, char* command)
{
    p_instance->gettext_set();
    if (command != k_command_about)
        return;
    ravoni_show_message(p_instance->host, gettext("PlugIn For Vemar - Moon of the Earth"));
}
