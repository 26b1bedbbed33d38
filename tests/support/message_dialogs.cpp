// Finds, records and answers the message dialogs of a running handler.
#include "message_dialogs.h"

std::vector<GtkWidget*> visible_message_dialogs()
{
    std::vector<GtkWidget*> found;
    GList* windows = gtk_window_list_toplevels();
    for (GList* w = windows; w; w = w->next)
        if (GTK_IS_MESSAGE_DIALOG(w->data) && gtk_widget_get_visible(GTK_WIDGET(w->data)))
            found.push_back(GTK_WIDGET(w->data));
    g_list_free(windows);
    return found;
}

int open_message_dialogs() { return static_cast<int>(visible_message_dialogs().size()); }

SeenDialog describe_message_dialog(GtkWidget* dialog)
{
    SeenDialog seen;
    seen.dialogs_open = open_message_dialogs();
    gchar* text = nullptr;
    g_object_get(dialog, "text", &text, "message-type", &seen.type, nullptr);
    seen.text = text ? text : "";
    g_free(text);
    GtkWindow* window = GTK_WINDOW(dialog);
    const char* title = gtk_window_get_title(window);
    seen.title = title ? title : "";
    seen.transient_for = gtk_window_get_transient_for(window);
    seen.modal = gtk_window_get_modal(window);
    seen.destroy_with_parent = gtk_window_get_destroy_with_parent(window);
    GList* buttons = gtk_container_get_children(GTK_CONTAINER(gtk_dialog_get_action_area(GTK_DIALOG(dialog))));
    for (GList* b = buttons; b; b = b->next)
        seen.responses.push_back(gtk_dialog_get_response_for_widget(GTK_DIALOG(dialog), GTK_WIDGET(b->data)));
    g_list_free(buttons);
    return seen;
}

MessageDialogCloser::MessageDialogCloser(unsigned interval_ms)
{
    source_ = g_timeout_add(interval_ms, &MessageDialogCloser::tick, this);
}

MessageDialogCloser::~MessageDialogCloser()
{
    g_source_remove(source_);
    for (Watch& w : watches_)
        if (!w.finalized)
            g_object_weak_unref(w.dialog, &MessageDialogCloser::on_finalized, &w);
}

void MessageDialogCloser::on_finalized(gpointer data, GObject*)
{
    Watch* w = static_cast<Watch*>(data);
    w->finalized = true;
    w->owner->seen_[w->index].released = true;
}

gboolean MessageDialogCloser::tick(gpointer data)
{
    auto* self = static_cast<MessageDialogCloser*>(data);
    for (GtkWidget* dialog : visible_message_dialogs()) {
        // Recorded and watched before the answer, which may release it.
        self->watches_.push_back(Watch{self, self->seen_.size(), G_OBJECT(dialog), false});
        self->seen_.push_back(describe_message_dialog(dialog));
        g_object_weak_ref(G_OBJECT(dialog), &MessageDialogCloser::on_finalized, &self->watches_.back());
        gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
    }
    return G_SOURCE_CONTINUE;
}

std::vector<SeenDialog> activate_and_close_dialogs(GtkMenuItem* item)
{
    MessageDialogCloser closer;
    gtk_menu_item_activate(item);
    return closer.seen();
}
