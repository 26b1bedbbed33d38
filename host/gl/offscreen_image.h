// Offscreen images: one frame drawn into an offscreen framebuffer of the
// current GL context and written as a PNG file.
//
// In: the size in pixels, a function that draws the frame (the window's
// own frame code), the PNG path. Out: the file (RGB, 8 bits, top row
// first as pictures are stored) or a message saying what failed. The
// framebuffer object does not depend on a window being mapped or on the
// screen's size, so snapshots work under Xvfb without a window manager.
// The file is replaced at once (replace_file.h): a write that is killed or
// fails leaves an earlier file at the path as it was.
#ifndef HOST_GL_OFFSCREEN_IMAGE_H
#define HOST_GL_OFFSCREEN_IMAGE_H

#include <functional>
#include <string>

bool render_snapshot_png(int width_px, int height_px, const std::function<void()>& draw_frame,
                         const std::string& path, std::string* error);

#endif
