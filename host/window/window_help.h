// The Help menu's boxes: the keys, the mouse actions and the host's About
// box. Each is a modal message box of type information over the main
// window, titled with what it shows, with one OK button; the texts are the
// host's own, in the user's language.
#ifndef HOST_WINDOW_HELP_H
#define HOST_WINDOW_HELP_H

struct MainWindow;

void window_show_keys(MainWindow* w);
void window_show_mouse(MainWindow* w);
void window_show_about(MainWindow* w);

// A modal message box over the main window, held by a reference of ours
// while it runs (closing the main window meanwhile destroys it with its
// parent).
void window_run_message(MainWindow* w, int message_type, const char* title, const char* text);

#endif
