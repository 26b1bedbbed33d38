// An offscreen OpenGL context for tests: a GLX pbuffer on the X display the
// test run started (Xvfb), current until the object is destroyed.
#ifndef TESTS_GL_CONTEXT_H
#define TESTS_GL_CONTEXT_H

class TestGLContext {
public:
    TestGLContext(int width = 256, int height = 256);
    ~TestGLContext();
    TestGLContext(const TestGLContext&) = delete;
    TestGLContext& operator=(const TestGLContext&) = delete;

    bool ok() const { return ok_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    bool ok_ = false;
    int width_, height_;
    void* display_ = nullptr;
    void* context_ = nullptr;
    unsigned long pbuffer_ = 0;
};

#endif
