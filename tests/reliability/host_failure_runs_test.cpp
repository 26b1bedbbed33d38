// The host program started with broken surroundings: a data directory
// without its pictures, a settings file that cannot be read, a settings
// folder that cannot be written. Each time it must start, draw a snapshot,
// exit with status 0, and say once (one console line) what was wrong.
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <glib/gstdio.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host_process.h"

namespace {

const std::string k_host = VEMAR_HOST_PROGRAM;

// A snapshot run of the horizontal view at dusk, with the given folders.
// Both modules load their pictures; the landscape stores its setting at
// exit.
HostRun snapshot(const std::string& png, const std::string& data_dir, const std::string& config_dir)
{
    std::vector<std::string> args = {"--snapshot", png,      "--view", "horizontal", "--time",
                                     "jd:2461398.27", "--size", "160x120", "--config-dir", config_dir};
    if (!data_dir.empty()) {
        args.push_back("--data-dir");
        args.push_back(data_dir);
    }
    return run_program(k_host, args);
}

void expect_drawn(const HostRun& run, const std::string& png)
{
    EXPECT_EQ(run.exit_status, 0) << run.output;
    GError* error = nullptr;
    GdkPixbuf* picture = gdk_pixbuf_new_from_file(png.c_str(), &error);
    ASSERT_NE(picture, nullptr) << png << ": " << (error ? error->message : "") << "\n" << run.output;
    EXPECT_EQ(gdk_pixbuf_get_width(picture), 160);
    EXPECT_EQ(gdk_pixbuf_get_height(picture), 120);
    g_object_unref(picture);
}

}  // namespace

TEST(HostFailureRuns, DataDirectoryWithoutPictures)
{
    const std::string dir = fresh_work_dir("no-pictures");
    ASSERT_FALSE(dir.empty());
    const std::string data_dir = dir + "/data-dir/";
    ASSERT_EQ(g_mkdir_with_parents((data_dir + "data").c_str(), 0755), 0);
    const std::string png = dir + "/snapshot.png";
    const HostRun run = snapshot(png, data_dir, dir + "/config");
    expect_drawn(run, png);
    for (const char* file : {"data/moon.png", "data/greenlake0.png", "data/greenlake1.png"})
        EXPECT_EQ(run.lines_containing(data_dir + file), 1) << "the missing " << file << " is not named once:\n"
                                                           << run.output;
}

TEST(HostFailureRuns, SettingsFileThatCannotBeRead)
{
    // Run as root, permissions do not stop reading; a folder in the file's
    // place does.
    const std::string dir = fresh_work_dir("unreadable-settings");
    ASSERT_FALSE(dir.empty());
    const std::string config = dir + "/config";
    const std::string settings = config + "/settings.ini";
    ASSERT_EQ(g_mkdir_with_parents((settings + "/kept").c_str(), 0755), 0);
    const std::string png = dir + "/snapshot.png";
    const HostRun run = snapshot(png, "", config);
    expect_drawn(run, png);
    EXPECT_EQ(run.lines_containing(settings), 1) << run.output;
    // What could not be read is left as it was.
    EXPECT_TRUE(g_file_test((settings + "/kept").c_str(), G_FILE_TEST_IS_DIR));
}

TEST(HostFailureRuns, SettingsFolderThatCannotBeWritten)
{
    // A folder below a regular file can be neither made nor written, even
    // by root.
    const std::string dir = fresh_work_dir("unwritable-settings");
    ASSERT_FALSE(dir.empty());
    ASSERT_TRUE(write_text_file(dir + "/plain-file", "not a folder\n"));
    const std::string config = dir + "/plain-file/config";
    const std::string png = dir + "/snapshot.png";
    const HostRun run = snapshot(png, "", config);
    expect_drawn(run, png);
    EXPECT_EQ(run.lines_containing(config), 1) << run.output;
}
