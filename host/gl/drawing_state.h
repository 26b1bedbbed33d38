// The nesting drawing-state brackets behind Push_Drawing_State and
// Pop_Drawing_State.
//
// push() saves every GL server attribute (glPushAttrib(GL_ALL_ATTRIB_BITS)),
// every client attribute, the projection and model-view matrices and the
// current matrix mode; pop() restores the latest saved state. A push that
// would overflow one of GL's stacks saves nothing but still counts, so the
// matching pop stays a no-op. A pop at or below the floor (nothing open, or
// only brackets a caller further out opened) is refused, so it never
// underflows GL's stacks or undoes someone else's bracket. Needs the GL
// context the brackets belong to.
#ifndef HOST_DRAWING_STATE_H
#define HOST_DRAWING_STATE_H

#include <vector>

class DrawingStateStack {
public:
    bool push();  // false: a GL stack was full, nothing saved
    bool pop();   // false: nothing open above the floor, ignored
    int depth() const { return int(entries_.size()); }
    int floor() const { return floor_; }
    void set_floor(int floor) { floor_ = floor; }
    // Pops until depth() == depth (or the stack is empty).
    void unwind_to(int depth);

private:
    struct Entry {
        bool saved;       // GL stacks were pushed
        int matrix_mode;  // GL_MATRIX_MODE at the push
    };
    std::vector<Entry> entries_;
    int floor_ = 0;
    void restore(const Entry& entry);
};

#endif
