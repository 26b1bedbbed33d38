// Child processes through GLib's spawn, with a time limit.
#include "host_process.h"

#include <cstdlib>

#include <glib.h>
#include <glib/gstdio.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <sstream>

#ifndef VEMAR_RELIABILITY_WORK_DIR
#error "VEMAR_RELIABILITY_WORK_DIR must name a folder in the build tree"
#endif

int HostRun::lines_containing(const std::string& text) const
{
    std::istringstream in(output);
    std::string line;
    int n = 0;
    while (std::getline(in, line))
        n += line.find(text) != std::string::npos;
    return n;
}

HostRun run_program(const std::string& program, const std::vector<std::string>& args, int timeout_s)
{
    HostRun run;
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // Standard output and error go to one temporary file, in order.
    const std::string log = std::string(VEMAR_RELIABILITY_WORK_DIR) + "/run-" + std::to_string(getpid()) + ".log";
    const pid_t pid = fork();
    if (pid < 0) {
        run.output = "fork failed";
        return run;
    }
    if (pid == 0) {
        FILE* f = std::fopen(log.c_str(), "w");
        if (f) {
            dup2(fileno(f), 1);
            dup2(fileno(f), 2);
        }
        execv(program.c_str(), argv.data());
        std::perror("execv");
        _exit(127);
    }
    int status = 0;
    bool done = false;
    for (int waited_ms = 0; waited_ms < timeout_s * 1000; waited_ms += 20) {
        if (waitpid(pid, &status, WNOHANG) == pid) {
            done = true;
            break;
        }
        g_usleep(20000);
    }
    if (!done) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    gchar* text = nullptr;
    if (g_file_get_contents(log.c_str(), &text, nullptr, nullptr)) {
        run.output = text;
        g_free(text);
    }
    g_unlink(log.c_str());
    if (!done)
        run.output += "\n(killed after " + std::to_string(timeout_s) + " s)";
    else if (WIFEXITED(status))
        run.exit_status = WEXITSTATUS(status);
    return run;
}

std::string fresh_work_dir(const std::string& name)
{
    const std::string dir = std::string(VEMAR_RELIABILITY_WORK_DIR) + "/" + name;
    gchar* quoted = g_shell_quote(dir.c_str());
    const std::string cmd = std::string("rm -rf ") + quoted + " && mkdir -p " + quoted;
    g_free(quoted);
    if (std::system(cmd.c_str()) != 0)
        return std::string();
    return dir;
}

bool write_text_file(const std::string& path, const std::string& text)
{
    return g_file_set_contents(path.c_str(), text.data(), gssize(text.size()), nullptr);
}

std::string file_text(const std::string& path)
{
    gchar* data = nullptr;
    gsize length = 0;
    if (!g_file_get_contents(path.c_str(), &data, &length, nullptr))
        return "";
    std::string text(data, length);
    g_free(data);
    return text;
}
