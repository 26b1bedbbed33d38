// Atomic replacement through an unnamed or a temporary file and rename().
#include "replace_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <glib.h>
#include <glib/gstdio.h>

namespace {

std::string folder_of(const std::string& path)
{
    gchar* dir = g_path_get_dirname(path.c_str());
    std::string result = dir;
    g_free(dir);
    return result;
}

mode_t default_mode()
{
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

bool finish(int fd, const std::function<bool(int, std::string*)>& write_content, std::string* error)
{
    if (!write_content(fd, error))
        return false;
    if (fsync(fd) != 0) {
        *error = std::strerror(errno);
        return false;
    }
    return true;
}

std::string reason(const char* what)
{
    return std::string(what) + ": " + std::strerror(errno);
}

// The unnamed file gets a name beside the target only once it is whole.
bool replace_through_unnamed_file(int fd, const std::string& path,
                                  const std::function<bool(int, std::string*)>& write_content, std::string* error)
{
    const bool written = finish(fd, write_content, error);
    bool ok = written;
    if (written) {
        const std::string proc = "/proc/self/fd/" + std::to_string(fd);
        for (int attempt = 0; attempt < 100; ++attempt) {
            const std::string temp = path + ".tmp" + std::to_string(g_random_int());
            if (linkat(AT_FDCWD, proc.c_str(), AT_FDCWD, temp.c_str(), AT_SYMLINK_FOLLOW) != 0) {
                if (errno == EEXIST)
                    continue;
                *error = reason("cannot name the new file");
                ok = false;
                break;
            }
            ok = g_rename(temp.c_str(), path.c_str()) == 0;
            if (!ok) {
                *error = reason("cannot put the new file in place");
                g_unlink(temp.c_str());
            }
            break;
        }
    }
    close(fd);
    return ok;
}

bool replace_through_named_file(const std::string& path, const std::function<bool(int, std::string*)>& write_content,
                                std::string* error)
{
    std::string temp = path + ".XXXXXX";
    const int fd = g_mkstemp_full(&temp[0], O_RDWR | O_CLOEXEC, 0666);
    if (fd < 0) {
        *error = reason("cannot create a file beside it");
        return false;
    }
    fchmod(fd, default_mode());
    bool ok = finish(fd, write_content, error);
    ok = close(fd) == 0 && ok;
    if (ok && g_rename(temp.c_str(), path.c_str()) != 0) {
        *error = reason("cannot put the new file in place");
        ok = false;
    }
    if (!ok)
        g_unlink(temp.c_str());
    return ok;
}

}  // namespace

bool replace_file(const std::string& path, const std::function<bool(int fd, std::string* error)>& write_content,
                  std::string* error)
{
    const int fd = open(folder_of(path).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, default_mode());
    if (fd >= 0)
        return replace_through_unnamed_file(fd, path, write_content, error);
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
        *error = reason("cannot write in its folder");
        return false;
    }
    return replace_through_named_file(path, write_content, error);
}
