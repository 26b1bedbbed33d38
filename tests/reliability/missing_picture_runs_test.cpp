// The host program with landscape pictures that do not load (missing,
// truncated, empty, text, too large, or under a data directory whose path
// is too long for the module's path buffer): with the landscape on, the
// snapshot is the same, pixel for pixel, as with the landscape off.
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <glib/gstdio.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host_process.h"

namespace {

const std::string k_host = VEMAR_HOST_PROGRAM;
const std::string k_data = VEMAR_TEST_DATA_DIR;  // ends in '/'

// A data directory with the Moon's picture and the given text (or none,
// for a null one) in place of both landscape pictures.
std::string data_dir_with(const std::string& dir, const char* landscape_bytes, size_t size)
{
    const std::string data = dir + "/";
    g_mkdir_with_parents((data + "data").c_str(), 0755);
    EXPECT_TRUE(write_text_file(data + "data/moon.png", file_text(k_data + "data/moon.png")));
    if (landscape_bytes) {
        for (const char* name : {"data/greenlake0.png", "data/greenlake1.png"})
            EXPECT_TRUE(write_text_file(data + name, std::string(landscape_bytes, size)));
    }
    return data;
}

std::vector<unsigned char> snapshot_pixels(const std::string& data_dir, const std::string& work, const char* landscapes)
{
    const std::string png = work + "/landscapes-" + landscapes + ".png";
    const HostRun run = run_program(
        k_host, {"--snapshot", png, "--view", "horizontal", "--time", "jd:2461398.27", "--look", "200,10", "--fov",
                 "90", "--size", "200x150", "--data-dir", data_dir, "--config-dir", work + "/config", "--landscapes",
                 landscapes});
    EXPECT_EQ(run.exit_status, 0) << run.output;
    GdkPixbuf* picture = gdk_pixbuf_new_from_file(png.c_str(), nullptr);
    if (!picture) {
        ADD_FAILURE() << "no snapshot " << png << "\n" << run.output;
        return {};
    }
    const guchar* p = gdk_pixbuf_read_pixels(picture);
    std::vector<unsigned char> pixels(p, p + gdk_pixbuf_get_byte_length(picture));
    g_object_unref(picture);
    return pixels;
}

}  // namespace

TEST(MissingPictureRuns, LandscapeWithoutItsPicturesLeavesTheSkyAsWithTheLandscapeOff)
{
    const std::string base = fresh_work_dir("missing-landscape");
    ASSERT_FALSE(base.empty());
    const std::string good = file_text(k_data + "data/greenlake1.png");
    ASSERT_GT(good.size(), 100u);
    const std::string truncated = good.substr(0, good.size() / 2);
    // A PNG header claiming 65536 x 65536 pixels.
    const std::string huge = good.substr(0, 16) + std::string("\x00\x01\x00\x00\x00\x01\x00\x00", 8) + good.substr(24, 100);
    struct Case {
        const char* name;
        const char* bytes;
        size_t size;
    } cases[] = {{"missing", nullptr, 0},
                 {"truncated", truncated.data(), truncated.size()},
                 {"empty", "", 0},
                 {"text", "just some text\n", 15},
                 {"too-large", huge.data(), huge.size()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string work = base + "/" + c.name;
        const std::string data_dir = data_dir_with(work + "/data-dir", c.bytes, c.size);
        const auto off = snapshot_pixels(data_dir, work, "off");
        const auto on = snapshot_pixels(data_dir, work, "on");
        ASSERT_FALSE(off.empty());
        EXPECT_TRUE(on == off) << "the landscape without its pictures changed the sky";
    }
    // A data directory whose path does not fit the landscape's 256-byte
    // path buffer, with good pictures in it.
    std::string deep = base + "/long";
    while (deep.size() < 300)
        deep += "/a-rather-long-folder-name";
    const std::string data_dir = data_dir_with(deep, good.data(), good.size());
    const auto off = snapshot_pixels(data_dir, base + "/long", "off");
    const auto on = snapshot_pixels(data_dir, base + "/long", "on");
    ASSERT_FALSE(off.empty());
    EXPECT_TRUE(on == off);
}
