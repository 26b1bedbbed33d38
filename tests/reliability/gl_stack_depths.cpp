// Reading the stack depths from GL.
#include "gl_stack_depths.h"

#include <GL/gl.h>

#include <cstdio>

namespace {

int get_int(GLenum name)
{
    GLint v = -1;
    glGetIntegerv(name, &v);
    return v;
}

}  // namespace

GlStackDepths GlStackDepths::current()
{
    GlStackDepths d;
    d.attrib = get_int(GL_ATTRIB_STACK_DEPTH);
    d.client_attrib = get_int(GL_CLIENT_ATTRIB_STACK_DEPTH);
    d.modelview = get_int(GL_MODELVIEW_STACK_DEPTH);
    d.projection = get_int(GL_PROJECTION_STACK_DEPTH);
    d.texture = get_int(GL_TEXTURE_STACK_DEPTH);
    d.matrix_mode = get_int(GL_MATRIX_MODE);
    return d;
}

bool GlStackDepths::operator==(const GlStackDepths& o) const
{
    return attrib == o.attrib && client_attrib == o.client_attrib && modelview == o.modelview &&
           projection == o.projection && texture == o.texture && matrix_mode == o.matrix_mode;
}

std::string GlStackDepths::describe() const
{
    char text[160];
    std::snprintf(text, sizeof text, "attrib %d, client attrib %d, modelview %d, projection %d, texture %d, mode 0x%x",
                  attrib, client_attrib, modelview, projection, texture, matrix_mode);
    return text;
}
