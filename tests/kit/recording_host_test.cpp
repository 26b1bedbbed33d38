// The test kit's recording host behaves as the host in what a module's
// tests rely on: its brackets put the GL state back in a real context and
// count what is open or closed in excess, and its settings read as the
// store does (a missing key is false and empty).
#include <gtest/gtest.h>

#include <GL/gl.h>

#include "gl_context.h"
#include "testkit/recording_host.h"

namespace {

TEST(RecordingHost, BracketsRestoreTheGlStateAndCountWhatIsOpen)
{
    TestGLContext gl;
    ASSERT_TRUE(gl.ok());
    vemar_testkit::RecordingHost host;
    glDisable(GL_LIGHTING);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    host.Push_Drawing_State();
    host.Push_Drawing_State();  // nested
    glEnable(GL_LIGHTING);
    glTranslatef(1.0f, 2.0f, 3.0f);
    glMatrixMode(GL_PROJECTION);
    host.Begin_Depth_Range(-1.0);
    EXPECT_FALSE(host.balanced());
    host.End_Depth_Range();
    host.Pop_Drawing_State();
    EXPECT_EQ(host.depth, 1);
    host.Pop_Drawing_State();
    EXPECT_TRUE(host.balanced());
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);
    GLfloat m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    EXPECT_EQ(m[12] + m[13] + m[14], 0.0f);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));

    // Closing what was never opened is counted, not passed to GL.
    host.Pop_Drawing_State();
    host.End_Depth_Range();
    EXPECT_EQ(host.unmatched_pops, 1);
    EXPECT_EQ(host.unmatched_depth_ends, 1);
    EXPECT_FALSE(host.balanced());
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST(RecordingHost, SettingsReadLikeTheStore)
{
    vemar_testkit::RecordingHost host;
    char buffer[256] = "left over";
    EXPECT_FALSE(host.Config_Get("mymodule.key", buffer));
    EXPECT_STREQ(buffer, "");
    EXPECT_TRUE(host.Config_Set("mymodule.key", "1"));
    EXPECT_TRUE(host.Config_Get("mymodule.key", buffer));
    EXPECT_STREQ(buffer, "1");
    EXPECT_EQ(host.calls, (std::vector<std::string>{"Config_Get(mymodule.key)", "Config_Set(mymodule.key, 1)",
                                                    "Config_Get(mymodule.key)"}));
}

}  // namespace
