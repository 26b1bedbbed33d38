// The feedback (picking) pass in a real GL feedback buffer: the Moon's
// token in one pass-through, then one point at its window position, drawn
// in whatever colour the host had set (the pass sets no colour, material or
// texture), in the 3-D view and in both sky views.
#include <cmath>
#include <cstdio>

#include "paint_test_support.h"

namespace {

class MoonFeedback : public MoonPaintTest {
protected:
    // A token that needs all 24 bits a float carries exactly.
    static constexpr uint32_t token = 0xABCDEF;
    const GLfloat host_colour[4] = {0.25f, 0.5f, 0.75f, 1.0f};

    std::vector<FeedbackItem> feedback_pass(ViewMode mode)
    {
        glColor4fv(host_colour);
        std::vector<GLfloat> buffer(4096);
        glFeedbackBuffer(GLsizei(buffer.size()), GL_3D_COLOR, buffer.data());
        glRenderMode(GL_FEEDBACK);
        moon->moon->On_Paint(&time, mode, false);
        const int count = glRenderMode(GL_RENDER);
        EXPECT_GE(count, 0);
        return read_feedback(buffer, count, true);
    }
};

TEST_F(MoonFeedback, OneTokenThenOnePointAtTheMoonInEachView)
{
    host.feedback_token = token;
    const double solar_scene[3] = {100.0 * moon_geo_au[0], 100.0 * moon_geo_au[1], 100.0 * moon_geo_au[2]};
    struct Case {
        ViewMode mode;
        const double* scene;
    };
    for (const Case c : {Case{VIEW_SOLAR_SYSTEM, solar_scene}, Case{VIEW_HORIZONTAL, sky_scene},
                         Case{VIEW_EQUATORIAL, sky_scene}}) {
        SCOPED_TRACE(c.mode);
        host.calls.clear();
        bool host_state_kept = false;
        host.on_pop = [&] {  // the Moon's changes are still in place here
            GLfloat colour[4], emission[4];
            glGetFloatv(GL_CURRENT_COLOR, colour);
            glGetMaterialfv(GL_FRONT, GL_EMISSION, emission);
            host_state_kept = colour[0] == host_colour[0] && colour[3] == host_colour[3] &&
                              emission[3] == 1.0f && !glIsEnabled(GL_TEXTURE_2D) && !glIsEnabled(GL_LIGHT3);
            states.pop();
        };
        const std::vector<FeedbackItem> items = feedback_pass(c.mode);
        ASSERT_EQ(items.size(), 2u);
        EXPECT_EQ(items[0].token, GLenum(GL_PASS_THROUGH_TOKEN));
        EXPECT_EQ(items[0].pass_through, float(token));
        ASSERT_EQ(items[1].token, GLenum(GL_POINT_TOKEN));
        double x = 0, y = 0;
        window_of(c.scene, &x, &y);
        EXPECT_NEAR(items[1].vertices[0][0], x, 1e-3);
        EXPECT_NEAR(items[1].vertices[0][1], y, 1e-3);
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(items[1].vertices[0][3 + k], host_colour[k]) << k;
        EXPECT_TRUE(host_state_kept);
        char expected_call[64];
        snprintf(expected_call, sizeof expected_call, "Get_Feedback_Token(%p, 0, 0)", static_cast<void*>(moon->moon));
        EXPECT_EQ(host.calls_named("Get_Feedback_Token"), std::vector<std::string>{expected_call});
        EXPECT_EQ(host.count("Project_To_Screen"), 0);
        EXPECT_EQ(host.count("Begin_Depth_Range"), 0);
    }
}

TEST_F(MoonFeedback, MoonOutsideTheViewLeavesItsTokenAlone)
{
    host.feedback_token = token;
    host.on_horizontal_to_scene = [](const Horizontal_Coordinates*, double* x, double* y, double* z) {
        *x = 5.0;  // beyond the box's half-width of 1
        *y = 0.0;
        *z = 0.0;
    };
    const std::vector<FeedbackItem> items = feedback_pass(VIEW_HORIZONTAL);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].token, GLenum(GL_PASS_THROUGH_TOKEN));
    EXPECT_EQ(items[0].pass_through, float(token));
}

}  // namespace
