// Replacing a file at once: its new content is written aside and takes the
// path only when complete, so an earlier file at the path survives a
// signal, a kill or a full disk during the write.
//
// In: the path, and a writer that puts the whole content into the open
// file descriptor it is given (true when all was written). The content is
// written to an unnamed file in the target's folder (O_TMPFILE), which
// vanishes by itself if the process dies; where the file system lacks
// those, to "<path>.XXXXXX", removed on failure. Out: true once the new
// file is at the path (permissions from the umask); false, the path as it
// was and the reason in `error`, otherwise.
#ifndef HOST_GL_REPLACE_FILE_H
#define HOST_GL_REPLACE_FILE_H

#include <functional>
#include <string>

bool replace_file(const std::string& path, const std::function<bool(int fd, std::string* error)>& write_content,
                  std::string* error);

#endif
