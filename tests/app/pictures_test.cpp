// The picture tool: the three pictures at power-of-two sizes (the
// panorama with an alpha channel, transparent sky above opaque land), and
// a bad feature table refused with the file, line and reason.
#include <gtest/gtest.h>
#include <gdk-pixbuf/gdk-pixbuf.h>

#include <fstream>

#include "run_host.h"

namespace {

bool power_of_two(int n) { return n > 0 && (n & (n - 1)) == 0; }

TEST(Pictures, PowerOfTwoSizesAndThePanoramasAlpha)
{
    for (const char* name : {"moon.png", "greenlake0.png", "greenlake1.png"}) {
        const std::string path = std::string(VEMAR_TEST_DATA_DIR) + "data/" + name;
        GdkPixbuf* p = gdk_pixbuf_new_from_file(path.c_str(), nullptr);
        ASSERT_NE(p, nullptr) << path;
        EXPECT_TRUE(power_of_two(gdk_pixbuf_get_width(p)) && power_of_two(gdk_pixbuf_get_height(p))) << name;
        const bool panorama = std::string(name) == "greenlake1.png";
        EXPECT_EQ(gdk_pixbuf_get_has_alpha(p), panorama) << name;
        if (panorama) {
            const guchar* px = gdk_pixbuf_get_pixels(p);
            const int stride = gdk_pixbuf_get_rowstride(p), h = gdk_pixbuf_get_height(p);
            EXPECT_EQ(px[3], 0);                          // sky at the top-left
            EXPECT_EQ(px[(h - 1) * stride + 3], 255);     // land at the bottom-left
        }
        g_object_unref(p);
    }
}

TEST(Pictures, BadFeatureTableIsRefused)
{
    const std::string dir = fresh_dir("pictures_bad");
    const std::string table = dir + "/features.tsv";
    std::ofstream(table) << "# name\tlat\tlon\tdiameter\tkind\nMare Good\t10\t20\t300\tmare\nMare Bad\t95\t0\t100\tmare\n";
    const HostRun bad = run_program(VEMAR_PICTURES_EXE, {table, dir});
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.err.find("features.tsv:3: latitude \"95\""), std::string::npos) << bad.err;
    const HostRun missing = run_program(VEMAR_PICTURES_EXE, {dir + "/none.tsv", dir});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("none.tsv: cannot open"), std::string::npos) << missing.err;
}

}  // namespace
