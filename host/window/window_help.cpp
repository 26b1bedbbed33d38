// The Help menu's boxes.
#include "window_help.h"

#include <gtk/gtk.h>

#include "host_text.h"
#include "window.h"

void window_run_message(MainWindow* w, int message_type, const char* title, const char* text)
{
    GtkWidget* box = gtk_message_dialog_new(GTK_WINDOW(w->window), GTK_DIALOG_DESTROY_WITH_PARENT,
                                            static_cast<GtkMessageType>(message_type), GTK_BUTTONS_OK, "%s", text);
    gtk_window_set_title(GTK_WINDOW(box), title);
    g_object_ref_sink(box);
    gtk_dialog_run(GTK_DIALOG(box));
    gtk_widget_destroy(box);
    g_object_unref(box);
}

void window_show_keys(MainWindow* w)
{
    window_run_message(w, GTK_MESSAGE_INFO, _("Keys"),
                       _("Arrow keys: look around\n"
                         "+ or Page Up: zoom in\n"
                         "- or Page Down: zoom out\n"
                         "1, 2, 3: the 3-D solar-system, horizontal and equatorial views\n"
                         "G: the grid\n"
                         "C: the cardinal points\n"
                         "M: centre the view on the Moon\n"
                         "N: now, the clock running at \u00d71\n"
                         "Space or K: pause or run the clock\n"
                         "L and J: time faster and slower\n"
                         "[ and ]: an hour back and forward\n"
                         "{ and }: a day back and forward"));
}

void window_show_mouse(MainWindow* w)
{
    window_run_message(w, GTK_MESSAGE_INFO, _("Mouse"),
                       _("Drag with the left button: look around (in the 3-D view: turn around the target)\n"
                         "Wheel: zoom in and out\n"
                         "Right click on the Moon: its menu (information, About box)"));
}

void window_show_about(MainWindow* w)
{
    const std::string text =
        host_format("Vemar %s\nA small planetarium: the sky and the solar system in OpenGL, "
                      "with plug-in modules such as the Moon and the landscape.",
                    VEMAR_VERSION);
    window_run_message(w, GTK_MESSAGE_INFO, _("About Vemar"), text.c_str());
}
