// Depth slices for bodies at different distances: Begin_Depth_Range and
// End_Depth_Range.
//
// In: the body's distance from the observer in AU (negative: the landscape).
// Out: glDepthRange narrowed to a slice of [0, 1] so that nearer bodies
// always win the depth test against farther ones, whatever their scene
// depths; the landscape gets the farthest slice, behind everything. Slices
// grow with the logarithm of the distance, from 1e-6 AU to 1e6 AU, over
// [0, 0.95); the landscape has [0.95, 1]. end() restores the range that was
// set before the matching begin(); pairs nest. Needs the current GL context.
#ifndef HOST_DEPTH_RANGE_H
#define HOST_DEPTH_RANGE_H

#include <array>
#include <vector>

struct DepthSlice {
    double near_z, far_z;  // window depth, within [0, 1]
};

// The slice for a body at `dist_au` (negative or not a number: landscape).
DepthSlice depth_slice_for(double dist_au);

class DepthRangeStack {
public:
    void begin(double dist_au);
    bool end();  // false: no begin() open above the floor, ignored
    int depth() const { return int(saved_.size()); }
    int floor() const { return floor_; }
    void set_floor(int floor) { floor_ = floor; }
    void unwind_to(int depth);

private:
    std::vector<std::array<double, 2>> saved_;
    int floor_ = 0;
};

#endif
