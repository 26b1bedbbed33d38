// The Moon's surface texture in a real GL context: what On_InitGL uploads
// from the host's image, what it does without one, and the console lines.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "computation.h"
#include "gl_context.h"
#include "moon_fixture.h"
#include "recording_host.h"

namespace {

std::vector<std::string> printed;
void capture_print(const gchar* text) { printed.push_back(text); }

class MoonTexture : public ::testing::Test {
protected:
    TestGLContext context;
    RecordingHost host;
    EarthStub earth;
    std::string data_dir = "/nonexistent/vemar/";
    GPrintFunc previous_print = nullptr;

    void SetUp() override
    {
        ASSERT_TRUE(context.ok());
        printed.clear();
        previous_print = g_set_print_handler(capture_print);
        p_ravoni_info.texture = 0;
    }
    void TearDown() override
    {
        g_set_print_handler(previous_print);
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    }

    // An image of w x h pixels at `bpp` bits, each sample its byte offset.
    void serve_image(int w, int h, int bpp)
    {
        host.on_load_image = [w, h, bpp](const char*, image_info_t* info) {
            const size_t bytes = size_t(w) * h * (bpp == 32 ? 4 : 3);
            unsigned char* pixels = static_cast<unsigned char*>(malloc(bytes));
            for (size_t i = 0; i < bytes; ++i)
                pixels[i] = static_cast<unsigned char>(i * 7);
            *info = image_info_t{w, h, bpp};
            return pixels;
        };
    }
    void init_gl()
    {
        MoonUnderTest moon(&host, &earth, data_dir.c_str());
        host.calls.clear();
        moon.moon->On_InitGL();
    }
    static GLint level0(GLenum what)
    {
        GLint value = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, what, &value);
        return value;
    }
};

TEST_F(MoonTexture, RgbAndRgbaImagesBecomeThreeAndFourComponentTexturesWithMipmaps)
{
    struct Case {
        int bpp;
        GLint components, alpha_bits;
    };
    for (const Case c : {Case{24, 3, 0}, Case{32, 4, 8}}) {
        printed.clear();
        serve_image(64, 32, c.bpp);
        init_gl();
        const GLuint texture = p_ravoni_info.texture;
        ASSERT_NE(texture, 0u) << c.bpp;
        EXPECT_EQ(host.calls, std::vector<std::string>{"Load_Image(" + data_dir + "data/moon.png)"});
        EXPECT_EQ(printed, std::vector<std::string>{"load tex " + data_dir + "data/moon.png: " +
                                                    std::to_string(texture) + " ok\n"});
        EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));

        glBindTexture(GL_TEXTURE_2D, texture);
        EXPECT_EQ(level0(GL_TEXTURE_INTERNAL_FORMAT), c.components);
        EXPECT_EQ(level0(GL_TEXTURE_RED_SIZE), 8);
        EXPECT_EQ(level0(GL_TEXTURE_ALPHA_SIZE), c.alpha_bits);
        EXPECT_EQ(level0(GL_TEXTURE_WIDTH), 64);
        EXPECT_EQ(level0(GL_TEXTURE_HEIGHT), 32);
        GLint last_level_width = 0, min_filter = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 6, GL_TEXTURE_WIDTH, &last_level_width);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &min_filter);
        EXPECT_EQ(last_level_width, 1);  // the whole chain down to 1 x 1
        EXPECT_EQ(min_filter, GL_LINEAR_MIPMAP_LINEAR);
        glBindTexture(GL_TEXTURE_2D, 0);

        ravoni_free_texture();
        EXPECT_FALSE(glIsTexture(texture));
        EXPECT_EQ(p_ravoni_info.texture, 0u);
    }
}

TEST_F(MoonTexture, RowsThatAreNotWholeWordsAreReadTightlyPacked)
{
    // 2 RGB pixels make 6-byte rows: read with 4-byte alignment, every row
    // after the first would start late and the last would run past the buffer.
    serve_image(2, 4, 24);
    init_gl();
    ASSERT_NE(p_ravoni_info.texture, 0u);
    glBindTexture(GL_TEXTURE_2D, p_ravoni_info.texture);
    std::vector<unsigned char> back(2 * 4 * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, back.data());
    for (size_t i = 0; i < back.size(); ++i)
        ASSERT_EQ(back[i], static_cast<unsigned char>(i * 7)) << "byte " << i;
    glBindTexture(GL_TEXTURE_2D, 0);
    ravoni_free_texture();
}

TEST_F(MoonTexture, MissingImageLeavesTextureZeroSilently)
{
    init_gl();  // the recording host has no image to give
    EXPECT_EQ(p_ravoni_info.texture, 0u);
    EXPECT_EQ(host.count("Load_Image"), 1);
    EXPECT_TRUE(printed.empty());
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
}

TEST_F(MoonTexture, ImageOfAnotherDepthIsRefusedWithOneLine)
{
    for (int bpp : {8, 16, 0, 48}) {
        printed.clear();
        serve_image(4, 4, bpp);  // buffer of 48 bytes, whatever bpp claims
        init_gl();
        EXPECT_EQ(p_ravoni_info.texture, 0u) << bpp;
        ASSERT_EQ(printed.size(), 1u) << bpp;
        EXPECT_EQ(printed[0], "load tex " + data_dir + "data/moon.png: " + std::to_string(bpp) +
                                  " bits per pixel, not loaded\n");
        EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    }
}

TEST_F(MoonTexture, PathLongerThanTheBufferIsNotLoadedNorCutShort)
{
    // data_dir + "data/moon.png" of exactly 255 bytes still fits; one more
    // byte and the path would be cut into another file's name.
    const size_t fits = sizeof t_file - 1 - strlen("data/moon.png");
    serve_image(8, 8, 24);

    data_dir = "/" + std::string(fits - 2, 'd') + "/";
    init_gl();
    EXPECT_NE(p_ravoni_info.texture, 0u);
    EXPECT_EQ(strlen(t_file), sizeof t_file - 1);
    ravoni_free_texture();

    printed.clear();
    data_dir = "/" + std::string(fits - 1, 'd') + "/";
    init_gl();
    EXPECT_EQ(p_ravoni_info.texture, 0u);
    EXPECT_EQ(host.count("Load_Image"), 0);
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0], "load tex " + data_dir + "data/moon.png: path longer than 255 bytes, not loaded\n");
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
}

TEST_F(MoonTexture, OnExitDeletesTheTextureOnce)
{
    serve_image(8, 8, 32);
    MoonUnderTest moon(&host, &earth, data_dir.c_str());
    moon.moon->On_InitGL();
    const GLuint texture = p_ravoni_info.texture;
    ASSERT_TRUE(glIsTexture(texture));

    // Another texture takes the freed name; a second On_Exit leaves it be.
    moon.moon->On_Exit();
    EXPECT_FALSE(glIsTexture(texture));
    GLuint other = 0;
    glGenTextures(1, &other);
    glBindTexture(GL_TEXTURE_2D, other);
    glBindTexture(GL_TEXTURE_2D, 0);
    moon.moon->On_Exit();
    EXPECT_TRUE(glIsTexture(other));
    glDeleteTextures(1, &other);
}

}  // namespace
