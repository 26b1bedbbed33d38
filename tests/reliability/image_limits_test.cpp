// Pictures the host must refuse before they reach a texture loader: a side
// longer than a texture can have. Mesa's glTexImage2D does not fail cleanly
// for them: a corrupt 70-byte BMP that claims 67108866 x 2 pixels crashed
// the process in the landscape's loader (found by the image fuzz target).
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "host_process.h"
#include "host_services.h"

namespace {

// The fuzz target's input: BMP header, 24 bits, width 0x04000002, height 2,
// and a few bytes of pixel data.
const unsigned char k_wide_bmp[] = {
    0x42, 0x4d, 0x46, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x36, 0x00, 0x00, 0x00, 0x28, 0x00, 0x00, 0x00,
    0x02, 0x00, 0x00, 0x04, 0x02, 0x00, 0x00, 0x00, 0x01, 0x00, 0x18, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00,
    0x00, 0x00, 0x13, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x55, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xff, 0x00,
    0xff, 0x00};

std::string png_of_width(const std::string& dir, int width)
{
    GdkPixbuf* picture = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, width, 1);
    gdk_pixbuf_fill(picture, 0x336699ff);
    const std::string path = dir + "/wide-" + std::to_string(width) + ".png";
    gdk_pixbuf_save(picture, path.c_str(), "png", nullptr, nullptr);
    g_object_unref(picture);
    return path;
}

}  // namespace

TEST(ImageLimits, RefusesPicturesWiderThanATextureCanBe)
{
    const std::string dir = fresh_work_dir("image-limits");
    ASSERT_FALSE(dir.empty());
    const std::string bmp = dir + "/wide.bmp";
    ASSERT_TRUE(write_text_file(bmp, std::string(reinterpret_cast<const char*>(k_wide_bmp), sizeof k_wide_bmp)));

    HostServices host;
    struct Case {
        std::string path;
        bool loads;
    } cases[] = {{png_of_width(dir, 16384), true}, {png_of_width(dir, 16385), false}, {bmp, false}};
    for (const Case& c : cases) {
        image_info_t info{-1, -1, -1};
        unsigned char* pixels = host.Load_Image(c.path.c_str(), &info);
        EXPECT_EQ(pixels != nullptr, c.loads) << c.path << ": " << info.width << " x " << info.height;
        if (pixels)
            EXPECT_EQ(info.width, 16384);
        else
            EXPECT_EQ(info.width, -1) << "the record was written on failure";
        std::free(pixels);
    }
}
