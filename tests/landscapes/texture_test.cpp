// Loading and releasing the two textures in a real GL context, with the
// pixel buffers the recording host's Load_Image hands out (malloc'd, freed
// by the module).
#include <GL/gl.h>
#include <GL/glu.h>

#include <cstdlib>
#include <cstring>
#include <map>

#include "gl_context.h"
#include "landscapes_fixture.h"

namespace {

// A picture the hook hands out: its record and its tightly packed samples.
struct Picture {
    image_info_t info;
    std::vector<unsigned char> pixels;
};

// Fills the picture with a fixed pattern, so that shifted or skewed samples show on comparison.
// For example, 4 x 2 at 24 bits gives 4 * 2 * 3 = 24 bytes, starting 11, 48, 85.
Picture make_picture(int width, int height, int bits)
{
    Picture p{{width, height, bits}, {}};
    // A size below 1 still gives one byte, so the hook has something to allocate and copy. Depths
    // under 8 bits count as one byte per pixel: depth 0 at 4 x 4 gives 16 bytes.
    const int bytes = width > 0 && height > 0 ? width * height * (bits / 8 > 0 ? bits / 8 : 1) : 1;
    // The cast wraps modulo 256. As 37 is odd, the values repeat only after 256 bytes, more than
    // any picture in these tests holds.
    for (int k = 0; k < bytes; ++k)
        p.pixels.push_back(static_cast<unsigned char>(k * 37 + 11));
    return p;
}

class TextureTest : public LandscapesTest {
protected:
    void SetUp() override
    {
        LandscapesTest::SetUp();
        ASSERT_TRUE(gl.ok());
        // A path that is not in files is answered with null and leaves info alone, like a file
        // that cannot be read. Otherwise the caller gets its own copy to free, and files keeps the
        // original samples for the comparisons.
        host.on_load_image = [this](const char* path, image_info_t* info) -> unsigned char* {
            auto found = files.find(path);
            if (found == files.end())
                return nullptr;
            *info = found->second.info;
            auto* buffer = static_cast<unsigned char*>(malloc(found->second.pixels.size()));
            memcpy(buffer, found->second.pixels.data(), found->second.pixels.size());
            return buffer;
        };
    }
    // Reads data_dir at each call and joins it without a separator, so data_dir must end in a
    // slash, and a test that changes it must do so before it fills files.
    std::string path(int index) const
    {
        return std::string(paths.data_dir) + "data/greenlake" + std::to_string(index) + ".png";
    }
    // Takes the texture name from g_current_landscapes, so it has to be called after On_InitGL and
    // before On_Exit zeroes the element. The path must be in files, or at() throws.
    std::string ok_line(int index) const
    {
        const image_info_t& i = files.at(path(index)).info;
        return "load tex " + path(index) + ": " + std::to_string(g_current_landscapes[index]) + " ok: " +
               std::to_string(i.width) + ", " + std::to_string(i.height) + ", " + std::to_string(i.bits_per_pixel) +
               "\n";
    }

    // Constructed with the fixture, so it exists before SetUp checks it and lasts until the
    // fixture is destroyed.
    TestGLContext gl;
    std::map<std::string, Picture> files;  // what Load_Image finds, by path
};

// Asks about the texture bound to GL_TEXTURE_2D, so the caller must bind one first. The result
// stays 0 if GL rejects the query.
GLint level0(GLenum what)
{
    GLint value = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, what, &value);
    return value;
}

GLint parameter(GLenum what)
{
    GLint value = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, what, &value);
    return value;
}

// The samples of level 0 of the bound texture, packed tightly.
std::vector<unsigned char> read_back(GLenum format, int width, int height)
{
    std::vector<unsigned char> out(width * height * (format == GL_RGBA ? 4 : 3));
    // With the default alignment of 4, GL would pad the 6-byte rows of a 2 pixel wide RGB picture
    // to 8 bytes: 2 x 4 pixels would then take 3 * 8 + 6 = 30 bytes, but out holds 24.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, format, GL_UNSIGNED_BYTE, out.data());
    return out;
}

