// Running the host program vemar-host as a child process from a test: its
// exit status and everything it printed (standard output and error), and
// per-test work folders under the build tree.
#ifndef TESTS_RELIABILITY_HOST_PROCESS_H
#define TESTS_RELIABILITY_HOST_PROCESS_H

#include <string>
#include <vector>

struct HostRun {
    int exit_status = -1;  // -1: did not exit normally (signal, or could not start)
    std::string output;    // standard output, then standard error
    // Lines of the output that contain `text`.
    int lines_containing(const std::string& text) const;
};

// Runs `program` with `args` and waits for it (at most `timeout_s` seconds,
// after which it is killed and the run counts as failed).
HostRun run_program(const std::string& program, const std::vector<std::string>& args, int timeout_s = 120);

// An empty folder <build tree>/reliability-work/<name>/, made afresh.
std::string fresh_work_dir(const std::string& name);

// Writes `text` to `path`; false on failure.
bool write_text_file(const std::string& path, const std::string& text);
// The whole file as bytes; "" when it cannot be read.
std::string file_text(const std::string& path);

#endif
