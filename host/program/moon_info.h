// The text of the Moon's information box, read the way a user gets it:
// the Moon's pop-up menu is built (Add_PopUp_Menu), its "Info..." item
// activated, and the message box it opens is read and closed.
//
// In: a started session whose window exists. Out: the box's text, or a
// message when no module shows the Moon, its menu has no such item, or no
// box opened.
#ifndef HOST_MOON_INFO_H
#define HOST_MOON_INFO_H

#include <string>

struct ProgramSession;

bool read_moon_info_text(ProgramSession& session, std::string* text, std::string* error);

// Reads the text of the first message box found among the top-level
// windows within `timeout_ms` while `activate` runs (which may run a
// nested main loop), and answers it with OK. Used for any box a menu item
// opens. False when no box opened.
bool read_message_box_during(void (*activate)(void* data), void* data, int timeout_ms, std::string* text);

#endif
