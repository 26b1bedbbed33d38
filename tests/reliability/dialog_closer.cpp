// Answering visible message dialogs from a GLib timer.
#include "dialog_closer.h"

#include <gtk/gtk.h>

DialogCloser::DialogCloser(unsigned interval_ms)
{
    source_ = g_timeout_add(interval_ms, reinterpret_cast<GSourceFunc>(&DialogCloser::tick), this);
}

DialogCloser::~DialogCloser() { g_source_remove(source_); }

int DialogCloser::tick(void* data)
{
    auto* self = static_cast<DialogCloser*>(data);
    GList* windows = gtk_window_list_toplevels();
    for (GList* w = windows; w; w = w->next) {
        if (GTK_IS_MESSAGE_DIALOG(w->data) && gtk_widget_get_visible(GTK_WIDGET(w->data))) {
            gtk_dialog_response(GTK_DIALOG(w->data), GTK_RESPONSE_OK);
            ++self->closed_;
        }
    }
    g_list_free(windows);
    return TRUE;
}
