// Snapshots written over an earlier picture: a signal (SIGTERM, SIGINT,
// SIGKILL) while the host writes the PNG, or a disk that fills up, leaves
// the earlier file whole and nothing else in the folder.
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <glib/gstdio.h>
#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "host_process.h"

namespace {

const std::string k_host = VEMAR_HOST_PROGRAM;

void write_earlier_picture(const std::string& path)
{
    GdkPixbuf* picture = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, 7, 5);
    gdk_pixbuf_fill(picture, 0x3366ccff);
    ASSERT_TRUE(gdk_pixbuf_save(picture, path.c_str(), "png", nullptr, nullptr));
    g_object_unref(picture);
}

void expect_earlier_picture(const std::string& path)
{
    GError* error = nullptr;
    GdkPixbuf* picture = gdk_pixbuf_new_from_file(path.c_str(), &error);
    ASSERT_NE(picture, nullptr) << path << " is broken: " << (error ? error->message : "");
    EXPECT_EQ(gdk_pixbuf_get_width(picture), 7);
    EXPECT_EQ(gdk_pixbuf_get_height(picture), 5);
    g_object_unref(picture);
}

std::vector<std::string> folder_entries(const std::string& dir)
{
    std::vector<std::string> names;
    GDir* d = g_dir_open(dir.c_str(), 0, nullptr);
    while (const char* name = d ? g_dir_read_name(d) : nullptr)
        names.push_back(name);
    if (d)
        g_dir_close(d);
    return names;
}

// True once `pid` holds a file of `dir` open: the snapshot is being written.
bool writes_into(pid_t pid, const std::string& dir)
{
    const std::string fds = "/proc/" + std::to_string(pid) + "/fd";
    for (const std::string& fd : folder_entries(fds)) {
        gchar* target = g_file_read_link((fds + "/" + fd).c_str(), nullptr);
        const bool inside = target && std::string(target).rfind(dir + "/", 0) == 0;
        g_free(target);
        if (inside)
            return true;
    }
    return false;
}

std::vector<std::string> snapshot_args(const std::string& png, const std::string& dir)
{
    return {"--snapshot", png, "--size", "8192x8192", "--time", "jd:2461398.27", "--config-dir", dir + "/config"};
}

}  // namespace

TEST(InterruptedSnapshot, SignalDuringTheWriteLeavesTheEarlierFile)
{
    for (int sig : {SIGTERM, SIGINT, SIGKILL}) {
        SCOPED_TRACE(strsignal(sig));
        const std::string dir = fresh_work_dir(std::string("snapshot-signal-") + std::to_string(sig));
        const std::string out_dir = dir + "/out";
        ASSERT_EQ(g_mkdir(out_dir.c_str(), 0755), 0);
        const std::string png = out_dir + "/sky.png";
        write_earlier_picture(png);
        std::vector<std::string> args = snapshot_args(png, dir);
        std::vector<char*> argv{const_cast<char*>(k_host.c_str())};
        for (std::string& a : args)
            argv.push_back(&a[0]);
        argv.push_back(nullptr);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            execv(k_host.c_str(), argv.data());
            _exit(127);
        }
        bool caught = false;
        int status = 0;
        for (int polls = 0; polls < 600000 && !caught; ++polls) {
            caught = writes_into(pid, out_dir);
            if (!caught && waitpid(pid, &status, WNOHANG) == pid)
                break;
        }
        ASSERT_TRUE(caught) << "the host ended before it was seen writing; status " << status;
        kill(pid, sig);
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE((WIFSIGNALED(status) && WTERMSIG(status) == sig) || (WIFEXITED(status) && WEXITSTATUS(status) == 1))
            << "status " << status;
        expect_earlier_picture(png);
        EXPECT_EQ(folder_entries(out_dir), std::vector<std::string>{"sky.png"});
    }
}

TEST(InterruptedSnapshot, FullDiskLeavesTheEarlierFileAndFails)
{
    const std::string dir = fresh_work_dir("snapshot-full-disk");
    const std::string out_dir = dir + "/out";
    ASSERT_EQ(g_mkdir(out_dir.c_str(), 0755), 0);
    const std::string png = out_dir + "/sky.png";
    write_earlier_picture(png);
    // A file size limit of 64 KiB stands for the disk filling up: writes
    // past it fail with EFBIG (SIGXFSZ ignored), as they would with ENOSPC.
    std::string command = "trap '' XFSZ; ulimit -f 128; exec";
    std::vector<std::string> args = snapshot_args(png, dir);
    args.insert(args.begin(), k_host);
    for (const std::string& a : args) {
        gchar* quoted = g_shell_quote(a.c_str());
        command += std::string(" ") + quoted;
        g_free(quoted);
    }
    const HostRun run = run_program("/bin/sh", {"-c", command});
    EXPECT_EQ(run.exit_status, 1) << run.output;
    EXPECT_EQ(run.lines_containing("cannot write " + png), 1) << run.output;
    expect_earlier_picture(png);
    EXPECT_EQ(folder_entries(out_dir), std::vector<std::string>{"sky.png"});
}
