// A colour (RGBA8) and depth (24-bit) framebuffer object of one size in the
// current GL context, for drawing without a window: bound from its making
// until unbind() or its end, and deleted with it. complete() says whether
// the driver accepted it.
#ifndef HOST_GL_OFFSCREEN_TARGET_H
#define HOST_GL_OFFSCREEN_TARGET_H

#include <GL/gl.h>

class OffscreenTarget {
public:
    OffscreenTarget(int width_px, int height_px);
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    bool complete() const { return complete_; }
    void bind() const;
    static void unbind();  // back to the window's framebuffer

private:
    GLuint fbo_ = 0;
    GLuint rb_[2] = {0, 0};
    bool complete_ = false;
};

#endif
