// Closes the modal message dialog a handler runs, and tells what it showed.
//
// arm() schedules a GLib timeout; once the handler's nested main loop runs,
// the timeout finds the message dialogs among the top-level windows,
// records the first one (text, type, transient parent, modality, buttons),
// watches for its release and answers it with OK. disarm() removes the
// timeout if no dialog ever appeared.
#ifndef TESTS_MOON_OBJECT_DIALOG_CATCHER_H
#define TESTS_MOON_OBJECT_DIALOG_CATCHER_H

#include <gtk/gtk.h>

#include <string>

struct CaughtDialog {
    int dialogs_open = 0;  // message dialogs open when it was caught
    std::string text;
    GtkMessageType type = GTK_MESSAGE_OTHER;
    GtkWindow* parent = nullptr;
    bool modal = false;
    bool destroy_with_parent = false;
    int buttons = 0;       // widgets in the action area
    bool ok_button = false;
    bool released = false; // finalized after the handler returned
};

class DialogCatcher {
public:
    void arm();
    void disarm();
    bool caught() const { return seen_.dialogs_open > 0; }
    const CaughtDialog& dialog() const { return seen_; }

private:
    static gboolean on_timeout(gpointer self);
    static void on_released(gpointer self, GObject*);
    CaughtDialog seen_;
    guint source_ = 0;
    int tries_ = 0;
};

#endif
