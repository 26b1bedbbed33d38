// The Moon painting against the recording host in a real GL context: the
// host's brackets really save and restore GL state (the host's own
// DrawingStateStack), the scene is a plain orthographic box, and the
// conversions answer with fixed places. Also a reader for GL_3D and
// GL_3D_COLOR feedback buffers.
#ifndef TESTS_MOON_RENDER_PAINT_TEST_SUPPORT_H
#define TESTS_MOON_RENDER_PAINT_TEST_SUPPORT_H

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "drawing_state.h"
#include "gl_context.h"
#include "moon_fixture.h"
#include "recording_host.h"

// One primitive of a feedback buffer.
struct FeedbackItem {
    GLenum token;               // GL_PASS_THROUGH_TOKEN, GL_POINT_TOKEN, GL_POLYGON_TOKEN, ...
    float pass_through = 0.0f;  // the value of a pass-through token
    std::vector<std::array<float, 7>> vertices;  // x, y, z (window), then r, g, b, a with colour
};

// Items of a buffer of `count` values written in GL_3D (with_colour false)
// or GL_3D_COLOR mode.
std::vector<FeedbackItem> read_feedback(const std::vector<GLfloat>& buffer, int count, bool with_colour);

// Call names without their arguments.
std::vector<std::string> call_names(const std::vector<std::string>& calls);

class MoonPaintTest : public ::testing::Test {
protected:
    static constexpr int size_px = 256;
    // The Moon's geocentric vector (AU) the host's conversion answers, and
    // its places in the scenes: 3-D (scene = 100 x geocentric) and sky.
    static constexpr double moon_geo_au[3] = {0.002, 0.0015, 0.0001};
    static constexpr double sky_scene[3] = {0.3, -0.2, 0.1};

    TestGLContext context{size_px, size_px};
    RecordingHost host;
    EarthStub earth;
    DrawingStateStack states;
    std::unique_ptr<MoonUnderTest> moon;
    my_time time{2460000.5, 0.0};

    void SetUp() override;
    void TearDown() override;

    // The scene's window position of a scene point, pixels from the bottom left.
    static void window_of(const double scene[3], double* x, double* y);
};

#endif
