/*
 * Reads a whole file into memory after checking its type twice: by path before opening, then on
 * the open descriptor, since the path may have come to name something else in between. Only kOk
 * means that `bytes` holds the full contents; a read that fails midway leaves the part it got.
 */
#include "engine/data/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace eng {

std::string FileKindName(unsigned mode) {
  if (S_ISREG(mode)) return "a regular file";
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO (named pipe)";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a file";
}

InputRead ReadInputFile(const std::filesystem::path& path, std::string& bytes, std::string& error,
                        InputReadOptions options) {
  auto streamOk = [&](unsigned mode) { return options.allowStreams && (S_ISFIFO(mode) || S_ISCHR(mode)); };
  // Look before opening: opening a FIFO for reading waits for a writer.
  struct stat st {};
  // stat follows symbolic links, so a link is judged by its target, and one whose target is gone
  // counts as missing.
  if (::stat(path.c_str(), &st) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) return InputRead::kMissing;
    error = std::string("cannot look at it: ") + std::strerror(errno);
    return InputRead::kFailed;
  }
  if (!S_ISREG(st.st_mode) && !streamOk(st.st_mode)) {
    error = "it is " + FileKindName(st.st_mode) + ", not a regular file";
    return InputRead::kFailed;
  }
  // Non-blocking, so a file swapped for a FIFO since the look still cannot hang the open.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | (S_ISREG(st.st_mode) ? O_NONBLOCK : 0));
  if (fd < 0) {
    if (errno == ENOENT) return InputRead::kMissing;
    error = std::string("cannot open it: ") + std::strerror(errno);
    return InputRead::kFailed;
  }
  // This overwrites `st`, so the tests and the size below describe the opened file, not the one
  // seen earlier.
  if (::fstat(fd, &st) != 0 || (!S_ISREG(st.st_mode) && !streamOk(st.st_mode))) {
    error = "it is " + FileKindName(st.st_mode) + ", not a regular file";
    ::close(fd);
    return InputRead::kFailed;
  }
  if (S_ISREG(st.st_mode)) {
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    // Only a hint: the loop goes on until read returns 0, so a file that has grown since is still
    // read to its end.
    bytes.reserve(static_cast<size_t>(st.st_size));
  }
  bytes.clear();
  char buffer[1 << 16];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = std::string("cannot read it: ") + std::strerror(errno);
      ::close(fd);
      return InputRead::kFailed;
    }
    if (n == 0) break;
    bytes.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  return InputRead::kOk;
}

}  // namespace eng
