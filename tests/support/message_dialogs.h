// Finding and answering the message dialogs that a handler runs modally.
//
// While a MessageDialogCloser lives, a GLib timer records every visible
// message dialog (text, type, parent, modality, buttons) and answers it with
// OK, so that the handler's nested main loop returns; it also notes whether
// each dialog was released afterwards. activate_and_close_dialogs() wraps
// one menu item's activation in such a closer.
#ifndef TESTS_SUPPORT_MESSAGE_DIALOGS_H
#define TESTS_SUPPORT_MESSAGE_DIALOGS_H

#include <gtk/gtk.h>

#include <deque>
#include <string>
#include <vector>

struct SeenDialog {
    int dialogs_open = 0;  // message dialogs visible when it was answered
    std::string text;
    std::string title;  // the window title
    GtkMessageType type = GTK_MESSAGE_OTHER;
    GtkWindow* transient_for = nullptr;
    bool modal = false;
    bool destroy_with_parent = false;
    std::vector<int> responses;  // response id of each button, in order
    bool released = false;       // finalized while the closer was watching
};

// The visible message dialogs among the top-level windows now.
std::vector<GtkWidget*> visible_message_dialogs();
int open_message_dialogs();
// What `dialog` shows now.
SeenDialog describe_message_dialog(GtkWidget* dialog);

class MessageDialogCloser {
public:
    explicit MessageDialogCloser(unsigned interval_ms = 20);
    ~MessageDialogCloser();
    MessageDialogCloser(const MessageDialogCloser&) = delete;
    MessageDialogCloser& operator=(const MessageDialogCloser&) = delete;

    const std::vector<SeenDialog>& seen() const { return seen_; }
    int closed() const { return static_cast<int>(seen_.size()); }

private:
    struct Watch {
        MessageDialogCloser* owner;
        size_t index;
        GObject* dialog;
        bool finalized;
    };
    static gboolean tick(gpointer self);
    static void on_finalized(gpointer watch, GObject*);

    guint source_ = 0;
    std::vector<SeenDialog> seen_;
    std::deque<Watch> watches_;  // stable addresses for the weak references
};

// Activates `item` and returns the message dialogs that were answered
// meanwhile, in order.
std::vector<SeenDialog> activate_and_close_dialogs(GtkMenuItem* item);

#endif