TEST_F(TextureTest, LoadsGroundAsRGBAndPanoramaAsRGBA)
{
    files[path(0)] = make_picture(4, 2, 24);
    files[path(1)] = make_picture(2, 2, 32);
    tool->On_InitGL();

    EXPECT_EQ(host.calls, (std::vector<std::string>{"Load_Image(" + path(0) + ")", "Load_Image(" + path(1) + ")"}));
    ASSERT_NE(g_current_landscapes[0], 0u);
    ASSERT_NE(g_current_landscapes[1], 0u);
    EXPECT_NE(g_current_landscapes[0], g_current_landscapes[1]);
    EXPECT_EQ(captured_console(), ok_line(0) + ok_line(1));
    // t_file is left holding the path that was built last, that of the panorama.
    EXPECT_EQ(t_file, path(1));
    // Texturing must be off again after loading, or untextured drawing later in this context would
    // pick up a texture.
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));

    const struct {
        int index;
        GLenum format;
        GLint internal;
    } expected[] = {{0, GL_RGB, GL_RGB}, {1, GL_RGBA, GL_RGBA}};
    for (const auto& e : expected) {
        SCOPED_TRACE(e.index);
        const Picture& picture = files[path(e.index)];
        glBindTexture(GL_TEXTURE_2D, g_current_landscapes[e.index]);
        // The legacy component counts 3 and 4 are kept as given or reported
        // as the base formats, depending on the implementation.
        GLint internal = level0(GL_TEXTURE_INTERNAL_FORMAT);
        EXPECT_TRUE(internal == e.internal || internal == (e.format == GL_RGBA ? 4 : 3)) << internal;
        EXPECT_EQ(level0(GL_TEXTURE_WIDTH), picture.info.width);
        EXPECT_EQ(level0(GL_TEXTURE_HEIGHT), picture.info.height);
        // Level 0 must match byte for byte, which checks the sample order, the row alignment and
        // the size together.
        EXPECT_EQ(read_back(e.format, picture.info.width, picture.info.height), picture.pixels);
        EXPECT_EQ(parameter(GL_TEXTURE_WRAP_S), GL_REPEAT);
        EXPECT_EQ(parameter(GL_TEXTURE_WRAP_T), GL_REPEAT);
        EXPECT_EQ(parameter(GL_TEXTURE_MAG_FILTER), GL_LINEAR);
        EXPECT_EQ(parameter(GL_TEXTURE_MIN_FILTER), GL_LINEAR_MIPMAP_LINEAR);
        GLint top_level_width = 0;
        // A level that was never defined reports width 0. Both pictures are larger than 1 x 1, so
        // a level 1 must exist: 4 x 2 is followed by 2 x 1.
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 1, GL_TEXTURE_WIDTH, &top_level_width);
        EXPECT_GT(top_level_width, 0) << "mipmaps built";
    }
    GLint alignment = 0;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    // 4 is GL's initial value. Tightly packed RGB rows need a smaller one while they are loaded,
    // and it must be back afterwards for other uploads in the context.
    EXPECT_EQ(alignment, 4);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// Rows of 2 x 3 = 6 bytes are not 4-byte aligned: read with alignment 4
// they would come out skewed, and GL would read past the buffer.
TEST_F(TextureTest, RGBRowsOfAnyWidthArriveUnskewed)
{
    files[path(0)] = make_picture(2, 4, 24);
    tool->On_InitGL();
    ASSERT_NE(g_current_landscapes[0], 0u);
    glBindTexture(GL_TEXTURE_2D, g_current_landscapes[0]);
    EXPECT_EQ(read_back(GL_RGB, 2, 4), files[path(0)].pixels);
}

// Which of the two files Load_Image can read.
class MissingFileTest : public TextureTest, public ::testing::WithParamInterface<std::pair<bool, bool>> {};

