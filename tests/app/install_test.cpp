// The installed layout: cmake --install into a folder of the build tree,
// then the installed host finds its modules, pictures and catalogues
// without any path option.
#include <gtest/gtest.h>
#include <glib.h>

#include "picture.h"
#include "run_host.h"

namespace {

TEST(Install, InstalledHostRunsWithoutPathOptions)
{
    const std::string prefix = fresh_dir("install_prefix");
    const HostRun install = run_program(VEMAR_CMAKE_COMMAND, {"--install", VEMAR_BUILD_TREE, "--prefix", prefix});
    ASSERT_EQ(install.status, 0) << install.out << install.err;
    for (const char* file : {"bin/vemar-host", "share/vemar/data/moon.png", "share/vemar/data/greenlake0.png",
                             "share/vemar/data/greenlake1.png"})
        EXPECT_TRUE(g_file_test((prefix + "/" + file).c_str(), G_FILE_TEST_EXISTS)) << file;
    gchar* plugins = nullptr;
    // The plug-in folder follows the platform's library folder name.
    for (const char* lib : {"lib", "lib64", "lib/x86_64-linux-gnu"}) {
        const std::string dir = prefix + "/" + lib + "/vemar/plugins";
        if (g_file_test((dir + "/ravoni.so").c_str(), G_FILE_TEST_EXISTS) &&
            g_file_test((dir + "/landscapes.so").c_str(), G_FILE_TEST_EXISTS))
            plugins = g_strdup(dir.c_str());
    }
    EXPECT_NE(plugins, nullptr);
    g_free(plugins);

    // Settings in a folder of the test, through the XDG variable the
    // store reads, so no option names a path.
    const std::string png = prefix + "/shot.png";
    const std::string config = fresh_dir("install_config");
    g_setenv("XDG_CONFIG_HOME", config.c_str(), TRUE);
    const HostRun run = run_program(prefix + "/bin/vemar-host",
                                    {"--snapshot", png, "--time", "2026-12-23T22:00:00Z", "--size", "160x120"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find(prefix + "/share/vemar/data/moon.png"), std::string::npos) << run.err;
    Picture p;
    EXPECT_TRUE(p.load(png));
    const HostRun info = run_program(prefix + "/bin/vemar-host", {"--moon-info"});
    EXPECT_EQ(info.status, 0) << info.err;
    EXPECT_NE(info.out.find("visual diameter"), std::string::npos);
}

}  // namespace
