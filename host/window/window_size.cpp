// The first size of the main window within the screen.
#include "window_size.h"

#include <algorithm>

namespace {

int fit(int want, int screen)
{
    const int most = screen * 9 / 10;
    return screen > 0 ? std::min(want, most) : want;
}

}  // namespace

WindowSize fit_window_size(int want_width, int want_height, int screen_width, int screen_height)
{
    return WindowSize{fit(want_width, screen_width), fit(want_height, screen_height)};
}
