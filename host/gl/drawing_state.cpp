// Drawing-state brackets: GL attribute and matrix stacks, saved and restored.
#include "drawing_state.h"

#include <GL/gl.h>

namespace {
// Mesa (llvmpipe here) keeps a glColor made after another state change
// pending: glPushAttrib then saves, and glPopAttrib leaves in place, a stale
// colour. Reading the current colour first settles it.
void settle_current_colour()
{
    GLfloat colour[4];
    glGetFloatv(GL_CURRENT_COLOR, colour);
}

bool has_room(GLenum depth_query, GLenum max_query)
{
    GLint depth = 0, max = 0;
    glGetIntegerv(depth_query, &depth);
    glGetIntegerv(max_query, &max);
    return depth < max;
}

bool stacks_have_room()
{
    return has_room(GL_ATTRIB_STACK_DEPTH, GL_MAX_ATTRIB_STACK_DEPTH) &&
           has_room(GL_CLIENT_ATTRIB_STACK_DEPTH, GL_MAX_CLIENT_ATTRIB_STACK_DEPTH) &&
           has_room(GL_PROJECTION_STACK_DEPTH, GL_MAX_PROJECTION_STACK_DEPTH) &&
           has_room(GL_MODELVIEW_STACK_DEPTH, GL_MAX_MODELVIEW_STACK_DEPTH);
}
}  // namespace

bool DrawingStateStack::push()
{
    Entry entry{false, GL_MODELVIEW};
    glGetIntegerv(GL_MATRIX_MODE, &entry.matrix_mode);
    if (stacks_have_room()) {
        settle_current_colour();
        glPushAttrib(GL_ALL_ATTRIB_BITS);
        glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glMatrixMode(GLenum(entry.matrix_mode));
        entry.saved = true;
    }
    entries_.push_back(entry);
    return entry.saved;
}

void DrawingStateStack::restore(const Entry& entry)
{
    if (!entry.saved)
        return;
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glPopClientAttrib();
    settle_current_colour();
    glPopAttrib();  // brings the matrix mode back too (transform bit)
    glMatrixMode(GLenum(entry.matrix_mode));
}

bool DrawingStateStack::pop()
{
    if (depth() <= floor_)
        return false;
    restore(entries_.back());
    entries_.pop_back();
    return true;
}

void DrawingStateStack::unwind_to(int target_depth)
{
    while (depth() > target_depth && !entries_.empty()) {
        restore(entries_.back());
        entries_.pop_back();
    }
}
