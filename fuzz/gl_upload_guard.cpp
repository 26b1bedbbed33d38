// The wrapped upload functions: check, then forward.
#include "gl_upload_guard.h"

#include <GL/glu.h>
#include <sanitizer/asan_interface.h>

#include "fuzz_check.h"

long gl_upload_checks = 0;

extern "C" {
void __real_glTexImage2D(GLenum, GLint, GLint, GLsizei, GLsizei, GLint, GLenum, GLenum, const void*);
GLint __real_gluBuild2DMipmaps(GLenum, GLint, GLsizei, GLsizei, GLenum, GLenum, const void*);
}

namespace {

int components_of(GLenum format)
{
    switch (format) {
    case GL_RGBA:
    case GL_BGRA:
        return 4;
    case GL_RGB:
    case GL_BGR:
        return 3;
    case GL_LUMINANCE_ALPHA:
        return 2;
    default:
        return 1;
    }
}

int bytes_per_component(GLenum type)
{
    switch (type) {
    case GL_UNSIGNED_SHORT:
    case GL_SHORT:
        return 2;
    case GL_UNSIGNED_INT:
    case GL_INT:
    case GL_FLOAT:
        return 4;
    default:
        return 1;
    }
}

GLint unpack(GLenum name)
{
    GLint v = 0;
    glGetIntegerv(name, &v);
    return v;
}

void check_readable(const char* fn, const void* pixels, GLsizei w, GLsizei h, GLenum format, GLenum type)
{
    ++gl_upload_checks;
    if (!pixels)
        return;
    const size_t need = gl_upload_bytes(w, h, format, type);
    const void* bad = __asan_region_is_poisoned(const_cast<void*>(pixels), need);
    FUZZ_CHECK(bad == nullptr,
               "%s(%d x %d, format 0x%x) reads %zu bytes from %p; byte %td is outside the buffer "
               "(unpack alignment %d)",
               fn, w, h, format, need, pixels, static_cast<const char*>(bad) - static_cast<const char*>(pixels),
               unpack(GL_UNPACK_ALIGNMENT));
}

}  // namespace

size_t gl_upload_bytes(GLsizei width, GLsizei height, GLenum format, GLenum type)
{
    if (width <= 0 || height <= 0)
        return 0;
    const size_t pixel = size_t(components_of(format)) * bytes_per_component(type);
    const GLint row_length = unpack(GL_UNPACK_ROW_LENGTH);
    const size_t align = size_t(unpack(GL_UNPACK_ALIGNMENT));
    const size_t row_pixels = row_length > 0 ? size_t(row_length) : size_t(width);
    const size_t stride = (row_pixels * pixel + align - 1) / align * align;
    return size_t(unpack(GL_UNPACK_SKIP_ROWS)) * stride + size_t(unpack(GL_UNPACK_SKIP_PIXELS)) * pixel +
           size_t(height - 1) * stride + size_t(width) * pixel;
}

extern "C" void __wrap_glTexImage2D(GLenum target, GLint level, GLint internal, GLsizei w, GLsizei h, GLint border,
                                    GLenum format, GLenum type, const void* pixels)
{
    check_readable("glTexImage2D", pixels, w, h, format, type);
    __real_glTexImage2D(target, level, internal, w, h, border, format, type, pixels);
}

extern "C" GLint __wrap_gluBuild2DMipmaps(GLenum target, GLint components, GLsizei w, GLsizei h, GLenum format,
                                          GLenum type, const void* pixels)
{
    check_readable("gluBuild2DMipmaps", pixels, w, h, format, type);
    return __real_gluBuild2DMipmaps(target, components, w, h, format, type, pixels);
}
