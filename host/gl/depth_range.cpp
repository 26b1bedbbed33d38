// Depth slices by distance, and their nesting.
#include "depth_range.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

namespace {
constexpr int body_slices = 48;             // four slices per decade of distance
constexpr double log_min = -6.0, log_max = 6.0;
constexpr double landscape_near = 0.95;     // bodies share [0, landscape_near)
}  // namespace

DepthSlice depth_slice_for(double dist_au)
{
    if (!(dist_au >= 0.0))
        return {landscape_near, 1.0};
    const double lg = dist_au > 0.0 ? std::log10(dist_au) : log_min;
    const double t = std::clamp((lg - log_min) / (log_max - log_min), 0.0, 1.0);
    const int slice = std::min(body_slices - 1, int(t * body_slices));
    const double width = landscape_near / body_slices;
    return {slice * width, (slice + 1) * width};
}

void DepthRangeStack::begin(double dist_au)
{
    std::array<double, 2> current{0.0, 1.0};
    glGetDoublev(GL_DEPTH_RANGE, current.data());
    saved_.push_back(current);
    const DepthSlice slice = depth_slice_for(dist_au);
    glDepthRange(slice.near_z, slice.far_z);
}

bool DepthRangeStack::end()
{
    if (depth() <= floor_)
        return false;
    glDepthRange(saved_.back()[0], saved_.back()[1]);
    saved_.pop_back();
    return true;
}

void DepthRangeStack::unwind_to(int target_depth)
{
    while (depth() > target_depth) {
        glDepthRange(saved_.back()[0], saved_.back()[1]);
        saved_.pop_back();
    }
}
