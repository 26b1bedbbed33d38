// On_Paint: what it asks of the host, in which order and with which
// arguments, and the GL state it leaves or does not touch. The recording
// host's brackets restore nothing, so every GL call of the module stays
// visible in the context afterwards.
#include <GL/gl.h>

#include "gl_context.h"
#include "landscapes_fixture.h"

namespace {

// The GL state On_Paint may change.
struct GLState {
    GLboolean depth_mask, lighting, light0, light1, light2;
    GLfloat colour[4];
    GLenum error;
};

// Takes the snapshot through queries, so it changes nothing but the error flag: glGetError returns
// the pending error and clears it, so a later snapshot reports only what came after this one.
GLState read_gl_state()
{
    GLState s{};
    glGetBooleanv(GL_DEPTH_WRITEMASK, &s.depth_mask);
    s.lighting = glIsEnabled(GL_LIGHTING);
    s.light0 = glIsEnabled(GL_LIGHT0);
    s.light1 = glIsEnabled(GL_LIGHT1);
    s.light2 = glIsEnabled(GL_LIGHT2);
    glGetFloatv(GL_CURRENT_COLOR, s.colour);
    s.error = glGetError();
    return s;
}

// A state unlike anything On_Paint sets.
void set_distinct_gl_state()
{
    // Each value is the opposite of what On_Paint is expected to set for the bands: depth writes
    // on, lighting and light 1 off, lights 0 and 2 on, and a colour that is not white.
    glDepthMask(GL_TRUE);
    glDisable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glDisable(GL_LIGHT1);
    glEnable(GL_LIGHT2);
    glColor4f(0.25f, 0.5f, 0.75f, 0.5f);
}

// The colours are compared exactly, which works because 0.25, 0.5 and 0.75 have exact float
// values. The error counts as state too, so a call that raised one makes two snapshots differ.
bool same_state(const GLState& a, const GLState& b)
{
    return a.depth_mask == b.depth_mask && a.lighting == b.lighting && a.light0 == b.light0 &&
           a.light1 == b.light1 && a.light2 == b.light2 && a.colour[0] == b.colour[0] &&
           a.colour[1] == b.colour[1] && a.colour[2] == b.colour[2] && a.colour[3] == b.colour[3] &&
           a.error == b.error;
}

class PaintTest : public LandscapesTest {
protected:
    void SetUp() override
    {
        LandscapesTest::SetUp();
        ASSERT_TRUE(gl.ok());
        set_distinct_gl_state();
        // Differs from frame_time, so the recorded Get_Sun_Altitude call shows which of the two
        // times On_Paint passed on.
        host.current_time = my_time{2460000.25, 1.0};
        // No texture is created under these names; 11 and 22 only have to be recognisable in the
        // recorded band calls.
        g_current_landscapes[0] = 11;  // ground
        g_current_landscapes[1] = 22;  // panorama
    }
    TestGLContext gl;
    my_time frame_time{2400000.5, 0.0};  // not the host's current time
};

// One combination in which On_Paint must return without doing anything; in each listed case show,
// draw or both are false.
struct QuietCase {
    bool show;
    bool draw;
    ViewMode mode;
};

class PaintQuietTest : public PaintTest, public ::testing::WithParamInterface<QuietCase> {};

TEST_P(PaintQuietTest, MakesNoHostAndNoGLCall)
{
    landscapes_show = GetParam().show;
    GLState before = read_gl_state();
    tool->On_Paint(&frame_time, GetParam().mode, GetParam().draw);
    // The message is evaluated only when the expectation fails, and then calls does have a first
    // element.
    EXPECT_TRUE(host.calls.empty()) << host.calls.front();
    EXPECT_TRUE(same_state(before, read_gl_state()));
}

INSTANTIATE_TEST_SUITE_P(OffOrFeedbackPass, PaintQuietTest,
                         ::testing::Values(QuietCase{false, true, VIEW_HORIZONTAL},
                                           QuietCase{true, false, VIEW_HORIZONTAL},
                                           QuietCase{false, false, VIEW_HORIZONTAL},
                                           QuietCase{false, true, VIEW_SOLAR_SYSTEM},
                                           QuietCase{true, false, VIEW_EQUATORIAL}),
                         [](const ::testing::TestParamInfo<QuietCase>& info) {
                             // OffDraw and OnFeedback each occur twice with different views, so
                             // the mode number keeps the test names unique, as GoogleTest
                             // requires.
                             return std::string(info.param.show ? "On" : "Off") +
                                    (info.param.draw ? "Draw" : "Feedback") + "Mode" +
                                    std::to_string(info.param.mode);
                         });

TEST_F(PaintTest, HorizontalViewPaintsGroundThenPanoramaInsideTheBrackets)
{
    landscapes_show = true;
    const GLState before = read_gl_state();
    std::vector<GLState> at_band;
    // The state is sampled inside each band call, because the old values are expected to be back
    // by the time On_Paint returns.
    host.on_draw_panorama_band = [&](uint32_t, int, int, float, float, float) { at_band.push_back(read_gl_state()); };

    tool->On_Paint(&frame_time, VIEW_HORIZONTAL, true);

    const std::vector<std::string> expected = {
        "Push_Drawing_State()",
        "Begin_Depth_Range(-1)",
        "Get_Sun_Altitude(2460000.25, current_time, 0)",
        "Draw_Panorama_Band(11, 4, 0, 360, -90, -3.5)",
        "Draw_Panorama_Band(22, 1, 0, 360, -5, 40)",
        "End_Depth_Range()",
        "Pop_Drawing_State()",
    };
    // Comparing the whole list fixes the order as well: the brackets close in reverse order of
    // opening, and the ground comes before the panorama. The ground ends at -3.5 and the panorama
    // starts at -5, so they overlap by 1.5.
    EXPECT_EQ(host.calls, expected);
    // Needed before the loop, which would pass without checking anything on an empty list.
    ASSERT_EQ(at_band.size(), 2u);
    for (const GLState& s : at_band) {
        EXPECT_EQ(s.depth_mask, GL_FALSE);
        EXPECT_TRUE(s.lighting && s.light1);
        EXPECT_FALSE(s.light0 || s.light2);
        // Opaque white gives 1 + 1 + 1 + 1 = 4; the colour set beforehand sums to only 2.
        EXPECT_EQ(s.colour[0] + s.colour[1] + s.colour[2] + s.colour[3], 4.0f);
        EXPECT_EQ(s.error, GLenum(GL_NO_ERROR));
    }
    // The lights it set were inside its bracket, which the double, like the
    // host, restores.
    EXPECT_TRUE(same_state(before, read_gl_state()));
}

TEST_F(PaintTest, OtherViewsOnlyOpenAndCloseTheBracket)
{
    landscapes_show = true;
    for (ViewMode mode : {VIEW_SOLAR_SYSTEM, VIEW_EQUATORIAL}) {
        host.calls.clear();
        GLState before = read_gl_state();
        tool->On_Paint(&frame_time, mode, true);
        EXPECT_EQ(host.calls, (std::vector<std::string>{"Push_Drawing_State()", "Pop_Drawing_State()"}))
            << "view mode " << mode;
        EXPECT_TRUE(same_state(before, read_gl_state())) << "view mode " << mode;
    }
}

}  // namespace
