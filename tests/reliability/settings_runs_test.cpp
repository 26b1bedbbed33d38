// The host program and a settings file that others use too: a snapshot run
// that changes nothing leaves the file as it was, and a window that runs
// while a second host and a hand edit change the file keeps both changes
// at its exit; the file's mode and its symlink stay.
#include <glib/gstdio.h>
#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "host_process.h"

namespace {

const std::string k_host = VEMAR_HOST_PROGRAM;

struct stat lstat_of(const std::string& path)
{
    struct stat st {};
    EXPECT_EQ(lstat(path.c_str(), &st), 0) << path;
    return st;
}

// <dir>/config/settings.ini, a symlink to <dir>/real/settings.ini of mode
// 0600 holding `text`. Returns the config folder.
std::string linked_settings(const std::string& dir, const std::string& text)
{
    g_mkdir_with_parents((dir + "/real").c_str(), 0755);
    g_mkdir_with_parents((dir + "/config").c_str(), 0755);
    EXPECT_TRUE(write_text_file(dir + "/real/settings.ini", text));
    EXPECT_EQ(g_chmod((dir + "/real/settings.ini").c_str(), 0600), 0);
    EXPECT_EQ(symlink("../real/settings.ini", (dir + "/config/settings.ini").c_str()), 0);
    return dir + "/config";
}

void expect_link_and_mode_kept(const std::string& dir)
{
    EXPECT_TRUE(S_ISLNK(lstat_of(dir + "/config/settings.ini").st_mode));
    EXPECT_EQ(lstat_of(dir + "/real/settings.ini").st_mode & 07777, 0600u);
}

}  // namespace

TEST(SettingsRuns, SnapshotThatChangesNothingLeavesTheFileAlone)
{
    const std::string dir = fresh_work_dir("settings-untouched");
    const std::string original = "# mine\n[vemar]\nlandscapes_show=1\nby_hand=kept\n";
    const std::string config = linked_settings(dir, original);
    const ino_t inode = lstat_of(dir + "/real/settings.ini").st_ino;
    const HostRun run = run_program(k_host, {"--snapshot", dir + "/shot.png", "--size", "64x48", "--time",
                                             "jd:2461398.27", "--config-dir", config, "--landscapes", "on"});
    ASSERT_EQ(run.exit_status, 0) << run.output;
    EXPECT_EQ(file_text(dir + "/real/settings.ini"), original);
    EXPECT_EQ(lstat_of(dir + "/real/settings.ini").st_ino, inode);
    expect_link_and_mode_kept(dir);
}

TEST(SettingsRuns, WindowKeepsWhatASecondHostAndAHandEditWrote)
{
    const std::string dir = fresh_work_dir("settings-shared");
    const std::string config = linked_settings(dir, "[vemar]\nlandscapes_show=0\n");
    const std::string log = dir + "/window.log";
    const pid_t window = fork();
    ASSERT_GE(window, 0);
    if (window == 0) {
        FILE* f = std::fopen(log.c_str(), "w");
        if (f) {
            dup2(fileno(f), 1);
            dup2(fileno(f), 2);
        }
        execl(k_host.c_str(), k_host.c_str(), "--size", "64x48", "--config-dir", config.c_str(), nullptr);
        _exit(127);
    }
    // The window has drawn once its textures are loaded.
    bool up = false;
    for (int i = 0; i < 3000 && !up; ++i) {
        up = file_text(log).find("moon.png") != std::string::npos;
        if (!up)
            g_usleep(10000);
    }
    ASSERT_TRUE(up) << file_text(log);
    const HostRun second = run_program(k_host, {"--snapshot", dir + "/shot.png", "--size", "64x48", "--time",
                                                "jd:2461398.27", "--config-dir", config, "--landscapes", "on"});
    EXPECT_EQ(second.exit_status, 0) << second.output;
    // A hand edit, as an editor saves it: the whole file anew.
    const std::string real = dir + "/real/settings.ini";
    ASSERT_TRUE(write_text_file(real, file_text(real) + "by_hand=yes\n"));
    ASSERT_EQ(g_chmod(real.c_str(), 0600), 0);
    kill(window, SIGTERM);  // closes the window as its close button does: On_Exit stores the landscape's flag
    int status = 0;
    ASSERT_EQ(waitpid(window, &status, 0), window);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << "\n" << file_text(log);
    const std::string text = file_text(real);
    EXPECT_NE(text.find("landscapes_show=1"), std::string::npos) << text;
    EXPECT_NE(text.find("by_hand=yes"), std::string::npos) << text;
    expect_link_and_mode_kept(dir);
}
