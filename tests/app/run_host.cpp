// Child processes through g_spawn_sync.
#include "run_host.h"

#include <glib.h>
#include <glib/gstdio.h>

HostRun run_program(const std::string& program, const std::vector<std::string>& args)
{
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    gchar *out = nullptr, *err = nullptr;
    gint wait_status = 0;
    HostRun run;
    if (g_spawn_sync(nullptr, argv.data(), nullptr, G_SPAWN_DEFAULT, nullptr, nullptr, &out, &err, &wait_status,
                     nullptr)) {
        run.out = out ? out : "";
        run.err = err ? err : "";
        if (WIFEXITED(wait_status))
            run.status = WEXITSTATUS(wait_status);
    }
    g_free(out);
    g_free(err);
    return run;
}

HostRun run_host(const std::vector<std::string>& args) { return run_program(VEMAR_HOST_EXE, args); }

std::string fresh_dir(const std::string& name)
{
    const std::string dir = std::string(VEMAR_APP_TMP) + "/" + name;
    const std::string command = "rm -rf '" + dir + "'";
    g_spawn_command_line_sync(command.c_str(), nullptr, nullptr, nullptr, nullptr);
    g_mkdir_with_parents(dir.c_str(), 0755);
    return dir;
}
