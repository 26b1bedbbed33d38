// The dialog in which the user types a date and time.
//
// Shows the current instant as ISO 8601 UTC ("2026-12-23T18:30:00Z"); on
// OK reads what was typed (the forms --time accepts, "jd:" and a Julian
// day included) and sets the session's time; a text that is no instant
// gets a message box saying so, and the time stays as it was.
#ifndef HOST_WINDOW_TIME_DIALOG_H
#define HOST_WINDOW_TIME_DIALOG_H

struct MainWindow;

void window_run_time_dialog(MainWindow* w);

#endif
