/*
 * Opens a path, checks what was opened, then reads up to the size seen at that moment. The checks
 * run on the descriptor, not the path, so they describe the very file that is read even if the
 * path is replaced meanwhile. Past a successful open, every outcome runs through the single close
 * at the end.
 */
#include "engine/core/file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {
namespace {

const char* fileKind(mode_t mode) {
  if (S_ISDIR(mode)) return "a directory, not a file";
  if (S_ISFIFO(mode)) return "a FIFO, not a file";
  if (S_ISSOCK(mode)) return "a socket, not a file";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device, not a file";
  return "not a regular file";
}

}  // namespace

FileRead readRegularFile(const std::filesystem::path& path, std::size_t maxSize) {
  FileRead r;
  // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    // ENOTDIR means a parent in the path is not a directory, so the file cannot exist either.
    r.status = errno == ENOENT || errno == ENOTDIR ? FileReadStatus::Missing : FileReadStatus::Failed;
    if (r.status == FileReadStatus::Failed) r.problem = std::strerror(errno);
    return r;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    // The status is still the default Failed here.
    r.problem = std::strerror(errno);
  } else if (!S_ISREG(st.st_mode)) {
    r.status = FileReadStatus::NotRegular;
    r.problem = fileKind(st.st_mode);
  } else if (std::uint64_t(st.st_size) > maxSize) {
    r.status = FileReadStatus::TooLarge;
    r.problem = "larger than " + std::to_string(maxSize) + " bytes";
  } else {
    r.bytes.resize(std::size_t(st.st_size));
    std::size_t got = 0;
    r.status = FileReadStatus::Ok;
    while (got < r.bytes.size()) {
      const ssize_t n = ::read(fd, r.bytes.data() + got, r.bytes.size() - got);
      // A signal interrupted the read before any data arrived, so the same range is tried again.
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        r.status = FileReadStatus::Failed;
        r.problem = std::strerror(errno);
      }
      if (n <= 0) break;
      got += std::size_t(n);
    }
    // A file that shrank while being read is simply shorter.
    r.bytes.resize(got);
  }
  ::close(fd);
  // Drops what was read before an error, so bytes are only filled when the status is Ok.
  if (r.status != FileReadStatus::Ok) r.bytes.clear();
  return r;
}

}  // namespace engine
