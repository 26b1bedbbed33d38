// Finds, records and answers the message dialogs a handler opens.
#include "about_box.h"

namespace {

SeenDialog describe(GtkWidget* dialog)
{
    SeenDialog seen;
    gchar* text = nullptr;
    g_object_get(dialog, "text", &text, "message-type", &seen.type, nullptr);
    seen.text = text ? text : "";
    g_free(text);
    seen.transient_for = gtk_window_get_transient_for(GTK_WINDOW(dialog));
    seen.modal = gtk_window_get_modal(GTK_WINDOW(dialog));
    seen.destroy_with_parent = gtk_window_get_destroy_with_parent(GTK_WINDOW(dialog));
    GList* buttons = gtk_container_get_children(GTK_CONTAINER(gtk_dialog_get_action_area(GTK_DIALOG(dialog))));
    for (GList* b = buttons; b; b = b->next)
        seen.responses.push_back(gtk_dialog_get_response_for_widget(GTK_DIALOG(dialog), GTK_WIDGET(b->data)));
    g_list_free(buttons);
    return seen;
}

std::vector<GtkWidget*> message_dialogs()
{
    std::vector<GtkWidget*> found;
    GList* windows = gtk_window_list_toplevels();
    for (GList* w = windows; w; w = w->next)
        if (GTK_IS_MESSAGE_DIALOG(w->data) && gtk_widget_get_visible(GTK_WIDGET(w->data)))
            found.push_back(GTK_WIDGET(w->data));
    g_list_free(windows);
    return found;
}

gboolean close_dialogs(gpointer data)
{
    auto* seen = static_cast<std::vector<SeenDialog>*>(data);
    for (GtkWidget* dialog : message_dialogs()) {
        seen->push_back(describe(dialog));
        gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
    }
    return G_SOURCE_CONTINUE;
}

}  // namespace

std::vector<SeenDialog> activate_and_close_dialogs(GtkMenuItem* item)
{
    std::vector<SeenDialog> seen;
    guint source = g_timeout_add(20, close_dialogs, &seen);
    gtk_menu_item_activate(item);
    g_source_remove(source);
    return seen;
}

int open_message_dialogs() { return static_cast<int>(message_dialogs().size()); }