TEST_P(MissingFileTest, LeavesItsElementZeroAndPrintsOnlyForTheOthers)
{
    const bool present[2] = {GetParam().first, GetParam().second};
    for (int i = 0; i < 2; ++i)
        if (present[i])
            files[path(i)] = make_picture(2, 2, 24);
    tool->On_InitGL();

    std::string expected_console;
    for (int i = 0; i < 2; ++i) {
        // Each element depends on its own file alone, whichever of the two is missing.
        EXPECT_EQ(g_current_landscapes[i] != 0, present[i]) << "element " << i;
        if (present[i])
            expected_console += ok_line(i);
    }
    // Two attempts in each case: a missing ground picture may not keep the panorama from being
    // tried.
    EXPECT_EQ(host.count("Load_Image"), 2);
    EXPECT_EQ(captured_console(), expected_console);
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

INSTANTIATE_TEST_SUITE_P(PresentFiles, MissingFileTest,
                         ::testing::Values(std::make_pair(false, true), std::make_pair(true, false),
                                           std::make_pair(false, false)),
                         [](const ::testing::TestParamInfo<std::pair<bool, bool>>& info) {
                             return std::string(info.param.first ? "Ground" : "NoGround") +
                                    (info.param.second ? "Panorama" : "NoPanorama");
                         });

// Depths other than 24 and 32 bits would make GL read a buffer of the wrong
// size: the file is refused with one line and its element stays 0.
TEST_F(TextureTest, RefusesPicturesOfOtherDepths)
{
    for (int bits : {8, 16, 0, 48}) {
        SCOPED_TRACE(bits);
        // All depths run in one test, so the text of the previous round has to go before the whole
        // console is compared.
        captured_console().clear();
        files[path(0)] = make_picture(4, 4, bits);
        // A valid panorama beside the refused ground picture shows that the refusal does not stop
        // the loading.
        files[path(1)] = make_picture(4, 4, 32);
        tool->On_InitGL();
        EXPECT_EQ(g_current_landscapes[0], 0u);
        EXPECT_NE(g_current_landscapes[1], 0u);
        EXPECT_EQ(captured_console(), "load tex " + path(0) + ": " + std::to_string(bits) +
                                          " bits per pixel cannot be used (24 or 32 are), not loaded\n" +
                                          ok_line(1));
        EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
        // Deletes the panorama texture and zeroes the elements, so that the next depth starts with
        // nothing loaded.
        tool->On_Exit();
    }
}

TEST_F(TextureTest, MipmapErrorIsPrintedAndTheTextureKept)
{
    files[path(0)] = make_picture(2, 2, 24);
    // The depth of 24 is accepted, so this picture gets as far as the mipmap building, where the
    // width of -1 leads to GLU_INVALID_VALUE.
    files[path(1)] = make_picture(-1, 2, 24);  // no valid size
    tool->On_InitGL();
    glGetError();  // glTexImage2D's own complaint about the size
    // The element keeps its name despite the error, and the ok line is still printed, ahead of the
    // error line.
    EXPECT_NE(g_current_landscapes[1], 0u);
    EXPECT_EQ(captured_console(),
              ok_line(0) + ok_line(1) + "Error during loading texture, code is: " + std::to_string(GLU_INVALID_VALUE) +
                  "\n");
}

// data_dir lengths around the 255 characters t_file holds with the rest of
// the path ("data/greenlake0.png", 19 characters).
class LongPathTest : public TextureTest, public ::testing::WithParamInterface<int> {};

TEST_P(LongPathTest, LongerThanTheBufferIsNeitherTruncatedNorLoaded)
{
    // The two slashes and GetParam() - 2 letters make the parameter the full length of data_dir.
    std::string data_dir = "/" + std::string(GetParam() - 2, 'd') + "/";
    // Must come before the loop, because path() builds the keys of files from data_dir.
    paths.data_dir = data_dir.c_str();
    for (int i = 0; i < 2; ++i)
        files[path(i)] = make_picture(2, 2, 24);
    tool->On_InitGL();

    // 236 + 19 = 255 still fits; 237 + 19 = 256 and 600 + 19 = 619 do not.
    const bool fits = path(0).size() <= 255;
    EXPECT_EQ(host.count("Load_Image"), fits ? 2 : 0);
    std::string expected_console;
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(g_current_landscapes[i] != 0, fits);
        expected_console += fits ? ok_line(i) : "Texture path is longer than 255 bytes, not loaded: " + path(i) + "\n";
    }
    EXPECT_EQ(captured_console(), expected_console);
    // After a refusal t_file must be empty rather than hold a path that was cut off.
    EXPECT_EQ(std::string(t_file), fits ? path(1) : "");
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
}

INSTANTIATE_TEST_SUITE_P(DataDirLengths, LongPathTest, ::testing::Values(236, 237, 600),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "DataDir" + std::to_string(info.param);
                         });

TEST_F(TextureTest, ExitDeletesAndZeroesTheTexturesAndStoresTheFlag)
{
    files[path(0)] = make_picture(2, 2, 24);
    files[path(1)] = make_picture(2, 2, 32);
    tool->On_InitGL();
    // Saved because On_Exit zeroes the array, while glIsTexture needs the old names to show that
    // they were deleted.
    const uint32_t names[2] = {g_current_landscapes[0], g_current_landscapes[1]};
    landscapes_show = true;
    host.calls.clear();
    tool->On_Exit();
    EXPECT_EQ(host.calls, std::vector<std::string>{"Config_Set(landscapes_show, 1)"});
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(glIsTexture(names[i]));
        // Zeroed: a name once deleted may be handed to another texture.
        EXPECT_EQ(g_current_landscapes[i], 0u);
    }
}

TEST_F(TextureTest, ExitWithoutTexturesStillStoresTheFlag)
{
    // Nothing was loaded, so both elements are 0. On_Exit must cope without a GL error and still
    // store the flag, which is 0 here because nothing switched it on.
    tool->On_Exit();
    EXPECT_EQ(host.calls, std::vector<std::string>{"Config_Set(landscapes_show, 0)"});
    EXPECT_EQ(g_current_landscapes[0] | g_current_landscapes[1], 0u);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

}  // namespace
