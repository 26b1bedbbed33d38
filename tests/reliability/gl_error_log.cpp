// GL errors from KHR_debug's callback and from glGetError.
#define GL_GLEXT_PROTOTYPES 1
#include "gl_error_log.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glx.h>

#include <cstdio>
#include <cstring>

namespace {

void APIENTRY on_debug_message(GLenum, GLenum type, GLuint, GLenum, GLsizei, const GLchar* message,
                               const void* user)
{
    if (type == GL_DEBUG_TYPE_ERROR)
        static_cast<GlErrorLog*>(const_cast<void*>(user))->record(message ? message : "(no message)");
}

}  // namespace

GlErrorLog::GlErrorLog()
{
    const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    auto callback = reinterpret_cast<PFNGLDEBUGMESSAGECALLBACKPROC>(
        glXGetProcAddress(reinterpret_cast<const GLubyte*>("glDebugMessageCallback")));
    if (extensions && std::strstr(extensions, "GL_KHR_debug") && callback) {
        callback(on_debug_message, this);
        glEnable(GL_DEBUG_OUTPUT);
        glEnable(GL_DEBUG_OUTPUT_SYNCHRONOUS);
        debug_output_ = true;
    }
}

GlErrorLog::~GlErrorLog()
{
    if (!debug_output_)
        return;
    glDisable(GL_DEBUG_OUTPUT);
    auto callback = reinterpret_cast<PFNGLDEBUGMESSAGECALLBACKPROC>(
        glXGetProcAddress(reinterpret_cast<const GLubyte*>("glDebugMessageCallback")));
    callback(nullptr, nullptr);
}

void GlErrorLog::end_frame(long frame)
{
    for (GLenum e; (e = glGetError()) != GL_NO_ERROR;) {
        char text[64];
        std::snprintf(text, sizeof text, "glGetError 0x%x", e);
        record(text);
    }
    frame_ = frame + 1;
}

void GlErrorLog::record(const std::string& message)
{
    if (errors_++ == 0)
        first_ = "frame " + std::to_string(frame_) + ": " + message;
}
