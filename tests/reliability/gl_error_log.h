// Every OpenGL error raised while it is installed, caught as it happens
// through the debug-output callback (KHR_debug), so that no glGetError
// elsewhere can hide one; falls back to polling glGetError when the
// context has no debug output.
#ifndef TESTS_RELIABILITY_GL_ERROR_LOG_H
#define TESTS_RELIABILITY_GL_ERROR_LOG_H

#include <string>

class GlErrorLog {
public:
    // Installs the callback in the current context.
    GlErrorLog();
    ~GlErrorLog();
    GlErrorLog(const GlErrorLog&) = delete;
    GlErrorLog& operator=(const GlErrorLog&) = delete;

    // Polls glGetError too (needed without debug output); call after each
    // frame with its number, so that errors are attributed to a frame.
    void end_frame(long frame);

    long errors() const { return errors_; }
    // The first error's message and frame.
    const std::string& first() const { return first_; }
    bool has_debug_output() const { return debug_output_; }

    void record(const std::string& message);  // used by the callback

private:
    bool debug_output_ = false;
    long frame_ = 0;
    long errors_ = 0;
    std::string first_;
};

#endif
