// The module's modal information box.
//
// In: the text to show (UTF-8, shown as it is: never read as a format) and
// the host, whose main window becomes the box's transient parent. The box
// has one OK button, runs modally in a nested main loop and is destroyed
// before the call returns.
#ifndef RAVONI_MESSAGE_BOX_H
#define RAVONI_MESSAGE_BOX_H

#include "vemar_host.h"

void ravoni_show_message(VemarHost* host, const char* text);

#endif
