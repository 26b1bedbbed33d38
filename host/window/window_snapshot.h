// Headless snapshots of the window: its current view at the session's size,
// drawn with the window's GL context (the modules' textures live there)
// into a PNG file.
#ifndef HOST_WINDOW_SNAPSHOT_H
#define HOST_WINDOW_SNAPSHOT_H

#include <string>

struct MainWindow;

bool snapshot_window(MainWindow* window, const std::string& path, std::string* error);

#endif
