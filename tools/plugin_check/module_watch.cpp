// Comparing the GL state around each module call and reading GL errors.
#include "module_watch.h"

#include <GL/gl.h>

#include <cstdio>

namespace {

// Errors left by whoever ran before: they are not the module's.
void drain_gl_errors()
{
    for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) {
    }
}

std::string error_name(GLenum e)
{
    switch (e) {
    case GL_INVALID_ENUM: return "GL_INVALID_ENUM";
    case GL_INVALID_VALUE: return "GL_INVALID_VALUE";
    case GL_INVALID_OPERATION: return "GL_INVALID_OPERATION";
    case GL_STACK_OVERFLOW: return "GL_STACK_OVERFLOW";
    case GL_STACK_UNDERFLOW: return "GL_STACK_UNDERFLOW";
    case GL_OUT_OF_MEMORY: return "GL_OUT_OF_MEMORY";
    default: {
        char text[32];
        std::snprintf(text, sizeof text, "GL error 0x%04x", unsigned(e));
        return text;
    }
    }
}

}  // namespace

ModuleWatch::ModuleWatch(ModuleLoader* loader) : loader_(loader)
{
    loader_->before_call = [this](const LoadedModule& m, const char* call) { before(m, call); };
    loader_->after_call = [this](const LoadedModule& m, const char* call, bool balanced) { after(m, call, balanced); };
}

ModuleWatch::~ModuleWatch()
{
    loader_->before_call = nullptr;
    loader_->after_call = nullptr;
}

void ModuleWatch::add_fault(const std::string& line)
{
    if (seen_.insert(line).second)
        faults_.push_back(line);
}

void ModuleWatch::before(const LoadedModule&, const char*)
{
    drain_gl_errors();
    before_ = GlStateRecord::take();
}

void ModuleWatch::after(const LoadedModule& m, const char* call, bool balanced)
{
    ++calls_;
    const std::string where = m.file_name + ": " + call + (context_.empty() ? "" : " (" + context_ + ")");
    // Read first: taking the record raises no error of its own.
    const GLenum error = glGetError();
    if (error != GL_NO_ERROR)
        add_fault(where + ": raised " + error_name(error));
    if (!balanced)
        add_fault(where + ": left a drawing-state or depth-range bracket open");
    // Making and deleting textures is what On_InitGL and On_Exit are for;
    // the texture they leave bound is nobody's (the host binds its own).
    const bool textures_job = std::string(call) == "On_InitGL" || std::string(call) == "On_Exit";
    for (const std::string& what : GlStateRecord::take().differences_from(before_))
        if (!(textures_job && what == "the bound texture"))
            add_fault(where + ": changed " + what + " outside a drawing-state bracket");
}
