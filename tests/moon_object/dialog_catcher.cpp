// Finds, records and answers the message dialog of a running handler.
#include "dialog_catcher.h"

void DialogCatcher::arm()
{
    seen_ = CaughtDialog{};
    tries_ = 0;
    source_ = g_timeout_add(10, &DialogCatcher::on_timeout, this);
}

void DialogCatcher::disarm()
{
    if (source_ != 0)
        g_source_remove(source_);
    source_ = 0;
}

void DialogCatcher::on_released(gpointer self, GObject*) { static_cast<DialogCatcher*>(self)->seen_.released = true; }

gboolean DialogCatcher::on_timeout(gpointer data)
{
    DialogCatcher* self = static_cast<DialogCatcher*>(data);
    GtkWidget* found = nullptr;
    int open = 0;
    GList* windows = gtk_window_list_toplevels();
    for (GList* l = windows; l; l = l->next) {
        if (GTK_IS_MESSAGE_DIALOG(l->data) && gtk_widget_get_visible(GTK_WIDGET(l->data))) {
            ++open;
            if (!found)
                found = GTK_WIDGET(l->data);
        }
    }
    g_list_free(windows);
    if (!found)
        return ++self->tries_ < 500 ? TRUE : (self->source_ = 0, FALSE);

    CaughtDialog& seen = self->seen_;
    seen.dialogs_open = open;
    gchar* text = nullptr;
    g_object_get(found, "text", &text, "message-type", &seen.type, NULL);
    seen.text = text ? text : "";
    g_free(text);
    GtkWindow* window = GTK_WINDOW(found);
    seen.parent = gtk_window_get_transient_for(window);
    seen.modal = gtk_window_get_modal(window);
    seen.destroy_with_parent = gtk_window_get_destroy_with_parent(window);
    GList* buttons = gtk_container_get_children(GTK_CONTAINER(gtk_dialog_get_action_area(GTK_DIALOG(found))));
    seen.buttons = static_cast<int>(g_list_length(buttons));
    g_list_free(buttons);
    seen.ok_button = gtk_dialog_get_widget_for_response(GTK_DIALOG(found), GTK_RESPONSE_OK) != nullptr;
    g_object_weak_ref(G_OBJECT(found), &DialogCatcher::on_released, self);

    gtk_dialog_response(GTK_DIALOG(found), GTK_RESPONSE_OK);
    self->source_ = 0;
    return FALSE;
}
