// Mouse and keys on the main window's drawing area.
//
// Left drag looks around (sky views: the direction follows the pointer;
// 3-D view: the eye turns around the target); the scroll wheel zooms; a
// right click opens the pop-up menu of the object under the pointer.
// Keys: arrows look around, + and - (or Page Up/Down) zoom, 1/2/3 the
// 3-D, horizontal and equatorial views, g the grid, c the cardinal
// points, m centres on the Moon, n now, [ and ] an hour back and forward,
// { and } a day back and forward.
#ifndef HOST_WINDOW_INPUT_H
#define HOST_WINDOW_INPUT_H

struct MainWindow;

void window_connect_input(MainWindow* w);

#endif
