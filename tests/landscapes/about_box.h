// Closing the About box from a test: while a menu item's handler runs the
// box modally, a timeout finds the message dialog among the top-level
// windows, records what it shows, and answers it with OK.
#ifndef TESTS_LANDSCAPES_ABOUT_BOX_H
#define TESTS_LANDSCAPES_ABOUT_BOX_H

#include <gtk/gtk.h>

#include <string>
#include <vector>

struct SeenDialog {
    std::string text;
    GtkWindow* transient_for = nullptr;
    GtkMessageType type = GTK_MESSAGE_OTHER;
    bool modal = false;
    bool destroy_with_parent = false;
    std::vector<int> responses;  // response id of each button, in order
};

// Activates `item` and returns the dialogs that were open meanwhile; each
// was closed with OK.
std::vector<SeenDialog> activate_and_close_dialogs(GtkMenuItem* item);
// Message dialogs among the top-level windows now.
int open_message_dialogs();

#endif
