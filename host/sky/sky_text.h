// Text labels in the screen projection (pixels, y down), drawn with Pango
// into small images once per text and then put on the screen with
// glDrawPixels, so a label costs one call a frame.
//
// In: the text (UTF-8), a point on the screen that lies inside the window
// (the labelled object), and the offset of the text's lower-left corner
// from it, pixels (y down). A point off the window draws nothing.
#ifndef HOST_SKY_TEXT_H
#define HOST_SKY_TEXT_H

#include <string>

void sky_draw_text(const std::string& text, double anchor_x_px, double anchor_y_px, double dx_px, double dy_px);

#endif
