// The depths of OpenGL's attribute and matrix stacks and the current matrix
// mode: what a frame must leave as it found it, read in one go so that a
// long run can compare before and after.
#ifndef TESTS_RELIABILITY_GL_STACK_DEPTHS_H
#define TESTS_RELIABILITY_GL_STACK_DEPTHS_H

#include <string>

struct GlStackDepths {
    int attrib = 0;
    int client_attrib = 0;
    int modelview = 0;
    int projection = 0;
    int texture = 0;
    int matrix_mode = 0;

    // Reads them from the current GL context.
    static GlStackDepths current();
    bool operator==(const GlStackDepths& o) const;
    std::string describe() const;
};

#endif
