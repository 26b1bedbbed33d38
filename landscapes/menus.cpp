// The landscape's menu items and its About box: the About item in the
// plug-in's own menu and in pop-up menus, the "Landscapes" check item in the
// host's display menu, and the one "activate" handler they share.
#include <glib/gi18n.h>

#include "kit/menu_items.h"
#include "kit/message_box.h"
#include "landscapes.h"

using namespace landscapes;

namespace landscapes {
const char landscapes_command_about[] = "About";
const char landscapes_command_show[] = "landscapes_show";
}  // namespace landscapes

namespace {

void append_about_item(GtkWidget* menu)
{
    vemar_kit::append_menu_item(menu, _("About Tool PlugIn - Landscapes"),
                                G_CALLBACK(VemarToolLandscapes_callback_menu),
                                const_cast<char*>(landscapes_command_about));
}

}  // namespace

void VemarToolLandscapes::Add_PopUp_Menu(long, GtkWidget* menu) { append_about_item(menu); }

namespace landscapes {

void callback_init_ui(window_elements_t* elements, void* user_data)
{
    append_about_item(static_cast<GtkWidget*>(user_data));
    landscapes_show_item =
        vemar_kit::append_check_menu_item(elements->display_menu, _("Landscapes"),
                                          G_CALLBACK(VemarToolLandscapes_callback_menu),
                                          const_cast<char*>(landscapes_command_show));
    landscapes_config_load();
}

void VemarToolLandscapes_callback_menu(GtkMenuItem*, char* user_data)
{
    p_instance->gettext_set();
    if (user_data == landscapes_command_about) {
        // The box says what the tool does, under the tool's name.
        vemar_kit::show_message_box(p_instance->host, _("Landscapes"),
                                    _("Tool PlugIn For Vemar - Paints a landscape around the horizon in the horizontal view"));
    } else if (user_data == landscapes_command_show) {
        // The check item flips itself on every activation; the flag follows.
        landscapes_show = !landscapes_show;
        p_instance->host->Request_Redraw();
    }
}

}  // namespace landscapes
